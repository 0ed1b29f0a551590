// The stock editor from the stock list and from reception (here a stand-in taking reception's
// hand-back): the live 累计出库, what a save stores and hands back, the typing rules, refused
// values, a row that is missing, cancelling and the keyboard road. The editor opened from the
// shortage alarm is driven from the alarm in its own test.
#include "core/AppState.h"
#include "core/ui/Controls.h"
#include "core/ui/Grid.h"
#include "core/ui/HandBacks.h"
#include "core/ui/MessageBox.h"
#include "core/ui/Windows.h"
#include "pharmacy/InventoryWindow.h"
#include "pharmacy/StockEditorWindow.h"
#include "tests/support/StockFixtures.h"
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// The row of the example: received 100, dispensed 20 as stored, stock 70.
StockRow Example() {
    // The stored 20 does not agree with 100 - 70 = 30, so a test can tell a recomputed 累计出库 from
    // the one read out of the row.
    StockRow r{.key = "9", .name = "阿莫西林胶囊"};
    r.received = 100;
    r.dispensed = 20;
    r.stock = 70;
    r.alarm = 5;
    return r;
}

// Reception as the editor sees it: the key of the drug being entered and the three boxes its
// hand-back writes into, with the mode set as reception's 修改库存 sets it.
struct ReceptionStandIn : QDialog, EditedStockReceiver {
    explicit ReceptionStandIn(const QString& drug = QStringLiteral("9")) {
        // The member initialisers further down run before this body, so key already points to its
        // box here.
        key->setText(drug);
        AppState.StockEditorMode = StockEditorOpener::Reception;
    }
    // The reform price comes before the prescription price here, while HandedBack lists them the
    // other way round: ("60", "12.5", "14") reads back as {"60", "14", "12.5"}.
    void TakeEditedStock(const QString& stockText, const QString& reformText,
                         const QString& priceText) override {
        stock->setText(stockText);
        reformPrice->setText(reformText);
        price->setText(priceText);
    }
    QString Key() const { return key->text(); }
    QLineEdit* key = MakeEdit(this, QStringLiteral("编辑框药品序号"));
    QLineEdit* stock = MakeEdit(this, QStringLiteral("编辑框库存"));
    QLineEdit* price = MakeEdit(this, QStringLiteral("编辑框处方价"));
    QLineEdit* reformPrice = MakeEdit(this, QStringLiteral("编辑框医改价"));
    // Boxes still holding what they held before the save mean that nothing was handed back: three
    // empty texts, or the values a test put there itself.
    QStringList HandedBack() const { return {stock->text(), price->text(), reformPrice->text()}; }
};
} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies rows, and its namesake
// runs once per row, reading the columns with QFETCH. The tests share AppState, so one that
// depends on the role sets it itself.
class StockEditorTest : public QObject {
    Q_OBJECT
  private slots:
    void opensFromTheListAndRefreshesIt_data();
    void opensFromTheListAndRefreshesIt();
    void typedStockShowsDispensedAtOnce();
    void typingRules_data();
    void typingRules();
    void refusesValuesThatBreakTheRules_data();
    void refusesValuesThatBreakTheRules();
    void receptionModeByRole_data();
    void receptionModeByRole();
    void missingRowIsNeverReportedSaved();
    void cancelWritesNothing();
    void keyboardRoadToSave();
};

void StockEditorTest::opensFromTheListAndRefreshesIt_data() {
    // The type must be the one named in QFETCH, as Qt Test checks it when the test runs and not
    // when it is compiled.
    QTest::addColumn<StockEditorOpener>("mode");
    QTest::newRow("double-click") << StockEditorOpener::InventoryDoubleClick;
    // This row has the same mode as the one above, so the test tells them apart by the tag.
    // Renaming "double-click" without changing the test would send that row down the Enter branch
    // unnoticed.
    QTest::newRow("Enter on the row") << StockEditorOpener::InventoryDoubleClick;
    QTest::newRow("修 改") << StockEditorOpener::InventoryModify;
}

void StockEditorTest::opensFromTheListAndRefreshesIt() {
    QFETCH(StockEditorOpener, mode);
    TestDataFolder data;
    AddStockRow(data, Example());
    // The test reaches key 9 through grid row 1, so this row, with its older time, has to be
    // listed after it.
    AddStockRow(data, {.key = "3", .name = "板蓝根颗粒", .time = "2020-01-01 00:00:00"});
    MessageRecorder messages;
    WindowRecorder windows;
    InventoryWindow list;
    // Before the edit the list shows the stored 20 in column 8. The last check of this test
    // expects 30 in the same cell.
    QCOMPARE(list.高级表格1->GetCell(1, 8), QStringLiteral("20"));
    // The handler is registered before the editor opens and runs when it does. A failing QCOMPARE
    // leaves just the lambda, so the checks after the click still run, and the count of opened
    // windows catches a handler that never ran.
    windows.On("StockEditorWindow", [&](QWidget* window) {
        auto* w = static_cast<StockEditorWindow*>(window);
        QCOMPARE(AppState.StockEditorMode, mode);
        QCOMPARE(w->windowTitle(), QStringLiteral("药品库存及价格修改"));
        QCOMPARE(w->编辑框药品ID->text(), QStringLiteral("9"));
        QCOMPARE(w->编辑框商品名->text(), QStringLiteral("阿莫西林胶囊"));
        QCOMPARE(w->编辑框通用名->text(), QStringLiteral("阿莫西林胶囊通用"));
        QCOMPARE(w->编辑框规格->text(), QStringLiteral("0.25g*24"));
        QCOMPARE(w->编辑框生产厂家->text(), QStringLiteral("华北制药"));
        QCOMPARE(w->编辑框修改时间->text(), QStringLiteral("2024-03-01 08:00:00"));
        QCOMPARE(w->编辑框累计入库->text(), QStringLiteral("100"));
        QCOMPARE(w->编辑框现有库存->text(), QStringLiteral("70"));
        // Recomputed from received and stock, not the stored 20.
        QCOMPARE(w->编辑框累计出库->text(), QStringLiteral("30"));
        // From the list the reform price is readable. Under reception's mode it is masked for some
        // roles, see receptionModeByRole.
        QCOMPARE(w->编辑框医改价->echoMode(), QLineEdit::Normal);
        QVERIFY(w->编辑框药品ID->isReadOnly() && w->编辑框累计出库->isReadOnly());
        // Nothing was typed, yet this save has to replace the stored 20 with the recomputed 30 and
        // leave the stock at 70.
        QVERIFY(w->SaveStockRow());
    });
    list.高级表格1->SetCursor(1, 1);
    if (mode == StockEditorOpener::InventoryModify)
        list.按钮修改->click();
    else if (QString(QTest::currentDataTag()) == "double-click")
        list.EditByDoubleClick();
    else
        QTest::keyClick(list.高级表格1, Qt::Key_Return);
    QCOMPARE(windows.opened.size(), 1);
    // The two roads leave the chosen key in different boxes of the list: double-click and Enter in
    // 编辑框1, the 修改 button in 编辑框2.
    QCOMPARE((mode == StockEditorOpener::InventoryDoubleClick ? list.编辑框1 : list.编辑框2)->text(),
             QStringLiteral("9"));
    QCOMPARE(messages.boxes.size(), 1);
    QCOMPARE(messages.boxes[0].text, QStringLiteral("修改成功!"));
    QCOMPARE(messages.boxes[0].flags, 48);
    QCOMPARE(messages.boxes[0].title, QStringLiteral("提示!"));
    QCOMPARE(StoredStock(data, "9", "累计出库"), QStringLiteral("30"));
    QCOMPARE(StoredStock(data, "9", "最新库存"), QStringLiteral("70"));
    // The list was listed again after the save.
    QCOMPARE(list.高级表格1->GetCell(1, 8), QStringLiteral("30"));
}

void StockEditorTest::typedStockShowsDispensedAtOnce() {
    TestDataFolder data;
    AddStockRow(data, Example());
    MessageRecorder messages;
    WindowRecorder windows;
    InventoryWindow list;
    windows.On("StockEditorWindow", [&](QWidget* window) {
        auto* w = static_cast<StockEditorWindow*>(window);
        // 100 received - 55 in stock = 45 dispensed, shown while typing and before any save.
        Retype(w->编辑框现有库存, "55");
        QCOMPARE(w->编辑框累计出库->text(), QStringLiteral("45"));
        // A negative stock is allowed and raises the dispensed figure above the received one: 100
        // - (-5) = 105.
        Retype(w->编辑框现有库存, "-5");
        QCOMPARE(w->编辑框累计出库->text(), QStringLiteral("105"));
        // Back to 55, since the save below stores whatever the box holds last.
        Retype(w->编辑框现有库存, "55");
        Retype(w->编辑框单位, "瓶");
        Retype(w->编辑框处方价, "13.8");
        Retype(w->编辑框医改价, "11");
        Retype(w->编辑框报警量, "8.5");
        w->按钮保存修改->click();
    });
    list.高级表格1->SetCursor(1, 1);
    list.按钮修改->click();
    QCOMPARE(messages.Texts(), QStringList{"修改成功!"});
    // The last two values were not typed: a save has to leave 累计入库 and 修改时间 as they were loaded.
    const QStringList stored = {StoredStock(data, "9", "最新库存"), StoredStock(data, "9", "累计出库"),
                                StoredStock(data, "9", "处方单位"), StoredStock(data, "9", "处方价"),
                                StoredStock(data, "9", "医改价"),   StoredStock(data, "9", "报警量"),
                                StoredStock(data, "9", "累计入库"), StoredStock(data, "9", "修改时间")};
    QCOMPARE(stored, (QStringList{"55", "45", "瓶", "13.8", "11", "8.5", "100", "2024-03-01 08:00:00"}));
}

void StockEditorTest::typingRules_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("stock whole") << "编辑框现有库存"
                                 << "120"
                                 << "120";
    // The stock takes a leading minus, unlike the price box, where the same key is dropped.
    QTest::newRow("stock negative") << "编辑框现有库存"
                                    << "-3"
                                    << "-3";
    // A refused key is dropped and the typing goes on, so 12.5 ends as 125 and not as 12.
    QTest::newRow("stock no point") << "编辑框现有库存"
                                    << "12.5"
                                    << "125";
    QTest::newRow("stock no letters") << "编辑框现有库存"
                                      << "1a2"
                                      << "12";
    QTest::newRow("price decimal") << "编辑框处方价"
                                   << "12.55"
                                   << "12.55";
    QTest::newRow("price no minus") << "编辑框处方价"
                                    << "-1"
                                    << "1";
    // The e is dropped too, so a price cannot be typed in exponent form.
    QTest::newRow("reform price no letters") << "编辑框医改价"
                                             << "8e2"
                                             << "82";
    // The first point stays and the second is dropped, which joins the digits after it: 2.5.1
    // becomes 2.51.
    QTest::newRow("alarm one point") << "编辑框报警量"
                                     << "2.5.1"
                                     << "2.51";
    QTest::newRow("unit any text") << "编辑框单位"
                                   << "box-1"
                                   << "box-1";
}

void StockEditorTest::typingRules() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TestDataFolder data;
    AddStockRow(data, Example());
    ReceptionStandIn reception;
    AppState.Role = QStringLiteral("领导");
    // Declared after reception, so it is destroyed first, while the receiver it was given still
    // exists.
    StockEditorWindow w(&reception, reception.Key());
    QLineEdit* edit = Child<QLineEdit>(&w, box);
    // Retype sends key events, so the typing rule sees the characters one by one; setText would go
    // past it.
    Retype(edit, typed);
    QCOMPARE(edit->text(), shown);
}

void StockEditorTest::refusesValuesThatBreakTheRules_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // Typing cannot produce this value, as the point is dropped, but a stored row can bring it in,
    // so the save has to check again.
    QTest::newRow("stored stock with a fraction") << "编辑框现有库存"
                                                  << "7.5"
                                                  << "现有库存必须是整数！";
    QTest::newRow("stock emptied") << "编辑框现有库存"
                                   << ""
                                   << "现有库存必须是整数！";
    QTest::newRow("price emptied") << "编辑框处方价"
                                   << ""
                                   << "处方价必须是不小于0的数字！";
    QTest::newRow("stored negative reform price") << "编辑框医改价"
                                                  << "-2"
                                                  << "医改价必须是不小于0的数字！";
    // An empty alarm box is refused and not read as 0, because 0 has its own meaning: no alarm.
    QTest::newRow("alarm emptied") << "编辑框报警量"
                                   << ""
                                   << "库存报警量必须是不小于0的数字（0 表示不报警）！";
}

void StockEditorTest::refusesValuesThatBreakTheRules() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TestDataFolder data;
    AddStockRow(data, Example());
    MessageRecorder messages;
    ReceptionStandIn reception;
    AppState.Role = QStringLiteral("领导");
    StockEditorWindow w(&reception, reception.Key());
    w.show();
    // QApplication::focusWidget reports a widget of the active window, so the focus check below
    // needs this window active.
    QApplication::setActiveWindow(&w);
    QLineEdit* edit = Child<QLineEdit>(&w, box);
    edit->setText(text); // as a stored value would arrive, past the typing rule
    // A refused save gives one message, keeps the window open and puts the focus in the offending
    // box with its text selected, ready to be typed over.
    QVERIFY(!w.SaveStockRow());
    QCOMPARE(messages.Texts(), QStringList{message});
    QVERIFY(w.isVisible());
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->selectedText(), text);
    // The editor had already worked out 30, so the stored 20 shows that the refused save wrote
    // nothing, not even the dispensed figure.
    QCOMPARE(StoredStock(data, "9", "累计出库"), QStringLiteral("20"));
    QCOMPARE(reception.HandedBack(), (QStringList{"", "", ""}));
}

void StockEditorTest::receptionModeByRole_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("masked");
    QTest::newRow("doctor") << "医生" << true;
    QTest::newRow("administrator") << "管理员" << true;
    QTest::newRow("leader") << "领导" << false;
}

void StockEditorTest::receptionModeByRole() {
    QFETCH(QString, role);
    QFETCH(bool, masked);
    TestDataFolder data;
    AddStockRow(data, Example());
    MessageRecorder messages;
    AppState.Role = role;
    ReceptionStandIn reception;
    // A price is in reception's box beforehand, so the 14 expected at the end proves that the
    // hand-back replaced it.
    reception.price->setText("12.5");
    // Made with new so that the test can save, check that the window has closed itself and then
    // delete it before reading the hand-back.
    auto* w = new StockEditorWindow(&reception, reception.Key());
    // Every role gets the row, so reception never gets empty prices back.
    QCOMPARE(w->编辑框商品名->text(), QStringLiteral("阿莫西林胶囊"));
    QCOMPARE(w->编辑框医改价->text(), QStringLiteral("10"));
    // Masking changes the echo mode only: text() still gives the real 10, and a masked price can
    // be retyped and saved.
    QCOMPARE(w->编辑框医改价->echoMode(), masked ? QLineEdit::Password : QLineEdit::Normal);
    Retype(w->编辑框现有库存, "60");
    Retype(w->编辑框处方价, "14");
    Retype(w->编辑框医改价, "12.5");
    QVERIFY(w->SaveStockRow());
    QVERIFY(!w->isVisible());
    delete w;
    QCOMPARE(messages.Texts(), QStringList{"修改成功!"});
    QCOMPARE(reception.HandedBack(), (QStringList{"60", "14", "12.5"}));
    QCOMPARE(StoredStock(data, "9", "医改价"), QStringLiteral("12.5"));
    QCOMPARE(StoredStock(data, "9", "累计出库"), QStringLiteral("40"));
}

void StockEditorTest::missingRowIsNeverReportedSaved() {
    TestDataFolder data;
    AddStockRow(data, Example());
    MessageRecorder messages;
    ReceptionStandIn reception(QStringLiteral("404"));
    // Filled beforehand, so that a hand-back of empty or zero values from the missing row would
    // show.
    reception.stock->setText("70");
    reception.price->setText("12.5");
    reception.reformPrice->setText("10");

    // A key without a row: told at once, and nothing can be saved.
    {
        StockEditorWindow w(&reception, reception.Key());
        QCOMPARE(messages.Texts(), QStringList{"没有找到这个药品的库存记录，无法修改。"});
        QVERIFY(!w.HasLoadedRow());
        QVERIFY(!w.按钮保存修改->isEnabled());
        QCOMPARE(w.编辑框累计出库->text(), QStringLiteral("0"));
        // Called directly, past the disabled button: the save itself has to refuse when no row was
        // loaded.
        QVERIFY(!w.SaveStockRow());
    }
    QVERIFY(!messages.Texts().contains(QStringLiteral("修改成功!")));
    QCOMPARE(reception.HandedBack(), (QStringList{"70", "12.5", "10"}));

    // A row deleted after it was loaded.
    messages.Clear();
    reception.key->setText("9");
    StockEditorWindow w(&reception, reception.Key());
    QVERIFY(w.HasLoadedRow());
    // The row goes while the editor still holds its values, so the save finds nothing to update
    // and has to report a failure instead of success.
    data.Exec("delete from 库存表 where 药品ID = '9'");
    Retype(w.编辑框现有库存, "1");
    QVERIFY(!w.SaveStockRow());
    QCOMPARE(messages.Texts(), QStringList{"修改失败！这个药品的库存记录已不在库存表中。"});
    QCOMPARE(reception.HandedBack(), (QStringList{"70", "12.5", "10"}));
    // Still no row: the failed save must not insert the drug again.
    QCOMPARE(data.Scalar("select count(*) from 库存表"), QStringLiteral("0"));
}

void StockEditorTest::cancelWritesNothing() {
    TestDataFolder data;
    AddStockRow(data, Example());
    MessageRecorder messages;
    ReceptionStandIn reception;
    StockEditorWindow w(&reception, reception.Key());
    w.show();
    Retype(w.编辑框现有库存, "1");
    // A QDialog closes on Escape by default; this editor must not, or a stray key would lose what
    // was typed.
    QTest::keyClick(&w, Qt::Key_Escape); // typed work stays
    QVERIFY(w.isVisible());
    // The button closes at once, without a question and without saving or handing back the typed
    // 1.
    w.按钮取消->click();
    QVERIFY(!w.isVisible());
    QVERIFY(messages.boxes.isEmpty());
    QCOMPARE(StoredStock(data, "9", "最新库存"), QStringLiteral("70"));
    QCOMPARE(reception.HandedBack(), (QStringList{"", "", ""}));
}

void StockEditorTest::keyboardRoadToSave() {
    TestDataFolder data;
    AddStockRow(data, Example());
    MessageRecorder messages;
    ReceptionStandIn reception;
    AppState.Role = QStringLiteral("领导");
    StockEditorWindow w(&reception, reception.Key());
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The focus starts in 现有库存 with its text selected, and Enter walks the typed boxes.
    QCOMPARE(QApplication::focusWidget(), w.编辑框现有库存);
    // Typed without selecting anything first: 64 replaces the 70 only because the editor opened
    // with that text selected.
    QTest::keyClicks(QApplication::focusWidget(), "64");
    QLineEdit* road[] = {w.编辑框单位, w.编辑框处方价, w.编辑框医改价, w.编辑框报警量};
    for (QLineEdit* next : road) {
        // The key goes to whatever has the focus, so the walk depends on the editor's own steps
        // and stops at the first wrong one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.按钮保存修改);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(messages.Texts(), QStringList{"修改成功!"});
    QCOMPARE(StoredStock(data, "9", "最新库存"), QStringLiteral("64"));
    QCOMPARE(reception.stock->text(), QStringLiteral("64"));
}

QTEST_MAIN(StockEditorTest)
#include "pharmacy_stock_editor.moc"
