#include "reception/PickListEditor.h"
#include "core/data/DataFile.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/MessageBox.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

PickListEditor::PickListEditor(QWidget* parent, const QString& table, const QString& column,
                               bool protectsLoadedItems)
    : QDialog(parent), 记录集1(数据库连接1), table_(table), column_(column),
      protectsLoadedItems_(protectsLoadedItems) {
    setWindowTitle(QStringLiteral("药品常用剂量管理"));

    列表框1 = MakeListBox(this, QStringLiteral("列表框1"));
    编辑框1 = MakeEdit(this, QStringLiteral("编辑框1"));
    编辑框1->setMinimumWidth(180); // the hint line under it stays on one line
    编辑框2 = MakeCarrierBox(this, QStringLiteral("编辑框2"));
    编辑框3 = MakeCarrierBox(this, QStringLiteral("编辑框3"));
    透明标签2 = MakeLabel(this, QStringLiteral("透明标签2"), QString());
    透明标签2->setWordWrap(true);
    按钮向前加 = MakeButton(this, QStringLiteral("按钮向前加"), QStringLiteral("向前插入空项目"));
    按钮向后加 = MakeButton(this, QStringLiteral("按钮向后加"), QStringLiteral("向后插入空项目"));
    按钮删除 = MakeButton(this, QStringLiteral("按钮删除"), QStringLiteral("删除当前选中项"));
    按钮确定 = MakeButton(this, QStringLiteral("按钮确定"), QStringLiteral("确   定"));
    按钮取消 = MakeButton(this, QStringLiteral("按钮取消"), QStringLiteral("取   消"));

    auto* side = new QVBoxLayout;
    side->addWidget(编辑框1);
    side->addWidget(透明标签2);
    side->addSpacing(8);
    for (QPushButton* button : {按钮向前加, 按钮向后加, 按钮删除})
        side->addWidget(button);
    side->addStretch(1);
    auto* closing = new QHBoxLayout;
    closing->addWidget(按钮确定);
    closing->addWidget(按钮取消);
    side->addLayout(closing);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(列表框1, 1);
    layout->addLayout(side);
    SetTabChain({列表框1, 编辑框1, 按钮向前加, 按钮向后加, 按钮删除, 按钮确定, 按钮取消});

    // Every change the program makes to the list is made with its signals blocked, so this is
    // the user's choice.
    connect(列表框1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) SelectItem();
    });
    // A press on the item that is already current changes no row, yet it chooses that item too
    // (an item the program made current, such as a new empty one, is then typed into).
    connect(列表框1, &QListWidget::pressed, this, [this](const QModelIndex& index) {
        if (index.row() >= 0 && index.row() == rowBeforePress_) SelectItem();
    });
    列表框1->installEventFilter(this);
    列表框1->viewport()->installEventFilter(this);
    编辑框1->installEventFilter(this);
    connect(编辑框1, &QLineEdit::textChanged, this, [this] { EditSelectedItem(); });
    connect(编辑框2, &QLineEdit::textChanged, this, [this] { FollowSelectedIndex(); });
    connect(编辑框3, &QLineEdit::textChanged, this, [this] { FollowItemCount(); });
    connect(按钮向前加, &QPushButton::clicked, this, [this] { InsertBefore(); });
    connect(按钮向后加, &QPushButton::clicked, this, [this] { InsertAfter(); });
    connect(按钮删除, &QPushButton::clicked, this, [this] { DeleteSelectedItem(); });
    connect(按钮确定, &QPushButton::clicked, this, [this] { SavePickList(); });
    connect(按钮取消, &QPushButton::clicked, this, [this] { reject(); });

    new EnterMovesFocus(this, true, EscapeKey::Ignored);
    SetOuterSize(this, {440, 360}, true);

    const bool connected = ConnectOrReport(数据库连接1, this);
    记录集1.Bind(数据库连接1);
    if (connected)
        LoadPickList();
    else
        按钮确定->setEnabled(false); // an empty list would replace the table's items
    Write(编辑框2, QStringLiteral("-1"));
    WriteItemCount();
    列表框1->setFocus();
}

bool PickListEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == 列表框1 && event->type() == QEvent::FocusIn && Selected() < 0) {
        // Taking the focus makes the first item current; nothing is selected until the user
        // chooses an item.
        {
            QSignalBlocker quiet(列表框1);
            static_cast<QObject*>(列表框1)->event(event);
        }
        SelectByProgram(-1);
        return true;
    }
    if (watched == 列表框1 && event->type() == QEvent::KeyPress && Selected() < 0 &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_End && 列表框1->count() > 0) {
        // With nothing selected the list would take any key to its first item; End means the last.
        列表框1->setCurrentRow(列表框1->count() - 1);
        return true;
    }
    if (watched == 列表框1->viewport() && event->type() == QEvent::MouseButtonPress)
        rowBeforePress_ = Selected();
    if (watched == 编辑框1 && event->type() == QEvent::FocusIn) ShowItemHint();
    return QDialog::eventFilter(watched, event);
}

// No item at the index, as with -1 for no selection, gives 0 and so counts as not loaded.
int PickListEditor::ItemNumber(int index) const {
    const QListWidgetItem* item = 列表框1->item(index);
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

int PickListEditor::Selected() const {
    return 列表框1->currentRow();
}

void PickListEditor::SelectByProgram(int index) {
    QSignalBlocker quiet(列表框1);
    列表框1->setCurrentRow(index);
}

// The list takes ownership of the item. Number 0 keeps it editable and deletable in a protecting
// editor until a save reloads the list and numbers it.
void PickListEditor::InsertByProgram(int index) {
    QSignalBlocker quiet(列表框1);
    auto* item = new QListWidgetItem(QString());
    item->setData(Qt::UserRole, 0);
    列表框1->insertItem(index, item);
}

// QLineEdit emits textChanged only when the text differs, so for an equal text the matching
// handler is called by hand; either way it runs once.
void PickListEditor::Write(QLineEdit* box, const QString& text) {
    if (box->text() != text) {
        box->setText(text);
        return;
    }
    if (box == 编辑框1) EditSelectedItem();
    if (box == 编辑框2) FollowSelectedIndex();
    if (box == 编辑框3) FollowItemCount();
}

void PickListEditor::WriteItemCount() {
    Write(编辑框3, QString::number(列表框1->count()));
}

void PickListEditor::FocusEditBox() {
    编辑框1->setFocus();
    ShowItemHint();
}

void PickListEditor::Lock() {
    编辑框1->setReadOnly(true);
    // The read-only look of the platform: the window's face colour, so a locked box is seen.
    QPalette look = 编辑框1->palette();
    look.setColor(QPalette::Base, palette().color(QPalette::Window));
    编辑框1->setPalette(look);
    透明标签2->setText(QStringLiteral("无对应项目修改"));
}

void PickListEditor::Unlock() {
    编辑框1->setReadOnly(false);
    SetBoxBackground(编辑框1, 0xFFFFFF);
}

void PickListEditor::LoadPickList() {
    QSignalBlocker quiet(列表框1);
    bool read = 记录集1.OpenTable(table_);
    // One pass, counted as it goes.
    int i = 0;
    if (read)
        记录集1.ReadEach([&] {
            auto* item = new QListWidgetItem(记录集1.ReadText(column_));
            item->setData(Qt::UserRole, protectsLoadedItems_ ? ++i : 0);
            列表框1->addItem(item);
        });
    read = read && !记录集1.Failed();
    记录集1.Close();
    // A list that was not read whole is never stored over the table's items.
    按钮确定->setEnabled(read);
    if (!read) {
        列表框1->clear();
        ShowMessage(QStringLiteral("列表读取失败：数据文件无法读取。") + FailureCause(数据库连接1), 16,
                    QStringLiteral("错误提示"), this);
    }
}

// The item's own text goes into 编辑框1 first, so EditSelectedItem copies back what the item already
// holds. In a protecting editor that same call shows the refusal message for a loaded item.
void PickListEditor::SelectItem() {
    const int index = Selected();
    Write(编辑框1, 列表框1->item(index)->text());
    Write(编辑框2, QString::number(index));
    FocusEditBox();
    WriteItemCount();
}

void PickListEditor::EditSelectedItem() {
    QListWidgetItem* item = 列表框1->item(Selected());
    if (!item) return;
    if (protectsLoadedItems_ && IsLoadedItem(Selected())) {
        ShowMessage(QStringLiteral("第九项及以前的项目不可修改"), 0, QStringLiteral("错误提示"), this);
        // The box shows what the list keeps.
        if (编辑框1->text() != item->text()) {
            // Without the block, restoring the text would run this handler again and repeat the
            // message.
            QSignalBlocker quiet(编辑框1);
            编辑框1->setText(item->text());
        }
        return;
    }
    item->setText(编辑框1->text());
}

void PickListEditor::ShowItemHint() {
    编辑框1->end(false);
    // The small tolerance lets index 0 pass and stops -1 and -2. The shown number is 1-based:
    // index 2 reads as 第 3 项.
    if (编辑框2->text().toDouble() > -0.0000001 && Selected() >= 0)
        透明标签2->setText(QStringLiteral("在这里修改第 %1 项的内容").arg(Selected() + 1));
}

void PickListEditor::FollowSelectedIndex() {
    if (编辑框2->text().toDouble() > -0.0000001)
        Unlock();
    else
        Lock();
}

void PickListEditor::FollowItemCount() {
    // Only a count of 0 acts here; other counts leave the lock as FollowSelectedIndex set it.
    if (编辑框3->text() == QLatin1String("0")) Lock();
}

void PickListEditor::InsertAfter() {
    const int selected = Selected();
    if (protectsLoadedItems_ && ItemNumber(selected) >= 1 && ItemNumber(selected) <= 8) {
        ShowMessage(QStringLiteral("请修改第8项以后的项目"), 0, QStringLiteral("错误"), this);
        return;
    }
    // With nothing selected, -1 + 1 puts the new item at the top. It is selected before 编辑框1 is
    // emptied, so the emptying reaches the new item and not the old one.
    InsertByProgram(selected + 1);
    SelectByProgram(selected + 1);
    FocusEditBox();
    Write(编辑框1, QString());
    WriteItemCount();
}

void PickListEditor::InsertBefore() {
    const int selected = Selected();
    if (protectsLoadedItems_ && ItemNumber(selected) >= 1 && ItemNumber(selected) <= 8) {
        ShowMessage(QStringLiteral("请修改第8项以后的项目"), 0, QStringLiteral("错误"), this);
        return;
    }
    // Three cases follow: an empty unprotected list gets its first item, selected; a selected row
    // gives its place to the new item; with no selection the item is appended unselected, and
    // index -2 locks the box.
    if (!protectsLoadedItems_ && 列表框1->count() == 0) {
        InsertByProgram(0);
        SelectByProgram(0);
        Write(编辑框2, QStringLiteral("0"));
    } else if (selected >= 0) {
        InsertByProgram(selected);
        // Inserting above the current row moves the selection down with the old item, so it is set
        // back to the new one.
        SelectByProgram(selected);
        Write(编辑框2, QString::number(selected));
    } else {
        InsertByProgram(列表框1->count());
        SelectByProgram(-1);
        Write(编辑框2, QStringLiteral("-2"));
    }
    FocusEditBox();
    Write(编辑框1, QString());
    WriteItemCount();
}

void PickListEditor::DeleteSelectedItem() {
    const int selected = Selected();
    // In a protecting editor only items added since the last load can be deleted.
    if (protectsLoadedItems_ && IsLoadedItem(selected)) {
        ShowMessage(QStringLiteral("第八项以前的项目不可删除！"), 0, QStringLiteral("错误提示"), this);
        return;
    }
    if (编辑框3->text().toInt() == 0) {
        Lock();
        return;
    }
    Write(编辑框2, QString::number(selected));
    if (selected >= 0) {
        {
            QSignalBlocker quiet(列表框1);
            // takeItem hands the item to the caller, which must delete it.
            delete 列表框1->takeItem(selected);
        }
        // The item that followed takes the place; after the last one nothing is selected.
        SelectByProgram(selected < 列表框1->count() ? selected : -1);
    }
    // Of three items, deleting index 1 selects the former third item; deleting index 2 leaves none
    // selected and empties the box.
    QListWidgetItem* now = 列表框1->item(Selected());
    Write(编辑框1, now ? now->text() : QString());
    FocusEditBox();
    WriteItemCount();
}

void PickListEditor::SavePickList() {
    // The table is rewritten as one unit: a failure leaves it as it was.
    Transaction unit(数据库连接1);
    bool stored = unit.IsActive() && 记录集1.OpenTable(table_) && 记录集1.DeleteAll();
    // An item left empty is dropped: stored, it would become a protected usage and move every
    // usage after it off its frequency preset.
    for (int i = 0; stored && i < 列表框1->count(); ++i)
        if (!列表框1->item(i)->text().isEmpty())
            stored =
                记录集1.Add() && 记录集1.WriteText(column_, 列表框1->item(i)->text()) && 记录集1.Update();
    记录集1.Close();
    stored = stored && unit.Commit();
    if (!stored) {
        unit.Rollback();
        ShowMessage(
            QStringLiteral("列表没有保存：数据文件无法写入，表中原有的项目没有改变。请检查数据文件后重试。") +
                FailureCause(数据库连接1),
            16, QStringLiteral("错误提示"), this);
        return;
    }
    if (!protectsLoadedItems_) {
        accept();
        return;
    }
    {
        QSignalBlocker quiet(列表框1);
        列表框1->clear();
    }
    LoadPickList();
    Lock();
}
