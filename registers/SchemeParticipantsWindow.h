#pragma once
// The register of participants of the rural cooperative medical scheme (参合): listed by name,
// searched by name, short code or card number, added and modified in the entry window, deleted,
// printed and previewed.
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include <QDialog>

class Grid;
class QLabel;
class QLineEdit;
class QPushButton;

class SchemeParticipantsWindow : public QDialog {
    Q_OBJECT
  public:
    explicit SchemeParticipantsWindow(QWidget* parent = nullptr);

    DataFile 数据库连接1;
    RecordSet 记录集1;

    QLabel* 透明标签1;
    QLineEdit* 编辑框id; // carrier: the ID of the current data row
    QLabel* 透明标签2;
    QLineEdit* 编辑框1;
    QPushButton* 按钮查找;
    QPushButton* 按钮添加;
    QPushButton* 按钮修改;
    QPushButton* 按钮删除;
    QPushButton* 按钮打印预览;
    QPushButton* 按钮打印;
    Grid* 高级表格1;

    void SetUpParticipantGrid();
    void ListParticipants();
    // The list's statement, its search text bound to its one mark (shared with the benchmark).
    static QString ListStatement();
    void AddParticipant();
    void ModifyParticipant();
    void DeleteParticipant();

    // The list's columns.
    enum Column {
        ColumnNumber = 0,
        ColumnName = 1,
        ColumnSex = 2,
        ColumnAge = 3,
        ColumnCard = 4,
        ColumnAddress = 5,
        ColumnAddedAt = 6,
        ColumnIdentity = 7,
        ColumnCode = 8,
        ColumnKey = 9,
        ColumnCount = 10
    };

  private:
    // The current data row, after the carrier is brought to it; 0 when no data row is current.
    int CurrentParticipantRow();
};
