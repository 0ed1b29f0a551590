/*
 * Builds and runs the single-row writes that the table writers share, and reduces what happened to
 * Done, Missing or Failed. Inserts and updates by text put the column names into the SQL and bind
 * the texts, with the key last. StoreIntoKeyedRow instead reads the row first and writes through
 * the record set, so the texts are converted by column type. WriteInUnit wraps any of them in a
 * transaction.
 */
#include "core/data/KeyedRows.h"
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"

// "12" is bound as the number 12; "12a" and an empty text stay texts.
QVariant KeyValue(const QString& key) {
    bool isNumber = false;
    const qint64 number = key.toLongLong(&isNumber);
    return isNumber ? QVariant(number) : QVariant(key);
}

// Open runs a delete at once, so the number of removed rows is known when it returns.
RowChange DeleteKeyedRow(RecordSet& set, const QString& deleteSql, const QVariant& key) {
    const bool ran = set.Open(deleteSql, {key});
    const int deleted = ran ? set.ChangedRows() : 0;
    set.Close();
    if (!ran) return RowChange::Failed;
    return deleted > 0 ? RowChange::Done : RowChange::Missing;
}

// Two or more changed rows give Failed after the update has run; a surrounding unit that is not
// committed then takes it back.
RowChange UpdateKeyedRow(RecordSet& set, const QString& updateSql, const QVariantList& params) {
    const bool ran = set.Open(updateSql, params);
    const int changed = ran ? set.ChangedRows() : 0;
    set.Close();
    if (!ran) return RowChange::Failed;
    if (changed == 1) return RowChange::Done;
    return changed == 0 ? RowChange::Missing : RowChange::Failed;
}

// The texts are only staged in the record set here; the caller's Update stores them.
bool WriteRowTexts(RecordSet& set, const ColumnTexts& row) {
    for (const auto& [column, text] : row)
        if (!set.WriteText(column, text) && !text.isEmpty()) return false;
    return true;
}

// Columns a and b of table t give "insert into t (a, b) values (?, ?)".
RowChange InsertTextRow(RecordSet& set, const QString& table, const ColumnTexts& row) {
    QStringList columns;
    QStringList marks;
    QVariantList texts;
    for (const auto& [column, text] : row) {
        columns << column;
        marks << QStringLiteral("?");
        texts << text;
    }
    const bool stored =
        set.Open(QStringLiteral("insert into %1 (%2) values (%3)")
                     .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                 texts) &&
        set.ChangedRows() == 1;
    set.Close();
    return stored ? RowChange::Done : RowChange::Failed;
}

RowChange UpdateTextRow(RecordSet& set, const QString& table, const QString& keyColumn, const QString& key,
                        const ColumnTexts& row) {
    if (key.isEmpty()) return RowChange::Missing;
    QStringList assignments;
    QVariantList params;
    for (const auto& [column, text] : row) {
        assignments << column + QStringLiteral(" = ?");
        params << text;
    }
    // The key's mark stands in the where clause, after the marks of the columns, so its value is
    // appended last.
    params << KeyValue(key);
    return UpdateKeyedRow(set,
                          QStringLiteral("update %1 set %2 where %3 = ?")
                              .arg(table, assignments.join(QStringLiteral(", ")), keyColumn),
                          params);
}

RowChange WriteInUnit(DataFile& file, const std::function<RowChange()>& write) {
    Transaction unit(file);
    if (!unit.IsActive()) return RowChange::Failed;
    const RowChange written = write();
    // Leaving without Commit undoes what the write did, so an update that hit several rows stores
    // nothing.
    if (written != RowChange::Done) return written;
    return unit.Commit() ? RowChange::Done : RowChange::Failed;
}

RowChange StoreIntoKeyedRow(DataFile& file, RecordSet& set, const QString& selectSql, const QVariant& key,
                            const ColumnTexts& columnsAndTexts) {
    const bool read = set.Open(selectSql, {key});
    if (!read || !set.HasRow()) {
        // Gone only when it was read and not there.
        const bool missing = read && !set.Failed();
        set.Close();
        return missing ? RowChange::Missing : RowChange::Failed;
    }
    set.WriteTexts(columnsAndTexts);
    // Open cleared the handle's last failure, so an update that found no row leaves it at None,
    // while a lock or a read-only file leaves its cause there.
    const bool stored = set.Update();
    // No row left for the update without the file failing it: deleted meanwhile.
    const bool gone = !stored && file.LastFailure() == DataFileFailure::None;
    set.Close();
    if (stored) return RowChange::Done;
    return gone ? RowChange::Missing : RowChange::Failed;
}
