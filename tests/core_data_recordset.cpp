// The record set and connection rules the windows rely on, on a real new data file.
#include "core/data/DataFile.h"
#include "core/data/NewDataFile.h"
#include "core/data/RecordSet.h"
#include "tests/support/TestSupport.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <linux/capability.h>
#include <memory>
#include <sqlcipher/sqlite3.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// While it lives, the thread is held to the files' mode bits: root's override of them (which
// lets root write a read-only folder) is left out of its effective capabilities.
class WithoutModeOverride {
  public:
    WithoutModeOverride() {
        if (geteuid() != 0) {
            inForce_ = true;
            return;
        }
        inForce_ = Set(false);
    }
    ~WithoutModeOverride() {
        if (geteuid() == 0) Set(true);
    }
    bool InForce() const { return inForce_; }

  private:
    static bool Set(bool on) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] = {};
        if (syscall(SYS_capget, &header, data) != 0) return false;
        const __u32 override = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        if (on)
            data[0].effective |= override & data[0].permitted;
        else
            data[0].effective &= ~override;
        return syscall(SYS_capset, &header, data) == 0;
    }
    bool inForce_ = false;
};
} // namespace

class DataRecordSetTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString path_;
    const QString password_ = QStringLiteral("abcde");
    // Raised before each use, so the first copy is case1.ise and no name comes twice in the
    // folder.
    int fileNumber_ = 0;

    // The first column of the first row, as text.
    QString Scalar(DataFile& file, const QString& sql, const QVariantList& params = {}) {
        // A set of its own, so the set under test keeps its row and its pending writes. A failed
        // query gives <failed>, while null or no row gives an empty text.
        RecordSet set(file);
        if (!set.Open(sql, params)) return QStringLiteral("<failed>");
        return set.ReadText(1);
    }

  private slots:
    void initTestCase() {
        QString error;
        QVERIFY2(MakeNewDataFile(dir_.filePath("template.ise"), password_, &error), qPrintable(error));
    }
    // Each case works on its own copy of a new data file.
    void init() {
        // Handles left by the case before are closed first, so nothing in this case goes through
        // one of them.
        DataFile::CloseAllHandles();
        path_ = dir_.filePath(QStringLiteral("case%1.ise").arg(++fileNumber_));
        QVERIFY(QFile::copy(dir_.filePath("template.ise"), path_));
    }

    void wrongPasswordOrMissingFileReadsAndWritesNothing_data() {
        QTest::addColumn<bool>("missing");
        QTest::newRow("wrong password") << false;
        QTest::newRow("missing file") << true;
    }
    void wrongPasswordOrMissingFileReadsAndWritesNothing() {
        QFETCH(bool, missing);
        const QString path = missing ? dir_.filePath("nowhere.ise") : path_;
        // The lambda runs at once and takes the file's bytes before Connect, to be compared after
        // all the refused writes.
        const QByteArray before = missing ? QByteArray() : [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        DataFile file;
        QVERIFY(!file.Connect(path, missing ? password_ : QStringLiteral("wrong")));
        QVERIFY(!file.IsOpen());
        RecordSet set(file);
        QVERIFY(!set.Open("select * from admin"));
        // After a failed Open the set answers like an empty one: no rows, empty text and 0. A
        // caller that ignores the result of Open therefore sees no data instead of a crash.
        QCOMPARE(set.RecordCount(), 0);
        QCOMPARE(set.ReadText("用户名"), QString());
        QCOMPARE(set.ReadInteger(1), 0);
        QVERIFY(!set.Open("delete from admin"));
        QVERIFY(!set.OpenTable("admin"));
        QVERIFY(!set.Add());
        QVERIFY(!set.WriteText("用户名", "x"));
        QVERIFY(!set.Update());
        // SQLite by default creates a missing file when it opens it, so this makes sure that a
        // refused connection leaves none behind.
        QCOMPARE(QFileInfo::exists(path), !missing);
        if (!missing) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        }
        // A file that is no database does not connect either.
        const QString junk = dir_.filePath("junk.ise");
        QFile j(junk);
        QVERIFY(j.open(QIODevice::WriteOnly));
        j.write(QByteArray(4096, 'x'));
        j.close();
        QVERIFY(!file.Connect(junk, password_));
        QCOMPARE(file.LastFailure(), DataFileFailure::CannotOpen);
        // Nor does an empty file, which SQLite would take for a new, empty database.
        QVERIFY(j.open(QIODevice::WriteOnly | QIODevice::Truncate));
        j.close();
        QVERIFY(!file.Connect(junk, password_));
        QCOMPARE(file.LastFailure(), DataFileFailure::CannotOpen);
    }

    void selectWalksCountsAndReadsPastTheEnd() {
        DataFile file;
        QVERIFY(file.Connect(path_, password_));
        RecordSet set(file);
        QVERIFY(set.Open("select * from 用法 where 用法 <> ? order by rowid", {QStringLiteral("外用")}));
        // Eleven usages less the excluded one, so 10.
        QCOMPARE(set.RecordCount(), InitialUsages().size() - 1);
        QStringList seen;
        for (int i = 0, n = set.RecordCount(); i < n; ++i, set.Next())
            seen << set.ReadText("用法");
        QStringList expected = InitialUsages();
        expected.removeAll("外用");
        QCOMPARE(seen, expected);
        // The loop calls Next once per row, so the set now stands behind the last one, where reads
        // give empty values.
        QVERIFY(!set.HasRow());
        QCOMPARE(set.ReadText(1), QString());
        QCOMPARE(set.ReadReal("用法"), 0.0);
        set.Next(); // past the end stays harmless
        QCOMPARE(set.ReadText("用法"), QString());

        // One pass that counts as it goes, also with a parameter in the order (which a count
        // query could not leave out); a walk from a later row leaves the count whole.
        QVERIFY(set.Open("select 用法 from 用法 where 用法 <> ? order by 用法 = ? desc, rowid",
                         {"外用", "滴眼"}));
        QStringList walked;
        // ReadEach calls the function once for each row from the current one to the end and
        // returns how many it visited. RecordCount has not been asked for before, so the count
        // further down follows the walk.
        QCOMPARE(set.ReadEach([&] { walked << QString::fromUtf8(set.ReadUtf8(1)); }), expected.size());
        QCOMPARE(walked.first(), QStringLiteral("滴眼"));
        QCOMPARE(walked.size(), expected.size());
        QVERIFY(!set.HasRow());
        QCOMPARE(set.RecordCount(), expected.size());
        // The set already stands at the end, so there is nothing left to visit.
        QCOMPARE(set.ReadEach([] {}), 0);
        QVERIFY(set.Open("select 用法 from 用法 order by rowid"));
        set.Next();
        // One row was passed by Next, so 10 are visited while the count stays at 11.
        QCOMPARE(set.ReadEach([] {}), InitialUsages().size() - 1);
        QCOMPARE(set.RecordCount(), InitialUsages().size());
        QVERIFY(set.Open("select 用法 from 用法 where 0"));
        QCOMPARE(set.ReadEach([] {}), 0);
        QCOMPARE(set.RecordCount(), 0);
        // A step that fails mid-walk (here an integer overflow on the third row) ends the walk as
        // a failure, not as the last row.
        QVERIFY(set.Open("select case when rowid < 3 then 用法 else abs(-9223372036854775805 - rowid) end "
                         "from 用法 order by rowid"));
        // Open succeeds because the error lies further on. On row 3 the sum is
        // -9223372036854775805 - 3 = -9223372036854775808, the smallest 64-bit integer; it has no
        // positive counterpart, so abs() raises an error in SQLite. Rows 1 and 2 are read before
        // that.
        QVERIFY(!set.Failed());
        QCOMPARE(set.ReadEach([] {}), 2);
        QVERIFY(set.Failed());
        // The next Open clears the failure, and a walk that really reaches the end does not set
        // it.
        QVERIFY(set.Open("select 用法 from 用法"));
        set.ReadEach([] {});
        QVERIFY(!set.Failed());

        QVERIFY(set.OpenTable("剂量单位"));
        QCOMPARE(set.ColumnCount(), 1);
        QCOMPARE(set.ColumnName(1), QStringLiteral("单位"));
        QCOMPARE(set.RecordCount(), InitialDoseUnits().size());
        set.Next();
        // One Next after OpenTable stands on the second row, which is index 1 in the list.
        QCOMPARE(set.ReadText(1), InitialDoseUnits().at(1));

        QVERIFY(!set.Open("select * from no_such_table"));
        // Nothing is left over from the set that was open before the failed statement.
        QCOMPARE(set.RecordCount(), 0);
        // One statement only: a second one behind it is refused.
        QVERIFY(!set.Open("select * from 用法; delete from 用法"));
        // All rows are still there, so the delete behind the semicolon has not run.
        QCOMPARE(Scalar(file, "select count(*) from 用法"), QString::number(InitialUsages().size()));
        // Parameters must match the marks.
        QVERIFY(!set.Open("select * from 用法 where 用法 = ?"));
        // A parameter in the order still counts every row.
        QVERIFY(set.Open("select * from 用法 where 用法 <> ? order by 用法 = ? desc", {"外用", "滴眼"}));
        // Ten rows, with the mark in the order bound as well as the one in the condition.
        QCOMPARE(set.RecordCount(), InitialUsages().size() - 1);
        QCOMPARE(set.ReadText(1), QStringLiteral("滴眼"));
    }

    void recordCountIsExactAndOnlyTableRowsWrite_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("writable");
        QTest::newRow("table rows") << "select * from 用法 where 用法 like '%服%' order by 用法 desc" << 3
                                    << true;
        QTest::newRow("alias") << "select u.用法 from 用法 u order by u.用法" << 11 << true;
        QTest::newRow("limit keeps order") << "select * from 用法 order by 用法 limit 4" << 4 << true;
        // Eleven rows with nine passed over leave two, fewer than the limit of 4.
        QTest::newRow("offset") << "select * from 用法 order by 用法 limit 4 offset 9" << 2 << true;
        // The words stand inside a quoted text, so a count that cut the statement at order by
        // would break it.
        QTest::newRow("order by in text") << "select * from 用法 where 用法 = 'x order by y'" << 0 << true;
        // The inner limit counts, so there are 3 rows; they come from a subquery, not directly
        // from the table, and cannot be written.
        QTest::newRow("subquery with limit")
            << "select * from (select * from 用法 order by 用法 limit 3) order by 用法" << 3 << false;
        // Eleven usages and seven units make 18 rows from two tables, so there is no single table
        // to write to.
        QTest::newRow("union") << "select 用法 from 用法 union all select 单位 from 剂量单位 order by 1" << 18
                               << false;
        // The new file has three accounts with three different roles, hence three groups.
        QTest::newRow("group") << "select 权限 from admin where 编号 > 0 group by 权限" << 3 << false;
        // One distinct row may stand for several table rows, so it cannot be written even when, as
        // here, all 11 differ.
        QTest::newRow("distinct") << "select distinct 用法 from 用法" << 11 << false;
        // The column carries the name of a table column, but its value is computed, so the name
        // alone does not make it writable.
        QTest::newRow("expression") << "select upper(用法) as 用法 from 用法" << 11 << false;
        // Each of the 11 usages is paired with each of the 7 units, which makes 77.
        QTest::newRow("two tables") << "select 用法 from 用法, 剂量单位" << 77 << false;
    }
    void recordCountIsExactAndOnlyTableRowsWrite() {
        QFETCH(QString, sql);
        QFETCH(int, count);
        QFETCH(bool, writable);
        DataFile file;
        QVERIFY(file.Connect(path_, password_));
        RecordSet set(file);
        QVERIFY(set.Open(sql));
        QCOMPARE(set.RecordCount(), count);
        // Without a row there is nothing to write to, so the write half is skipped whatever the
        // table says.
        if (count == 0) return;
        // A set that cannot write refuses both calls, and the count below shows whether the new
        // text has reached the table.
        QCOMPARE(set.WriteText(1, "新"), writable);
        QCOMPARE(set.Update(), writable);
        QCOMPARE(Scalar(file, "select count(*) from 用法 where 用法 = '新'"),
                 QString::number(writable ? 1 : 0));
    }

    void numbersReadAsPlainTextAndTextsReadAsNumbers_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("real");
        QTest::addColumn<qint64>("integer");
        QTest::newRow("real 3.3") << "欠费" << QVariant(3.3) << "3.3" << 3.3 << qint64(3);
        // An integer read cuts the fraction off and does not round: 37.5 gives 37, and -2.7
        // further down gives -2, not -3.
        QTest::newRow("real 37.5") << "收缩压" << QVariant(37.5) << "37.5" << 37.5 << qint64(37);
        // A whole number is shown without .0, although the column holds a real.
        QTest::newRow("real whole") << "收缩压" << QVariant(125.0) << "125" << 125.0 << qint64(125);
        QTest::newRow("real negative truncates") << "欠费" << QVariant(-2.7) << "-2.7" << -2.7 << qint64(-2);
        QTest::newRow("integer") << "行数" << QVariant(qlonglong(16)) << "16" << 16.0 << qint64(16);
        // Null reads as empty text and as 0, so these reads alone do not tell it from a stored
        // empty text.
        QTest::newRow("null") << "欠费" << QVariant() << "" << 0.0 << qint64(0);
        // A text column keeps its final zero when read as text; the number is parsed only when it
        // is asked for.
        QTest::newRow("text number") << "总金额" << QVariant("12.50") << "12.50" << 12.5 << qint64(12);
        QTest::newRow("text empty") << "总金额" << QVariant("") << "" << 0.0 << qint64(0);
        QTest::newRow("text not a number") << "总金额" << QVariant("abc") << "abc" << 0.0 << qint64(0);
        QTest::newRow("text negative") << "总金额" << QVariant("-2.7") << "-2.7" << -2.7 << qint64(-2);
    }
    void numbersReadAsPlainTextAndTextsReadAsNumbers() {
        QFETCH(QString, column);
        QFETCH(QVariant, stored);
        QFETCH(QString, text);
        QFETCH(double, real);
        QFETCH(qint64, integer);
        DataFile file;
        QVERIFY(file.Connect(path_, password_));
        RecordSet set(file);
        // A column name cannot be bound as a parameter, so it is put into the statement; the value
        // itself is bound and keeps its type.
        QVERIFY(set.Open(QStringLiteral("insert into 病历资料库 (门诊号, %1) values (1, ?)").arg(column),
                         {stored}));
        QCOMPARE(set.ChangedRows(), 1);
        QVERIFY(set.Open("select * from 病历资料库 where 门诊号 = ?", {1}));
        QCOMPARE(set.ReadText(column), text);
        QCOMPARE(set.ReadReal(column), real);
        QCOMPARE(set.ReadInteger(column), integer);
        // Looks up the ordinal by name, counting from 1. The loop ends because each column named
        // in the data exists in this table.
        int ordinal = 1;
        while (set.ColumnName(ordinal) != column)
            ++ordinal;
        QCOMPARE(QString::fromUtf8(set.ReadUtf8(ordinal)), text);
        // A written value is read back the same way.
        if (set.WriteText(column, "7")) QCOMPARE(QString::fromUtf8(set.ReadUtf8(ordinal)), QString("7"));
    }

    void writesConvertByColumnType_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("stored"); // typeof:value, or null
        // The typed text becomes a number on the way in; SQLite shows a real with a decimal point,
        // hence 120.0.
        QTest::newRow("real from text") << "收缩压"
                                        << "120" << true << "real:120.0";
        // Blanks around a number are dropped, while the text column further down keeps them as
        // given.
        QTest::newRow("real from decimal") << "欠费"
                                           << " 12.50 " << true << "real:12.5";
        // An empty text is refused for a number column, and the column stays null instead of
        // turning into 0.
        QTest::newRow("real from empty") << "欠费"
                                         << "" << false << "null";
        QTest::newRow("real from letters") << "收缩压"
                                           << "1a" << false << "null";
        QTest::newRow("integer from text") << "行数"
                                           << "5" << true << "integer:5";
        QTest::newRow("integer from empty") << "门诊号"
                                            << "" << false << "null";
        QTest::newRow("date") << "就诊日期"
                              << "2024-03-05" << true << "text:2024-03-05";
        QTest::newRow("date short") << "就诊日期"
                                    << "2024-3-5" << true << "text:2024-03-05";
        // A date column keeps only the day, in the form year-month-day with two-digit parts,
        // whatever separator or time was written.
        QTest::newRow("date slashes with time") << "就诊日期"
                                                << "2024/3/5 8:07:09" << true << "text:2024-03-05";
        // The day does not exist, so the write is refused and not moved on to 1 March.
        QTest::newRow("date invalid") << "就诊日期"
                                      << "2024-02-30" << false << "null";
        QTest::newRow("date empty") << "就诊日期"
                                    << "" << false << "null";
        QTest::newRow("datetime") << "还款时间"
                                  << "2024-3-5 8:07:09" << true << "text:2024-03-05 08:07:09";
        // A missing time is stored as midnight, so values in this column have one length and sort
        // as text in time order.
        QTest::newRow("datetime without time") << "还款时间"
                                               << "2024-03-05" << true << "text:2024-03-05 00:00:00";
        QTest::newRow("datetime bad") << "还款时间"
                                      << "yesterday" << false << "null";
        QTest::newRow("text as given") << "总金额"
                                       << " 12.50 " << true << "text: 12.50 ";
        // A text column stores the empty text itself; the query below would show a missing value
        // as null.
        QTest::newRow("text empty stays text") << "电话"
                                               << "" << true << "text:";
    }
    void writesConvertByColumnType() {
        QFETCH(QString, column);
        QFETCH(QString, written);
        QFETCH(bool, accepted);
        QFETCH(QString, stored);
        DataFile file;
        QVERIFY(file.Connect(path_, password_));
        RecordSet set(file);
        QVERIFY(set.Open("select * from 病历资料库 "));
        QVERIFY(set.Add());
        // Gives the new row some content, so there is something to store even when the write under
        // test is refused.
        QVERIFY(set.WriteText("姓名", "张三"));
        QCOMPARE(set.WriteText(column, written), accepted);
        QVERIFY(set.Update()); // the row is stored all the same
        QCOMPARE(Scalar(file, "select count(*) from 病历资料库 where 姓名 = ?", {"张三"}),
                 QStringLiteral("1"));
        // typeof tells a number from a text that looks like one. Joining with null gives null,
        // which ifnull turns into the word null. The file holds just this one row, so no condition
        // is needed.
        QCOMPARE(Scalar(file, QStringLiteral("select ifnull(typeof(%1) || ':' || %1, 'null') from 病历资料库")
                                  .arg(column)),
                 stored);
    }

    void emptyNumberIsLeftOutOfNumberFilters() {
        DataFile file;
        QVERIFY(file.Connect(path_, password_));
        RecordSet set(file);
        QVERIFY(set.Open("select * from 病历资料库"));
        // The three rows end up as null, 0 and 3.5, because an empty text is refused for this
        // column.
        for (const QString& debt : {QString(), QStringLiteral("0"), QStringLiteral("3.50")}) {
            QVERIFY(set.Add());
            // The result is not checked for the debt, since the first round is expected to be
            // refused.
            set.WriteText("姓名", "x");
            set.WriteText("欠费", debt);
            QVERIFY(set.Update());
        }
        // Null is not greater than 0 in SQL, so only the row with 3.5 counts.
        QCOMPARE(Scalar(file, "select count(*) from 病历资料库 where 欠费 > 0"), QStringLiteral("1"));
        // ifnull counts the missing value as 0: 0 + 0 + 3.5.
        QCOMPARE(Scalar(file, "select sum(ifnull(欠费, 0)) from 病历资料库"), QStringLiteral("3.5"));
    }

    void addedRowKeepsItsIdentityAcrossUpdates() {
        DataFile file;
        QVERIFY(file.Connect(path_, password_));
        RecordSet set(file);
        QVERIFY(set.Open("select * from 库存表"));
        QCOMPARE(set.RecordCount(), 0);
        QVERIFY(set.Add());
        QVERIFY(set.WriteText("药品ID", "17"));
        QVERIFY(set.WriteText("最新库存", "30"));
        // After Add, Update inserts the row and the set stays on it, so it can be read and changed
        // at once.
        QVERIFY(set.Update());
        // Defaults show once stored; a second update changes the same row.
        QCOMPARE(set.ReadText("累计出库"), QStringLiteral("0"));
        // No Add this time, so the write belongs to the row just stored; a second insert would
        // show as a count of 2.
        QVERIFY(set.WriteText("最新库存", "25"));
        QVERIFY(set.Update());
        QCOMPARE(set.RecordCount(), 1);
        QCOMPARE(Scalar(file, "select count(*) from 库存表"), QStringLiteral("1"));

        // Text key compared with a bound text finds the row; a new row reads 0 for the
        // untouched counters, so no shortage alarm lists it.
        RecordSet found(file);
        // The column is a text key, so the number is bound as a text as well.
        QVERIFY(found.Open("select * from 库存表 where 药品ID = ?", {QStringLiteral("17")}));
        QCOMPARE(found.RecordCount(), 1);
        QCOMPARE(found.ReadInteger("最新库存"), 25);
        QCOMPARE(found.ReadText("累计出库"), QStringLiteral("0"));
        QCOMPARE(found.ReadReal("报警量"), 0.0);
        // The stock is 25 and the alarm level 0, and 25 <= 0 does not hold.
        QCOMPARE(Scalar(file, "select count(*) from 库存表 where 最新库存 <= 报警量"), QStringLiteral("0"));

        // A read row written and updated changes in place.
        QVERIFY(found.WriteInteger("报警量", 40));
        QVERIFY(found.WriteReal("处方价", 2.5));
        QVERIFY(found.WriteDateTime("修改时间", QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))));
        QVERIFY(found.Update());
        QCOMPARE(Scalar(file, "select 报警量 || '|' || 处方价 || '|' || 修改时间 from 库存表"),
                 QStringLiteral("40.0|2.5|2024-01-02 03:04:05"));
        // Now 25 <= 40 holds and the same filter lists the row.
        QCOMPARE(Scalar(file, "select count(*) from 库存表 where 最新库存 <= 报警量"), QStringLiteral("1"));
    }

    void writesThatCannotReachAColumnFail() {
        DataFile file;
        QVERIFY(file.Connect(path_, password_));
        RecordSet set(file);
        // The set has a single column, so the column 密码 of the table and ordinal 2 are both out of
        // its reach.
        QVERIFY(set.Open("select 用户名 from admin where 编号 = ?", {1}));
        QVERIFY(!set.WriteText("没有此列", "x"));
        QVERIFY(!set.WriteText("密码", "x")); // not in the set
        QVERIFY(!set.WriteText(2, "x"));
        // The refused writes before this one leave nothing behind, and the valid one is still
        // stored.
        QVERIFY(set.WriteText(1, "root"));
        QVERIFY(set.Update());
        QCOMPARE(Scalar(file, "select 用户名 from admin where 编号 = 1"), QStringLiteral("root"));

        // A set that is not one table's rows cannot write.
        QVERIFY(set.Open("select count(*) as n from admin"));
        // Reading a computed column by its alias works; only writing is refused.
        QCOMPARE(set.ReadInteger("n"), 3);
        QVERIFY(!set.WriteText("n", "4"));
        QVERIFY(!set.Add());
        QVERIFY(!set.Update());

        // Past the end there is no row to write.
        QVERIFY(set.Open("select * from admin where 编号 = ?", {99}));
        QVERIFY(!set.WriteText("用户名", "x"));
        // With no row and no accepted write there is nothing to store, and that is reported as
        // false, not as success.
        QVERIFY(!set.Update());
    }

    void failedUpdateIsNotReportedAsStored() {
        DataFile file;
        QVERIFY(file.Connect(path_, password_));
        RecordSet set(file);
        QVERIFY(set.Open("select * from 病历资料库"));
        QVERIFY(set.Add());
        QVERIFY(set.WriteText("门诊号", "7"));
        QVERIFY(set.Update());
        // Add may follow a stored row on the same set and starts another one.
        QVERIFY(set.Add());
        // The write is accepted because uniqueness is only checked when the row is stored, so the
        // result of Update has to be looked at.
        QVERIFY(set.WriteText("门诊号", "7")); // taken: the visit number is unique
        QVERIFY(set.WriteText("姓名", "李四"));
        QVERIFY(!set.Update());
        // A check written after the failed store must not pass.
        QVERIFY(!set.WriteText("姓名", "李四"));
        // Only the first row is there; the failed one has left no part of itself.
        QCOMPARE(Scalar(file, "select count(*) from 病历资料库"), QStringLiteral("1"));
    }

    void prescriptionBlockByOrdinal() {
        DataFile file;
        QVERIFY(file.Connect(path_, password_));
        RecordSet set(file);
        QVERIFY(set.Open("select * from 病历资料库 "));
        QCOMPARE(set.ColumnCount(), 164);
        QVERIFY(set.Add());
        QVERIFY(set.WriteText("姓名", "王五"));
        QVERIFY(set.WriteText("门诊号", "3"));
        // Each cell gets its own position as text, so a shift by one column would show at either
        // end of the block.
        for (int position = 18; position <= 157; ++position)
            QVERIFY(set.WriteText(position, QString::number(position)));
        QVERIFY(set.Update());
        QVERIFY(set.Open("select * from 病历资料库 where 门诊号 = ?", {3}));
        QCOMPARE(set.ReadText(18), QStringLiteral("18"));
        QCOMPARE(set.ReadText(157), QStringLiteral("157"));
        QCOMPARE(set.ReadText("姓名"), QStringLiteral("王五"));
        QCOMPARE(set.ReadText(1), QStringLiteral("王五"));
        QCOMPARE(set.ReadText(158), QString()); // 医改价总金额, untouched
        // Ordinals run from 1 to 164; those just outside read as empty text.
        QCOMPARE(set.ReadText(165), QString());
        QCOMPARE(set.ReadText(0), QString());
    }

    void deleteAllAndStatements() {
        DataFile file;
        QVERIFY(file.Connect(path_, password_));
        RecordSet set(file);
        QVERIFY(set.OpenTable("用法"));
        // Removes the rows from the table as well as from the set, and the set can still add new
        // ones afterwards.
        QVERIFY(set.DeleteAll());
        QCOMPARE(set.RecordCount(), 0);
        QCOMPARE(Scalar(file, "select count(*) from 用法"), QStringLiteral("0"));
        // Every new row needs its own Add, write and Update, in that order.
        for (const QString& usage : QStringList{"甲", "乙", "丙"}) {
            QVERIFY(set.Add());
            QVERIFY(set.WriteText("用法", usage));
            QVERIFY(set.Update());
        }
        QVERIFY(set.OpenTable("用法"));
        QCOMPARE(set.ReadText(1), QStringLiteral("甲"));

        QVERIFY(set.Open("update 用法 set 用法 = ? where 用法 <> ?", {"丁", "甲"}));
        // Two of the three rows differ from 甲 and are changed; the third is left alone.
        QCOMPARE(set.ChangedRows(), 2);
        QVERIFY(set.Open("delete from 用法 where 用法 = ?", {"丁"}));
        QCOMPARE(set.ChangedRows(), 2);
        QVERIFY(!set.Open("delete from 用法 where nonsense = 1"));
        // Only 甲 is left, so the failed delete has removed nothing.
        QCOMPARE(Scalar(file, "select count(*) from 用法"), QStringLiteral("1"));

        // A settings table opened by name: its first row is overwritten in place.
        QVERIFY(set.OpenTable("机构名称"));
        // There is no Add, so Update writes over the row on which OpenTable stands.
        QVERIFY(set.WriteText("机构名称", "新诊所"));
        QVERIFY(set.Update());
        // Joins all rows of the table, so an added second row would show up as a list with a
        // comma.
        QCOMPARE(Scalar(file, "select group_concat(机构名称) from 机构名称"), QStringLiteral("新诊所"));
    }

    // Names sort by their GBK bytes, which orders common characters by pinyin.
    void namesSortInGbkOrder() {
        DataFile file;
        QVERIFY(file.Connect(path_, password_));
        RecordSet set(file);
        // Inserted out of order, so the order in which they were stored cannot pass for the sorted
        // one.
        for (const QString& name : QStringList{"葡萄糖", "阿莫西林", "板蓝根", "Vc片"}) {
            QVERIFY(set.Open("insert into 药品字典 (商品名) values (?)", {name}));
        }
        // The collation and the key made once per row (what long lists sort by) give one order.
        for (const char* order : {"商品名 collate GBK", "gbk_key(商品名)"}) {
            QVERIFY(set.Open(QStringLiteral("select 商品名 from 药品字典 order by %1").arg(order)));
            QStringList names;
            for (int i = 0, n = set.RecordCount(); i < n; ++i, set.Next())
                names << set.ReadText(1);
            // V is a single ASCII byte, below the first byte of any two-byte GBK character, so
            // that name leads; the others follow by pinyin: a, b, p.
            QCOMPARE(names, (QStringList{"Vc片", "阿莫西林", "板蓝根", "葡萄糖"}));
        }
    }

    void connectionsShareWritesAndTransactionsUndo() {
        DataFile first;
        DataFile second;
        QVERIFY(first.Connect(path_, password_));
        QVERIFY(second.Connect(path_, password_));
        RecordSet reader(second);
        QVERIFY(reader.Open("select * from 供货商")); // left open while the other writes
        RecordSet writer(first);
        QVERIFY(writer.Open("insert into 供货商 (供货商全称) values (?)", {"甲公司"}));
        // Seen through the second connection at once, without opening it again.
        QCOMPARE(Scalar(second, "select 供货商全称 from 供货商"), QStringLiteral("甲公司"));

        {
            Transaction unit(first);
            QVERIFY(unit.IsActive());
            QVERIFY(writer.Open("insert into 供货商 (供货商全称) values (?)", {"乙公司"}));
            {
                // Begun on the other connection while the first unit is still open. Its Commit
                // counts only inside that unit.
                Transaction inner(second);
                RecordSet nested(second);
                QVERIFY(nested.Open("delete from 供货商"));
                QVERIFY(inner.Commit());
            }
            // The committed delete shows inside the unit, where it has removed 甲公司 and 乙公司.
            QCOMPARE(Scalar(first, "select count(*) from 供货商"), QStringLiteral("0"));
        } // not committed: undone
        // Leaving the outer block without Commit has undone the insert and also the inner delete,
        // although that one was committed.
        QCOMPARE(Scalar(second, "select group_concat(供货商全称) from 供货商"), QStringLiteral("甲公司"));

        {
            Transaction unit(first);
            QVERIFY(writer.Open("insert into 供货商 (供货商全称) values (?)", {"丙公司"}));
            QVERIFY(unit.Commit());
            // After Commit the unit is over, so its destructor has nothing left to undo.
            QVERIFY(!unit.IsActive());
        }
        QCOMPARE(Scalar(second, "select count(*) from 供货商"), QStringLiteral("2"));

        // The writes are in the file itself, not only in the shared handle.
        DataFile::CloseAllHandles();
        first.Close();
        second.Close();
        reader.Close();
        writer.Close();
        DataFile again;
        QVERIFY(again.Connect(path_, password_));
        QCOMPARE(Scalar(again, "select count(*) from 供货商"), QStringLiteral("2"));
        // A transaction on a closed connection does nothing.
        DataFile closed;
        // The connection was never opened, so the unit does not begin, and its Commit reports
        // false.
        Transaction none(closed);
        QVERIFY(!none.IsActive());
        QVERIFY(!none.Commit());
    }

    // Another program holding the file: a read that cannot be done is told from one that found no
    // row, with its cause; a commit that cannot write returns false and leaves no transaction
    // open, so the next unit is stored in the file.
    void lockedFileFailsReadsAndCommitsCleanly() {
        DataFile::SetBusyTimeout(100);
        DataFile file;
        QVERIFY(file.Connect(path_, password_));
        RecordSet set(file);
        QVERIFY(set.Open("select * from 供货商"));
        QVERIFY(!set.HasRow() && !set.Failed());
        {
            OtherConnection other(path_, password_);
            other.Exec("BEGIN EXCLUSIVE");
            QVERIFY(!set.Open("select * from 供货商"));
            QVERIFY(set.Failed());
            QCOMPARE(file.LastFailure(), DataFileFailure::Busy);
            // A table not looked up before: not taken for a missing one.
            QVERIFY(!set.OpenTable("用法"));
            QVERIFY(set.Failed());
            QCOMPARE(file.LastFailure(), DataFileFailure::Busy);
            other.Exec("COMMIT");

            other.Exec("BEGIN; SELECT count(*) FROM 供货商"); // a read kept open
            Transaction outer(file);
            QVERIFY(set.Open("insert into 供货商 (供货商全称) values ('甲')"));
            {
                Transaction inner(file);
                QVERIFY(set.Open("insert into 供货商 (供货商全称) values ('乙')"));
                QVERIFY(inner.Commit()); // a savepoint inside: nothing to write yet
            }
            QVERIFY(!outer.Commit());
            QCOMPARE(file.LastFailure(), DataFileFailure::Busy);
            other.Exec("COMMIT");
            QCOMPARE(other.Scalar("select count(*) from 供货商"), QStringLiteral("0"));
        }
        QCOMPARE(Scalar(file, "select count(*) from 供货商"), QStringLiteral("0"));
        {
            Transaction unit(file);
            QVERIFY(set.Open("insert into 供货商 (供货商全称) values ('丙')"));
            QVERIFY(unit.Commit());
        }
        QCOMPARE(OtherConnection(path_, password_).Scalar("select group_concat(供货商全称) from 供货商"),
                 QStringLiteral("丙"));
        DataFile::SetBusyTimeout(5000);
    }

    // Another program holding a write for a while: a unit that reads and then writes waits for it
    // and reads what it stored; held longer than the busy time, the unit does not begin, says
    // busy and leaves the next unit free to be stored.
    void unitWaitsForAnotherProgramsWrite() {
        DataFile::SetBusyTimeout(1000);
        DataFile file;
        QVERIFY(file.Connect(path_, password_));
        RecordSet set(file);
        auto writer = std::make_unique<HeldWrite>(path_, password_, 300);
        QElapsedTimer waiting;
        waiting.start();
        {
            Transaction unit(file);
            QVERIFY(unit.IsActive());
            QVERIFY(set.Open("select count(*) from 供货商"));
            const QString count = set.ReadText(1);
            QVERIFY(set.Open("insert into 供货商 (供货商全称) values (?)", {count}));
            QVERIFY(unit.Commit());
        }
        QVERIFY2(waiting.elapsed() >= 250, qPrintable(QString::number(waiting.elapsed())));
        writer.reset();
        QCOMPARE(Scalar(file, "select group_concat(供货商全称) from 供货商"), QStringLiteral("另一程序,1"));

        writer = std::make_unique<HeldWrite>(path_, password_, 1500);
        {
            Transaction unit(file);
            QVERIFY(!unit.IsActive());
            QCOMPARE(file.LastFailure(), DataFileFailure::Busy);
        }
        writer.reset();
        {
            Transaction unit(file);
            QVERIFY(set.Open("insert into 供货商 (供货商全称) values ('丙')"));
            QVERIFY(unit.Commit());
        }
        QCOMPARE(OtherConnection(path_, password_).Scalar("select group_concat(供货商全称) from 供货商"),
                 QStringLiteral("另一程序,1,另一程序,丙"));
        DataFile::SetBusyTimeout(5000);
    }

    // A data file deleted or moved away while the program has it open: a save says the file
    // cannot be opened, never that it is read-only, and nothing reaches the moved file.
    void goneFileIsNamedAsMissing_data() {
        QTest::addColumn<bool>("moved");
        QTest::addColumn<bool>("inUnit");
        QTest::newRow("deleted, a statement") << false << false;
        QTest::newRow("deleted, a unit of work") << false << true;
        QTest::newRow("moved, a statement") << true << false;
        QTest::newRow("moved, a unit of work") << true << true;
    }
    void goneFileIsNamedAsMissing() {
        QFETCH(bool, moved);
        QFETCH(bool, inUnit);
        DataFile file;
        QVERIFY(file.Connect(path_, password_));
        RecordSet set(file);
        QVERIFY(set.Open("select * from 供货商"));
        const QString elsewhere = path_ + QStringLiteral(".moved");
        QVERIFY(moved ? QFile::rename(path_, elsewhere) : QFile::remove(path_));
        for (int save = 1; save <= 2; ++save) {
            Transaction unit(file);
            const bool stored =
                set.Open("insert into 供货商 (供货商全称) values ('甲')") && (!inUnit || unit.Commit());
            QVERIFY2(!stored, qPrintable(QStringLiteral("save %1").arg(save)));
            QCOMPARE(file.LastFailure(), DataFileFailure::CannotOpen);
        }
        if (moved)
            QCOMPARE(OtherConnection(elsewhere, password_).Scalar("select count(*) from 供货商"),
                     QStringLiteral("0"));
    }

    // A folder that takes no new file: SQLite cannot create the save's journal beside the data
    // file, which stays writable itself. The save says the data file cannot be written (read-only),
    // not that it cannot be opened, and reads go on.
    void readOnlyFolderIsNamedAsReadOnly() {
        const QString folder = dir_.filePath(QStringLiteral("locked%1").arg(fileNumber_));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/data.ise");
        QVERIFY(QFile::copy(path_, path));
        DataFile file;
        QVERIFY(file.Connect(path, password_));
        RecordSet set(file);
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        {
            // Root would write the folder whatever its mode: without its override of the mode bits
            // the process is held to them, as any user is.
            WithoutModeOverride asAUser;
            QVERIFY(asAUser.InForce());
            for (bool inUnit : {false, true}) {
                Transaction unit(file);
                const bool stored =
                    set.Open("insert into 供货商 (供货商全称) values ('甲')") && (!inUnit || unit.Commit());
                QVERIFY(!stored);
                QCOMPARE(file.LastFailure(), DataFileFailure::ReadOnly);
            }
            QVERIFY(set.Open("select count(*) from 供货商"));
            QCOMPARE(set.ReadText(1), QStringLiteral("0"));
            QCOMPARE(file.LastFailure(), DataFileFailure::None);
        }
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(set.Open("insert into 供货商 (供货商全称) values ('乙')"));
        QCOMPARE(OtherConnection(path, password_).Scalar("select group_concat(供货商全称) from 供货商"),
                 QStringLiteral("乙"));
    }

    // A save that stores one row after the other prepares its insert once and reads no row back
    // unless it reads it; a row read after its update still shows what the file holds, and a
    // write after the update is not undone by that read-back. Kept statements hold no read open.
    void repeatedStatementsArePreparedOnceAndRowsReadBackOnlyWhenRead() {
        DataFile file;
        QVERIFY(file.Connect(path_, password_));
        struct Run {
            void* statement;
            QString sql;
        };
        QList<Run> runs;
        sqlite3_trace_v2(
            file.Handle(), SQLITE_TRACE_STMT,
            [](unsigned, void* context, void* statement, void* sql) {
                static_cast<QList<Run>*>(context)->append(
                    {statement, QString::fromUtf8(static_cast<const char*>(sql))});
                return 0;
            },
            &runs);
        RecordSet set(file);
        QVERIFY(set.Open("select * from 供货商 where 0"));
        for (const char* name : {"甲", "乙", "丙"}) {
            QVERIFY(set.Add());
            QVERIFY(set.WriteText("供货商全称", QString::fromUtf8(name)));
            QVERIFY(set.Update());
        }
        QSet<void*> inserts;
        for (const Run& run : std::as_const(runs)) {
            QVERIFY2(!run.sql.contains("rowid = ?"), qPrintable(run.sql));
            if (run.sql.startsWith("INSERT")) inserts << run.statement;
        }
        QCOMPARE(inserts.size(), 1);

        QCOMPARE(set.ReadText("ID"), QStringLiteral("3"));
        QVERIFY(set.WriteText("供货商全称", "丙改"));
        QCOMPARE(set.ReadText("供货商全称"), QStringLiteral("丙改"));
        QCOMPARE(set.ReadText("ID"), QStringLiteral("3"));
        QVERIFY(set.Update());
        QCOMPARE(Scalar(file, "select group_concat(供货商全称) from 供货商"), QStringLiteral("甲,乙,丙改"));

        // A walk left halfway and a set closed keep nothing open that stops another program.
        QVERIFY(set.Open("select * from 供货商"));
        set.Next();
        set.Close();
        OtherConnection other(path_, password_);
        other.Exec("BEGIN EXCLUSIVE");
        other.Exec("COMMIT");
        sqlite3_trace_v2(file.Handle(), 0, nullptr, nullptr);
    }

    void replacedFileIsNotServedByTheOldHandle() {
        DataFile file;
        QVERIFY(file.Connect(path_, password_));
        RecordSet set(file);
        QVERIFY(set.Open("insert into 供货商 (供货商全称) values ('旧')"));
        // On Unix-like systems a removed file stays readable through a handle that is already
        // open, so an old handle could go on answering for it.
        QVERIFY(QFile::remove(path_));
        // The path has to be looked at again: with the file gone, Connect fails although the same
        // path and password worked before.
        QVERIFY(!file.Connect(path_, password_));
        // Works only because the old file was removed, as the maker refuses a path that exists.
        QVERIFY(MakeNewDataFile(path_, password_));
        QVERIFY(file.Connect(path_, password_));
        // The row 旧 belonged to the removed file; finding it here would mean that the old handle
        // is still in use.
        QCOMPARE(Scalar(file, "select count(*) from 供货商"), QStringLiteral("0"));
    }
};

QTEST_MAIN(DataRecordSetTest)
#include "core_data_recordset.moc"
