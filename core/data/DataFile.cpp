#include "core/data/DataFile.h"
#include "core/AppState.h"
#include "core/ProgramFolder.h"
#include "core/data/DataFileFormat.h"
#include "core/data/SharedHandle.h"
#include "core/text/Text.h"
#include <QByteArray>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QPair>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <sys/stat.h>
#include <thread>

namespace {
// Open handles by (absolute path, password). Kept for the whole process: connecting again costs
// the key derivation, and windows connect each time they open.
QMap<QPair<QString, QString>, std::shared_ptr<SharedHandle>>& Handles() {
    static QMap<QPair<QString, QString>, std::shared_ptr<SharedHandle>> handles;
    return handles;
}

// About as long as a user waits for a save before thinking the program hangs.
int busyTimeoutMs = 5000;
bool openReadOnly = false;

// The file behind a path: a regular file that is not empty (SQLite would take an empty file
// for a new, empty database).
bool Identity(const QString& path, dev_t* device, ino_t* inode) {
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (info.st_size == 0) return false;
    *device = info.st_dev;
    *inode = info.st_ino;
    return true;
}

// Called while another program holds a lock that a statement needs: waits in short steps until
// the busy time has gone. SQLite's own wait sleeps up to 100 ms a step, so a program that saves
// back to back, letting go for a few ms at a time, could keep us out for the whole busy time.
int WaitForLock(void*, int tries) {
    thread_local QElapsedTimer waiting;
    if (tries <= 0) waiting.start();
    if (waiting.elapsed() >= busyTimeoutMs) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return 1;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// SQLite before 3.22 says SQLITE_CANTOPEN where it cannot create a journal in the data file's
// folder; SharedHandle::NoteFailure gives that case this later code.
#ifndef SQLITE_READONLY_DIRECTORY
#define SQLITE_READONLY_DIRECTORY (SQLITE_READONLY | (6 << 8))
#endif

// The cause of an (extended) result code.
DataFileFailure FailureOf(int rc) {
    // Deleted or moved away while open: the handle writes to no file at that path any more.
    if (rc == SQLITE_READONLY_DBMOVED) return DataFileFailure::CannotOpen;
    switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return DataFileFailure::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DataFileFailure::Busy;
    case SQLITE_READONLY:
        return DataFileFailure::ReadOnly;
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
        return DataFileFailure::CannotOpen;
    default:
        return DataFileFailure::Other;
    }
}

// Chinese names sort in GBK order, which puts the common characters in pinyin order, as the
// clinic's lists are expected to read: order by 商品名 collate GBK for short lists, order by
// gbk_key(商品名) (below) for lists of the clinic's records.
int CompareGbk(void*, int lengthA, const void* a, int lengthB, const void* b) {
    const QByteArray gbkA = ToGbk(QString::fromUtf8(static_cast<const char*>(a), lengthA));
    const QByteArray gbkB = ToGbk(QString::fromUtf8(static_cast<const char*>(b), lengthB));
    const int common = std::min(gbkA.size(), gbkB.size());
    const int order = std::memcmp(gbkA.constData(), gbkB.constData(), size_t(common));
    if (order != 0) return order;
    return int(gbkA.size()) - int(gbkB.size());
}

// gbk_key(text): the GBK bytes of a text as a blob, which sorts as collate GBK does. A sort by
// it converts each row once; the collation converts both texts at every comparison, which a
// long name makes slow.
void GbkKey(sqlite3_context* context, int, sqlite3_value** values) {
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    const QByteArray key = ToGbk(QString::fromUtf8(text, sqlite3_value_bytes(values[0])));
    sqlite3_result_blob(context, key.constData(), int(key.size()), SQLITE_TRANSIENT);
}

// Opens and checks the data file; on failure returns null and the result code that says why.
sqlite3* OpenDatabase(const QString& path, const QString& password, int* rc) {
    sqlite3* db = nullptr;
    // READWRITE without CREATE: a missing file stays missing. The handles are used from the GUI
    // thread only, so the per-call connection mutex is left out.
    const int mode = openReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    *rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, mode | SQLITE_OPEN_NOMUTEX, nullptr);
    if (*rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        *rc = SQLITE_CANTOPEN;
        return nullptr;
    }
    // Before the first read: another program's lock is waited for, not taken for a bad file.
    sqlite3_busy_handler(db, WaitForLock, nullptr);
    // Every call then gives the extended code, which tells a file moved away from a read-only one.
    sqlite3_extended_result_codes(db, 1);
    // Reading sqlite_master is the first access that needs the key: a wrong password or a file that
    // is no database fails here.
    if (!KeyDataFile(db, password)) {
        sqlite3_close_v2(db);
        *rc = SQLITE_CANTOPEN;
        return nullptr;
    }
    *rc = Exec(db, "SELECT count(*) FROM sqlite_master");
    if (*rc != SQLITE_OK) {
        if (FailureOf(*rc) != DataFileFailure::Busy) *rc = SQLITE_CANTOPEN;
        sqlite3_close_v2(db);
        return nullptr;
    }
    // Rollback journal (the default), so the data file stays one file that can be copied once the
    // program is closed; FULL sync so that every stored write survives a power cut. Temporary
    // sort data stays in memory rather than in unencrypted temporary files.
    Exec(db, "PRAGMA synchronous = FULL");
    Exec(db, "PRAGMA temp_store = MEMORY");
    Exec(db, "PRAGMA cache_size = -32000");
    sqlite3_create_collation_v2(db, "GBK", SQLITE_UTF8, nullptr, CompareGbk, nullptr);
    sqlite3_create_function_v2(db, "gbk_key", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, GbkKey, nullptr,
                               nullptr, nullptr);
    return db;
}

std::atomic<unsigned> savepointCounter{0};
} // namespace

SharedHandle::~SharedHandle() {
    FinalizeKeptStatements();
    if (db) sqlite3_close_v2(db);
}

sqlite3_stmt* SharedHandle::TakeStatement(const QByteArray& sql) {
    for (auto kept = keptStatements.rbegin(); kept != keptStatements.rend(); ++kept) {
        if (kept->first != sql) continue;
        sqlite3_stmt* statement = kept->second;
        keptStatements.erase(std::next(kept).base());
        return statement;
    }
    return nullptr;
}

void SharedHandle::KeepStatement(const QByteArray& sql, sqlite3_stmt* statement) {
    if (!statement) return;
    // A few dozen cover every statement a save repeats; more would only hold memory.
    constexpr size_t MostKept = 32;
    if (!db || sqlite3_db_handle(statement) != db) {
        sqlite3_finalize(statement);
        return;
    }
    for (const auto& kept : keptStatements) {
        if (kept.first == sql) {
            sqlite3_finalize(statement);
            return;
        }
    }
    // Reset, it holds no read or lock open; its values are let go.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (keptStatements.size() >= MostKept) {
        sqlite3_finalize(keptStatements.front().second);
        keptStatements.erase(keptStatements.begin());
    }
    keptStatements.emplace_back(sql, statement);
}

void SharedHandle::FinalizeKeptStatements() {
    for (const auto& kept : keptStatements)
        sqlite3_finalize(kept.second);
    keptStatements.clear();
}

ColumnKind KindOfDeclaredType(const QString& declared) {
    const QString type = declared.toUpper();
    if (type.contains(QLatin1String("INT"))) return ColumnKind::Integer;
    if (type.contains(QLatin1String("DATETIME")) || type.contains(QLatin1String("TIMESTAMP")))
        return ColumnKind::DateTime;
    if (type.contains(QLatin1String("DATE"))) return ColumnKind::Date;
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) ||
        type.contains(QLatin1String("DOUB")) || type.contains(QLatin1String("NUM")) ||
        type.contains(QLatin1String("DEC")))
        return ColumnKind::Real;
    return ColumnKind::Text;
}

QString QuoteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

std::shared_ptr<const TableInfo> SharedHandle::Table(const QString& name) {
    const QString folded = name.toCaseFolded();
    auto found = tables.constFind(folded);
    if (found != tables.constEnd()) return found.value();
    if (!db) return nullptr;
    const QByteArray sql = ("PRAGMA table_info(" + QuoteIdentifier(name) + ")").toUtf8();
    sqlite3_stmt* statement = nullptr;
    // A table that could not be looked up (the file locked by another program) is no missing
    // table: the cause is kept as for any statement.
    const int prepared = sqlite3_prepare_v2(db, sql.constData(), sql.size(), &statement, nullptr);
    if (prepared != SQLITE_OK) {
        sqlite3_finalize(statement);
        FailedStatement(prepared);
        return nullptr;
    }
    auto info = std::make_shared<TableInfo>();
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const QString column =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
        const QString declared =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 2)));
        info->index.insert(column.toCaseFolded(), info->columns.size());
        info->columns.append(column);
        info->kinds.append(KindOfDeclaredType(declared));
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) {
        FailedStatement(rc);
        return nullptr;
    }
    if (info->columns.isEmpty()) return nullptr; // no such table; not cached, it may be made later
    info->name = name;
    tables.insert(folded, info);
    return info;
}

bool SharedHandle::Ready() {
    return db || Reopen();
}

bool SharedHandle::ReadyToWrite() {
    if (!Ready()) return false;
    // Not in the middle of a unit of work: its part already written would be lost.
    if (reopenWanted && transactions == 0) return Reopen();
    return true;
}

void SharedHandle::NoteFailure(int rc) {
    lastFailure = rc;
    // An open connection opens no other file but the journal beside the data file: failing to,
    // the folder (or its disk) takes no new file, and the data file cannot be written.
    if ((rc & 0xFF) == SQLITE_CANTOPEN && db) lastFailure = SQLITE_READONLY_DIRECTORY;
    // A handle that found the file read-only stays so; a folder that takes no journal does not
    // make the handle read-only, and reopening it would only cost the key derivation again.
    if ((lastFailure & 0xFF) == SQLITE_READONLY && lastFailure != SQLITE_READONLY_DIRECTORY)
        reopenWanted = true;
}

void SharedHandle::FailedStatement(int rc) {
    NoteFailure(rc);
    if (transactions == 0 && db && !sqlite3_get_autocommit(db)) LeaveTransaction();
}

void SharedHandle::LeaveTransaction() {
    if (!db) return;
    Exec(db, "ROLLBACK");
    if (!sqlite3_get_autocommit(db)) Reopen();
}

bool SharedHandle::Reopen() {
    FinalizeKeptStatements();
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    reopenWanted = false;
    dev_t newDevice;
    ino_t newInode;
    if (!Identity(path, &newDevice, &newInode)) {
        lastFailure = SQLITE_CANTOPEN;
        return false;
    }
    int rc = SQLITE_OK;
    db = OpenDatabase(path, password, &rc);
    if (!db) {
        lastFailure = rc;
        return false;
    }
    if (newDevice != device || newInode != inode) tables.clear();
    device = newDevice;
    inode = newInode;
    return true;
}

bool DataFile::Connect(const QString& path, const QString& password) {
    handle_.reset();
    connectFailure_ = DataFileFailure::CannotOpen;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    dev_t device;
    ino_t inode;
    if (path.isEmpty() || !Identity(absolute, &device, &inode)) return false;
    const auto key = qMakePair(absolute, password);
    auto& handles = Handles();
    auto found = handles.find(key);
    if (found != handles.end()) {
        // A file replaced under the same name (tests, a restored backup) needs a new handle.
        if (found.value()->device == device && found.value()->inode == inode) {
            if (!found.value()->Ready()) {
                connectFailure_ = FailureOf(found.value()->lastFailure);
                return false;
            }
            handle_ = found.value();
            connectFailure_ = DataFileFailure::None;
            return true;
        }
        handles.erase(found);
    }
    int rc = SQLITE_OK;
    sqlite3* db = OpenDatabase(absolute, password, &rc);
    if (!db) {
        connectFailure_ = FailureOf(rc);
        return false;
    }
    auto handle = std::make_shared<SharedHandle>();
    handle->db = db;
    handle->path = absolute;
    handle->password = password;
    handle->device = device;
    handle->inode = inode;
    handles.insert(key, handle);
    handle_ = handle;
    connectFailure_ = DataFileFailure::None;
    return true;
}

bool DataFile::Connect() {
    return Connect(DataFilePath(), AppState.DataFilePassword);
}

bool DataFile::IsOpen() const {
    return handle_ && handle_->db;
}

sqlite3* DataFile::Handle() const {
    return handle_ ? handle_->db : nullptr;
}

void DataFile::Close() {
    handle_.reset();
    connectFailure_ = DataFileFailure::None;
}

DataFileFailure DataFile::LastFailure() const {
    if (!handle_) return connectFailure_;
    return FailureOf(handle_->lastFailure);
}

void DataFile::CloseAllHandles() {
    Handles().clear();
}

void DataFile::SetBusyTimeout(int milliseconds) {
    busyTimeoutMs = milliseconds; // the open handles' waits read it too
}

int DataFile::BusyTimeout() {
    return busyTimeoutMs;
}

void DataFile::SetOpenReadOnly(bool readOnly) {
    openReadOnly = readOnly;
}

Transaction::Transaction(DataFile& file) : handle_(file.handle_) {
    if (!handle_ || !handle_->ReadyToWrite()) return;
    handle_->lastFailure = SQLITE_OK;
    db_ = handle_->db;
    outermost_ = sqlite3_get_autocommit(db_) != 0;
    name_ = QStringLiteral("unit%1").arg(++savepointCounter);
    // The outermost unit takes the write lock before its first read. A unit that reads first holds
    // a read lock that SQLite will not raise while another program writes: it fails at once, as
    // waiting could deadlock, and the busy time never applies.
    const int rc = Exec(db_, outermost_ ? "BEGIN IMMEDIATE" : ("SAVEPOINT " + name_).toUtf8().constData());
    if (rc != SQLITE_OK) {
        handle_->NoteFailure(rc);
        return;
    }
    active_ = true;
    ++handle_->transactions;
}

Transaction::~Transaction() {
    if (active_) Rollback();
}

bool Transaction::Commit() {
    if (!active_) return false;
    active_ = false;
    --handle_->transactions;
    // Reopened meanwhile: the work went with the old connection.
    if (handle_->db != db_) return false;
    const int rc = Exec(db_, outermost_ ? "COMMIT" : ("RELEASE " + name_).toUtf8().constData());
    // When the outermost COMMIT fails (another program reading the file keeps us from writing
    // it) the transaction is still open and would swallow every later save.
    if (rc == SQLITE_OK && (!outermost_ || sqlite3_get_autocommit(db_))) return true;
    if (rc != SQLITE_OK) handle_->NoteFailure(rc);
    Undo();
    return false;
}

void Transaction::Rollback() {
    if (!active_) return;
    active_ = false;
    --handle_->transactions;
    Undo();
}

void Transaction::Undo() {
    if (handle_->db != db_) return;
    if (outermost_) {
        handle_->LeaveTransaction();
        return;
    }
    const QByteArray sql = ("ROLLBACK TO " + name_ + "; RELEASE " + name_).toUtf8();
    const int rc = Exec(db_, sql.constData());
    if (rc != SQLITE_OK) {
        // The enclosing unit cannot be trusted either: undo it all, so that its commit fails.
        handle_->NoteFailure(rc);
        handle_->LeaveTransaction();
    }
}
