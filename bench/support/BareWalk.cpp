/*
 * Times nothing itself: it runs one statement over all its rows, touches each column's text and
 * returns the row count for the caller to compare. The byte lengths are summed locally and stored
 * in the volatile at the end.
 */
#include "bench/support/BareWalk.h"
#include <QtGlobal>
#include <cstdio>
#include <sqlite3.h>

namespace {
volatile qint64 checksum = 0; // keeps the reads from being optimised away
} // namespace

int WalkBare(sqlite3* db, const QByteArray& sql, const QList<QByteArray>& texts) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "prepare failed: %s\n", sqlite3_errmsg(db));
        return -1;
    }
    // SQLite numbers parameters from 1, so texts[0] goes to the first mark. Marks beyond the list
    // stay NULL.
    for (int i = 0; i < texts.size(); ++i)
        sqlite3_bind_text(statement, i + 1, texts[i].constData(), int(texts[i].size()), SQLITE_TRANSIENT);
    const int columns = sqlite3_column_count(statement);
    int rows = 0;
    qint64 sum = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            sqlite3_column_text(statement, c);
            sum += sqlite3_column_bytes(statement, c);
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    checksum = checksum + sum;
    return rows;
}
