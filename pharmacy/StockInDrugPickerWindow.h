#pragma once
// Picks the drug of the next stock-in line from the drug dictionary, by the search text of the
// stock-in window, and hands its key back into that window's drug box.
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include "core/ui/Grid.h"
#include <QDialog>

class StockInWindow;

class StockInDrugPickerWindow : public QDialog {
    Q_OBJECT
  public:
    explicit StockInDrugPickerWindow(QWidget* parent = nullptr);

    void ListDictionaryDrugsForStockIn();
    // The list's statement (shared with the benchmark).
    static QString SearchStatement();
    void PickStockInDrug();

    Grid* 高级表格1;
    DataFile 数据库连接1;
    RecordSet 记录集1;

    // The list's columns.
    enum Column { ColumnKey = 7 };

  private:
    StockInWindow* Opener() const;
};
