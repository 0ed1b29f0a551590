/*
 * Sets the key, then the page size; both must precede the first read, because SQLCipher needs them
 * to decrypt the first page.
 */
#include "core/data/DataFileFormat.h"
#include "core/data/SharedHandle.h"

bool KeyDataFile(sqlite3* db, const QString& password) {
    const QByteArray key = password.toUtf8();
    if (sqlite3_key(db, key.constData(), key.size()) != SQLITE_OK) return false;
    const QByteArray pageSize = "PRAGMA cipher_page_size = " + QByteArray::number(DataFilePageSize);
    return sqlite3_exec(db, pageSize.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}
