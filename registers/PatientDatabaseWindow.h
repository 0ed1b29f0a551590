#pragma once
// The patient database: lists and searches 患者资料库 by name or short code, sex, address and
// scheme card number, opens the entry window to add or modify a patient, deletes a patient and
// prints or previews the list.
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include "registers/PatientEntryWindow.h"
#include <QDialog>
#include <QString>

class Grid;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class PatientDatabaseWindow : public QDialog {
    Q_OBJECT
  public:
    explicit PatientDatabaseWindow(QWidget* parent = nullptr);

    DataFile 数据库连接1;
    RecordSet 记录集1;

    QLabel* 透明标签1;
    QLineEdit* 编辑框姓名;
    QLabel* 透明标签2;
    QLineEdit* 编辑框性别;
    QLabel* 透明标签4;
    QLineEdit* 编辑框住址;
    QLabel* 透明标签3;
    QLineEdit* 编辑框参合证号;
    QPushButton* 按钮查找;
    QPushButton* 按钮全部;
    QLineEdit* 编辑框1; // carrier: the ID of the current data row

    Grid* 高级表格1;

    QLabel* 透明标签5; // count line
    QPushButton* 按钮添加;
    QPushButton* 按钮修改;
    QPushButton* 按钮删除;
    QPushButton* 按钮4;
    QPushButton* 按钮5;

    void ListPatients();
    void SearchPatients();
    void SetUpPatientGrid();
    void AddPatient();
    void ModifyPatient();
    void DeletePatient();

    // The list's columns.
    enum Column {
        ColumnNumber = 0,
        ColumnName = 1,
        ColumnSex = 2,
        ColumnAge = 3,
        ColumnAddress = 4,
        ColumnCard = 5,
        ColumnPhone = 6,
        ColumnIdentity = 7,
        ColumnCode = 8,
        ColumnRemark = 9,
        ColumnKey = 10,
        ColumnCount = 11
    };

    // The statement of the full list (显示全部), shared with the benchmark.
    static QString FullListStatement();
    // The patient of a data row as the list shows it, for the entry window to modify.
    ShownPatient PatientOfRow(int row) const;

  private:
    // The window's areas top to bottom; a band's controls are made in its step.
    QHBoxLayout* BuildSearchBand();
    void BuildList();
    QHBoxLayout* BuildButtons();
    void PlaceBands(QHBoxLayout* searchBand, QHBoxLayout* bottomBand);
    void SetFocusOrder();
    void ConnectHandlers();

    // The current data row, after the carrier is brought to it; 0 when no data row is current.
    int CurrentPatientRow();
};
