// Reception: drug entry and the stock test, prescription lines and the fourteen-line limit, the
// price level by role, usage presets, totals, charge and debt, deleting and clearing, printing.
#include "tests/support/ReceptionFixtures.h"
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// Drives a ReceptionWindow the way a user would, by filling boxes, clicking buttons and pressing
// keys, then reads the outcome from the boxes, the prescription grid and the recorded message
// boxes. Each test makes its TestDataFolder first, adds the stock rows it needs and then builds
// the window. Setting 编辑框药品序号 loads a drug and AddLine turns it into a prescription line; Lines
// and Cell read the grid back. AppState and the print target of Grid are shared outside the
// window, so tests that depend on them set them before acting.
class ReceptionPrescriptionTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs this once before the first test, so the replacement dialogs are known by the
    // time a button opens one.
    void initTestCase() { RegisterStandIns(); }

    void drugPickerHandBackLoadsTheDrug() {
        TestDataFolder data;
        AddStockRow(
            data, {.key = "17", .name = "阿莫西林胶囊", .stock = 40, .price = "12.5", .reformPrice = "10.8"});
        ReceptionWindow w;
        w.show();
        w.编辑框用药->setText("amxl");
        WindowRecorder windows;
        // The handler must be registered before the key press, because it acts while the picker is
        // open. It does the picker's part by writing the key into the opener's box, and that
        // change of text loads the row.
        windows.On("QDialog", [&](QWidget* picker) {
            QCOMPARE(picker->objectName(), QStringLiteral("DrugPickerStandIn"));
            QCOMPARE(AppState.DrugPickerMode, DrugPickerOpener::Reception);
            Opener(picker)->编辑框药品序号->setText("17");
        });
        // Enter on 查找 acts as a click.
        w.按钮查找->setFocus();
        QTest::keyClick(w.按钮查找, Qt::Key_Return);
        QCOMPARE(windows.opened.size(), 1);
        QCOMPARE(w.编辑框药品名称->text(), QStringLiteral("阿莫西林胶囊"));
        // The stock row above names no specification, maker or unit, so these expected values are
        // the defaults of the fixture.
        QCOMPARE(w.编辑框规格->text(), QStringLiteral("0.25g*24"));
        QCOMPARE(w.编辑框厂家->text(), QStringLiteral("华北制药"));
        QCOMPARE(w.编辑框单位->text(), QStringLiteral("盒"));
        QCOMPARE(w.编辑框单位1->text(), QStringLiteral("盒"));
        QCOMPARE(w.编辑框处方价->text(), QStringLiteral("12.5"));
        QCOMPARE(w.编辑框医改价->text(), QStringLiteral("10.8"));
        QCOMPARE(w.编辑框库存->text(), QStringLiteral("40"));
        QCOMPARE(w.focusWidget(), w.编辑框数量);

        // A key without a stock row empties the drug boxes.
        w.编辑框药品序号->setText("99");
        QCOMPARE(w.编辑框药品名称->text(), QString());
        QCOMPARE(w.编辑框库存->text(), QString());
    }

    // The test hangs on the change of text: setText alone raises the message, with no click on
    // 按钮添加.
    void quantityIsTestedAgainstTheStock() {
        TestDataFolder data;
        AddStockRow(data, {.key = "1", .name = "甲药", .stock = 5, .price = "1", .reformPrice = "1"});
        AddStockRow(data, {.key = "2", .name = "乙药", .stock = 2, .price = "1", .reformPrice = "1"});
        ReceptionWindow w;
        MessageRecorder messages;

        // No drug chosen: the empty stock counts as 0.
        w.编辑框数量->setText("1");
        QCOMPARE(messages.LastText(), QStringLiteral("库存不足，请更改数量或选择其他药品！"));
        QCOMPARE(messages.boxes.last().title, QStringLiteral("提示！"));
        QCOMPARE(w.编辑框数量->text(), QString());

        messages.Clear();
        w.编辑框药品序号->setText("1");
        w.编辑框数量->setText("5");
        QVERIFY(messages.boxes.isEmpty());
        // 5.00000005 is over the stock of 5 by 0.00000005 and passes, while 5.1 is over by 0.1 and
        // is refused.
        w.编辑框数量->setText("5.00000005"); // within the tolerance
        QVERIFY(messages.boxes.isEmpty());
        w.编辑框数量->setText("5.1");
        // The refusal empties the quantity box, which is itself a change of text. Exactly one box
        // shows that this emptying does not raise a second message.
        QCOMPARE(messages.boxes.size(), 1);
        QCOMPARE(w.编辑框数量->text(), QString());

        // A quantity typed for one drug is tested again when another drug is picked.
        messages.Clear();
        w.编辑框数量->setText("4");
        QVERIFY(messages.boxes.isEmpty());
        // 4 fits the 5 in stock of drug 1 but not the 2 of drug 2, so changing the key alone must
        // trigger the test.
        w.编辑框药品序号->setText("2");
        QCOMPARE(messages.boxes.size(), 1);
        QCOMPARE(w.编辑框数量->text(), QString());
    }

    void addLineFillsTheGridAndEmptiesTheEntry() {
        TestDataFolder data;
        AddStockRow(data, {.key = "8",
                           .name = "头孢克肟",
                           .stock = 30,
                           .price = "2.5",
                           .reformPrice = "2.1",
                           .unit = "片"});
        ReceptionWindow w;
        w.show();
        MessageRecorder messages;

        w.按钮添加->click();
        QCOMPARE(messages.LastText(), QStringLiteral("用药资料不完整，请完善!"));
        QCOMPARE(Lines(w), 0);

        w.编辑框用药->setText("tbkw");
        w.组合框剂量->setCurrentText("片");
        w.组合框方法->setCurrentText("饭后服");
        w.组合框次数->setCurrentText("每日二次");
        // The arguments after the window are the stock key, the quantity and the single dose. 2.7
        // × 2.5 gives 6.75 at the normal price and 2.7 × 2.1 gives 5.67 at the reform price.
        AddLine(w, "8", "2.7", "0.5");
        QCOMPARE(Lines(w), 1);
        // In column order: line number, name, specification, quantity, unit, normal price, reform
        // price, usage, normal amount, reform amount and stock key. The usage joins dose and dose
        // unit, method and frequency with two blanks between the parts.
        const QStringList expected = {"1",    "头孢克肟", "0.25g*24", "2.7",
                                      "片",   "2.5",      "2.1",      "0.5片  饭后服  每日二次",
                                      "6.75", "5.67",     "8"};
        for (int c = 0; c <= 10; ++c)
            QCOMPARE(Cell(w, 1, c), expected[c]);
        // The row count includes the title and the header row, so one line gives 3.
        QCOMPARE(w.编辑框行数->text(), QStringLiteral("3"));
        QCOMPARE(w.编辑框正常总价->text(), QStringLiteral("6.75"));
        QCOMPARE(w.编辑框医改价总价->text(), QStringLiteral("5.67"));
        QCOMPARE(w.编辑框总计->text(), QStringLiteral("6.75"));
        // Nothing has been paid yet, so the whole charge is owed.
        QCOMPARE(w.编辑框欠费->text(), QStringLiteral("6.75"));
        for (QLineEdit* box :
             {w.编辑框药品名称, w.编辑框厂家, w.编辑框处方价, w.编辑框医改价, w.编辑框规格, w.编辑框每次,
              w.编辑框数量, w.编辑框库存, w.编辑框药品序号, w.编辑框单位, w.编辑框单位1, w.编辑框用药})
            QCOMPARE(box->text(), QString());
        QCOMPARE(w.focusWidget(), w.编辑框用药);
        QCOMPARE(w.组合框方法->currentText(), QStringLiteral("饭后服")); // the choices stay
    }

    void addLineCountsWhatThePrescriptionHoldsOfTheDrug() {
        TestDataFolder data;
        AddStockRow(data, {.key = "3", .name = "布洛芬", .stock = 10, .price = "1", .reformPrice = "1"});
        ReceptionWindow w;
        MessageRecorder messages;

        // The stock editor lowered the shown stock after the quantity was accepted: refused at
        // 添加到处方 with the plain message, as nothing of the drug is prescribed yet.
        w.编辑框药品序号->setText("3");
        w.编辑框数量->setText("8");
        w.编辑框每次->setText("1");
        // Writing the box directly imitates the stock editor. The accepted quantity of 8 is now
        // above the shown 7, and only the click on 按钮添加 can notice it.
        w.编辑框库存->setText("7");
        w.按钮添加->click();
        QCOMPARE(Lines(w), 0);
        // The whole list is compared, so lowering the stock and clicking together raise one
        // message and no more.
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("库存不足，请更改数量或选择其他药品！")});
        messages.Clear();

        // 6 and 4 use up the stock of 10 exactly and stay two separate lines, though the drug is
        // the same.
        AddLine(w, "3", "6");
        AddLine(w, "3", "4");
        QCOMPARE(Lines(w), 2);
        QVERIFY(messages.boxes.isEmpty());
        // 1 alone is within the stock of 10, so the refusal comes from adding up the lines already
        // held: 6 + 4 + 1 = 11. The message names the 10 already prescribed, with the unit.
        AddLine(w, "3", "1");
        QCOMPARE(Lines(w), 2);
        QCOMPARE(messages.LastText(),
                 QStringLiteral("处方中已有此药品10盒，库存不足，请更改数量或选择其他药品！"));
        QCOMPARE(messages.boxes.last().title, QStringLiteral("提示！"));
        QCOMPARE(w.编辑框数量->text(), QString());
    }

    void fourteenLinesAtMost() {
        TestDataFolder data;
        // Fifteen different drugs with ample stock keep the stock test out of the way, so only the
        // line limit can refuse the last one.
        for (int i = 1; i <= 15; ++i)
            AddStockRow(data, {.key = QString::number(i),
                               .name = QStringLiteral("药%1").arg(i),
                               .stock = 100,
                               .price = "1",
                               .reformPrice = "1"});
        ReceptionWindow w;
        MessageRecorder messages;
        for (int i = 1; i <= 14; ++i)
            AddLine(w, QString::number(i), "1");
        QCOMPARE(Lines(w), 14);
        QVERIFY(messages.boxes.isEmpty());
        AddLine(w, "15", "1");
        QCOMPARE(Lines(w), 14);
        QCOMPARE(messages.LastText(), QStringLiteral("用药太多了，很危险!单次最多可使用14种药品！"));
        QCOMPARE(messages.boxes.last().title, QStringLiteral("特别注意!"));
        // 14 lines plus the title and header rows; the refused line must not raise the count.
        QCOMPARE(w.编辑框行数->text(), QStringLiteral("16"));
        QCOMPARE(Cell(w, 14, 0), QStringLiteral("14"));
    }

    // Only the exact text 领导 selects the reform price. Any other role here, even the same word
    // with a trailing blank, gets the normal one.
    void priceLevelByRole_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("reform");
        QTest::newRow("administrator") << "管理员" << false;
        QTest::newRow("ordinary user") << "医生" << false;
        QTest::newRow("empty role") << "" << false;
        QTest::newRow("leader") << "领导" << true;
        QTest::newRow("leader with a blank") << "领导 " << false;
    }
    void priceLevelByRole() {
        QFETCH(QString, role);
        QFETCH(bool, reform);
        TestDataFolder data;
        AppState.Role = role;
        AddStockRow(data, {.key = "5", .name = "维生素C", .stock = 100, .price = "3", .reformPrice = "2"});
        ReceptionWindow w;
        w.show();
        AddLine(w, "5", "2");
        // Two units cost 2 × 3 = 6.00 at the normal price and 2 × 2 = 4.00 at the reform price;
        // the role decides which of them becomes the charge.
        QCOMPARE(w.编辑框总计->text(), reform ? QStringLiteral("4.00") : QStringLiteral("6.00"));
        QCOMPARE(w.编辑框正常总价->text(), QStringLiteral("6.00")); // both totals always kept
        QCOMPARE(w.编辑框医改价总价->text(), QStringLiteral("4.00"));
        w.编辑框药品序号->setText("5");
        // isVisible() is true only when the parent window is shown too, which is why the test
        // calls show() first.
        QCOMPARE(w.编辑框处方价->isVisible(), !reform);
        QCOMPARE(w.编辑框医改价->isVisible(), reform);
        Grid* grid = w.PrescriptionGrid;
        // Columns 5 and 8 hold the normal price and amount, 6 and 9 the reform ones. A width of 0
        // hides a column but leaves its data in the grid, and the key in column 10 is hidden for
        // every role.
        QCOMPARE(grid->GetColumnWidth(5) > 0, !reform);
        QCOMPARE(grid->GetColumnWidth(8) > 0, !reform);
        QCOMPARE(grid->GetColumnWidth(6) > 0, reform);
        QCOMPARE(grid->GetColumnWidth(9) > 0, reform);
        QCOMPARE(grid->GetColumnWidth(10), 0);
    }

    void usagePresetsTheFrequency_data() {
        QTest::addColumn<int>("usage");
        QTest::addColumn<QString>("frequency");
        // The position in the array is the index in the usage list. An empty text means that this
        // usage clears the frequency instead of keeping the earlier choice.
        const char* expected[] = {"每日三次", "每日二次", "每日一次", "",        "立即",
                                  "立即",     "每日四次", "",         "每日五次"};
        for (int i = 0; i < 9; ++i)
            QTest::addRow("usage %d", i) << i << QString::fromUtf8(expected[i]);
        QTest::newRow("beyond the ninth keeps it") << 9 << "每日四次";
        QTest::newRow("eleventh keeps it") << 10 << "每日四次";
    }
    void usagePresetsTheFrequency() {
        QFETCH(int, usage);
        QFETCH(QString, frequency);
        TestDataFolder data;
        ReceptionWindow w;
        w.show();
        // Index 3 is 每日四次, the starting value that the two rows past the ninth usage expect to
        // find unchanged.
        w.组合框次数->setCurrentIndex(3);
        w.组合框方法->setCurrentIndex(usage);
        // Qt emits activated only for a choice made by the user, so setCurrentIndex does not reach
        // a handler of that signal and the test has to emit it.
        emit w.组合框方法->activated(usage);
        QCOMPARE(w.组合框次数->currentText(), frequency);
    }

    void paidAmountGivesTheDebt() {
        TestDataFolder data;
        AddStockRow(data, {.key = "1", .name = "甲药", .stock = 100, .price = "3.35", .reformPrice = "3"});
        AddStockRow(data, {.key = "2", .name = "乙药", .stock = 100, .price = "10", .reformPrice = "9"});
        ReceptionWindow w;
        w.show();
        AddLine(w, "1", "3"); // 10.05
        QCOMPARE(w.编辑框欠费->text(), QStringLiteral("10.05"));
        w.编辑框已付款->setText("4");
        QCOMPARE(w.编辑框欠费->text(), QStringLiteral("6.05"));
        w.编辑框已付款->setText("20");
        // An overpayment leaves the debt box empty, not negative, and so does paying the exact
        // 10.05.
        QCOMPARE(w.编辑框欠费->text(), QString());
        w.编辑框已付款->setText("10.05");
        QCOMPARE(w.编辑框欠费->text(), QString());

        // A line added or deleted after the payment leaves the difference owed.
        w.编辑框已付款->setText("5");
        AddLine(w, "2", "1");
        QCOMPARE(w.编辑框总计->text(), QStringLiteral("20.05"));
        QCOMPARE(w.编辑框欠费->text(), QStringLiteral("15.05"));
        // Grid row 2 is the first prescription line, worth 10.05. Deleting it leaves 10.00, and
        // with 5 paid 5.00 is owed.
        w.PrescriptionGrid->SetCursor(2, 1);
        w.按钮删除->click();
        QCOMPARE(w.编辑框总计->text(), QStringLiteral("10.00"));
        QCOMPARE(w.编辑框欠费->text(), QStringLiteral("5.00"));

        // A debt typed by hand stays until the charge or the payment changes.
        w.编辑框欠费->setText("1");
        QCOMPARE(w.编辑框欠费->text(), QStringLiteral("1"));
        // The new payment replaces the typed debt with 10.00 - 6 = 4.00.
        w.编辑框已付款->setText("6");
        QCOMPARE(w.编辑框欠费->text(), QStringLiteral("4.00"));

        // A click into a paid box showing 0.00 empties it.
        w.编辑框已付款->setText("0.00");
        QTest::mouseClick(w.编辑框已付款, Qt::LeftButton);
        QCOMPARE(w.编辑框已付款->text(), QString());
    }

    void totalsAreKeptToTheCent() {
        TestDataFolder data;
        // A 4-byte real holds 1234567.89 as 1234567.875; ten lines of 0.1 drift in binary.
        AddStockRow(
            data,
            {.key = "1", .name = "贵药", .stock = 10, .price = "1234567.89", .reformPrice = "1234567.89"});
        AddStockRow(data, {.key = "2", .name = "廉药", .stock = 100, .price = "0.1", .reformPrice = "0.1"});
        ReceptionWindow w;
        AddLine(w, "1", "1");
        QCOMPARE(w.编辑框总计->text(), QStringLiteral("1234567.89"));
        w.ClearPrescription();
        // Ten lines stay below the limit of fourteen, and the same drug may be repeated while its
        // stock lasts.
        for (int i = 0; i < 10; ++i)
            AddLine(w, "2", "1");
        QCOMPARE(w.编辑框正常总价->text(), QStringLiteral("1.00"));
        w.编辑框已付款->setText("0.3");
        QCOMPARE(w.编辑框欠费->text(), QStringLiteral("0.70"));
    }

    void deleteAndClearLines() {
        TestDataFolder data;
        for (int i = 1; i <= 3; ++i)
            AddStockRow(data, {.key = QString::number(i),
                               .name = QStringLiteral("药%1").arg(i),
                               .stock = 100,
                               .price = QString::number(i),
                               .reformPrice = "1"});
        ReceptionWindow w;
        w.show();
        for (int i = 1; i <= 3; ++i)
            AddLine(w, QString::number(i), "1");

        // Nothing on the title or header row.
        w.PrescriptionGrid->SetCursor(1, 1);
        w.按钮删除->click();
        QCOMPARE(Lines(w), 3);

        w.PrescriptionGrid->SetCursor(3, 1); // line 2
        w.按钮删除->click();
        QCOMPARE(Lines(w), 2);
        QCOMPARE(Cell(w, 1, 0), QStringLiteral("1"));
        // The lines after a deleted one are renumbered: 药3 moves up and becomes number 2.
        QCOMPARE(Cell(w, 2, 0), QStringLiteral("2"));
        QCOMPARE(Cell(w, 2, 1), QStringLiteral("药3"));
        QCOMPARE(w.编辑框总计->text(), QStringLiteral("4.00"));
        QCOMPARE(w.编辑框行数->text(), QStringLiteral("4"));

        w.按钮清空->click();
        QCOMPARE(Lines(w), 0);
        // Clearing removes the lines but must leave the title and header rows, hence the row count
        // of 2.
        QCOMPARE(w.PrescriptionGrid->GetCell(1, 1), QStringLiteral("药品名称"));
        QCOMPARE(w.编辑框总计->text(), QStringLiteral("0.00"));
        QCOMPARE(w.编辑框欠费->text(), QStringLiteral("0.00"));
        QCOMPARE(w.编辑框行数->text(), QStringLiteral("2"));
    }

    void stockEditorNeedsADrug() {
        TestDataFolder data;
        AddStockRow(data, {.key = "4", .name = "丁药", .stock = 9, .price = "1", .reformPrice = "1"});
        ReceptionWindow w;
        MessageRecorder messages;
        WindowRecorder windows;
        w.按钮修改库存->click();
        QCOMPARE(messages.LastText(), QStringLiteral("请先查找选择药品后再修改"));
        QCOMPARE(messages.boxes.last().title, QStringLiteral("错误提示"));
        // Without a drug the editor must not open at all; the message alone is not enough.
        QVERIFY(windows.opened.isEmpty());
        w.编辑框药品序号->setText("4");
        w.按钮修改库存->click();
        QCOMPARE(windows.opened.size(), 1);
        QCOMPARE(AppState.StockEditorMode, StockEditorOpener::Reception);
    }

    void printsThePrescriptionWithItsLines() {
        TestDataFolder data;
        AddStockRow(data,
                    {.key = "1", .name = "阿莫西林胶囊", .stock = 100, .price = "12.5", .reformPrice = "10"});
        AddStockRow(data, {.key = "2", .name = "板蓝根颗粒", .stock = 100, .price = "8", .reformPrice = "7"});
        AppState.ClinicName = QStringLiteral("阳光诊所");
        QTemporaryDir dir;
        const QString pdf = dir.filePath("prescription.pdf");
        // The target belongs to Grid and not to one window, so it is set back to an empty path
        // after printing to keep later tests from writing to this file.
        Grid::SetPrintToFile(pdf);
        ReceptionWindow w;

        // Without lines nothing is printed.
        w.按钮打印->click();
        w.按钮打印预览->click();
        QVERIFY(!QFile::exists(pdf));

        AddLine(w, "1", "2");
        AddLine(w, "2", "3");
        w.按钮打印->click();
        Grid::SetPrintToFile(QString());
        QVERIFY(QFile::exists(pdf));
        QProcess pdftotext;
        // Needs the pdftotext program on the machine. The final dash sends the text to standard
        // output, where the test reads it.
        pdftotext.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(pdftotext.waitForFinished(30000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        // 25 and 24 are the line amounts, 2 × 12.5 and 3 × 8; the clinic name set above appears in
        // the closing wish.
        for (const char* expected :
             {"阳光诊所祝您早日康复！", "药品名称", "阿莫西林胶囊", "板蓝根颗粒", "25", "24"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(!text.contains(QStringLiteral("ID"))); // the hidden key column is left out
    }

    void enterMovesThroughTheEntry() {
        TestDataFolder data;
        ReceptionWindow w;
        w.show();
        // The result of the wait does not matter: focusWidget() names the window's focus child
        // even when the window is not active.
        QVERIFY(QTest::qWaitForWindowActive(&w) || true);
        w.编辑框症状及体征->setFocus();
        QTest::keyClick(w.编辑框症状及体征, Qt::Key_Return);
        QCOMPARE(w.focusWidget(), w.编辑框初步诊断);
        // Enter moves on without leaving a line break in this multi-line box.
        QCOMPARE(w.编辑框症状及体征->toPlainText(), QString());
        w.编辑框数量->setFocus();
        QTest::keyClick(w.编辑框数量, Qt::Key_Return);
        QCOMPARE(w.focusWidget(), w.编辑框每次);
        w.按钮添加->setFocus();
        // The button is the default one while it has the focus and loses that state when the focus
        // goes to 编辑框用药.
        QVERIFY(w.按钮添加->isDefault());
        w.编辑框用药->setFocus();
        QVERIFY(!w.按钮添加->isDefault());
    }
};

// Supplies main() with a QApplication. The moc output is included below because the Q_OBJECT class
// is defined in a .cpp file.
QTEST_MAIN(ReceptionPrescriptionTest)
#include "reception_window_prescription.moc"
