#pragma once
// The refusal of a search text too long for the columns it searches (typing limits are
// SetInputRule's, core/ui/Controls.h).
#include <QString>

class QLineEdit;
class QWidget;

// The search text of a box fits when it is at most maxBytes GBK bytes once its control
// characters are dropped. Otherwise says so over the window, gives the box the focus with its
// text selected and returns false.
bool SearchTextFits(QLineEdit* box, int maxBytes, QWidget* window);
