/*
 * Builds an encrypted data file from nothing: claims the name on disk, keys the empty file, then
 * creates the tables and indexes and inserts the starting rows in one transaction. MakeNewDataFile
 * sets the order, and Fill runs the statements of DataFileSchema before it inserts the rows of the
 * initial lists. Exec and Insert pass SQLite's message up through error, and the first failure
 * ends the work. Keying goes through KeyDataFile, as it does for handles that open the file later,
 * so key and page size agree.
 */
#include "core/data/NewDataFile.h"
#include "core/data/DataFileFormat.h"
#include "core/data/PrescriptionBlock.h"
#include "core/data/StoredPassword.h"
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#ifndef SQLITE_HAS_CODEC
// Has to come before the include below, which looks at the macro while it is being read.
#define SQLITE_HAS_CODEC 1 // declares sqlite3_key
#endif
#include <sqlcipher/sqlite3.h>
#include <unistd.h>

namespace {
QString Columns(const QStringList& definitions) {
    return definitions.join(QStringLiteral(", "));
}

QStringList TextColumns(const QStringList& names) {
    QStringList definitions;
    for (const QString& name : names)
        definitions << name + QStringLiteral(" TEXT");
    return definitions;
}

// Names and definitions go in unquoted, so they must be valid bare SQL identifiers: Table("用法",
// {"用法 TEXT"}) gives CREATE TABLE 用法 (用法 TEXT).
QString Table(const QString& name, const QStringList& definitions) {
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(name, Columns(definitions));
}

// The leading space counts, as this is appended to a column name: ID becomes "ID INTEGER PRIMARY
// KEY AUTOINCREMENT". AUTOINCREMENT keeps SQLite from giving a deleted row's number out again.
const char* const Autonumber = " INTEGER PRIMARY KEY AUTOINCREMENT";

// The visit table: the first 17 columns of the save order, then the 140 prescription columns
// (positions 18 to 157), then the other seven named columns.
QStringList VisitColumns() {
    QStringList definitions = {
        "姓名 TEXT",       "性别 TEXT",
        "年龄 TEXT",       "住址 TEXT",
        "参合证号 TEXT",   "体温 TEXT",
        "心率 TEXT",       "收缩压 REAL",
        "舒张压 REAL",     "主诉 TEXT",
        "症状及体征 TEXT", "临床诊断 TEXT",
        "行数 INTEGER",    "门诊号 INTEGER UNIQUE",
        "患者ID TEXT",     "就诊日期 DATE",
        "总金额 TEXT",
    };
    // The 17 definitions so far put the first prescription column at position 18; one more or one
    // fewer above would shift the whole block. Checked in debug builds only.
    Q_ASSERT(definitions.size() == PrescriptionBlock::FirstOrdinal - 1);
    for (int line = 1; line <= PrescriptionBlock::Lines; ++line)
        for (int value = 1; value <= PrescriptionBlock::ValuesPerLine; ++value)
            definitions << PrescriptionBlock::ColumnName(line, value) + QStringLiteral(" TEXT");
    definitions << "医改价总金额 TEXT"
                << "欠费 REAL"
                << "姓名简码 TEXT"
                << "电话 TEXT"
                << "呼吸 TEXT"
                << "还款金额 REAL"
                << "还款时间 DATETIME";
    return definitions;
}

// On failure error, when given, gets SQLite's message and the first 80 characters of the
// statement, enough to tell which one failed.
bool Exec(sqlite3* db, const QString& sql, QString* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    if (error)
        *error = QString::fromUtf8(message ? message : sqlite3_errmsg(db)) + QStringLiteral(" (") +
                 sql.left(80) + ')';
    // sqlite3_exec allocates the message, so it is released here, after its text was copied; null
    // is accepted too.
    sqlite3_free(message);
    return false;
}

// Binds values to the question marks in order, all as text. SQLite counts parameters from 1, hence
// i + 1 below.
bool Insert(sqlite3* db, const QString& sql, const QStringList& values, QString* error) {
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), text.size(), &statement, nullptr) != SQLITE_OK) {
        if (error) *error = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    for (int i = 0; i < values.size(); ++i) {
        const QByteArray value = values[i].toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes: value is gone at the end of each pass,
        // while the statement runs only after the loop.
        sqlite3_bind_text(statement, i + 1, value.constData(), value.size(), SQLITE_TRANSIENT);
    }
    const bool ok = sqlite3_step(statement) == SQLITE_DONE;
    if (!ok && error) *error = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    return ok;
}

bool Fill(sqlite3* db, QString* error) {
    // The schema goes first, since every insert below needs its table.
    for (const QString& statement : DataFileSchema())
        if (!Exec(db, statement, error)) return false;
    for (const InitialAccount& account : InitialAccounts()) {
        if (!Insert(db,
                    QStringLiteral("INSERT INTO admin (编号, 用户名, 密码, 权限) VALUES (%1, ?, ?, ?)")
                        .arg(account.number),
                    {account.userName, HashPassword(account.password), account.role}, error))
            return false;
    }
    // The chain stops at the first insert that fails, so error keeps that one's message; the
    // lambda, called on the spot, brings the two loops into the same chain. The 皮肤 row with 序号 1
    // has to exist because the skin picker opens and updates exactly that row; -1 is also what the
    // picker stores for no skin.
    return Insert(db, "INSERT INTO 机构名称 (机构名称) VALUES (?)", {"阳光诊所"}, error) &&
           Insert(db, "INSERT INTO 联系电话 (联系电话) VALUES (?)", {"0371-12345678"}, error) &&
           Insert(db, "INSERT INTO 权限密码 (权限密码) VALUES (?)",
                  {HashPassword(InitialPermissionPassword())}, error) &&
           Exec(db, "INSERT INTO 皮肤 (序号, 皮肤) VALUES (1, -1)", error) && [&] {
               for (const QString& usage : InitialUsages())
                   if (!Insert(db, "INSERT INTO 用法 (用法) VALUES (?)", {usage}, error)) return false;
               for (const QString& unit : InitialDoseUnits())
                   if (!Insert(db, "INSERT INTO 剂量单位 (单位) VALUES (?)", {unit}, error)) return false;
               return true;
           }();
}
} // namespace

// Tables come before the indexes built on them. The declared types matter beyond SQLite, because
// KindOfDeclaredType derives each column's kind from them: 就诊日期 DATE becomes Date, 还款时间 DATETIME
// becomes DateTime, and 最新库存 REAL becomes Real.
QStringList DataFileSchema() {
    return {
        Table("admin", {"编号 INTEGER PRIMARY KEY", "用户名 TEXT", "密码 TEXT", "权限 TEXT"}),
        Table("病历资料库", VisitColumns()),
        Table("患者资料库", QStringList{QStringLiteral("ID") + Autonumber} +
                                TextColumns({"姓名", "拼音简码", "性别", "年龄", "家庭住址", "参合证号",
                                             "电话", "身份证号", "备注"})),
        Table("参合", QStringList{QStringLiteral("ID") + Autonumber} +
                          TextColumns({"姓名", "拼音简码", "参合证号", "性别", "年龄", "家庭住址", "身份证号",
                                       "添加时间"})),
        Table("药品字典", QStringList{QStringLiteral("药品ID") + Autonumber} +
                              TextColumns({"商品名", "通用名", "商品名简码", "通用名简码", "规格", "单位",
                                           "剂型", "生产厂家", "批准文号"})),
        Table("药品入库", QStringList{QStringLiteral("ID") + Autonumber, "序号 INTEGER", "药品ID INTEGER"} +
                              TextColumns({"商品名", "通用名", "商品名简码", "通用名简码", "规格", "剂型",
                                           "生产厂家", "批准文号", "采购单价", "采购数量", "单位", "处方价",
                                           "医改价", "批号", "有效期", "票据日期", "供货单位"}) +
                              QStringList{"入库日期 DATE"} +
                              TextColumns({"票据号码", "合计价格", "现有库存"})),
        Table("库存表", TextColumns({"药品ID", "商品名", "通用名", "商品名简码", "通用名简码", "规格",
                                     "生产厂家", "处方单位", "处方价", "医改价"}) +
                            QStringList{"累计入库 REAL", "累计出库 REAL DEFAULT 0", "最新库存 REAL",
                                        "报警量 REAL DEFAULT 0", "修改时间 TEXT"}),
        Table("供货商", {QStringLiteral("ID") + Autonumber, "供货商全称 TEXT"}),
        Table("剂量单位", {"单位 TEXT"}),
        Table("用法", {"用法 TEXT"}),
        Table("皮肤", {"序号 INTEGER", "皮肤 INTEGER"}),
        Table("机构名称", {"机构名称 TEXT"}),
        Table("联系电话", {"联系电话 TEXT"}),
        Table("权限密码", {"权限密码 TEXT"}),
        "CREATE INDEX 患者资料库_姓名 ON 患者资料库 (姓名)",
        "CREATE INDEX 病历资料库_患者ID ON 病历资料库 (患者ID)",
        "CREATE INDEX 病历资料库_就诊日期 ON 病历资料库 (就诊日期)",
        // Holds every column the visit list shows or filters on, in its order, so the full list
        // and every long search read this index and never the wide visit table (whose rows carry
        // the 140 prescription columns). Files made before it have 病历资料库_列表, the same
        // without 姓名简码 and the blood pressures.
        "CREATE INDEX 病历资料库_查询 ON 病历资料库 (门诊号, 姓名, 性别, 年龄, 就诊日期, 临床诊断, 总金额, "
        "医改价总金额, 欠费, 姓名简码, 收缩压, 舒张压)",
        // The debt book's list: only the few visits with a debt or a repayment, with every column
        // the list shows or searches, so it never reads the whole visit table.
        "CREATE INDEX 病历资料库_欠款 ON 病历资料库 (门诊号, 姓名, 姓名简码, 性别, 年龄, 住址, 就诊日期, "
        "总金额, "
        "欠费, 还款金额, 还款时间, 临床诊断, 患者ID) WHERE 欠费 + 0 > 0 OR 还款金额 + 0 > 0",
        "CREATE INDEX 库存表_药品ID ON 库存表 (药品ID)",
        "CREATE INDEX 药品入库_药品ID ON 药品入库 (药品ID)",
    };
}

// Numbers must differ, as they are the primary key of admin. IsAdministrator and IsLeader compare
// with exactly 管理员 and 领导, so those two spellings have to match here.
QList<InitialAccount> InitialAccounts() {
    return {
        {1, "admin", "123456", "管理员"},
        {2, "leader", "123456", "领导"},
        {3, "doctor", "123456", "医生"},
    };
}

// Plain text here; Fill passes it through HashPassword before storing it.
QString InitialPermissionPassword() {
    return QStringLiteral("8888");
}

QStringList InitialUsages() {
    return {"口服",     "饭后服", "睡前服", "外用",     "肌肉注射", "静脉注射",
            "雾化吸入", "外敷",   "滴眼",   "静脉滴注", "皮下注射"};
}

QStringList InitialDoseUnits() {
    return {"片", "粒", "毫升", "毫克", "克", "支", "袋"};
}

// Returns false with the reason in error, when given. A failure after the name was claimed removes
// the file again, so no half-made data file stays behind.
bool MakeNewDataFile(const QString& path, const QString& password, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (path.isEmpty()) return fail(QStringLiteral("no path given"));
    const QByteArray native = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    // O_EXCL claims the name atomically: an existing file (or one made meanwhile) is never touched.
    const int claimed = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (claimed < 0) {
        // Asked only after the claim failed, to choose the message; the protection of an existing
        // file does not rest on this check.
        if (QFileInfo::exists(path)) return fail(QStringLiteral("the file already exists: ") + path);
        return fail(QStringLiteral("cannot create the file: ") + path);
    }
    ::close(claimed);

    sqlite3* db = nullptr;
    // Without the CREATE flag SQLite opens the file claimed above. It takes an empty file for a
    // new, empty database, which can still be given a key and page size.
    bool ok = sqlite3_open_v2(native.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    QString why = ok ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
    if (ok) {
        ok = KeyDataFile(db, password);
        if (!ok) why = QStringLiteral("cannot set the password");
    }
    // One transaction: a file that could not be filled holds nothing and is removed below.
    ok = ok && Exec(db, "BEGIN", &why);
    // Each step is skipped once ok is false, so why keeps the first reason.
    ok = ok && Fill(db, &why);
    ok = ok && Exec(db, "COMMIT", &why);
    // Runs after a failure as well, because a failed open can still leave a handle to release.
    // Closing also rolls back a transaction that was not committed, and it comes before the file
    // is removed.
    sqlite3_close_v2(db);
    if (!ok) {
        // Reached only for a file this call created, since an existing one has already led to a
        // return; the name is free for another try.
        QFile::remove(QString::fromLocal8Bit(native));
        return fail(why);
    }
    return true;
}
