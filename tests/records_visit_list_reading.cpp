// The visit list of both registration queries read in one pass from an index against the plain
// reading (every column of the visit table, counted first, newest first): the same rows in the
// same order, the same totals and the same visit behind each row, for every filter, on data files
// with the query index, with only the older list index, and with no index at all.
#include "core/AppState.h"
#include "core/data/RecordSet.h"
#include "core/text/Text.h"
#include "core/ui/Grid.h"
#include "records/ReducedRegistrationQueryWindow.h"
#include "records/RegistrationQueryWindow.h"
#include "tests/support/VisitFixtures.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Visits with every kind of text the columns meet: amounts that are no numbers, debts tiny,
// negative, missing or texts, pressures as texts, days with a time, in another form or missing,
// a number far out of date order and a visit without a number.
void AddVisits(TestDataFolder& f) {
    const QList<VisitRow> visits = {
        {.number = 1,
         .name = "张三",
         .day = "2023-01-05",
         .shortCode = "ZS",
         .systolic = "140",
         .diastolic = "90"},
        {.number = 2,
         .name = "李四",
         .day = "2023-06-30",
         .sex = "女",
         .shortCode = "LS",
         .debt = "12.50",
         .systolic = "141",
         .diastolic = "80",
         .fee = "20.50",
         .reformFee = "18.45"},
        {.number = 3,
         .name = "王五",
         .day = "2023-12-31",
         .shortCode = "WW",
         .debt = "0.00",
         .systolic = "120",
         .diastolic = "91",
         .fee = "0.20",
         .reformFee = "0.18"},
        {.number = 4,
         .name = "张小安",
         .day = "2024-01-01",
         .sex = "女",
         .shortCode = "ZXA",
         .debt = "-7.50",
         .fee = "abc"},
        {.number = 5,
         .name = "赵六",
         .day = "2024-02-29",
         .shortCode = "ZL",
         .debt = "3.00",
         .systolic = "150",
         .diastolic = "95",
         .fee = "12.345",
         .reformFee = "1e3"},
        {.number = 6, .name = "O'Neil", .day = "2024-03-10", .debt = "1.00", .fee = " 5", .reformFee = "+2"},
        {.number = 7, .name = "钱七", .day = "2024-03-20", .sex = "女", .shortCode = "QQ", .fee = ""},
        {.number = 8,
         .name = "孙八",
         .day = "2024-03-20",
         .shortCode = "SB",
         .debt = "0.00000005",
         .fee = "1e3"},
        {.number = 9,
         .name = "周九",
         .day = "2024-03-25",
         .sex = "女",
         .shortCode = "ZJ",
         .fee = "+2",
         .reformFee = "007"},
        {.number = 10, .name = "吴十", .day = "2024-03-26", .shortCode = "WS", .fee = "007", .reformFee = ""},
        {.number = 11, .name = "郑十一", .day = "2024-04-01", .shortCode = "ZSY", .fee = "-3.50"},
        {.number = 900000000001,
         .name = "冯十二",
         .day = "2024-04-02",
         .shortCode = "FSE",
         .debt = "4.25",
         .fee = "99999999.99",
         .reformFee = "0.10"},
        {.number = 13, .name = "100%满意", .day = "2024-04-03", .sex = "女", .fee = "0.30"},
        {.number = 14,
         .name = "褚十四",
         .day = "2024-05-05",
         .shortCode = "CSS",
         .age = "",
         .diagnosis = QString(120, QChar(u'咳'))},
        {.number = 15, .name = "卫十五", .day = "2024-05-06", .shortCode = "WSW", .debt = "2.00"},
    };
    for (const VisitRow& v : visits)
        AddVisit(f, v);
    // Enough ordinary visits that a long range outweighs a short one.
    const QStringList names = {"张伟", "王芳", "李娜", "刘洋"};
    const QStringList codes = {"ZW", "WF", "LN", "LY"};
    for (int i = 0; i < 16; ++i) {
        AddVisit(f, {.number = 16 + i,
                     .name = names[i % 4],
                     .day = DateText(QDate(2024, 6, 1).addDays(20 * i)),
                     .sex = i % 2 ? "女" : "男",
                     .shortCode = codes[i % 4],
                     .debt = i % 3 == 0 ? "2.50" : "",
                     .systolic = i % 4 == 0 ? "150" : "120",
                     .diastolic = "80",
                     .fee = QString("15.%1").arg(i, 2, 10, QChar('0'))});
    }
    // What older writers and hand edits left behind.
    f.Exec("update 病历资料库 set 欠费 = '', 收缩压 = '', 舒张压 = '' where 门诊号 = 7");
    f.Exec("update 病历资料库 set 就诊日期 = '2024-03-20 10:30:00' where 门诊号 = 8");
    f.Exec("update 病历资料库 set 就诊日期 = '2024/3/25' where 门诊号 = 9");
    f.Exec("update 病历资料库 set 就诊日期 = null, 性别 = null where 门诊号 = 10");
    f.Exec("update 病历资料库 set 就诊日期 = 20240401 where 门诊号 = 11");
    f.Exec("update 病历资料库 set 总金额 = null, 医改价总金额 = null, 姓名简码 = null where 门诊号 = 13");
    f.Exec("update 病历资料库 set 欠费 = 'abc', 收缩压 = '150' where 门诊号 = 15");
    f.Exec("update 病历资料库 set 姓名 = null where 门诊号 = 14");
    f.Exec("insert into 病历资料库 (姓名, 性别, 就诊日期, 总金额, 医改价总金额, 欠费) "
           "values ('无号', '男', '2024-03-21', '6.00', '5.00', 1.5)");
}

struct Filters {
    const char* name;
    const char* sex;
    const char* from;
    const char* to;
    bool debt;
    bool pressure;
    const char* index; // the index the query reads, on a file that has them all
};

// Few visits in the range: read by the date index; many: the query index.
const char* const ByDay = "病历资料库_就诊日期";
const char* const ByQuery = "病历资料库_查询";
const Filters Cases[] = {
    {"", "", "1970-01-01", "2030-12-31", false, false, ByQuery},
    {"张", "", "1970-01-01", "2030-12-31", false, false, ByQuery},
    {"zs", "", "1970-01-01", "2030-12-31", false, false, ByQuery},
    {"张 安", "", "1970-01-01", "2030-12-31", false, false, ByQuery},
    {"O'Neil", "", "1970-01-01", "2030-12-31", false, false, ByQuery},
    {"100%", "", "1970-01-01", "2030-12-31", false, false, ByQuery},
    {"", "女", "1970-01-01", "2030-12-31", false, false, ByQuery},
    {"", "", "1970-01-01", "2030-12-31", true, false, ByQuery},
    {"", "", "1970-01-01", "2030-12-31", false, true, ByQuery},
    {"", "", "1970-01-01", "2030-12-31", true, true, ByQuery},
    {"", "男", "2024-01-01", "2024-12-31", true, false, ByQuery},
    {"", "", "2024-03-20", "2024-03-20", false, false, ByDay},
    {"", "", "2024-03-18", "2024-03-24", false, false, ByDay},
    {"孙", "", "2024-03-18", "2024-03-24", true, false, ByDay},
    {"", "", "2024-04-01", "2024-04-03", false, true, ByDay},
    {"", "", "2024-03-31", "2024-03-01", false, false, ByDay},
};

QString Describe(const Filters& c) {
    return QString("name '%1' sex '%2' %3 to %4%5%6")
        .arg(c.name, c.sex, c.from, c.to, c.debt ? " 有欠款" : "", c.pressure ? " 高血压" : "");
}

// The list as read before: every column of the table, counted first, then walked newest first.
struct Listing {
    QList<QStringList> rows;
    QString feeTotal;
    double debtTotal = 0;
};

Listing PlainListing(DataFile& file, const QString& where, const QVariantList& params,
                     const char* feeColumn) {
    RecordSet set(file);
    set.Open("select * from 病历资料库 " + where + " order by 门诊号 desc", params);
    Listing listing;
    const int n = set.RecordCount();
    long double fees = 0, debts = 0;
    for (int i = 1; i <= n; ++i) {
        const double debt = set.ReadReal("欠费");
        listing.rows << QStringList{QString::number(n - i + 1),
                                    set.ReadText("姓名"),
                                    set.ReadText("性别"),
                                    set.ReadText("年龄"),
                                    VisitDayText(set.ReadText("就诊日期")),
                                    set.ReadText("临床诊断"),
                                    set.ReadText("总金额"),
                                    set.ReadText("医改价总金额"),
                                    VisitTexts::DebtCell(debt),
                                    set.ReadText("门诊号")};
        fees += AmountOf(set.ReadText(feeColumn));
        debts += debt;
        set.Next();
    }
    listing.feeTotal = n > 0 ? NumberText(RoundToCents(double(fees))) : QString();
    listing.debtTotal = RoundToCents(double(debts));
    return listing;
}

QString SearchWhere(const Filters& c) {
    QString where = "where ifnull(姓名,'')||ifnull(姓名简码,'') like ? and 性别 like ?";
    if (c.pressure) where += " and (收缩压 + 0 > 140 or 舒张压 + 0 > 90)";
    if (c.debt) where += " and 欠费 + 0 > 0";
    return where + " and 就诊日期 >= ? and 就诊日期 < ?";
}

QVariantList SearchParams(const Filters& c) {
    return {LikeValue(c.name), LikeValue(c.sex), c.from,
            DateText(QDate::fromString(c.to, Qt::ISODate).addDays(1))};
}

void Search(VisitQueryWindow& w, const Filters& c) {
    w.编辑框姓名->setText(c.name);
    w.编辑框性别->setText(c.sex);
    w.日期框1->setDate(QDate::fromString(c.from, Qt::ISODate));
    w.日期框2->setDate(QDate::fromString(c.to, Qt::ISODate));
    w.选择框欠款->setChecked(c.debt);
    w.选择框高血压->setChecked(c.pressure);
    w.按钮查找->click();
}

// The grid against the listing, and the visit a double-click shows for the first, a middle and
// the last row. Empty when they agree, else what differs.
QString Differences(VisitQueryWindow& w, const Listing& expected, const QString& totals) {
    Grid* grid = w.高级表格1;
    if (grid->RowCount() != expected.rows.size() + 1)
        return QString("%1 rows listed, %2 expected").arg(grid->RowCount() - 1).arg(expected.rows.size());
    for (int r = 1; r < grid->RowCount(); ++r)
        for (int c = 0; c < 10; ++c)
            if (grid->GetCell(r, c) != expected.rows[r - 1][c])
                return QString("row %1 column %2: '%3', expected '%4'")
                    .arg(r)
                    .arg(c)
                    .arg(grid->GetCell(r, c), expected.rows[r - 1][c]);
    if (w.透明标签3->text() != totals) return "totals: " + w.透明标签3->text() + ", expected " + totals;
    const int n = int(expected.rows.size());
    for (int r : {1, (n + 1) / 2, n}) {
        if (r < 1 || r > n || expected.rows[r - 1][9].isEmpty()) continue;
        const QStringList& row = expected.rows[r - 1];
        grid->SetCursor(r, 1);
        emit grid->gridDoubleClicked(r, 1);
        const QString shown = w.高级表格2->GetCell(1, 1);
        const QString wanted = " 就诊时间 ：" + row[4] + "   门诊号： " + row[9] + "   农合证号： NH001";
        if (w.编辑框门诊号->text() != row[9] || shown != wanted)
            return QString("row %1 shows '%2', expected '%3'").arg(r).arg(shown, wanted);
    }
    return QString();
}

// How SQLite reads the statement the list was filled from.
QString PlanOf(DataFile& file, const VisitQueryWindow& w) {
    RecordSet plan(file);
    plan.Open("explain query plan " + w.LastListQuery().sql, w.LastListQuery().params);
    QStringList steps;
    for (; plan.HasRow(); plan.Next())
        steps << plan.ReadText(4);
    return steps.join("; ");
}

QString FullTotals(const Listing& l) {
    return "共计：" + QString::number(l.rows.size()) + "人次，医疗费总计" + l.feeTotal + "元，合计欠费 " +
           MoneyText(l.debtTotal) + "元";
}
QString ReducedTotals(const Listing& l, bool searched) {
    return "共计：" + QString::number(l.rows.size()) + "人次，医疗费总计" + l.feeTotal +
           (searched ? "元 " : "元。");
}

} // namespace

class VisitListReadingTest : public QObject {
    Q_OBJECT
  private slots:
    void sameListAsThePlainReading_data();
    void sameListAsThePlainReading();
};

void VisitListReadingTest::sameListAsThePlainReading_data() {
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QString>("fullListIndex");
    QTest::newRow("query index") << QStringList{} << ByQuery;
    QTest::newRow("list index only (an older file)")
        << QStringList{"drop index 病历资料库_查询",
                       "create index 病历资料库_列表 on 病历资料库 (门诊号, 姓名, 性别, 年龄, 就诊日期, "
                       "临床诊断, 总金额, 医改价总金额, 欠费)"}
        << "病历资料库_列表";
    QTest::newRow("no list index") << QStringList{"drop index 病历资料库_查询"} << QString();
    QTest::newRow("no index on the visits")
        << QStringList{"drop index 病历资料库_查询", "drop index 病历资料库_就诊日期",
                       "drop index 病历资料库_患者ID"}
        << QString();
}

void VisitListReadingTest::sameListAsThePlainReading() {
    QFETCH(QStringList, changes);
    QFETCH(QString, fullListIndex);
    TestDataFolder f;
    AddVisits(f);
    for (const QString& change : changes)
        f.Exec(change);
    const bool allIndexes = changes.isEmpty();

    AppState.Role = "管理员";
    RegistrationQueryWindow full;
    ReducedRegistrationQueryWindow reduced;
    const QString everything;
    Listing all = PlainListing(f.File(), everything, {}, "总金额");
    QCOMPARE(all.rows.size(), 32);
    QCOMPARE(Differences(full, all, FullTotals(all)), QString());
    Listing allReduced = PlainListing(f.File(), everything, {}, "医改价总金额");
    QCOMPARE(Differences(reduced, allReduced, ReducedTotals(allReduced, false)), QString());
    // Read in the index's order: no sorting. (SQLite 3.15 calls no index covering once the
    // table has more than 63 columns, but reads the listed columns from the index all the same.)
    if (!fullListIndex.isEmpty()) {
        const QString plan = PlanOf(f.File(), full);
        QVERIFY2(plan.contains("INDEX " + fullListIndex) && !plan.contains("TEMP B-TREE"), qPrintable(plan));
    }

    for (const Filters& c : Cases) {
        const QString where = SearchWhere(c);
        Search(full, c);
        const Listing expected = PlainListing(f.File(), where, SearchParams(c), "总金额");
        const QString fullDiff = Differences(full, expected, FullTotals(expected));
        QVERIFY2(fullDiff.isEmpty(), qPrintable(Describe(c) + ": " + fullDiff));
        // Every search reads an index, never the whole visit table.
        const QString plan = PlanOf(f.File(), full);
        if (allIndexes)
            QVERIFY2(plan.contains(QString("INDEX ") + c.index) &&
                         (c.index == ByDay || !plan.contains("TEMP B-TREE")),
                     qPrintable(Describe(c) + ": " + plan));

        Search(reduced, c);
        const Listing reform = PlainListing(f.File(), where, SearchParams(c), "医改价总金额");
        const QString reducedDiff = Differences(reduced, reform, ReducedTotals(reform, true));
        QVERIFY2(reducedDiff.isEmpty(), qPrintable("reduced, " + Describe(c) + ": " + reducedDiff));
    }

    // 显示全部 after a search, and the list refilled over a longer one.
    full.按钮显示全部->click();
    QCOMPARE(Differences(full, all, FullTotals(all)), QString());
}

QTEST_MAIN(VisitListReadingTest)
#include "records_visit_list_reading.moc"
