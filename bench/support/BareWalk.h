#pragma once
// The bare SQL a window's list is timed against: the statement prepared and stepped with the
// sqlite3 API on the same handle, every column's text touched, no record set and no grid.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdio>
#include <sqlite3.h>

// The number of rows, -1 when the statement does not prepare. texts bind to its marks in order;
// asStrings also turns every text into a QString, as any window must to show it.
inline int WalkBare(sqlite3* db, const QByteArray& sql, const QList<QByteArray>& texts = {},
                    bool asStrings = false) {
    static volatile qint64 checksum = 0; // keeps the reads from being optimised away
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "prepare failed: %s\n", sqlite3_errmsg(db));
        return -1;
    }
    for (int i = 0; i < texts.size(); ++i)
        sqlite3_bind_text(statement, i + 1, texts[i].constData(), int(texts[i].size()), SQLITE_TRANSIENT);
    const int columns = sqlite3_column_count(statement);
    int rows = 0;
    qint64 sum = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            const int bytes = sqlite3_column_bytes(statement, c);
            sum += asStrings ? QString::fromUtf8(text, bytes).size() : bytes;
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    checksum = checksum + sum;
    return rows;
}
