#pragma once
// The editor of one of reception's pick lists (a table of one text column, kept in table order):
// the rows are edited, inserted and deleted in a list box only, and 确   定 rewrites the whole
// table from the list at once. A protecting editor keeps the items it loaded from the table.
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class PickListEditor : public QDialog {
    Q_OBJECT
  public:
    void LoadPickList();
    void SavePickList();
    // 列表框1's item selected by the user.
    void SelectItem();
    // 编辑框1's text changed: the selected item takes it, unless it is protected.
    void EditSelectedItem();
    // 编辑框1 got the focus.
    void ShowItemHint();
    // 编辑框2 and 编辑框3 changed: whether 编辑框1 takes typing.
    void FollowSelectedIndex();
    void FollowItemCount();
    void InsertBefore();
    void InsertAfter();
    void DeleteSelectedItem();

    // The whole number an item carries: its 1-based position at loading in a protecting
    // editor (a loaded item), 0 for an inserted item and for every item of the other editor.
    int ItemNumber(int index) const;

    QListWidget* 列表框1;
    QLineEdit* 编辑框1;
    QLineEdit* 编辑框2;
    QLineEdit* 编辑框3;
    QLabel* 透明标签2;
    QPushButton* 按钮确定;
    QPushButton* 按钮取消;
    QPushButton* 按钮向前加;
    QPushButton* 按钮向后加;
    QPushButton* 按钮删除;
    DataFile 数据库连接1;
    RecordSet 记录集1;

  protected:
    PickListEditor(QWidget* parent, const QString& table, const QString& column, bool protectsLoadedItems);
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int Selected() const;
    // Selects by program: no item-selected handler runs.
    void SelectByProgram(int index);
    void InsertByProgram(int index);
    // Writes a box as the handlers expect: its handler runs even when the text stays the same.
    void Write(QLineEdit* box, const QString& text);
    void FocusEditBox();
    void Lock();
    void Unlock();
    void WriteItemCount();
    bool IsLoadedItem(int index) const { return ItemNumber(index) != 0; }

    const QString table_;
    const QString column_;
    const bool protectsLoadedItems_;
    // The current row when the mouse was last pressed on the list, before the press moved it.
    int rowBeforePress_ = -1;
};
