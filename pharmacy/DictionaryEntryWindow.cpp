/*
 * Builds a dialog of seven text boxes that adds a drug to the dictionary or rewrites one, as the
 * shared AppState.DictionaryEntryMode decides. The constructor lays out the controls, connects the
 * buttons and then has the boxes filled or emptied. Saving gathers the boxes into one record and
 * writes it through the record set; success refreshes the parent's list and closes the dialog as
 * accepted, while a failure leaves it open.
 */
#include "pharmacy/DictionaryEntryWindow.h"
#include "core/AppState.h"
#include "core/data/DictionaryRows.h"
#include "core/data/TextLengths.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/MessageBox.h"
#include "core/ui/TextLimits.h"
#include "pharmacy/DrugDictionaryWindow.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DictionaryEntryWindow::DictionaryEntryWindow(QWidget* parent,
                                             const std::optional<ShownDictionaryEntry>& entry)
    : QDialog(parent), entry_(entry) {
    // A first title only: InitDictionaryEntryWindow replaces it in both of its branches.
    setWindowTitle(QStringLiteral("药品字典添加和修改"));
    SetOuterSize(this, {420, 380});

    透明标签3 = MakeTitleLabel(this, QStringLiteral("透明标签3"), QString());
    编辑框商品名 = MakeEdit(this, QStringLiteral("编辑框商品名"));
    编辑框通用名 = MakeEdit(this, QStringLiteral("编辑框通用名"));
    编辑框单位 = MakeEdit(this, QStringLiteral("编辑框单位"));
    编辑框剂型 = MakeEdit(this, QStringLiteral("编辑框剂型"));
    编辑框批准文号 = MakeEdit(this, QStringLiteral("编辑框批准文号"));
    编辑框规格 = MakeEdit(this, QStringLiteral("编辑框规格"));
    编辑框厂家 = MakeEdit(this, QStringLiteral("编辑框厂家"));
    按钮1 = MakeButton(this, QStringLiteral("按钮1"), QStringLiteral("确定保存"));
    按钮取消 = MakeButton(this, QStringLiteral("按钮取消"), QStringLiteral("取  消"));

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    struct Row {
        QString labelName;
        QString caption;
        QLineEdit* box;
    };
    // The order here is the order on screen. The tab chain below repeats it, so a box moved in one
    // list has to move in the other.
    const Row rows[] = {{QStringLiteral("标签商品名"), QStringLiteral("商品名："), 编辑框商品名},
                        {QStringLiteral("标签通用名"), QStringLiteral("通用名："), 编辑框通用名},
                        {QStringLiteral("标签单位"), QStringLiteral("单 位："), 编辑框单位},
                        {QStringLiteral("标签剂型"), QStringLiteral("剂 型："), 编辑框剂型},
                        {QStringLiteral("标签批准文号"), QStringLiteral("批准文号："), 编辑框批准文号},
                        {QStringLiteral("标签规格"), QStringLiteral("规 格："), 编辑框规格},
                        {QStringLiteral("标签厂家"), QStringLiteral("生产厂家："), 编辑框厂家}};
    for (const auto& [labelName, caption, box] : rows) {
        box->setMinimumWidth(280);
        QLabel* label = MakeLabel(this, labelName, caption);
        label->setBuddy(box);
        form->addRow(label, box);
    }
    // Of the seven boxes only the two names get an input rule here; the other five stay as
    // MakeEdit returns them.
    for (QLineEdit* name : {编辑框商品名, 编辑框通用名})
        SetInputRule(name, InputRule::AnyText, 0, DrugNameBytes);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(按钮1);
    buttons->addSpacing(16);
    buttons->addWidget(按钮取消);
    buttons->addStretch(1);

    // The form and the button row were made without a parent; adding them to this layout gives
    // them their owner.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(透明标签3);
    layout->addSpacing(8);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    SetTabChain({编辑框商品名, 编辑框通用名, 编辑框单位, 编辑框剂型, 编辑框批准文号, 编辑框规格, 编辑框厂家,
                 按钮1, 按钮取消});

    // Enter walks the boxes down to the save button and presses a button; Esc keeps what was typed.
    enterMovesFocus_ = new EnterMovesFocus(this, true);
    // The button runs the save and not accept, because the save calls accept itself once a row is
    // written. The bool it returns is dropped on this path.
    connect(按钮1, &QPushButton::clicked, this, &DictionaryEntryWindow::SaveDictionaryEntry);
    connect(按钮取消, &QPushButton::clicked, this, &QDialog::reject);

    // Has to come after the boxes and the title label are made, since it writes into them.
    InitDictionaryEntryWindow();
    编辑框商品名->setFocus();
}

void DictionaryEntryWindow::InitDictionaryEntryWindow() {
    // The texts come from the entry given to the constructor, with no query.
    if (AppState.DictionaryEntryMode == DictionaryEntryTask::Modify && entry_) {
        编辑框商品名->setText(entry_->商品名);
        编辑框通用名->setText(entry_->通用名);
        编辑框规格->setText(entry_->规格);
        编辑框单位->setText(entry_->单位);
        编辑框剂型->setText(entry_->剂型);
        编辑框厂家->setText(entry_->生产厂家);
        编辑框批准文号->setText(entry_->批准文号);
        透明标签3->setText(QStringLiteral("药品信息修改"));
        setWindowTitle(QStringLiteral("药品信息修改"));
    } else {
        for (QLineEdit* box :
             {编辑框商品名, 编辑框通用名, 编辑框单位, 编辑框剂型, 编辑框批准文号, 编辑框规格, 编辑框厂家})
            box->clear();
        透明标签3->setText(QStringLiteral("药品信息添加"));
        setWindowTitle(QStringLiteral("药品信息添加"));
    }
}

// Returns false with the dialog still open when connecting or writing fails, and true after
// accept. The mode is read again here, so it must still be the one the dialog was opened with.
bool DictionaryEntryWindow::SaveDictionaryEntry() {
    const DictionaryEntryTask mode = AppState.DictionaryEntryMode;
    // Null when the parent is another kind of window or there is none; the save then goes ahead
    // and only the list refresh is skipped.
    auto* dictionary = qobject_cast<DrugDictionaryWindow*>(parentWidget());

    if (!ConnectOrReport(数据库连接1, this)) return false;
    记录集1.Bind(数据库连接1);

    // Designated initializers must follow the order in which DictionaryEntry declares its fields.
    // Both short codes are made anew from the names at each save, so they follow a changed name.
    const DictionaryEntry drug{.商品名 = 编辑框商品名->text(),
                               .通用名 = 编辑框通用名->text(),
                               .规格 = 编辑框规格->text(),
                               .单位 = 编辑框单位->text(),
                               .剂型 = 编辑框剂型->text(),
                               .生产厂家 = 编辑框厂家->text(),
                               .批准文号 = 编辑框批准文号->text(),
                               .商品名简码 = PinyinInitials(编辑框商品名->text()).toUpper(),
                               .通用名简码 = PinyinInitials(编辑框通用名->text()).toUpper()};

    // Success is what the insert or update itself reports: one row written. Nothing is stored
    // when it fails, so pressing 确定保存 again cannot leave a second copy behind.
    RowChange written = RowChange::Missing;
    if (mode == DictionaryEntryTask::Add) {
        written = AddDictionaryRow(记录集1, drug);
    } else {
        bool isKey = false;
        const qint64 key = entry_ ? entry_->药品ID.toLongLong(&isKey) : 0;
        // Without an entry, or with an id that is not a whole number, no update is tried and the
        // result stays Missing.
        if (isKey) written = UpdateDictionaryRow(记录集1, key, drug);
    }

    if (written != RowChange::Done) {
        // Missing gets a warning, any other failure a stop icon and its cause. Flag 48 is 0x30:
        // its high digit picks the warning icon, its low digit 0 a single OK button.
        if (written == RowChange::Missing)
            ShowMessage(QStringLiteral("修改失败！这个药品已不在药品字典中。"), 48, QStringLiteral("提示"),
                        this);
        else
            ShowMessage(QStringLiteral("保存失败！药品信息没有存入数据文件，请检查后重试。") +
                            FailureCause(数据库连接1),
                        16, QStringLiteral("错误"), this);
        return false;
    }

    ShowMessage(mode == DictionaryEntryTask::Add ? QStringLiteral("添加成功！")
                                                 : QStringLiteral("修改成功！"),
                0, QString(), this);
    for (QLineEdit* box :
         {编辑框商品名, 编辑框通用名, 编辑框单位, 编辑框剂型, 编辑框批准文号, 编辑框规格, 编辑框厂家})
        box->clear();
    // Refreshed before accept, so the list is already up to date when the opener resumes.
    if (dictionary) dictionary->RefreshDrugDictionary();
    accept();
    return true;
}
