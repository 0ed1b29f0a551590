/*
 * Turns the typed text into an amount in cents and takes it off a visit's debt within one write
 * unit. ReadRepaymentAmount has to succeed first, since StoreRepayment passes the amount on
 * without checking its sign. There, repaid tells how the row change went and stored whether the
 * whole unit did.
 */
#include "records/Repayment.h"
#include "core/Clock.h"
#include "core/data/DataFile.h"
#include "core/data/VisitRows.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
#include "core/ui/DataFileMessages.h"
#include "core/ui/MessageBox.h"
#include <QLineEdit>

bool ReadRepaymentAmount(QLineEdit* box, QWidget* window, double* amount) {
    const QString typed = box->text();
    if (!IsNumberText(typed)) {
        ShowMessage(QStringLiteral("请输入正确的还款金额！"), 48, QStringLiteral("提示"), window);
        FocusAndSelect(box);
        return false;
    }
    *amount = RoundToCents(AmountOf(typed));
    // Tested after rounding, so 0.004 becomes 0.00 and is refused.
    if (*amount <= 0) {
        ShowMessage(QStringLiteral("还款金额必须大于0！"), 48, QStringLiteral("提示"), window);
        FocusAndSelect(box);
        return false;
    }
    return true;
}

bool StoreRepayment(DataFile& file, RecordSet& set, const QString& visitNumber, double amount, QLineEdit* box,
                    QWidget* window) {
    Repayment repaid = Repayment::Failed;
    const RowChange stored = WriteInUnit(file, [&] {
        repaid = RepayVisitDebt(set, visitNumber, amount, Now());
        return repaid == Repayment::Repaid ? RowChange::Done : RowChange::Failed;
    });
    // Only stored decides success: a unit that fails after the row was changed leaves repaid at
    // Repaid and ends in the last message below.
    if (stored == RowChange::Done) return true;
    if (repaid == Repayment::NotFound) {
        ShowMessage(QStringLiteral("未找到此次门诊记录，无法还款！"), 48, QStringLiteral("提示"), window);
    } else if (repaid == Repayment::OverDebt) {
        ShowMessage(QStringLiteral("还款金额已超出欠款金额"), 0, QStringLiteral("提示"), window);
        FocusAndSelect(box);
    } else {
        ShowMessage(QStringLiteral("还款未能保存，请重试！") + FailureCause(file), 16, QStringLiteral("错误"),
                    window);
    }
    return false;
}
