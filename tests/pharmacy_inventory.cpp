// The stock list: its columns and summary, the search, the three sort orders kept across
// openings, deleting a stock row, the row actions and printing.
#include "core/AppState.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageBox.h"
#include "pharmacy/InventoryWindow.h"
#include "pharmacy/StockEditorWindow.h"
#include "tests/support/StockFixtures.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Received, dispensed and last-change times that order one way as numbers and times, and
// another way as texts compared letter by letter.
void AddThreeForSorting(TestDataFolder& data) {
    // Descending as numbers, received gives 100, 10, 9 (丙药, 乙药, 甲药); compared as text it would
    // give 9, 100, 10 and put 甲药 first. Dispensed uses the same three numbers on other drugs, so
    // the two orders cannot be mistaken for one another.
    StockRow a{.key = "1", .name = "甲药"};
    a.received = 9;
    a.dispensed = 100;
    a.time = "2023-12-31 23:59:59";
    StockRow b{.key = "2", .name = "乙药"};
    b.received = 10;
    b.dispensed = 9;
    b.time = "2024-01-05 10:00:00";
    StockRow c{.key = "3", .name = "丙药"};
    c.received = 100;
    c.dispensed = 10;
    c.time = "2024-01-05 09:30:00";
    StockRow d{.key = "4", .name = "丁药"}; // never stocked in or dispensed: no time
    d.received = 0;
    d.dispensed = 0;
    // With nothing received, nothing dispensed and a null time, 丁药 is expected last in all three
    // orders.
    d.time = QString();
    for (const StockRow& r : {a, b, c, d})
        AddStockRow(data, r);
}
} // namespace

// Qt Test runs the private slots as tests and feeds a slot from the _data slot of the same name.
// The tests build their own TestDataFolder before the window, because the window lists its rows as
// soon as it is constructed. What outlives a window is shared state: AppState.InventorySortMode
// and the static print target of Grid.
class InventoryTest : public QObject {
    Q_OBJECT
  private slots:
    void listsEveryColumnWithSummary();
    void searchMatchesNamesAndCodes_data();
    void searchMatchesNamesAndCodes();
    void sortOrderIsKeptAcrossOpenings_data();
    void sortOrderIsKeptAcrossOpenings();
    void deleteAsksAndRemovesOnlyTheStockRow();
    void deleteOfVanishedRowSaysSo();
    void rowActionsNeedACurrentRow();
    void printsTheList();
};

void InventoryTest::listsEveryColumnWithSummary() {
    TestDataFolder data;
    StockRow r{.key = "7", .name = "阿莫西林胶囊", .code = "AMXLJN"};
    r.received = 120;
    r.dispensed = 20.5;
    // 99 is deliberately not 120 - 20.5 = 99.5, so the 最新库存 cell has to come from the stored stock
    // and not from a subtraction.
    r.stock = 99;
    r.alarm = 10;
    AddStockRow(data, r);
    // The first row sets no time and is expected with 2024-03-01 08:00:00. This second row is
    // dated a month earlier, so newest-first order puts it in grid row 2.
    AddStockRow(data, {.key = "8", .name = "板蓝根颗粒", .time = "2024-02-01 08:00:00"});
    InventoryWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("库存管理"));
    QCOMPARE(w.透明标签3->text(), QStringLiteral("共为您找到 2 条记录"));
    // Row 0 of the grid holds the headers, so two records make three rows.
    QCOMPARE(w.高级表格1->RowCount(), 3);
    const QStringList headers = {"序号",   "商品名",       "通用名",   "规格",     "单位",
                                 "处方价", "医改价",       "累计入库", "累计出库", "最新库存",
                                 "报警量", "最后修改时间", "生产厂家", "ID"};
    const QStringList first = {
        "1",  "阿莫西林胶囊",        "",         "0.25g*24", "盒", "12.5", "10", "120", "20.5", "99",
        "10", "2024-03-01 08:00:00", "华北制药", "7"};
    // Both lists hold 14 texts in column order. A new column in InventoryWindow needs an entry in
    // each, or the index runs past their end.
    for (int c = 0; c < InventoryWindow::ColumnCount; ++c) {
        QCOMPARE(w.高级表格1->GetCell(0, c), headers[c]);
        QCOMPARE(w.高级表格1->GetCell(1, c), first[c]);
    }
    QCOMPARE(w.高级表格1->GetCell(2, 0), QStringLiteral("2"));
    // Width 0 hides the 通用名 and ID columns. They still hold cells: column 13 was compared with "7"
    // above.
    QCOMPARE(w.高级表格1->GetColumnWidth(2), 0);
    QCOMPARE(w.高级表格1->GetColumnWidth(13), 0);
    QCOMPARE(w.高级表格1->GetColumnWidth(12), 155);
}

void InventoryTest::searchMatchesNamesAndCodes_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("names");
    // Expected names are in newest-first order, which follows from the times 03-03, 03-02 and
    // 03-01 given to the three rows.
    QTest::newRow("empty lists all") << "" << QStringList{"阿莫西林胶囊", "阿奇霉素片", "板蓝根颗粒"};
    QTest::newRow("trade name") << "阿莫" << QStringList{"阿莫西林胶囊"};
    QTest::newRow("short code") << "BLG" << QStringList{"板蓝根颗粒"};
    QTest::newRow("generic name") << "阿奇霉素片通用" << QStringList{"阿奇霉素片"};
    // A space lets other characters stand between the parts: 阿, then 莫西林, then 胶囊. 阿奇霉素片 has the
    // first part but not the second, so it drops out.
    QTest::newRow("words in order") << "阿 胶囊" << QStringList{"阿莫西林胶囊"};
    // A quote that reached the SQL unescaped would break the statement. The test expects an empty
    // list, and its last check expects no message box either.
    QTest::newRow("quote is text") << "阿'" << QStringList{};
}

void InventoryTest::searchMatchesNamesAndCodes() {
    QFETCH(QString, search);
    QFETCH(QStringList, names);
    TestDataFolder data;
    AddStockRow(data, {.key = "1", .name = "阿莫西林胶囊", .time = "2024-03-03 08:00:00", .code = "AMXLJN"});
    AddStockRow(data, {.key = "2", .name = "阿奇霉素片", .time = "2024-03-02 08:00:00", .code = "AQMSP"});
    AddStockRow(data, {.key = "3", .name = "板蓝根颗粒", .time = "2024-03-01 08:00:00", .code = "BLGKL"});
    // Created before the window, so a box shown while it opens or searches is recorded as well.
    MessageRecorder messages;
    InventoryWindow w;
    w.编辑框药品名称->setText(search);
    QTest::keyClick(w.编辑框药品名称, Qt::Key_Return); // Enter searches as 查询 does
    QCOMPARE(Column(w.高级表格1, InventoryWindow::ColumnName), names);
    QCOMPARE(w.透明标签3->text(), QStringLiteral("共为您找到 %1 条记录").arg(names.size()));
    QVERIFY(messages.boxes.isEmpty());
}

void InventoryTest::sortOrderIsKeptAcrossOpenings_data() {
    QTest::addColumn<int>("radio"); // 0: none chosen since the program started
    QTest::addColumn<QStringList>("names");
    // Without a choice the order is the same as for radio 3, by time.
    QTest::newRow("at start by time") << 0 << QStringList{"乙药", "丙药", "甲药", "丁药"};
    QTest::newRow("by received") << 1 << QStringList{"丙药", "乙药", "甲药", "丁药"};
    QTest::newRow("by dispensed") << 2 << QStringList{"甲药", "丙药", "乙药", "丁药"};
    QTest::newRow("by time") << 3 << QStringList{"乙药", "丙药", "甲药", "丁药"};
}

// The first window is destroyed at the end of the inner block, so the second can only know the
// order from state kept outside the window, which is AppState.InventorySortMode.
void InventoryTest::sortOrderIsKeptAcrossOpenings() {
    QFETCH(int, radio);
    QFETCH(QStringList, names);
    TestDataFolder data;
    AddThreeForSorting(data);
    {
        InventoryWindow w;
        // Another radio is clicked first so that the click under test is a real change: clicking a
        // radio that is already checked would toggle nothing. The pairs are 2 then 1, 3 then 2,
        // and 2 then 3.
        if (radio > 0) {
            // Chosen by a radio in a first opening, after another radio.
            (radio == 2 ? w.单选框3 : w.单选框2)->click();
            QRadioButton* radios[] = {w.单选框1, w.单选框2, w.单选框3};
            radios[radio - 1]->click();
            // Radio n chooses the order numbered n.
            QCOMPARE(AppState.InventorySortMode, InventoryOrder(radio));
        }
        QCOMPARE(Column(w.高级表格1, InventoryWindow::ColumnName), names);
    }
    InventoryWindow again;
    QCOMPARE(Column(again.高级表格1, InventoryWindow::ColumnName), names);
    // Searching again must reload in the kept order and not fall back to the one used at the
    // start.
    again.按钮查询->click();
    QCOMPARE(Column(again.高级表格1, InventoryWindow::ColumnName), names);
}

void InventoryTest::deleteAsksAndRemovesOnlyTheStockRow() {
    TestDataFolder data;
    // The same drug is also put in the dictionary and in the stock-in records, so the counts at
    // the end can show that deleting its stock row leaves both alone.
    data.Exec("insert into 药品字典 (药品ID, 商品名) values (5, '甲药')");
    data.Exec("insert into 药品入库 (药品ID, 商品名, 采购数量) values (5, '甲药', '10')");
    AddStockRow(data, {.key = "5", .name = "甲药", .time = "2024-03-02 08:00:00"});
    AddStockRow(data, {.key = "6", .name = "乙药"});
    MessageRecorder messages;
    InventoryWindow w;
    // Row 1 is 甲药 because its time is a day later than the default time that 乙药 gets.
    w.高级表格1->SetCursor(1, 1);

    // The No applies to the first question. The second click sets no answer, and its question is
    // expected to go through.
    messages.Answer(MessageNo);
    w.按钮删除->click();
    QCOMPARE(messages.boxes.size(), 1);
    QCOMPARE(messages.boxes[0].text, QStringLiteral("您确定要删除甲药的库存记录吗？"));
    QCOMPARE(messages.boxes[0].flags, 36);
    QCOMPARE(messages.boxes[0].title, QStringLiteral("请慎重操作"));
    QCOMPARE(Column(w.高级表格1, InventoryWindow::ColumnName), (QStringList{"甲药", "乙药"}));

    w.按钮删除->click();
    // Three boxes in total: the refused question, the accepted question, and the success message
    // at index 2.
    QCOMPARE(messages.boxes.size(), 3);
    QCOMPARE(messages.boxes[2].text, QStringLiteral("删除成功！"));
    QCOMPARE(messages.boxes[2].flags, 64);
    QCOMPARE(Column(w.高级表格1, InventoryWindow::ColumnName), (QStringList{"乙药"}));
    QCOMPARE(w.透明标签3->text(), QStringLiteral("共为您找到 1 条记录"));
    QCOMPARE(data.Scalar("select count(*) from 库存表 where 药品ID = '5'"), QStringLiteral("0"));
    QCOMPARE(data.Scalar("select count(*) from 药品字典 where 药品ID = 5"), QStringLiteral("1"));
    QCOMPARE(data.Scalar("select count(*) from 药品入库 where 药品ID = 5"), QStringLiteral("1"));
}

void InventoryTest::deleteOfVanishedRowSaysSo() {
    TestDataFolder data;
    AddStockRow(data, {.key = "5", .name = "甲药"});
    MessageRecorder messages;
    InventoryWindow w;
    w.高级表格1->SetCursor(1, 1);
    data.Exec("delete from 库存表"); // gone meanwhile, from another window
    w.按钮删除->click();
    // Box 0 is the question, which is still asked because the list shows the row. Box 1 reports
    // that nothing was deleted.
    QCOMPARE(messages.boxes.size(), 2);
    QVERIFY(!messages.Texts().contains(QStringLiteral("删除成功！")));
    QCOMPARE(messages.boxes[1].flags, 48);
    QVERIFY(messages.boxes[1].text.contains(QStringLiteral("没有删除任何记录")));
    // The list is reloaded even though the deletion found nothing, which leaves the header row
    // alone.
    QCOMPARE(w.高级表格1->RowCount(), 1);
}

void InventoryTest::rowActionsNeedACurrentRow() {
    TestDataFolder data;
    AddStockRow(data, {.key = "5", .name = "甲药"});
    MessageRecorder messages;
    WindowRecorder windows;
    InventoryWindow w;
    // Row 0 is the header, so a cursor row counts as a record only when it is above 0. A freshly
    // opened list has none.
    QCOMPARE(w.高级表格1->CursorRow() > 0, false);
    w.按钮修改->click();
    w.按钮删除->click();
    w.EditByDoubleClick();
    QTest::keyClick(w.高级表格1, Qt::Key_Return);
    QVERIFY(windows.opened.isEmpty());
    // Delete must stop before its question, not merely after it.
    QVERIFY(messages.boxes.isEmpty());
    QCOMPARE(Column(w.高级表格1, InventoryWindow::ColumnName), QStringList{"甲药"});
}

void InventoryTest::printsTheList() {
    TestDataFolder data;
    AddStockRow(data, {.key = "5", .name = "甲药"});
    QTemporaryDir dir;
    const QString pdf = dir.filePath("inventory.pdf");
    // The target is static and applies to any grid printed afterwards. It is reset before the
    // check below, so a failed check cannot leave it set for a later print.
    Grid::SetPrintToFile(pdf);
    InventoryWindow w;
    w.按钮打印->click();
    Grid::SetPrintToFile(QString());
    // QFileInfo reports size 0 for a file that does not exist, so this catches a missing file as
    // well as an empty one.
    QVERIFY(QFileInfo(pdf).size() > 0);
}

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included below for
// the program to link.
QTEST_MAIN(InventoryTest)
#include "pharmacy_inventory.moc"
