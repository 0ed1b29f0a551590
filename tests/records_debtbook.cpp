// The debt book: its lists and filters, the totals line, and the repayment of one visit.
#include "core/AppState.h"
#include "core/text/Text.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageBox.h"
#include "records/DebtBookWindow.h"
#include "tests/support/VisitFixtures.h"
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The time is stored exactly as given, which lets a test plant an unpadded one such as "2024-4-2
// 9:05". The debt is left alone, so a visit can have a repayment and still owe.
void Repaid(TestDataFolder& f, qint64 number, double amount, const QString& at) {
    f.Exec("update 病历资料库 set 还款金额 = ?, 还款时间 = ? where 门诊号 = ?", {amount, at, number});
}

// Debts and repayments of every kind, and visits that never belong in the book.
void AddBookVisits(TestDataFolder& f) {
    Transaction fixture(f.File()); // one commit: the table of cases makes many data files
    // Visits 1, 5 and 7 only owe, 2 was only repaid, and 3 has both. Visit 5 is dated in February,
    // just outside the March range that many cases use. The expected lists and sums in the tests
    // below depend on these rows, so a change here has to be carried through to them.
    AddVisit(f, {.number = 1, .name = "张三", .day = "2024-03-01", .shortCode = "ZS", .debt = "12.50"});
    AddVisit(f, {.number = 2, .name = "李四", .day = "2024-03-15", .shortCode = "LS"});
    Repaid(f, 2, 5, "2024-03-20 10:00:00");
    AddVisit(f, {.number = 3, .name = "王五", .day = "2024-03-31", .shortCode = "WW", .debt = "3.00"});
    Repaid(f, 3, 2, "2024-4-2 9:05");
    // Shares 张 with visit 1 but has a negative debt, so a search by that name shows whether the
    // filter on the debt still applies.
    AddVisit(f, {.number = 4, .name = "张小安", .day = "2024-04-01", .shortCode = "ZXA", .debt = "-7.50"});
    AddVisit(f, {.number = 5, .name = "赵六", .day = "2024-02-29", .shortCode = "ZL", .debt = "4.00"});
    AddVisit(f, {.number = 6, .name = "钱七", .day = "2024-03-10", .shortCode = "QQ"});
    AddVisit(f, {.number = 7, .name = "O'Neil", .day = "2024-03-20", .debt = "1.00"});
    // Its debt is turned into an empty text by the next statement. SQLite ranks any text above any
    // number, so a bare "greater than 0" would take this visit for a debtor.
    AddVisit(f, {.number = 8, .name = "孙八", .day = "2024-03-05", .shortCode = "SB"});
    // An empty text an older writer left in the number column is no debt.
    f.Exec("update 病历资料库 set 欠费 = '' where 门诊号 = 8");
    QVERIFY(fixture.Commit());
}

// With both flags left false the list takes visits that have a debt or a repayment. The filters
// are set first and the search button last, so the list is read with all of them in place.
void Find(DebtBookWindow& w, const QString& name, const QString& from, const QString& to, bool debt = false,
          bool repaid = false) {
    w.编辑框1->setText(name);
    w.日期框1->setDate(QDate::fromString(from, Qt::ISODate));
    w.日期框2->setDate(QDate::fromString(to, Qt::ISODate));
    w.选择框有欠款->setChecked(debt);
    w.选择框已还款->setChecked(repaid);
    w.按钮查找->click();
}

// The bottom strip's states.
enum Strip { Waiting, LoadedWithoutDebt, Offered, Entering, Broken };

// Reads the state from the widgets alone. isVisibleTo is used because many tests never show the
// window, and isVisible would then be false throughout. The widgets of a group must agree, and
// entry is valid only with the box offered and ticked; any other mix is Broken. With both groups
// hidden, the label's text tells Waiting from LoadedWithoutDebt.
Strip StripOf(DebtBookWindow& w) {
    const bool entry = w.还款->isVisibleTo(&w);
    if (entry != w.编辑框还款金额->isVisibleTo(&w) || entry != w.按钮确定->isVisibleTo(&w)) return Broken;
    const bool offered = w.选择框1->isVisibleTo(&w);
    if (offered != w.编辑框欠款金额->isVisibleTo(&w) || offered != w.透明标签9->isVisibleTo(&w))
        return Broken;
    if (entry) return offered && w.选择框1->isChecked() ? Entering : Broken;
    if (offered) return w.选择框1->isChecked() ? Broken : Offered;
    return w.透明标签8->text() == QStringLiteral("双击患者所在行进行还款") ? Waiting : LoadedWithoutDebt;
}

// The order matters: the double-click loads the visit, the tick opens the entry, and only then can
// an amount be typed. Setting the text already runs the window's check, so an amount above the
// debt brings its message here, before anything is confirmed.
void StartRepayment(DebtBookWindow& w, qint64 number, const QString& amount) {
    DoubleClick(w.高级表格1,
                w.高级表格1->FindRow(DebtBookWindow::ColumnVisitNumber, QString::number(number)));
    w.选择框1->click();
    w.编辑框还款金额->setText(amount);
}

// A column name cannot be bound as a parameter, so it is put into the text and only the number is
// bound. Numbers read back without trailing zeros, 12.50 as "12.5", and an unset column reads as
// an empty string.
QString Stored(TestDataFolder& f, const char* column, qint64 number) {
    return f.Scalar(
        QStringLiteral("select %1 from 病历资料库 where 门诊号 = ?").arg(QString::fromUtf8(column)),
        {number});
}

} // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once for each
// row it added. The two names must stay paired.
class DebtBookTest : public QObject {
    Q_OBJECT
  private slots:
    void firstOpeningListsThisYearsDebtsAndRepayments();
    void listModes_data();
    void listModes();
    void showAllIsKeptForTheNextOpening();
    void rowsAndTotalsLine();
    void checkBoxesExcludeEachOther();
    void repaymentAndItsOverrun();
    void repaymentQuestionCancelled();
    void refusedAmountsWriteNothing_data();
    void refusedAmountsWriteNothing();
    void vanishedVisitOrFailedStoreIsReported();
    void repaymentFromTheKeyboard();
    void printsTheList();
};

void DebtBookTest::firstOpeningListsThisYearsDebtsAndRepayments() {
    TestDataFolder f;
    AppState.ClinicName = "阳光诊所";
    // The window starts with the range from 1 January to today, so the fixture dates are worked
    // out from the current day. Fixed dates would drop out of the list when the year changes.
    const QDate today = QDate::currentDate();
    const QString newYear = DateText(QDate(today.year(), 1, 1));
    AddVisit(f,
             {.number = 1, .name = "张三", .day = DateText(QDate(today.year() - 1, 12, 31)), .debt = "5.00"});
    // Dated on the first day of the range, while visit 1 lies one day before it. Together they pin
    // down the lower end: 2 is listed and 1 is not.
    AddVisit(f, {.number = 2, .name = "李四", .day = newYear, .debt = "6.00"});
    AddVisit(f, {.number = 3, .name = "王五", .day = DateText(today)});
    Repaid(f, 3, 4, DateTimeText(QDateTime::currentDateTime()));
    AddVisit(f, {.number = 4, .name = "赵六", .day = DateText(today)});
    DebtBookWindow w;

    QCOMPARE(w.windowTitle(), QString("阳光诊所业务管理系统   欠费管理"));
    QCOMPARE(w.透明标签1->text(), QString("电子记账明细"));
    QCOMPARE(w.日期框1->date(), QDate(today.year(), 1, 1));
    QCOMPARE(w.日期框2->date(), today);
    QVERIFY(!w.选择框有欠款->isChecked() && !w.选择框已还款->isChecked());
    // These two boxes are never shown to the user. They hold the number and the debt of the visit
    // that was loaded, and later checks read them to see whether a visit is loaded.
    QVERIFY(!w.编辑框门诊号->isVisibleTo(&w) && !w.编辑框欠款金额1->isVisibleTo(&w));
    QCOMPARE(StripOf(w), Waiting);
    // Visit 4 is dated today but has neither debt nor repayment, so it is missing. The higher
    // visit number comes first.
    QCOMPARE(ListedNumbers(w.高级表格1, DebtBookWindow::ColumnVisitNumber), (QList<qint64>{3, 2}));

    // The header row is no visit.
    DoubleClick(w.高级表格1, 0);
    QCOMPARE(w.编辑框门诊号->text(), QString());
    QCOMPARE(StripOf(w), Waiting);
}

void DebtBookTest::listModes_data() {
    QTest::addColumn<bool>("showAll");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("debt");
    QTest::addColumn<bool>("repaid");
    QTest::addColumn<bool>("withIndex");
    // The expected numbers are in list order, which goes by visit number downwards and not by
    // date: 7 of 20 March stands above 3 of 31 March.
    QTest::addColumn<QList<qint64>>("listed");
    // Never listed: 4 (a negative debt), 6 (nothing owed or repaid), 8 (an empty text as debt).
    QTest::newRow("debt or repayment, March")
        << false << ""
        << "2024-03-01"
        << "2024-03-31" << false << false << true << QList<qint64>{7, 3, 2, 1};
    // The range is a single day, so visit 3 appears only if both the first and the last day count.
    QTest::newRow("both ends included") << false << ""
                                        << "2024-03-31"
                                        << "2024-03-31" << false << false << true << QList<qint64>{3};
    QTest::newRow("有欠款") << false << ""
                            << "2024-03-01"
                            << "2024-03-31" << true << false << true << QList<qint64>{7, 3, 1};
    // Visit 3 was repaid in April, yet it is listed for March: the range applies to the day of the
    // visit, not to the day of the repayment.
    QTest::newRow("已还款") << false << ""
                            << "2024-03-01"
                            << "2024-03-31" << false << true << true << QList<qint64>{3, 2};
    // Two visits match 张 in this year, but number 4 has a negative debt, which leaves only number
    // 1.
    QTest::newRow("part of a name") << false << "张"
                                    << "2024-01-01"
                                    << "2024-12-31" << false << false << true << QList<qint64>{1};
    // No name contains "ww"; the match comes from the short code WW, so case must not matter.
    QTest::newRow("short code in lower case") << false << "ww"
                                              << "2024-01-01"
                                              << "2024-12-31" << false << false << true << QList<qint64>{3};
    QTest::newRow("quote is plain text") << false << "O'Neil"
                                         << "2024-01-01"
                                         << "2024-12-31" << false << false << true << QList<qint64>{7};
    QTest::newRow("nothing in the range") << false << ""
                                          << "2025-01-01"
                                          << "2025-12-31" << false << false << true << QList<qint64>{};
    // Each filter alone would shorten the list: the name, the single day and the debt box. All
    // five listable visits must still appear.
    QTest::newRow("显示全部 ignores the filters")
        << true << "张"
        << "2024-03-31"
        << "2024-03-31" << true << false << true << QList<qint64>{7, 5, 3, 2, 1};
    // A data file made before the debt index lists the same rows from the table.
    QTest::newRow("有欠款, file without the index")
        << false << ""
        << "2024-03-01"
        << "2024-03-31" << true << false << false << QList<qint64>{7, 3, 1};
    QTest::newRow("显示全部, file without the index")
        << true << ""
        << "2024-03-01"
        << "2024-03-31" << false << false << false << QList<qint64>{7, 5, 3, 2, 1};
}

void DebtBookTest::listModes() {
    QFETCH(bool, showAll);
    QFETCH(QString, name);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, debt);
    QFETCH(bool, repaid);
    QFETCH(bool, withIndex);
    QFETCH(QList<qint64>, listed);
    TestDataFolder f;
    // The index is dropped before the visits are written, so this data file never holds an indexed
    // row. The lists expected from it are the same as with the index.
    if (!withIndex) f.Exec("drop index 病历资料库_欠款");
    AddBookVisits(f);
    DebtBookWindow w;
    Find(w, name, from, to, debt, repaid);
    // Pressed after the search, so the filters are still filled in when the list switches to
    // everything and would show if they still counted.
    if (showAll) w.按钮显示全部->click();
    // The mode is kept in AppState and not in the window, which is how it reaches a window opened
    // later.
    QCOMPARE(AppState.DebtListMode, showAll ? DebtListing::All : DebtListing::Filtered);
    QCOMPARE(ListedNumbers(w.高级表格1, DebtBookWindow::ColumnVisitNumber), listed);
    // The first column counts down: with 4 rows the top one shows 4 and the bottom one 1, so the
    // newest visit carries the total count.
    for (int r = 1; r <= listed.size(); ++r)
        QCOMPARE(w.高级表格1->GetCell(r, 0), QString::number(listed.size() - r + 1));
}

void DebtBookTest::showAllIsKeptForTheNextOpening() {
    TestDataFolder f;
    AddBookVisits(f);
    {
        DebtBookWindow w;
        QCOMPARE(ListedNumbers(w.高级表格1, DebtBookWindow::ColumnVisitNumber),
                 QList<qint64>{}); // 2024 is not this year
        // The first window is destroyed at the end of this block, so the second one can know the
        // mode only from the shared state.
        w.按钮显示全部->click();
    }
    DebtBookWindow again;
    QCOMPARE(ListedNumbers(again.高级表格1, DebtBookWindow::ColumnVisitNumber),
             (QList<qint64>{7, 5, 3, 2, 1}));
}

void DebtBookTest::rowsAndTotalsLine() {
    TestDataFolder f;
    AddBookVisits(f);
    DebtBookWindow w;
    // With no rows the two sums are left blank and not written as 0.
    QCOMPARE(w.透明标签5->text(), QString("共为您找到：0条记录，累计欠款：元，累计还款元。"));
    w.按钮显示全部->click();
    Grid* g = w.高级表格1;

    const QStringList header = {"序号",       "姓名",     "性别",     "年龄",     "住址",
                                "门诊号",     "就诊时间", "总金额",   "欠费金额", "还款金额",
                                "优惠或报销", "还款时间", "临床诊断", "患者ID"};
    const QList<int> widths = {40, 70, 50, 50, 90, 50, 80, 60, 60, 60, 0, 135, 200, 50};
    // The column for 优惠或报销 has width 0. It is hidden but keeps its place, so the columns behind
    // it, such as the time of repayment, keep their indexes.
    for (int c = 0; c < header.size(); ++c) {
        QCOMPARE(g->GetCell(0, c), header[c]);
        QCOMPARE(g->GetColumnWidth(c), widths[c]);
    }
    // Listed through its repayment: no debt shown; the time as stored, in the full form.
    const QStringList second = {"2",
                                "李四",
                                "男",
                                "40",
                                "东街1号",
                                "2",
                                "2024-03-15",
                                "10.00",
                                "",
                                "5.00",
                                "",
                                "2024-03-20 10:00:00",
                                "上呼吸道感染",
                                "1"};
    // The leading "2" is the running number, not the visit number: the list is 7, 5, 3, 2, 1,
    // numbered 5 down to 1, and visit 2 happens to get 2. The sex, age, address, total and
    // diagnosis are not set by AddBookVisits and come from the defaults of AddVisit.
    for (int c = 0; c < second.size(); ++c)
        QCOMPARE(g->GetCell(w.高级表格1->FindRow(DebtBookWindow::ColumnVisitNumber, "2"), c), second[c]);
    QCOMPARE(
        g->GetCell(w.高级表格1->FindRow(DebtBookWindow::ColumnVisitNumber, "3"), DebtBookWindow::ColumnDebt),
        QString("3.00"));
    // Stored as "2024-4-2 9:05", shown padded and with seconds. Only the display changes;
    // repaymentQuestionCancelled finds the stored text as it was.
    QCOMPARE(g->GetCell(w.高级表格1->FindRow(DebtBookWindow::ColumnVisitNumber, "3"),
                        DebtBookWindow::ColumnRepaidAt),
             QString("2024-04-02 09:05:00"));
    const QModelIndex debtCell = g->model()->index(
        w.高级表格1->FindRow(DebtBookWindow::ColumnVisitNumber, "1"), DebtBookWindow::ColumnDebt);
    QCOMPARE(debtCell.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    const QModelIndex repaidCell = g->model()->index(
        w.高级表格1->FindRow(DebtBookWindow::ColumnVisitNumber, "2"), DebtBookWindow::ColumnRepaid);
    // The colours are read through the model, as a view would ask for them, so no window has to be
    // painted.
    QCOMPARE(repaidCell.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(128, 128, 0));
    // The sums of the cells shown: 12.50 + 3.00 + 4.00 + 1.00, and 5.00 + 2.00.
    QCOMPARE(w.透明标签5->text(), QString("共为您找到：5条记录，累计欠款：20.5元，累计还款7元。"));
}

void DebtBookTest::checkBoxesExcludeEachOther() {
    TestDataFolder f;
    DebtBookWindow w;
    w.选择框有欠款->click();
    w.选择框已还款->click();
    QVERIFY(!w.选择框有欠款->isChecked() && w.选择框已还款->isChecked());
    w.选择框有欠款->click();
    QVERIFY(w.选择框有欠款->isChecked() && !w.选择框已还款->isChecked());
    // A click on the ticked box clears it, so both boxes may be off. A pair of radio buttons could
    // not return to that state, which lists debts and repayments together.
    w.选择框有欠款->click();
    QVERIFY(!w.选择框有欠款->isChecked() && !w.选择框已还款->isChecked());
}

void DebtBookTest::repaymentAndItsOverrun() {
    TestDataFolder f;
    AddBookVisits(f);
    MessageRecorder messages;
    DebtBookWindow w;
    w.按钮显示全部->click();

    DoubleClick(w.高级表格1,
                w.高级表格1->FindRow(DebtBookWindow::ColumnVisitNumber, "2")); // repaid, owes nothing
    // Visit 2 is loaded and named in the label, but with no debt the box that starts a repayment
    // stays hidden.
    QCOMPARE(StripOf(w), LoadedWithoutDebt);
    QCOMPARE(w.透明标签8->text(), QString("患者 李四 本次就诊欠款"));

    DoubleClick(w.高级表格1, w.高级表格1->FindRow(DebtBookWindow::ColumnVisitNumber, "1"));
    QCOMPARE(StripOf(w), Offered);
    QCOMPARE(w.编辑框欠款金额->text(), QString("12.50"));
    QCOMPARE(w.透明标签8->text(), QString("患者 张三 本次就诊欠款"));
    w.选择框1->click();
    QCOMPARE(StripOf(w), Entering);
    w.编辑框还款金额->setText("5.1");
    // The remaining debt follows the typing: 12.50 − 5.1 = 7.4 is shown before anything is stored.
    QCOMPARE(w.编辑框欠款金额->text(), QString("7.4"));
    // The stored time has whole seconds, so a payment made at 10:00:00.7 is kept as 10:00:00,
    // which is earlier than the moment just read. Taking one second off makes room for that.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    w.按钮确定->click();
    QCOMPARE(messages.Texts(), (QStringList{"您确定患者张三要还款吗？", "还款成功！"}));
    QCOMPARE(messages.boxes[0].flags, 1);
    QCOMPARE(messages.boxes[0].title, QString("警告"));
    QCOMPARE(messages.boxes[1].flags, 48);
    QCOMPARE(messages.boxes[1].title, QString("提示！"));
    // Cents in double precision: 12.50 - 5.10 is 7.4, not a single-precision 7.40000009.
    QCOMPARE(Stored(f, "欠费", 1), QString("7.4"));
    QCOMPARE(Stored(f, "还款金额", 1), QString("5.1"));
    const QDateTime paidAt = QDateTime::fromString(Stored(f, "还款时间", 1), "yyyy-MM-dd hh:mm:ss");
    QVERIFY(paidAt >= before && paidAt <= QDateTime::currentDateTime().addSecs(1));
    // The hidden box with the loaded debt is emptied too, so the next repayment has to load its
    // visit afresh.
    QVERIFY(w.编辑框还款金额->text().isEmpty() && w.编辑框欠款金额->text().isEmpty() &&
            w.编辑框欠款金额1->text().isEmpty());
    QVERIFY(!w.选择框1->isVisibleTo(&w) && !w.选择框1->isChecked() && !w.按钮确定->isVisibleTo(&w));
    QCOMPARE(w.透明标签8->text(), QString("患者 张三 本次就诊欠款"));
    // Relisted with the new amounts; the cursor stays on the visit.
    QCOMPARE(w.高级表格1->CursorRow(), w.高级表格1->FindRow(DebtBookWindow::ColumnVisitNumber, "1"));
    QCOMPARE(w.高级表格1->GetCell(w.高级表格1->FindRow(DebtBookWindow::ColumnVisitNumber, "1"),
                                  DebtBookWindow::ColumnDebt),
             QString("7.40"));
    QCOMPARE(w.高级表格1->GetCell(w.高级表格1->FindRow(DebtBookWindow::ColumnVisitNumber, "1"),
                                  DebtBookWindow::ColumnRepaid),
             QString("5.10"));

    // The same visit again loads its new debt; more than it is refused at once.
    messages.Clear();
    // The debt is now 7.4, so 8 is refused while it is being typed, with no click on confirm. The
    // amount is emptied and the remaining debt goes back to 7.4, ready for another try.
    StartRepayment(w, 1, "8");
    QCOMPARE(messages.Texts(), QStringList{"还款金额已超出欠款金额"});
    QCOMPARE(messages.boxes[0].flags, 0);
    QCOMPARE(messages.boxes[0].title, QString("提示"));
    QCOMPARE(w.编辑框还款金额->text(), QString());
    QCOMPARE(w.编辑框欠款金额->text(), QString("7.4"));
    QCOMPARE(Stored(f, "欠费", 1), QString("7.4"));

    // The whole debt is accepted; the visit stays listed through its repayment.
    w.编辑框还款金额->setText("7.40");
    w.按钮确定->click();
    QCOMPARE(messages.LastText(), QString("还款成功！"));
    QCOMPARE(Stored(f, "欠费", 1), QString("0"));
    // The column holds the last repayment, not the sum: 7.4 replaces the earlier 5.1. The totals
    // line therefore gives 7.4 + 5 + 2 = 14.4 repaid, and 3 + 4 + 1 = 8 still owed.
    QCOMPARE(Stored(f, "还款金额", 1), QString("7.4"));
    // Row 0 is the header, so 1 or more means that the visit was found. Its debt is 0 now, and
    // that cell is shown empty.
    QVERIFY(w.高级表格1->FindRow(DebtBookWindow::ColumnVisitNumber, "1") >= 1);
    QCOMPARE(w.高级表格1->GetCell(w.高级表格1->FindRow(DebtBookWindow::ColumnVisitNumber, "1"),
                                  DebtBookWindow::ColumnDebt),
             QString());
    QCOMPARE(w.透明标签5->text(), QString("共为您找到：5条记录，累计欠款：8元，累计还款14.4元。"));
}

void DebtBookTest::repaymentQuestionCancelled() {
    TestDataFolder f;
    AddBookVisits(f);
    MessageRecorder messages;
    DebtBookWindow w;
    w.按钮显示全部->click();
    StartRepayment(w, 3, "1");
    // Queued after StartRepayment, whose amount of 1 is within the debt of 3 and brings no box, so
    // the Cancel goes to the question asked by the next click.
    messages.Answer(MessageCancel);
    w.按钮确定->click();
    QCOMPARE(messages.Texts(), QStringList{"您确定患者王五要还款吗？"});
    QCOMPARE(Stored(f, "欠费", 3), QString("3"));
    QCOMPARE(Stored(f, "还款金额", 3), QString("2"));
    QCOMPARE(Stored(f, "还款时间", 3), QString("2024-4-2 9:05"));
    // Cancel keeps the entry open with the amount of 1 and the remaining 3 − 1 = 2, so the user
    // can confirm again without loading the visit.
    QCOMPARE(StripOf(w), Entering);
    QCOMPARE(w.编辑框还款金额->text(), QString("1"));
    QCOMPARE(w.编辑框欠款金额->text(), QString("2"));
}

void DebtBookTest::refusedAmountsWriteNothing_data() {
    // Every number here is below the debt of 3, so the check for too large an amount, which runs
    // during typing, stays silent and only the check on confirming speaks.
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "请输入正确的还款金额！";
    // A leading digit is not enough: the whole text has to be a number, so this is not taken as 5.
    QTest::newRow("not a number") << "5元"
                                  << "请输入正确的还款金额！";
    QTest::newRow("zero") << "0"
                          << "还款金额必须大于0！";
    // 0.004 is above zero as typed but comes to 0.00 in cents, and it gets the same answer as a
    // plain zero.
    QTest::newRow("less than a cent") << "0.004"
                                      << "还款金额必须大于0！";
    QTest::newRow("negative") << "-3"
                              << "还款金额必须大于0！";
}

void DebtBookTest::refusedAmountsWriteNothing() {
    QFETCH(QString, amount);
    QFETCH(QString, message);
    TestDataFolder f;
    AddBookVisits(f);
    MessageRecorder messages;
    DebtBookWindow w;
    w.按钮显示全部->click();
    StartRepayment(w, 3, amount);
    w.按钮确定->click();
    // No question: the last real repayment stays.
    QCOMPARE(messages.Texts(), QStringList{message});
    QCOMPARE(Stored(f, "欠费", 3), QString("3"));
    QCOMPARE(Stored(f, "还款金额", 3), QString("2"));
    QCOMPARE(Stored(f, "还款时间", 3), QString("2024-4-2 9:05"));
    // The refused amount stays in the box and is selected whole, so the next key typed replaces
    // it.
    QCOMPARE(StripOf(w), Entering);
    QCOMPARE(w.编辑框还款金额->text(), amount);
    QCOMPARE(w.编辑框还款金额->selectedText(), amount);
}

void DebtBookTest::vanishedVisitOrFailedStoreIsReported() {
    TestDataFolder f;
    AddBookVisits(f);
    MessageRecorder messages;
    DebtBookWindow w;
    w.按钮显示全部->click();

    StartRepayment(w, 1, "5");
    // Created once the visit is loaded, so the window reaches the write with a valid amount and
    // the data file itself turns it down. The trigger blocks updates only and does not hinder the
    // delete further down.
    f.Exec("create trigger refuse before update on 病历资料库 begin select raise(abort, 'refused'); end");
    w.按钮确定->click();
    QCOMPARE(messages.LastText(), QString("还款未能保存，请重试！"));
    QCOMPARE(messages.boxes.last().flags, 16);
    QCOMPARE(Stored(f, "欠费", 1), QString("12.5"));
    QCOMPARE(Stored(f, "还款金额", 1), QString());
    // A failed write leaves the strip as it was, and the second click on confirm below uses that
    // same open entry.
    QCOMPARE(StripOf(w), Entering);
    QCOMPARE(w.编辑框还款金额->text(), QString("5"));
    // Removed so that the missing visit is the only thing that can stop the next attempt.
    f.Exec("drop trigger refuse");

    // Deleted meanwhile (in the registration query): reported, nothing written, nothing repaid.
    messages.Clear();
    f.Exec("delete from 病历资料库 where 门诊号 = 1");
    w.按钮确定->click();
    // The question still comes first; that the visit is gone shows only after the user agrees.
    QCOMPARE(messages.Texts(), (QStringList{"您确定患者张三要还款吗？", "未找到此次门诊记录，无法还款！"}));
    QCOMPARE(f.Scalar("select count(*) from 病历资料库 where 门诊号 = 1"), QString("0"));
    QCOMPARE(StripOf(w), Entering);

    // Its row, double-clicked again, offers nothing.
    messages.Clear();
    // The list was not read again after the failure, so the deleted visit still has a row to
    // double-click. Loading it finds nothing, puts the strip back to Waiting and empties the
    // hidden debt box.
    DoubleClick(w.高级表格1, w.高级表格1->FindRow(DebtBookWindow::ColumnVisitNumber, "1"));
    QCOMPARE(messages.Texts(), QStringList{"未找到门诊号为 1 的就诊记录，它可能已被删除。"});
    QCOMPARE(StripOf(w), Waiting);
    QCOMPARE(w.编辑框欠款金额1->text(), QString());
}

void DebtBookTest::repaymentFromTheKeyboard() {
    TestDataFolder f;
    AddBookVisits(f);
    MessageRecorder messages;
    DebtBookWindow w;
    w.按钮显示全部->click();
    w.show();
    // Focus checks need an active window, so the window is shown and activated here, unlike in the
    // other tests of this class.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.高级表格1->setFocus();
    w.高级表格1->SetCursor(w.高级表格1->FindRow(DebtBookWindow::ColumnVisitNumber, "5"), 1);
    // Enter on the row does the work of a double-click: it loads the visit and moves the focus to
    // the box that starts the repayment.
    QTest::keyClick(w.高级表格1, Qt::Key_Return);
    QCOMPARE(StripOf(w), Offered);
    QCOMPARE(w.focusWidget(), w.选择框1);
    QTest::keyClick(w.选择框1, Qt::Key_Space);
    QCOMPARE(w.focusWidget(), w.编辑框还款金额);
    // The 4 is the whole debt of visit 5, so it is accepted without a message and leaves 0 stored.
    QTest::keyClicks(w.focusWidget(), "4");
    QTest::keyClick(w.focusWidget(), Qt::Key_Return);
    QCOMPARE(w.focusWidget(), w.按钮确定);
    // Esc throws nothing away.
    QTest::keyClick(w.focusWidget(), Qt::Key_Escape);
    // Esc must neither close the window nor drop the amount, and the focus stays on the confirm
    // button, so the Enter that follows still completes the repayment.
    QVERIFY(w.isVisible());
    QTest::keyClick(w.focusWidget(), Qt::Key_Return);
    QCOMPARE(messages.Texts(), (QStringList{"您确定患者赵六要还款吗？", "还款成功！"}));
    QCOMPARE(Stored(f, "欠费", 5), QString("0"));
    // The focus goes back to the list, so the next visit can be picked without the mouse.
    QCOMPARE(w.focusWidget(), w.高级表格1);
}

void DebtBookTest::printsTheList() {
    TestDataFolder f;
    AddBookVisits(f);
    DebtBookWindow w;
    const QString pdf = f.Folder() + "/debts.pdf";
    // The setting is static and applies to every grid, so it is made just before the print button
    // is pressed and taken back right after.
    Grid::SetPrintToFile(pdf);
    w.按钮1->click();
    Grid::SetPrintToFile(QString());
    // QFileInfo reports size 0 for a file that does not exist, so this one check covers both a
    // missing and an empty file.
    QVERIFY(QFileInfo(pdf).size() > 0);
}

QTEST_MAIN(DebtBookTest)
#include "records_debtbook.moc"
