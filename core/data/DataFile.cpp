#include "core/data/DataFile.h"
#include "core/AppState.h"
#include "core/ProgramFolder.h"
#include "core/data/DataFileFormat.h"
#include "core/data/SharedHandle.h"
#include "core/text/Text.h"
#include <QByteArray>
#include <QFileInfo>
#include <QMap>
#include <QPair>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <sys/stat.h>

namespace {
// Open handles by (absolute path, password). Kept for the whole process: connecting again costs
// the key derivation, and windows connect each time they open.
QMap<QPair<QString, QString>, std::shared_ptr<SharedHandle>>& Handles() {
    static QMap<QPair<QString, QString>, std::shared_ptr<SharedHandle>> handles;
    return handles;
}

bool Identity(const QString& path, dev_t* device, ino_t* inode) {
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    *device = info.st_dev;
    *inode = info.st_ino;
    return true;
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Chinese names sort in GBK order, which puts the common characters in pinyin order, as the
// clinic's lists are expected to read: order by 商品名 collate GBK.
int CompareGbk(void*, int lengthA, const void* a, int lengthB, const void* b) {
    const QByteArray gbkA = ToGbk(QString::fromUtf8(static_cast<const char*>(a), lengthA));
    const QByteArray gbkB = ToGbk(QString::fromUtf8(static_cast<const char*>(b), lengthB));
    const int common = std::min(gbkA.size(), gbkB.size());
    const int order = std::memcmp(gbkA.constData(), gbkB.constData(), size_t(common));
    if (order != 0) return order;
    return int(gbkA.size()) - int(gbkB.size());
}

std::shared_ptr<SharedHandle> OpenHandle(const QString& path, const QString& password, dev_t device,
                                         ino_t inode) {
    sqlite3* db = nullptr;
    // READWRITE without CREATE: a missing file stays missing. The handles are used from the GUI
    // thread only, so the per-call connection mutex is left out.
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    // Reading sqlite_master is the first access that needs the key: a wrong password or a file that
    // is no database fails here.
    if (!KeyDataFile(db, password) || !Exec(db, "SELECT count(*) FROM sqlite_master")) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    // Rollback journal (the default), so the data file stays one file that can be copied once the
    // program is closed; FULL sync so that every stored write survives a power cut. Temporary
    // sort data stays in memory rather than in unencrypted temporary files.
    Exec(db, "PRAGMA synchronous = FULL");
    Exec(db, "PRAGMA temp_store = MEMORY");
    Exec(db, "PRAGMA cache_size = -32000");
    sqlite3_busy_timeout(db, 5000);
    sqlite3_create_collation_v2(db, "GBK", SQLITE_UTF8, nullptr, CompareGbk, nullptr);
    auto handle = std::make_shared<SharedHandle>();
    handle->db = db;
    handle->path = path;
    handle->password = password;
    handle->device = device;
    handle->inode = inode;
    return handle;
}

std::atomic<unsigned> savepointCounter{0};
} // namespace

SharedHandle::~SharedHandle() {
    if (db) sqlite3_close_v2(db);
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
    if (sqlite3_prepare_v2(db, sql.constData(), sql.size(), &statement, nullptr) != SQLITE_OK) return nullptr;
    auto info = std::make_shared<TableInfo>();
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const QString column =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
        const QString declared =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 2)));
        info->index.insert(column.toCaseFolded(), info->columns.size());
        info->columns.append(column);
        info->kinds.append(KindOfDeclaredType(declared));
    }
    sqlite3_finalize(statement);
    if (info->columns.isEmpty()) return nullptr; // no such table; not cached, it may be made later
    info->name = name;
    tables.insert(folded, info);
    return info;
}

bool DataFile::Connect(const QString& path, const QString& password) {
    handle_.reset();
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
            handle_ = found.value();
            return true;
        }
        handles.erase(found);
    }
    auto handle = OpenHandle(absolute, password, device, inode);
    if (!handle) return false;
    handles.insert(key, handle);
    handle_ = handle;
    return true;
}

bool DataFile::Connect() {
    return Connect(DataFilePath(), AppState.DataFilePassword);
}

sqlite3* DataFile::Handle() const {
    return handle_ ? handle_->db : nullptr;
}

void DataFile::Close() {
    handle_.reset();
}

void DataFile::CloseAllHandles() {
    Handles().clear();
}

Transaction::Transaction(DataFile& file) : file_(file), handle_(file.handle_) {
    if (!handle_ || !handle_->db) return;
    name_ = QStringLiteral("unit%1").arg(++savepointCounter);
    active_ = Exec(handle_->db, ("SAVEPOINT " + name_).toUtf8().constData());
}

Transaction::~Transaction() {
    if (active_) Rollback();
}

bool Transaction::Commit() {
    if (!active_) return false;
    if (Exec(handle_->db, ("RELEASE " + name_).toUtf8().constData())) {
        active_ = false;
        return true;
    }
    Rollback();
    return false;
}

void Transaction::Rollback() {
    if (!active_) return;
    active_ = false;
    const QByteArray sql = ("ROLLBACK TO " + name_ + "; RELEASE " + name_).toUtf8();
    Exec(handle_->db, sql.constData());
}
