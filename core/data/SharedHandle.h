#pragma once
// The process-wide open handle behind DataFile connections (private to core/data).
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1 // declares sqlite3_key
#endif
#include <sqlcipher/sqlite3.h>
#include <sys/types.h>

// How a write converts a value, from the column's declared type.
enum class ColumnKind { Text, Integer, Real, Date, DateTime };

struct TableInfo {
    QString name;
    QStringList columns;
    QVector<ColumnKind> kinds;
    QHash<QString, int> index; // case-folded column name -> position
    int Find(const QString& column) const { return index.value(column.toCaseFolded(), -1); }
};

struct SharedHandle {
    sqlite3* db = nullptr;
    QString path;
    QString password;
    dev_t device = 0;
    ino_t inode = 0;
    QHash<QString, std::shared_ptr<const TableInfo>> tables; // by case-folded table name

    ~SharedHandle();
    // Declared columns of a table (nullptr when there is no such table).
    std::shared_ptr<const TableInfo> Table(const QString& name);
};

ColumnKind KindOfDeclaredType(const QString& declared);
// "name" with inner quotes doubled, for identifiers that come from the program itself.
QString QuoteIdentifier(const QString& name);
