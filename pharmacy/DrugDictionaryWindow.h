#pragma once
// The drug dictionary: lists and searches 药品字典, deletes entries, prints the list and opens the
// entry window to add or modify one entry.
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class Grid;

class DrugDictionaryWindow : public QDialog {
    Q_OBJECT
  public:
    explicit DrugDictionaryWindow(QWidget* parent = nullptr);

    QLabel* 透明标签1;
    QLabel* 透明标签4;
    QTimer* 时钟1;
    QLabel* 标签药品名称;
    QLineEdit* 编辑框药品名称;
    QPushButton* 按钮查找;
    QPushButton* 按钮添加;
    QPushButton* 按钮修改;
    QPushButton* 按钮删除;
    QPushButton* 按钮打印预览;
    QPushButton* 按钮打印;
    QLabel* 透明标签3;
    Grid* 高级表格1;
    DataFile 数据库连接1;
    RecordSet 记录集1;

    void InitDrugDictionaryWindow();
    void RefreshClock();
    void RefreshDrugDictionary();
    void ListDrugDictionary();
    void AddDictionaryEntry();
    void ModifyDictionaryEntry();
    void DeleteDictionaryEntry();
    void PrintDrugDictionary();
    void PreviewDrugDictionary();

    // The searched statement and its bound value (shared with the benchmark).
    static QString SearchStatement();
    static QString SearchValue(const QString& text);
};
