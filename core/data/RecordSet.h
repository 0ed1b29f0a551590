#pragma once
// A record set over a data-file connection: opened with an SQL statement (bound parameters only,
// never pasted text) or a table name, walked with ReadEach (or Next), read by column name or by
// ordinal (the first column is ordinal 1), edited with Add, Write* and Update. Statements are
// prepared once per connection for SQL that is run again, and a stored row is read back only when
// it is read.
//
// Failure rules the windows rely on: when the connection is closed or the statement fails, Open
// returns false, RecordCount is 0, every read gives an empty text or 0, and every write and
// Update return false. Reads past the last row give an empty text or 0. A select that finds no
// row opens (true) without a row; Failed() tells a read that could not be done (a locked or
// damaged file) from one that found nothing.
//
// A save that reads a row and then writes it runs in a Transaction: outside one, the set's read
// holds a read lock that SQLite will not raise to a write lock while another program writes, so
// the write fails at once instead of waiting for it.
//
// Writes convert by the column's declared type: a text written into a number, integer or date
// column that is empty or does not convert leaves that column without a value and returns false;
// the row can still be updated. Text columns store the text as given.
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

class DataFile;

class RecordSet {
  public:
    RecordSet();
    explicit RecordSet(DataFile& file);
    ~RecordSet();
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    void Bind(DataFile& file);

    // A select opens a set whose first row is current. Any other statement (delete, update,
    // insert) is run at once; the result says whether it succeeded. Parameters bind to the `?`
    // of the statement in order: QString as text, integers as integers, doubles as reals, a null
    // QVariant as no value.
    bool Open(const QString& sql, const QVariantList& params = {});
    // All rows of a table in table order (insertion order), every column.
    bool OpenTable(const QString& table);

    int RecordCount();
    void Next();
    bool HasRow() const;
    // One pass over a long set: calls `row` with each row current, from the current one to the
    // last, and returns how many rows it walked. A walk from the first row counts the set as it
    // goes, so RecordCount then costs no second query. A step that fails ends the walk, and
    // Failed() then tells it from the end of the rows.
    int ReadEach(const std::function<void()>& row);

    QString ReadText(const QString& column) const;
    QString ReadText(int ordinal) const;
    // The text ReadText gives, as UTF-8 bytes, without making a QString (for long walks). Valid
    // until the next read or move.
    QByteArrayView ReadUtf8(int ordinal) const;
    // The value as the file holds it, for long walks that hand numbers over as numbers: a whole
    // number (stored as an integer, or as a real without a fraction) is `integer` (isInteger),
    // any other value the bytes ReadUtf8 gives.
    struct Field {
        bool isInteger = false;
        qint64 integer = 0;
        QByteArrayView utf8;
    };
    Field ReadField(int ordinal) const;
    double ReadReal(const QString& column) const;
    double ReadReal(int ordinal) const;
    qint64 ReadInteger(const QString& column) const;
    qint64 ReadInteger(int ordinal) const;
    int ColumnCount() const;
    QString ColumnName(int ordinal) const;

    // Appends an empty row and makes it current; it is stored by Update.
    bool Add();
    bool WriteText(const QString& column, const QString& text);
    bool WriteText(int ordinal, const QString& text);
    // Several text columns by name, each written even when an earlier one fails; true when all were.
    bool WriteTexts(const QList<QPair<QString, QString>>& columnsAndTexts);
    bool WriteInteger(const QString& column, qint64 value);
    bool WriteReal(const QString& column, double value);
    bool WriteDateTime(const QString& column, const QDateTime& value);
    // Stores the current row (the added one, or the changes to the row that was read).
    bool Update();
    void Close();
    // Deletes every row of a table opened with OpenTable.
    bool DeleteAll();

    // Whether the last Open, OpenTable, RecordCount, Next or ReadEach failed to read.
    bool Failed() const;

    // The number of rows the last delete, update or insert statement changed.
    int ChangedRows() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
