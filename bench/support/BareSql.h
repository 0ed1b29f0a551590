#pragma once
// The bare SQL the window benchmarks compare with: one statement prepared and stepped with the
// sqlite3 API on the window's handle, its values bound in order (whole numbers as integers, any
// other value as its text), every column of every row read in its stored type as
// sqlite3_column_value gives it: a whole number, a real, or a text's bytes where the row holds
// them, copied once (as any holder of the rows must). No record set, no grid, no QString.
#include <QByteArray>
#include <QVariantList>

struct sqlite3;

// The number of rows, or -1 when the statement does not prepare. asStrings also turns every text
// into a QString, as a window that shows texts as strings must.
int StepReadingEveryColumn(sqlite3* handle, const QByteArray& sql, const QVariantList& params = {},
                           bool asStrings = false);
