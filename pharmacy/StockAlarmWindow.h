#pragma once
// The shortage alarm: the drugs whose stock has fallen below their alarm level. A double-click
// opens the stock editor on the drug's alarm level; the list can be printed.
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class Grid;

class StockAlarmWindow : public QDialog {
    Q_OBJECT
  public:
    explicit StockAlarmWindow(QWidget* parent = nullptr);

    QLabel* 透明标签1;
    QLineEdit* 编辑框药品ID; // carrier: the key the stock editor loads
    QLabel* 透明标签2;
    QPushButton* 超级按钮3;
    Grid* 高级表格1;
    DataFile 数据库连接1;
    RecordSet 记录集1;

    enum Column { ColumnKey = 2, ColumnCount = 8 };
    // The grid keeps this many rows, header included, however few drugs are short.
    static constexpr int MinimumRows = 20;

    void InitStockAlarmWindow();
    void ListStockAlarms();
    // The list's statement (shared with the benchmark).
    static QString ListStatement();
    void EditAlarmLevel();
    void PrintStockAlarms();
};
