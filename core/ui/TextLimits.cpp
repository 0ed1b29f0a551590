/*
 * Measures the search text as SearchText returns it, not as it was typed, and shows the refusal
 * before it moves the focus back to the box.
 */
#include "core/ui/TextLimits.h"
#include "core/text/Text.h"
#include "core/ui/Controls.h"
#include "core/ui/MessageBox.h"
#include <QLineEdit>

bool SearchTextFits(QLineEdit* box, int maxBytes, QWidget* window) {
    if (GbkLength(SearchText(box->text())) <= maxBytes) return true;
    // A Chinese character takes two GBK bytes, so a limit of 50 is announced as 25 characters or
    // 50 letters.
    ShowMessage(QStringLiteral("查找内容太长，最多") + QString::number(maxBytes / 2) +
                    QStringLiteral("个汉字（") + QString::number(maxBytes) +
                    QStringLiteral("个字母或数字），请缩短后再查找！"),
                48, QStringLiteral("提示"), window);
    FocusAndSelect(box);
    return false;
}
