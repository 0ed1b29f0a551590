// The stock windows in the whole program: reception's 修改库存 gets the saved stock and prices
// back from the stock editor; the main window and the stock-in window open the stock list and
// the shortage alarm, and the list opened beside the modal stock-in window edits a row.
#include "app/AllWindows.h"
#include "core/AppState.h"
#include "core/MainWindow.h"
#include "core/ui/Grid.h"
#include "pharmacy/InventoryWindow.h"
#include "pharmacy/StockAlarmWindow.h"
#include "pharmacy/StockEditorWindow.h"
#include "pharmacy/StockInWindow.h"
#include "reception/ReceptionWindow.h"
#include "tests/support/StockFixtures.h"
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {
// The stock of 70 is not received minus dispensed (100 - 20 = 80). That gap lets the editor test
// tell how the dispensed total is worked out.
StockRow Amoxicillin() {
    StockRow r{.key = "9", .name = "阿莫西林胶囊"};
    r.received = 100;
    r.dispensed = 20;
    r.stock = 70;
    return r;
}
} // namespace

// Each test sets AppState.Role before it builds a window, since AppState outlives the test and
// would otherwise carry the last role over.
class StockWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { RegisterAllWindows(); }
    void editorHandsBackIntoReception_data();
    void editorHandsBackIntoReception();
    void mainWindowOpensListAndAlarm();
    void listBesideTheStockInNoteEditsARow();
};

// Both roles may edit the stock; the rows differ in how the 医改价 box shows its text.
void StockWindowsTest::editorHandsBackIntoReception_data() {
    QTest::addColumn<QString>("role");
    QTest::newRow("doctor") << "医生";
    QTest::newRow("leader") << "领导";
}

// The handler for the editor runs inside the click on 按钮修改库存, so by the time click() returns the
// editor has been filled, saved and counted, and reception's boxes can be compared.
void StockWindowsTest::editorHandsBackIntoReception() {
    QFETCH(QString, role);
    TestDataFolder data;
    AddStockRow(data, Amoxicillin());
    AppState.Role = role;
    MessageRecorder messages;
    WindowRecorder windows;
    ReceptionWindow reception;
    QVERIFY(reception.按钮修改库存->isEnabled());
    // Entering the drug number is enough to load the row: the stock box reads 70 straight after.
    reception.编辑框药品序号->setText("9");
    QCOMPARE(reception.编辑框库存->text(), QStringLiteral("70"));
    // Must be registered before the click that opens the editor. A failed check in here leaves
    // only the handler; the test then goes on to the comparisons after the click.
    windows.On("StockEditorWindow", [&](QWidget* window) {
        auto* editor = static_cast<StockEditorWindow*>(window);
        QCOMPARE(AppState.StockEditorMode, StockEditorOpener::Reception);
        QCOMPARE(editor->编辑框商品名->text(), QStringLiteral("阿莫西林胶囊"));
        // 领导 reads the price in clear, 医生 sees it masked, though both can retype it.
        QCOMPARE(editor->编辑框医改价->echoMode(), role == "领导" ? QLineEdit::Normal : QLineEdit::Password);
        Retype(editor->编辑框现有库存, "60");
        // Dispensed follows as received minus the new stock, 100 - 60 = 40. Lowering the old 20 by
        // the change in stock would have given 30.
        QCOMPARE(editor->编辑框累计出库->text(), QStringLiteral("40"));
        Retype(editor->编辑框处方价, "14");
        Retype(editor->编辑框医改价, "12.5");
        editor->按钮保存修改->click();
        // Written into reception, not into the editor's boxes of the same names.
        QCOMPARE(editor->编辑框处方价->text(), QStringLiteral("14"));
    });
    reception.按钮修改库存->click();
    QCOMPARE(windows.ClassNames(), QStringList{"StockEditorWindow"});
    QCOMPARE(messages.Texts(), QStringList{"修改成功!"});
    QCOMPARE(reception.编辑框库存->text(), QStringLiteral("60"));
    QCOMPARE(reception.编辑框处方价->text(), QStringLiteral("14"));
    QCOMPARE(reception.编辑框医改价->text(), QStringLiteral("12.5"));
    // Read from the data file, so a value that only reached the windows would fail here.
    QCOMPARE(StoredStock(data, "9", "最新库存"), QStringLiteral("60"));
}

void StockWindowsTest::mainWindowOpensListAndAlarm() {
    TestDataFolder data;
    AddStockRow(data, Amoxicillin());
    StockRow shortRow{.key = "3", .name = "板蓝根颗粒"};
    shortRow.stock = 2;
    shortRow.alarm = 5;
    AddStockRow(data, shortRow);
    AppState.Role = QStringLiteral("管理员");
    WindowRecorder windows;
    MainWindow main;
    windows.On("InventoryWindow", [](QWidget* window) {
        // Row 0 is the header, so the two stored drugs make three rows.
        QCOMPARE(static_cast<InventoryWindow*>(window)->高级表格1->RowCount(), 3);
    });
    windows.On("StockAlarmWindow", [](QWidget* window) {
        // 板蓝根颗粒 has 2 left against an alarm level of 5, which puts it in the first data row.
        QCOMPARE(static_cast<StockAlarmWindow*>(window)->高级表格1->GetCell(1, 1),
                 QStringLiteral("板蓝根颗粒"));
    });
    auto* entry = main.findChild<QAction*>(QStringLiteral("库存管理及查询"));
    QVERIFY(entry && entry->isEnabled());
    entry->trigger();
    auto* alarm = Child<QToolButton>(&main, QStringLiteral("超级按钮接诊"));
    QVERIFY(alarm->isEnabled());
    alarm->click();
    QCOMPARE(windows.ClassNames(), (QStringList{"InventoryWindow", "StockAlarmWindow"}));
    // Indexing is sound because the comparison above returns from the test unless exactly two
    // windows opened.
    QVERIFY(windows.opened[0].modal && windows.opened[1].modal);
}

// Everything is nested in the one click at the end: the stock-in handler asks for the list, the
// prompt's handler answers, and the editor's handler saves before control comes back up.
void StockWindowsTest::listBesideTheStockInNoteEditsARow() {
    TestDataFolder data;
    AddStockRow(data, Amoxicillin());
    AppState.Role = QStringLiteral("管理员");
    MessageRecorder messages;
    WindowRecorder windows;
    windows.On("PermissionPromptWindow", [](QWidget* prompt) { TypePermissionPassword(prompt, "8888"); });
    windows.On("StockEditorWindow", [](QWidget* window) {
        auto* editor = static_cast<StockEditorWindow*>(window);
        Retype(editor->编辑框报警量, "80");
        editor->按钮保存修改->click();
    });
    QPointer<QWidget> list;
    windows.On("StockInWindow", [&](QWidget* window) {
        auto* stockIn = static_cast<StockInWindow*>(window);
        QVERIFY(stockIn->按钮库存查询->isEnabled());
        stockIn->按钮库存查询->click();
        list = windows.Last("InventoryWindow");
        QVERIFY(list);
        // The list is open, yet the stock-in window is still the active modal one.
        QVERIFY(QApplication::activeModalWidget() == stockIn);
        auto* inventory = static_cast<InventoryWindow*>(list.data());
        // 按钮修改 works on the cursor's row; row 1 is the first below the header.
        inventory->高级表格1->SetCursor(1, 1);
        inventory->按钮修改->click();
        // The list shows the saved alarm level at once, without being reopened.
        QCOMPARE(inventory->高级表格1->GetCell(1, 10), QStringLiteral("80"));
    });
    MainWindow main;
    Child<QToolButton>(&main, QStringLiteral("超级按钮药品入库"))->click();
    // The administrator too is asked for the password; the list opens beside the note.
    QCOMPARE(windows.ClassNames(), (QStringList{"StockInWindow", "PermissionPromptWindow", "InventoryWindow",
                                                "StockEditorWindow"}));
    QVERIFY(!windows.opened[2].modal);
    QCOMPARE(messages.Texts(), QStringList{"修改成功!"});
    QCOMPARE(StoredStock(data, "9", "报警量"), QStringLiteral("80"));
}

QTEST_MAIN(StockWindowsTest)
#include "app_stock_windows.moc"
