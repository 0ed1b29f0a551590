// The full registration query: listing, filters, totals, visit detail, repayment and deletion.
#include "core/AppState.h"
#include "core/ui/Controls.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageBox.h"
#include "records/RegistrationQueryWindow.h"
#include "tests/support/VisitFixtures.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

namespace {

// The filter fixture: bounds and blood pressures around the rules, debts of every kind.
void AddFilterVisits(TestDataFolder& f) {
    // Visit 1 sits exactly on the limits: the first day of March, and 140/90, which must not count
    // as high.
    AddVisit(f, {.number = 1,
                 .name = "张三",
                 .day = "2024-03-01",
                 .shortCode = "ZS",
                 .systolic = "140",
                 .diastolic = "90"});
    // Only the systolic value is over its limit here, so the pressure filter has to accept either
    // value alone. The fee of 20.50 differs from the 10.00 of the other visits and makes the
    // totals telling.
    AddVisit(f, {.number = 2,
                 .name = "李四",
                 .day = "2024-03-15",
                 .sex = "女",
                 .shortCode = "LS",
                 .debt = "12.50",
                 .systolic = "141",
                 .diastolic = "80",
                 .fee = "20.50"});
    // The mirror case: only the diastolic value is over, on the last day of March, with a debt of
    // zero that the debt filter must leave out.
    AddVisit(f, {.number = 3,
                 .name = "王五",
                 .day = "2024-03-31",
                 .shortCode = "WW",
                 .debt = "0.00",
                 .systolic = "120",
                 .diastolic = "91"});
    // One day after March, with a negative debt: left out by the debt filter, yet subtracted in
    // the total of the full list.
    AddVisit(f, {.number = 4,
                 .name = "张小安",
                 .day = "2024-04-01",
                 .sex = "女",
                 .shortCode = "ZX",
                 .debt = "-7.50"});
    // One day before March. It has both a debt and a high pressure, so it shows that filters are
    // combined.
    AddVisit(f, {.number = 5,
                 .name = "赵六",
                 .day = "2024-02-29",
                 .shortCode = "ZL",
                 .debt = "3.00",
                 .systolic = "150",
                 .diastolic = "95"});
    // The apostrophe would end a text literal if the name were pasted into the SQL unescaped.
    AddVisit(f, {.number = 6, .name = "O'Neil", .day = "2024-03-10", .debt = "1.00"});
    AddVisit(f, {.number = 7, .name = "钱七", .day = "2024-03-20", .sex = "女", .shortCode = "QQ"});
    // Empty texts that an older writer left in the number columns count as no value.
    f.Exec("update 病历资料库 set 欠费 = '', 收缩压 = '', 舒张压 = '' where 门诊号 = 7");
}

// Sets both dates and both ticks, then presses 查找. Ticks left out of the call are cleared, not
// kept. The name and sex boxes are not touched, so a test that needs them fills them first.
void Search(RegistrationQueryWindow& w, const QString& from, const QString& to, bool debt = false,
            bool pressure = false) {
    w.日期框1->setDate(QDate::fromString(from, Qt::ISODate));
    w.日期框2->setDate(QDate::fromString(to, Qt::ISODate));
    w.选择框欠款->setChecked(debt);
    w.选择框高血压->setChecked(pressure);
    w.按钮查找->click();
}

// The states of the repayment controls as a group: nothing shown, only the tick box 还款 shown, or
// the box ticked with label, amount and 确定 shown as well.
enum GroupState { Hidden, Offered, Entering };

// Reads the state from the controls and returns GroupState(-1), which no test expects, when they
// disagree, for instance an amount box shown without its button. isHidden is asked because most
// tests never show the window, and isVisible would then be false for every control.
GroupState StateOf(RegistrationQueryWindow& w) {
    const bool entry = !w.编辑框还款金额->isHidden();
    if (entry != !w.透明标签11->isHidden() || entry != !w.按钮确定->isHidden()) return GroupState(-1);
    if (w.选择框还款->isHidden()) return entry ? GroupState(-1) : Hidden;
    // From here on the tick box is shown, and its tick must agree with the entry controls:
    // unticked means they are hidden, ticked means they are shown.
    if (!w.选择框还款->isChecked()) return entry ? GroupState(-1) : Offered;
    return entry ? Entering : GroupState(-1);
}

// click() toggles the box and emits clicked, which setChecked would not. The box must therefore be
// unticked beforehand: a second call without a reload in between would cancel the entry. Setting
// the text then updates the remaining debt.
void StartRepayment(RegistrationQueryWindow& w, const QString& amount) {
    w.选择框还款->click();
    w.编辑框还款金额->setText(amount);
}

} // namespace

// Each test fills a fresh TestDataFolder, drives the window through its own controls and checks
// both the grids and the stored row. Functions ending in _data supply the rows for the test of the
// same name.
class RegistrationQueryTest : public QObject {
    Q_OBJECT
  private slots:
    void opensWithEveryVisitNewestFirst_data();
    void opensWithEveryVisitNewestFirst();
    void emptyTableListsOnlyTheHeader();
    void columnWidthsFollowTheRole_data();
    void columnWidthsFollowTheRole();
    void filters_data();
    void filters();
    void searchTotalsAndShowAll();
    void listThatCannotBeReadIsReported();
    void detailOfOneAndFourteenLines();
    void repaymentGroupStates();
    void repaymentLowersTheDebtAndReloads();
    void repaymentRefusals_data();
    void repaymentRefusals();
    void repaymentOnAVanishedVisitOrFailedStore();
    void deletion();
    void deletionOfAVisitGoneMeanwhile();
    void enterOnAButtonPressesIt();
    void repaymentFromTheKeyboard();
    void listTextsFitTheirColumns_data();
    void listTextsFitTheirColumns();
};

void RegistrationQueryTest::opensWithEveryVisitNewestFirst_data() {
    QTest::addColumn<bool>("withListIndex");
    QTest::newRow("list read from its index") << true;
    QTest::newRow("data file without the index") << false;
}

// Runs the same checks with and without the index, because the index may change how the list is
// read but not its content or order.
void RegistrationQueryTest::opensWithEveryVisitNewestFirst() {
    QFETCH(bool, withListIndex);
    TestDataFolder f;
    // Dropped before the window is built, since the window reads the list as it opens.
    if (!withListIndex) f.Exec("drop index 病历资料库_查询");
    AppState.Role = "管理员";
    AppState.ClinicName = "阳光诊所";
    AddVisit(f, {.number = 1, .name = "张三", .day = "2024-03-01", .fee = "10.00"});
    AddVisit(f, {.number = 2, .name = "李四", .day = "2024-03-15", .debt = "12.50", .fee = "20.10"});
    // This visit has the oldest date but the second highest number. It must come second, which
    // shows that the order follows the number and not the day.
    AddVisit(f, {.number = 3, .name = "王五", .day = "2023-12-31", .debt = "0.00000005", .fee = "0.20"});
    AddVisit(f, {.number = 4, .name = "赵六", .day = "2024-04-01", .debt = "-7.50", .fee = "abc"});
    RegistrationQueryWindow w;

    QCOMPARE(w.windowTitle(), QString("门诊登记查询"));
    QCOMPARE(w.透明标签1->text(), QString("阳光诊所门诊登记查询"));
    const QDate today = QDate::currentDate();
    // The date boxes start with the current month up to today, yet the first list ignores them: it
    // holds visits from 2023 and 2024.
    QCOMPARE(w.日期框1->date(), QDate(today.year(), today.month(), 1));
    QCOMPARE(w.日期框2->date(), today);
    QVERIFY(!w.选择框欠款->isChecked() && !w.选择框高血压->isChecked());
    QCOMPARE(StateOf(w), Hidden);
    // Empty until a visit is first loaded. A detail cleared later reads 0 instead, as
    // searchTotalsAndShowAll checks.
    QCOMPARE(w.编辑框门诊号->text(), QString());

    QCOMPARE(ListedNumbers(w.高级表格1, RegistrationQueryWindow::ColumnVisitNumber),
             (QList<qint64>{4, 3, 2, 1}));
    // The running number counts down: the first row carries the number of visits listed, the last
    // row 1.
    QCOMPARE(w.高级表格1->GetCell(1, 0), QString("4"));
    QCOMPARE(w.高级表格1->GetCell(4, 0), QString("1"));
    // The debt of 0.00000005 would round to 0.00, so its cell holds a single space, the same as
    // for visit 1, which has no debt.
    const QStringList second = {"3",    "王五", "男", "40", "2023-12-31", "上呼吸道感染",
                                "0.20", "8.00", " ",  "3"};
    for (int c = 0; c < 10; ++c)
        QCOMPARE(w.高级表格1->GetCell(2, c), second[c]);
    QCOMPARE(w.高级表格1->GetCell(1, 8), QString("-7.50"));
    QCOMPARE(w.高级表格1->GetCell(3, 8), QString("12.50"));
    QCOMPARE(w.高级表格1->GetCell(4, 8), QString(" "));
    // A fee that is no number adds 0; the tiny debt still counts, the negative one lowers it.
    QCOMPARE(w.透明标签3->text(), QString("共计：4人次，医疗费总计30.3元，合计欠费 5.00元"));
}

void RegistrationQueryTest::emptyTableListsOnlyTheHeader() {
    TestDataFolder f;
    RegistrationQueryWindow w;
    // RowCount includes the header, so an empty list has one row.
    QCOMPARE(w.高级表格1->RowCount(), 1);
    QCOMPARE(w.高级表格1->GetCell(0, 4), QString("就诊时间"));
    // With no visits the fee total is empty text, while the debt total is still written as 0.00.
    QCOMPARE(w.透明标签3->text(), QString("共计：0人次，医疗费总计元，合计欠费 0.00元"));
    // The header row is no visit.
    DoubleClick(w.高级表格1, 0);
    QCOMPARE(w.编辑框门诊号->text(), QString());
}

// For the leader the diagnosis column takes over the width of the hidden fee column: 110 + 50 =
// 160 + 0. The total width stays the same for each role.
void RegistrationQueryTest::columnWidthsFollowTheRole_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("diagnosis");
    QTest::addColumn<int>("fee");
    QTest::newRow("administrator") << "管理员" << 110 << 50;
    QTest::newRow("ordinary user") << "医生" << 110 << 50;
    QTest::newRow("leader") << "领导" << 160 << 0;
}

void RegistrationQueryTest::columnWidthsFollowTheRole() {
    QFETCH(QString, role);
    QFETCH(int, diagnosis);
    QFETCH(int, fee);
    TestDataFolder f;
    // Set before the window is built; the widths are then checked without any further call.
    AppState.Role = role;
    RegistrationQueryWindow w;
    const QList<int> widths = {40, 60, 35, 35, 70, diagnosis, fee, 0, 50, 0};
    const QStringList headers = {"序号",     "姓名", "性别", "年龄", "就诊时间",
                                 "临床诊断", "费用", "合计", "欠费", "门诊号"};
    for (int c = 0; c < 10; ++c) {
        QCOMPARE(w.高级表格1->GetColumnWidth(c), widths[c]);
        QCOMPARE(w.高级表格1->GetCell(0, c), headers[c]);
    }
    // The prescription grid has one set of widths, whatever the role. Column 8 is shown here and
    // column 9 is hidden.
    const QList<int> prescription = {0, 135, 80, 35, 35, 0, 0, 175, 50, 0};
    for (int c = 0; c < 10; ++c)
        QCOMPARE(w.高级表格3->GetColumnWidth(c), prescription[c]);
}

// Each row gives the filter values and the visit numbers expected from AddFilterVisits, highest
// number first.
void RegistrationQueryTest::filters_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("debt");
    QTest::addColumn<bool>("pressure");
    QTest::addColumn<QList<qint64>>("listed");
    using L = QList<qint64>;
    // The whole of 2024 covers each fixture visit, so in rows using these two dates only the other
    // filters decide.
    const QString y1 = "2024-01-01", y2 = "2024-12-31";
    // Visits 1 and 3 lie on the two end days and are in; visit 5 on 29 February and visit 4 on 1
    // April are out.
    QTest::newRow("March, both ends included") << ""
                                               << ""
                                               << "2024-03-01"
                                               << "2024-03-31" << false << false << L{7, 6, 3, 2, 1};
    QTest::newRow("one day") << ""
                             << ""
                             << "2024-03-15"
                             << "2024-03-15" << false << false << L{2};
    // A range given backwards finds nothing; the two dates are not swapped.
    QTest::newRow("reversed range") << ""
                                    << ""
                                    << "2024-03-31"
                                    << "2024-03-01" << false << false << L{};
    QTest::newRow("name") << "张"
                          << "" << y1 << y2 << false << false << L{4, 1};
    QTest::newRow("short code in lower case") << "zs"
                                              << "" << y1 << y2 << false << false << L{1};
    // The words are matched separately, with other characters allowed between them: 张小安 has both,
    // 张三 lacks the second.
    QTest::newRow("words apart") << "张 安"
                                 << "" << y1 << y2 << false << false << L{4};
    QTest::newRow("quote is a plain letter") << "O'Neil"
                                             << "" << y1 << y2 << false << false << L{6};
    QTest::newRow("nobody") << "孙"
                            << "" << y1 << y2 << false << false << L{};
    QTest::newRow("sex") << ""
                         << "女" << y1 << y2 << false << false << L{7, 4, 2};
    // Out are visit 1 without a debt, 3 with 0.00, 4 with -7.50 and 7 with an empty text.
    QTest::newRow("debt: not empty, zero or negative") << ""
                                                       << "" << y1 << y2 << true << false << L{6, 5, 2};
    // 150/95, 120/91 and 141/80 pass, so one value over its limit is enough. Visit 7 has empty
    // texts in both columns and must not pass.
    QTest::newRow("pressure: 140/90 is not high") << ""
                                                  << "" << y1 << y2 << false << true << L{5, 3, 2};
    // The filters narrow each other: debt alone gives 6, 5, 2 and pressure alone gives 5, 3, 2,
    // which leaves 5 and 2.
    QTest::newRow("debt and pressure") << ""
                                       << "" << y1 << y2 << true << true << L{5, 2};
    // Visit 5 has the highest pressure but falls out by its date.
    QTest::newRow("pressure in March") << ""
                                       << ""
                                       << "2024-03-01"
                                       << "2024-03-31" << false << true << L{3, 2};
    QTest::newRow("debt, men") << ""
                               << "男" << y1 << y2 << true << false << L{6, 5};
    // All the filters at once, pressure included, on a single day.
    QTest::newRow("name, sex and debt") << "李"
                                        << "女"
                                        << "2024-03-15"
                                        << "2024-03-15" << true << true << L{2};
}

void RegistrationQueryTest::filters() {
    QFETCH(QString, name);
    QFETCH(QString, sex);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, debt);
    QFETCH(bool, pressure);
    QFETCH(QList<qint64>, listed);
    TestDataFolder f;
    AddFilterVisits(f);
    RegistrationQueryWindow w;
    w.编辑框姓名->setText(name);
    w.编辑框性别->setText(sex);
    Search(w, from, to, debt, pressure);
    QCOMPARE(ListedNumbers(w.高级表格1, RegistrationQueryWindow::ColumnVisitNumber), listed);
    // The first row's running number must equal the count. An empty result has no row 1 to read.
    if (!listed.isEmpty()) QCOMPARE(w.高级表格1->GetCell(1, 0), QString::number(listed.size()));
    // Filters stay as they were.
    QCOMPARE(w.编辑框姓名->text(), name);
    QCOMPARE(w.选择框欠款->isChecked(), debt);
}

// Another program holding the file: the list says it could not be read, never shows it as empty.
void RegistrationQueryTest::listThatCannotBeReadIsReported() {
    TestDataFolder f;
    AddFilterVisits(f);
    RegistrationQueryWindow w;
    QCOMPARE(w.高级表格1->RowCount(), 8);
    // Shortened so that the blocked read gives up quickly instead of holding up the test.
    DataFile::SetBusyTimeout(50);
    MessageRecorder messages;
    {
        OtherConnection other;
        // Keeps the lock for the duration of the click. The transaction is ended inside the block,
        // so the read further down finds the file free.
        other.Exec(QStringLiteral("BEGIN EXCLUSIVE"));
        w.按钮显示全部->click();
        other.Exec(QStringLiteral("COMMIT"));
    }
    // Restored before the checks, because a failing QCOMPARE leaves the function at once and the
    // short timeout would stay in force.
    DataFile::SetBusyTimeout(5000);
    QCOMPARE(messages.boxes.size(), 1);
    QVERIFY(messages.LastText().startsWith(QStringLiteral("读取病历失败，列表不完整")));
    QCOMPARE(messages.boxes.last().flags, 16);
    // The failure must not stick: with the lock gone the same button lists the header and all
    // seven visits again, without a message.
    messages.Clear();
    w.按钮显示全部->click();
    QVERIFY(messages.boxes.isEmpty());
    QCOMPARE(w.高级表格1->RowCount(), 8);
}

void RegistrationQueryTest::searchTotalsAndShowAll() {
    TestDataFolder f;
    AddFilterVisits(f);
    RegistrationQueryWindow w;
    QCOMPARE(w.高级表格1->RowCount(), 8);

    // The first search with untouched dates lists only this month; no fixture visit is in it.
    w.按钮查找->click();
    // Only the header is left, although the window opened with all seven visits: the untouched
    // dates start to count with the first search.
    QCOMPARE(w.高级表格1->RowCount(), 1);
    QCOMPARE(w.透明标签3->text(), QString("共计：0人次，医疗费总计元，合计欠费 0.00元"));

    // Visits 2, 5 and 6 remain. Fees: 20.50 + 10.00 + 10.00 = 40.50. Debts: 12.50 + 3.00 + 1.00 =
    // 16.50.
    Search(w, "2024-01-01", "2024-12-31", true);
    QCOMPARE(w.透明标签3->text(), QString("共计：3人次，医疗费总计40.5元，合计欠费 16.50元"));

    DoubleClick(w.高级表格1, 1);
    QCOMPARE(w.编辑框门诊号->text(), QString("6"));
    w.按钮显示全部->click();
    QCOMPARE(ListedNumbers(w.高级表格1, RegistrationQueryWindow::ColumnVisitNumber),
             (QList<qint64>{7, 6, 5, 4, 3, 2, 1}));
    // Fees: 20.50 + 6 × 10.00 = 80.50. Debts: the 16.50 of the debt search less the 7.50 of visit
    // 4, which is negative, make 9.00.
    QCOMPARE(w.透明标签3->text(), QString("共计：7人次，医疗费总计80.5元，合计欠费 9.00元"));
    // The detail shows no visit again.
    QCOMPARE(w.编辑框门诊号->text(), QString("0"));
    QCOMPARE(w.编辑框总金额->text(), QString());
    QCOMPARE(w.高级表格3->GetCell(1, 1), QString());
    QCOMPARE(w.高级表格2->GetCell(0, 1), QString(" 姓名： ") + "    " + "   " + "岁   住址： " + "  电话： ");

    // Loads a visit again to show that a search clears the detail just as 显示全部 does. Visit 6 is
    // now in row 2, below visit 7.
    DoubleClick(w.高级表格1, 2);
    QCOMPARE(w.编辑框门诊号->text(), QString("6"));
    Search(w, "2024-01-01", "2024-12-31");
    QCOMPARE(w.编辑框门诊号->text(), QString("0"));
    QCOMPARE(w.编辑框欠费->text(), QString("0.00"));
}

// Loads the longest prescription first and the shortest after it, so that any line not wiped in
// between shows up.
void RegistrationQueryTest::detailOfOneAndFourteenLines() {
    TestDataFolder f;
    AddVisit(f, {.number = 1,
                 .name = "张三",
                 .day = "2024-03-01",
                 .debt = "12.50",
                 .systolic = "140",
                 .diastolic = "90",
                 .fee = "36.00",
                 .lines = 14});
    // Differs from visit 1 in sex, age, pressure, fee and debt, so a value left over from the
    // earlier load would be noticed.
    AddVisit(f, {.number = 2,
                 .name = "李四",
                 .day = "2024-03-02",
                 .sex = "女",
                 .systolic = "120",
                 .diastolic = "80",
                 .fee = "5.50",
                 .lines = 1,
                 .age = "8"});
    RegistrationQueryWindow w;
    const QStringList labels = {"基本情况：", "门诊情况：", "生命体征：",
                                "主  诉：",   "简要病历：", "临床诊断："};
    for (int r = 0; r < 6; ++r)
        QCOMPARE(w.高级表格2->GetCell(r, 0), labels[r]);

    DoubleClick(w.高级表格1, 2); // visit 1, fourteen lines
    QCOMPARE(w.高级表格2->GetCell(0, 1),
             QString(" 姓名： 张三    男   40岁   住址： 东街1号  电话： 13800000000"));
    QCOMPARE(w.高级表格2->GetCell(1, 1), QString(" 就诊时间 ：2024-03-01   门诊号： 1   农合证号： NH001"));
    QCOMPARE(w.高级表格2->GetCell(2, 1), QString(" 体温：36.8 ℃   心率： 72 次/分  血压：140/90mmHg"));
    QCOMPARE(w.高级表格2->GetCell(3, 1), QString(" 咳嗽三天"));
    QCOMPARE(w.高级表格2->GetCell(4, 1), QString(" 咽红"));
    QCOMPARE(w.高级表格2->GetCell(5, 1), QString(" 上呼吸道感染"));
    for (int i = 1; i <= 14; ++i) {
        // Column 0 stays empty; the nine values of a line stand in columns 1 to 9.
        QCOMPARE(w.高级表格3->GetCell(i, 0), QString());
        for (int k = 1; k <= 9; ++k)
            QCOMPARE(w.高级表格3->GetCell(i, k), LineValue(i, k));
    }
    // The block ends at ordinal 157: the named columns after it are intact.
    QCOMPARE(w.编辑框总金额->text(), QString("36.00"));
    QCOMPARE(w.编辑框欠费->text(), QString("12.50"));
    // Both boxes start with the stored debt. During a repayment 欠费 shows what would remain.
    QCOMPARE(w.编辑框欠款->text(), QString("12.50"));

    DoubleClick(w.高级表格1, 1); // visit 2, one line: lines 2 to 14 emptied
    QCOMPARE(w.高级表格2->GetCell(0, 1),
             QString(" 姓名： 李四    女   8岁   住址： 东街1号  电话： 13800000000"));
    for (int k = 1; k <= 9; ++k)
        QCOMPARE(w.高级表格3->GetCell(1, k), LineValue(1, k));
    for (int i = 2; i <= 14; ++i)
        for (int k = 1; k <= 9; ++k)
            QCOMPARE(w.高级表格3->GetCell(i, k), QString());
    QCOMPARE(w.编辑框总金额->text(), QString("5.50"));
    QCOMPARE(w.编辑框欠费->text(), QString("0.00"));
    // Visit 2 owes nothing, so no repayment is offered.
    QCOMPARE(StateOf(w), Hidden);
}

void RegistrationQueryTest::repaymentGroupStates() {
    TestDataFolder f;
    AddVisit(f, {.number = 1, .name = "张三", .day = "2024-03-01", .debt = "12.50"});
    AddVisit(f, {.number = 2, .name = "李四", .day = "2024-03-02", .debt = "3.00"});
    AddVisit(f, {.number = 3, .name = "王五", .day = "2024-03-03"});
    RegistrationQueryWindow w;

    // Visits are listed from the highest number down, so row 3 is visit 1, row 2 visit 2 and row 1
    // visit 3.
    DoubleClick(w.高级表格1, 3);
    QCOMPARE(StateOf(w), Offered);
    StartRepayment(w, "5");
    QCOMPARE(StateOf(w), Entering);
    // The remaining debt follows the typing: 12.50 - 5 = 7.50.
    QCOMPARE(w.编辑框欠费->text(), QString("7.50"));
    // More than the debt may be typed, and the remainder then goes below zero: 12.50 - 20 = -7.50.
    // The refusal comes only with 确定.
    w.编辑框还款金额->setText("20");
    QCOMPARE(w.编辑框欠费->text(), QString("-7.50"));
    // Unticking cancels the entry: the amount is emptied and the stored debt is shown again.
    w.选择框还款->click();
    QCOMPARE(StateOf(w), Offered);
    QCOMPARE(w.编辑框还款金额->text(), QString());
    QCOMPARE(w.编辑框欠费->text(), QString("12.50"));

    // A load ends an entry: another owing visit, and the same visit again.
    StartRepayment(w, "1");
    DoubleClick(w.高级表格1, 2);
    QCOMPARE(StateOf(w), Offered);
    QCOMPARE(w.编辑框欠费->text(), QString("3.00"));
    StartRepayment(w, "1");
    DoubleClick(w.高级表格1, 2);
    QCOMPARE(StateOf(w), Offered);
    QCOMPARE(w.编辑框还款金额->text(), QString());

    DoubleClick(w.高级表格1, 1);
    QCOMPARE(StateOf(w), Hidden);
}

// Repays visit 2 in two steps and then part of visit 6, checking after each that the stored row,
// the filtered list and the detail agree.
void RegistrationQueryTest::repaymentLowersTheDebtAndReloads() {
    TestDataFolder f;
    AddFilterVisits(f);
    MessageRecorder messages;
    RegistrationQueryWindow w;
    Search(w, "2024-01-01", "2024-12-31", true);
    QCOMPARE(ListedNumbers(w.高级表格1, RegistrationQueryWindow::ColumnVisitNumber),
             (QList<qint64>{6, 5, 2}));

    // The row is looked up by visit number, because its place depends on the filters and changes
    // as visits drop out of the list.
    DoubleClick(w.高级表格1, w.高级表格1->FindRow(RegistrationQueryWindow::ColumnVisitNumber, "2"));
    StartRepayment(w, "5");
    // The time is stored in whole seconds, so a payment can seem earlier than the test's own
    // start: one made at 10:00:00.7 is stored as 10:00:00. Going back one second allows for that.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    w.按钮确定->click();
    QCOMPARE(messages.boxes.size(), 1);
    QCOMPARE(messages.boxes[0].text, QString("还款成功！"));
    QCOMPARE(messages.boxes[0].flags, 48);
    QCOMPARE(messages.boxes[0].title, QString());
    // The column holds a number, so 12.50 - 5 reads back as 7.5, while the window writes 7.50.
    QCOMPARE(f.Scalar("select 欠费 from 病历资料库 where 门诊号 = 2"), QString("7.5"));
    QCOMPARE(f.Scalar("select 还款金额 from 病历资料库 where 门诊号 = 2"), QString("5"));
    const QDateTime paidAt = QDateTime::fromString(
        f.Scalar("select 还款时间 from 病历资料库 where 门诊号 = 2"), "yyyy-MM-dd hh:mm:ss");
    QVERIFY(paidAt >= before && paidAt <= QDateTime::currentDateTime().addSecs(1));
    // Relisted by the filters; the detail shows the new debt, so the next repayment starts there.
    QCOMPARE(w.高级表格1->GetCell(w.高级表格1->FindRow(RegistrationQueryWindow::ColumnVisitNumber, "2"), 8),
             QString("7.50"));
    QCOMPARE(w.编辑框欠款->text(), QString("7.50"));
    QCOMPARE(w.编辑框欠费->text(), QString("7.50"));
    QCOMPARE(StateOf(w), Offered);

    // Pays exactly what is left. An amount equal to the debt must be accepted.
    StartRepayment(w, "7.5");
    w.按钮确定->click();
    QCOMPARE(messages.LastText(), QString("还款成功！"));
    QCOMPARE(f.Scalar("select 欠费 from 病历资料库 where 门诊号 = 2"), QString("0"));
    // Holds the latest repayment, not the sum of both, which would be 12.5.
    QCOMPARE(f.Scalar("select 还款金额 from 病历资料库 where 门诊号 = 2"), QString("7.5"));
    // With a debt of 0 the visit no longer meets the debt filter, which is still ticked, and
    // leaves the list.
    QCOMPARE(ListedNumbers(w.高级表格1, RegistrationQueryWindow::ColumnVisitNumber), (QList<qint64>{6, 5}));
    QCOMPARE(StateOf(w), Hidden);

    // Cents without binary noise: 1.00 - 0.70 is stored as 0.3.
    DoubleClick(w.高级表格1, w.高级表格1->FindRow(RegistrationQueryWindow::ColumnVisitNumber, "6"));
    StartRepayment(w, "0.7");
    w.按钮确定->click();
    // Compared inside the database, since plain double arithmetic gives 0.30000000000000004 and
    // turning that into text might hide the difference.
    QCOMPARE(f.Scalar("select 欠费 = 0.3 from 病历资料库 where 门诊号 = 6"), QString("1"));
    // Visits 6 and 5 are left: debts 0.30 + 3.00 = 3.30, fees 10.00 + 10.00 = 20.00.
    QCOMPARE(w.透明标签3->text(), QString("共计：2人次，医疗费总计20元，合计欠费 3.30元"));
}

// The debt in this test is 12.50. Text that is no number is refused first, then amounts that are
// not above zero, then amounts above the debt.
void RegistrationQueryTest::repaymentRefusals_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "请输入正确的还款金额！";
    QTest::newRow("not a number") << "5元"
                                  << "请输入正确的还款金额！";
    QTest::newRow("zero") << "0"
                          << "还款金额必须大于0！";
    // Rounded to cents this is 0.00, so it is refused like a zero although it is greater than 0.
    QTest::newRow("below a cent") << "0.001"
                                  << "还款金额必须大于0！";
    QTest::newRow("negative") << "-3"
                              << "还款金额必须大于0！";
    // One cent more than is owed.
    QTest::newRow("above the debt") << "12.51"
                                    << "还款金额已超出欠款金额";
}

void RegistrationQueryTest::repaymentRefusals() {
    QFETCH(QString, amount);
    QFETCH(QString, message);
    TestDataFolder f;
    AddVisit(f, {.number = 1, .name = "张三", .day = "2024-03-01", .debt = "12.50"});
    MessageRecorder messages;
    RegistrationQueryWindow w;
    DoubleClick(w.高级表格1, 1);
    StartRepayment(w, amount);
    w.按钮确定->click();
    QCOMPARE(messages.Texts(), QStringList{message});
    // Reads the three repayment columns as one text. ifnull is needed because joining a null with
    // || would make the whole result null.
    QCOMPARE(f.Scalar("select ifnull(欠费, 'none') || '/' || ifnull(还款金额, 'none') || '/' || "
                      "ifnull(还款时间, 'none') "
                      "from 病历资料库 where 门诊号 = 1"),
             QString("12.5/none/none"));
    // What the user typed stays, selected with the focus, so the correction is typed over it.
    QCOMPARE(w.编辑框还款金额->text(), amount);
    // focusWidget names the child that would have the focus, so this works although the window is
    // never shown.
    QCOMPARE(w.focusWidget(), w.编辑框还款金额);
    QCOMPARE(w.编辑框还款金额->selectedText(), amount);
    QCOMPARE(StateOf(w), Entering);
}

void RegistrationQueryTest::repaymentOnAVanishedVisitOrFailedStore() {
    TestDataFolder f;
    AddVisit(f, {.number = 1, .name = "张三", .day = "2024-03-01", .debt = "12.50"});
    AddVisit(f, {.number = 2, .name = "李四", .day = "2024-03-02", .debt = "4.00"});
    MessageRecorder messages;
    RegistrationQueryWindow w;

    DoubleClick(w.高级表格1, w.高级表格1->FindRow(RegistrationQueryWindow::ColumnVisitNumber, "1"));
    StartRepayment(w, "5");
    // Makes each update fail inside the database while the visit is still there, which is the case
    // of a store that fails. The trigger is added after the visit was opened.
    f.Exec("create trigger refuse before update on 病历资料库 begin select raise(abort, 'refused'); end");
    w.按钮确定->click();
    QCOMPARE(messages.Texts(), QStringList{"还款未能保存，请重试！"});
    QCOMPARE(messages.boxes[0].flags, 16);
    QCOMPARE(f.Scalar("select 欠费 from 病历资料库 where 门诊号 = 1"), QString("12.5"));
    // The typed amount stays, so the user can press 确定 again.
    QCOMPARE(w.编辑框还款金额->text(), QString("5"));
    f.Exec("drop trigger refuse");

    messages.Clear();
    // Loading another visit ends the entry left open above, so StartRepayment finds the box
    // unticked.
    DoubleClick(w.高级表格1, w.高级表格1->FindRow(RegistrationQueryWindow::ColumnVisitNumber, "2"));
    StartRepayment(w, "1");
    // Removed behind the window's back, so the update meets no row. This must give its own
    // message, not the one for a failed store.
    f.Exec("delete from 病历资料库 where 门诊号 = 2");
    w.按钮确定->click();
    QCOMPARE(messages.Texts(), QStringList{"未找到此次门诊记录，无法还款！"});
    // Only visit 1 is left: the refused repayment did not bring the deleted visit back.
    QCOMPARE(f.Scalar("select count(*) from 病历资料库"), QString("1"));
}

void RegistrationQueryTest::deletion() {
    TestDataFolder f;
    AddFilterVisits(f);
    // A stock row to show at the end that deleting a visit does not touch the stock.
    f.Exec("insert into 库存表 (药品ID, 商品名, 最新库存, 累计出库) values ('1', '阿莫西林', 10, 5)");
    MessageRecorder messages;
    RegistrationQueryWindow w;

    // No data row current: nothing happens.
    w.高级表格1->SetCursor(0, 1);
    w.按钮删除->click();
    QVERIFY(messages.boxes.isEmpty());

    Search(w, "2024-01-01", "2024-12-31", true);
    const int row = w.高级表格1->FindRow(RegistrationQueryWindow::ColumnVisitNumber, "2");
    DoubleClick(w.高级表格1, row);
    QCOMPARE(StateOf(w), Offered);

    // Answers the next box only. After Cancel the row, the filtered list and the open detail must
    // all be as before.
    messages.Answer(MessageCancel);
    w.按钮删除->click();
    QCOMPARE(messages.boxes.size(), 1);
    QCOMPARE(messages.boxes[0].text, QString("确定要删除李四的此次门诊记录吗？"));
    QCOMPARE(messages.boxes[0].flags, 33);
    QCOMPARE(messages.boxes[0].title, QString("警告"));
    QCOMPARE(f.Scalar("select count(*) from 病历资料库"), QString("7"));
    QCOMPARE(ListedNumbers(w.高级表格1, RegistrationQueryWindow::ColumnVisitNumber),
             (QList<qint64>{6, 5, 2}));
    QCOMPARE(w.编辑框门诊号->text(), QString("2"));

    w.按钮删除->click(); // OK
    QCOMPARE(messages.boxes.size(), 2);
    QCOMPARE(f.Scalar("select count(*) from 病历资料库 where 门诊号 = 2"), QString("0"));
    // The full list follows the filtered one; nothing of the deleted visit stays on show.
    QCOMPARE(ListedNumbers(w.高级表格1, RegistrationQueryWindow::ColumnVisitNumber),
             (QList<qint64>{7, 6, 5, 4, 3, 1}));
    QCOMPARE(w.编辑框门诊号->text(), QString("0"));
    QCOMPARE(w.编辑框欠款->text(), QString("0.00"));
    QCOMPARE(w.编辑框欠费->text(), QString("0.00"));
    QCOMPARE(w.高级表格3->GetCell(1, 1), QString());
    QCOMPARE(StateOf(w), Hidden);
    // The medicine of the deleted visit is not booked back: the stock is still 10.
    QCOMPARE(f.Scalar("select 最新库存 from 库存表"), QString("10"));
}

void RegistrationQueryTest::deletionOfAVisitGoneMeanwhile() {
    TestDataFolder f;
    AddVisit(f, {.number = 1, .name = "张三", .day = "2024-03-01"});
    AddVisit(f, {.number = 2, .name = "李四", .day = "2024-03-02"});
    MessageRecorder messages;
    RegistrationQueryWindow w;
    // Deleted after the window has read its list, so the grid still shows a visit that no longer
    // exists.
    f.Exec("delete from 病历资料库 where 门诊号 = 2");
    // No detail is opened here: the deletion goes by the current row of the list.
    w.高级表格1->SetCursor(w.高级表格1->FindRow(RegistrationQueryWindow::ColumnVisitNumber, "2"), 1);
    w.按钮删除->click();
    QCOMPARE(messages.Texts(),
             (QStringList{"确定要删除李四的此次门诊记录吗？", "删除失败：李四的此次门诊记录未能删除。"}));
    // The list is read again even though the deletion failed, so the stale row disappears.
    QCOMPARE(ListedNumbers(w.高级表格1, RegistrationQueryWindow::ColumnVisitNumber), (QList<qint64>{1}));
}

// Uses Key_Return and Key_Enter, the main and the keypad key, since both have to press a button.
void RegistrationQueryTest::enterOnAButtonPressesIt() {
    TestDataFolder f;
    AddFilterVisits(f);
    MessageRecorder messages;
    RegistrationQueryWindow w;
    w.日期框1->setDate(QDate(2024, 1, 1));
    w.日期框2->setDate(QDate(2024, 12, 31));
    w.编辑框姓名->setText("李");
    w.按钮查找->setFocus();
    QTest::keyClick(w.按钮查找, Qt::Key_Return);
    QCOMPARE(ListedNumbers(w.高级表格1, RegistrationQueryWindow::ColumnVisitNumber), (QList<qint64>{2}));

    DoubleClick(w.高级表格1, 1);
    StartRepayment(w, "2.5");
    w.按钮确定->setFocus();
    QTest::keyClick(w.按钮确定, Qt::Key_Enter);
    QCOMPARE(messages.Texts(), QStringList{"还款成功！"});
    // 12.50 - 2.5 = 10, stored without decimals.
    QCOMPARE(f.Scalar("select 欠费 from 病历资料库 where 门诊号 = 2"), QString("10"));

    w.按钮显示全部->setFocus();
    QTest::keyClick(w.按钮显示全部, Qt::Key_Return);
    // The header and all seven visits, although the last search was for 李.
    QCOMPARE(w.高级表格1->RowCount(), 8);
}

// Ticking 还款 puts the caret in the amount; Enter goes on to 确定 and Enter there repays.
void RegistrationQueryTest::repaymentFromTheKeyboard() {
    TestDataFolder f;
    AddVisit(f, {.number = 1, .name = "张三", .day = "2024-03-01", .debt = "12.50"});
    MessageRecorder messages;
    RegistrationQueryWindow w;
    // The only test here that shows its window.
    w.show();
    DoubleClick(w.高级表格1, 1);
    w.选择框还款->click();
    QCOMPARE(w.focusWidget(), w.编辑框还款金额);
    // Keys go to whichever control has the focus, not to a named one, so a wrong step in the focus
    // order breaks the test.
    QTest::keyClicks(w.focusWidget(), "5");
    QTest::keyClick(w.focusWidget(), Qt::Key_Return);
    QCOMPARE(w.focusWidget(), w.按钮确定);
    QTest::keyClick(w.focusWidget(), Qt::Key_Return);
    QCOMPARE(messages.Texts(), QStringList{"还款成功！"});
    QCOMPARE(f.Scalar("select 欠费 from 病历资料库 where 门诊号 = 1"), QString("7.5"));
}

// Each row names a list column, a text for it and whether a readable font size exists that fits
// the text in.
void RegistrationQueryTest::listTextsFitTheirColumns_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::newRow("six-digit running number") << 0 << "200000" << true;
    QTest::newRow("visit day") << 4 << "2026-12-21" << true;
    QTest::newRow("fee in the ten thousands") << 6 << "12345.67" << true;
    QTest::newRow("debt in the thousands") << 8 << "-1234.56" << true;
    QTest::newRow("short diagnosis") << 5 << "上呼吸道感染" << true;
    // Too long for any readable size: drawn in the list's font and cut.
    QTest::newRow("long diagnosis") << 5 << "急性上呼吸道感染伴扁桃体化脓性炎症" << false;
}

void RegistrationQueryTest::listTextsFitTheirColumns() {
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, fits);
    TestDataFolder f;
    RegistrationQueryWindow w;
    Grid* list = w.高级表格1;
    // A cell's text gets its column less the grid line and the style's text margins.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    // The margin counts on both sides. With a frame margin of 2, for example, margin is 3 and a
    // column of 50 leaves 50 - 1 - 6 = 43 pixels.
    const int width = list->GetColumnWidth(column) - 1 - 2 * margin;
    const QFont font = FittedCellFont(list->font(), text, width);
    // Checked both ways: a text marked as not fitting must really be wider than its column in the
    // font returned.
    QCOMPARE(QFontMetrics(font).horizontalAdvance(text) <= width, fits);
    // QFontInfo gives the size really used, in pixels, even where the font was set in points. 10
    // is the smallest size accepted.
    QVERIFY(QFontInfo(font).pixelSize() >= 10);
    // A text that cannot fit keeps the list's own font and is not shrunk to the smallest size
    // first.
    if (!fits) QCOMPARE(font, list->font());
}

QTEST_MAIN(RegistrationQueryTest)
#include "records_registration_query.moc"
