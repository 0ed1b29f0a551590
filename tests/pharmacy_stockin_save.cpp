// Saving a stock-in note: the lines stored, stock rows created or raised from what the file holds
// at the save, all in one transaction that is stored whole or not at all.
#include "core/AppState.h"
#include "core/data/RecordSet.h"
#include "core/text/Text.h"
#include "core/ui/Grid.h"
#include "tests/support/StockInFixtures.h"
#include <QtTest>

namespace {
// One stock row as text, so that the stored format is compared and not just the value. ReadStock
// fills it by position; since all fields are QString, a changed order here would compile and mix
// up the values.
struct StockTexts {
    QString received, dispensed, stock, alarm, unit, rxPrice, reformPrice, name, strength, changed;
};

StockTexts ReadStock(TestDataFolder& data, const QString& drugId) {
    RecordSet set(data.File());
    set.Open(QStringLiteral("select * from 库存表 where 药品ID = ?"), {drugId});
    // Stops the whole run unless the drug has exactly one row. QCOMPARE can't be used in a
    // function that returns a value. The check also catches a save that adds a second row for a
    // drug.
    if (set.RecordCount() != 1) qFatal("expected one stock row, found %d", set.RecordCount());
    return {set.ReadText("累计入库"), set.ReadText("累计出库"), set.ReadText("最新库存"),
            set.ReadText("报警量"),   set.ReadText("处方单位"), set.ReadText("处方价"),
            set.ReadText("医改价"),   set.ReadText("商品名"),   set.ReadText("规格"),
            set.ReadText("修改时间")};
}

// The table name is joined into the statement because SQL can't bind a name as a parameter.
int Count(TestDataFolder& data, const QString& table) {
    return data.Scalar("select count(*) from " + table).toInt();
}

// True for a time in the stored format within two minutes of now, either way. Empty or differently
// formatted text gives an invalid time and so false.
bool IsNow(const QString& text) {
    const QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return t.isValid() && qAbs(t.secsTo(QDateTime::currentDateTime())) < 120;
}

// A stock-in window with one supplier chosen, ready to take lines.
struct Note {
    // The supplier is stored before InitStockInWindow runs, so that the supplier list can hold it
    // and index 0 selects it. The date and note number set here are what the stored lines are
    // later checked against.
    explicit Note(TestDataFolder& data) : picker(windows) {
        AddSupplier(data, QStringLiteral("众康医药"));
        w.InitStockInWindow();
        w.组合框厂家->setCurrentIndex(0);
        w.日期框2->setDate(QDate(2024, 3, 2));
        w.编辑框票据编号->setText(QStringLiteral("NO-9"));
    }
    // Picks the drug, types the entry and adds it as the user would. A line that was refused
    // leaves the header or an earlier line last, so its batch differs and the run stops here.
    // Lines of one note therefore need different batches.
    void AddLine(const QString& search, const Entry& e) {
        picker.Pick(w, search);
        TypeEntry(w, e);
        w.按钮添加到票据->click();
        if (w.高级表格1->GetCell(w.高级表格1->RowCount() - 1, 15) != e.batch) qFatal("line not added");
    }
    // The order of these members matters. The picker is built on windows, which must exist first,
    // and the stock-in window comes last so that it is destroyed before the recorders.
    MessageRecorder messages;
    WindowRecorder windows;
    PickerDriver picker;
    StockInWindow w;
};
} // namespace

// Each test has its own data folder and note, so counts and stock figures start from what that
// test stored.
class StockInSaveTest : public QObject {
    Q_OBJECT
  private slots:
    void emptyNoteStoresNothing();
    void firstStockInCreatesTheRow();
    void secondStockInRaisesTheRow();
    void stockChangedMeanwhileIsCounted();
    void twoLinesOfOneDrug_data();
    void twoLinesOfOneDrug();
    void decimalQuantitiesAreNotTruncated();
    void failedSaveStoresNothing_data();
    void failedSaveStoresNothing();
};

// With just the header in the grid, saving stops silently: no message and no line.
void StockInSaveTest::emptyNoteStoresNothing() {
    TestDataFolder data;
    Note note(data);
    note.w.按钮保存入库->click();
    QVERIFY(note.messages.boxes.isEmpty());
    QCOMPARE(Count(data, "药品入库"), 0);
}

// Checks every stored column that a new line fills, and the stock row made for a drug that had
// none.
void StockInSaveTest::firstStockInCreatesTheRow() {
    TestDataFolder data;
    const QString id = AddDrug(data, {"阿莫仙", "阿莫西林胶囊"});
    Note note(data);
    note.AddLine(QStringLiteral("阿莫仙"), {"2.5", "10", "盒", "3.5", "3", "B001", "2026-5-1"});
    // Remembered before saving, to prove later that clearing the note leaves the chosen supplier
    // alone.
    const QString supplier = note.w.组合框厂家->currentText();
    note.w.按钮保存入库->click();

    QCOMPARE(note.messages.Texts(), QStringList{"保存成功！"});
    QCOMPARE(note.messages.boxes[0].flags, 0);
    QCOMPARE(note.messages.boxes[0].title, QStringLiteral("提示"));

    RecordSet line(data.File());
    line.Open(QStringLiteral("select * from 药品入库"));
    QCOMPARE(line.RecordCount(), 1);
    // Shows which values are reformatted on the way: the price 2.5 is stored as 2.50, the amount
    // 2.5 x 10 as 25.00 and the expiry 2026-5-1 as 2026-05-01, while the prescription price stays
    // 3.5. The note date is today because the test doesn't set it; the stock-in date is the one
    // chosen in Note.
    const QList<QPair<const char*, QString>> stored = {{"序号", "1"},
                                                       {"药品ID", id},
                                                       {"商品名", "阿莫仙"},
                                                       {"通用名", "阿莫西林胶囊"},
                                                       {"商品名简码", "MX"},
                                                       {"通用名简码", "MXLJN"},
                                                       {"规格", "0.25g*24粒"},
                                                       {"剂型", "胶囊"},
                                                       {"生产厂家", "联邦制药"},
                                                       {"批准文号", "国药准字H001"},
                                                       {"采购单价", "2.50"},
                                                       {"采购数量", "10"},
                                                       {"单位", "盒"},
                                                       {"处方价", "3.5"},
                                                       {"医改价", "3"},
                                                       {"批号", "B001"},
                                                       {"有效期", "2026-05-01"},
                                                       {"票据日期", DateText(QDate::currentDate())},
                                                       {"供货单位", "众康医药"},
                                                       {"入库日期", "2024-03-02"},
                                                       {"票据号码", "NO-9"},
                                                       {"合计价格", "25.00"},
                                                       {"现有库存", ""}};
    for (const auto& [column, value] : stored)
        QCOMPARE(line.ReadText(QString::fromUtf8(column)), value);

    const StockTexts row = ReadStock(data, id);
    QCOMPARE(row.received, QStringLiteral("10"));
    QCOMPARE(row.stock, QStringLiteral("10"));
    // A new row starts these two at 0, not empty.
    QCOMPARE(row.dispensed, QStringLiteral("0"));
    QCOMPARE(row.alarm, QStringLiteral("0"));
    QCOMPARE(row.unit, QStringLiteral("盒"));
    QCOMPARE(row.rxPrice, QStringLiteral("3.5"));
    QCOMPARE(row.reformPrice, QStringLiteral("3"));
    QCOMPARE(row.name, QStringLiteral("阿莫仙"));
    QVERIFY(IsNow(row.changed));

    // The note is gone; the supplier and dates stay for the next one.
    QCOMPARE(note.w.高级表格1->RowCount(), 1);
    QVERIFY(note.w.编辑框票据编号->text().isEmpty());
    QVERIFY(note.w.编辑框ID->text().isEmpty());
    QCOMPARE(note.w.组合框厂家->currentText(), supplier);
    QCOMPARE(note.w.日期框2->date(), QDate(2024, 3, 2));
    QCOMPARE(note.w.编辑框药品名称->text(), QString());
}

// For a drug that already has a row, a save adds to the quantities and replaces the prices, but
// leaves the rest of the row as it was.
void StockInSaveTest::secondStockInRaisesTheRow() {
    TestDataFolder data;
    const QString id = AddDrug(data, {"阿莫仙", "阿莫西林胶囊"});
    AddEarlierLine(data, id, "20", "2", "盒");
    AddEarlierLine(data, id, "5", "2", "盒");
    // The old name and strength differ from the drug's present ones, and the new line uses another
    // unit, so overwriting any of them would be noticed.
    AddStockRow(data, EarlierStock(id, "旧名", 12, 25, "3.5", "3"));
    Note note(data);
    note.AddLine(QStringLiteral("阿莫仙"), {"2.2", "10", "板", "4", "3.8", "B002", "2026-05-01"});
    QCOMPARE(note.w.高级表格1->GetCell(1, 21), QStringLiteral("22"));
    note.w.按钮保存入库->click();
    QCOMPARE(note.messages.Texts(), QStringList{"保存成功！"});

    const StockTexts row = ReadStock(data, id);
    // 25 received earlier and 10 now make 35. The stock goes from 12 to 22, raised by the quantity
    // and not worked out as received less dispensed, which would be 35 - 3 = 32.
    QCOMPARE(row.received, QStringLiteral("35"));
    QCOMPARE(row.stock, QStringLiteral("22"));
    QCOMPARE(row.rxPrice, QStringLiteral("4"));
    QCOMPARE(row.reformPrice, QStringLiteral("3.8"));
    QVERIFY(IsNow(row.changed));
    // What the row was made with stays.
    QCOMPARE(row.name, QStringLiteral("旧名"));
    QCOMPARE(row.strength, QStringLiteral("旧规格"));
    QCOMPARE(row.unit, QStringLiteral("盒"));
    QCOMPARE(row.dispensed, QStringLiteral("3"));
    QCOMPARE(row.alarm, QStringLiteral("5"));
    // The two earlier lines and the new one.
    QCOMPARE(Count(data, "药品入库"), 3);
}

// The stock must be read when saving. 7 + 10 = 17 is right; the 12 in place when the drug was
// picked would give 22 and undo the dispensing.
void StockInSaveTest::stockChangedMeanwhileIsCounted() {
    TestDataFolder data;
    const QString id = AddDrug(data, {"阿莫仙", "阿莫西林胶囊"});
    AddStockRow(data, EarlierStock(id, "阿莫仙", 12, 12, "3.5", "3"));
    Note note(data);
    note.AddLine(QStringLiteral("阿莫仙"), {"2", "10", "盒", "4", "3", "B1", "2026-05-01"});
    // A visit dispensed 5 while the note was being built.
    data.Exec(QStringLiteral("update 库存表 set 最新库存 = 7 where 药品ID = ?"), {id});
    note.w.按钮保存入库->click();
    QCOMPARE(ReadStock(data, id).stock, QStringLiteral("17"));
}

void StockInSaveTest::twoLinesOfOneDrug_data() {
    QTest::addColumn<bool>("hasStockRow");
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("stock");
    // Both lines count on top of what was there: 12 + 3 + 4 = 19 received and 5 + 3 + 4 = 12 in
    // stock.
    QTest::newRow("drug with a stock row") << true << "19"
                                           << "12";
    // The first line creates the row and the second must find and raise it: 3 + 4 = 7. Deciding
    // for both lines before writing would give two rows.
    QTest::newRow("drug without one") << false << "7"
                                      << "7";
}

void StockInSaveTest::twoLinesOfOneDrug() {
    QFETCH(bool, hasStockRow);
    QFETCH(QString, received);
    QFETCH(QString, stock);
    TestDataFolder data;
    const QString id = AddDrug(data, {"阿莫仙", "阿莫西林胶囊"});
    if (hasStockRow) {
        // Gives the 12 already received a matching line, so that the lines and the stock row agree
        // before the save.
        AddEarlierLine(data, id, "12", "2", "盒");
        AddStockRow(data, EarlierStock(id, "阿莫仙", 5, 12, "3.5", "3"));
    }
    Note note(data);
    note.AddLine(QStringLiteral("阿莫仙"), {"2", "3", "盒", "4", "3", "B1", "2026-05-01"});
    note.AddLine(QStringLiteral("阿莫仙"), {"2", "4", "盒", "4.5", "3.5", "B2", "2027-05-01"});
    note.w.按钮保存入库->click();
    QCOMPARE(note.messages.Texts(), QStringList{"保存成功！"});
    QCOMPARE(data.Scalar("select count(*) from 库存表"), QStringLiteral("1"));
    const StockTexts row = ReadStock(data, id);
    QCOMPARE(row.received, received);
    QCOMPARE(row.stock, stock);
    // The last line sets the prices.
    QCOMPARE(row.rxPrice, QStringLiteral("4.5"));
}

// Notes take whole quantities; a decimal one stored earlier (an older data file) still counts whole.
void StockInSaveTest::decimalQuantitiesAreNotTruncated() {
    TestDataFolder data;
    const QString id = AddDrug(data, {"阿莫仙", "阿莫西林胶囊"});
    AddEarlierLine(data, id, "2.5", "2", "盒");
    // Starts from 2.5 in both figures. With 3 added the result must be 5.5; reading the old value
    // as a whole number would give 5.
    AddStockRow(data, EarlierStock(id, "阿莫仙", 2.5, 2.5, "3.5", "3"));
    Note note(data);
    note.AddLine(QStringLiteral("阿莫仙"), {"2", "3", "盒", "4", "3", "B1", "2026-05-01"});
    note.w.按钮保存入库->click();
    const StockTexts row = ReadStock(data, id);
    QCOMPARE(row.received, QStringLiteral("5.5"));
    QCOMPARE(row.stock, QStringLiteral("5.5"));
}

// Each text completes a create trigger statement and makes the save fail at a different write:
// creating a stock row, raising one, or storing the second line after the first was accepted.
void StockInSaveTest::failedSaveStoresNothing_data() {
    QTest::addColumn<QString>("trigger");
    QTest::newRow("new stock row refused") << "before insert on 库存表";
    QTest::newRow("stock update refused") << "before update on 库存表";
    QTest::newRow("second line refused") << "before insert on 药品入库 when new.批号 = 'B2'";
}

void StockInSaveTest::failedSaveStoresNothing() {
    QFETCH(QString, trigger);
    TestDataFolder data;
    // One drug has a stock row and the other has none, so the same note both updates and inserts
    // in 库存表 and each trigger has something to refuse.
    const QString stocked = AddDrug(data, {"阿莫仙", "阿莫西林胶囊"});
    AddDrug(data, {"止咳糖浆", "复方甘草"});
    AddStockRow(data, EarlierStock(stocked, "阿莫仙", 12, 12, "3.5", "3"));
    // Created after the fixtures, since the insert trigger would otherwise refuse the stock row
    // they add. In SQLite, abort undoes the failing statement but keeps earlier changes of the
    // transaction, so the save itself has to roll those back.
    data.Exec("create trigger refuse " + trigger + " begin select raise(abort, 'refused'); end");
    Note note(data);
    note.AddLine(QStringLiteral("阿莫仙"), {"2", "10", "盒", "4", "3", "B1", "2026-05-01"});
    note.AddLine(QStringLiteral("止咳"), {"3", "1", "瓶", "4.5", "4", "B2", "2026-05-01"});
    // Text in an entry field that hasn't been added as a line; a successful save would clear the
    // fields, a failed one must not.
    note.w.编辑框批号->setText(QStringLiteral("typed"));
    note.w.按钮保存入库->click();

    QCOMPARE(note.messages.boxes.size(), 1);
    QVERIFY(note.messages.LastText() != QStringLiteral("保存成功！"));
    QCOMPARE(note.messages.boxes[0].flags, 16);
    // Nothing of the note may remain, not even a first line that went in before the refusal. The
    // one stock row left is the fixture's, still at 12.
    QCOMPARE(Count(data, "药品入库"), 0);
    QCOMPARE(Count(data, "库存表"), 1);
    QCOMPARE(ReadStock(data, stocked).stock, QStringLiteral("12"));
    // The note and what the user typed are kept for another try.
    QCOMPARE(note.w.高级表格1->RowCount(), 3);
    QCOMPARE(note.w.编辑框票据编号->text(), QStringLiteral("NO-9"));
    QCOMPARE(note.w.编辑框批号->text(), QStringLiteral("typed"));

    // Once the cause is gone the same note saves whole.
    data.Exec(QStringLiteral("drop trigger refuse"));
    note.messages.Clear();
    note.w.按钮保存入库->click();
    QCOMPARE(note.messages.Texts(), QStringList{"保存成功！"});
    QCOMPARE(Count(data, "药品入库"), 2);
    // 12 + 10 = 22. A figure of 32 would mean that the failed try had left its 10 behind.
    QCOMPARE(ReadStock(data, stocked).stock, QStringLiteral("22"));
}

QTEST_MAIN(StockInSaveTest)
#include "pharmacy_stockin_save.moc"
