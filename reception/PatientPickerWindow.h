#pragma once
// Lists the patients whose name or short code matches reception's search text; a double-click,
// or Enter on the row chosen with the arrow keys, copies the patient into reception and closes.
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include <QDialog>

class Grid;
class ReceptionWindow;

class PatientPickerWindow : public QDialog {
    Q_OBJECT
  public:
    explicit PatientPickerWindow(QWidget* parent = nullptr);

    Grid* 高级表格1;
    DataFile 数据库连接1;
    RecordSet 记录集1;

    // The list's columns.
    enum Column { ColumnKey = 6 };

    // Lists with reception's search text (no reception: the empty text, every patient).
    void ListPatientsForPicker();
    void ListPatientsForPicker(const QString& searchText);
    // The list's statement (shared with the benchmark).
    static QString SearchStatement();
    void PickPatient();

  private:
    ReceptionWindow* Reception() const;
};
