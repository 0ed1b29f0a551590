/*
 * Runs a statement on the connection's shared handle, walks its rows, reads fields as text or
 * numbers and writes changes back. Open first tries a plain one-table select with a hidden rowid
 * column in front, which makes the set writable; failing that, it runs the statement as given.
 * Written values are converted to the column's kind and lie over the current row until Update
 * sends them as an insert or as an update by rowid. Statements are borrowed from the handle and
 * given back, so the set lets go of its statement before it lets go of the handle.
 */
#include "core/data/RecordSet.h"
#include "core/data/DataFile.h"
#include "core/data/SharedHandle.h"
#include "core/text/Text.h"
#include <QDate>
#include <QRegularExpression>
#include <QTime>
#include <charconv>
#include <cmath>
#include <vector>

namespace {
// The hidden first column that carries the row's rowid in an editable set.
const char* const RowidAlias = "rs_rowid";

// An SQL NULL gives a null QString. Numbers are formatted here instead of by SQLite, so a real
// reads the same as one that was written and not yet stored.
QString TextOf(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return NumberText(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
        return QString();
    default: {
        // The text is fetched before its length, because column_text may convert the value and
        // column_bytes then counts the converted bytes.
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
    }
    }
}

// Blanks around the number are accepted, so " 12.5 " gives 12.5. An empty text, a text with
// anything else in it, an infinity or a NaN returns false and leaves *value untouched.
bool ParseNumber(const QString& text, double* value) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return false;
    bool ok = false;
    const double parsed = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(parsed)) return false;
    *value = parsed;
    return true;
}

// A text that is no number counts as 0, like an empty field.
double RealOfText(const QString& text) {
    double value = 0;
    return ParseNumber(text, &value) ? value : 0;
}

// Cuts toward zero: 2.9 gives 2 and -2.9 gives -2. The bounds lie just inside the range of qint64
// (about 9.22e18), because casting a double beyond that range is undefined.
qint64 Truncated(double value) {
    if (!std::isfinite(value)) return 0;
    if (value >= 9.2e18) return std::numeric_limits<qint64>::max();
    if (value <= -9.2e18) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(value));
}

// yyyy-M-d or yyyy/M/d, optionally followed by h:m[:s].
bool ParseDateTime(const QString& text, QDateTime* value, bool* hasTime) {
    // Static, so the pattern is compiled once. A date without a time matches too, and hasTime
    // tells the two apart.
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})(?:[ T]+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?)?$"));
    const auto match = pattern.match(text.trimmed());
    if (!match.hasMatch()) return false;
    // The pattern checks digits only; QDate is what refuses 2023-2-30.
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid()) return false;
    QTime time(0, 0, 0);
    *hasTime = match.hasCaptured(4);
    if (*hasTime) {
        // Missing seconds are an empty capture, which toInt reads as 0, so 8:05 becomes 08:05:00.
        time = QTime(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
        if (!time.isValid()) return false;
    }
    *value = QDateTime(date, time);
    return true;
}

// The zeros in front make stored dates sort as texts: 2024-3-5 becomes 2024-03-05, which comes
// before 2024-10-01.
QString DateTextOf(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}
// Without an AM/PM mark in the format, hh counts 24 hours. Milliseconds are dropped.
QString DateTimeTextOf(const QDateTime& value) {
    return value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Binds the values in order. A list that does not match the number of marks is refused before
// anything is bound; RecordCount relies on this to notice that a mark went away with the ORDER BY.
bool BindAll(sqlite3_stmt* statement, const QVariantList& params) {
    if (sqlite3_bind_parameter_count(statement) != params.size()) return false;
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& value = params[i];
        // SQLite numbers parameters from 1, the list from 0.
        const int at = i + 1;
        int rc = SQLITE_OK;
        // A variant without a value becomes NULL. In Qt 6 a variant holding a null QString is not
        // null itself, so it is bound as an empty text further down.
        if (value.isNull()) {
            rc = sqlite3_bind_null(statement, at);
        } else {
            switch (value.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Char:
            case QMetaType::SChar:
            case QMetaType::UChar:
                rc = sqlite3_bind_int64(statement, at, value.toLongLong());
                break;
            case QMetaType::ULongLong:
            case QMetaType::ULong:
                rc = sqlite3_bind_int64(statement, at, static_cast<qint64>(value.toULongLong()));
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(statement, at, value.toDouble());
                break;
            case QMetaType::QDate: {
                const QByteArray text = DateTextOf(value.toDate()).toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes now; the byte array is gone at the
                // end of this case, before the statement is stepped.
                rc = sqlite3_bind_text(statement, at, text.constData(), text.size(), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDateTime: {
                const QByteArray text = DateTimeTextOf(value.toDateTime()).toUtf8();
                rc = sqlite3_bind_text(statement, at, text.constData(), text.size(), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray text = value.toString().toUtf8();
                rc = sqlite3_bind_text(statement, at, text.constData(), text.size(), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK) return false;
    }
    return true;
}

// Prepares exactly one statement; anything after it but blanks and semicolons is refused.
sqlite3_stmt* PrepareOne(sqlite3* db, const QByteArray& sql) {
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    // Blank SQL prepares with SQLITE_OK but yields no statement, so the pointer is tested as well.
    // Finalizing a null statement does nothing.
    if (sqlite3_prepare_v2(db, sql.constData(), sql.size(), &statement, &tail) != SQLITE_OK || !statement) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    // "delete from a; ;" passes, while "delete from a; delete from b" is refused rather than run
    // by half.
    for (const char* end = sql.constData() + sql.size(); tail && tail < end; ++tail) {
        if (*tail != ';' && *tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n') {
            sqlite3_finalize(statement);
            return nullptr;
        }
    }
    return statement;
}

// Runs a statement that returns no rows on a handle; true when it ran to the end. A failure is
// noted on the handle.
// A statement kept from an earlier use of the same SQL on the handle, or one prepared now.
sqlite3_stmt* PrepareKept(SharedHandle& handle, const QByteArray& sql) {
    // Either way the statement is the caller's until it is given to KeepStatement under the same
    // SQL bytes, or finalized.
    if (sqlite3_stmt* kept = handle.TakeStatement(sql)) return kept;
    return PrepareOne(handle.db, sql);
}

// Runs a write to its end, stepping past any rows it returns. *changed is set on success and
// otherwise keeps its old value.
bool Run(SharedHandle& handle, const QString& sql, const QVariantList& params, int* changed = nullptr) {
    sqlite3* db = handle.db;
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = PrepareKept(handle, text);
    if (!statement) {
        handle.FailedStatement(sqlite3_errcode(db));
        return false;
    }
    // Stays in place when the parameters do not fit, so that case is noted as a failure without
    // the statement having been stepped.
    int rc = SQLITE_MISUSE;
    if (BindAll(statement, params)) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        }
        if (rc == SQLITE_DONE && changed) *changed = sqlite3_changes(db);
    }
    handle.KeepStatement(text, statement);
    if (rc != SQLITE_DONE) handle.FailedStatement(rc);
    return rc == SQLITE_DONE;
}

// The position refers to the statement as it was given, so that WithoutFinalOrderBy can cut the
// original text there.
struct Word {
    QString text; // lower case
    qsizetype at;
};

// The words of a statement outside brackets, quotes and parentheses (the clauses of the outer
// select). Empty when the statement has a comment or an unclosed quote: callers then leave it as
// it is.
QList<Word> TopLevelWords(const QString& sql) {
    QList<Word> words;
    int depth = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        // Jumps to the closing mark. A doubled quote, as in 'it''s', is taken as two quoted parts
        // side by side, which skips the same characters.
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const qsizetype end = sql.indexOf(c == '[' ? QChar(']') : c, i + 1);
            if (end < 0) return {};
            i = end;
        } else if ((c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') ||
                   (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*')) {
            return {};
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c.isLetter() || c == '_') {
            qsizetype end = i;
            while (end < sql.size() && (sql[end].isLetterOrNumber() || sql[end] == '_'))
                ++end;
            // Words in parentheses are passed over: "a in (select b from c order by d)" yields a
            // and in, so the inner order by is not mistaken for the outer one.
            if (depth == 0) words.append({sql.mid(i, end - i).toLower(), i});
            // The loop's own increment then lands on the first character after the word.
            i = end - 1;
        }
    }
    return words;
}

// The wanted words must be in lower case, as the words of the statement are.
bool HasAny(const QList<Word>& words, std::initializer_list<const char*> wanted) {
    for (const Word& word : words)
        for (const char* w : wanted)
            if (word.text == QLatin1String(w)) return true;
    return false;
}

// The statement without its final top-level ORDER BY, which cannot change how many rows there
// are and would make a count read every selected column in order. Kept when a LIMIT or OFFSET
// follows, since then the order decides which rows are counted.
QString WithoutFinalOrderBy(const QString& sql) {
    // Without words, as for a statement with a comment, nothing below matches and the statement
    // comes back whole.
    const QList<Word> words = TopLevelWords(sql);
    if (HasAny(words, {"limit", "offset"})) return sql;
    // Searches from the end for the pair order, by: "select a from t where b = 1 order by a" is
    // cut to "select a from t where b = 1 ". With fewer than two words the index starts below 0
    // and the loop does not run.
    for (qsizetype i = words.size() - 2; i >= 0; --i) {
        // An order by in front of one of these words is not the final one; cutting there would
        // drop the selects that follow.
        if (words[i].text == QLatin1String("union") || words[i].text == QLatin1String("except") ||
            words[i].text == QLatin1String("intersect"))
            break;
        if (words[i].text == QLatin1String("order") && words[i + 1].text == QLatin1String("by"))
            return sql.left(words[i].at);
    }
    return sql;
}

// Filled in when MatchEditable returns true and left untouched otherwise.
struct EditableSelect {
    QString table;
    QString rewritten; // the statement with the hidden rowid column first
};

// Removes one pair of matching quotes, so [t], "t" and t all look up the same table.
QString Unquoted(const QString& name) {
    if (name.size() >= 2 &&
        ((name.front() == '"' && name.back() == '"') || (name.front() == '[' && name.back() == ']') ||
         (name.front() == '`' && name.back() == '`')))
        return name.mid(1, name.size() - 2);
    return name;
}

// A plain select of columns from one table (with an optional where / order by / limit) can write
// its rows back; anything else (joins, aggregates, expressions, distinct) is read-only.
bool MatchEditable(const QString& sql, EditableSelect* result) {
    // The column list may hold no parenthesis, which rules out calls such as count(*), and a comma
    // after the table rules out a second one. The lookahead before the alias keeps where, order or
    // join from being taken for an alias. After where, order or limit any text matches, so a later
    // group by or union has to be caught by the word check below.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*select\\s+(?!distinct\\b|all\\b)([^()]+?)\\s+from\\s+(\"[^\"]+\"|\\[[^\\]]+\\]|`"
                       "[^`]+`|[^\\s,;()\"\\[`]+)"
                       "(?:\\s+(?:as\\s+)?(?!(?:where|order|limit|group|join|left|inner|cross|natural|union|"
                       "having|window)\\b)"
                       "([^\\s,;()]+))?\\s*(?:(?:where|order|limit)\\b.*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString trimmed = sql.trimmed();
    while (trimmed.endsWith(QLatin1Char(';')))
        trimmed.chop(1);
    const auto match = pattern.match(trimmed);
    if (!match.hasMatch()) return false;
    // Rows that stand for groups or come from several selects are no table rows.
    if (HasAny(TopLevelWords(trimmed), {"group", "having", "union", "except", "intersect", "window"}))
        return false;
    // Runs from the first selected column to the end, so "select a from t where b = 1" becomes
    // "SELECT rowid AS rs_rowid, a from t where b = 1". The added column has no parameter, so the
    // caller's values keep their places.
    const QString afterSelect = trimmed.mid(match.capturedStart(1));
    result->table = Unquoted(match.captured(2));
    result->rewritten = QStringLiteral("SELECT rowid AS %1, ").arg(QLatin1String(RowidAlias)) + afterSelect;
    return true;
}
} // namespace

// The state of one open statement and its current row. names, tableColumn, overlaid, dirty and
// values run in parallel, indexed from 0 by the caller's columns without the hidden one. The
// statement must go back to the handle it was prepared on, so the two are set and dropped
// together.
struct RecordSet::Impl {
    DataFile* file = nullptr;
    std::shared_ptr<SharedHandle> handle;
    sqlite3_stmt* statement = nullptr;
    QByteArray statementSql; // what it was prepared from, to keep it by
    bool isSet = false;
    bool onRow = false;        // the statement stands on a row
    bool added = false;        // the current row is an added one
    bool dropped = false;      // the last Update failed: no current row until Next or Add
    bool reloadWanted = false; // the row was stored: the next read of it reads it back first
    bool haveRowid = false;
    qint64 rowid = 0;
    int offset = 0; // hidden columns before the caller's first
    QStringList names;
    QHash<QString, int> exactIndex;
    QHash<QString, int> foldedIndex;
    std::shared_ptr<const TableInfo> table; // where writes go; null for a read-only set
    std::vector<int> tableColumn;           // column of the set -> column of the table
    std::vector<char> overlaid;             // column holds a written or reloaded value
    std::vector<char> dirty;                // written since the last Update
    std::vector<QVariant> values;
    bool tableMode = false;
    QString countSql;
    QString fullCountSql; // the count over the whole statement, when countSql leaves its order out
    QVariantList countParams;
    // -1 means not counted yet.
    qint64 count = -1;
    int changed = 0;
    bool failed = false;     // the last read could not be done (not the same as no row)
    bool moved = false;      // Next has left the first row
    mutable QByteArray utf8; // ReadUtf8 of a value that is not stored text
    mutable char number[24]; // ReadUtf8 of an integer

    sqlite3* Db() const { return handle ? handle->db : nullptr; }

    // Notes the failure on the set and on the shared handle, from where the connection's
    // LastFailure reads it.
    void Failure(int rc) {
        failed = true;
        if (handle) handle->FailedStatement(rc);
    }

    // Takes the connection's handle for a new statement; false (a failure) when there is none.
    bool Attach() {
        failed = false;
        changed = 0;
        if (!file || !file->handle_ || !file->handle_->Ready()) {
            failed = true;
            return false;
        }
        // Holding a share keeps this handle alive while the set is open, even when the DataFile is
        // closed or connected anew.
        handle = file->handle_;
        // Cleared so that a cause found later belongs to this statement; StoreIntoKeyedRow needs
        // that to tell a vanished row from a failed write.
        handle->lastFailure = SQLITE_OK;
        return true;
    }

    // The statement given back to the handle for its next use, or finalized.
    void LetGoOfStatement() {
        if (statement && handle)
            handle->KeepStatement(statementSql, statement);
        else if (statement)
            sqlite3_finalize(statement);
        statement = nullptr;
    }

    // Returns to the state without a statement. failed and changed are left alone, since Open
    // resets the set after running a delete and the caller asks for ChangedRows afterwards.
    void Reset() {
        // Must come before the handle is dropped at the end, because the statement is given back
        // to it.
        LetGoOfStatement();
        isSet = onRow = added = dropped = haveRowid = tableMode = reloadWanted = false;
        rowid = 0;
        offset = 0;
        names.clear();
        exactIndex.clear();
        foldedIndex.clear();
        table.reset();
        tableColumn.clear();
        overlaid.clear();
        dirty.clear();
        values.clear();
        countSql.clear();
        fullCountSql.clear();
        countParams.clear();
        count = -1;
        moved = false;
        handle.reset();
    }

    // Forgets the writes to the current row that were not stored. The old entries of values remain
    // but are hidden once overlaid is 0. onRow stays, since the statement itself has not moved.
    void ClearRowState() {
        added = dropped = haveRowid = reloadWanted = false;
        std::fill(overlaid.begin(), overlaid.end(), 0);
        std::fill(dirty.begin(), dirty.end(), 0);
    }

    // An added row is current even when the statement has no row, which is how a row can be added
    // to an empty set.
    bool HasCurrent() const { return isSet && !dropped && (added || onRow); }

    // An exact match goes before one that ignores case. An unknown name gives -1, which reads take
    // as no value and writes refuse.
    int Index(const QString& column) const {
        auto exact = exactIndex.constFind(column);
        if (exact != exactIndex.constEnd()) return exact.value();
        return foldedIndex.value(column.toCaseFolded(), -1);
    }

    // Callers count columns from 1, so ordinal 1 is index 0; 0 or an ordinal past the last column
    // gives -1.
    int Index(int ordinal) const { return ordinal >= 1 && ordinal <= names.size() ? ordinal - 1 : -1; }

    // The stored value of column c of the current row: an overlaid one, nothing for an added row,
    // or the statement's.
    enum class Source { None, Overlay, Statement };
    Source SourceOf(int c) const {
        if (c < 0 || !HasCurrent()) return Source::None;
        // Asked before added, so that a value written into a new row can be read before it is
        // stored.
        if (overlaid[c]) return Source::Overlay;
        if (added) return Source::None;
        return Source::Statement;
    }

    QString Text(int c) const {
        switch (SourceOf(c)) {
        case Source::Statement:
            return TextOf(statement, c + offset);
        case Source::Overlay: {
            // Formats doubles as TextOf does, so a value reads the same before and after it is
            // stored.
            const QVariant& v = values[c];
            if (v.isNull()) return QString();
            if (v.typeId() == QMetaType::Double) return NumberText(v.toDouble());
            return v.toString();
        }
        default:
            return QString();
        }
    }

    // Number columns are read directly; texts are parsed, and a NULL or a text that is no number
    // gives 0.
    double Real(int c) const {
        switch (SourceOf(c)) {
        case Source::Statement: {
            const int at = c + offset;
            switch (sqlite3_column_type(statement, at)) {
            case SQLITE_INTEGER:
                return static_cast<double>(sqlite3_column_int64(statement, at));
            case SQLITE_FLOAT:
                return sqlite3_column_double(statement, at);
            case SQLITE_NULL:
                return 0;
            default:
                return RealOfText(TextOf(statement, at));
            }
        }
        case Source::Overlay: {
            const QVariant& v = values[c];
            if (v.isNull()) return 0;
            if (v.typeId() == QMetaType::QString) return RealOfText(v.toString());
            return v.toDouble();
        }
        default:
            return 0;
        }
    }

    // Integers are taken as they are, because a double is exact only up to 2^53: 9007199254740993
    // would come back as 9007199254740992. Other values go through Real and are cut toward zero.
    qint64 Integer(int c) const {
        if (SourceOf(c) == Source::Statement && sqlite3_column_type(statement, c + offset) == SQLITE_INTEGER)
            return sqlite3_column_int64(statement, c + offset);
        if (SourceOf(c) == Source::Overlay && values[c].typeId() == QMetaType::LongLong)
            return values[c].toLongLong();
        return Truncated(Real(c));
    }

    // True means no failure, including at the end of the rows; whether there is a row is told by
    // onRow.
    bool Step() {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            onRow = true;
            return true;
        }
        onRow = false;
        // Finish the statement at its end so that it holds nothing open.
        sqlite3_reset(statement);
        if (rc != SQLITE_DONE) Failure(rc);
        return rc == SQLITE_DONE;
    }

    // Takes or prepares the statement and binds its values. After a failure statement is null,
    // which Open tests before it falls back to the unchanged SQL.
    bool Prepare(const QString& sql, const QVariantList& params) {
        statementSql = sql.toUtf8();
        statement = PrepareKept(*handle, statementSql);
        if (!statement) {
            Failure(sqlite3_errcode(Db()));
            return false;
        }
        // The statement is finalized rather than kept, since it works only on the connection it
        // was prepared on. While a transaction is open this retry is skipped.
        if (!sqlite3_stmt_readonly(statement) && handle->reopenWanted && handle->transactions == 0) {
            // A write on a handle that may have been opened read-only: prepare it on a new one.
            sqlite3_finalize(statement);
            statement = nullptr;
            if (!handle->ReadyToWrite()) {
                Failure(handle->lastFailure);
                return false;
            }
            return Prepare(sql, params);
        }
        if (!BindAll(statement, params)) {
            LetGoOfStatement();
            return false;
        }
        return true;
    }

    // Needs offset and table to be set already: it starts behind the hidden column and links the
    // others to the table they write to.
    void DescribeColumns() {
        const int total = sqlite3_column_count(statement);
        for (int i = offset; i < total; ++i) {
            const QString name = QString::fromUtf8(sqlite3_column_name(statement, i));
            const int c = names.size();
            names.append(name);
            // The first of several columns with the same name is the one found by name; the others
            // can be reached by ordinal.
            if (!exactIndex.contains(name)) exactIndex.insert(name, c);
            const QString folded = name.toCaseFolded();
            if (!foldedIndex.contains(folded)) foldedIndex.insert(folded, c);
            // -1 marks a column that cannot be written, such as a + 1, which has no table column
            // behind it.
            int target = -1;
            if (table) {
                // The origin is the real column behind an alias: for "select a as b from t" the
                // set calls the column b and writes go to a.
                const char* tableName = sqlite3_column_table_name(statement, i);
                const char* origin = sqlite3_column_origin_name(statement, i);
                if (tableName && origin &&
                    QString::fromUtf8(tableName).toCaseFolded() == table->name.toCaseFolded())
                    target = table->Find(QString::fromUtf8(origin));
            }
            tableColumn.push_back(target);
        }
        overlaid.assign(names.size(), 0);
        dirty.assign(names.size(), 0);
        values.assign(names.size(), QVariant());
    }

    // Stores a converted value for column c of the current row; ok says whether it converted.
    bool Store(int c, const QVariant& value, bool ok) {
        if (c < 0 || !HasCurrent() || !table || tableColumn[c] < 0) return false;
        // A stored row read back now, so that the read-back does not undo this write.
        ReloadIfWanted();
        // Marked as written even when the conversion failed: the value is null then, and Update
        // stores NULL in the column.
        overlaid[c] = 1;
        dirty[c] = 1;
        values[c] = value;
        return ok;
    }

    // Looks into table without a test, so callers check Writable first.
    ColumnKind KindOf(int c) const { return table->kinds[tableColumn[c]]; }
    bool Writable(int c) const { return c >= 0 && HasCurrent() && table && tableColumn[c] >= 0; }

    // Converts the text by the kind of its table column. A text that does not convert stages a
    // null and returns false.
    bool WriteText(int c, const QString& text) {
        if (!Writable(c)) return false;
        double number = 0;
        QDateTime when;
        bool hasTime = false;
        switch (KindOf(c)) {
        case ColumnKind::Text:
            return Store(c, text, true);
        case ColumnKind::Integer:
            // The bound keeps llround below within the range of a 64-bit integer.
            if (!ParseNumber(text, &number) || std::fabs(number) >= 9.2e18)
                return Store(c, QVariant(), false);
            // Rounds to the nearest whole number, halves away from zero: "2.5" is stored as 3 and
            // "-2.5" as -3.
            return Store(c, QVariant(static_cast<qlonglong>(std::llround(number))), true);
        case ColumnKind::Real:
            if (!ParseNumber(text, &number)) return Store(c, QVariant(), false);
            return Store(c, number, true);
        // A time after the date is checked and then dropped: "2024-3-5 8:30" is stored as
        // 2024-03-05.
        case ColumnKind::Date:
            if (!ParseDateTime(text, &when, &hasTime)) return Store(c, QVariant(), false);
            return Store(c, DateTextOf(when.date()), true);
        // A date alone is stored with the time 00:00:00.
        case ColumnKind::DateTime:
            if (!ParseDateTime(text, &when, &hasTime)) return Store(c, QVariant(), false);
            return Store(c, DateTimeTextOf(when), true);
        }
        return false;
    }

    // A row stored by Update has its rowid remembered, which an inserted row needs because the
    // statement does not stand on it. Otherwise the hidden first column holds it.
    qint64 CurrentRowid() const {
        if (haveRowid) return rowid;
        return sqlite3_column_int64(statement, 0);
    }

    // A row stored by Update is read back before it is read again (only then: a save that
    // stores rows and reads none of them back runs no read-back).
    void ReloadIfWanted() {
        if (!reloadWanted) return;
        reloadWanted = false;
        Reload();
    }

    // Reads the stored row back so that reads show what the file holds (defaults, conversions).
    void Reload() {
        QStringList columns;
        std::vector<int> which;
        for (int c = 0; c < names.size(); ++c) {
            // Columns without a table column are not read back and keep what they showed.
            if (tableColumn[c] < 0) continue;
            columns << QuoteIdentifier(table->columns[tableColumn[c]]);
            which.push_back(c);
        }
        if (columns.isEmpty()) return;
        const QByteArray sql =
            ("SELECT " + columns.join(',') + " FROM " + QuoteIdentifier(table->name) + " WHERE rowid = ?")
                .toUtf8();
        sqlite3_stmt* reload = PrepareKept(*handle, sql);
        if (!reload) return;
        sqlite3_bind_int64(reload, 1, rowid);
        if (sqlite3_step(reload) == SQLITE_ROW) {
            for (size_t i = 0; i < which.size(); ++i) {
                const int c = which[i];
                // The statement still stands on the row as it was selected, so the fresh values go
                // into the overlay, which is asked first. They are not marked dirty and are not
                // written again.
                overlaid[c] = 1;
                switch (sqlite3_column_type(reload, int(i))) {
                case SQLITE_INTEGER:
                    // Kept as a 64-bit integer, the type by which Integer and ReadField recognize
                    // a whole number in the overlay.
                    values[c] = QVariant(static_cast<qlonglong>(sqlite3_column_int64(reload, int(i))));
                    break;
                case SQLITE_FLOAT:
                    values[c] = sqlite3_column_double(reload, int(i));
                    break;
                case SQLITE_NULL:
                    values[c] = QVariant();
                    break;
                default:
                    values[c] = TextOf(reload, int(i));
                    break;
                }
            }
        }
        handle->KeepStatement(sql, reload);
    }

    // Stores the written columns of the current row and leaves the others out of the statement. On
    // failure the row stops being current until Next or Add.
    bool Update() {
        if (!HasCurrent() || !table || !Db() || !handle->ReadyToWrite()) return false;
        QStringList columns;
        QVariantList params;
        for (int c = 0; c < names.size(); ++c) {
            if (!dirty[c]) continue;
            const QString column = QuoteIdentifier(table->columns[tableColumn[c]]);
            // The same table column may be selected twice; SQL should name it once, and the first
            // written value is the one stored.
            if (columns.contains(column)) continue;
            columns << column;
            params << values[c];
        }
        bool ok = false;
        // Once inserted, the row has a rowid, so a second Update on it changes that row instead of
        // adding another.
        if (added && !haveRowid) {
            QString sql = "INSERT INTO " + QuoteIdentifier(table->name);
            if (columns.isEmpty()) {
                sql += " DEFAULT VALUES";
            } else {
                QStringList marks;
                for (int i = 0; i < columns.size(); ++i)
                    marks << QStringLiteral("?");
                sql += " (" + columns.join(',') + ") VALUES (" + marks.join(',') + ")";
            }
            ok = Run(*handle, sql, params, &changed);
            if (ok) {
                // Read right after the insert, before another insert on the shared connection can
                // replace it.
                rowid = sqlite3_last_insert_rowid(Db());
                haveRowid = true;
                if (count >= 0) ++count;
            }
        } else {
            const qint64 target = CurrentRowid();
            // With nothing written there is nothing to store, which counts as success.
            if (columns.isEmpty()) return true;
            QStringList assignments;
            for (const QString& column : columns)
                assignments << column + " = ?";
            params << target;
            const QString sql = "UPDATE " + QuoteIdentifier(table->name) + " SET " + assignments.join(',') +
                                " WHERE rowid = ?";
            // No changed row means that it was deleted after it was read. Run has ended normally
            // then, so no failure is noted on the handle.
            ok = Run(*handle, sql, params, &changed) && changed == 1;
            if (ok) {
                rowid = target;
                haveRowid = true;
            }
        }
        if (!ok) {
            // Nothing was stored: later writes to this row must not look like they succeeded.
            dropped = true;
            return false;
        }
        std::fill(dirty.begin(), dirty.end(), 0);
        reloadWanted = true;
        return true;
    }
};

RecordSet::RecordSet() : d(std::make_unique<Impl>()) {}

// Only the address is kept, so the DataFile must still exist whenever the set is opened.
RecordSet::RecordSet(DataFile& file) : RecordSet() {
    d->file = &file;
}

// Impl has no destructor of its own, so the statement is given back to the handle here.
RecordSet::~RecordSet() {
    d->Reset();
}

// Closes the open statement first, since it belongs to the handle of the previous connection.
void RecordSet::Bind(DataFile& file) {
    d->Reset();
    d->file = &file;
}

// Leaves the set on its first row. A select that finds nothing is also a success, with HasRow
// false; a statement without result columns runs to its end and leaves the set closed.
bool RecordSet::Open(const QString& sql, const QVariantList& params) {
    d->Reset();
    if (!d->Attach()) return false;

    EditableSelect editable;
    if (MatchEditable(sql, &editable)) {
        d->table = d->handle->Table(editable.table);
        // The rewritten form can fail where the original would not, for example on a table without
        // a rowid; the set is then opened for reading only.
        if (d->table && d->Prepare(editable.rewritten, params)) {
            d->offset = 1;
        } else {
            d->table.reset();
        }
    }
    if (!d->statement) {
        d->failed = false; // a set that cannot be written may still be read
        if (!d->Prepare(sql, params)) {
            d->handle.reset();
            return false;
        }
    }

    if (sqlite3_column_count(d->statement) == 0) {
        // delete, update, insert: run now.
        int rc;
        while ((rc = sqlite3_step(d->statement)) == SQLITE_ROW) {
        }
        const bool ok = rc == SQLITE_DONE;
        // Read before any other statement on the shared connection can change the number.
        if (ok) d->changed = sqlite3_changes(d->Db());
        d->LetGoOfStatement();
        // Comes before Reset, which drops the handle that the failure is noted on.
        if (!ok) d->Failure(rc);
        d->Reset();
        return ok;
    }

    d->DescribeColumns();
    QString counted = sql.trimmed();
    while (counted.endsWith(QLatin1Char(';')))
        counted.chop(1);
    // The line break ends a -- comment at the end of the statement, which would otherwise swallow
    // the closing parenthesis.
    d->countSql = "SELECT count(*) FROM (" + WithoutFinalOrderBy(counted) + "\n)";
    d->fullCountSql = "SELECT count(*) FROM (" + counted + "\n)";
    // Equal texts mean no order was cut off, so a second attempt would only repeat the first.
    if (d->fullCountSql == d->countSql) d->fullCountSql.clear();
    // Kept for RecordCount and for DeleteAll, which both run the statement again inside another
    // one.
    d->countParams = params;
    if (!d->Step()) {
        d->Reset();
        return false;
    }
    d->isSet = true;
    return true;
}

// Opens the whole table in rowid order, always writable. The SQL uses the quoted name of the table
// found on the handle, not the caller's text.
bool RecordSet::OpenTable(const QString& table) {
    d->Reset();
    if (!d->Attach()) return false;
    d->table = d->handle->Table(table);
    if (!d->table) {
        d->failed = true;
        d->Reset();
        return false;
    }
    const QString name = QuoteIdentifier(d->table->name);
    if (!d->Prepare(QStringLiteral("SELECT rowid AS %1, * FROM ").arg(QLatin1String(RowidAlias)) + name +
                        " ORDER BY rowid",
                    {})) {
        d->Reset();
        return false;
    }
    d->offset = 1;
    // Tells DeleteAll that the set is the entire table.
    d->tableMode = true;
    d->DescribeColumns();
    d->countSql = "SELECT count(*) FROM " + name;
    if (!d->Step()) {
        d->Reset();
        return false;
    }
    d->isSet = true;
    return true;
}

// Counts with a query of its own, without moving the set, and remembers the result. Update adds to
// it for an inserted row.
int RecordSet::RecordCount() {
    if (!d->isSet || !d->Db()) return 0;
    if (d->count < 0) {
        int lastRc = SQLITE_OK;
        const auto count = [this, &lastRc](const QString& sql) -> qint64 {
            const QByteArray text = sql.toUtf8();
            sqlite3_stmt* counter = PrepareKept(*d->handle, text);
            qint64 rows = -1;
            int rc = counter ? SQLITE_MISUSE : sqlite3_errcode(d->Db());
            if (counter && BindAll(counter, d->countParams) && (rc = sqlite3_step(counter)) == SQLITE_ROW)
                rows = sqlite3_column_int64(counter, 0);
            d->handle->KeepStatement(text, counter);
            lastRc = rc;
            return rows;
        };
        d->count = count(d->countSql);
        // An order that takes a parameter leaves the count without its mark: count it whole.
        if (d->count < 0 && !d->fullCountSql.isEmpty()) d->count = count(d->fullCountSql);
        // A failed count is remembered as 0, and Failed tells it from an empty set.
        if (d->count < 0) {
            d->Failure(lastRc);
            d->count = 0;
        }
    }
    return static_cast<int>(d->count);
}

void RecordSet::Next() {
    if (!d->isSet) return;
    // Remembered here because ClearRowState clears the flag.
    const bool wasAdded = d->added;
    d->ClearRowState();
    if (wasAdded) {
        // The added row stood after the last one.
        if (d->onRow) sqlite3_reset(d->statement);
        d->onRow = false;
        return;
    }
    // Not stepped again after the last row: stepping a reset statement would run it from the
    // start.
    if (d->onRow) d->Step();
    d->moved = true;
}

// Calls row for the current row and those after it, and returns how many there were. Walking the
// whole set this way also supplies RecordCount without a query.
int RecordSet::ReadEach(const std::function<void()>& row) {
    if (!d->isSet) return 0;
    // A walk that starts later or on an added row does not see the whole set, so its number is not
    // used as the count.
    const bool fromFirst = !d->moved && !d->added;
    int rows = 0;
    bool complete = true;
    while (d->HasCurrent()) {
        row();
        ++rows;
        const bool wasAdded = d->added;
        // Also clears a failed Update made by the callback, so the walk goes on with the next row.
        d->ClearRowState();
        d->moved = true;
        if (wasAdded) {
            // The added row stood after the last one, as for Next.
            if (d->onRow) sqlite3_reset(d->statement);
            d->onRow = false;
        }
        if (!d->onRow) break;
        complete = d->Step();
        if (!complete) break;
    }
    // A walk cut short by a failed step leaves the count to a query of its own.
    if (fromFirst && complete && d->count < 0) d->count = rows;
    return rows;
}

bool RecordSet::HasRow() const {
    return d->HasCurrent();
}

QString RecordSet::ReadText(const QString& column) const {
    d->ReloadIfWanted();
    return d->Text(d->Index(column));
}
QString RecordSet::ReadText(int ordinal) const {
    d->ReloadIfWanted();
    return d->Text(d->Index(ordinal));
}
// Returns a whole number as an integer and other values as UTF-8 bytes without copying where
// possible. The bytes belong to the current row or to a buffer of the set, so use them before the
// set moves, closes or reads another field.
RecordSet::Field RecordSet::ReadField(int ordinal) const {
    d->ReloadIfWanted();
    const int c = d->Index(ordinal);
    switch (d->SourceOf(c)) {
    case Impl::Source::Statement: {
        // One look-up of the value, then its bytes where the row holds them (column_text would
        // first copy a text to end it with a zero). The handles serve one thread only.
        sqlite3_value* value = sqlite3_column_value(d->statement, c + d->offset);
        switch (sqlite3_value_type(value)) {
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            return {false, 0,
                    QByteArrayView(static_cast<const char*>(sqlite3_value_blob(value)),
                                   sqlite3_value_bytes(value))};
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return {true, sqlite3_value_int64(value), {}};
        default: {
            // A real without a fraction reads as its whole number (NumberText gives its digits).
            const double real = sqlite3_value_double(value);
            // Below 1e15 a double holds whole numbers exactly, so 3.0 is returned as the integer
            // 3; 2.5 goes on to be formatted as text.
            if (std::fabs(real) < 1e15 && real == std::trunc(real)) return {true, qint64(real), {}};
            break;
        }
        }
        break;
    }
    case Impl::Source::Overlay:
        if (d->values[c].typeId() == QMetaType::LongLong) return {true, d->values[c].toLongLong(), {}};
        break;
    case Impl::Source::None:
        return {};
    }
    // Reached by a real with a fraction and by written or reloaded values that are not integers.
    d->utf8 = d->Text(c).toUtf8();
    return {false, 0, d->utf8};
}

QByteArrayView RecordSet::ReadUtf8(int ordinal) const {
    const Field field = ReadField(ordinal);
    if (!field.isInteger) return field.utf8;
    // The longest 64-bit integer has 20 characters with its sign, so the 24 bytes suffice and no
    // error needs handling.
    const auto end = std::to_chars(d->number, d->number + sizeof d->number, field.integer);
    return QByteArrayView(d->number, end.ptr - d->number);
}

double RecordSet::ReadReal(const QString& column) const {
    d->ReloadIfWanted();
    return d->Real(d->Index(column));
}
double RecordSet::ReadReal(int ordinal) const {
    d->ReloadIfWanted();
    return d->Real(d->Index(ordinal));
}
qint64 RecordSet::ReadInteger(const QString& column) const {
    d->ReloadIfWanted();
    return d->Integer(d->Index(column));
}
qint64 RecordSet::ReadInteger(int ordinal) const {
    d->ReloadIfWanted();
    return d->Integer(d->Index(ordinal));
}

// The hidden rowid column is not counted.
int RecordSet::ColumnCount() const {
    return d->names.size();
}

QString RecordSet::ColumnName(int ordinal) const {
    const int c = d->Index(ordinal);
    return c < 0 ? QString() : d->names[c];
}

// Starts an empty row in a writable set and discards writes to the previous row that were not
// stored. Nothing reaches the file until Update.
bool RecordSet::Add() {
    if (!d->isSet || !d->table || !d->Db()) return false;
    d->ClearRowState();
    d->added = true;
    return true;
}

bool RecordSet::WriteText(const QString& column, const QString& text) {
    return d->WriteText(d->Index(column), text);
}
bool RecordSet::WriteText(int ordinal, const QString& text) {
    return d->WriteText(d->Index(ordinal), text);
}

// WriteText stands before the && so that it runs for each pair, even after an earlier one returned
// false.
bool RecordSet::WriteTexts(const QList<QPair<QString, QString>>& columnsAndTexts) {
    bool all = true;
    for (const auto& [column, text] : columnsAndTexts)
        all = WriteText(column, text) && all;
    return all;
}

bool RecordSet::WriteInteger(const QString& column, qint64 value) {
    const int c = d->Index(column);
    if (!d->Writable(c)) return false;
    switch (d->KindOf(c)) {
    case ColumnKind::Integer:
        return d->Store(c, QVariant(static_cast<qlonglong>(value)), true);
    case ColumnKind::Real:
        return d->Store(c, static_cast<double>(value), true);
    case ColumnKind::Text:
        return d->Store(c, QString::number(value), true);
    // Date columns take no number: a null is staged and false returned.
    default:
        return d->Store(c, QVariant(), false);
    }
}

bool RecordSet::WriteReal(const QString& column, double value) {
    const int c = d->Index(column);
    if (!d->Writable(c)) return false;
    // An infinity or a NaN cannot be stored as a number, so the column is staged as null.
    if (!std::isfinite(value)) return d->Store(c, QVariant(), false);
    switch (d->KindOf(c)) {
    case ColumnKind::Real:
        return d->Store(c, value, true);
    case ColumnKind::Integer:
        // Same bound as for texts, to keep llround in range.
        if (std::fabs(value) >= 9.2e18) return d->Store(c, QVariant(), false);
        return d->Store(c, QVariant(static_cast<qlonglong>(std::llround(value))), true);
    case ColumnKind::Text:
        return d->Store(c, NumberText(value), true);
    default:
        return d->Store(c, QVariant(), false);
    }
}

// A Date column keeps the day alone; a text column gets the same form as a DateTime column. Number
// columns refuse the value and are staged as null.
bool RecordSet::WriteDateTime(const QString& column, const QDateTime& value) {
    const int c = d->Index(column);
    if (!d->Writable(c)) return false;
    if (!value.isValid()) return d->Store(c, QVariant(), false);
    switch (d->KindOf(c)) {
    case ColumnKind::Date:
        return d->Store(c, DateTextOf(value.date()), true);
    case ColumnKind::DateTime:
    case ColumnKind::Text:
        return d->Store(c, DateTimeTextOf(value), true);
    default:
        return d->Store(c, QVariant(), false);
    }
}

bool RecordSet::Update() {
    return d->Update();
}

void RecordSet::Close() {
    d->Reset();
}

// Deletes the rows that the set stands for, not just those already walked, and leaves no current
// row.
bool RecordSet::DeleteAll() {
    if (!d->isSet || !d->table || !d->Db() || !d->handle->ReadyToWrite()) return false;
    // Ends the set's own read of the table before its rows are deleted.
    sqlite3_reset(d->statement);
    d->onRow = false;
    d->ClearRowState();
    const QString table = QuoteIdentifier(d->table->name);
    bool ok;
    if (d->tableMode) {
        ok = Run(*d->handle, "DELETE FROM " + table, {}, &d->changed);
    } else {
        // The rows of this set: its statement again, rowids only.
        const QString rows = QString::fromUtf8(sqlite3_sql(d->statement));
        ok = Run(*d->handle,
                 QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT %2 FROM (%3\n))")
                     .arg(table, QLatin1String(RowidAlias), rows),
                 d->countParams, &d->changed);
    }
    if (ok) d->count = 0;
    return ok;
}

// Tells an empty result from one that could not be read when HasRow is false. It survives Close
// and is cleared by the next Open.
bool RecordSet::Failed() const {
    return d->failed;
}

// Also survives Close, so a caller may close the set first and ask afterwards.
int RecordSet::ChangedRows() const {
    return d->changed;
}
