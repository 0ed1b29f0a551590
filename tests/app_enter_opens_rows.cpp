// The keyboard opens what the mouse opens: Enter on a list's current row does what a double-click
// on it does, in every list whose double-click opens something; with no data row current Enter
// does nothing there. The main window's picture buttons are pressed by Enter.
#include "app/AllWindows.h"
#include "core/MainWindow.h"
#include "core/text/Text.h"
#include "core/ui/Grid.h"
#include "pharmacy/InventoryWindow.h"
#include "pharmacy/StockAlarmWindow.h"
#include "reception/ReceptionWindow.h"
#include "records/DebtBookWindow.h"
#include "records/ReducedRegistrationQueryWindow.h"
#include "records/RegistrationQueryWindow.h"
#include "registers/PatientDatabaseWindow.h"
#include "registers/SchemeParticipantsWindow.h"
#include "tests/support/StockFixtures.h"
#include "tests/support/TestSupport.h"
#include "tests/support/VisitFixtures.h"
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

// Three of everything the lists show; every list has a second data row to stand on.
void AddRows(TestDataFolder& f) {
    const QString today = DateText(QDate::currentDate());
    Transaction fixture(f.File());
    for (const auto& [name, code] :
         QList<QPair<QString, QString>>{{"张三", "ZS"}, {"李四", "LS"}, {"王五", "WW"}}) {
        f.Exec("insert into 患者资料库 (姓名, 拼音简码, 性别, 年龄) values (?, ?, '男', '40')", {name, code});
        f.Exec(
            "insert into 参合 (姓名, 拼音简码, 性别, 年龄, 参合证号, 家庭住址, 身份证号, 添加时间) "
            "values (?, ?, '男', '40', '41002001', '东街1号', '410100199001011234', '2020-01-01 08:00:00')",
            {name, code});
    }
    // Visits of 张三 (patient 1), all owing, all of today.
    AddVisit(f, {.number = 1, .name = "张三", .day = today, .debt = "5.00", .diagnosis = "头痛"});
    AddVisit(f, {.number = 2, .name = "张三", .day = today, .debt = "6.00", .diagnosis = "发热"});
    AddVisit(f, {.number = 3, .name = "张三", .day = today, .debt = "7.00", .diagnosis = "咳嗽"});
    // Short drugs, for the shortage alarm too.
    for (const auto& [key, name] :
         QList<QPair<QString, QString>>{{"1", "甲药"}, {"2", "乙药"}, {"3", "丙药"}}) {
        StockRow row{.key = key, .name = name};
        row.stock = 1;
        row.alarm = 3;
        AddStockRow(f, row);
    }
    QVERIFY(fixture.Commit());
    QCOMPARE(f.Scalar("select ID from 患者资料库 where 姓名 = '张三'"), QString("1"));
}

std::unique_ptr<QWidget> OpenList(const QString& list) {
    std::unique_ptr<QWidget> w;
    if (list == "ReceptionWindow") {
        auto* reception = new ReceptionWindow();
        reception->编辑框姓名->setText("张三"); // the patient's visit history is listed
        w.reset(reception);
    } else if (list == "RegistrationQueryWindow") {
        w = std::make_unique<RegistrationQueryWindow>();
    } else if (list == "ReducedRegistrationQueryWindow") {
        w = std::make_unique<ReducedRegistrationQueryWindow>();
    } else if (list == "DebtBookWindow") {
        w = std::make_unique<DebtBookWindow>();
    } else if (list == "InventoryWindow") {
        w = std::make_unique<InventoryWindow>();
    } else if (list == "StockAlarmWindow") {
        w = std::make_unique<StockAlarmWindow>();
    } else if (list == "PatientDatabaseWindow") {
        w = std::make_unique<PatientDatabaseWindow>();
    } else if (list == "SchemeParticipantsWindow") {
        w = std::make_unique<SchemeParticipantsWindow>();
    }
    return w;
}

enum class Way { DoubleClick, Enter, EnterOnHeader, EnterWithoutCursor };

// What one way of opening the list's second data row did: the windows that opened, and the text
// of `box` in the window that shows the row (the opened one, or the list itself when it shows the
// row in place); "focus left" when Enter moved the focus off the grid.
QString Act(const QString& list, const QString& opens, const QString& box, Way way) {
    TestDataFolder data;
    AddRows(data);
    AppState.Role = QStringLiteral("管理员");
    MessageRecorder messages;
    WindowRecorder windows;
    QString shown;
    if (!opens.isEmpty())
        windows.On(opens, [&](QWidget* opened) { shown = Child<QLineEdit>(opened, box)->text(); });
    std::unique_ptr<QWidget> w = OpenList(list);
    if (!w) return "no such list";
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get())) return "not shown";
    Grid* grid = Child<Grid>(w.get(), "高级表格1");
    if (grid->RowCount() < 3) return QString("%1 rows listed").arg(grid->RowCount() - 1);
    const int column = grid->GetColumnWidth(1) > 0 ? 1 : 0;
    switch (way) {
    case Way::DoubleClick: {
        const QModelIndex cell = grid->model()->index(2, column);
        grid->scrollTo(cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(cell).center());
        break;
    }
    case Way::Enter:
    case Way::EnterOnHeader:
    case Way::EnterWithoutCursor:
        if (way == Way::Enter)
            grid->SetCursor(2, column);
        else if (way == Way::EnterOnHeader)
            grid->SetCursor(0, column);
        else
            grid->selectionModel()->clearCurrentIndex();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        if (way != Way::Enter && w->focusWidget() != grid) return "focus left";
        break;
    }
    if (opens.isEmpty()) shown = Child<QLineEdit>(w.get(), box)->text();
    if (!messages.boxes.isEmpty()) shown += " message: " + messages.Texts().join(" / ");
    return (windows.ClassNames() << shown).join(" ");
}

// Every list with a double-click: the window it opens (empty: it shows the row in place), the
// box there that shows which row, and what that box shows for the list's second data row.
void ListsTable() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("shown");
    QTest::newRow("reception's 既往就诊史") << "ReceptionWindow"
                                            << "VisitViewWindow"
                                            << "编辑框临床诊断"
                                            << "发热";
    QTest::newRow("registration query") << "RegistrationQueryWindow"
                                        << ""
                                        << "编辑框门诊号"
                                        << "2";
    QTest::newRow("reduced registration query") << "ReducedRegistrationQueryWindow"
                                                << ""
                                                << "编辑框门诊号"
                                                << "2";
    QTest::newRow("debt book") << "DebtBookWindow"
                               << ""
                               << "编辑框门诊号"
                               << "2";
    QTest::newRow("inventory") << "InventoryWindow"
                               << "StockEditorWindow"
                               << "编辑框商品名"
                               << "乙药";
    QTest::newRow("shortage alarm") << "StockAlarmWindow"
                                    << "StockEditorWindow"
                                    << "编辑框商品名"
                                    << "乙药";
    QTest::newRow("patient database") << "PatientDatabaseWindow"
                                      << "PatientEntryWindow"
                                      << "编辑框姓名"
                                      << "李四";
    QTest::newRow("participants") << "SchemeParticipantsWindow"
                                  << "SchemeParticipantEntryWindow"
                                  << "编辑框姓名"
                                  << "王五"; // listed by pinyin: 李四, 王五, 张三
}

} // namespace

class EnterOpensRowsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { RegisterAllWindows(); }

    void enterOpensTheRowAsADoubleClick_data() { ListsTable(); }
    void enterOpensTheRowAsADoubleClick() {
        QFETCH(QString, list);
        QFETCH(QString, opens);
        QFETCH(QString, box);
        QFETCH(QString, shown);
        const QString expected = opens.isEmpty() ? shown : opens + " " + shown;
        QCOMPARE(Act(list, opens, box, Way::DoubleClick), expected);
        QCOMPARE(Act(list, opens, box, Way::Enter), expected);
    }

    void enterWithoutADataRowDoesNothing_data() { ListsTable(); }
    void enterWithoutADataRowDoesNothing() {
        QFETCH(QString, list);
        QFETCH(QString, opens);
        QFETCH(QString, box);
        // Nothing opened, and the list's carrier still empty as at opening.
        QCOMPARE(Act(list, opens, box, Way::EnterOnHeader), QString());
        QCOMPARE(Act(list, opens, box, Way::EnterWithoutCursor), QString());
    }

    // The main window's picture buttons, reached by Tab, are pressed by Enter and keypad Enter.
    void pictureButtonsPressedByEnter_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("window");
        QTest::newRow("药品字典, Enter")
            << "超级按钮药品字典" << int(Qt::Key_Return) << "DrugDictionaryWindow";
        QTest::newRow("患者资料库, keypad Enter")
            << "超级按钮7" << int(Qt::Key_Enter) << "PatientDatabaseWindow";
        QTest::newRow("缺药报警, Enter") << "超级按钮接诊" << int(Qt::Key_Return) << "StockAlarmWindow";
    }
    void pictureButtonsPressedByEnter() {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(QString, window);
        TestDataFolder data;
        AppState.Role = QStringLiteral("管理员");
        MessageRecorder messages;
        WindowRecorder windows;
        MainWindow main;
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        auto* target = Child<QToolButton>(&main, button);
        // Tab from button to button, as the user goes, until the target has the focus.
        for (int i = 0; i < 20 && QApplication::focusWidget() != target; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &main, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(windows.ClassNames(), QStringList{window});
        QVERIFY(messages.boxes.isEmpty());
    }
};

QTEST_MAIN(EnterOpensRowsTest)
#include "app_enter_opens_rows.moc"
