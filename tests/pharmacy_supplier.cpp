// The supplier list: listing, adding without duplicates, deleting, and the stock-in window's
// supplier box following the changes.
#include "core/AppState.h"
#include "core/ui/Grid.h"
#include "core/ui/Windows.h"
#include "pharmacy/StockInWindow.h"
#include "pharmacy/SupplierWindow.h"
#include "tests/support/TestSupport.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Reads the table through a RecordSet of its own, so the tests compare what the data file holds
// and not what the window shows. Rows come in ID order, and an empty table gives an empty list.
QStringList StoredNames(TestDataFolder& data) {
    RecordSet set(data.File());
    set.Open(QStringLiteral("select 供货商全称 from 供货商 order by ID"));
    QStringList names;
    // The loop counts down from the record count and steps the set after each read. ReadText(1) is
    // the single selected column, while Grid columns in these tests count from 0.
    for (int i = set.RecordCount(); i > 0; --i, set.Next())
        names << set.ReadText(1);
    return names;
}
} // namespace

// Each test makes its own data folder and fills the table before it constructs a window, because
// the window is expected to show those rows at once. Results are then checked from several sides:
// the recorded messages, the table through StoredNames, and the grid or the stock-in box.
class SupplierTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void listsInStoredOrder();
    void add_data();
    void add();
    void keyboardAddsAndDeletes();
    void failedInsertIsNotSuccess();
    void deleteAtFirstClick();
    void stockInBoxFollows();
};

// Qt Test runs this once before the other slots. The tests mostly construct SupplierWindow
// directly; the registration serves the last step of stockInBoxFollows, where a button opens the
// window.
void SupplierTest::initTestCase() {
    RegisterWindow(WindowRef::SupplierWindow, [](QWidget* parent) { return new SupplierWindow(parent); });
}

void SupplierTest::listsInStoredOrder() {
    TestDataFolder data;
    for (const char* name : {"众康医药", "安泰药业", "百草堂"})
        data.Exec("insert into 供货商 (供货商全称) values (?)", {QString::fromUtf8(name)});
    SupplierWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("供货商管理"));
    Grid* grid = w.高级表格1;
    // Three suppliers plus the heading in row 0, so data rows run from 1 to 3.
    QCOMPARE(grid->RowCount(), 4);
    QCOMPARE(grid->GetCell(0, 0), QStringLiteral("序号"));
    QCOMPARE(grid->GetCell(0, 1), QStringLiteral("供货商全称"));
    // Column 2 has no width but still carries the record's ID, which is compared with the database
    // for row 2 below.
    QCOMPARE(grid->GetColumnWidth(2), 0);
    QCOMPARE(Column(w.高级表格1, 1), (QStringList{"众康医药", "安泰药业", "百草堂"}));
    QCOMPARE(grid->GetCell(3, 0), QStringLiteral("3"));
    QCOMPARE(grid->GetCell(2, 2), data.Scalar("select ID from 供货商 where 供货商全称 = '安泰药业'"));
}

void SupplierTest::add_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("message");
    QTest::newRow("new name") << "安泰药业" << true << "保存成功！";
    QTest::newRow("exact duplicate") << "众康医药" << false << "不可重复添加!";
    // The duplicate check compares the text as typed, blanks included, whereas the emptiness check
    // also refuses text made only of blanks.
    QTest::newRow("trailing blank is another name") << "众康医药 " << true << "保存成功！";
    // Differs only in case from the "ABC Pharma" that add() stores beforehand, and must still go
    // in as a third name.
    QTest::newRow("letter case counts") << "abc pharma" << true << "保存成功！";
    QTest::newRow("empty refused") << "" << false << "请输入供货商名称！";
    QTest::newRow("blanks only refused") << "  " << false << "请输入供货商名称！";
}

void SupplierTest::add() {
    QFETCH(QString, typed);
    QFETCH(bool, stored);
    QFETCH(QString, message);
    TestDataFolder data;
    data.Exec("insert into 供货商 (供货商全称) values ('众康医药')");
    data.Exec("insert into 供货商 (供货商全称) values ('ABC Pharma')");
    MessageRecorder messages;
    SupplierWindow w;
    w.编辑框供货商->setText(typed);
    QTest::mouseClick(w.超级按钮添加, Qt::LeftButton);

    // Comparing the whole list also proves that exactly one message appeared.
    QCOMPARE(messages.Texts(), QStringList{message});
    QStringList expected = {"众康医药", "ABC Pharma"};
    // A stored name gets the highest ID and so comes last in both the table and the grid.
    if (stored) expected << typed;
    QCOMPARE(StoredNames(data), expected);
    QCOMPARE(Column(w.高级表格1, 1), expected);
    if (stored) {
        QCOMPARE(messages.boxes[0].title, QStringLiteral("供货商信息"));
        QVERIFY(w.编辑框供货商->text().isEmpty());
    } else {
        // A refused name stays exactly as typed, blanks included.
        QCOMPARE(w.编辑框供货商->text(), typed);
    }
}

void SupplierTest::keyboardAddsAndDeletes() {
    TestDataFolder data;
    data.Exec("insert into 供货商 (供货商全称) values ('众康医药')");
    MessageRecorder messages;
    SupplierWindow w;
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Focus may settle only after further events, so this polls instead of checking once.
    QTRY_COMPARE(QApplication::focusWidget(), w.编辑框供货商);

    // Enter in the name box adds it.
    QTest::keyClicks(w.编辑框供货商, QStringLiteral("Antai"));
    QTest::keyClick(w.编辑框供货商, Qt::Key_Return);
    QCOMPARE(messages.Texts(), QStringList{"保存成功！"});
    QCOMPARE(StoredNames(data), (QStringList{"众康医药", "Antai"}));

    // After 添加 the focus is back in the name box, ready for the next name.
    messages.Clear();
    QTest::keyClicks(w.编辑框供货商, QStringLiteral("Baicao"));
    QTest::mouseClick(w.超级按钮添加, Qt::LeftButton);
    QCOMPARE(messages.Texts(), QStringList{"保存成功！"});
    QCOMPARE(QApplication::focusWidget(), w.编辑框供货商);

    // A duplicate keeps the name and the focus for correcting it.
    messages.Clear();
    QTest::keyClicks(w.编辑框供货商, QStringLiteral("Antai"));
    QTest::mouseClick(w.超级按钮添加, Qt::LeftButton);
    QCOMPARE(messages.Texts(), QStringList{"不可重复添加!"});
    QCOMPARE(QApplication::focusWidget(), w.编辑框供货商);
    QCOMPARE(w.编辑框供货商->text(), QStringLiteral("Antai"));
    // The whole name is selected, so typing would replace it.
    QCOMPARE(w.编辑框供货商->selectedText(), QStringLiteral("Antai"));

    // Enter on 添加 and on 删除 presses them.
    messages.Clear();
    w.编辑框供货商->setText(QStringLiteral("Cangzhou"));
    w.超级按钮添加->setFocus();
    QTest::keyClick(w.超级按钮添加, Qt::Key_Return);
    QCOMPARE(StoredNames(data), (QStringList{"众康医药", "Antai", "Baicao", "Cangzhou"}));
    // The row is looked up by name in column 1, so the test does not depend on its position.
    w.高级表格1->SetCursor(w.高级表格1->FindRow(1, QStringLiteral("Antai")), 1);
    w.超级按钮删除->setFocus();
    QTest::keyClick(w.超级按钮删除, Qt::Key_Return);
    // Messages were cleared before the add, so both results are here in the order they happened.
    QCOMPARE(messages.Texts(), (QStringList{"保存成功！", "删除成功!"}));
    QCOMPARE(StoredNames(data), (QStringList{"众康医药", "Baicao", "Cangzhou"}));
}

void SupplierTest::failedInsertIsNotSuccess() {
    TestDataFolder data;
    // The trigger aborts every insert while reads still work. The table is empty and the name is
    // not, so the attempt passes the duplicate and emptiness checks and fails in the database
    // itself.
    data.Exec("create trigger refuse before insert on 供货商 begin select raise(abort, 'full'); end");
    MessageRecorder messages;
    SupplierWindow w;
    w.编辑框供货商->setText(QStringLiteral("安泰药业"));
    QTest::mouseClick(w.超级按钮添加, Qt::LeftButton);
    QCOMPARE(messages.boxes.size(), 1);
    QCOMPARE(messages.boxes[0].flags, 16);
    QVERIFY(messages.LastText() != QStringLiteral("保存成功！"));
    QCOMPARE(w.编辑框供货商->text(), QStringLiteral("安泰药业"));
    QVERIFY(StoredNames(data).isEmpty());
}

void SupplierTest::deleteAtFirstClick() {
    TestDataFolder data;
    for (const char* name : {"众康医药", "安泰药业", "百草堂"})
        data.Exec("insert into 供货商 (供货商全称) values (?)", {QString::fromUtf8(name)});
    MessageRecorder messages;
    SupplierWindow w;

    // No current row: nothing happens.
    w.高级表格1->SetCursor(0, 1);
    QTest::mouseClick(w.超级按钮删除, Qt::LeftButton);
    QVERIFY(messages.boxes.isEmpty());
    QCOMPARE(StoredNames(data).size(), 3);

    w.高级表格1->SetCursor(w.高级表格1->FindRow(1, QStringLiteral("安泰药业")), 1);
    QTest::mouseClick(w.超级按钮删除, Qt::LeftButton);
    QCOMPARE(messages.Texts(), QStringList{"删除成功!"});
    QCOMPARE(messages.boxes[0].flags, 0);
    QCOMPARE(StoredNames(data), (QStringList{"众康医药", "百草堂"}));
    QCOMPARE(Column(w.高级表格1, 1), (QStringList{"众康医药", "百草堂"}));
    // The numbers close up after a delete: 百草堂 was 3 and is now 2.
    QCOMPARE(w.高级表格1->GetCell(2, 0), QStringLiteral("2"));

    // Removed meanwhile by someone else: not reported as deleted, the list catches up.
    data.Exec("delete from 供货商 where 供货商全称 = '百草堂'");
    // The row was deleted behind the window's back, so the grid still lists it and FindRow can
    // find it.
    w.高级表格1->SetCursor(w.高级表格1->FindRow(1, QStringLiteral("百草堂")), 1);
    messages.Clear();
    QTest::mouseClick(w.超级按钮删除, Qt::LeftButton);
    QCOMPARE(messages.boxes.size(), 1);
    QVERIFY(messages.LastText() != QStringLiteral("删除成功!"));
    QCOMPARE(Column(w.高级表格1, 1), QStringList{"众康医药"});
}

void SupplierTest::stockInBoxFollows() {
    TestDataFolder data;
    data.Exec("insert into 供货商 (供货商全称) values ('众康医药')");
    MessageRecorder messages;
    WindowRecorder windows;
    StockInWindow stockIn;
    // A supplier is chosen first so that the later -1 shows the refresh cleared the choice.
    stockIn.组合框厂家->setCurrentIndex(0);
    // A note line being built stays through the refreshes.
    stockIn.高级表格1->SetRowCount(2);
    stockIn.高级表格1->SetCell(1, 2, QStringLiteral("阿莫西林胶囊"));

    // This shared marker decides whether the stock-in box is refreshed, so it is set before the
    // supplier window is created and used.
    AppState.SupplierWindowOpener = WindowRef::StockInWindow;
    auto* w = new SupplierWindow(&stockIn);
    w->编辑框供货商->setText(QStringLiteral("安泰药业"));
    QTest::mouseClick(w->超级按钮添加, Qt::LeftButton);
    QCOMPARE(ComboItems(stockIn.组合框厂家), (QStringList{"众康医药", "安泰药业"}));
    QCOMPARE(stockIn.组合框厂家->currentIndex(), -1);

    // Index 1 is 安泰药业, which survives the delete below; the choice is cleared all the same.
    stockIn.组合框厂家->setCurrentIndex(1);
    w->高级表格1->SetCursor(w->高级表格1->FindRow(1, QStringLiteral("众康医药")), 1);
    QTest::mouseClick(w->超级按钮删除, Qt::LeftButton);
    QCOMPARE(ComboItems(stockIn.组合框厂家), QStringList{"安泰药业"});
    QCOMPARE(stockIn.组合框厂家->currentIndex(), -1);
    QCOMPARE(stockIn.高级表格1->RowCount(), 2);
    QCOMPARE(stockIn.高级表格1->GetCell(1, 2), QStringLiteral("阿莫西林胶囊"));
    delete w;

    // Opened from elsewhere (the marker is only a leftover): the stock-in box is left alone.
    AppState.SupplierWindowOpener = WindowRef::None;
    stockIn.组合框厂家->setCurrentIndex(0);
    // Declared after its parent stockIn, so it is destroyed first and the parent never tries to
    // delete a stack object.
    SupplierWindow fromMenu(&stockIn);
    fromMenu.编辑框供货商->setText(QStringLiteral("百草堂"));
    QTest::mouseClick(fromMenu.超级按钮添加, Qt::LeftButton);
    // 百草堂 is in the table now, but this box still shows its earlier content.
    QCOMPARE(ComboItems(stockIn.组合框厂家), QStringList{"安泰药业"});
    QCOMPARE(stockIn.组合框厂家->currentIndex(), 0);

    // Opened through the stock-in window's 管理 button, the real path.
    messages.Clear();
    // Registered before the button is clicked, as it acts on the window while that click is being
    // handled.
    windows.On(QStringLiteral("SupplierWindow"), [&](QWidget* window) {
        auto* opened = static_cast<SupplierWindow*>(window);
        opened->编辑框供货商->setText(QStringLiteral("仁和医药"));
        QTest::mouseClick(opened->超级按钮添加, Qt::LeftButton);
    });
    StockInWindow stockInAgain;
    QVERIFY(stockInAgain.按钮管理->isEnabled());
    stockInAgain.组合框厂家->setCurrentIndex(0);
    QTest::mouseClick(stockInAgain.按钮管理, Qt::LeftButton);
    QCOMPARE(windows.ClassNames(), QStringList{"SupplierWindow"});
    QCOMPARE(AppState.SupplierWindowOpener, WindowRef::StockInWindow);
    // The new stock-in window loaded 安泰药业 and 百草堂 from the table; 仁和医药 came in through the
    // handler.
    QCOMPARE(ComboItems(stockInAgain.组合框厂家), (QStringList{"安泰药业", "百草堂", "仁和医药"}));
    QCOMPARE(stockInAgain.组合框厂家->currentIndex(), -1);
}

QTEST_MAIN(SupplierTest)
#include "pharmacy_supplier.moc"
