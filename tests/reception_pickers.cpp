// Reception's patient picker and prescription drug picker: what they list for a search text, and
// what a pick hands back into a real reception window.
#include "core/data/DataFile.h"
#include "core/ui/Grid.h"
#include "core/ui/Windows.h"
#include "reception/PatientPickerWindow.h"
#include "reception/PrescriptionDrugPickerWindow.h"
#include "reception/ReceptionWindow.h"
#include "tests/support/PatientFixtures.h"
#include "tests/support/StockFixtures.h"
#include "tests/support/VisitFixtures.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Drives the grid through its viewport, where item views take mouse events and where visualRect's
// coordinates apply. The scroll comes first, because a cell outside the visible part has no usable
// point to click. Row 0 is the header row, so data rows count from 1.
void DoubleClickCell(Grid* grid, int row, int column) {
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// Patients in table order; the two 张三 are namesakes with different data.
struct SeededPatients {
    QString first张三, 李四, 张三丰, second张三;
};

// The order of insertion matters: the listing tests expect rows in table order, and the namesake
// tests rely on 张三丰 standing between the two 张三. Keys are returned for four patients; the last two
// serve only the searches.
SeededPatients SeedPatients(TestDataFolder& data) {
    SeededPatients keys;
    keys.first张三 = AddPatient(data, {"张三", "ZS", "男", "30", "东街1号", "1001", "1391"});
    keys.李四 = AddPatient(data, {"李四", "LS", "女", "41", "西街2号", "1002", ""});
    keys.张三丰 = AddPatient(data, {"张三丰", "ZSF", "男", "70", "武当山", "1003", ""});
    keys.second张三 = AddPatient(data, {"张三", "ZS", "女", "25", "南街3号", "2001", "1392"});
    AddPatient(data, {"O'Neil", "", "男", "33", "港口路", "1005", ""});
    // A null short code, where the row above has an empty one. In SQL an expression joined with
    // NULL becomes NULL, so a search that did not allow for it would lose this patient.
    AddPatient(data, {"赵六", QString(), "男", "50", "北街", "1006", ""});
    return keys;
}

// Drugs in stock as the pickers list and search them, one row each: 药品ID, 商品名, 通用名 and the
// two short codes (a null one stored as no value), 规格, 生产厂家, 处方单位, 处方价, 医改价, 最新库存.
void AddDrugs(TestDataFolder& data, const QList<QStringList>& drugs) {
    // The list order is not the field order: the codes sit at d[3] (trade) and d[4] (generic), the
    // unit at d[7], the prices at d[8] and d[9], the stock last at d[10]. Each inner list
    // therefore needs all eleven entries, as operator[] must not go past the end.
    for (const QStringList& d : drugs)
        AddStockRow(data, {.key = d[0],
                           .name = d[1],
                           .stock = d[10],
                           .price = d[8],
                           .reformPrice = d[9],
                           .unit = d[7],
                           .code = d[3],
                           .generic = d[2],
                           .genericCode = d[4],
                           .strength = d[5],
                           .maker = d[6]});
}

// Six drugs chosen around the stock limit: 2 has 0 and 3 has -2, so neither is listed, while 5
// with 0.5 still is. Drug 4 has neither a generic name nor a generic code. With no search text the
// pickers list keys 1, 4, 5, 6 in that order.
void SeedStock(TestDataFolder& data) {
    AddDrugs(data,
             {{"1", "阿莫西林胶囊", "阿莫西林", "AMXLJN", "AMXL", "0.25g*24", "甲药厂", "盒", "12.5", "10.8",
               "10"},
              {"2", "头孢拉定", "头孢拉定", "TBLD", "TBLD", "0.25g", "乙药厂", "盒", "8", "7", "0"},
              {"3", "布洛芬", "布洛芬", "BLF", "BLF", "0.2g", "丙药厂", "盒", "5", "4", "-2"},
              {"4", "维生素C", QString(), "WSSC", QString(), "0.1g", "丁药厂", "瓶", "3", "2.5", "5"},
              {"5", "感冒灵", "复方感冒灵颗粒", "GML", "FFGMLKL", "10g", "戊药厂", "袋", "1.2", "1", "0.5"},
              {"6", "阿司匹林", "阿司匹林", "ASPL", "ASPL", "25mg", "己药厂", "片", "0.3", "0.25", "3"}});
}
} // namespace

// Each test seeds its own data folder, fills reception's search box, sets the picker mode in
// AppState and then builds the picker, which reads all three while it is constructed; anything set
// later would miss the listing. Some tests build the picker themselves and look at it directly.
// Others let reception open it and act from a WindowRecorder callback while it is up. The results
// are then read from reception's boxes, its focus and the picker's visibility.
class ReceptionPickersTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this once before the other slots. The factories let reception open both pickers
    // by their WindowRef, which the tests going through OpenPatientPicker, FindDrug or the Enter
    // key depend on.
    void initTestCase() {
        RegisterWindow(WindowRef::PatientPickerWindow, [](QWidget* p) { return new PatientPickerWindow(p); });
        RegisterWindow(WindowRef::PrescriptionDrugPickerWindow,
                       [](QWidget* p) { return new PrescriptionDrugPickerWindow(p); });
    }

    // --- patient picker ---

    void patientListing_data() {
        // The names and types given to addColumn must match the QFETCH calls in the test of the
        // same name without _data.
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("empty lists all")
            << "" << QStringList{"张三", "李四", "张三丰", "张三", "O'Neil", "赵六"};
        // A match anywhere in the name is enough, so 张三丰 comes between the two namesakes.
        QTest::newRow("name part") << "张三" << QStringList{"张三", "张三丰", "张三"};
        // No seeded name contains LS, so only the short code can bring this row.
        QTest::newRow("short code only") << "LS" << QStringList{"李四"};
        QTest::newRow("short code in lower case") << "zsf" << QStringList{"张三丰"};
        // The blank acts as a wildcard: 张, anything, 丰. Plain 张三 has no 丰 and stays out.
        QTest::newRow("blank matches any run") << "张 丰" << QStringList{"张三丰"};
        // An apostrophe pasted straight into the statement would end the SQL string early; here it
        // has to match the one in the name.
        QTest::newRow("quote is searched, not SQL") << "O'N" << QStringList{"O'Neil"};
        QTest::newRow("patient without short code") << "赵" << QStringList{"赵六"};
        QTest::newRow("nothing found") << "无此人" << QStringList{};
    }
    void patientListing() {
        QFETCH(QString, search);
        QFETCH(QStringList, names);
        TestDataFolder data;
        SeedPatients(data);
        ReceptionWindow reception;
        reception.编辑框查找->setText(search);
        AppState.PatientPickerMode = PatientPickerOpener::Reception;
        // The picker is on the stack and also a child of reception. Being declared later it is
        // destroyed first and leaves its parent's child list, so reception does not delete it a
        // second time.
        PatientPickerWindow picker(&reception);
        // Column leaves out the header row, which is why the search without a match compares equal
        // to an empty list.
        QCOMPARE(Column(picker.高级表格1, 1), names);
        // The headings are there whatever the search finds, also when no data row follows.
        QCOMPARE(picker.高级表格1->GetCell(0, 5), QStringLiteral("参合证号"));
    }

    void patientRowShowsEveryColumn() {
        TestDataFolder data;
        const SeededPatients keys = SeedPatients(data);
        ReceptionWindow reception;
        reception.编辑框查找->setText("李四");
        AppState.PatientPickerMode = PatientPickerOpener::Reception;
        PatientPickerWindow picker(&reception);
        // Header plus one patient.
        QCOMPARE(picker.高级表格1->RowCount(), 2);
        QStringList row;
        for (int c = 0; c < 7; ++c)
            row << picker.高级表格1->GetCell(1, c);
        // Column 0 reads 1 although 李四 was seeded second, so it is not the patient's place in the
        // table. The key that identifies the patient is in column 6.
        QCOMPARE(row, (QStringList{"1", "李四", "女", "41", "西街2号", "1002", keys.李四}));
    }

    void patientPickerOutsideItsModeListsAndPicksNothing() {
        TestDataFolder data;
        SeedPatients(data);
        ReceptionWindow reception;
        reception.show();
        // Must be set before the picker is built, since the listing happens in its constructor.
        // With None the grid keeps only its header, although reception's search box is empty and
        // would otherwise list everyone.
        AppState.PatientPickerMode = PatientPickerOpener::None;
        PatientPickerWindow picker(&reception);
        picker.show();
        QCOMPARE(picker.高级表格1->RowCount(), 1);
        picker.高级表格1->SetRowCount(2); // even a row put there is not picked
        // Column 6 is where a listed row carries the patient's key, so with the cursor on this row
        // everything but the mode is ready for a pick.
        picker.高级表格1->SetCell(1, 6, "1");
        picker.高级表格1->SetCursor(1, 1);
        picker.PickPatient();
        // A pick closes the picker, so a window still visible, together with the empty key below,
        // shows that PickPatient did nothing.
        QVERIFY(picker.isVisible());
        QCOMPARE(reception.编辑框患者ID->text(), QString());
    }

    // Through reception's own 查  找: the second of two namesakes is picked; reception ends with
    // its key, data and visits, the record boxes cleared and the telephone kept.
    void pickingANamesakeKeepsThePickedPatient() {
        TestDataFolder data;
        const SeededPatients keys = SeedPatients(data);
        // One visit for each namesake, alike in name, day and diagnosis. Only the patient key
        // tells them apart, so the history read at the end shows whether reception looked up by
        // key or by name.
        for (const auto& [number, key] : {std::pair{1, keys.first张三}, std::pair{2, keys.second张三}}) {
            PlainVisit visit;
            visit.number = number;
            visit.patientKey = key;
            visit.name = "张三";
            visit.day = "2024-01-02";
            visit.diagnosis = "感冒";
            AddPlainVisit(data, visit);
        }
        MessageRecorder messages;
        WindowRecorder windows;
        // Noted inside the callback, while the picker is certain to exist; after OpenPatientPicker
        // returns the test no longer touches it.
        bool closedAfterPick = false;
        // The callback has to be in place before OpenPatientPicker, because the picker is modal
        // and is worked from in here. A failing QCOMPARE inside returns from the lambda only; the
        // failure is recorded and the test body goes on.
        windows.On("PatientPickerWindow", [&](QWidget* w) {
            auto* picker = static_cast<PatientPickerWindow*>(w);
            QCOMPARE(Column(picker->高级表格1, 4), (QStringList{"东街1号", "武当山", "南街3号"}));
            // Row 3 is the second 张三 at 南街3号; row 1 is the first and row 2 is 张三丰.
            DoubleClickCell(picker->高级表格1, 3, 1);
            closedAfterPick = !picker->isVisible();
        });
        ReceptionWindow reception;
        reception.show();
        reception.编辑框查找->setText("张三");
        // Temperature and complaint belong to the record and must be gone after the pick. The
        // telephone is given a number that neither namesake has, so that keeping it can be told
        // from loading the patient's own.
        reception.编辑框体温->setText("37.5");
        reception.编辑框主诉->setText("咳嗽");
        reception.编辑框电话->setText("13900000000");
        reception.OpenPatientPicker();

        QCOMPARE(windows.ClassNames(), QStringList{"PatientPickerWindow"});
        QVERIFY(windows.opened.first().modal);
        QVERIFY(closedAfterPick);
        // Both boxes that carry the key must agree, and they must hold the second namesake's key
        // although the first has the same name.
        QCOMPARE(reception.编辑框患者ID->text(), keys.second张三);
        QCOMPARE(reception.id->text(), keys.second张三);
        QCOMPARE(reception.编辑框姓名->text(), QStringLiteral("张三"));
        QCOMPARE(reception.组合框性别->currentText(), QStringLiteral("女"));
        QCOMPARE(reception.编辑框年龄->text(), QStringLiteral("25"));
        QCOMPARE(reception.编辑框住址->text(), QStringLiteral("南街3号"));
        QCOMPARE(reception.编辑框农合证号->text(), QStringLiteral("2001"));
        QCOMPARE(reception.编辑框体温->text(), QString());
        QCOMPARE(reception.编辑框主诉->text(), QString());
        // Still the typed number, not the 1392 stored for the picked patient.
        QCOMPARE(reception.编辑框电话->text(), QStringLiteral("13900000000"));
        // Visit 2 belongs to the second 张三. A history by name would list visit 1 as well.
        QCOMPARE(Column(reception.高级表格1, 0), QStringList{"2"});
        QVERIFY(messages.boxes.isEmpty());
    }

    // The name already in reception's box fires no change; the pick still clears the record.
    void pickingThePatientAlreadyShownStillClearsTheRecord() {
        TestDataFolder data;
        const SeededPatients keys = SeedPatients(data);
        ReceptionWindow reception;
        reception.show();
        // The name goes in first, so that whatever its change sets off is over before temperature
        // and diagnosis are filled. QLineEdit emits textChanged only for a different text, so
        // writing 李四 again during the pick stays silent.
        reception.编辑框姓名->setText("李四");
        reception.编辑框体温->setText("38");
        reception.编辑框初步诊断->setText("发热");
        reception.编辑框查找->setText("LS");
        AppState.PatientPickerMode = PatientPickerOpener::Reception;
        PatientPickerWindow picker(&reception);
        picker.show();
        // LS lists 李四 alone, in row 1.
        DoubleClickCell(picker.高级表格1, 1, 1);
        QCOMPARE(reception.编辑框体温->text(), QString());
        QCOMPARE(reception.编辑框初步诊断->text(), QString());
        QCOMPARE(reception.编辑框患者ID->text(), keys.李四);
        QVERIFY(!picker.isVisible());
    }

    // From reception's search box with the keys alone: the picker opens on the first patient, the
    // arrow keys choose, Enter picks and reception goes on to the record; Esc closes as Cancel.
    void patientPickerTakesTheArrowKeysAndEnter_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("picked"); // 0: none, else the listed row
        // Every key list ends with Return or Escape, the keys that close the picker.
        QTest::newRow("Enter picks the first") << QList<int>{Qt::Key_Return} << 1;
        // From row 1 two steps down lead to row 3, the second 张三.
        QTest::newRow("down twice and Enter") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << 3;
        QTest::newRow("down and up") << QList<int>{Qt::Key_Down, Qt::Key_Up, Qt::Key_Return} << 1;
        QTest::newRow("Esc cancels") << QList<int>{Qt::Key_Down, Qt::Key_Escape} << 0;
    }
    void patientPickerTakesTheArrowKeysAndEnter() {
        QFETCH(QList<int>, keys);
        QFETCH(int, picked);
        TestDataFolder data;
        const SeededPatients seeded = SeedPatients(data);
        // The patients that ZS finds, in listed order: ZS, ZSF, ZS. Picked counts grid rows from
        // 1, so its patient is at picked - 1 here.
        const QStringList listed = {seeded.first张三, seeded.张三丰, seeded.second张三};
        WindowRecorder windows;
        // No row has the number -1, so the comparison with 1 also fails if the picker never
        // opened.
        int firstCursorRow = -1;
        windows.On("PatientPickerWindow", [&](QWidget* w) {
            auto* picker = static_cast<PatientPickerWindow*>(w);
            // Read before any key is sent, as the arrow keys move the cursor.
            firstCursorRow = picker->高级表格1->CursorRow();
            // The keys go to whichever widget has the focus in the picker, asked anew for each
            // key, so the test also shows that the user need not click into the list first.
            for (int key : keys)
                QTest::keyClick(picker->focusWidget(), Qt::Key(key));
        });
        ReceptionWindow reception;
        reception.show();
        reception.activateWindow();
        // Keyboard focus takes effect only in the active window, and activation arrives
        // asynchronously from the window system, so the test waits before it sets the focus.
        QVERIFY(QTest::qWaitForWindowActive(&reception));
        reception.编辑框查找->setFocus();
        QTest::keyClicks(reception.编辑框查找, "ZS");
        // Return in the search box opens the picker through reception's own handling; the callback
        // above then plays the keys.
        QTest::keyClick(reception.编辑框查找, Qt::Key_Return);

        QCOMPARE(windows.ClassNames(), QStringList{"PatientPickerWindow"});
        QCOMPARE(firstCursorRow, 1);
        // After Esc nothing is picked and the key stays empty; otherwise it is the key of the
        // listed row, for example listed[2] for picked 3.
        QCOMPARE(reception.id->text(), picked ? listed[picked - 1] : QString());
        QCOMPARE(reception.编辑框患者ID->text(), reception.id->text());
        // After a pick the focus moves on to the temperature, the first box of the record. After
        // Esc it is back in the search box, ready for another search.
        QCOMPARE(reception.focusWidget(), picked ? reception.编辑框体温 : reception.编辑框查找);
    }

    // Stored values longer than a box lets the user type are shown whole, by the name lookup and
    // by the picker, and stored whole with the visit.
    void storedValuesAreShownAndSavedWhole_data() {
        QTest::addColumn<bool>("byPicker");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("card");
        // The card number has 22 characters and the age three. Cutting either to a typing limit
        // would show in the comparisons after loading and again in the saved visit.
        QTest::newRow("three-digit age, by name") << false << "王芳"
                                                  << "100"
                                                  << "4101231990010112345678";
        QTest::newRow("age in months, by name") << false << "王刚"
                                                << "3个月"
                                                << "410123";
        QTest::newRow("three-digit age, by the picker") << true << "王芳"
                                                        << "100"
                                                        << "4101231990010112345678";
        QTest::newRow("long name and age in months, by the picker") << true << "欧阳娜娜娜"
                                                                    << "3个月"
                                                                    << "41012319900101123456789";
    }
    void storedValuesAreShownAndSavedWhole() {
        QFETCH(bool, byPicker);
        QFETCH(QString, name);
        QFETCH(QString, age);
        QFETCH(QString, card);
        TestDataFolder data;
        // The short code is WF for every data row, whatever the name, so the picker's search finds
        // this one patient each time.
        const QString key = AddPatient(data, {name, "WF", "女", age, "北街", card, ""});
        AddDrugs(data, {{"1", "阿莫西林胶囊", "阿莫西林", "AMXLJN", "AMXL", "0.25g*24", "甲药厂", "盒", "2",
                         "1", "10"}});
        MessageRecorder messages;
        WindowRecorder windows;
        // Return at once takes the first row, here the only patient. The rows that look up by name
        // never call OpenPatientPicker and leave this callback idle.
        windows.On("PatientPickerWindow",
                   [](QWidget* picker) { QTest::keyClick(picker->focusWidget(), Qt::Key_Return); });
        ReceptionWindow reception;
        reception.show();
        if (byPicker) {
            reception.编辑框查找->setText("WF");
            reception.OpenPatientPicker();
            QCOMPARE(windows.ClassNames(), QStringList{"PatientPickerWindow"});
        } else {
            reception.编辑框姓名->setFocus();
            for (QChar c : name) {
                // Chinese characters have no Qt key code, and QTest's keyClicks reduces its text
                // to Latin-1. Each character is therefore sent as a key press with key 0 and the
                // character as its text, which the line edit inserts like typing.
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(reception.编辑框姓名, &press);
            }
        }
        // The same four checks serve both ways in: typing the name must load age, card number and
        // key just as the picker does.
        QCOMPARE(reception.编辑框姓名->text(), name);
        QCOMPARE(reception.编辑框年龄->text(), age);
        QCOMPARE(reception.编辑框农合证号->text(), card);
        QCOMPARE(reception.id->text(), key);

        // The least that makes a visit ready to save: a diagnosis, one prescription line and a
        // payment. One unit at price 2 is met by the 2 paid.
        reception.编辑框初步诊断->setText("感冒");
        reception.编辑框药品序号->setText("1");
        reception.编辑框数量->setText("1");
        reception.编辑框每次->setText("1");
        reception.按钮添加->click();
        reception.编辑框已付款->setText("2");
        reception.超级按钮保存->click();
        // Exactly one message; a warning on the way to the save would make the list longer.
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("保存成功!")});
        // The folder began without visits, so the table holds just the saved one. Joining the
        // three columns compares them in one query.
        QCOMPARE(data.Scalar("select 姓名||'|'||年龄||'|'||参合证号 from 病历资料库"),
                 name + '|' + age + '|' + card);
    }

    void doubleClickWithoutADataRowChangesNothing_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("row");
        // With 张三 there are data rows below, but the click lands on the header. With 无此人 the
        // header is the only row there is.
        QTest::newRow("header row") << "张三" << 0;
        QTest::newRow("empty list") << "无此人" << 0;
    }
    void doubleClickWithoutADataRowChangesNothing() {
        QFETCH(QString, search);
        QFETCH(int, row);
        TestDataFolder data;
        SeedPatients(data);
        ReceptionWindow reception;
        reception.show();
        reception.编辑框查找->setText(search);
        // No seeded patient is aged 9, so any pick would replace it visibly.
        reception.编辑框年龄->setText("9");
        AppState.PatientPickerMode = PatientPickerOpener::Reception;
        PatientPickerWindow picker(&reception);
        picker.show();
        DoubleClickCell(picker.高级表格1, row, 1);
        QVERIFY(picker.isVisible());
        QCOMPARE(reception.编辑框年龄->text(), QStringLiteral("9"));
        QCOMPARE(reception.编辑框患者ID->text(), QString());
    }

    // --- prescription drug picker ---

    void drugListing_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("empty lists all in stock")
            << "" << QStringList{"阿莫西林胶囊", "维生素C", "感冒灵", "阿司匹林"};
        QTest::newRow("trade name") << "阿" << QStringList{"阿莫西林胶囊", "阿司匹林"};
        // AMXL is the whole generic code of drug 1 and also the start of its trade code AMXLJN;
        // either way the drug is listed once.
        QTest::newRow("generic short code") << "AMXL" << QStringList{"阿莫西林胶囊"};
        QTest::newRow("stock 0 left out") << "头孢" << QStringList{};
        QTest::newRow("negative stock left out") << "布洛" << QStringList{};
        QTest::newRow("no generic name") << "维生" << QStringList{"维生素C"};
        // The search text ends 感冒灵 and begins 复方感冒灵颗粒, so it is found only where both names are
        // searched as one joined text without a separator.
        QTest::newRow("across trade and generic name") << "灵复方" << QStringList{"感冒灵"};
        QTest::newRow("blank matches any run") << "阿 林" << QStringList{"阿莫西林胶囊", "阿司匹林"};
        // No drug name holds an apostrophe, so the right answer is an empty list and not a failed
        // statement.
        QTest::newRow("quote is searched, not SQL") << "'" << QStringList{};
    }
    void drugListing() {
        QFETCH(QString, search);
        QFETCH(QStringList, names);
        TestDataFolder data;
        SeedStock(data);
        ReceptionWindow reception;
        reception.编辑框用药->setText(search);
        AppState.DrugPickerMode = DrugPickerOpener::Reception;
        PrescriptionDrugPickerWindow picker(&reception);
        QCOMPARE(Column(picker.高级表格1, 1), names);
        // Listing again without a dialog (as the benchmark drives it) gives the same rows.
        picker.ListDrugsInStock();
        // Calling the listing a second time must replace the rows; if it added to them, each drug
        // would appear twice.
        QCOMPARE(Column(picker.高级表格1, 1), names);
    }

    // Another program holding the file while a picker lists: the failure is said with its cause,
    // not shown as nothing found.
    void listUnderAnotherProgramsLockSaysSo_data() {
        QTest::addColumn<bool>("drugs");
        QTest::newRow("patient picker") << false;
        QTest::newRow("drug picker") << true;
    }
    void listUnderAnotherProgramsLockSaysSo() {
        QFETCH(bool, drugs);
        TestDataFolder data;
        SeedPatients(data);
        SeedStock(data);
        // The time in milliseconds to wait for a lock. A short one makes the expected failure come
        // quickly.
        DataFile::SetBusyTimeout(100);
        // Built before the lock is taken, so that the picker's listing is the read that meets it.
        ReceptionWindow reception;
        AppState.PatientPickerMode = PatientPickerOpener::Reception;
        AppState.DrugPickerMode = DrugPickerOpener::Reception;
        MessageRecorder messages;
        {
            OtherConnection other;
            // In SQLite an exclusive transaction keeps other connections from reading under a
            // rollback journal. It must start before the picker is built, because the constructor
            // does the listing.
            other.Exec(QStringLiteral("BEGIN EXCLUSIVE"));
            Grid* grid;
            // Owns the picker although reception is its parent. It goes at the end of the block,
            // before reception, and a destroyed child takes itself off its parent's list. The
            // typed pointers below are needed because the grid is a member of each picker class
            // and not of QDialog.
            std::unique_ptr<QDialog> picker;
            if (drugs) {
                auto* drugPicker = new PrescriptionDrugPickerWindow(&reception);
                picker.reset(drugPicker);
                grid = drugPicker->高级表格1;
            } else {
                auto* patientPicker = new PatientPickerWindow(&reception);
                picker.reset(patientPicker);
                grid = patientPicker->高级表格1;
            }
            // Only the header; what tells this from a search without a match is the message
            // checked below.
            QCOMPARE(grid->RowCount(), 1);
            other.Exec(QStringLiteral("COMMIT"));
        }
        // The timeout is static, so it would otherwise stay at 100 for the tests that follow.
        DataFile::SetBusyTimeout(5000);
        // One message with two parts: which table could not be read, then the cause on a new line.
        QCOMPARE(messages.Texts(),
                 QStringList{(drugs ? QStringLiteral("库存表读取失败，请检查数据文件后重试。")
                                    : QStringLiteral("患者资料读取失败，请检查数据文件后重试。")) +
                             QStringLiteral("\n数据文件正被其他程序使用，请关闭该程序后重试。")});
    }

    void drugPriceColumnByRole_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("priceWidth");
        QTest::addColumn<int>("reformWidth");
        // Of the two price columns one has width 0 and the other 50; the leader gets column 5, the
        // other roles column 4.
        QTest::newRow("leader sees the reform price") << "领导" << 0 << 50;
        QTest::newRow("administrator") << "管理员" << 50 << 0;
        QTest::newRow("ordinary user") << "医生" << 50 << 0;
    }
    void drugPriceColumnByRole() {
        QFETCH(QString, role);
        QFETCH(int, priceWidth);
        QFETCH(int, reformWidth);
        TestDataFolder data;
        SeedStock(data);
        // The role has to be known before the picker is built, since the widths are checked
        // without any further call.
        AppState.Role = role;
        ReceptionWindow reception;
        reception.编辑框用药->setText("阿莫");
        AppState.DrugPickerMode = DrugPickerOpener::Reception;
        PrescriptionDrugPickerWindow picker(&reception);
        Grid* grid = picker.高级表格1;
        QCOMPARE(grid->GetColumnWidth(4), priceWidth);
        QCOMPARE(grid->GetColumnWidth(5), reformWidth);
        // The key column is hidden from every role, though the pick needs its content.
        QCOMPARE(grid->GetColumnWidth(7), 0);
        QStringList row;
        for (int c = 0; c < 8; ++c)
            row << grid->GetCell(1, c);
        // Roles change widths only: both prices, 12.5 and 10.8, are in the cells even where one is
        // hidden.
        QCOMPARE(row, (QStringList{"1", "阿莫西林胶囊", "0.25g*24", "盒", "12.5", "10.8", "甲药厂", "1"}));
    }

    // Through reception's own 查找: Enter at once picks the first drug listed; reception loads it
    // and goes on to the quantity.
    void enterPicksTheFirstDrugAtOnce() {
        TestDataFolder data;
        SeedStock(data);
        MessageRecorder messages;
        WindowRecorder windows;
        // 阿 lists 阿莫西林胶囊 and then 阿司匹林. The cursor already stands on row 1 when the picker opens,
        // so Return alone takes the first.
        windows.On("PrescriptionDrugPickerWindow", [](QWidget* w) {
            auto* picker = static_cast<PrescriptionDrugPickerWindow*>(w);
            QCOMPARE(picker->高级表格1->CursorRow(), 1);
            QTest::keyClick(picker->高级表格1, Qt::Key_Return);
        });
        ReceptionWindow reception;
        reception.show();
        reception.编辑框用药->setText("阿");
        reception.FindDrug();
        QCOMPARE(windows.ClassNames(), QStringList{"PrescriptionDrugPickerWindow"});
        QCOMPARE(reception.编辑框药品序号->text(), QStringLiteral("1"));
        QCOMPARE(reception.编辑框药品名称->text(), QStringLiteral("阿莫西林胶囊"));
        QCOMPARE(reception.编辑框库存->text(), QStringLiteral("10"));
        QCOMPARE(reception.focusWidget(), reception.编辑框数量);
    }

    void arrowsOrDoubleClickPickAnotherDrug_data() {
        QTest::addColumn<bool>("byDoubleClick");
        QTest::newRow("down arrow and Enter") << false;
        QTest::newRow("double-click") << true;
    }
    void arrowsOrDoubleClickPickAnotherDrug() {
        QFETCH(bool, byDoubleClick);
        TestDataFolder data;
        SeedStock(data);
        ReceptionWindow reception;
        reception.show();
        reception.编辑框用药->setText("阿");
        AppState.DrugPickerMode = DrugPickerOpener::Reception;
        PrescriptionDrugPickerWindow picker(&reception);
        picker.show();
        if (byDoubleClick) {
            // Row 2 is 阿司匹林, with key 6. The keyboard way gets there from row 1 with a single
            // Down.
            DoubleClickCell(picker.高级表格1, 2, 1);
        } else {
            QTest::keyClick(picker.高级表格1, Qt::Key_Down);
            QTest::keyClick(picker.高级表格1, Qt::Key_Return);
        }
        QCOMPARE(reception.编辑框药品序号->text(), QStringLiteral("6"));
        QCOMPARE(reception.编辑框药品名称->text(), QStringLiteral("阿司匹林"));
        QVERIFY(!picker.isVisible());
    }

    void noDrugFoundLeavesPickerOpenAndReceptionUnchanged() {
        TestDataFolder data;
        SeedStock(data);
        ReceptionWindow reception;
        reception.show();
        // Setting the key box makes reception load drug 4, whose name is checked at the end as
        // proof that nothing replaced it.
        reception.编辑框药品序号->setText("4");
        // 头孢拉定 matches but has stock 0, so the list stays empty.
        reception.编辑框用药->setText("头孢");
        AppState.DrugPickerMode = DrugPickerOpener::Reception;
        PrescriptionDrugPickerWindow picker(&reception);
        picker.show();
        QCOMPARE(picker.高级表格1->RowCount(), 1);
        // Both ways of picking are tried on a grid that has only its header; neither may close the
        // picker or touch reception.
        QTest::keyClick(picker.高级表格1, Qt::Key_Return);
        DoubleClickCell(picker.高级表格1, 0, 1);
        QVERIFY(picker.isVisible());
        QCOMPARE(reception.编辑框药品序号->text(), QStringLiteral("4"));
        QCOMPARE(reception.编辑框药品名称->text(), QStringLiteral("维生素C"));
    }

    // Picking the drug whose key reception already holds loads it again (fresh stock).
    void pickingTheSameDrugAgainReloadsIt() {
        TestDataFolder data;
        SeedStock(data);
        ReceptionWindow reception;
        reception.show();
        reception.编辑框药品序号->setText("1");
        QCOMPARE(reception.编辑框库存->text(), QStringLiteral("10"));
        // Changed directly in the table, so reception still shows 10 until it loads the drug
        // again.
        data.Exec("update 库存表 set 最新库存 = 7 where 药品ID = '1'");
        reception.编辑框用药->setText("AMXL");
        AppState.DrugPickerMode = DrugPickerOpener::Reception;
        PrescriptionDrugPickerWindow picker(&reception);
        picker.show();
        QTest::keyClick(picker.高级表格1, Qt::Key_Return);
        // Writing key 1 over key 1 makes QLineEdit emit no textChanged, so a reload that hung on
        // that signal alone would leave the old 10 here.
        QCOMPARE(reception.编辑框库存->text(), QStringLiteral("7"));
    }
};

// Supplies a main that creates the QApplication the widgets need and runs the slots. The moc file
// is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(ReceptionPickersTest)
#include "reception_pickers.moc"
