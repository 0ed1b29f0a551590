#pragma once
// The bare SQL the window benchmarks compare with: one statement prepared and stepped with the
// sqlite3 API, its text values bound in order, every column of every row read as text.
#include <QByteArray>
#include <QList>

struct sqlite3;

// The number of rows, or -1 when the statement does not prepare.
int StepReadingEveryColumn(sqlite3* handle, const QByteArray& sql, const QList<QByteArray>& values = {});
