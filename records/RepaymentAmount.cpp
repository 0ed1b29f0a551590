/*
 * Turns the text of a repayment box into an amount rounded to cents, or says what is wrong and
 * goes back to the box.
 */
#include "records/RepaymentAmount.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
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
    // Tested after rounding, so 0.004 is refused as 0.
    if (*amount <= 0) {
        ShowMessage(QStringLiteral("还款金额必须大于0！"), 48, QStringLiteral("提示"), window);
        FocusAndSelect(box);
        return false;
    }
    return true;
}
