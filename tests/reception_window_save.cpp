// Reception: saving a visit — the checks, the debt question, the stored row with its prescription
// block, the stock lowered, the form cleared, and a failed save that leaves everything as it was.
#include "core/Clock.h"
#include "reception/PrescriptionDrugPickerWindow.h"
#include "tests/support/ReceptionFixtures.h"

namespace {

// Current stock and dispensed quantity of a drug, as "stock|dispensed".
QString StockOf(TestDataFolder& data, const QString& key) {
    // ReadText counts columns from 1, so the order in the select decides which number stands left
    // of the bar. Whole numbers come back without a decimal point and fractions with one: "10|0"
    // for an untouched stock of 10, "8.5|5" where half a unit remains.
    RecordSet set(data.File());
    set.Open(QStringLiteral("select 最新库存, 累计出库 from 库存表 where 药品ID = ?"), {key});
    return set.ReadText(1) + QLatin1Char('|') + set.ReadText(2);
}

// A patient in the table, typed in, with the record of the visit.
QString ReadyPatient(TestDataFolder& data, ReceptionWindow& w) {
    // The patient's row has to exist before the name is typed. Nothing here fills the sex, age,
    // address, card or patient key, yet the stored visit is expected to carry them, so the window
    // must take them from the table once TypePatient sets the name.
    const QString key = AddPatient(data, {"刘备", {}, "男", "41", "涿县", "6001"});
    TypePatient(w, "刘备");
    // The boxes from here to the diagnosis belong to the visit and are filled by hand. No
    // prescription line is added, so a save right after this helper is still refused; a test that
    // means to save calls AddLine first.
    w.编辑框电话->setText("13700001111");
    w.编辑框体温->setText("38.2");
    w.编辑框心率->setText("88");
    w.编辑框收缩压->setText("130");
    w.编辑框舒张压->setText("85");
    w.编辑框主诉->setText("发热两天");
    w.编辑框症状及体征->setPlainText("咽部充血");
    w.编辑框初步诊断->setText("上呼吸道感染");
    return key;
}

} // namespace

// Each test builds its own data folder first and its window after it. C++ destroys locals in
// reverse, so the window is gone before the folder holding its data file. Declaring them the other
// way round would leave a window alive without its file.
class ReceptionSaveTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { RegisterStandIns(); }
    void cleanup() { RegisterStandIns(); }

    void incompleteVisitsAreRefused() {
        TestDataFolder data;
        AddStockRow(data, {.key = "1", .name = "甲药", .stock = 10, .price = "1", .reformPrice = "1"});
        ReceptionWindow w;
        MessageRecorder messages;
        ReadyPatient(data, w);

        // The record is complete at this point, so the missing prescription line is all that can
        // cause the refusal. The next step reverses that: a line is present and the diagnosis is
        // blank, and the same message is expected.
        w.超级按钮保存->click();
        QCOMPARE(messages.LastText(), QStringLiteral("请完善患者一般情况及病历资料"));
        QCOMPARE(messages.boxes.last().flags, 48);
        QCOMPARE(messages.boxes.last().title, QStringLiteral("病历资料不完整"));

        AddLine(w, "1", "2");
        w.编辑框初步诊断->clear();
        w.超级按钮保存->click();
        QCOMPARE(messages.LastText(), QStringLiteral("请完善患者一般情况及病历资料"));

        // A patient never added has no key.
        w.编辑框初步诊断->setText("感冒");
        // The diagnosis was filled in again just before, so the missing key is now the only thing
        // wrong and the message about the incomplete record cannot come instead.
        w.id->clear();
        w.超级按钮保存->click();
        QCOMPARE(messages.LastText(), QStringLiteral("请先点击添加到患者信息库\r\n以方便日后查询！"));
        QCOMPARE(messages.boxes.last().title, QStringLiteral("操作程序有误"));
        // Checked once after all three refusals: had any of them written a row or moved stock, the
        // count or the "10|0" below would show it.
        QCOMPARE(data.Scalar("select count(*) from 病历资料库"), QStringLiteral("0"));
        QCOMPARE(StockOf(data, "1"), QStringLiteral("10|0"));
    }

    void debtQuestionAndItsCancel() {
        TestDataFolder data;
        AddStockRow(data, {.key = "1", .name = "甲药", .stock = 10, .price = "2", .reformPrice = "1"});
        ReceptionWindow w;
        MessageRecorder messages;
        ReadyPatient(data, w);
        // Three units at 2 make a total of 6.00. The three saves below owe 6, then 1, then
        // nothing.
        AddLine(w, "1", "3");

        // Nothing typed as paid: asked; Cancel writes nothing and keeps the form.
        messages.Answer(MessageCancel);
        // The Cancel has to be queued before the click, because the question is asked and answered
        // while click() is still running.
        w.超级按钮保存->click();
        QCOMPARE(messages.LastText(), QStringLiteral("此患者有欠款，确定保存吗？"));
        QCOMPARE(messages.boxes.last().flags, 49);
        QCOMPARE(messages.boxes.last().title, QStringLiteral("提示"));
        QCOMPARE(data.Scalar("select count(*) from 病历资料库"), QStringLiteral("0"));
        QCOMPARE(StockOf(data, "1"), QStringLiteral("10|0"));
        // After Cancel the form must still hold all that a second attempt needs: the line, the
        // name and the computed debt of 6.00.
        QCOMPARE(Lines(w), 1);
        QCOMPARE(w.编辑框姓名->text(), QStringLiteral("刘备"));
        QCOMPARE(w.编辑框欠费->text(), QStringLiteral("6.00"));

        // Partly paid: asked again.
        messages.Clear();
        messages.Answer(MessageCancel);
        w.编辑框已付款->setText("5");
        w.超级按钮保存->click();
        // Comparing the whole list, not just the last text, also proves that nothing followed the
        // question. That is why the recorder is cleared before each attempt.
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("此患者有欠款，确定保存吗？")});

        // Paid in full: no question.
        messages.Clear();
        w.编辑框已付款->setText("6");
        w.超级按钮保存->click();
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("保存成功!")});
        QCOMPARE(data.Scalar("select count(*) from 病历资料库"), QStringLiteral("1"));
        // A visit paid in full stores no debt at all, neither 0 nor an empty text. The type is
        // asked for because an empty text and a null can both read back as an empty string.
        QCOMPARE(data.Scalar("select typeof(欠费) from 病历资料库"), QStringLiteral("null"));
    }

    void fourteenLineVisitIsStoredWholeAndTheFormClears() {
        TestDataFolder data;
        for (int i = 1; i <= 14; ++i)
            AddStockRow(data, {.key = QString::number(i),
                               .name = QStringLiteral("药%1").arg(i),
                               .stock = 20,
                               .price = QString::number(i),
                               .reformPrice = "1"});
        // The existing visit 41 makes the window offer 42. It is stored before the window is
        // built, since a number already on show does not follow rows added later;
        // numberTakenMeanwhileIsSaidAndSavedAgain relies on exactly that.
        AddPlainVisit(
            data,
            {.number = 41, .patientKey = "999", .name = "别人", .day = "2024-01-01", .diagnosis = "旧病"});
        ReceptionWindow w;
        MessageRecorder messages;
        const QString patient = ReadyPatient(data, w);
        // Drug i costs i, so the total is 2.7 × 1 for the first line plus 2 + 3 + … + 14 = 104,
        // which gives 106.70. At the second price of 1 each it is 2.7 + 13 = 15.70. Paying 100
        // leaves a debt of 6.7.
        for (int i = 1; i <= 14; ++i)
            AddLine(w, QString::number(i), i == 1 ? "2.7" : "1");
        w.编辑框已付款->setText("100");
        QCOMPARE(w.透明标签门诊号1->text(), QStringLiteral("42"));
        const QString day = w.shijian->text();

        // The cells are copied before the save because a successful save empties the grid. Column
        // 0, the line's running number, is left out: 14 lines of 10 values give 140 entries, in
        // the order the row stores them.
        QStringList expectedBlock;
        for (int line = 1; line <= 14; ++line)
            for (int value = 1; value <= 10; ++value)
                expectedBlock << Cell(w, line, value);

        w.超级按钮保存->click();
        // No answer is queued here, and the recorder's own reply to the debt question lets the
        // save go on.
        QCOMPARE(messages.Texts(),
                 (QStringList{QStringLiteral("此患者有欠款，确定保存吗？"), QStringLiteral("保存成功!")}));
        QCOMPARE(messages.boxes.last().flags, 64);

        RecordSet visit(data.File());
        visit.Open(QStringLiteral("select * from 病历资料库 where 门诊号 = 42"));
        QCOMPARE(visit.RecordCount(), 1);
        // Most values are compared as they were typed, but some are derived. The row count is 14
        // lines plus the grid's 2 other rows, the short code comes from the name, and the total is
        // a text that keeps its two decimals, while the debt is a number and loses its trailing
        // zero.
        const QList<QPair<QString, QString>> named = {
            {"姓名", "刘备"},
            {"性别", "男"},
            {"年龄", "41"},
            {"住址", "涿县"},
            {"参合证号", "6001"},
            {"体温", "38.2"},
            {"心率", "88"},
            {"收缩压", "130"},
            {"舒张压", "85"},
            {"主诉", "发热两天"},
            {"症状及体征", "咽部充血"},
            {"临床诊断", "上呼吸道感染"},
            {"行数", "16"},
            {"患者ID", patient},
            {"就诊日期", day},
            {"总金额", "106.70"},
            {"医改价总金额", "15.70"},
            {"欠费", "6.7"},
            {"姓名简码", "LB"},
            {"电话", "13700001111"},
        };
        for (const auto& [column, value] : named)
            QCOMPARE(visit.ReadText(column), value);
        for (int ordinal = 18; ordinal <= 157; ++ordinal)
            QCOMPARE(visit.ReadText(ordinal), expectedBlock[ordinal - 18]);
        QCOMPARE(visit.ReadText(18), QStringLiteral("药1"));
        QCOMPARE(visit.ReadText(20), QStringLiteral("2.7"));
        QCOMPARE(visit.ReadText(157), QStringLiteral("14"));
        visit.Close();

        // Stock down by the whole units of each line; the time of dispensing set.
        QCOMPARE(StockOf(data, "1"), QStringLiteral("18|2"));
        // Drug 1 was prescribed at 2.7, so only 2 units left the stock of 20 and the result is
        // 18|2. The price, in contrast, was worked out on the full 2.7.
        QCOMPARE(StockOf(data, "14"), QStringLiteral("19|1"));
        QVERIFY(data.Scalar("select 修改时间 from 库存表 where 药品ID = '1'").startsWith(day));

        // The form is ready for the next patient.
        QCOMPARE(w.透明标签门诊号1->text(), QStringLiteral("43"));
        // Lines leaves out the 2 rows that the prescription grid keeps even when empty, so 0 means
        // that every drug line is gone.
        QCOMPARE(Lines(w), 0);
        QCOMPARE(w.高级表格1->RowCount(), 1);
        for (QLineEdit* box :
             {w.编辑框姓名, w.编辑框年龄, w.编辑框住址, w.编辑框农合证号, w.编辑框电话, w.编辑框体温,
              w.编辑框初步诊断, w.编辑框总计, w.编辑框已付款, w.编辑框欠费, w.编辑框行数, w.编辑框患者ID})
            QCOMPARE(box->text(), QString());
        QCOMPARE(w.编辑框症状及体征->toPlainText(), QString());
        QCOMPARE(w.组合框性别->currentText(), QString());
        // The patient key must go with the name. If it stayed, the next visit could be stored
        // under the previous patient.
        QCOMPARE(w.id->text(), QString());
    }

    // From the keyboard: Enter on 保存 saves, and the cleared form waits in the name box.
    void enterOnSaveSavesAndTheNameBoxWaits() {
        TestDataFolder data;
        AddStockRow(data, {.key = "1", .name = "甲药", .stock = 10, .price = "2", .reformPrice = "1"});
        ReceptionWindow w;
        w.show();
        w.activateWindow();
        // Keyboard focus is only dependable in an active window, so the test waits for activation
        // before it sends keys.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        MessageRecorder messages;
        ReadyPatient(data, w);
        AddLine(w, "1", "1");
        w.编辑框已付款->setFocus();
        QTest::keyClicks(w.编辑框已付款, "2");
        QTest::keyClick(w.编辑框已付款, Qt::Key_Return);
        // Enter moves on from the paid box to one more widget and from there to the save button.
        // The second key goes to whatever holds the focus, so the test does not name the stop in
        // between.
        QTest::keyClick(w.focusWidget(), Qt::Key_Return);
        QCOMPARE(w.focusWidget(), w.超级按钮保存);
        QTest::keyClick(w.超级按钮保存, Qt::Key_Return);
        // One unit at 2 with 2 paid leaves no debt, so the question does not come up and the
        // single Enter on the button finishes the save.
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("保存成功!")});
        QCOMPARE(data.Scalar("select count(*) from 病历资料库"), QStringLiteral("1"));
        QCOMPARE(w.focusWidget(), w.编辑框姓名);
    }

    // A new patient's visit typed from name to saved with the keys alone: Tab and Enter go from box
    // to box in the order of a visit, Enter presses the focused button, the drug picker takes Enter.
    void aVisitFromTheKeyboardAlone() {
        TestDataFolder data;
        AddStockRow(
            data, {.key = "7", .name = "阿莫西林胶囊", .stock = 30, .price = "12.5", .reformPrice = "10.8"});
        RegisterWindow(WindowRef::PrescriptionDrugPickerWindow,
                       [](QWidget* parent) { return new PrescriptionDrugPickerWindow(parent); });
        ReceptionWindow w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        MessageRecorder messages;
        WindowRecorder windows;
        // The handler plays the user while the picker is open: one Enter on whatever the picker
        // focused, with no row chosen first.
        windows.On("PrescriptionDrugPickerWindow",
                   [](QWidget* picker) { QTest::keyClick(picker->focusWidget(), Qt::Key_Return); });
        // Both helpers look up the focused widget at every call. A wrong stop in the tab order
        // therefore sends text to the wrong box, and the focus checks or the stored values further
        // down catch it.
        auto press = [&w](Qt::Key key) { QTest::keyClick(w.focusWidget(), key); };
        auto type = [&w](const QString& text) { TypeText(w.focusWidget(), text); };

        QCOMPARE(w.focusWidget(), w.编辑框姓名);
        type("刘备");
        press(Qt::Key_Tab);
        press(Qt::Key_Down); // a new name leaves the sex to choose
        QCOMPARE(w.组合框性别->currentText(), QStringLiteral("男"));
        press(Qt::Key_Tab);
        type("41");
        press(Qt::Key_Tab);
        type("涿县");
        press(Qt::Key_Tab);
        type("13700001111");
        press(Qt::Key_Tab);
        type("6001");
        press(Qt::Key_Tab);
        QCOMPARE(w.focusWidget(), w.按钮添加信息);
        press(Qt::Key_Return);
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("添加成功!")});
        // The key appears only now, from the button. Without it the save at the end would be
        // refused.
        QVERIFY(!w.id->text().isEmpty());

        press(Qt::Key_Tab);
        QCOMPARE(w.focusWidget(), w.编辑框查找);
        press(Qt::Key_Return); // nothing to search: on to the record
        QCOMPARE(w.focusWidget(), w.编辑框体温);
        // Four values and four Tabs lead from the temperature through the heart rate and both
        // pressures, and the last Tab lands in the complaint box.
        for (const char* value : {"38.2", "88", "130", "85"}) {
            type(QString::fromUtf8(value));
            press(Qt::Key_Tab);
        }
        type("发热两天");
        press(Qt::Key_Return);
        type("咽部充血");
        // The signs box holds plain text of several lines, so Enter has to move on here and not
        // start a new line. The stored text below contains no line break.
        press(Qt::Key_Return);
        QCOMPARE(w.focusWidget(), w.编辑框初步诊断);
        type("上呼吸道感染");
        press(Qt::Key_Return);

        QCOMPARE(w.focusWidget(), w.编辑框用药);
        // Part of the name is enough. The first Enter goes to the search button, and the second
        // presses it and opens the picker.
        type("阿莫");
        press(Qt::Key_Return);
        QCOMPARE(w.focusWidget(), w.按钮查找);
        press(Qt::Key_Return);
        QCOMPARE(windows.ClassNames(), QStringList{"PrescriptionDrugPickerWindow"});
        QCOMPARE(w.编辑框药品名称->text(), QStringLiteral("阿莫西林胶囊"));
        QCOMPARE(w.focusWidget(), w.编辑框数量);
        type("2");
        press(Qt::Key_Return);
        type("1");
        // Four Enters: from the amount per dose to the unit, the usage, the frequency and then the
        // add button. The untouched presets come back in the stored text "1粒  口服  每日三次".
        for (int step = 0; step < 4; ++step) // the dose unit, usage and frequency keep their presets
            press(Qt::Key_Return);
        QCOMPARE(w.focusWidget(), w.按钮添加);
        press(Qt::Key_Return);
        QCOMPARE(Lines(w), 1);
        QCOMPARE(w.focusWidget(), w.编辑框用药);

        // Through the drug entry to the charge.
        for (int step = 0; step < 8; ++step)
            press(Qt::Key_Tab);
        QCOMPARE(w.focusWidget(), w.编辑框已付款);
        // Two units at 12.5 make 25.00, so this pays in full and no debt question interrupts the
        // keys that follow.
        type("25");
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        QCOMPARE(w.focusWidget(), w.超级按钮保存);
        press(Qt::Key_Return);

        QCOMPARE(messages.Texts(), (QStringList{QStringLiteral("添加成功!"), QStringLiteral("保存成功!")}));
        RecordSet visit(data.File());
        visit.Open(QStringLiteral("select * from 病历资料库"));
        QStringList stored;
        for (const char* column : {"姓名", "性别", "年龄", "住址", "参合证号", "电话", "体温", "心率",
                                   "收缩压", "舒张压", "主诉", "症状及体征", "临床诊断", "行数", "总金额"})
            stored << visit.ReadText(QString::fromUtf8(column));
        visit.Close();
        QCOMPARE(stored.join('|'), QStringLiteral("刘备|男|41|涿县|6001|13700001111|38.2|88|130|85|发热两天|"
                                                  "咽部充血|上呼吸道感染|3|25.00"));
        // In SQLite, joining with || gives null as soon as one part is null, so a single unset
        // column among the four fails the comparison. The numbers after the underscore are grid
        // columns: 1 the name, 3 the quantity, 7 the dose text, 10 the drug key.
        QCOMPARE(data.Scalar("select 药1_1||'|'||药1_3||'|'||药1_7||'|'||药1_10 from 病历资料库"),
                 QStringLiteral("阿莫西林胶囊|2|1粒  口服  每日三次|7"));
        // Looks the patient up by name and card, which proves that the visit is tied to the row
        // the add button created.
        QCOMPARE(data.Scalar("select count(*) from 病历资料库 where 患者ID = (select ID from 患者资料库 "
                             "where 姓名 = '刘备' and 参合证号 = '6001')"),
                 QStringLiteral("1"));
        QCOMPARE(StockOf(data, "7"), QStringLiteral("28|2"));
        QCOMPARE(w.focusWidget(), w.编辑框姓名);
    }

    // The clock keeps the visit day current: a window left open over midnight stores the visit
    // with the day it was saved on.
    void visitDayFollowsTheCalendar() {
        TestDataFolder data;
        AddStockRow(data, {.key = "1", .name = "甲药", .stock = 10, .price = "1", .reformPrice = "1"});
        ReceptionWindow w;
        MessageRecorder messages;
        FixedClock clock(QDateTime(QDate(2024, 3, 1), QTime(23, 59, 58)));
        // The window was built under the real clock and takes up the fixed time on its next tick.
        // QTRY_COMPARE keeps the event loop running until that happens; a plain comparison could
        // come too early.
        QTRY_COMPARE(w.tm时间->text(), QStringLiteral("2024-03-01 23:59:58"));
        QCOMPARE(w.shijian->text(), QStringLiteral("2024-03-01"));

        ReadyPatient(data, w);
        AddLine(w, "1", "1");
        w.编辑框已付款->setText("1");
        clock.SetTime(QDateTime(QDate(2024, 3, 2), QTime(0, 0, 30)));
        QTRY_COMPARE(w.shijian->text(), QStringLiteral("2024-03-02"));
        w.超级按钮保存->click();
        QCOMPARE(messages.LastText(), QStringLiteral("保存成功!"));
        QCOMPARE(data.Scalar("select 就诊日期 from 病历资料库"), QStringLiteral("2024-03-02"));
        // The fixed clock stands still between calls to SetTime, so the stock row's time can be
        // compared to the second.
        QCOMPARE(data.Scalar("select 修改时间 from 库存表"), QStringLiteral("2024-03-02 00:00:30"));

        // Saved before the clock ticks again, the visit still takes the day of the saving.
        ReadyPatient(data, w);
        AddLine(w, "1", "1");
        w.编辑框已付款->setText("1");
        clock.SetTime(QDateTime(QDate(2024, 3, 3), QTime(0, 0, 1)));
        // There is no wait between moving the clock and this click, so the label cannot be relied
        // on to have ticked. The save itself has to read the day from the clock.
        w.超级按钮保存->click();
        // Two visits are stored by now; the descending order puts the later one first.
        QCOMPARE(data.Scalar("select 就诊日期 from 病历资料库 order by 门诊号 desc"),
                 QStringLiteral("2024-03-03"));
        QCOMPARE(w.shijian->text(), QStringLiteral("2024-03-03"));
    }

    void threeLineVisitLeavesTheRestOfTheBlockEmpty() {
        TestDataFolder data;
        for (int i = 1; i <= 3; ++i)
            AddStockRow(data, {.key = QString::number(i),
                               .name = QStringLiteral("药%1").arg(i),
                               .stock = 5,
                               .price = "1",
                               .reformPrice = "1"});
        ReceptionWindow w;
        MessageRecorder messages;
        ReadyPatient(data, w);
        for (int i = 1; i <= 3; ++i)
            AddLine(w, QString::number(i), "1");
        w.超级按钮保存->click();
        QCOMPARE(messages.LastText(), QStringLiteral("保存成功!"));

        const QStringList columns = VisitColumns(data);
        QCOMPARE(columns.size(), 164);
        QCOMPARE(data.Scalar(QStringLiteral("select \"%1\" from 病历资料库").arg(columns[47 - 1])),
                 QStringLiteral("3")); // key of line 3
        QStringList unset;
        // Columns 48 to 157 are the 11 unused lines of 10 values. Their conditions are joined with
        // "and", so the count is 1 only if all 110 are null; one empty text among them would make
        // it 0.
        for (int ordinal = 48; ordinal <= 157; ++ordinal)
            unset << QStringLiteral("\"%1\" is null").arg(columns[ordinal - 1]);
        QCOMPARE(data.Scalar(QStringLiteral("select count(*) from 病历资料库 where ") + unset.join(" and ")),
                 QStringLiteral("1"));
        QCOMPARE(data.Scalar("select 行数 from 病历资料库"), QStringLiteral("5"));
    }

    void fractionalStockIsKeptAndSmallQuantitiesMoveNothing() {
        TestDataFolder data;
        AddStockRow(
            data,
            {.key = "1", .name = "甲药", .dispensed = 3, .stock = 10.5, .price = "1", .reformPrice = "1"});
        AddStockRow(data, {.key = "2", .name = "乙药", .stock = 4, .price = "1", .reformPrice = "1"});
        ReceptionWindow w;
        MessageRecorder messages;
        ReadyPatient(data, w);
        AddLine(w, "1", "2.9");
        AddLine(w, "2", "0.5");
        w.超级按钮保存->click();
        QCOMPARE(messages.LastText(), QStringLiteral("保存成功!"));
        // 2.9 is cut to 2 whole units: 10.5 − 2 = 8.5 in stock and 3 + 2 = 5 dispensed. The half
        // unit that was already there must survive.
        QCOMPARE(StockOf(data, "1"), QStringLiteral("8.5|5"));
        // 0.5 is cut to 0, so neither figure moves, but the drug's time of change must still be
        // filled in.
        QCOMPARE(StockOf(data, "2"), QStringLiteral("4|0"));
        QVERIFY(!data.Scalar("select 修改时间 from 库存表 where 药品ID = '2'").isEmpty());
    }

    // Lines that reached the grid another way (copied from a past visit) meet the stock at saving:
    // the lines of one drug together may not take more than its stock.
    void saveRefusesMoreThanTheStockOfADrug() {
        TestDataFolder data;
        AddStockRow(data, {.key = "1", .name = "阿莫西林", .stock = 5, .price = "1", .reformPrice = "1"});
        AddStockRow(data, {.key = "2", .name = "布洛芬", .stock = 50, .price = "1", .reformPrice = "1"});
        ReceptionWindow w;
        MessageRecorder messages;
        ReadyPatient(data, w);
        AddLine(w, "1", "3");
        AddLine(w, "2", "3");
        Grid* grid = w.PrescriptionGrid;
        grid->InsertRow(4);
        const QStringList copied = {"3", "阿莫西林", "0.25g*24", "3", "盒", "1", "1", "1粒  口服  每日三次",
                                    "3", "3",        "1"};
        for (int c = 0; c <= 10; ++c)
            grid->SetCell(4, c, copied[c]);
        // SetCell alone does not bring the totals up to date. With them recomputed the three lines
        // cost 9, and paying 9 keeps the debt question away, so the stock message is the only box.
        w.RecomputePrescriptionTotals();
        w.编辑框已付款->setText("9");

        w.超级按钮保存->click();
        QCOMPARE(messages.boxes.size(), 1);
        QVERIFY(messages.LastText().contains(QStringLiteral("阿莫西林")));
        QVERIFY(messages.LastText().contains(QStringLiteral("库存不足")));
        QCOMPARE(data.Scalar("select count(*) from 病历资料库"), QStringLiteral("0"));
        QCOMPARE(StockOf(data, "1"), QStringLiteral("5|0"));
        // Drug 1 is asked for twice, 3 + 3 = 6 against a stock of 5, though each line alone would
        // fit. Drug 2 has plenty, but its stock must not move either: the save is refused as a
        // whole.
        QCOMPARE(StockOf(data, "2"), QStringLiteral("50|0"));
        QCOMPARE(Lines(w), 3);
    }

    // The number shown was stored meanwhile by another program: said with the free number, which
    // the window then shows; nothing is stored and nothing typed is lost.
    void numberTakenMeanwhileIsSaidAndSavedAgain() {
        TestDataFolder data;
        AddStockRow(data, {.key = "1", .name = "甲药", .stock = 10, .price = "1", .reformPrice = "1"});
        AddStockRow(data, {.key = "2", .name = "乙药", .stock = 10, .price = "1", .reformPrice = "1"});
        ReceptionWindow w;
        MessageRecorder messages;
        ReadyPatient(data, w);
        AddLine(w, "1", "2");
        AddLine(w, "2", "3");
        w.编辑框已付款->setText("5");
        // Another program stores a visit with the number this window shows.
        AddPlainVisit(data, {.number = w.透明标签门诊号1->text().toLongLong(),
                             .patientKey = "77",
                             .name = "别人",
                             .day = "2024-01-01",
                             .diagnosis = "旧病"});

        w.超级按钮保存->click();
        QCOMPARE(messages.Texts(),
                 QStringList{QStringLiteral("保存失败：门诊号 1 已被另一份刚保存的病历使用，"
                                            "这份病历没有保存。\n门诊号已改为 2，请再点保存。")});
        QCOMPARE(messages.boxes.last().flags, 48);
        QCOMPARE(messages.boxes.last().title, QStringLiteral("提示"));
        // Both drugs must be back at 10|0 whatever the save had done before it met the taken
        // number. Otherwise the second attempt would take the stock twice.
        QCOMPARE(StockOf(data, "1"), QStringLiteral("10|0"));
        QCOMPARE(StockOf(data, "2"), QStringLiteral("10|0"));
        QCOMPARE(data.Scalar("select count(*) from 病历资料库"), QStringLiteral("1"));
        QCOMPARE(w.编辑框姓名->text(), QStringLiteral("刘备"));
        QCOMPARE(w.编辑框初步诊断->text(), QStringLiteral("上呼吸道感染"));
        QCOMPARE(Lines(w), 2);
        QCOMPARE(w.透明标签门诊号1->text(), QStringLiteral("2")); // the free number

        // Saved once more, the stock goes down once.
        messages.Clear();
        w.超级按钮保存->click();
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("保存成功!")});
        QCOMPARE(StockOf(data, "1"), QStringLiteral("8|2"));
        QCOMPARE(StockOf(data, "2"), QStringLiteral("7|3"));
        QCOMPARE(data.Scalar("select 姓名 from 病历资料库 where 门诊号 = 2"), QStringLiteral("刘备"));
    }

    void visitRowRefusedByTheFileRollsTheStockBack() {
        TestDataFolder data;
        AddStockRow(data, {.key = "1", .name = "甲药", .stock = 10, .price = "1", .reformPrice = "1"});
        // The trigger aborts every insert of a visit, so the save passes all checks of the form
        // and fails only in the data file.
        data.Exec(QStringLiteral(
            "create trigger refuse before insert on 病历资料库 begin select raise(abort, 'full'); end"));
        ReceptionWindow w;
        MessageRecorder messages;
        ReadyPatient(data, w);
        AddLine(w, "1", "4");
        w.编辑框已付款->setText("4");
        w.超级按钮保存->click();
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("保存失败，病历未能写入数据文件！")});
        // The stock and the visit row stand or fall together: with the insert aborted, the 4 units
        // must still be in stock, and the form keeps its line and payment for another try.
        QCOMPARE(StockOf(data, "1"), QStringLiteral("10|0"));
        QCOMPARE(Lines(w), 1);
        QCOMPARE(w.编辑框已付款->text(), QStringLiteral("4"));
    }
};

QTEST_MAIN(ReceptionSaveTest)
#include "reception_window_save.moc"
