#pragma once
// What the writers of the tables' rows (StockRows, StockInLines, VisitRows, PatientRows,
// ParticipantRows, DictionaryRows) share: the outcome of a write to a row found by its key, the
// key as it is bound, and the ways such a row is written. Each runs on the caller's record set,
// inside the caller's Transaction when there is one; none shows a message.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>

class DataFile;
class RecordSet;

// Done: the row was written (or deleted). Missing: the file was read or written and holds no such
// row. Failed: the file could not be read or written (its cause is on the connection).
enum class RowChange { Done, Missing, Failed };

// A key typed or shown as text is bound as its number when it reads as one (the ID and 门诊号
// columns are numbers), otherwise as the text, which then matches no row.
QVariant KeyValue(const QString& key);

// Runs a delete of one row by key: Done when it removed a row, Missing when it removed none.
RowChange DeleteKeyedRow(RecordSet& set, const QString& deleteSql, const QVariant& key);

// Runs an update of one row by key (the key is the last parameter): Done when it changed exactly
// one row, Missing when it changed none.
RowChange UpdateKeyedRow(RecordSet& set, const QString& updateSql, const QVariantList& params);

// A row of a table whose columns are all texts, as column names (the table's own, never typed
// text) and the texts stored in them.
using ColumnTexts = QList<QPair<QString, QString>>;

// Writes the texts into the record set's current row, in order, each converted by its column's
// type; an empty text leaves a number column without a value, which is no failure. False at the
// first text a column cannot take (the rest are not written).
bool WriteRowTexts(RecordSet& set, const ColumnTexts& row);

// Adds a row of texts: Done or Failed.
RowChange InsertTextRow(RecordSet& set, const QString& table, const ColumnTexts& row);
// Writes texts into the row whose `keyColumn` holds `key` (as KeyValue binds it): UpdateKeyedRow's
// outcome; an empty key names no row (Missing).
RowChange UpdateTextRow(RecordSet& set, const QString& table, const QString& keyColumn, const QString& key,
                        const ColumnTexts& row);

// Runs one row's write in a Transaction of its own, begun first so that another program's write
// is waited for, and commits it: Done only when it is stored; Failed when the unit could not
// begin (the write is not run) or not commit. The unit is over when this returns, so no lock is
// held while a message waits for the user.
RowChange WriteInUnit(DataFile& file, const std::function<RowChange()>& write);

// Reads the row `selectSql` finds by `key` and stores the texts into it, each converted by its
// column's type as RecordSet::WriteText does (a text a number column cannot take leaves it without
// a value and is not a failure). Missing: the row was not there, or was gone when it was stored.
RowChange StoreIntoKeyedRow(DataFile& file, RecordSet& set, const QString& selectSql, const QVariant& key,
                            const ColumnTexts& columnsAndTexts);
