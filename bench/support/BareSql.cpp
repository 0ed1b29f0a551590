/*
 * Steps a statement to its end and reads every column as text, giving a baseline time for the same
 * rows. The byte total goes to a volatile once, after the loop, so the loop itself pays no
 * volatile access.
 */
#include "bench/support/BareSql.h"
#include <sqlite3.h>

namespace {
volatile size_t readBytes = 0; // keeps the column reads from being optimised away
}

int StepReadingEveryColumn(sqlite3* handle, const QByteArray& sql, const QList<QByteArray>& values) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
        return -1;
    for (int i = 0; i < values.size(); ++i)
        sqlite3_bind_text(statement, i + 1, values[i].constData(), int(values[i].size()), SQLITE_TRANSIENT);
    const int columns = sqlite3_column_count(statement);
    int rows = 0;
    size_t bytes = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            // The text call forces the conversion to UTF-8 that the byte count then measures; a
            // NULL adds 0.
            sqlite3_column_text(statement, c);
            bytes += size_t(sqlite3_column_bytes(statement, c));
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    readBytes = readBytes + bytes;
    return rows;
}
