#pragma once
// The supplier list 供货商: lists, adds a name not yet listed, deletes the selected supplier, and
// keeps the stock-in window's supplier box up to date when it was opened from there.
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class Grid;

class SupplierWindow : public QDialog {
    Q_OBJECT
  public:
    explicit SupplierWindow(QWidget* parent = nullptr);

    Grid* 高级表格1;
    QLabel* 标签供货商;
    QLineEdit* 编辑框供货商;
    QPushButton* 超级按钮添加;
    QPushButton* 超级按钮删除;
    DataFile 数据库连接1;
    RecordSet 记录集1;

    void InitSupplierWindow();
    void ListSuppliers();
    // The list's statement (shared with the benchmark).
    static QString ListStatement();
    void AddSupplier();
    void DeleteSupplier();
    void RefreshStockInSuppliers();
};
