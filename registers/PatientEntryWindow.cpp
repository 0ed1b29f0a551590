/*
 * Shows one patient's fields in a form and stores them as a new row or over an existing one.
 * AppState.PatientEntryMode chooses between the two and must be set before the window is
 * constructed, because the constructor loads the form and the save reads the mode again. For a
 * modification the caller hands over the row's values, whose ID is kept as the key of the update.
 * A successful save relists the parent window and closes this one; a failed one leaves the form
 * open with what was typed.
 */
#include "registers/PatientEntryWindow.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "core/data/PatientRows.h"
#include "core/data/TextLengths.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/MessageBox.h"
#include "registers/PatientDatabaseWindow.h"
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The cast gives null when the parent is absent or another kind of window; the save then skips the
// relisting.
PatientEntryWindow::PatientEntryWindow(QWidget* parent, const std::optional<ShownPatient>& patient)
    : QDialog(parent), list_(qobject_cast<PatientDatabaseWindow*>(parent)), patient_(patient) {
    编辑框编号 = MakeReadOnlyBox(this, QStringLiteral("编辑框编号"));
    编辑框编号->setFocusPolicy(Qt::NoFocus);
    透明标签6 = MakeLabel(this, QStringLiteral("透明标签6"), QStringLiteral("录入时间："));
    录入时间 = MakeLabel(this, QStringLiteral("录入时间"), QString());
    编辑框姓名 = MakeEdit(this, QStringLiteral("编辑框姓名"));
    组合框性别 = MakeComboBox(this, QStringLiteral("组合框性别"));
    组合框性别->addItems({QStringLiteral("男"), QStringLiteral("女")});
    // A combo box selects its first item when it is filled, so the choice is taken back: the user
    // has to pick the sex, or the save's check for filled fields stops.
    组合框性别->setCurrentIndex(-1);
    编辑框年龄 = MakeEdit(this, QStringLiteral("编辑框年龄"));
    编辑框参合证号 = MakeEdit(this, QStringLiteral("编辑框参合证号"));
    编辑框住址 = MakeEdit(this, QStringLiteral("编辑框住址"));
    编辑框电话 = MakeEdit(this, QStringLiteral("编辑框电话"));
    编辑框身份证号 = MakeEdit(this, QStringLiteral("编辑框身份证号"));
    编辑框备注 = MakeEdit(this, QStringLiteral("编辑框备注"));
    // Typed as reception takes the same fields; a stored value is shown whole.
    SetInputRule(编辑框姓名, InputRule::AnyText, 0, PatientNameBytes);
    SetInputRule(编辑框年龄, InputRule::Digits, AgeDigits);
    SetInputRule(编辑框参合证号, InputRule::Digits, CardNumberDigits);
    SetInputRule(编辑框住址, InputRule::AnyText, 0, AddressBytes);
    SetInputRule(编辑框身份证号, InputRule::AnyText, 0, IdentityNumberBytes);
    SetInputRule(编辑框电话, InputRule::Digits, TelephoneDigits);
    按钮确定保存 = MakeButton(this, QStringLiteral("按钮确定保存"), QStringLiteral("确定保存"));
    按钮取消 = MakeButton(this, QStringLiteral("按钮取消"), QStringLiteral("取  消"));

    // Two fields stand side by side: labels in columns 0 and 2, boxes in columns 1 and 3, which
    // share the spare width.
    auto* form = new QGridLayout;
    AddFormField(form, 0, 0, "标签编号", "编  号：", 编辑框编号);
    form->addWidget(透明标签6, 0, 2, Qt::AlignRight);
    form->addWidget(录入时间, 0, 3);
    AddFormField(form, 1, 0, "标签姓名", "姓  名：", 编辑框姓名);
    AddFormField(form, 1, 2, "标签性别", "性别：", 组合框性别);
    AddFormField(form, 2, 0, "标签年龄", "年龄：", 编辑框年龄);
    AddFormField(form, 2, 2, "标签参合证号", "农合证号：", 编辑框参合证号);
    AddFormField(form, 3, 0, "标签住址", "住址：", 编辑框住址);
    AddFormField(form, 3, 2, "标签电话", "电  话：", 编辑框电话);
    AddFormField(form, 4, 0, "标签身份证号", "身份证：", 编辑框身份证号);
    AddFormField(form, 4, 2, "标签备注", "备  注：", 编辑框备注);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(按钮确定保存);
    buttons->addWidget(按钮取消);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);

    SetTabChain({编辑框姓名, 组合框性别, 编辑框年龄, 编辑框参合证号, 编辑框住址, 编辑框电话, 编辑框身份证号,
                 编辑框备注, 按钮确定保存, 按钮取消});
    new EnterMovesFocus(this, true, EscapeKey::Ignored);

    connect(按钮确定保存, &QPushButton::clicked, this, [this] { SavePatientEntry(); });
    connect(按钮取消, &QPushButton::clicked, this, [this] { reject(); });

    // Loading comes after the controls and their input rules exist, as it writes straight into the
    // boxes.
    LoadPatientEntry();
    SetOuterSize(this, {520, 260}, true);
    编辑框姓名->setFocus();
}

// Reads the highest ID for the number shown when adding, then sets the form up by mode. The entry
// time is the moment of loading and is not part of the record that gets saved.
void PatientEntryWindow::LoadPatientEntry() {
    const bool connected = ConnectOrReport(数据库连接1, this);
    记录集1.Bind(数据库连接1);
    const bool read = 记录集1.Open(QStringLiteral("select ID from 患者资料库 order by ID desc limit 1"));
    const qint64 last = read ? 记录集1.ReadInteger(1) : 0;
    记录集1.Close();
    录入时间->setText(DateTimeText(Now()));

    if (AppState.PatientEntryMode == PatientEntryTask::Add) {
        setWindowTitle(QStringLiteral("患者资料添加"));
        // With 41 as the highest ID the box shows 42. This is a preview: the number is not passed
        // on to AddPatientRow. After a failed read the box stays empty instead of showing 1.
        if (read)
            编辑框编号->setText(QString::number(last + 1));
        else if (connected) // a file that cannot be opened is said once
            ShowMessage(QStringLiteral("患者资料读取失败！") + FailureCause(数据库连接1), 16,
                        QStringLiteral("错误"), this);
    } else if (AppState.PatientEntryMode == PatientEntryTask::Modify) {
        setWindowTitle(QStringLiteral("患者资料修改"));
        // The boxes and the key come from the same row: the save writes this patient only.
        if (!patient_) return;
        // The update uses this key, not the text of the number box.
        key_ = patient_->ID;
        编辑框编号->setText(key_);
        编辑框姓名->setText(patient_->姓名);
        编辑框年龄->setText(patient_->年龄);
        ShowComboText(组合框性别, patient_->性别);
        编辑框参合证号->setText(patient_->参合证号);
        编辑框电话->setText(patient_->电话);
        编辑框住址->setText(patient_->家庭住址);
        编辑框身份证号->setText(patient_->身份证号);
        编辑框备注->setText(patient_->备注);
    }
}

// Each false return leaves the window open, so the entry can be corrected or tried again.
// Telephone, identity number and remark may stay empty.
bool PatientEntryWindow::SavePatientEntry() {
    if (!RequireFilled({编辑框姓名, 组合框性别, 编辑框年龄, 编辑框参合证号, 编辑框住址},
                       QStringLiteral("姓名、性别、年龄、参合证号、住址不能为空！"), 0,
                       QStringLiteral("请完善资料"), this))
        return false;

    // The mode is read once, so the write and the success message go by the same task. A mode
    // other than adding or modifying writes nothing.
    const PatientEntryTask mode = AppState.PatientEntryMode;
    if (mode != PatientEntryTask::Add && mode != PatientEntryTask::Modify) return false;
    const QString name = 编辑框姓名->text();
    // The short code is derived from the name on each save, so a renamed patient is found by the
    // new initials; the upper case keeps the stored codes uniform.
    const PatientRecord patient{.姓名 = name,
                                .年龄 = 编辑框年龄->text(),
                                .参合证号 = 编辑框参合证号->text(),
                                .性别 = 组合框性别->currentText(),
                                .家庭住址 = 编辑框住址->text(),
                                .拼音简码 = PinyinInitials(name).toUpper(),
                                .电话 = 编辑框电话->text(),
                                .身份证号 = 编辑框身份证号->text(),
                                .备注 = 编辑框备注->text()};
    // One call covers both tasks, and its result decides what follows: Missing has its own message
    // because the row to modify is no longer there, and whatever else is not Done is reported with
    // the cause from the connection.
    const RowChange written = WriteInUnit(数据库连接1, [&] {
        return mode == PatientEntryTask::Add ? AddPatientRow(记录集1, patient)
                                             : UpdatePatientRow(记录集1, key_, patient);
    });
    if (written == RowChange::Missing) {
        ShowMessage(QStringLiteral("未找到该患者，修改未能保存！"), 16, QStringLiteral("错误"), this);
        return false;
    }
    if (written != RowChange::Done) {
        ShowSaveFailure();
        return false;
    }
    ShowMessage(mode == PatientEntryTask::Add ? QStringLiteral("添加成功，已经保存！")
                                              : QStringLiteral("修改成功，已经保存！"),
                0, QStringLiteral("提示"), this);
    // Relisting happens before closing, so the list is up to date when the user returns to it. It
    // runs as a search: a new patient who does not match the text in the search boxes is stored
    // but not shown. The pointer is guarded and turns null if the list window is destroyed.
    if (list_) list_->SearchPatients();
    accept();
    return true;
}

// Must run while the connection still holds the error of the failed write, since the cause is
// taken from there.
void PatientEntryWindow::ShowSaveFailure() {
    ShowMessage(QStringLiteral("保存失败，患者资料未能写入！") + FailureCause(数据库连接1), 16,
                QStringLiteral("错误"), this);
}
