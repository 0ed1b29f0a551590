#pragma once
// The registration query of the leader: the visits at the reform price, no debts shown and no
// repayment; visits are listed, searched, shown and deleted as in the full view.
#include "records/VisitQueryWindow.h"

class ReducedRegistrationQueryWindow : public VisitQueryWindow {
    Q_OBJECT
  public:
    explicit ReducedRegistrationQueryWindow(QWidget* parent = nullptr);

  protected:
    QStringList ListHeaders() const override;
    QList<int> ListWidths() const override;
    QList<int> PrescriptionWidths() const override;
    int FeeTotalColumn() const override { return ColumnReformFee; }
    QString TotalsLine(int visits, const QString& feeTotal, double debtTotal, bool searched) const override;
    QString VitalSignsLine(const RecordSet& visit) const override;
    void ShowVisitFee(const RecordSet& visit) override;
};
