// The stock-in note: the dictionary picker, filling the entry from a picked drug, the live rules,
// adding, deleting and correcting lines, printing, and the keyboard walk through the entry.
#include "core/AppState.h"
#include "core/text/Text.h"
#include "core/ui/Grid.h"
#include "core/ui/Windows.h"
#include "tests/support/StockInFixtures.h"
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The fields are price, quantity, unit, prescription price, reform price, batch and expiry. The
// amount is 12.5 * 2 = 25.00, and the expiry lacks its leading zeros, so the note has to store it
// as 2013-05-26.
const Entry Amoxicillin{"12.5", "2", "盒", "15", "14", "B001", "2013-5-26"};
const Entry Cough{"3", "1", "瓶", "4.5", "4", "C002", "2014-01-01"};

// Column 1 of the picker holds the trade names. Column starts at row 1 and so leaves out the
// header.
QStringList PickerNames(StockInDrugPickerWindow& picker) {
    return Column(picker.高级表格1, 1);
}
} // namespace

// 查找 and 添加到票据 are refused until a supplier is chosen, so tests that pick a drug through the
// window add a supplier and select it first. They also build the PickerDriver before the click,
// because it answers the picker while that click is being handled.
class StockInNoteTest : public QObject {
    Q_OBJECT
  private slots:
    void openedWithoutSupplier();
    void pickerLists_data();
    void pickerLists();
    void pickerHandsBackTheKey();
    void pickFillsFromEarlierStockIn();
    void pickOfNewDrugEmptiesThePurchase();
    void unitPriceLeadsReformPrice();
    void incompleteLineRefused_data();
    void incompleteLineRefused();
    void twoLinesAndTotals();
    void deleteRenumbers();
    void correctOnlyAChosenLine();
    void supplierRefreshKeepsTheNote();
    void printsTheNote();
    void keyboardWalksTheEntry();
};

void StockInNoteTest::openedWithoutSupplier() {
    TestDataFolder data;
    // Set before the window is built, as the title checked below contains it.
    AppState.ClinicName = QStringLiteral("康宁诊所");
    AddSupplier(data, QStringLiteral("众康医药"));
    MessageRecorder messages;
    WindowRecorder windows;
    StockInWindow w;
    QCOMPARE(w.windowTitle(), QStringLiteral("康宁诊所业务管理系统"));
    QCOMPARE(w.组合框厂家->count(), 1);
    // The supplier is listed but not chosen. A QComboBox selects the first item added to it by
    // itself, so the window has to undo that, or lines would be booked to a supplier nobody
    // picked.
    QCOMPARE(w.组合框厂家->currentIndex(), -1);
    // The header counts as a row, so 1 means an empty note.
    QCOMPARE(w.高级表格1->RowCount(), 1);
    QCOMPARE(w.高级表格1->GetCell(0, 22), QStringLiteral("合计金额"));
    // Column 1 carries the 药品ID of a line and is hidden by its zero width.
    QCOMPARE(w.高级表格1->GetColumnWidth(1), 0);
    QCOMPARE(w.编辑框行数->text(), QStringLiteral("2"));
    QCOMPARE(w.日期框1->date(), QDate::currentDate());
    // Windows of this build that are not registered here cannot be reached.
    QVERIFY(!w.按钮修改->isEnabled());
    QVERIFY(!w.按钮库存查询->isEnabled());

    w.按钮查找->click();
    w.按钮添加到票据->click();
    QCOMPARE(messages.boxes.size(), 2);
    QCOMPARE(messages.boxes[0].text, QStringLiteral("请先选择供货单位"));
    QCOMPARE(messages.boxes[0].flags, 48);
    QCOMPARE(messages.boxes[0].title, QStringLiteral(" 温馨提示"));
    QCOMPARE(messages.boxes[1].text, QStringLiteral("请选择供货商！"));
    QCOMPARE(messages.boxes[1].title, QStringLiteral("提示"));
    // The search was refused before the picker was opened, not after.
    QVERIFY(windows.opened.isEmpty());
    QCOMPARE(w.高级表格1->RowCount(), 1);
}

void StockInNoteTest::pickerLists_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("names");
    // 再林 is found through its generic name 阿莫西林, so one search text covers both names.
    QTest::newRow("trade name") << "阿莫" << QStringList{"阿莫仙", "再林"};
    QTest::newRow("generic name") << "西林" << QStringList{"阿莫仙", "再林"};
    QTest::newRow("short code") << "ZL" << QStringList{"再林"};
    QTest::newRow("short code in lower case") << "zl" << QStringList{"再林"};
    // The blank stands for any run of characters: 阿, then 莫, then 仙.
    QTest::newRow("blank matches a run") << "阿 仙" << QStringList{"阿莫仙"};
    // The names are searched as one joined text: 阿莫仙 followed by 阿莫西林胶囊 contains 仙阿莫 at the seam.
    QTest::newRow("across two names") << "仙阿莫" << QStringList{"阿莫仙"};
    QTest::newRow("empty lists all") << "" << QStringList{"阿莫仙", "再林", "止咳糖浆"};
    // The quote must neither end the SQL text nor be dropped; if it were dropped, 止 would find
    // 止咳糖浆.
    QTest::newRow("quote is a plain letter") << "止'" << QStringList{};
    QTest::newRow("no hit") << "青霉素" << QStringList{};
}

void StockInNoteTest::pickerLists() {
    QFETCH(QString, search);
    QFETCH(QStringList, names);
    TestDataFolder data;
    AddDrug(data, {"阿莫仙", "阿莫西林胶囊"});
    AddDrug(data, {"再林", "阿莫西林"});
    AddDrug(data, {"止咳糖浆", "复方甘草"});
    StockInWindow w;
    // The picker is built directly here and takes its search text from this box of the window
    // behind it, so the box is filled first.
    w.编辑框药品名称->setText(search);
    StockInDrugPickerWindow picker(&w);
    QCOMPARE(picker.windowTitle(), QStringLiteral("选择需要入库的药品（双击或回车）"));
    QCOMPARE(PickerNames(picker), names);
    QCOMPARE(picker.高级表格1->GetCell(0, 5), QStringLiteral("生产厂家"));
    // last() must not be called on an empty list, so a search without hits skips these checks.
    if (!names.isEmpty()) {
        QCOMPARE(picker.高级表格1->CursorRow(), 1);
        // Column 0 is a running number from 1, so its last cell equals the number of hits.
        QCOMPARE(Column(picker.高级表格1, 0).last(), QString::number(names.size()));
    }
}

void StockInNoteTest::pickerHandsBackTheKey() {
    TestDataFolder data;
    AddSupplier(data, QStringLiteral("众康医药"));
    // The keys 7 and 9 differ from the running numbers 1 and 2, so handing back the wrong column
    // would show.
    AddDrug(data, {"阿莫仙", "阿莫西林胶囊"}, 7);
    AddDrug(data, {"再林", "阿莫西林"}, 9);
    WindowRecorder windows;
    PickerDriver picker(windows);
    StockInWindow w;
    w.组合框厂家->setCurrentIndex(0);

    // Enter right after opening picks the first hit.
    picker.action = [](StockInDrugPickerWindow* opened) {
        QCOMPARE(opened->高级表格1->GetCell(1, 3), QStringLiteral("盒"));
        QTest::keyClick(opened->高级表格1, Qt::Key_Return);
    };
    w.编辑框药品名称->setText(QStringLiteral("阿莫"));
    w.按钮查找->click();
    QCOMPARE(w.编辑框ID->text(), QStringLiteral("7"));
    QCOMPARE(w.编辑框商品名->text(), QStringLiteral("阿莫仙"));
    QCOMPARE(w.药品信息->text(), QStringLiteral("阿莫仙/0.25g*24粒/联邦制药"));
    // The short code has no letter for 阿, so MX is also what the keyboard test types to find this
    // drug.
    QCOMPARE(w.编辑框商品名简码->text(), QStringLiteral("MX"));

    // Double-click on the second hit hands back its key, not its running number.
    picker.action = [](StockInDrugPickerWindow* opened) {
        opened->高级表格1->SetCursor(2, 1);
        // The grid's signal is emitted directly in place of a mouse event, with the cursor already
        // on the row.
        emit opened->高级表格1->gridDoubleClicked(2, 1);
    };
    w.按钮查找->click();
    QCOMPARE(w.编辑框ID->text(), QStringLiteral("9"));
    QCOMPARE(w.编辑框通用名->text(), QStringLiteral("阿莫西林"));

    // Closed without a pick: the entry stays.
    picker.Pick(w, QStringLiteral("阿莫"), 0);
    QCOMPARE(w.编辑框ID->text(), QStringLiteral("9"));
}

void StockInNoteTest::pickFillsFromEarlierStockIn() {
    TestDataFolder data;
    AddSupplier(data, QStringLiteral("众康医药"));
    const QString id = AddDrug(data, {"阿莫仙", "阿莫西林胶囊"});
    AddEarlierLine(data, id, "4", "2", "板");
    // Both earlier lines carry the same date, so the 10, 2.5 and 盒 expected below are those of the
    // line entered last.
    AddEarlierLine(data, id, "10", "2.5", "盒");
    AddStockRow(data, EarlierStock(id, "阿莫仙", 30, 14, "3.5", "3"));
    WindowRecorder windows;
    PickerDriver picker(windows);
    StockInWindow w;
    w.组合框厂家->setCurrentIndex(0);
    picker.Pick(w, QStringLiteral("阿莫仙"));

    QCOMPARE(w.编辑框数量->text(), QStringLiteral("10"));
    QCOMPARE(w.编辑框单价->text(), QStringLiteral("2.5"));
    QCOMPARE(w.编辑框单位->text(), QStringLiteral("盒"));
    QCOMPARE(w.编辑框库存->text(), QStringLiteral("30"));
    QCOMPARE(w.编辑框处方价->text(), QStringLiteral("3.5"));
    // The unit price leads the reform price, so filling in 2.5 puts 2.5 here and not the 3 given
    // with the stock row.
    QCOMPARE(w.编辑框医改价->text(), QStringLiteral("2.5"));
    // 10 * 2.5 = 25 for the amount, and 30 in stock + 10 bought = 40 for the new stock.
    QCOMPARE(w.编辑框合计->text(), QStringLiteral("25"));
    QCOMPARE(w.编辑框最新库存->text(), QStringLiteral("40"));

    // The prefilled unit price is selected: a price typed over it replaces it.
    QTest::keyClicks(w.编辑框单价, QStringLiteral("3"));
    QCOMPARE(w.编辑框单价->text(), QStringLiteral("3"));
    QCOMPARE(w.编辑框合计->text(), QStringLiteral("30"));

    // Picking the same drug again, after the user changed the entry, fills it again.
    w.编辑框数量->setText(QStringLiteral("1"));
    picker.Pick(w, QStringLiteral("阿莫仙"));
    QCOMPARE(w.编辑框数量->text(), QStringLiteral("10"));
    QCOMPARE(w.编辑框最新库存->text(), QStringLiteral("40"));
}

void StockInNoteTest::pickOfNewDrugEmptiesThePurchase() {
    TestDataFolder data;
    AddSupplier(data, QStringLiteral("众康医药"));
    const QString stocked = AddDrug(data, {"阿莫仙", "阿莫西林胶囊"});
    AddDrug(data, {"止咳糖浆", "复方甘草"});
    // The first drug has an earlier purchase and a stock row, the second has neither, so anything
    // left in the boxes after the second pick comes from the first.
    AddEarlierLine(data, stocked, "10", "2.5", "盒");
    AddStockRow(data, EarlierStock(stocked, "阿莫仙", 30, 10, "3.5", "3"));
    WindowRecorder windows;
    PickerDriver picker(windows);
    StockInWindow w;
    w.组合框厂家->setCurrentIndex(0);
    picker.Pick(w, QStringLiteral("阿莫仙"));
    QCOMPARE(w.编辑框数量->text(), QStringLiteral("10"));

    // Straight after, without adding a line: nothing of the first drug is carried over.
    picker.Pick(w, QStringLiteral("止咳"));
    QCOMPARE(w.编辑框商品名->text(), QStringLiteral("止咳糖浆"));
    for (QLineEdit* box :
         {w.编辑框数量, w.编辑框单价, w.编辑框单位, w.编辑框库存, w.编辑框处方价, w.编辑框医改价})
        QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
    // A drug without a stock row counts from zero: 0 + 10 = 10, and not 30 + 10 from the drug
    // before.
    w.编辑框数量->setText(QStringLiteral("10"));
    QCOMPARE(w.编辑框最新库存->text(), QStringLiteral("10"));
}

void StockInNoteTest::unitPriceLeadsReformPrice() {
    TestDataFolder data;
    StockInWindow w;
    // These rules hang on the boxes themselves, so neither a supplier nor a picked drug is needed.
    w.编辑框数量->setText(QStringLiteral("4"));
    w.编辑框单价->setText(QStringLiteral("2.5"));
    QCOMPARE(w.编辑框医改价->text(), QStringLiteral("2.5"));
    QCOMPARE(w.编辑框合计->text(), QStringLiteral("10"));
    // The lead goes one way. A reform price set by hand survives a change of the quantity, and the
    // amount stays 3 * 2.5 = 7.5, but the next change of the unit price overwrites it.
    w.编辑框医改价->setText(QStringLiteral("2.8"));
    w.编辑框数量->setText(QStringLiteral("3"));
    QCOMPARE(w.编辑框医改价->text(), QStringLiteral("2.8"));
    QCOMPARE(w.编辑框合计->text(), QStringLiteral("7.5"));
    w.编辑框单价->setText(QStringLiteral("3"));
    QCOMPARE(w.编辑框医改价->text(), QStringLiteral("3"));

    // Prices take non-negative decimals, the quantity whole numbers only.
    for (QLineEdit* box : {w.编辑框单价, w.编辑框数量, w.编辑框处方价, w.编辑框医改价}) {
        box->clear();
        // The minus and the letters are dropped in all four boxes. The price boxes keep the point
        // and show 12.5; the quantity drops it too and shows 125.
        QTest::keyClicks(box, QStringLiteral("-1a2.5x"));
        QCOMPARE(box->text(), box == w.编辑框数量 ? QStringLiteral("125") : QStringLiteral("12.5"));
    }
    w.编辑框有效期->clear();
    // Digits and hyphens get through, the x and the slash do not. The month may stay a single
    // digit while typing.
    QTest::keyClicks(w.编辑框有效期, QStringLiteral("2013x-5-26/"));
    QCOMPARE(w.编辑框有效期->text(), QStringLiteral("2013-5-26"));
}

void StockInNoteTest::incompleteLineRefused_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString incomplete = QStringLiteral("入库信息不完善，请检查");
    // Each row spoils one box of an otherwise complete entry, so the message can come from that
    // box alone.
    QTest::newRow("no batch") << "编辑框批号"
                              << "" << incomplete;
    QTest::newRow("no expiry") << "编辑框有效期"
                               << "" << incomplete;
    QTest::newRow("no prescription price") << "编辑框处方价"
                                           << "" << incomplete;
    QTest::newRow("no reform price") << "编辑框医改价"
                                     << "" << incomplete;
    QTest::newRow("no unit") << "编辑框单位"
                             << "" << incomplete;
    // A lone point is not empty and can be typed on the way to a number such as .5, so the check
    // has to parse the text and not just look for an empty box.
    QTest::newRow("unfinished number") << "编辑框单价"
                                       << "." << incomplete;
    // A quantity prefilled from an older purchase may be no whole number.
    QTest::newRow("decimal quantity") << "编辑框数量"
                                      << "2.5"
                                      << "数量必须是整数，请检查";
    // Well formed, but February has no 30th day, so the date itself has to be checked and not just
    // its pattern.
    QTest::newRow("expiry no date") << "编辑框有效期"
                                    << "2013-02-30"
                                    << "有效期不是正确的日期，格式为“2013-05-26”";
}

void StockInNoteTest::incompleteLineRefused() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TestDataFolder data;
    AddSupplier(data, QStringLiteral("众康医药"));
    AddDrug(data, {"阿莫仙", "阿莫西林胶囊"});
    MessageRecorder messages;
    WindowRecorder windows;
    PickerDriver picker(windows);
    StockInWindow w;
    w.组合框厂家->setCurrentIndex(0);
    picker.Pick(w, QStringLiteral("阿莫仙"));
    TypeEntry(w, Amoxicillin);
    // Spoiled last: typing the unit price copies it into the reform price, which would fill an
    // emptied reform price again.
    Child<QLineEdit>(&w, box)->setText(text);
    w.按钮添加到票据->click();
    QCOMPARE(messages.Texts(), QStringList{message});
    QCOMPARE(messages.boxes[0].flags, 48);
    QCOMPARE(messages.boxes[0].title, QStringLiteral("提示！"));
    QCOMPARE(w.高级表格1->RowCount(), 1);
    // A refusal keeps the other boxes and the picked drug, so the user mends one box and adds
    // again without a new search.
    QCOMPARE(w.编辑框批号->text(), box == "编辑框批号" ? text : Amoxicillin.batch);
    QCOMPARE(w.编辑框ID->text().isEmpty(), false);
    // A refused text keeps the focus, selected, so the correction is typed over it.
    if (!text.isEmpty()) {
        auto* refused = Child<QLineEdit>(&w, box);
        // This asks the window and not QApplication, since the window is never shown here and so
        // cannot hold the application's focus.
        QCOMPARE(w.focusWidget(), refused);
        QCOMPARE(refused->selectedText(), text);
    }
}

void StockInNoteTest::twoLinesAndTotals() {
    TestDataFolder data;
    AddSupplier(data, QStringLiteral("众康医药"));
    const QString amox = AddDrug(data, {"阿莫仙", "阿莫西林胶囊"});
    AddDrug(data, {"止咳糖浆", "复方甘草"});
    AddStockRow(data, EarlierStock(amox, "阿莫仙", 30, 30, "3.5", "3"));
    MessageRecorder messages;
    WindowRecorder windows;
    PickerDriver picker(windows);
    StockInWindow w;
    w.组合框厂家->setCurrentIndex(0);
    // The two dates differ so that a mix-up of columns 17 and 19 would show.
    w.日期框1->setDate(QDate(2024, 3, 1));
    w.日期框2->setDate(QDate(2024, 3, 2));
    w.编辑框票据编号->setText(QStringLiteral("NO-17"));

    picker.Pick(w, QStringLiteral("阿莫仙"));
    TypeEntry(w, Amoxicillin);
    w.按钮添加到票据->click();
    // The entry is empty again, its amount box shows 0, and another add needs a new pick.
    for (QLineEdit* box :
         {w.编辑框ID, w.编辑框商品名, w.编辑框单价, w.编辑框数量, w.编辑框批号, w.编辑框有效期, w.编辑框库存,
          w.编辑框最新库存, w.编辑框处方价, w.编辑框医改价, w.编辑框药品名称})
        QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
    QCOMPARE(w.编辑框合计->text(), QStringLiteral("0"));
    // The note number belongs to the whole note, so it outlives the emptied entry and is written
    // to both lines.
    QCOMPARE(w.编辑框票据编号->text(), QStringLiteral("NO-17"));
    w.按钮添加到票据->click();
    QCOMPARE(messages.Texts(), QStringList{"入库信息不完善，请检查"});

    picker.Pick(w, QStringLiteral("止咳"));
    TypeEntry(w, Cough);
    w.按钮添加到票据->click();

    Grid* g = w.高级表格1;
    QCOMPARE(g->RowCount(), 3);
    QCOMPARE(w.编辑框行数->text(), QStringLiteral("3"));
    QCOMPARE(Column(g, 0), (QStringList{"1", "2"}));
    QCOMPARE(Column(g, 1),
             (QStringList{amox, data.Scalar("select 药品ID from 药品字典 where 商品名 = '止咳糖浆'")}));
    // Unit price and amount are stored with two decimals, while the prescription price in column
    // 13 keeps the text as typed: 15 and 4.5.
    QCOMPARE(Column(g, 10), (QStringList{"12.50", "3.00"}));
    QCOMPARE(Column(g, 22), (QStringList{"25.00", "3.00"}));
    QCOMPARE(Column(g, 16), (QStringList{"2013-05-26", "2014-01-01"}));
    // The stock after each line: 30 + 2 = 32 for the drug with a stock row, 0 + 1 = 1 for the one
    // without.
    QCOMPARE(Column(g, 21), (QStringList{"32", "1"}));
    QCOMPARE(Column(g, 17), (QStringList{"2024-03-01", "2024-03-01"}));
    QCOMPARE(Column(g, 19), (QStringList{"2024-03-02", "2024-03-02"}));
    QCOMPARE(Column(g, 18), (QStringList{"众康医药", "众康医药"}));
    QCOMPARE(Column(g, 20), (QStringList{"NO-17", "NO-17"}));
    QCOMPARE(Column(g, 13), (QStringList{"15", "4.5"}));
    QCOMPARE(g->GetCell(1, 4), QStringLiteral("MX"));
    // The total adds up column 22: 25.00 + 3.00 = 28.00.
    QCOMPARE(w.透明标签13->text(), QStringLiteral("总计： 2 个品种， 28.00  元。"));
}

void StockInNoteTest::deleteRenumbers() {
    TestDataFolder data;
    StockInWindow w;
    Grid* g = w.高级表格1;
    // Three lines and the header, written straight into the grid: deleting and totalling work on
    // the cells and need no picked drug.
    g->SetRowCount(4);
    const char* names[] = {"甲", "乙", "丙"};
    const char* amounts[] = {"1.00", "2.00", "4.50"};
    for (int r = 1; r <= 3; ++r) {
        g->SetCell(r, 0, QString::number(r));
        g->SetCell(r, 2, QString::fromUtf8(names[r - 1]));
        g->SetCell(r, 22, QString::fromUtf8(amounts[r - 1]));
    }
    // With the cursor on the header there is no line to delete, so the count stays at 4.
    g->SetCursor(0, 2);
    w.按钮删除->click();
    QCOMPARE(g->RowCount(), 4);

    g->SetCursor(2, 2);
    w.按钮删除->click();
    // 乙 goes and 丙 moves up. The running numbers close to 1 and 2, and the total becomes 1.00 +
    // 4.50 = 5.50.
    QCOMPARE(Column(g, 2), (QStringList{"甲", "丙"}));
    QCOMPARE(Column(g, 0), (QStringList{"1", "2"}));
    QCOMPARE(w.编辑框行数->text(), QStringLiteral("3"));
    QCOMPARE(w.透明标签13->text(), QStringLiteral("总计： 2 个品种， 5.50  元。"));
}

void StockInNoteTest::correctOnlyAChosenLine() {
    TestDataFolder data;
    int opened = 0;
    // Registered before the window is built, as 修改 is disabled when its editor is not registered,
    // which openedWithoutSupplier checks.
    RegisterWindow(WindowRef::NoteLineEditorWindow, [&opened](QWidget* parent) {
        ++opened;
        auto* d = new QDialog(parent);
        d->setObjectName(QStringLiteral("NoteLineEditorWindow"));
        return d;
    });
    WindowRecorder windows;
    StockInWindow w;
    QVERIFY(w.按钮修改->isEnabled());
    Grid* g = w.高级表格1;
    g->SetRowCount(3);

    // Row 0 is the header and stands for no chosen line, so the click opens nothing.
    AppState.NoteCursorRow = 0;
    w.按钮修改->click();
    QCOMPARE(opened, 0);

    // Moving the grid's cursor keeps the shared row in AppState up to date, which is how the
    // chosen line is remembered.
    g->SetCursor(2, 2);
    QCOMPARE(AppState.NoteCursorRow, 2);
    w.按钮修改->click();
    QCOMPARE(opened, 1);
    QCOMPARE(AppState.LineEditorMode, LineEditorOpener::StockInNote);

    // The chosen line was deleted: the line the grid now shows as current is corrected, not the
    // remembered row.
    w.按钮删除->click();
    // Of the two lines one is left, so row 2 no longer exists. The click has to replace this stale
    // 2 with the grid's current row 1 before the editor opens.
    AppState.NoteCursorRow = 2;
    w.按钮修改->click();
    QCOMPARE(opened, 2);
    QCOMPARE(AppState.NoteCursorRow, 1);
}

void StockInNoteTest::supplierRefreshKeepsTheNote() {
    TestDataFolder data;
    AddSupplier(data, QStringLiteral("众康医药"));
    StockInWindow w;
    w.组合框厂家->setCurrentIndex(0);
    w.高级表格1->SetRowCount(2);
    w.高级表格1->SetCell(1, 2, QStringLiteral("阿莫仙"));
    w.编辑框批号->setText(QStringLiteral("B1"));
    AddSupplier(data, QStringLiteral("安泰药业"));
    // Loading the suppliers again drops the choice, although the chosen one is still listed, but
    // must not touch the lines or the half-typed entry.
    w.InitStockInWindow();
    QCOMPARE(w.组合框厂家->count(), 2);
    QCOMPARE(w.组合框厂家->currentIndex(), -1);
    QCOMPARE(w.高级表格1->RowCount(), 2);
    QCOMPARE(w.高级表格1->GetCell(1, 2), QStringLiteral("阿莫仙"));
    QCOMPARE(w.编辑框批号->text(), QStringLiteral("B1"));
}

void StockInNoteTest::printsTheNote() {
    TestDataFolder data;
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("note.pdf"));
    // A static setting shared by all grids, so it is set back to an empty path once the note has
    // been printed.
    Grid::SetPrintToFile(pdf);
    StockInWindow w;
    // An empty note prints nothing.
    w.按钮打印->click();
    w.按钮打印预览->click();
    QVERIFY(!QFile::exists(pdf));

    Grid* g = w.高级表格1;
    g->SetRowCount(3);
    g->SetCell(1, 2, QStringLiteral("阿莫仙"));
    // Column 9 is filled so that its absence from the print can be checked at the end.
    g->SetCell(1, 9, QStringLiteral("HIDDEN-APPROVAL"));
    g->SetCell(1, 22, QStringLiteral("25.00"));
    g->SetCell(2, 2, QStringLiteral("止咳糖浆"));
    g->SetCell(2, 22, QStringLiteral("3.00"));
    w.按钮打印->click();
    Grid::SetPrintToFile(QString());
    QVERIFY(QFile::exists(pdf));

    QProcess text;
    // Needs the pdftotext tool on the path: without it the wait below fails, and so does the test.
    // The last argument, "-", sends the text to standard output.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* expected : {"阿莫仙", "止咳糖浆", "25.00", "3.00", "合计金额"})
        QVERIFY2(printed.contains(QString::fromUtf8(expected)), expected);
    QVERIFY(!printed.contains(QStringLiteral("HIDDEN-APPROVAL")));
}

void StockInNoteTest::keyboardWalksTheEntry() {
    TestDataFolder data;
    AddSupplier(data, QStringLiteral("众康医药"));
    AddDrug(data, {"阿莫仙", "阿莫西林胶囊"});
    MessageRecorder messages;
    WindowRecorder windows;
    PickerDriver picker(windows);
    // This action stays set for the whole test. The picker opens with its first hit current, so
    // Enter is enough.
    picker.action = [](StockInDrugPickerWindow* opened) {
        QTest::keyClick(opened->高级表格1, Qt::Key_Return);
    };
    StockInWindow w;
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Tried repeatedly, since the focus may arrive a little after the window becomes active.
    QTRY_COMPARE(QApplication::focusWidget(), w.编辑框药品名称);
    // The name box is tinted while it has the focus and must be white again once Enter has moved
    // on.
    QCOMPARE(w.编辑框药品名称->palette().color(QPalette::Base), QColor(243, 243, 197));

    // Enter on 查 找 lands in the unit price also when the search is refused for want of a supplier.
    w.按钮查找->setFocus();
    QTest::keyClick(w.按钮查找, Qt::Key_Return);
    QCOMPARE(messages.Texts(), QStringList{"请先选择供货单位"});
    QCOMPARE(QApplication::focusWidget(), w.编辑框单价);
    QVERIFY(windows.opened.isEmpty());
    messages.Clear();
    w.组合框厂家->setCurrentIndex(0);
    w.编辑框药品名称->setFocus();

    // Enter in the empty name box stays there.
    QTest::keyClick(w.编辑框药品名称, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.编辑框药品名称);
    QTest::keyClicks(w.编辑框药品名称, QStringLiteral("MX"));
    QTest::keyClick(w.编辑框药品名称, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.按钮查找);
    // 查找 is the default button just while the focus is on it; the check after the pick expects it
    // to be off again.
    QVERIFY(w.按钮查找->isDefault());
    QCOMPARE(w.编辑框药品名称->palette().color(QPalette::Base), QColor(Qt::white));

    // Enter on 查 找 picks through the picker and lands in the unit price.
    QTest::keyClick(w.按钮查找, Qt::Key_Return);
    QCOMPARE(windows.ClassNames(), QStringList{"StockInDrugPickerWindow"});
    QCOMPARE(w.编辑框商品名->text(), QStringLiteral("阿莫仙"));
    QCOMPARE(QApplication::focusWidget(), w.编辑框单价);
    QVERIFY(!w.按钮查找->isDefault());

    // Nothing is typed into the reform price: the unit price has already put 12.5 there, and Enter
    // has to accept it. The saved cell in column 14 proves it.
    const QList<QPair<QLineEdit*, QString>> walk = {
        {w.编辑框单价, "12.5"}, {w.编辑框数量, "2"},  {w.编辑框单位, "he"},          {w.编辑框处方价, "15"},
        {w.编辑框医改价, ""},   {w.编辑框批号, "B1"}, {w.编辑框有效期, "2013-05-26"}};
    for (const auto& [box, typed] : walk) {
        // Checked before typing, so a wrong step fails at its own box and no text lands in
        // another.
        QCOMPARE(QApplication::focusWidget(), box);
        if (!typed.isEmpty()) QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QCOMPARE(QApplication::focusWidget(), w.按钮添加到票据);
    QTest::keyClick(w.按钮添加到票据, Qt::Key_Return);
    QVERIFY(messages.boxes.isEmpty());
    QCOMPARE(w.高级表格1->RowCount(), 2);
    QCOMPARE(w.高级表格1->GetCell(1, 14), QStringLiteral("12.5"));
    // After a line is added the focus is back in the name box, ready for the next drug.
    QCOMPARE(QApplication::focusWidget(), w.编辑框药品名称);

    // Enter on 保存入库单 saves the note.
    w.按钮保存入库->setFocus();
    QTest::keyClick(w.按钮保存入库, Qt::Key_Return);
    QCOMPARE(messages.Texts(), QStringList{"保存成功！"});
    // The single line is stored as one row, and the grid is back to its header, ready for a new
    // note.
    QCOMPARE(data.Scalar(QStringLiteral("select count(*) from 药品入库")), QStringLiteral("1"));
    QCOMPARE(w.高级表格1->RowCount(), 1);
}

QTEST_MAIN(StockInNoteTest)
#include "pharmacy_stockin_note.moc"
