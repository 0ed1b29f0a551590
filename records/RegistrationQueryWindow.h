#pragma once
// The outpatient registration query and statistics: the visit list with its filters and totals,
// the detail of one visit, the repayment of its debt and the deletion of a visit.
#include "records/VisitQueryWindow.h"

class RegistrationQueryWindow : public VisitQueryWindow {
    Q_OBJECT
  public:
    explicit RegistrationQueryWindow(QWidget* parent = nullptr);

    QLineEdit* 编辑框总金额;
    QLabel* 透明标签8;
    QLabel* 透明标签9;
    QLineEdit* 编辑框欠费;
    QLabel* 透明标签10;
    QCheckBox* 选择框还款;
    QLineEdit* 编辑框还款金额;
    QLabel* 透明标签11;
    QPushButton* 按钮确定;

    void ResetRepaymentGroup();
    void ToggleRepaymentEntry();
    void ShowDebtLeft();
    void RepayVisit();

  protected:
    QStringList ListHeaders() const override;
    QList<int> ListWidths() const override;
    QList<int> PrescriptionWidths() const override;
    int FeeTotalColumn() const override { return ColumnFee; }
    QString TotalsLine(int visits, const QString& feeTotal, double debtTotal, bool searched) const override;
    QString VitalSignsLine(const RecordSet& visit) const override;
    void ShowVisitFee(const RecordSet& visit) override;

  private:
    void ShowEntry(bool on);
};
