/*
 * Runs the entry form for one scheme participant, in one of two tasks read from
 * AppState.ParticipantEntryMode. The constructor does all the reading: it connects, binds the
 * record set, then shows either the next number or the stored participant, so ReadFailed() is
 * settled before the caller opens the window. Saving checks the required fields, gathers the boxes
 * into one SchemeParticipant and writes it as a new row or over the row of key_. After a
 * successful save the list window that opened this one is filled again. Reading and writing share
 * one record set, which each read closes when it is done.
 */
#include "registers/SchemeParticipantEntryWindow.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "core/data/ParticipantRows.h"
#include "core/data/TextLengths.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/MessageBox.h"
#include "registers/SchemeParticipantsWindow.h"
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SchemeParticipantEntryWindow::SchemeParticipantEntryWindow(QWidget* parent, const QString& participantKey)
    : QDialog(parent), list_(qobject_cast<SchemeParticipantsWindow*>(parent)),
      participantKey_(participantKey) {
    编辑框编号 = MakeReadOnlyBox(this, QStringLiteral("编辑框编号"));
    编辑框编号->setFocusPolicy(Qt::NoFocus);
    编辑框录入时间 = MakeReadOnlyBox(this, QStringLiteral("编辑框录入时间"));
    // Without focus the two read-only boxes are passed over by mouse and Tab, so typing starts at
    // the name.
    编辑框录入时间->setFocusPolicy(Qt::NoFocus);
    编辑框姓名 = MakeEdit(this, QStringLiteral("编辑框姓名"));
    组合框性别 = MakeComboBox(this, QStringLiteral("组合框性别"));
    组合框性别->addItems({QStringLiteral("男"), QStringLiteral("女")});
    // A combo box selects its first item when it is filled; -1 takes that back, so currentText()
    // stays empty until a sex is chosen.
    组合框性别->setCurrentIndex(-1);
    编辑框年龄 = MakeEdit(this, QStringLiteral("编辑框年龄"));
    编辑框参合证号 = MakeEdit(this, QStringLiteral("编辑框参合证号"));
    编辑框身份证号 = MakeEdit(this, QStringLiteral("编辑框身份证号"));
    编辑框住址 = MakeEdit(this, QStringLiteral("编辑框住址"));
    // Typed as reception takes the same fields; a stored value is shown whole.
    SetInputRule(编辑框姓名, InputRule::AnyText, 0, PatientNameBytes);
    SetInputRule(编辑框年龄, InputRule::Digits, AgeDigits);
    SetInputRule(编辑框参合证号, InputRule::Digits, CardNumberDigits);
    SetInputRule(编辑框住址, InputRule::AnyText, 0, AddressBytes);
    SetInputRule(编辑框身份证号, InputRule::AnyText, 0, IdentityNumberBytes);
    按钮确定保存 = MakeButton(this, QStringLiteral("按钮确定保存"), QStringLiteral("确定保存"));

    auto* form = new QGridLayout;
    AddFormField(form, 0, 0, "标签编号", "编号：", 编辑框编号);
    AddFormField(form, 0, 2, "标签录入时间", "录入时间：", 编辑框录入时间);
    AddFormField(form, 1, 0, "标签姓名", "姓名：", 编辑框姓名);
    AddFormField(form, 1, 2, "标签性别", "性别：", 组合框性别);
    AddFormField(form, 2, 0, "标签年龄", "年龄：", 编辑框年龄);
    AddFormField(form, 2, 2, "标签参合证号", "农合证号：", 编辑框参合证号);
    AddFormField(form, 3, 0, "标签身份证号", "身份证号：", 编辑框身份证号);
    AddFormField(form, 3, 2, "标签住址", "住址：", 编辑框住址);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(按钮确定保存);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);

    SetTabChain(
        {编辑框姓名, 组合框性别, 编辑框年龄, 编辑框参合证号, 编辑框身份证号, 编辑框住址, 按钮确定保存});
    new EnterMovesFocus(this, true, EscapeKey::Ignored);

    connect(按钮确定保存, &QPushButton::clicked, this, [this] { SaveParticipant(); });

    // Set-up.
    connected_ = ConnectOrReport(数据库连接1, this);
    记录集1.Bind(数据库连接1);
    NextParticipantNumber();
    if (AppState.ParticipantEntryMode == ParticipantEntryTask::Add) {
        // The entry time is taken when the form is made ready, not when it is saved; this text is
        // what AddParticipantRow is given.
        编辑框录入时间->setText(DateTimeText(Now()));
        setWindowTitle(QStringLiteral("参合信息录入"));
    } else if (AppState.ParticipantEntryMode == ParticipantEntryTask::Modify) {
        setWindowTitle(QStringLiteral("参合信息修改"));
        // Needs the bound record set, and runs inside the constructor so that ModifyParticipant
        // can ask ReadFailed() right after creating the window.
        LoadParticipantEntry();
    }
    SetOuterSize(this, {520, 230}, true);
    编辑框姓名->setFocus();
}

void SchemeParticipantEntryWindow::NextParticipantNumber() {
    // The key of the last row in table order; shown only, the database assigns the real one.
    const bool read = 记录集1.Open(QStringLiteral("select ID from 参合 order by rowid desc limit 1"));
    // With 41 as the last key the box shows 42. The number is never handed to the save, so another
    // program adding a row meanwhile only makes the display differ.
    const qint64 last = read ? 记录集1.ReadInteger(1) : 0;
    记录集1.Close();
    // When modifying, the box belongs to LoadParticipantEntry, which puts the stored ID there.
    if (AppState.ParticipantEntryMode != ParticipantEntryTask::Add) return;
    if (read)
        编辑框编号->setText(QString::number(last + 1));
    else if (connected_) // a file that cannot be opened is said once
        ShowReadFailure();
}

void SchemeParticipantEntryWindow::LoadParticipantEntry() {
    const QString& key = participantKey_;
    // With no key handed over the boxes stay empty and readFailed_ stays false.
    if (key.isEmpty()) return;
    记录集1.Open(QStringLiteral("select * from 参合 where ID = ?"), {key});
    if (!记录集1.HasRow()) {
        // No row has two meanings: a failed read sets readFailed_, while a participant who is
        // simply gone leaves it false and gets a message of its own.
        readFailed_ = 记录集1.Failed();
        记录集1.Close();
        // Not read (ReadFailed): the window does not open.
        if (!readFailed_)
            ShowMessage(QStringLiteral("未找到该参合人员，它可能已被删除。"), 48, QStringLiteral("提示"),
                        this);
        else if (connected_)
            ShowReadFailure();
        return;
    }
    // Set only once the row was found. The update goes by key_, not by participantKey_, so a key
    // that was never read is never written to.
    key_ = key;
    编辑框编号->setText(记录集1.ReadText(QStringLiteral("ID")));
    编辑框姓名->setText(记录集1.ReadText(QStringLiteral("姓名")));
    编辑框年龄->setText(记录集1.ReadText(QStringLiteral("年龄")));
    编辑框住址->setText(记录集1.ReadText(QStringLiteral("家庭住址")));
    编辑框参合证号->setText(记录集1.ReadText(QStringLiteral("参合证号")));
    编辑框身份证号->setText(记录集1.ReadText(QStringLiteral("身份证号")));
    编辑框录入时间->setText(记录集1.ReadText(QStringLiteral("添加时间")));
    ShowComboText(组合框性别, 记录集1.ReadText(QStringLiteral("性别")));
    记录集1.Close();
}

bool SchemeParticipantEntryWindow::SaveParticipant() {
    // Identity number and address are not in this list and may be stored empty.
    if (!RequireFilled({编辑框姓名, 组合框性别, 编辑框年龄, 编辑框参合证号},
                       QStringLiteral("姓名、性别、年龄、参合证号为必填项"), 64,
                       QStringLiteral("资料不完整，请补充"), this))
        return false;

    // One copy of the shared task serves the write and the steps after it, so both follow the same
    // branch; any other value stores nothing.
    const QString mode = AppState.ParticipantEntryMode;
    if (mode != ParticipantEntryTask::Add && mode != ParticipantEntryTask::Modify) return false;
    const QString name = 编辑框姓名->text();
    // The short code is worked out from the name at each save, as ZS for 张三, so a corrected name
    // also changes what the list's search finds.
    const SchemeParticipant participant{.姓名 = name,
                                        .年龄 = 编辑框年龄->text(),
                                        .身份证号 = 编辑框身份证号->text(),
                                        .参合证号 = 编辑框参合证号->text(),
                                        .性别 = 组合框性别->currentText(),
                                        .家庭住址 = 编辑框住址->text(),
                                        .拼音简码 = PinyinInitials(name).toUpper()};
    // Only the add passes the entry time; the update passes key_ and the participant, which has no
    // field for the time.
    const RowChange written = WriteInUnit(数据库连接1, [&] {
        return mode == ParticipantEntryTask::Add
                   ? AddParticipantRow(记录集1, participant, 编辑框录入时间->text())
                   : UpdateParticipantRow(记录集1, key_, participant);
    });
    if (written == RowChange::Missing) {
        ShowMessage(QStringLiteral("未找到该参合人员，修改未能保存！"), 16, QStringLiteral("错误"), this);
        return false;
    }
    // Every result other than Done and Missing counts as a failed save; the boxes keep their text,
    // so the user can try again.
    if (written != RowChange::Done) {
        ShowSaveFailure();
        return false;
    }

    if (mode == ParticipantEntryTask::Add) {
        // The window stays open for the next participant; the sex stays chosen.
        for (QLineEdit* box : {编辑框姓名, 编辑框年龄, 编辑框住址, 编辑框身份证号, 编辑框参合证号})
            box->clear();
        编辑框录入时间->setText(DateTimeText(Now()));
        ShowMessage(QStringLiteral("保存成功！"), 64, QStringLiteral("参合信息"), this);
        // Read again after the save, since the participant just stored may now be the last row.
        NextParticipantNumber();
        编辑框姓名->setFocus();
    } else {
        // accept() hides this window, so the message that follows is given the parent as its
        // owner.
        accept();
        ShowMessage(QStringLiteral("保存成功！"), 64, QStringLiteral("参合信息"), parentWidget());
    }
    // Null when the parent is not the participants list, or when that list has been destroyed
    // since.
    if (list_) list_->ListParticipants();
    return true;
}

void SchemeParticipantEntryWindow::ShowReadFailure() {
    ShowMessage(QStringLiteral("参合信息读取失败！") + FailureCause(数据库连接1), 16, QStringLiteral("错误"),
                this);
}

void SchemeParticipantEntryWindow::ShowSaveFailure() {
    ShowMessage(QStringLiteral("保存失败，参合信息未能写入！") + FailureCause(数据库连接1), 16,
                QStringLiteral("错误"), this);
}
