#pragma once
// The stock-in note: a purchase note built line by line in the note grid, then saved as a whole
// into the stock-in lines and the stock table.
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include "core/data/StockInLines.h"
#include "core/ui/Grid.h"
#include "pharmacy/NoteLine.h"
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class EnterMovesFocus;

class StockInWindow : public QDialog {
    Q_OBJECT
  public:
    explicit StockInWindow(QWidget* parent = nullptr);
    ~StockInWindow() override;

    // Set-up; re-run by SuppliersChanged. Lines and entry boxes stay.
    void InitStockInWindow();
    // 编辑框ID changed to a drug key: fills the entry with that drug.
    void FillDrugFromId();
    void AddNoteLine();
    void UpdateNoteTotals();
    void ClearStockInEntryBoxes();
    void DeleteNoteLine();
    // Stores the whole note in one transaction; true when it was stored (an empty note stores
    // nothing and gives false).
    bool SaveStockInNote();

    // 查 找: opens the drug picker (after the supplier check); Enter on it also moves the focus
    // into the unit price.
    void SearchDrug();
    // 修 改: opens the line editor on the current line.
    void EditNoteLine();
    void PrintNote();
    void PreviewNote();
    void OpenDrugDictionary();
    void OpenSupplierWindow();
    void OpenInventory();
    void OpenStockInRecords();

    // Live rules of the entry boxes.
    void UnitPriceChanged();
    void QuantityChanged();

    // What the windows opened from here hand back, and what the line editor reads.
    // The drug picked for the next line: 编辑框ID, from which the entry is filled.
    void TakePickedDrug(const QString& drugKey);
    // The supplier list added or deleted a supplier: the supplier box is emptied and the set-up
    // runs again, which refills it with no supplier chosen.
    void SuppliersChanged();
    // Whether a note row holds a line (rows 1 to the line count).
    bool HasNoteLine(int row) const;
    NoteLine NoteLineAt(int row) const;
    // A line as the line editor corrected it, into its row: the purchase (price, quantity, unit,
    // batch, expiry, amount) and the two sale prices; the stock after the line follows the
    // quantity, and the totals are counted again. False when the row holds no line.
    bool TakeCorrectedLine(int row, const NoteLine& corrected);

    QLabel* 透明标签1;
    QLabel* 透明标签25;
    QDateEdit* 日期框1;
    QComboBox* 组合框厂家;
    QPushButton* 按钮管理;
    QDateEdit* 日期框2;
    QLineEdit* 编辑框票据编号;
    QLineEdit* 编辑框药品名称;
    QPushButton* 按钮查找;
    QLabel* 药品信息;
    QLineEdit* 编辑框ID;
    QLineEdit* 编辑框商品名;
    QLineEdit* 编辑框通用名;
    QLineEdit* 编辑框商品名简码;
    QLineEdit* 编辑框通用名简码;
    QLineEdit* 编辑框规格;
    QLineEdit* 编辑框剂型;
    QLineEdit* 编辑框生产厂家;
    QLineEdit* 编辑框批准文号;
    QLineEdit* 编辑框库存;
    QLineEdit* 编辑框最新库存;
    QLineEdit* 编辑框单价;
    QLineEdit* 编辑框数量;
    QLineEdit* 编辑框单位;
    QLineEdit* 编辑框合计;
    QLineEdit* 编辑框处方价;
    QLineEdit* 编辑框医改价;
    QLineEdit* 编辑框批号;
    QLineEdit* 编辑框有效期;
    QPushButton* 按钮添加到票据;
    QPushButton* 按钮药品字典;
    QPushButton* 按钮入库记录;
    QPushButton* 按钮库存查询;
    Grid* 高级表格1;
    QLabel* 透明标签13;
    QPushButton* 按钮保存入库;
    QPushButton* 按钮删除;
    QPushButton* 按钮修改;
    QPushButton* 按钮打印预览;
    QPushButton* 按钮打印;
    QLineEdit* 编辑框行数;

    DataFile 数据库连接1;
    RecordSet 记录集1;
    RecordSet 记录集2;
    RecordSet 记录集3;

    // The window's Enter-moves-the-focus option.
    EnterMovesFocus* 回车移动焦点;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The window's sections, built in the order they stand from top to bottom.
    QWidget* BuildNoteHeader();
    QWidget* BuildDrugBand();
    QWidget* BuildEntryBand();
    QWidget* BuildNoteGrid();
    QLayout* BuildNoteActions();
    void ConnectEvents();
    // After a search the focus goes into the unit price, its text selected.
    void FocusUnitPrice();

    // The save's steps.
    QList<StockInLine> NoteLinesToStore() const;
    bool StoreNote(const QList<StockInLine>& lines, const QString& now);
    bool RaiseStockOfEveryLine(const QList<StockInLine>& lines, const QHash<QString, double>& received,
                               const QString& now);
};
