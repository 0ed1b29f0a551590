#pragma once
// The debt book: the visits that carry a debt or a repayment, filtered by name or short code,
// visit-date range and debt state, with the totals of debts and repayments; one visit at a time is
// repaid, and the list is printed.
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include <QDialog>
#include <QString>

class Grid;
class QCheckBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class DebtBookWindow : public QDialog {
    Q_OBJECT
  public:
    explicit DebtBookWindow(QWidget* parent = nullptr);

    DataFile 数据库连接1;
    RecordSet 记录集1;

    QLabel* 透明标签1;
    QLabel* 透明标签7;
    QLineEdit* 编辑框门诊号;    // carrier: the visit last double-clicked
    QLineEdit* 编辑框欠款金额1; // carrier: that visit's debt as "%.2f"

    QLabel* 透明标签2;
    QLineEdit* 编辑框1;
    QLabel* 透明标签3;
    QDateEdit* 日期框1;
    QLabel* 透明标签4;
    QDateEdit* 日期框2;
    QCheckBox* 选择框有欠款;
    QCheckBox* 选择框已还款;
    QPushButton* 按钮查找;
    QPushButton* 按钮显示全部;
    QPushButton* 按钮1;

    Grid* 高级表格1;

    QLabel* 透明标签5; // totals line
    QLabel* 透明标签8; // hint, then the loaded patient
    QLineEdit* 编辑框欠款金额;
    QLabel* 透明标签9;
    QCheckBox* 选择框1;
    QLabel* 还款;
    QLineEdit* 编辑框还款金额;
    QPushButton* 按钮确定;

    void SetUpDebtGrid();
    void ListDebts();
    void LoadDebtVisit();
    void UpdateRemainingDebt();
    void RepayDebt();
    void HideRepaymentGroup();
    // 查 找 and 显示全部.
    void FindClicked();
    void ShowAllClicked();
    // A double-click (or Enter) on the list: the current data row's visit into the carrier.
    void LoadCurrentRow();

    // The list's columns.
    enum Column {
        ColumnNumber = 0,
        ColumnName = 1,
        ColumnSex = 2,
        ColumnAge = 3,
        ColumnAddress = 4,
        ColumnVisitNumber = 5,
        ColumnDay = 6,
        ColumnFee = 7,
        ColumnDebt = 8,
        ColumnRepaid = 9,
        ColumnDiscount = 10,
        ColumnRepaidAt = 11,
        ColumnDiagnosis = 12,
        ColumnPatient = 13,
        ColumnCount = 14
    };

    // The statement of the full list (显示全部), shared with the benchmark.
    static QString FullListStatement(bool withIndex);

  private:
    // The window's areas top to bottom; a band's controls are made in its step.
    QHBoxLayout* BuildTitleBand();
    QHBoxLayout* BuildFilterBand();
    void BuildList();
    QHBoxLayout* BuildRepaymentBand();
    void PlaceBands(QHBoxLayout* titleBand, QHBoxLayout* filterBand, QHBoxLayout* repaymentBand);
    void SetFocusOrder();
    void ConnectHandlers();

    void Connect();
    void ShowEntry(bool on);
    bool OpenList();
    // The list could not be read: said with its cause, the totals line emptied.
    void ShowListFailure();
    // The patient name read by the last load, for the repayment question.
    QString loadedName_;
};
