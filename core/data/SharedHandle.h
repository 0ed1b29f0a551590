#pragma once
// The process-wide open handle behind DataFile connections (private to core/data).
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <utility>
#include <vector>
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
    sqlite3* db = nullptr; // null after a reopen that failed; the next use tries again
    QString path;
    QString password;
    dev_t device = 0;
    ino_t inode = 0;
    QHash<QString, std::shared_ptr<const TableInfo>> tables; // by case-folded table name
    int lastFailure = SQLITE_OK; // extended result code of the last failed statement
    bool reopenWanted = false;   // a write failed as read-only: the file may take writes again
    int transactions = 0;        // open Transaction units
    // Statements prepared before, reset, by their SQL (most recently given back last): a save
    // runs the same inserts, updates and look-ups for every line, and preparing each anew costs
    // more than running it.
    std::vector<std::pair<QByteArray, sqlite3_stmt*>> keptStatements;

    ~SharedHandle();
    // A kept statement of this SQL on the open connection, taken out (null when none is kept).
    sqlite3_stmt* TakeStatement(const QByteArray& sql);
    // Gives a statement back when done with it: reset and kept for its SQL, or finalized (one
    // of another connection, or one too many).
    void KeepStatement(const QByteArray& sql, sqlite3_stmt* statement);
    void FinalizeKeptStatements();
    // Declared columns of a table (nullptr when there is no such table).
    std::shared_ptr<const TableInfo> Table(const QString& name);

    // Before a statement: opens the connection again when the last reopen failed. False when
    // there is no connection.
    bool Ready();
    // Before a write: also opens the connection again after a write failed as read-only, since
    // SQLite keeps a handle read-only that it opened on a file it could not write then.
    bool ReadyToWrite();
    // Keeps the cause of a failure (result code).
    void NoteFailure(int rc);
    // A statement of a record set failed: its cause is kept and, outside a transaction, the
    // connection is made sure to be left out of any.
    void FailedStatement(int rc);
    // Rolls back whatever transaction the connection is in; reopens it when that does not
    // bring it back to autocommit.
    void LeaveTransaction();
    // Closes the connection and opens the file again (statements still open on the old one
    // keep it alive until they finish).
    bool Reopen();
};

ColumnKind KindOfDeclaredType(const QString& declared);
// "name" with inner quotes doubled, for identifiers that come from the program itself.
QString QuoteIdentifier(const QString& name);
