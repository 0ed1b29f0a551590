#pragma once
// A repayment of a visit's debt, as the registration query and the debt book take it: the amount
// typed, checked before anything is asked or written (an empty, zero, negative or unreadable
// amount would overwrite the last real repayment), then stored against the debt as it stands.
class DataFile;
class QLineEdit;
class QString;
class QWidget;
class RecordSet;

// The amount in the box rounded to cents; false (after saying so, the box focused and selected)
// when it is no amount above zero.
bool ReadRepaymentAmount(QLineEdit* box, QWidget* window, double* amount);

// Lowers the stored debt of the visit by the amount, under the write lock: a repayment another
// program saves meanwhile is waited for and counted, never undone. False (after saying why; an
// amount over the debt as stored leaves the box focused and selected) when nothing was stored.
bool StoreRepayment(DataFile& file, RecordSet& set, const QString& visitNumber, double amount, QLineEdit* box,
                    QWidget* window);
