// The stock-in records: the full list and its summary, the filters, the key of the current row,
// deleting a line and correcting one through the line editor, and the keyboard road.
#include "core/AppState.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageBox.h"
#include "core/ui/Windows.h"
#include "pharmacy/NoteLineEditorWindow.h"
#include "pharmacy/StockInRecordsWindow.h"
#include "tests/support/StockFixtures.h"
#include "tests/support/StockInFixtures.h"
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Reads the trade names in grid column 2, top to bottom. The result leaves out the header row, so
// its index 0 is grid row 1.
QStringList Names(const StockInRecordsWindow& w) {
    return Column(w.高级表格1, 2);
}

// Lines around the filters' edges, in ID order.
void AddFilterLines(TestDataFolder& data) {
    // In range by its stock-in date although its note date is not.
    AddSavedLine(data, {"阿莫仙", "阿莫西林胶囊", "众康医药", "2024-03-01", "10", "2024-02-20"}, "AMX");
    // Fields left out take the fixture's defaults. For this line they give a price of 5, a
    // quantity of 2, an amount of 10 and a note date of 2024-01-01, which
    // correctionChangesOnlyTheLine reads back in the editor.
    AddSavedLine(data, {"再林", "阿莫西林", "华东医药", "2024-03-15"}, "ZL");
    // Stored as the bare last day of the range, the counterpart of the line below that carries a
    // time for the same day.
    AddSavedLine(data, {"止咳糖浆", "复方甘草", "众康医药", "2024-03-31"}, "ZKTJ");
    // One day before 1 March, as 2024 is a leap year. With the 1 April line it marks both outer
    // edges of the March range.
    AddSavedLine(data, {"感冒灵", "复方感冒", "众康医药", "2024-02-29"}, "GML");
    AddSavedLine(data, {"板蓝根", "板蓝根颗粒", "华东医药", "2024-04-01"}, "BLG");
    // No supplier: the supplier filter's pattern needs a value.
    AddSavedLine(data, {"维C", "维生素C", QString(), "2024-03-10"}, "WC");
    // Stored with a time of day on the last day of the range.
    AddSavedLine(data, {"阿司匹林", "阿司匹林肠溶片", "众康医药", "2024-03-31 18:30:00"}, "ASPL");
}

// Sets all four filters and then clicks, so nothing is left over from an earlier search. An empty
// text or supplier means no restriction by what was typed. The click runs the search before it
// returns, so callers can read the grid at once.
void Search(StockInRecordsWindow& w, const QString& text, const QString& supplier, const QDate& from,
            const QDate& to) {
    w.编辑框1->setText(text);
    w.组合框供货商->setEditText(supplier);
    w.日期框1->setDate(from);
    w.日期框2->setDate(to);
    w.按钮查找->click();
}
} // namespace

// Every test builds its own TestDataFolder before the window, so the window is destroyed while its
// data still exists and no test sees another's lines. AppState is global and outlives a test, so a
// mode checked there has to be set by the window under test.
class StockInRecordsTest : public QObject {
    Q_OBJECT
  private slots:
    // QtTest runs this once before the first test. It registers the factory that builds the line
    // editor from a parent and a record key, which the correction test needs when 修改 opens the
    // editor by its reference.
    void initTestCase() {
        RegisterWindow(WindowRef::NoteLineEditorWindow, [](QWidget* parent, const QString& recordKey) {
            return new NoteLineEditorWindow(parent, recordKey);
        });
    }
    void emptyList();
    void fullListAndSummary();
    void filters_data();
    void filters();
    void keyFollowsTheCurrentRow();
    void deleteOnlyTheLine();
    void failedDeleteIsReported();
    void correctionChangesOnlyTheLine();
    void keyboardRoad();
};

// The clinic name has to be in AppState before the window is built, as the title is checked
// straight after construction. With no lines stored, the grid still has its header, hence a row
// count of 1.
void StockInRecordsTest::emptyList() {
    TestDataFolder data;
    AppState.ClinicName = QStringLiteral("康宁诊所");
    MessageRecorder messages;
    WindowRecorder windows;
    StockInRecordsWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("康宁诊所药品入库记录查询"));
    QCOMPARE(w.高级表格1->RowCount(), 1);
    QCOMPARE(w.透明标签6->text(), QStringLiteral("共为您找到 0条记录， 入库总价为： 0元"));
    QCOMPARE(AppState.StockInRecordsListMode, StockInRecordsListing::All);
    // Nothing to act on: 删除 and 修改 do nothing.
    w.按钮删除->click();
    w.按钮修改->click();
    QVERIFY(messages.boxes.isEmpty());
    QVERIFY(windows.opened.isEmpty());
}

// Covers what the window shows on opening, with no search made: layout, default filters, order,
// formatting and total.
void StockInRecordsTest::fullListAndSummary() {
    TestDataFolder data;
    // The suppliers go in before the window is built, so that its supplier list holds both of
    // them.
    data.Exec(QStringLiteral("insert into 供货商 (供货商全称) values ('众康医药'), ('华东医药')"));
    const QString first = AddSavedLine(data, {"阿莫仙", "阿莫西林", "众康医药", "2024-03-01", "12.345"});
    AddSavedLine(data, {"再林", "阿莫西林", "华东医药", "2024-03-02", "0.004"});
    SavedLine third{"止咳糖浆", "复方甘草", "众康医药", "2024-03-03", "10"};
    // An expiry date stored without leading zeros; the list has to show it as 2014-06-01.
    third.expiry = QStringLiteral("2014-6-1");
    const QString last = AddSavedLine(data, third);
    StockInRecordsWindow w;
    Grid* g = w.高级表格1;

    QCOMPARE(g->ColumnCount(), 24);
    QCOMPARE(g->GetCell(0, 22), QStringLiteral("金额"));
    // The last column holds the record's ID at zero width, so the user doesn't see it. These tests
    // read a row's key from there.
    QCOMPARE(g->GetColumnWidth(23), 0);
    QCOMPARE(g->GetColumnWidth(8), 155);
    QCOMPARE(w.组合框供货商->count(), 2);
    // The suppliers are loaded but none is chosen, otherwise the first search would be narrowed
    // without the user asking for it.
    QCOMPARE(w.组合框供货商->currentText(), QString());
    const QDate today = QDate::currentDate();
    // The range starts out as the first of the current month up to today. The full list ignores
    // it, as the lines of March 2024 are shown all the same.
    QCOMPARE(w.日期框1->date(), QDate(today.year(), today.month(), 1));
    QCOMPARE(w.日期框2->date(), today);

    // Newest first, numbered from n down to 1.
    QCOMPARE(Names(w), (QStringList{"止咳糖浆", "再林", "阿莫仙"}));
    QCOMPARE(Column(g, 0), (QStringList{"3", "2", "1"}));
    // Ties the order to the records themselves: the line stored last is on top, and the one stored
    // first is at the bottom.
    QCOMPARE(Column(g, 23).first(), last);
    QCOMPARE(Column(g, 23).last(), first);
    QCOMPARE(Column(g, 16), (QStringList{"2014-06-01", "2026-06-30", "2026-06-30"}));
    QCOMPARE(Column(g, 19), (QStringList{"2024-03-03", "2024-03-02", "2024-03-01"}));
    QCOMPARE(Column(g, 18), (QStringList{"众康医药", "华东医药", "众康医药"}));
    QCOMPARE(Column(g, 21), (QStringList{"", "", ""}));
    // The total adds the amounts as shown (12.35 + 0.00 + 10.00), not as stored (22.349).
    QCOMPARE(Column(g, 22), (QStringList{"10.00", "0.00", "12.35"}));
    QCOMPARE(w.透明标签6->text(), QStringLiteral("共为您找到 3条记录， 入库总价为： 22.35元"));
}

// Rows for filters(), which QtTest runs once for each of them. The expected names are in grid
// order, newest record first.
void StockInRecordsTest::filters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("names");
    const QDate march1(2024, 3, 1), march31(2024, 3, 31);
    // Both end days count, including the line stored at 18:30 on the 31st, which a plain text
    // comparison with 2024-03-31 would drop. 维C is in range too but has no supplier, so a search
    // leaves it out even when the supplier filter is empty.
    QTest::newRow("both ends of the range, by stock-in date")
        << ""
        << "" << march1 << march31 << QStringList{"阿司匹林", "止咳糖浆", "再林", "阿莫仙"};
    // With both ends on the same day the range still covers that whole day, so the line with a
    // time of day is found beside the one without.
    QTest::newRow("one day") << ""
                             << "" << march31 << march31 << QStringList{"阿司匹林", "止咳糖浆"};
    QTest::newRow("from after to") << ""
                                   << "" << march31 << march1 << QStringList{};
    // Six of the seven lines, without 维C. The order follows the records and not the dates: 阿司匹林 of
    // 31 March stands above 板蓝根 of 1 April because it was stored later.
    QTest::newRow("wide range") << ""
                                << "" << QDate(2024, 1, 1) << QDate(2024, 12, 31)
                                << QStringList{"阿司匹林", "板蓝根", "感冒灵", "止咳糖浆", "再林", "阿莫仙"};
    // 阿莫仙 matches by its trade name, 再林 by its generic name 阿莫西林.
    QTest::newRow("trade or generic name") << "阿莫"
                                           << "" << march1 << march31 << QStringList{"再林", "阿莫仙"};
    QTest::newRow("short code in lower case") << "zk"
                                              << "" << march1 << march31 << QStringList{"止咳糖浆"};
    // The blank stands for the characters between 阿 and 仙. 再林 drops out, since its generic name
    // has 阿 but no 仙 after it.
    QTest::newRow("blank matches a run") << "阿 仙"
                                         << "" << march1 << march31 << QStringList{"阿莫仙"};
    // 板蓝根 has the same supplier, but its date of 1 April keeps it out: the filters are combined,
    // not alternatives.
    QTest::newRow("supplier") << ""
                              << "华东医药" << march1 << march31 << QStringList{"再林"};
    QTest::newRow("supplier typed in part")
        << ""
        << "众康" << march1 << march31 << QStringList{"阿司匹林", "止咳糖浆", "阿莫仙"};
    // The text alone would also find 再林 through its generic name; the supplier removes it.
    QTest::newRow("name and supplier")
        << "阿"
        << "众康医药" << march1 << march31 << QStringList{"阿司匹林", "阿莫仙"};
    // The quote is searched for as text. No name contains it, so the result is an empty list and
    // not a failed query.
    QTest::newRow("quote is a plain letter") << "阿'"
                                             << "" << march1 << march31 << QStringList{};
}

void StockInRecordsTest::filters() {
    QFETCH(QString, text);
    QFETCH(QString, supplier);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, names);
    TestDataFolder data;
    AddFilterLines(data);
    StockInRecordsWindow w;
    // Seven lines and the header. The unfiltered list includes 维C, which no search here returns.
    QCOMPARE(w.高级表格1->RowCount(), 8);
    Search(w, text, supplier, from, to);
    QCOMPARE(AppState.StockInRecordsListMode, StockInRecordsListing::Filtered);
    QCOMPARE(Names(w), names);
    // Builds the expected numbering, which restarts from the number of lines found: four hits are
    // numbered 4, 3, 2, 1.
    QStringList numbers;
    for (int i = names.size(); i >= 1; --i)
        numbers << QString::number(i);
    QCOMPARE(Column(w.高级表格1, 0), numbers);
    // Each line costs 10, so the total is ten times the hits: four lines give 40元, none gives 0元.
    // It must cover the lines found, not the whole table.
    QCOMPARE(
        w.透明标签6->text(),
        QStringLiteral("共为您找到 %1条记录， 入库总价为： %2元").arg(names.size()).arg(names.size() * 10));

    w.按钮显示全部->click();
    QCOMPARE(AppState.StockInRecordsListMode, StockInRecordsListing::All);
    QCOMPARE(w.高级表格1->RowCount(), 8);
}

// The key field must name the line under the cursor. A refill can change that line without moving
// the cursor, so following cursor moves alone would leave an old key behind.
void StockInRecordsTest::keyFollowsTheCurrentRow() {
    TestDataFolder data;
    AddFilterLines(data);
    StockInRecordsWindow w;
    Grid* g = w.高级表格1;
    // Until a row is chosen, the key field is empty.
    QCOMPARE(w.编辑框id->text(), QString());
    g->SetCursor(2, 2);
    QCOMPARE(w.编辑框id->text(), g->GetCell(2, 23));
    const QString before = w.编辑框id->text();

    // A refill that keeps row 2 current puts another line there: the key follows it.
    Search(w, QStringLiteral("阿莫"), QString(), QDate(2024, 3, 1), QDate(2024, 3, 31));
    // The search finds 再林 in row 1 and 阿莫仙 in row 2, so the cursor stays valid where it was while
    // the line beneath it changes.
    QCOMPARE(g->CursorRow(), 2);
    QCOMPARE(g->GetCell(2, 2), QStringLiteral("阿莫仙"));
    QCOMPARE(w.编辑框id->text(), g->GetCell(2, 23));
    QVERIFY(w.编辑框id->text() != before);
}

void StockInRecordsTest::deleteOnlyTheLine() {
    TestDataFolder data;
    AddFilterLines(data);
    AddStockRow(data, {.key = "1", .name = "阿莫仙"});
    // The whole stock table is kept as text, so a change to any of its rows would show up in the
    // comparison at the end.
    const QString stock = TableText(data.File(), "库存表");
    MessageRecorder messages;
    StockInRecordsWindow w;
    Grid* g = w.高级表格1;
    Search(w, QStringLiteral("阿莫"), QString(), QDate(2024, 3, 1), QDate(2024, 3, 31));
    g->SetCursor(1, 2);
    // Taken from the hidden column before the deletion, because the grid is filled anew
    // afterwards.
    const QString key = g->GetCell(1, 23);

    // First round: the question is answered with cancel. All seven lines must remain, and the
    // filtered list must stay as it was.
    messages.Answer(MessageCancel);
    w.按钮删除->click();
    QCOMPARE(messages.boxes.size(), 1);
    QCOMPARE(messages.boxes[0].text, QStringLiteral("您确定要删除再林的本次购进记录吗？"));
    QCOMPARE(messages.boxes[0].flags, 49);
    QCOMPARE(messages.boxes[0].title, QString());
    QCOMPARE(data.Scalar(QStringLiteral("select count(*) from 药品入库")), QStringLiteral("7"));
    QCOMPARE(Names(w), (QStringList{"再林", "阿莫仙"}));

    messages.Clear();
    // Second round: with no answer set, the recorder lets the question pass, so the deletion goes
    // ahead and a second box reports it.
    w.按钮删除->click();
    QCOMPARE(messages.Texts(), (QStringList{"您确定要删除再林的本次购进记录吗？", "删除成功！"}));
    QCOMPARE(messages.boxes[1].flags, 48);
    QCOMPARE(messages.boxes[1].title, QStringLiteral("提示"));
    QCOMPARE(data.Scalar(QStringLiteral("select count(*) from 药品入库 where ID = ?"), {key.toLongLong()}),
             QStringLiteral("0"));
    QCOMPARE(data.Scalar(QStringLiteral("select count(*) from 药品入库")), QStringLiteral("6"));
    // The full list follows, also after a filtered one; the stock table still counts the line.
    QCOMPARE(AppState.StockInRecordsListMode, StockInRecordsListing::All);
    QCOMPARE(g->RowCount(), 7);
    QCOMPARE(TableText(data.File(), "库存表"), stock);
    QCOMPARE(w.编辑框id->text(), g->GetCell(g->CursorRow(), 23));
}

void StockInRecordsTest::failedDeleteIsReported() {
    TestDataFolder data;
    AddFilterLines(data);
    MessageRecorder messages;
    StockInRecordsWindow w;
    Grid* g = w.高级表格1;
    g->SetCursor(3, 2);
    // Deleted elsewhere after it was listed: nothing is deleted, and the window says so.
    data.Exec(QStringLiteral("delete from 药品入库 where ID = ?"), {g->GetCell(3, 23).toLongLong()});
    // The question is still asked, since the window can't tell from its list that the line is
    // gone. The failure comes out in the deletion itself.
    w.按钮删除->click();
    QCOMPARE(messages.boxes.size(), 2);
    QCOMPARE(messages.boxes[1].flags, 16);
    QVERIFY(messages.boxes[1].text.startsWith(QStringLiteral("删除失败：")));
    QVERIFY(!messages.Texts().contains(QStringLiteral("删除成功！")));
    // Six lines are left in the table, which with the header would make 7 rows. Still having 8
    // shows that the list isn't reloaded after a failure.
    QCOMPARE(g->RowCount(), 8);
}

void StockInRecordsTest::correctionChangesOnlyTheLine() {
    TestDataFolder data;
    AddFilterLines(data);
    AddStockRow(data, {.key = "1", .name = "再林"});
    const QString stock = TableText(data.File(), "库存表");
    MessageRecorder messages;
    WindowRecorder windows;
    StockInRecordsWindow w;
    Grid* g = w.高级表格1;
    Search(w, QStringLiteral("再林"), QString(), QDate(2024, 3, 1), QDate(2024, 3, 31));
    QCOMPARE(g->RowCount(), 2);
    g->SetCursor(1, 2);
    // Kept for the checks after saving, when the full list has replaced this one-line result and
    // the row has a different number.
    const QString key = w.编辑框id->text();
    QCOMPARE(key, g->GetCell(1, 23));

    // Has to be set up before 修改 is clicked, as it plays the user while the editor is open. A
    // failed check leaves just this lambda; 保存修改 is then not clicked, and the message check after
    // it fails as well.
    windows.On(QStringLiteral("NoteLineEditorWindow"), [](QWidget* window) {
        auto* e = static_cast<NoteLineEditorWindow*>(window);
        QCOMPARE(e->windowTitle(), QStringLiteral("药品入库信息修改"));
        QCOMPARE(e->编辑框供货单位->text(), QStringLiteral("华东医药"));
        QCOMPARE(e->编辑框药品名称->text(), QStringLiteral("再林"));
        QCOMPARE(e->编辑框票据日期->text(), QStringLiteral("2024-01-01"));
        QCOMPARE(e->编辑框单价->text(), QStringLiteral("5"));
        QCOMPARE(e->编辑框数量->text(), QStringLiteral("2"));
        QCOMPARE(e->编辑框合计->text(), QStringLiteral("10"));
        QCOMPARE(e->编辑框有效期->text(), QStringLiteral("2026-06-30"));
        // Both prices show a notice in place of a number and are locked. The notice must not reach
        // the record, which is why the stored prices 15 and 14 are checked later.
        for (QLineEdit* price : {e->编辑框处方价, e->编辑框医改价}) {
            QCOMPARE(price->text(), QStringLiteral("禁止修改"));
            QVERIFY(!price->isEnabled());
        }
        e->编辑框单价->setText(QStringLiteral("12.5"));
        // The reform price is not the purchase price's follower here.
        QCOMPARE(e->编辑框医改价->text(), QStringLiteral("禁止修改"));
        e->编辑框数量->setText(QStringLiteral("3"));
        e->编辑框单位->setText(QStringLiteral("瓶"));
        e->编辑框批号->setText(QStringLiteral("B9"));
        e->编辑框有效期->setText(QStringLiteral("2027-1-5"));
        // The total follows price and quantity without a further step: 12.5 x 3 = 37.5.
        QCOMPARE(e->编辑框合计->text(), QStringLiteral("37.5"));
        e->按钮保存修改->click();
    });
    w.按钮修改->click();
    QCOMPARE(AppState.LineEditorMode, LineEditorOpener::StockInRecords);
    QCOMPARE(messages.Texts(), QStringList{"保存成功！"});
    QCOMPARE(messages.boxes[0].flags, 0);
    QCOMPARE(messages.boxes[0].title, QStringLiteral("修改完成"));

    RecordSet row(data.File());
    row.Open(QStringLiteral("select * from 药品入库 where ID = ?"), {key.toLongLong()});
    auto text = [&row](const char* column) { return row.ReadText(QString::fromUtf8(column)); };
    QCOMPARE(text("采购数量"), QStringLiteral("3"));
    QCOMPARE(text("采购单价"), QStringLiteral("12.5"));
    QCOMPARE(text("单位"), QStringLiteral("瓶"));
    QCOMPARE(text("批号"), QStringLiteral("B9"));
    // Stored just as typed, without leading zeros added.
    QCOMPARE(text("有效期"), QStringLiteral("2027-1-5"));
    QCOMPARE(text("合计价格"), QStringLiteral("37.5"));
    QCOMPARE(text("处方价"), QStringLiteral("15"));
    QCOMPARE(text("医改价"), QStringLiteral("14"));
    QCOMPARE(text("供货单位"), QStringLiteral("华东医药"));
    // Raising the quantity from 2 to 3 corrects the record alone; the stock table stays the same
    // to the letter.
    QCOMPARE(TableText(data.File(), "库存表"), stock);
    // The full list is shown again, the corrected line in it.
    QCOMPARE(AppState.StockInRecordsListMode, StockInRecordsListing::All);
    QCOMPARE(g->RowCount(), 8);
    // Column leaves out the header, so adding 1 turns its index into a grid row.
    const int at = Column(g, 23).indexOf(key) + 1;
    QCOMPARE(g->GetCell(at, 11), QStringLiteral("3"));
    QCOMPARE(g->GetCell(at, 22), QStringLiteral("37.50"));
}

// Walks through the window by keyboard: Return leads from field to field, then starts the search,
// and from the list leads on to 删除.
void StockInRecordsTest::keyboardRoad() {
    TestDataFolder data;
    AddFilterLines(data);
    data.Exec(QStringLiteral("insert into 供货商 (供货商全称) values ('众康医药'), ('华东医药')"));
    MessageRecorder messages;
    StockInRecordsWindow w;
    w.日期框1->setDate(QDate(2024, 3, 1));
    w.日期框2->setDate(QDate(2024, 3, 31));
    w.show();
    // Keyboard focus exists only in an active window, and it arrives through the event loop. That
    // is why activation and the first focus are waited for before any key is sent.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTRY_COMPARE(QApplication::focusWidget(), w.编辑框1);

    // A lower-case letter matches the short codes AMX and ASPL. With the supplier and the March
    // range, that leaves 阿司匹林 and 阿莫仙.
    QTest::keyClicks(w.编辑框1, QStringLiteral("a"));
    QTest::keyClick(w.编辑框1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.组合框供货商);
    TypeText(QApplication::focusWidget(), QStringLiteral("众康"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The list completes a supplier typed in part.
    QCOMPARE(w.组合框供货商->currentText(), QStringLiteral("众康医药"));
    QCOMPARE(QApplication::focusWidget(), w.日期框1);
    QTest::keyClick(w.日期框1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.日期框2);
    // Esc keeps the window and what was typed.
    QTest::keyClick(w.日期框2, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    QTest::keyClick(w.日期框2, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.按钮查找);
    QTest::keyClick(w.按钮查找, Qt::Key_Return);
    QCOMPARE(Names(w), (QStringList{"阿司匹林", "阿莫仙"}));

    // On to the list, a row chosen with the arrows, and on to 删除.
    QTest::keyClick(w.按钮查找, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.高级表格1);
    QTest::keyClick(w.高级表格1, Qt::Key_Down);
    // Row 0 is the header, so the arrow key must have put the cursor on a real line.
    QVERIFY(w.高级表格1->CursorRow() >= 1);
    QCOMPARE(w.编辑框id->text(), w.高级表格1->GetCell(w.高级表格1->CursorRow(), 23));
    // Return moves to 删除 without pressing it: no question may have appeared by the end.
    QTest::keyClick(w.高级表格1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.按钮删除);
    QVERIFY(messages.boxes.isEmpty());
}

QTEST_MAIN(StockInRecordsTest)
#include "pharmacy_stockin_records.moc"
