#pragma once
// Edits one 库存表 row: its stock, prescription unit, prices and alarm level (only the alarm level
// when opened from the shortage alarm). Opened modally for one drug key by the inventory list,
// reception (which gets the saved stock and prices back) and the shortage alarm; the caller sets
// AppState.StockEditorMode (StockEditorOpener) just before.
#include "core/AppState.h"
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include <QDialog>

class QLineEdit;
class QPushButton;

class StockEditorWindow : public QDialog {
    Q_OBJECT
  public:
    explicit StockEditorWindow(QWidget* parent = nullptr, const QString& drugKey = QString());

    QLineEdit* 编辑框药品ID;
    QLineEdit* 编辑框商品名;
    QLineEdit* 编辑框通用名;
    QLineEdit* 编辑框生产厂家;
    QLineEdit* 编辑框商品名简码;
    QLineEdit* 编辑框通用名简码;
    QLineEdit* 编辑框规格;
    QLineEdit* 编辑框修改时间;
    QLineEdit* 编辑框累计入库;
    QLineEdit* 编辑框累计出库;
    QLineEdit* 编辑框现有库存;
    QLineEdit* 编辑框单位;
    QLineEdit* 编辑框处方价;
    QLineEdit* 编辑框医改价;
    QLineEdit* 编辑框报警量;
    QPushButton* 按钮保存修改;
    QPushButton* 按钮取消;
    DataFile 数据库连接1;
    RecordSet 记录集1;

    void LoadStockEditor();
    void RecomputeDispensed();
    // True when the row was stored; otherwise the user was told why and nothing was handed back.
    bool SaveStockRow();

    // Whether a row was loaded, so that a save has a row to store.
    bool HasLoadedRow() const { return loaded_; }

  private:
    // The editable boxes hold what their columns take; a refused box gets the focus.
    bool EditedValuesValid();
    void RefreshCaller();

    StockEditorOpener mode_ = StockEditorOpener::None;
    QString drugKey_;
    bool loaded_ = false;
    bool connected_ = false;
};
