// The patient database and its entry window: list and search, add with the required fields,
// modify and delete on the patient of the current row, also after the list was filled anew.
#include "core/AppState.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageBox.h"
#include "registers/PatientDatabaseWindow.h"
#include "registers/PatientEntryWindow.h"
#include "tests/support/TestSupport.h"
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

struct Patient {
    // All fields are text. For the card the difference between a null and an empty string counts:
    // only QString() is stored as a database null, while "" would be stored as empty text.
    QString name, code, sex, age, address, card;
};

// Rows as reception stores them; 张小安 has no card number at all (a missing value).
void AddPatients(TestDataFolder& f) {
    // Chosen so that the searches tell them apart: two share the name 张, two live in 东街, NH104
    // does not contain NH00, and O'Neil has a quote in his name and no short code.
    const QList<Patient> patients = {{"张三", "ZS", "男", "40", "东街1号", "NH001"},
                                     {"李四", "LS", "女", "30", "西街2号", "NH002"},
                                     {"张小安", "ZXA", "女", "5", "东街3号", QString()},
                                     {"O'Neil", "", "男", "61", "北街4号", "NH104"}};
    // All four patients are committed together, in the order written, which is also the order the
    // full list shows.
    Transaction fixture(f.File());
    for (const Patient& p : patients)
        f.Exec(
            "insert into 患者资料库 (姓名, 拼音简码, 性别, 年龄, 家庭住址, 参合证号, 电话, 身份证号, 备注) "
            "values (?, ?, ?, ?, ?, ?, '13800000000', '410100199001011234', '常客')",
            {p.name, p.code, p.sex, p.age, p.address, p.card.isNull() ? QVariant() : QVariant(p.card)});
    QVERIFY(fixture.Commit());
}

QString KeyOf(TestDataFolder& f, const QString& name) {
    return f.Scalar("select ID from 患者资料库 where 姓名 = ?", {name});
}

// Writes all four boxes before the click, so a box the caller leaves out is cleared and no
// condition from an earlier search stays behind.
void Search(PatientDatabaseWindow& w, const QString& name, const QString& sex = {},
            const QString& address = {}, const QString& card = {}) {
    w.编辑框姓名->setText(name);
    w.编辑框性别->setText(sex);
    w.编辑框住址->setText(address);
    w.编辑框参合证号->setText(card);
    w.按钮查找->click();
}

// The entry window's boxes: 姓名, 性别, 年龄, 参合证号, 住址, 电话, 身份证号, 备注.
void Fill(PatientEntryWindow* e, const QStringList& texts) {
    // The null entry at index 1 holds the place of the sex, which is a combo box and no line edit.
    // The positions therefore stay in step with the texts.
    QLineEdit* boxes[] = {e->编辑框姓名, nullptr,       e->编辑框年龄,     e->编辑框参合证号,
                          e->编辑框住址, e->编辑框电话, e->编辑框身份证号, e->编辑框备注};
    for (int i = 0; i < 8; ++i) {
        // Only i = 1 takes the other branch. A text that is no item gives index -1 there and
        // leaves no sex chosen.
        if (boxes[i])
            boxes[i]->setText(texts.value(i));
        else
            e->组合框性别->setCurrentIndex(e->组合框性别->findText(texts.value(i)));
    }
}

// Looks up by key and not by name, since a modified patient may carry a new name. The address
// comes before the card number here, the reverse of Fill's order.
QStringList StoredRow(TestDataFolder& f, const QString& key) {
    RecordSet set(f.File());
    set.Open("select 姓名, 拼音简码, 性别, 年龄, 家庭住址, 参合证号, 电话, 身份证号, 备注 from 患者资料库 "
             "where ID = ?",
             {key});
    QStringList row;
    // Columns count from 1 to 9. An unknown key gives an empty list, which no expected row equals.
    for (int c = 1; set.HasRow() && c <= 9; ++c)
        row << set.ReadText(c);
    return row;
}

} // namespace

// Every test builds its own data folder, then opens the window on it. AppState is the only state
// that outlives a test, so tests that compare its modes either set them first or cause the change
// themselves.
class PatientDatabaseTest : public QObject {
    Q_OBJECT
  private slots:
    void listsEveryPatient();
    void emptyTable();
    void search_data();
    void search();
    void addNeedsTheRequiredFields_data();
    void addNeedsTheRequiredFields();
    void addStoresThePatient();
    void cancelStoresNothing();
    void modifyOnARebuiltList();
    void modifyOfAPatientGoneMeanwhile();
    void rowActionsNeedACurrentRow();
    void deleteOnARebuiltList();
    void failedDeleteIsReported();
    void enterWalksTheEntryToItsSave();
    void printsTheList();
};

void PatientDatabaseTest::listsEveryPatient() {
    TestDataFolder f;
    AppState.ClinicName = "阳光诊所";
    // Starts from the other mode on purpose: opening the window must set it to All, and a value
    // left over from before could hide that it does not.
    AppState.PatientListMode = PatientListing::Searched;
    AddPatients(f);
    PatientDatabaseWindow w;
    QCOMPARE(w.windowTitle(), QString("阳光诊所患者资料库查询及管理"));
    QCOMPARE(AppState.PatientListMode, PatientListing::All);
    // 编辑框1 is the hidden carrier for the key of the current row. As the window is not shown,
    // visibility is asked relative to it.
    QVERIFY(!w.编辑框1->isVisibleTo(&w));
    const QStringList header = {"序号", "姓名",       "性别", "年龄", "家庭住址", "参合证号",
                                "电话", "身份证号码", "简码", "备注", "ID"};
    // The ID column is 0 wide, so the key can be read from the grid without being seen.
    const QList<int> widths = {40, 80, 40, 40, 100, 90, 92, 130, 50, 110, 0};
    for (int c = 0; c < header.size(); ++c) {
        QCOMPARE(w.高级表格1->GetCell(0, c), header[c]);
        QCOMPARE(w.高级表格1->GetColumnWidth(c), widths[c]);
    }
    // In the order they were added, counting down.
    QCOMPARE(Column(w.高级表格1, PatientDatabaseWindow::ColumnName),
             (QStringList{"张三", "李四", "张小安", "O'Neil"}));
    // Row 1 is the first patient below the header. With four patients its number is 4, and the
    // last column holds the key.
    const QStringList first = {
        "4",    "张三",          "男", "40", "东街1号", "NH001", "13800000000", "410100199001011234", "ZS",
        "常客", KeyOf(f, "张三")};
    for (int c = 0; c < first.size(); ++c)
        QCOMPARE(w.高级表格1->GetCell(1, c), first[c]);
    QCOMPARE(w.透明标签5->text(), QString("共为您找到 4 条记录"));
    // Selecting a row carries its key.
    w.高级表格1->SetCursor(w.高级表格1->FindRow(PatientDatabaseWindow::ColumnName, "李四"), 1);
    QCOMPARE(w.编辑框1->text(), KeyOf(f, "李四"));
}

void PatientDatabaseTest::emptyTable() {
    TestDataFolder f;
    WindowRecorder windows;
    QString number;
    // The handler only copies the number out. If no entry window opened, the string would stay
    // empty and the comparison with 1 would fail.
    windows.On("PatientEntryWindow",
               [&](QWidget* e) { number = static_cast<PatientEntryWindow*>(e)->编辑框编号->text(); });
    PatientDatabaseWindow w;
    // Only the header row is there, while the label counts patients and says 0.
    QCOMPARE(w.高级表格1->RowCount(), 1);
    QCOMPARE(w.透明标签5->text(), QString("共为您找到 0 条记录"));
    w.按钮添加->click();
    QCOMPARE(number, QString("1"));
}

void PatientDatabaseTest::search_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QStringList>("found");
    // In SQL a null matches no LIKE pattern, not even one that accepts any text. 张小安 has a null
    // card, so she is listed only if an empty card box adds no condition or the null is handled.
    QTest::newRow("empty boxes list all, a missing card too")
        << ""
        << ""
        << ""
        << "" << QStringList{"张三", "李四", "张小安", "O'Neil"};
    QTest::newRow("part of a name") << "张"
                                    << ""
                                    << ""
                                    << "" << QStringList{"张三", "张小安"};
    QTest::newRow("short code in lower case") << "zxa"
                                              << ""
                                              << ""
                                              << "" << QStringList{"张小安"};
    QTest::newRow("sex") << ""
                         << "男"
                         << ""
                         << "" << QStringList{"张三", "O'Neil"};
    // Conditions in several boxes must hold together: 张 alone finds 张三 and 张小安, and 女 leaves only
    // 张小安.
    QTest::newRow("name and sex") << "张"
                                  << "女"
                                  << ""
                                  << "" << QStringList{"张小安"};
    QTest::newRow("address") << ""
                             << ""
                             << "东街"
                             << "" << QStringList{"张三", "张小安"};
    // NH001 and NH002 contain NH00. NH104 does not, and the patient without a card cannot match.
    QTest::newRow("part of a card number") << ""
                                           << ""
                                           << ""
                                           << "NH00" << QStringList{"张三", "李四"};
    // A quote ends a text literal in SQL, so this search works only if the name does not reach the
    // statement as part of its own text.
    QTest::newRow("quote is plain text") << "O'Neil"
                                         << ""
                                         << ""
                                         << "" << QStringList{"O'Neil"};
    QTest::newRow("no match") << "王"
                              << ""
                              << ""
                              << "" << QStringList{};
}

void PatientDatabaseTest::search() {
    QFETCH(QString, name);
    QFETCH(QString, sex);
    QFETCH(QString, address);
    QFETCH(QString, card);
    QFETCH(QStringList, found);
    TestDataFolder f;
    AddPatients(f);
    PatientDatabaseWindow w;
    Search(w, name, sex, address, card);
    // A click on 查找 sets the mode to Searched even when all the boxes are empty, as in the first
    // data row.
    QCOMPARE(AppState.PatientListMode, PatientListing::Searched);
    QCOMPARE(Column(w.高级表格1, PatientDatabaseWindow::ColumnName), found);
    QCOMPARE(w.透明标签5->text(), QString("共为您找到 %1 条记录").arg(found.size()));
    // 全部 lists all four patients whatever the search found, while the boxes still hold the search
    // texts.
    w.按钮全部->click();
    QCOMPARE(AppState.PatientListMode, PatientListing::All);
    QCOMPARE(Column(w.高级表格1, PatientDatabaseWindow::ColumnName).size(), 4);
}

void PatientDatabaseTest::addNeedsTheRequiredFields_data() {
    QTest::addColumn<int>("empty"); // the box left empty, in Fill's order
    QTest::newRow("姓名") << 0;
    QTest::newRow("性别") << 1;
    QTest::newRow("年龄") << 2;
    QTest::newRow("参合证号") << 3;
    QTest::newRow("住址") << 4;
}

void PatientDatabaseTest::addNeedsTheRequiredFields() {
    QFETCH(int, empty);
    TestDataFolder f;
    AddPatients(f);
    MessageRecorder messages;
    WindowRecorder windows;
    // Checks inside the handler return only from the handler. The flag stays false if the window
    // never opened or an earlier check failed, so the test after the click notices both.
    bool stayedOpen = false;
    windows.On("PatientEntryWindow", [&](QWidget* window) {
        auto* e = static_cast<PatientEntryWindow*>(window);
        QStringList texts = {"王五", "男", "33", "NH200", "南街5号", "", "", ""};
        // Starts from a complete entry and empties one required box, so the refusal can only come
        // from that box.
        texts[empty].clear();
        Fill(e, texts);
        QVERIFY(!e->SavePatientEntry());
        stayedOpen = e->isVisible();
    });
    PatientDatabaseWindow w;
    w.按钮添加->click();
    QVERIFY(stayedOpen);
    // The same message names all five fields whichever one is missing, and it appears once.
    QCOMPARE(messages.Texts(), QStringList{"姓名、性别、年龄、参合证号、住址不能为空！"});
    QCOMPARE(messages.boxes[0].title, QString("请完善资料"));
    QCOMPARE(f.Scalar("select count(*) from 患者资料库"), QString("4"));
}

void PatientDatabaseTest::addStoresThePatient() {
    TestDataFolder f;
    AddPatients(f);
    MessageRecorder messages;
    WindowRecorder windows;
    PatientDatabaseWindow w;
    w.编辑框性别->setText("男"); // the search boxes as they stand decide the list after the save
    // Taken before the save. The number shown in the entry window must be one more than the
    // highest key in the table.
    const QString last = f.Scalar("select max(ID) from 患者资料库");
    windows.On("PatientEntryWindow", [&](QWidget* window) {
        auto* e = static_cast<PatientEntryWindow*>(window);
        QCOMPARE(e->windowTitle(), QString("患者资料添加"));
        QCOMPARE(e->编辑框编号->text(), QString::number(last.toInt() + 1));
        // The number box takes no focus by Tab or by click, so it is out of the way of the
        // keyboard path through the entry.
        QCOMPARE(e->编辑框编号->focusPolicy(), Qt::NoFocus);
        const QDateTime shown = QDateTime::fromString(e->录入时间->text(), "yyyy-MM-dd hh:mm:ss");
        QVERIFY(qAbs(shown.secsTo(QDateTime::currentDateTime())) <= 2);
        // Phone, identity card and remark may stay empty.
        Fill(e, {"王小五", "男", "33", "NH200", "南街5号", "", "", ""});
        QVERIFY(e->SavePatientEntry());
        // Adding a patient closes the window after one save; it does not stay open for a next one.
        QVERIFY(!e->isVisible());
    });
    w.按钮添加->click();
    QCOMPARE(AppState.PatientEntryMode, PatientEntryTask::Add);
    QCOMPARE(messages.Texts(), QStringList{"添加成功，已经保存！"});
    QCOMPARE(messages.boxes[0].title, QString("提示"));
    // The short code WXW was not typed: it is made from the name on saving.
    QCOMPARE(StoredRow(f, KeyOf(f, "王小五")),
             (QStringList{"王小五", "WXW", "男", "33", "南街5号", "NH200", "", "", ""}));
    QCOMPARE(AppState.PatientListMode, PatientListing::Searched);
    // The box still says 男, so 李四 and 张小安 are left out and the new patient comes last, in the
    // order of adding.
    QCOMPARE(Column(w.高级表格1, PatientDatabaseWindow::ColumnName),
             (QStringList{"张三", "O'Neil", "王小五"}));
}

void PatientDatabaseTest::cancelStoresNothing() {
    TestDataFolder f;
    AddPatients(f);
    MessageRecorder messages;
    WindowRecorder windows;
    PatientDatabaseWindow w;
    windows.On("PatientEntryWindow", [&](QWidget* window) {
        auto* e = static_cast<PatientEntryWindow*>(window);
        // The entry is complete enough to be saved, so only the click on 取消 keeps it from being
        // stored. The three texts not given become empty.
        Fill(e, {"王五", "男", "33", "NH200", "南街5号"});
        e->按钮取消->click();
        QVERIFY(!e->isVisible());
    });
    w.按钮添加->click();
    QVERIFY(messages.boxes.isEmpty());
    QCOMPARE(f.Scalar("select count(*) from 患者资料库"), QString("4"));
    // The mode is still All from opening the window: a cancelled entry does not relist with the
    // search boxes, as a saved one does.
    QCOMPARE(AppState.PatientListMode, PatientListing::All);
}

void PatientDatabaseTest::modifyOnARebuiltList() {
    TestDataFolder f;
    AddPatients(f);
    MessageRecorder messages;
    WindowRecorder windows;
    PatientDatabaseWindow w;
    // Kept from the start, because the test renames the patient and a later lookup by 李四 would
    // find nothing.
    const QString liKey = KeyOf(f, "李四");
    w.高级表格1->SetCursor(w.高级表格1->FindRow(PatientDatabaseWindow::ColumnName, "李四"), 1);
    // Filled anew, 李四 moves from row 2 to row 1; the cursor and the carrier go with him.
    Search(w, "李");
    QCOMPARE(w.高级表格1->CursorRow(), 1);
    QCOMPARE(w.编辑框1->text(), liKey);
    w.按钮全部->click();
    QCOMPARE(w.高级表格1->CursorRow(), w.高级表格1->FindRow(PatientDatabaseWindow::ColumnName, "李四"));

    // The handler is registered once and calls whatever act holds at that moment, so the two
    // openings can run different checks. It must be assigned before each opening, since calling an
    // empty std::function throws.
    std::function<void(PatientEntryWindow*)> act;
    windows.On("PatientEntryWindow", [&](QWidget* window) { act(static_cast<PatientEntryWindow*>(window)); });
    act = [&](PatientEntryWindow* e) {
        QCOMPARE(e->windowTitle(), QString("患者资料修改"));
        QCOMPARE(e->编辑框编号->text(), liKey);
        QCOMPARE(e->编辑框姓名->text(), QString("李四"));
        QCOMPARE(e->组合框性别->currentText(), QString("女"));
        QCOMPARE(e->编辑框备注->text(), QString("常客"));
        // Changes only name and age. The other boxes are saved as they were loaded, so the stored
        // row also shows that loading and saving keep them.
        e->编辑框姓名->setText("李思思");
        e->编辑框年龄->setText("31");
        QVERIFY(e->SavePatientEntry());
    };
    w.按钮修改->click();
    QCOMPARE(AppState.PatientEntryMode, PatientEntryTask::Modify);
    QCOMPARE(messages.Texts(), QStringList{"修改成功，已经保存！"});
    // The short code follows the name as saved; nobody else changed.
    QCOMPARE(StoredRow(f, liKey), (QStringList{"李思思", "LSS", "女", "31", "西街2号", "NH002", "13800000000",
                                               "410100199001011234", "常客"}));
    // Index 3 is the age. 张三 still being 40 shows that the update touched one row only.
    QCOMPARE(StoredRow(f, KeyOf(f, "张三")).value(3), QString("40"));
    QCOMPARE(f.Scalar("select count(*) from 患者资料库"), QString("4"));
    // Relisted with the search boxes (李): the renamed patient is still found and current.
    QCOMPARE(Column(w.高级表格1, PatientDatabaseWindow::ColumnName), QStringList{"李思思"});
    QCOMPARE(w.编辑框1->text(), liKey);

    // A stored sex that is neither item is shown whole and kept.
    f.Exec("update 患者资料库 set 性别 = '未知' where ID = ?", {liKey});
    // 全部 clears the earlier search from the list and keeps the renamed patient current, which the
    // double-click below needs for its row.
    w.按钮全部->click();
    act = [&](PatientEntryWindow* e) {
        QCOMPARE(e->组合框性别->currentText(), QString("未知"));
        QVERIFY(e->SavePatientEntry());
    };
    // A double-click opens the same modification as the button, this time on the row with the
    // unusual sex.
    emit w.高级表格1->gridDoubleClicked(w.高级表格1->CursorRow(), 1);
    QCOMPARE(StoredRow(f, liKey).value(2), QString("未知"));
}

void PatientDatabaseTest::modifyOfAPatientGoneMeanwhile() {
    TestDataFolder f;
    AddPatients(f);
    MessageRecorder messages;
    WindowRecorder windows;
    PatientDatabaseWindow w;
    w.高级表格1->SetCursor(w.高级表格1->FindRow(PatientDatabaseWindow::ColumnName, "李四"), 1);
    windows.On("PatientEntryWindow", [&](QWidget* window) {
        auto* e = static_cast<PatientEntryWindow*>(window);
        QCOMPARE(e->编辑框姓名->text(), QString("李四"));
        // The window has loaded the patient by now, so the deletion is first noticed by the save.
        f.Exec("delete from 患者资料库 where 姓名 = '李四'");
        e->编辑框年龄->setText("31");
        QVERIFY(!e->SavePatientEntry());
        // A save that found no row leaves the window open, so the typed text is not lost.
        QVERIFY(e->isVisible());
    });
    w.按钮修改->click();
    // Named as gone, and nobody is added in its place.
    QCOMPARE(messages.Texts(), QStringList{"未找到该患者，修改未能保存！"});
    QCOMPARE(f.Scalar("select count(*) from 患者资料库"), QString("3"));
}

void PatientDatabaseTest::rowActionsNeedACurrentRow() {
    TestDataFolder f;
    AddPatients(f);
    MessageRecorder messages;
    WindowRecorder windows;
    PatientDatabaseWindow w;
    // Nothing is selected after opening, so both clicks must pass without a window or a question.
    w.按钮修改->click();
    w.按钮删除->click();
    w.高级表格1->SetCursor(0, 1); // the header row is no patient
    emit w.高级表格1->gridDoubleClicked(0, 1);
    w.按钮修改->click();
    // A patient the new list leaves out is current no more.
    w.高级表格1->SetCursor(w.高级表格1->FindRow(PatientDatabaseWindow::ColumnName, "张三"), 1);
    // 张三 does not match 李, so the new list empties the carrier. An old key left there would let 删除
    // act on a patient who is no longer listed.
    Search(w, "李");
    QVERIFY(w.高级表格1->CursorRow() < 1);
    QCOMPARE(w.编辑框1->text(), QString());
    w.按钮修改->click();
    w.按钮删除->click();
    // Checked once at the end for all the clicks above: no entry window and no message came from
    // any of them.
    QVERIFY(windows.opened.isEmpty());
    QVERIFY(messages.boxes.isEmpty());
}

void PatientDatabaseTest::deleteOnARebuiltList() {
    TestDataFolder f;
    AddPatients(f);
    // One past visit is linked to 张小安 by her key, to show later that deleting the patient leaves
    // it in place.
    f.Exec("insert into 病历资料库 (门诊号, 姓名, 患者ID) values (1, '张小安', ?)", {KeyOf(f, "张小安")});
    MessageRecorder messages;
    PatientDatabaseWindow w;
    // Read before the delete, as the name leads to no key afterwards.
    const QString key = KeyOf(f, "张小安");
    w.高级表格1->SetCursor(w.高级表格1->FindRow(PatientDatabaseWindow::ColumnName, "张小安"), 1);
    Search(w, "张");     // 张小安 moves from row 3 to row 2; row 3 no longer exists
    w.按钮全部->click(); // and back to row 3

    // Answered with No, the question must be the only message and all four patients must remain.
    messages.Answer(MessageNo);
    w.按钮删除->click();
    QCOMPARE(messages.Texts(), QStringList{"您确定要删除 张小安吗？\r\n删除后该患者的既往就诊史将不再显示"});
    QCOMPARE(messages.boxes[0].flags, 36);
    QCOMPARE(messages.boxes[0].title, QString("请谨慎操作"));
    QCOMPARE(f.Scalar("select count(*) from 患者资料库"), QString("4"));

    messages.Clear();
    // In the list for 张 she is second, behind 张三. Deleting by a remembered row number 3 would miss
    // her, so the current row and its key have to decide.
    Search(w, "张");
    QCOMPARE(w.高级表格1->CursorRow(), 2);
    w.按钮删除->click();
    QCOMPARE(messages.Texts(),
             (QStringList{"您确定要删除 张小安吗？\r\n删除后该患者的既往就诊史将不再显示", "删除成功！"}));
    QCOMPARE(messages.boxes[1].flags, 0);
    QCOMPARE(messages.boxes[1].title, QString("已删除"));
    // Both counts are needed: this one shows that the right patient is gone, the next that nobody
    // else is.
    QCOMPARE(f.Scalar("select count(*) from 患者资料库 where ID = ?", {key}), QString("0"));
    QCOMPARE(f.Scalar("select count(*) from 患者资料库"), QString("3"));
    // The visits stay; the list keeps its search, and the deleted patient is current no more.
    QCOMPARE(f.Scalar("select count(*) from 病历资料库 where 患者ID = ?", {key}), QString("1"));
    QCOMPARE(Column(w.高级表格1, PatientDatabaseWindow::ColumnName), QStringList{"张三"});
    QVERIFY(w.高级表格1->CursorRow() < 1);
    QCOMPARE(w.编辑框1->text(), QString());
}

void PatientDatabaseTest::failedDeleteIsReported() {
    TestDataFolder f;
    AddPatients(f);
    MessageRecorder messages;
    PatientDatabaseWindow w;
    // The trigger makes SQLite refuse each delete on this table with an error, which is a
    // different case from a delete that finds no row.
    f.Exec("create trigger refuse before delete on 患者资料库 begin select raise(abort, 'refused'); end");
    // Row 1 is 张三, the first patient added.
    w.高级表格1->SetCursor(1, 1);
    w.按钮删除->click();
    QCOMPARE(messages.LastText(), QString("删除失败！张三 仍在患者资料库中。"));
    QCOMPARE(messages.boxes.last().flags, 16);
    // The table and the list both still hold four patients after the refused delete.
    QCOMPARE(f.Scalar("select count(*) from 患者资料库"), QString("4"));
    QCOMPARE(Column(w.高级表格1, PatientDatabaseWindow::ColumnName).size(), 4);
    // A patient deleted elsewhere meanwhile is not reported as deleted here.
    f.Exec("drop trigger refuse");
    messages.Clear();
    f.Exec("delete from 患者资料库 where 姓名 = '张三'");
    // The list was not filled again, so 张三 is still the current row although his record is gone.
    w.按钮删除->click();
    QCOMPARE(messages.LastText(), QString("没有删除任何记录：张三 已不在患者资料库中。"));
}

void PatientDatabaseTest::enterWalksTheEntryToItsSave() {
    TestDataFolder f;
    MessageRecorder messages;
    WindowRecorder windows;
    PatientDatabaseWindow w;
    windows.On("PatientEntryWindow", [&](QWidget* window) {
        auto* e = static_cast<PatientEntryWindow*>(window);
        QApplication::setActiveWindow(e);
        QVERIFY(QTest::qWaitForWindowActive(e));
        QCOMPARE(e->focusWidget(), e->编辑框姓名);
        // Types into whichever box has the focus and then presses Enter, so each call also depends
        // on the previous Enter having moved the focus on.
        auto type = [e](const QString& text) {
            // Chinese arrives whole, as an input method commits it.
            if (auto* box = qobject_cast<QLineEdit*>(e->focusWidget())) box->insert(text);
            QTest::keyClick(e->focusWidget(), Qt::Key_Return);
        };
        type("王五");
        QCOMPARE(e->focusWidget(), e->组合框性别);
        // Down picks the first item, 男, as no sex is chosen in a fresh entry.
        QTest::keyClick(e->组合框性别, Qt::Key_Down);
        // The focus is on the combo box, so the cast gives null and only Enter is sent.
        type("");
        // Age, card number, address, phone, identity card and remark, in the order Enter visits
        // them. The three optional boxes are passed empty.
        for (const char* text : {"33", "NH200", "南街5号", "", "", ""})
            type(QString::fromUtf8(text));
        QCOMPARE(e->focusWidget(), e->按钮确定保存);
        QTest::keyClick(e->focusWidget(), Qt::Key_Escape); // ignored: nothing typed is lost
        QVERIFY(e->isVisible());
        // The focus is still on the save button after Escape, so this Enter saves.
        QTest::keyClick(e->focusWidget(), Qt::Key_Return);
    });
    w.按钮添加->click();
    QCOMPARE(messages.Texts(), QStringList{"添加成功，已经保存！"});
    QCOMPARE(StoredRow(f, KeyOf(f, "王五")),
             (QStringList{"王五", "WW", "男", "33", "南街5号", "NH200", "", "", ""}));
}

void PatientDatabaseTest::printsTheList() {
    TestDataFolder f;
    AddPatients(f);
    PatientDatabaseWindow w;
    for (QPushButton* button : {w.按钮4, w.按钮5}) {
        const QString pdf = f.Folder() + "/" + button->objectName() + ".pdf";
        // The setting is shared by all grids, so it is put back right after the click and before
        // the check that could leave the test early.
        Grid::SetPrintToFile(pdf);
        button->click();
        Grid::SetPrintToFile(QString());
        // A file that was never written has size 0 as well, so the check fails for a missing PDF
        // too.
        QVERIFY(QFileInfo(pdf).size() > 0);
    }
}

// Generates main() with a QApplication, which the windows need before they can be made.
QTEST_MAIN(PatientDatabaseTest)
#include "registers_patients.moc"
