#pragma once
// The saved stock-in lines: listed newest first, filtered by drug, supplier and stock-in date,
// counted and totalled, printed, deleted one at a time and handed to the line editor for
// correction. Only the stock-in lines change here; the stock table is never adjusted.
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include <QDialog>

class Grid;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class StockInRecordsWindow : public QDialog {
    Q_OBJECT
  public:
    explicit StockInRecordsWindow(QWidget* parent = nullptr);

    void InitStockInRecordsWindow();
    // Lists by AppState.StockInRecordsListMode: every line, or the lines the filters match.
    void ListStockInRecords();
    void ShowAllStockInRecords();
    void SearchStockInRecords();
    // 删除 and 修改 act on the current data row; without one they do nothing.
    void DeleteStockInRecord();
    void EditStockInRecord();
    void PrintStockInRecords();
    void PreviewStockInRecords();

    QLineEdit* 编辑框1;
    QComboBox* 组合框供货商;
    QDateEdit* 日期框1;
    QDateEdit* 日期框2;
    QPushButton* 按钮查找;
    QPushButton* 按钮显示全部;
    Grid* 高级表格1;
    QLabel* 透明标签6;
    QPushButton* 按钮删除;
    QPushButton* 按钮修改;
    QPushButton* 按钮打印预览;
    QPushButton* 按钮打印;
    QLineEdit* 编辑框id; // carrier: the ID of the current data row

    DataFile 数据库连接1;
    RecordSet 记录集1;

    // The list's columns: 0 the running number, 1 to 23 the listed fields (23 the line's ID).
    enum Column {
        ColumnNumber = 0,
        ColumnName = 2,
        ColumnExpiry = 16,
        ColumnNoteDate = 17,
        ColumnStockInDate = 19,
        ColumnAmount = 22,
        ColumnKey = 23,
        ColumnCount = 24
    };

  private:
    // 编辑框id := the key of the current data row, so it never names another row than the one
    // 删除 and 修改 act on (also after a refill that kept the current row).
    void CarryCurrentKey();
};
