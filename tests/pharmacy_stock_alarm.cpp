// The shortage alarm: which drugs it lists, its rows and summary for few and many drugs, editing a
// drug's alarm level through the stock editor (mode 4) and the refreshed list, printing.
#include "core/AppState.h"
#include "core/ui/Controls.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageBox.h"
#include "pharmacy/StockAlarmWindow.h"
#include "pharmacy/StockEditorWindow.h"
#include "tests/support/StockFixtures.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Stock and level are QVariants so that a test can store a fraction such as 5.5, or no value at
// all with QVariant().
StockRow Short(const QString& key, const QString& name, const QVariant& stock, const QVariant& alarm) {
    StockRow r{.key = key, .name = name};
    r.stock = stock;
    r.alarm = alarm;
    return r;
}

// The drugs listed, top to bottom, without the blank rows that fill the list to its height.
QStringList ShortDrugs(StockAlarmWindow& w) {
    QStringList names;
    // A blank row is recognised by column 2, the hidden column that holds the drug's ID. Row 0 is
    // skipped as the header.
    for (int row = 1; row < w.高级表格1->RowCount(); ++row)
        if (!w.高级表格1->GetCell(row, 2).isEmpty()) names << w.高级表格1->GetCell(row, 1);
    return names;
}

QString Summary(int drugs) {
    return QStringLiteral(
               "已有 %1 个品种库存不足，请及时补充库存。如果您不希望某些药品显示在此页，请双击该药的所在"
               "行，将报警量修改为0")
        .arg(drugs);
}
} // namespace

// The window is built after the rows are stored, since it reads them when constructed. Editing
// goes through the real StockEditorWindow: a WindowRecorder handler plays the user while the alarm
// list waits, and the list is checked once the call returns.
class StockAlarmTest : public QObject {
    Q_OBJECT
  private slots:
    void listsStockBelowLevelOnly();
    void rowsAndSummaryFollowTheDrugsFound_data();
    void rowsAndSummaryFollowTheDrugsFound();
    void levelEditedToZeroLeavesTheList();
    void emptyRowBelowTheListOpensNothing();
    void printsTheList();
};

void StockAlarmTest::listsStockBelowLevelOnly() {
    TestDataFolder data;
    // Set before the window is built, because its title begins with the clinic's name.
    AppState.ClinicName = QStringLiteral("阳光诊所");
    // The rule is stock strictly below level. 5 against 5 and 0 against 0 stay out, while 5
    // against 6 and -2 against 0 are listed. A null level lists nothing, even with negative stock.
    AddStockRow(data, Short("1", "等于报警量", 5, 5));
    AddStockRow(data, Short("2", "低于报警量", 5, 6));
    AddStockRow(data, Short("3", "未设报警量", 0, 0));
    AddStockRow(data, Short("4", "负库存", -2, 0));
    AddStockRow(data, Short("5", "报警量为空", -2, QVariant()));
    // Cut to a whole number, the level 5.5 would be 5 and the drug would wrongly drop out, so the
    // comparison has to keep the fraction.
    AddStockRow(data, Short("6", "小数报警量", 5, 5.5));
    StockAlarmWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("阳光诊所缺药登记"));
    QCOMPARE(ShortDrugs(w), (QStringList{"低于报警量", "负库存", "小数报警量"}));
    const QStringList headers = {"序号", "药品名称", "", "规格", "现有库存", "单位", "生产厂家", "报警量"};
    const QStringList first = {"1", "低于报警量", "2", "0.25g*24", "5", "盒", "华北制药", "6"};
    for (int c = 0; c < StockAlarmWindow::ColumnCount; ++c) {
        QCOMPARE(w.高级表格1->GetCell(0, c), headers[c]);
        QCOMPARE(w.高级表格1->GetCell(1, c), first[c]);
    }
    // The ID column has an empty header and no width, but its cell holds the key "2" compared
    // above.
    QCOMPARE(w.高级表格1->GetColumnWidth(2), 0);
    QCOMPARE(w.透明标签2->text(), Summary(3));
}

// The grid has at least 20 rows with the header and grows once drugs + 1 exceeds that: 19 drugs
// still fit in 20 rows, 20 need 21. The name column narrows one drug later, from 220 to 200 at 21
// drugs.
void StockAlarmTest::rowsAndSummaryFollowTheDrugsFound_data() {
    QTest::addColumn<int>("drugs");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("nameWidth");
    QTest::newRow("none") << 0 << 20 << 220;
    QTest::newRow("19") << 19 << 20 << 220;
    QTest::newRow("20") << 20 << 21 << 220;
    QTest::newRow("21") << 21 << 22 << 200;
    QTest::newRow("30") << 30 << 31 << 200;
}

void StockAlarmTest::rowsAndSummaryFollowTheDrugsFound() {
    QFETCH(int, drugs);
    QFETCH(int, rows);
    QFETCH(int, nameWidth);
    TestDataFolder data;
    // Each drug is short by exactly one, with stock i against level i + 1. The extra drug 999,
    // with 50 against 10, must change neither the rows nor the summary.
    for (int i = 1; i <= drugs; ++i)
        AddStockRow(data, Short(QString::number(i), QStringLiteral("药%1").arg(i), i, i + 1));
    AddStockRow(data, Short("999", "够用的药", 50, 10));
    StockAlarmWindow w;
    QCOMPARE(w.高级表格1->RowCount(), rows);
    QCOMPARE(w.高级表格1->GetColumnWidth(1), nameWidth);
    QCOMPARE(ShortDrugs(w).size(), drugs);
    // Rows come as the data file keeps them, numbered from 1.
    if (drugs > 0) {
        QCOMPARE(w.高级表格1->GetCell(1, 0), QStringLiteral("1"));
        // This also rules out sorting the keys as text, where 9 would come last among 1 to 19.
        QCOMPARE(w.高级表格1->GetCell(drugs, 1), QStringLiteral("药%1").arg(drugs));
    }
    // Filler rows carry no number either, so the numbering ends with the last drug.
    for (int row = drugs + 1; row < rows; ++row)
        QVERIFY(w.高级表格1->GetCell(row, 0).isEmpty());
    QCOMPARE(w.透明标签2->text(), Summary(drugs));
}

void StockAlarmTest::levelEditedToZeroLeavesTheList() {
    TestDataFolder data;
    // Stock 4 is below level 6, so the drug is listed until its level becomes 0.
    StockRow edited = Short("2", "低于报警量", 4, 6);
    edited.received = 30;
    edited.dispensed = 3; // stored before the editor recomputes it as 30 - 4
    edited.price = "7.5";
    edited.reformPrice = "6";
    edited.unit = "瓶";
    AddStockRow(data, Short("1", "甲药", 1, 3));
    AddStockRow(data, edited);
    AddStockRow(data, Short("3", "丙药", 1, 3));
    MessageRecorder messages;
    WindowRecorder windows;
    StockAlarmWindow w;
    w.show();
    QApplication::setActiveWindow(&w);
    QCOMPARE(ShortDrugs(w), (QStringList{"甲药", "低于报警量", "丙药"}));
    // Each opening sets the level of the drug it loaded to 0.
    QString expectedName = QStringLiteral("低于报警量");
    windows.On("StockEditorWindow", [&](QWidget* window) {
        auto* editor = static_cast<StockEditorWindow*>(window);
        QCOMPARE(editor->编辑框商品名->text(), expectedName);
        if (expectedName != QStringLiteral("低于报警量")) {
            // The old level is selected explicitly here. The first opening types 0 without doing
            // so, and the stored 0 shows that the editor had selected the 6 itself; otherwise the
            // box would read 60 or 06.
            QTest::keyClick(editor->编辑框报警量, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor->编辑框报警量, "0");
            QTest::keyClick(editor->编辑框报警量, Qt::Key_Return);
            QTest::keyClick(editor->按钮保存修改, Qt::Key_Return);
            return;
        }
        QCOMPARE(AppState.StockEditorMode, StockEditorOpener::StockAlarm);
        QCOMPARE(editor->windowTitle(), QStringLiteral("缺药登记报警量修改"));
        QCOMPARE(editor->编辑框商品名->text(), QStringLiteral("低于报警量"));
        // In this mode just the alarm level may be changed. The other boxes are locked and shown
        // on a different background.
        for (QLineEdit* fixed :
             {editor->编辑框现有库存, editor->编辑框处方价, editor->编辑框医改价, editor->编辑框单位}) {
            QVERIFY(fixed->isReadOnly());
            QCOMPARE(fixed->palette().color(QPalette::Base), QColor(221, 231, 249));
        }
        QVERIFY(!editor->编辑框报警量->isReadOnly());
        QCOMPARE(editor->focusWidget(), editor->编辑框报警量);
        QTest::keyClicks(editor->编辑框报警量, "0");
        QTest::keyClick(editor->编辑框报警量, Qt::Key_Return);
        QCOMPARE(editor->focusWidget(), editor->按钮保存修改);
        QTest::keyClick(editor->按钮保存修改, Qt::Key_Return);
    });
    // From the keyboard: the second row, then Enter, as a double-click.
    w.高级表格1->setFocus();
    // Grid row 2 is the drug with ID 2, which the window then shows in 编辑框药品ID.
    w.高级表格1->SetCursor(2, 1);
    QTest::keyClick(w.高级表格1, Qt::Key_Return);
    QCOMPARE(windows.opened.size(), 1);
    QCOMPARE(w.编辑框药品ID->text(), QStringLiteral("2"));
    QCOMPARE(messages.Texts(), QStringList{"修改成功!"});
    // Only the level was the user's; the rest is stored as loaded, 累计出库 as received - stock.
    const QStringList stored = {StoredStock(data, "2", "报警量"),   StoredStock(data, "2", "最新库存"),
                                StoredStock(data, "2", "累计出库"), StoredStock(data, "2", "处方单位"),
                                StoredStock(data, "2", "处方价"),   StoredStock(data, "2", "医改价")};
    // 累计出库 becomes 30 - 4 = 26 and replaces the stored 3. The other values are the ones set on the
    // row above, apart from the new level 0.
    QCOMPARE(stored, (QStringList{"0", "4", "26", "瓶", "7.5", "6"}));
    QCOMPARE(ShortDrugs(w), (QStringList{"甲药", "丙药"}));
    // Row 3 held 丙药 before the refresh and is now a blank filler row.
    QCOMPARE(w.高级表格1->GetCell(3, 1), QString());
    QCOMPARE(w.透明标签2->text(), Summary(2));
    // The refreshed list keeps the row the user stood on, now the next drug: Enter opens it.
    QCOMPARE(w.高级表格1->CursorRow(), 2);
    expectedName = QStringLiteral("丙药");
    QTest::keyClick(w.高级表格1, Qt::Key_Return);
    QCOMPARE(windows.opened.size(), 2);
    QCOMPARE(ShortDrugs(w), QStringList{"甲药"});
    // The row stood on is gone: the last drug left is current.
    QCOMPARE(w.高级表格1->CursorRow(), 1);
}

void StockAlarmTest::emptyRowBelowTheListOpensNothing() {
    TestDataFolder data;
    AddStockRow(data, Short("1", "甲药", 1, 3));
    WindowRecorder windows;
    StockAlarmWindow w;
    // With one drug the grid still has 20 rows, so row 5 exists but holds nothing to edit.
    w.高级表格1->SetCursor(5, 1);
    w.EditAlarmLevel();
    QVERIFY(windows.opened.isEmpty());
    w.高级表格1->SetCursor(1, 1);
    // The same call on a filled row does open the editor, which shows that the empty row, and not
    // the call itself, prevented it before.
    w.EditAlarmLevel();
    QCOMPARE(windows.ClassNames(), QStringList{"StockEditorWindow"});
}

void StockAlarmTest::printsTheList() {
    TestDataFolder data;
    AddStockRow(data, Short("1", "甲药", 1, 3));
    QTemporaryDir dir;
    const QString pdf = dir.filePath("alarm.pdf");
    // The target is static, so it is set before the click and cleared right after it, ahead of the
    // check that could end the test early.
    Grid::SetPrintToFile(pdf);
    StockAlarmWindow w;
    w.超级按钮3->click();
    Grid::SetPrintToFile(QString());
    QVERIFY(QFileInfo(pdf).size() > 0);
}

QTEST_MAIN(StockAlarmTest)
#include "pharmacy_stock_alarm.moc"
