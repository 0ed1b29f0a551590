#pragma once
// Lists the drugs in stock that match reception's drug search text; a double-click or Enter hands
// the drug's stock key back to reception and closes.
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include <QDialog>

class Grid;
class ReceptionWindow;

class PrescriptionDrugPickerWindow : public QDialog {
    Q_OBJECT
  public:
    explicit PrescriptionDrugPickerWindow(QWidget* parent = nullptr);

    Grid* 高级表格1;
    DataFile 数据库连接1;
    RecordSet 记录集1;

    // The list's columns.
    enum Column { ColumnKey = 7 };

    // Lists with reception's search text (no reception: the empty text, every drug in stock).
    void ListDrugsInStock();
    void ListDrugsInStock(const QString& searchText);
    // The list's statement (shared with the benchmark).
    static QString SearchStatement();
    void PickPrescriptionDrug();

  private:
    ReceptionWindow* Reception() const;
};
