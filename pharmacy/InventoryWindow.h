#pragma once
// The stock list: every 库存表 row with its prices, quantities received and dispensed, stock and
// alarm level, searched by name or short code and sorted in the order last chosen in this run;
// a row is opened in the stock editor, deleted after a question, and the list printed.
#include "core/AppState.h"
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Grid;

class InventoryWindow : public QDialog {
    Q_OBJECT
  public:
    explicit InventoryWindow(QWidget* parent = nullptr);

    QLabel* 透明标签1;
    QLabel* 标签药品名称;
    QLineEdit* 编辑框药品名称;
    QPushButton* 按钮查询;
    QRadioButton* 单选框1;
    QRadioButton* 单选框2;
    QRadioButton* 单选框3;
    QLabel* 透明标签3;
    QPushButton* 按钮修改;
    QPushButton* 按钮删除;
    QPushButton* 按钮打印;
    QLineEdit* 编辑框1; // carrier: the key of the row opened by a double-click
    QLineEdit* 编辑框2; // carrier: the key of the row opened by 修 改
    Grid* 高级表格1;
    DataFile 数据库连接1;
    RecordSet 记录集1;

    enum Column { ColumnName = 1, ColumnKey = 13, ColumnCount = 14 };

    void InitInventoryWindow();
    void ListInventory();
    void SortBy(InventoryOrder mode);
    void EditByDoubleClick();
    void ModifyStockRow();
    void DeleteStockRow();
    void PrintInventory();

    // The listing's statement for a sort mode and its bound search value (shared with the
    // benchmark).
    static QString ListStatement(InventoryOrder sortMode);
    static QString SearchValue(const QString& text);

  private:
    // The current data row's key into the carrier, then the stock editor opened for it.
    void OpenStockEditor(QLineEdit* carrier, StockEditorOpener opener);
};
