// Reception: opening, its size and the places of its controls, Esc, the visit number, patient
// lookup, adding and updating patients, the patient picker's hand-back, the visit history and the
// input rules of the boxes.
#include "tests/support/ReceptionFixtures.h"
#include <QClipboard>
#include <QGroupBox>
#include <QScreen>

class ReceptionPatientTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { RegisterStandIns(); }

    void opensWithNextNumberTodayAndPresets() {
        TestDataFolder data;
        // Set before the window is built, because the title, the heading and the grid's cell 0,0
        // are compared right after construction.
        AppState.ClinicName = QStringLiteral("阳光诊所");
        {
            // The inner block destroys this window before any visit is stored, so the number
            // checked at the end comes from a second window that reads the file afresh.
            ReceptionWindow w;
            QCOMPARE(w.透明标签门诊号1->text(), QStringLiteral("1"));
            QCOMPARE(w.shijian->text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
            QCOMPARE(w.windowTitle(), QStringLiteral("阳光诊所患者接诊"));
            QCOMPARE(w.透明标签1->text(), QStringLiteral("阳光诊所门诊登记"));
            QCOMPARE(w.PrescriptionGrid->GetCell(0, 0), QStringLiteral("阳光诊所祝您早日康复！"));
            QCOMPARE(w.组合框性别->currentText(), QStringLiteral("男"));
            QCOMPARE(w.组合框方法->currentText(), QStringLiteral("口服"));
            QCOMPARE(w.组合框方法->count(), 11);
            QCOMPARE(w.组合框次数->currentText(), QStringLiteral("每日三次"));
            QCOMPARE(w.组合框剂量->currentText(), QStringLiteral("粒"));
            QVERIFY(!w.tm时间->text().isEmpty());
        }
        // The highest number, 12, is neither the last one stored nor the one with the latest day.
        // The next number is therefore 12 + 1 = 13; counting on from the last row would give 8,
        // and counting rows would give 4.
        AddPlainVisit(
            data, {.number = 5, .patientKey = "1", .name = "张三", .day = "2024-01-02", .diagnosis = "感冒"});
        AddPlainVisit(
            data,
            {.number = 12, .patientKey = "1", .name = "张三", .day = "2024-01-03", .diagnosis = "感冒"});
        AddPlainVisit(
            data, {.number = 7, .patientKey = "1", .name = "张三", .day = "2024-01-04", .diagnosis = "感冒"});
        ReceptionWindow w;
        QCOMPARE(w.透明标签门诊号1->text(), QStringLiteral("13"));
    }

    // The window's 1024 x 768 is its outer size, bounded by the screen; the controls keep the
    // form's places inside the client area that a frame leaves of it.
    void fitsItsOuterSizeWithEveryControlInside() {
        TestDataFolder data;
        ReceptionWindow w;
        w.show();
        // The frame's size is known only once the window system has shown the window; before that
        // frameGeometry() may leave the borders out.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // boundedTo takes the smaller value for width and height separately: on a screen with 1920
        // x 740 available the expected outer size is 1024 x 740.
        const QSize available = w.screen()->availableGeometry().size();
        QCOMPARE(w.frameGeometry().size(), QSize(1024, 768).boundedTo(available));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QCOMPARE(w.分组框5->geometry(), QRect(384, 677, 629, 49)); // the lowest control ends at y 726
        QCOMPARE(w.PrescriptionGrid->geometry(), QRect(384, 185, 629, 457));
        QCOMPARE(w.按钮打印->geometry(), QRect(875, 648, 75, 24));
        // A caption of up to 28 pixels and borders of up to 4 leave this much of 1024 x 768.
        const QRect client(0, 0, 1024 - 2 * 4, 768 - 28 - 4);
        // The client area comes to 1016 x 736. The grid's right edge at 384 + 629 = 1013 leaves 3
        // pixels and the lowest control's end at 726 leaves 10, so a small move to the right or
        // down already fails here.
        for (QWidget* control : w.findChildren<QWidget*>()) {
            // isVisibleTo asks whether the control would show with its window, so controls hidden
            // on purpose are skipped, as are children without an object name to report.
            if (control->objectName().isEmpty() || !control->isVisibleTo(&w)) continue;
            // A control's own geometry is relative to its parent, such as a group box; mapTo turns
            // its corner into window coordinates so that all are measured against the same
            // rectangle.
            const QRect place(control->mapTo(&w, QPoint(0, 0)), control->size());
            QVERIFY2(client.contains(place), qPrintable(control->objectName()));
        }
    }

    // Esc throws nothing away, wherever the focus is.
    void escapeKeepsTheVisitOpen_data() {
        QTest::addColumn<QString>("focused");
        // The row name doubles as the object name by which the test finds the control, so renaming
        // a control in the window breaks its row here.
        for (const char* name : {"编辑框姓名", "组合框性别", "编辑框症状及体征", "编辑框已付款",
                                 "超级按钮保存", "PrescriptionGrid", "高级表格1"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }
    void escapeKeepsTheVisitOpen() {
        QFETCH(QString, focused);
        TestDataFolder data;
        ReceptionWindow w;
        w.show();
        w.activateWindow();
        // Keyboard focus takes effect only in an active window, so the test waits for that before
        // it sets the focus and sends Esc.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The name goes in before the other texts, because a name lookup can empty record boxes
        // such as the symptoms.
        TypePatient(w, "刘备");
        w.编辑框主诉->setText("发热");
        w.编辑框症状及体征->setPlainText("咽红");
        auto* control = Child<QWidget>(&w, focused);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        // QDialog's rejected result is 0 as well, so a reject shows up in the visibility check
        // above; this line catches a window that was accepted.
        QCOMPARE(w.result(), 0);
        QCOMPARE(w.编辑框姓名->text(), QStringLiteral("刘备"));
        QCOMPARE(w.编辑框主诉->text(), QStringLiteral("发热"));
        QCOMPARE(w.编辑框症状及体征->toPlainText(), QStringLiteral("咽红"));
    }

    void opensWithShortPickLists() {
        TestDataFolder data;
        // Leaves a single unit that is not the preset 粒. The list then has one entry and none
        // selected, index -1, rather than falling back on the entry that happens to be there.
        data.Exec(QStringLiteral("delete from 剂量单位 where 单位 <> '片'"));
        data.Exec(QStringLiteral("delete from 用法"));
        ReceptionWindow w;
        QCOMPARE(w.组合框剂量->count(), 1);
        QCOMPARE(w.组合框剂量->currentIndex(), -1);
        QCOMPARE(w.组合框方法->count(), 0);
        QCOMPARE(w.组合框方法->currentIndex(), -1);
        // The frequency keeps its preset although both tables above were cut down, so a missing
        // unit or method does not hold up the other lists.
        QCOMPARE(w.组合框次数->currentText(), QStringLiteral("每日三次"));
    }

    void nameLookupFillsPatientAndHistory() {
        TestDataFolder data;
        const QString zhang = AddPatient(data, {"张三", {}, "女", "45", "城关镇", "4101", "13800000000"});
        const QString li = AddPatient(data, {"李四", {}, "男", "30", "东关", "4102"});
        AddPlainVisit(
            data,
            {.number = 1, .patientKey = zhang, .name = "张三", .day = "2023-05-06", .diagnosis = "感冒"});
        AddPlainVisit(
            data, {.number = 2, .patientKey = li, .name = "李四", .day = "2023-05-07", .diagnosis = "胃炎"});
        AddPlainVisit(
            data,
            {.number = 3, .patientKey = zhang, .name = "张三", .day = "2024-02-01", .diagnosis = "咳嗽"});
        ReceptionWindow w;
        // These three boxes are filled beforehand to show what a lookup does to them: temperature
        // and symptoms are emptied for the new patient, the telephone stays.
        w.编辑框体温->setText("37.5");
        w.编辑框症状及体征->setPlainText("咽红");
        w.编辑框电话->setText("123");

        TypePatient(w, "张三");
        QCOMPARE(w.组合框性别->currentText(), QStringLiteral("女"));
        QCOMPARE(w.编辑框年龄->text(), QStringLiteral("45"));
        QCOMPARE(w.编辑框住址->text(), QStringLiteral("城关镇"));
        QCOMPARE(w.编辑框农合证号->text(), QStringLiteral("4101"));
        QCOMPARE(w.id->text(), zhang);
        QCOMPARE(w.编辑框患者ID->text(), zhang);
        QCOMPARE(w.编辑框简码->text(), QStringLiteral("ZS"));
        QCOMPARE(w.编辑框体温->text(), QString());
        QCOMPARE(w.编辑框症状及体征->toPlainText(), QString());
        QCOMPARE(w.编辑框电话->text(), QStringLiteral("123")); // the telephone is not read
        // Newest visit first, the day as a date.
        QCOMPARE(w.高级表格1->RowCount(), 3);
        // Row 0 is the heading, so three rows stand for two visits. Number 2 belongs to 李四 and
        // must not appear, which shows that the history goes by patient key.
        QCOMPARE(w.高级表格1->GetCell(1, 0), QStringLiteral("3"));
        QCOMPARE(w.高级表格1->GetCell(1, 2), QStringLiteral("2024-02-01"));
        QCOMPARE(w.高级表格1->GetCell(1, 3), QStringLiteral("咳嗽"));
        QCOMPARE(w.高级表格1->GetCell(2, 0), QStringLiteral("1"));

        // A name without a patient empties the patient boxes and the history with the key.
        TypePatient(w, "张");
        // 张 is the beginning of 张三, so this also shows that the lookup wants the whole name and
        // does not settle for a partial match.
        QCOMPARE(w.组合框性别->currentText(), QString());
        QCOMPARE(w.编辑框年龄->text(), QString());
        QCOMPARE(w.编辑框农合证号->text(), QString());
        QCOMPARE(w.id->text(), QString());
        QCOMPARE(w.编辑框患者ID->text(), QString());
        // One row is the heading alone: an empty history.
        QCOMPARE(w.高级表格1->RowCount(), 1);
    }

    void namesakeLookupTakesTheFirstPatient() {
        TestDataFolder data;
        const QString first = AddPatient(data, {"王芳", {}, "女", "20", "北街", "1"});
        // The two differ in age, 20 and 60, so the age box tells which row filled the window,
        // independently of the key.
        AddPatient(data, {"王芳", {}, "女", "60", "南街", "2"});
        ReceptionWindow w;
        TypePatient(w, "王芳");
        QCOMPARE(w.id->text(), first);
        QCOMPARE(w.编辑框年龄->text(), QStringLiteral("20"));
    }

    void addPatient() {
        TestDataFolder data;
        const QString older = AddPatient(data, {"赵六", {}, "男", "70", "西街", "9001"});
        ReceptionWindow w;
        MessageRecorder messages;

        // Required boxes.
        TypePatient(w, "赵六");
        // The lookup has just filled the boxes from the stored 赵六, so clearing the card leaves it
        // as the one required box that is empty.
        w.编辑框农合证号->clear();
        w.按钮添加信息->click();
        QCOMPARE(messages.LastText(), QStringLiteral("姓名、性别、年龄、农合证号必填项"));
        QCOMPARE(messages.boxes.last().title, QStringLiteral("信息不完整"));

        // Same name and card: refused.
        w.编辑框农合证号->setText("9001");
        w.按钮添加信息->click();
        QCOMPARE(messages.LastText(), QStringLiteral("该患者已存在，请不要重复添加！"));
        // The refusal is checked in the table too: still one row, so nothing was stored behind the
        // message.
        QCOMPARE(data.Scalar("select count(*) from 患者资料库"), QStringLiteral("1"));

        // A namesake with another card is a second patient, and the window shows the new key.
        w.编辑框农合证号->setText("9002");
        w.编辑框年龄->setText("8");
        w.组合框性别->setCurrentText("女");
        w.编辑框住址->setText("东街");
        w.编辑框电话->setText("13912345678");
        w.按钮添加信息->click();
        QCOMPARE(messages.LastText(), QStringLiteral("添加成功!"));
        QCOMPARE(messages.boxes.last().flags, 48);
        QCOMPARE(messages.boxes.last().title, QStringLiteral("患者资料"));
        // The table now holds two rows, so a highest ID that differs from the older patient's key
        // can only be the new row's.
        const QString added = data.Scalar("select max(ID) from 患者资料库");
        QVERIFY(added != older);
        QCOMPARE(w.id->text(), added);
        QCOMPARE(w.编辑框患者ID->text(), added);
        // Joining the columns checks seven values at once, and a NULL in any of them makes the
        // whole result NULL and fails the comparison. The test never fills in the code ZL itself:
        // it goes with the name 赵六.
        QCOMPARE(
            data.Scalar(
                "select 姓名||'|'||年龄||'|'||参合证号||'|'||性别||'|'||家庭住址||'|'||拼音简码||'|'||电话 "
                "from 患者资料库 where ID = ?",
                {added}),
            QStringLiteral("赵六|8|9002|女|东街|ZL|13912345678"));
    }

    // A NUL pasted into the name never reaches the data file: stored, it hid the patient from every
    // name search (LIKE stops at the NUL).
    void pastedNulIsNotStored() {
        TestDataFolder data;
        ReceptionWindow w;
        w.show();
        MessageRecorder messages;
        w.编辑框姓名->setFocus();
        // The text is put together from pieces because a plain C string literal would end at the
        // NUL.
        QGuiApplication::clipboard()->setText(QString("张") + QChar(0) + "三");
        // Ctrl+V sends the text through the box's own paste handling, as a user would, which
        // setText does not.
        QTest::keyClick(w.编辑框姓名, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.编辑框姓名->text(), QStringLiteral("张三"));
        w.编辑框年龄->setText("30");
        w.组合框性别->setCurrentIndex(0);
        w.编辑框农合证号->setText("9003");
        w.按钮添加信息->click();
        QCOMPARE(messages.LastText(), QStringLiteral("添加成功!"));
        // hex() shows every stored byte, where a text comparison might stop at a NUL. The expected
        // value is E5BCA0E4B889|ZS; a stored NUL would appear as 00 between the two characters.
        QCOMPARE(data.Scalar("select hex(姓名)||'|'||拼音简码 from 患者资料库"),
                 QString::fromLatin1(QStringLiteral("张三").toUtf8().toHex().toUpper()) + "|ZS");
        // 三 is the character behind the place of the pasted NUL, so a match proves that LIKE reads
        // through to the end of the name.
        QCOMPARE(data.Scalar("select count(*) from 患者资料库 where 姓名 like '%三%'"), QStringLiteral("1"));
    }

    void addPatientThatIsNotStoredSaysSo() {
        TestDataFolder data;
        // The trigger makes just the insert fail; reading the table still works, so the name
        // lookup and the check for an existing patient run as usual before the failure.
        data.Exec(QStringLiteral(
            "create trigger refuse before insert on 患者资料库 begin select raise(abort, 'full'); end"));
        ReceptionWindow w;
        MessageRecorder messages;
        TypePatient(w, "钱七");
        w.组合框性别->setCurrentIndex(0);
        w.编辑框年龄->setText("33");
        w.编辑框农合证号->setText("77");
        w.按钮添加信息->click();
        // The whole list is searched, not only the last message, so a success announced before the
        // error would be caught as well.
        QVERIFY(!messages.Texts().contains(QStringLiteral("添加成功!")));
        QCOMPARE(messages.boxes.last().flags, 16);
        QCOMPARE(messages.boxes.last().title, QStringLiteral("错误提示"));
        // No key may be shown for a patient that has no row, while the typed card stays in its box
        // so that the user can try again.
        QCOMPARE(w.id->text(), QString());
        QCOMPARE(w.编辑框农合证号->text(), QStringLiteral("77"));
    }

    void updatePatientThatIsNotStoredSaysSo() {
        TestDataFolder data;
        const QString key = AddPatient(data, {"孙八", {}, "男", "50", "北关", "5001"});
        data.Exec(QStringLiteral(
            "create trigger refuse before update on 患者资料库 begin select raise(abort, 'locked'); end"));
        ReceptionWindow w;
        MessageRecorder messages;
        // The lookup puts the patient's key into the window; without it the change button does
        // nothing and the refused update would never be reached.
        TypePatient(w, "孙八");
        w.编辑框住址->setText("南关");
        w.按钮2->click();
        QVERIFY(!messages.Texts().contains(QStringLiteral("修改成功!")));
        QCOMPARE(messages.boxes.last().flags, 16);
        QCOMPARE(messages.boxes.last().title, QStringLiteral("错误提示"));
        QCOMPARE(data.Scalar("select 家庭住址 from 患者资料库 where ID = ?", {key}), QStringLiteral("北关"));
        // File and window differ on purpose after the failure: the row keeps 北关, the box keeps the
        // typed 南关 for another attempt.
        QCOMPARE(w.编辑框住址->text(), QStringLiteral("南关"));
    }

    void updatePatient() {
        TestDataFolder data;
        const QString key = AddPatient(data, {"孙八", {}, "男", "50", "北关", "5001", "111"});
        ReceptionWindow w;
        MessageRecorder messages;
        TypePatient(w, "孙八");

        w.编辑框电话->setText("222"); // the telephone is neither compared nor written
        w.按钮2->click();
        QCOMPARE(messages.LastText(), QStringLiteral("该患者信息未改变！"));

        w.编辑框住址->setText("南关");
        // The cancel serves one message box only. The next click is given no answer and runs
        // through to the success message, so the recorder's default confirms the question.
        messages.Answer(MessageCancel);
        w.按钮2->click();
        QCOMPARE(messages.LastText(), QStringLiteral("患者孙八的信息已改变，确定修改吗？"));
        QCOMPARE(messages.boxes.last().flags, 49);
        QCOMPARE(data.Scalar("select 家庭住址 from 患者资料库 where ID = ?", {key}), QStringLiteral("北关"));

        w.按钮2->click();
        QCOMPARE(messages.LastText(), QStringLiteral("修改成功!"));
        QCOMPARE(data.Scalar("select 家庭住址||'|'||电话 from 患者资料库 where ID = ?", {key}),
                 QStringLiteral("南关|111"));

        // Without a key nothing happens.
        messages.Clear();
        // Only the key is emptied. Name, address and the rest are still filled, so the missing key
        // alone is what stops the change.
        w.id->clear();
        w.按钮2->click();
        QVERIFY(messages.boxes.isEmpty());
    }

    // The picker writes the key, then the boxes (the name runs the lookup, which finds the first
    // namesake), then the key again: reception keeps the picked patient.
    void pickerHandBackKeepsThePickedNamesake() {
        TestDataFolder data;
        // Stored first, this namesake is the one a lookup by name finds; the patient picked below
        // is the other, so losing the pick would show in key, age and history.
        AddPatient(data, {"王芳", {}, "女", "20", "北街", "1"});
        const QString second = AddPatient(data, {"王芳", {}, "女", "60", "南街", "2"});
        AddPlainVisit(
            data,
            {.number = 4, .patientKey = second, .name = "王芳", .day = "2024-03-01", .diagnosis = "高血压"});
        ReceptionWindow w;
        w.编辑框查找->setText("WF");
        w.编辑框电话->setText("555");
        WindowRecorder windows;
        // Runs while the picker is being opened, inside the click below. A failing QCOMPARE or
        // QVERIFY in here leaves only this lambda; the test is marked failed but its body goes on.
        windows.On("QDialog", [&](QWidget* picker) {
            QCOMPARE(picker->objectName(), QStringLiteral("PatientPickerStandIn"));
            ReceptionWindow* r = Opener(picker);
            QVERIFY(r);
            QCOMPARE(AppState.PatientPickerMode, PatientPickerOpener::Reception);
            r->编辑框患者ID->setText(second);
            r->id->setText(second);
            // Setting the name starts the lookup, which puts the first namesake's key, age 20 and
            // 北街 into the window. The boxes after it have to be written later than the name, or 60
            // and 南街 would be overwritten.
            r->编辑框姓名->setText("王芳");
            r->组合框性别->setCurrentText("女");
            r->编辑框年龄->setText("60");
            r->编辑框住址->setText("南街");
            r->编辑框农合证号->setText("2");
            // Writing this box is what reads the history, so the key written again after the
            // lookup also brings back the picked patient's visits.
            r->编辑框患者ID->setText(second);
            r->id->setText(second);
        });
        w.按钮找人->click();
        QCOMPARE(windows.opened.size(), 1);
        QVERIFY(windows.opened.first().modal);
        QCOMPARE(w.id->text(), second);
        QCOMPARE(w.编辑框患者ID->text(), second);
        QCOMPARE(w.编辑框年龄->text(), QStringLiteral("60"));
        QCOMPARE(w.编辑框电话->text(), QStringLiteral("555"));
        // Heading plus visit 4. The first namesake has no visits, so a history read for the wrong
        // patient would have one row.
        QCOMPARE(w.高级表格1->RowCount(), 2);
        QCOMPARE(w.高级表格1->GetCell(1, 3), QStringLiteral("高血压"));
    }

    // Enter in the search box looks the text up; an empty box passes the focus on, as Enter does
    // in every other box.
    void enterInTheSearchBoxOpensThePicker() {
        TestDataFolder data;
        ReceptionWindow w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        WindowRecorder windows;
        w.编辑框查找->setFocus();
        QTest::keyClick(w.编辑框查找, Qt::Key_Return);
        QVERIFY(windows.opened.isEmpty());
        // With no text to look up, Enter opens nothing and the focus goes on to the temperature
        // box.
        QCOMPARE(w.focusWidget(), w.编辑框体温);

        // Closed without a pick: the search text stays at hand.
        w.编辑框查找->setText("WF");
        w.编辑框查找->setFocus();
        QTest::keyClick(w.编辑框查找, Qt::Key_Return);
        QCOMPARE(windows.opened.size(), 1);
        QCOMPARE(windows.opened.first().objectName, QStringLiteral("PatientPickerStandIn"));
        QCOMPARE(AppState.PatientPickerMode, PatientPickerOpener::Reception);
        QCOMPARE(w.focusWidget(), w.编辑框查找);

        // A pick: the record is next, and a further Enter does not search again.
        const QString key = AddPatient(data, {"王芳", {}, "女", "20", "北街", "1"});
        // Writing the name is enough for a pick here: the lookup finds the row stored a moment
        // ago, although the window was opened before it existed, and supplies the key.
        windows.On("QDialog", [&](QWidget* picker) { Opener(picker)->编辑框姓名->setText("王芳"); });
        // Uses the text and the focus that the closed picker left in the search box; neither is
        // set again.
        QTest::keyClick(w.编辑框查找, Qt::Key_Return);
        QCOMPARE(windows.opened.size(), 2);
        QCOMPARE(w.id->text(), key);
        QCOMPARE(w.focusWidget(), w.编辑框体温);
    }

    void historyDoubleClickOpensThePastVisitBeside() {
        TestDataFolder data;
        const QString key = AddPatient(data, {"周九", {}, "男", "40", "", "3"});
        AddPlainVisit(
            data,
            {.number = 21, .patientKey = key, .name = "周九", .day = "2024-01-01", .diagnosis = "头痛"});
        AddPlainVisit(
            data,
            {.number = 22, .patientKey = key, .name = "周九", .day = "2024-02-01", .diagnosis = "发热"});
        ReceptionWindow w;
        w.show();
        TypePatient(w, "周九");
        WindowRecorder windows;

        w.高级表格1->SetCursor(0, 0);
        // The signal is emitted directly instead of clicking at a pixel position. The cursor is
        // set to the same row first, so the test holds whether the window goes by the signal's row
        // or by the cursor. Row 0 is the heading and opens nothing.
        emit w.高级表格1->gridDoubleClicked(0, 0);
        QVERIFY(windows.opened.isEmpty());

        w.高级表格1->SetCursor(2, 0);
        // The newest visit comes first, so row 1 is number 22 and row 2 is number 21, the number
        // expected in the box below.
        emit w.高级表格1->gridDoubleClicked(2, 0);
        QCOMPARE(windows.opened.size(), 1);
        QCOMPARE(windows.opened.first().window->objectName(), QStringLiteral("VisitViewStandIn"));
        QVERIFY(!windows.opened.first().modal);
        QCOMPARE(w.编辑框门诊号2->text(), QStringLiteral("21"));
        QCOMPARE(AppState.VisitViewMode, VisitViewOpener::ReceptionHistory);
        // The view is not modal and is still open after the double click, so the test deletes it
        // itself while the reception window still exists.
        delete windows.opened.first().window.data();
    }

    void visitRecordsByRole_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("opened");
        QTest::newRow("administrator") << "管理员"
                                       << "RegistrationQueryStandIn";
        QTest::newRow("leader") << "领导"
                                << "ReducedQueryStandIn";
        QTest::newRow("ordinary user") << "医生"
                                       << "PermissionPromptWindow";
    }
    void visitRecordsByRole() {
        QFETCH(QString, role);
        QFETCH(QString, opened);
        TestDataFolder data;
        AppState.Role = role;
        for (const auto& [ref, name] :
             {QPair{WindowRef::RegistrationQueryWindow, QStringLiteral("RegistrationQueryStandIn")},
              QPair{WindowRef::ReducedRegistrationQueryWindow, QStringLiteral("ReducedQueryStandIn")}})
            RegisterWindow(ref, [name](QWidget* parent) {
                // The name is captured by value because this function runs on the later click,
                // when the loop and its pair are gone.
                auto* dialog = new QDialog(parent);
                dialog->setObjectName(name);
                return dialog;
            });
        ReceptionWindow w;
        WindowRecorder windows;
        QWidget* parent = nullptr;
        // The parent is noted while the window is being opened, since a modal window may already
        // be destroyed when click() returns.
        for (const char* name : {"QDialog", "PermissionPromptWindow"})
            windows.On(name, [&](QWidget* window) { parent = window->parentWidget(); });
        // The button is enabled for every role; an ordinary user is turned away by the prompt
        // after the click, not by a greyed button.
        QVERIFY(w.按钮查看记录->isEnabled());
        w.按钮查看记录->click();
        QCOMPARE(windows.opened.size(), 1);
        QVERIFY(windows.opened.first().objectName == opened || windows.opened.first().className == opened);
        QCOMPARE(parent, &w);
    }

    void boxesRefuseWhatTheyCannotHold_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Typed one by one: 1 is taken, a is refused, 2 is taken, and 3 and 4 no longer fit into
        // two digits.
        QTest::newRow("age two digits") << "编辑框年龄"
                                        << "1a234"
                                        << "12";
        // A Chinese character takes two bytes in GBK, so eight bytes hold four characters and the
        // fifth is refused. The address works the same way: twenty bytes, ten characters.
        QTest::newRow("name eight GBK bytes") << "编辑框姓名"
                                              << "欧阳娜娜娜"
                                              << "欧阳娜娜";
        QTest::newRow("address twenty GBK bytes") << "编辑框住址"
                                                  << "一二三四五六七八九十甲"
                                                  << "一二三四五六七八九十";
        // The dash is dropped and does not count towards the length: of the 13 digits typed the
        // first 12 stay and the final 9 is refused.
        QTest::newRow("phone digits") << "编辑框电话"
                                      << "0371-123456789"
                                      << "037112345678";
        QTest::newRow("card digits") << "编辑框农合证号"
                                     << "41x0"
                                     << "410";
        QTest::newRow("quantity no sign") << "编辑框数量"
                                          << "-2.5"
                                          << "2.5";
        // As a number 1e3 would be 1000. Refusing the letter leaves 13, so no exponent can get
        // into a quantity.
        QTest::newRow("quantity no letters") << "编辑框数量"
                                             << "1e3"
                                             << "13";
        QTest::newRow("per dose") << "编辑框每次"
                                  << "0.5片"
                                  << "0.5";
        // Only the second point is refused; the 4 after it is still taken, which gives 12.34.
        QTest::newRow("paid") << "编辑框已付款"
                              << "12.3.4"
                              << "12.34";
        QTest::newRow("debt") << "编辑框欠费"
                              << "abc5"
                              << "5";
        QTest::newRow("systolic") << "编辑框收缩压"
                                  << "12o"
                                  << "12";
        QTest::newRow("diastolic") << "编辑框舒张压"
                                   << "-80"
                                   << "80";
    }
    void boxesRefuseWhatTheyCannotHold() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TestDataFolder data;
        AddStockRow(data,
                    {.key = "1", .name = "阿莫西林", .stock = 100000, .price = "1", .reformPrice = "1"});
        ReceptionWindow w;
        w.编辑框药品序号->setText("1"); // a stock large enough for any quantity typed here
        MessageRecorder messages;
        auto* edit = Child<QLineEdit>(&w, box);
        // Emptied first, so that a value already in the box neither uses up its length nor mixes
        // with the typed text.
        edit->clear();
        // Typed rather than set, because setText on a QLineEdit is not checked by a validator and
        // could put in text that typing cannot.
        TypeText(edit, typed);
        QCOMPARE(edit->text(), shown);
    }
};

// Supplies main() with an application object and runs the slots. The moc include after it is
// needed because a class with Q_OBJECT is defined in a .cpp file, and it has to follow that class.
QTEST_MAIN(ReceptionPatientTest)
#include "reception_window_patient.moc"
