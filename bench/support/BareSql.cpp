/*
 * Runs one SQL statement straight on a sqlite3 handle and reads every column of every row, as the
 * bare time a window's list is compared with. Parameters are bound first, then each value is
 * fetched by its stored type and fed into a sum. That sum ends in a file-wide volatile, so the
 * reads have a visible effect.
 */
#include "bench/support/BareSql.h"
#include <QString>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

namespace {
volatile qint64 checksum = 0; // keeps the column reads from being optimised away
} // namespace

// Returns the number of rows, or -1 if the statement cannot be prepared, so callers can compare it
// with the rows a window listed.
int StepReadingEveryColumn(sqlite3* handle, const QByteArray& sql, const QVariantList& params,
                           bool asStrings) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "prepare failed: %s\n", sqlite3_errmsg(handle));
        return -1;
    }
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& value = params[i];
        // Whole numbers are bound as integers; every other type goes in as its text.
        if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) {
            sqlite3_bind_int64(statement, i + 1, value.toLongLong());
        } else {
            const QByteArray text = value.toString().toUtf8();
            sqlite3_bind_text(statement, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
    }
    const int columns = sqlite3_column_count(statement);
    char copy[4096];
    int rows = 0;
    qint64 sum = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            sqlite3_value* value = sqlite3_column_value(statement, c);
            switch (sqlite3_value_type(value)) {
            case SQLITE_INTEGER:
                sum += sqlite3_value_int64(value);
                break;
            case SQLITE_FLOAT:
                sum += qint64(sqlite3_value_double(value));
                break;
            case SQLITE_NULL:
                break;
            default: {
                const char* bytes = static_cast<const char*>(sqlite3_value_blob(value));
                const int size = sqlite3_value_bytes(value);
                // Building a QString adds the cost of decoding UTF-8; the other branch only copies
                // the bytes.
                if (asStrings) {
                    sum += QString::fromUtf8(bytes, size).size();
                } else {
                    if (size > 0 && size <= int(sizeof copy)) std::memcpy(copy, bytes, size_t(size));
                    sum += size + copy[0];
                }
            }
            }
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    checksum = checksum + sum;
    return rows;
}
