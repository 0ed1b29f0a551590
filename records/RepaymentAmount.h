#pragma once
// The amount typed for a repayment, checked before anything is asked or written: an empty, zero,
// negative or unreadable amount would overwrite the last real repayment.
class QLineEdit;
class QWidget;

// The amount in the box rounded to cents; false (after saying so, the box focused and selected)
// when it is no amount above zero.
bool ReadRepaymentAmount(QLineEdit* box, QWidget* window, double* amount);
