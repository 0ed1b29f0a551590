// The leader's reduced registration query, and which view each role gets.
#include "core/AppState.h"
#include "core/Routing.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageBox.h"
#include "core/ui/Windows.h"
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

// Each visit gets a full fee and a lower reform fee, so a total shows which price was summed: the
// reform fees give 25.10 + 18.20 + 7.00 = 50.30, the full fees 59.00. Visit 2 alone is given a
// debt.
void AddVisits(TestDataFolder& f) {
    AddVisit(f, {.number = 1,
                 .name = "张三",
                 .day = "2024-03-01",
                 .systolic = "150",
                 .diastolic = "95",
                 .fee = "30.00",
                 .reformFee = "25.10",
                 .lines = 2});
    AddVisit(f, {.number = 2,
                 .name = "李四",
                 .day = "2024-03-15",
                 .sex = "女",
                 .debt = "12.50",
                 .fee = "20.00",
                 .reformFee = "18.20"});
    AddVisit(f, {.number = 3, .name = "王五", .day = "2024-05-02", .fee = "9.00", .reformFee = "7.00"});
}

// Sets both dates and the debt tick on each call, so nothing of an earlier search carries over in
// them. The name box is left alone. The range covers all three visits.
void SearchYear(ReducedRegistrationQueryWindow& w, bool debt) {
    w.日期框1->setDate(QDate(2024, 1, 1));
    w.日期框2->setDate(QDate(2024, 12, 31));
    w.选择框欠款->setChecked(debt);
    w.按钮查找->click();
}

} // namespace

// Qt Test runs the private slots in turn and calls routingByRole once for each row of
// routingByRole_data. Each test sets up its own TestDataFolder before it builds a window.
class ReducedRegistrationQueryTest : public QObject {
    Q_OBJECT
  private slots:
    void listsAtTheReformPrice();
    void searchAndShowAll();
    void detailWithBreathingAndFeeLine();
    void deletion();
    void routingByRole_data();
    void routingByRole();
};

void ReducedRegistrationQueryTest::listsAtTheReformPrice() {
    TestDataFolder f;
    AppState.Role = "管理员"; // the widths do not follow the role here
    AppState.ClinicName = "阳光诊所";
    AddVisits(f);
    ReducedRegistrationQueryWindow w;
    QCOMPARE(w.windowTitle(), QString("门诊登记查询"));
    QCOMPARE(w.透明标签1->text(), QString("阳光诊所门诊登记查询"));
    const QStringList headers = {"序号",     "姓名", "性别", "年龄", "就诊时间",
                                 "临床诊断", "药费", "合计", "欠费", "门诊号"};
    // A width of 0 hides a column but leaves its cells readable, which is how ListedNumbers can
    // still collect the visit numbers.
    const QList<int> widths = {40, 60, 35, 35, 70, 160, 0, 50, 0, 0};
    const QList<int> prescription = {0, 145, 80, 35, 35, 0, 0, 165, 0, 50};
    for (int c = 0; c < 10; ++c) {
        QCOMPARE(w.高级表格1->GetCell(0, c), headers[c]);
        QCOMPARE(w.高级表格1->GetColumnWidth(c), widths[c]);
        QCOMPARE(w.高级表格3->GetColumnWidth(c), prescription[c]);
    }
    QCOMPARE(ListedNumbers(w.高级表格1, ReducedRegistrationQueryWindow::ColumnVisitNumber),
             (QList<qint64>{3, 2, 1}));
    // Row 0 is the header and the highest visit number comes first, so row 2 is visit 2. Its 合计 is
    // the reform fee, not the full 20.00.
    QCOMPARE(w.高级表格1->GetCell(2, 7), QString("18.20"));
    QCOMPARE(w.高级表格1->GetCell(2, 8), QString("12.50")); // filled, though hidden
    // The sum 50.30 is written without its last zero. The full list ends its line with a full
    // stop, a search ends it with a space.
    QCOMPARE(w.透明标签3->text(), QString("共计：3人次，医疗费总计50.3元。"));
    QCOMPARE(w.透明标签7->text(), QString("此次就诊费用："));
    // No repayment in this view.
    for (const char* name : {"选择框还款", "编辑框还款金额", "按钮确定", "编辑框总金额", "编辑框欠费"})
        QVERIFY2(!w.findChild<QWidget*>(QString::fromUtf8(name)), name);
}

void ReducedRegistrationQueryTest::searchAndShowAll() {
    TestDataFolder f;
    AddVisits(f);
    ReducedRegistrationQueryWindow w;

    // 有欠款 still filters on the debt nobody sees here.
    SearchYear(w, true);
    QCOMPARE(ListedNumbers(w.高级表格1, ReducedRegistrationQueryWindow::ColumnVisitNumber),
             (QList<qint64>{2}));
    QCOMPARE(w.透明标签3->text(), QString("共计：1人次，医疗费总计18.2元 "));
    SearchYear(w, false);
    // With the debt tick gone all three visits are listed again, so row 1 is visit 3.
    DoubleClick(w.高级表格1, 1);
    QCOMPARE(w.编辑框门诊号->text(), QString("3"));

    // The dates set by SearchYear still apply. The search must also empty the detail opened above,
    // so the fee line loses both name and amount.
    w.编辑框姓名->setText("李");
    w.按钮查找->click();
    QCOMPARE(ListedNumbers(w.高级表格1, ReducedRegistrationQueryWindow::ColumnVisitNumber),
             (QList<qint64>{2}));
    QCOMPARE(w.透明标签7->text(), QString("患者  本次就诊费用 元"));

    // Opens a detail again, so that 显示全部 has something to clear.
    DoubleClick(w.高级表格1, 1);
    w.按钮显示全部->click();
    QCOMPARE(ListedNumbers(w.高级表格1, ReducedRegistrationQueryWindow::ColumnVisitNumber),
             (QList<qint64>{3, 2, 1}));
    QCOMPARE(w.透明标签3->text(), QString("共计：3人次，医疗费总计50.3元。"));
    QCOMPARE(w.编辑框门诊号->text(), QString("0"));
    QCOMPARE(w.透明标签7->text(), QString("患者  本次就诊费用 元"));
}

void ReducedRegistrationQueryTest::detailWithBreathingAndFeeLine() {
    TestDataFolder f;
    AddVisits(f);
    // Gives visit 2 a breathing rate, so that the filled and the empty form of the line can both
    // be compared.
    f.Exec("update 病历资料库 set 呼吸 = '18' where 门诊号 = 2");
    ReducedRegistrationQueryWindow w;

    DoubleClick(w.高级表格1, 3); // visit 1: reception never writes 呼吸
    QCOMPARE(w.高级表格2->GetCell(2, 1),
             QString(" 体温：36.8℃  呼吸： 次/分  心率： 72 次/分  血压：150/95mmHg"));
    QCOMPARE(w.高级表格2->GetCell(1, 1), QString(" 就诊时间 ：2024-03-01   门诊号： 1   农合证号： NH001"));
    QCOMPARE(w.透明标签7->text(), QString("患者 张三 本次就诊费用25.10 元"));
    QCOMPARE(w.高级表格3->GetCell(2, 9), LineValue(2, 9));
    // Visit 1 has two prescription lines, so the third row stays empty.
    QCOMPARE(w.高级表格3->GetCell(3, 1), QString());

    DoubleClick(w.高级表格1, 2);
    QCOMPARE(w.高级表格2->GetCell(2, 1),
             QString(" 体温：36.8℃  呼吸：18 次/分  心率： 72 次/分  血压：/mmHg"));
    QCOMPARE(w.透明标签7->text(), QString("患者 李四 本次就诊费用18.20 元"));
    // Row 2 held a line of visit 1 a moment ago; loading visit 2 has to wipe it.
    QCOMPARE(w.高级表格3->GetCell(2, 1), QString());
}

void ReducedRegistrationQueryTest::deletion() {
    TestDataFolder f;
    AddVisits(f);
    MessageRecorder messages;
    ReducedRegistrationQueryWindow w;
    SearchYear(w, true);
    DoubleClick(w.高级表格1, 1);
    QCOMPARE(w.透明标签7->text(), QString("患者 李四 本次就诊费用18.20 元"));

    // The queued answer serves the next box only. The second click finds none queued and counts as
    // OK.
    messages.Answer(MessageCancel);
    w.按钮删除->click();
    QCOMPARE(f.Scalar("select count(*) from 病历资料库"), QString("3"));
    QCOMPARE(w.透明标签3->text(), QString("共计：1人次，医疗费总计18.2元 "));

    w.按钮删除->click();
    QCOMPARE(messages.Texts(),
             (QStringList{"确定要删除李四的此次门诊记录吗？", "确定要删除李四的此次门诊记录吗？"}));
    QCOMPARE(messages.boxes[1].flags, 33);
    QCOMPARE(messages.boxes[1].title, QString("警告"));
    // After a deletion the full list replaces the debt search, so visits 3 and 1 appear although
    // neither owes anything: 7.00 + 25.10 = 32.10.
    QCOMPARE(ListedNumbers(w.高级表格1, ReducedRegistrationQueryWindow::ColumnVisitNumber),
             (QList<qint64>{3, 1}));
    QCOMPARE(w.透明标签3->text(), QString("共计：2人次，医疗费总计32.1元。"));
    QCOMPARE(w.编辑框门诊号->text(), QString("0"));
    QCOMPARE(w.透明标签7->text(), QString("患者  本次就诊费用 元"));
}

// Each row pairs a role with the class name of the one window it must get first.
void ReducedRegistrationQueryTest::routingByRole_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("opened");
    QTest::newRow("administrator: full view") << "管理员"
                                              << "RegistrationQueryWindow";
    QTest::newRow("leader: reduced view, no password") << "领导"
                                                       << "ReducedRegistrationQueryWindow";
    QTest::newRow("doctor: the prompt first") << "医生"
                                              << "PermissionPromptWindow";
    QTest::newRow("empty role: the prompt first") << ""
                                                  << "PermissionPromptWindow";
}

void ReducedRegistrationQueryTest::routingByRole() {
    QFETCH(QString, role);
    QFETCH(QString, opened);
    TestDataFolder f;
    RegisterWindow(WindowRef::RegistrationQueryWindow,
                   [](QWidget* p) { return new RegistrationQueryWindow(p); });
    RegisterWindow(WindowRef::ReducedRegistrationQueryWindow,
                   [](QWidget* p) { return new ReducedRegistrationQueryWindow(p); });
    // The route is chosen from this global, so it is set before OpenRegistrationQuery is called.
    AppState.Role = role;
    WindowRecorder windows;
    QWidget opener;
    OpenRegistrationQuery(&opener);
    // Compares the whole list of opened windows, so a prompt followed at once by the query window
    // would fail too.
    QCOMPARE(windows.ClassNames(), QStringList{opened});
    QVERIFY(windows.opened[0].modal);
}

QTEST_MAIN(ReducedRegistrationQueryTest)
#include "records_reduced_registration_query.moc"
