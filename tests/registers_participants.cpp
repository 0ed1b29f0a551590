// The register of cooperative-scheme participants and its entry window: the list in name order,
// the search, adding across saves, modifying, and deleting after a question.
#include "core/AppState.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageBox.h"
#include "registers/SchemeParticipantEntryWindow.h"
#include "registers/SchemeParticipantsWindow.h"
#include "tests/support/TestSupport.h"
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Stores three participants in one transaction, added as 张三, 李四, 王五, so the order of adding
// differs from the name order the list has to show. All three share one identity card number and
// one added time.
void AddParticipants(TestDataFolder& f) {
    Transaction fixture(f.File());
    // The card numbers are picked for the searches: 41002001 and 41002002 both hold 1002, while
    // 41103003 does not and alone ends in 3003.
    for (const QStringList& p : QList<QStringList>{{"张三", "ZS", "男", "40", "41002001", "东街1号"},
                                                   {"李四", "LS", "女", "30", "41002002", "西街2号"},
                                                   {"王五", "WW", "男", "50", "41103003", "南街3号"}})
        f.Exec("insert into 参合 (姓名, 拼音简码, 性别, 年龄, 参合证号, 家庭住址, 身份证号, 添加时间) "
               "values (?, ?, ?, ?, ?, ?, '410100199001011234', '2020-01-01 08:00:00')",
               {p[0], p[1], p[2], p[3], p[4], p[5]});
    // QVERIFY returns from this helper only. A failed commit marks the test as failed, but the
    // calling test still runs on.
    QVERIFY(fixture.Commit());
}

// Looks the key up by the stored name, so a test that renames or deletes a participant must ask
// with the name that is in the table at that moment.
QString KeyOf(TestDataFolder& f, const QString& name) {
    return f.Scalar("select ID from 参合 where 姓名 = ?", {name});
}

// Reads the first row stored under the name as eight texts. The address comes before the identity
// card here, while Fill takes them the other way round.
QStringList StoredRow(TestDataFolder& f, const QString& name) {
    RecordSet set(f.File());
    set.Open(
        "select 姓名, 拼音简码, 性别, 年龄, 参合证号, 家庭住址, 身份证号, 添加时间 from 参合 where 姓名 = ?",
        {name});
    QStringList row;
    // Columns count from 1. Without a row the loop never starts and the list stays empty, so a
    // comparison with an expected row fails instead of reading nothing.
    for (int c = 1; set.HasRow() && c <= 8; ++c)
        row << set.ReadText(c);
    return row;
}

// 姓名, 性别, 年龄, 农合证号, 身份证号, 住址.
void Fill(SchemeParticipantEntryWindow* e, const QStringList& texts) {
    // value() gives an empty string past the end of the list, so a short list clears the remaining
    // boxes.
    e->编辑框姓名->setText(texts.value(0));
    // findText gives -1 for a text that is no item, and setCurrentIndex(-1) leaves no item chosen.
    // This is how a test leaves the sex empty.
    e->组合框性别->setCurrentIndex(e->组合框性别->findText(texts.value(1)));
    e->编辑框年龄->setText(texts.value(2));
    e->编辑框参合证号->setText(texts.value(3));
    e->编辑框身份证号->setText(texts.value(4));
    e->编辑框住址->setText(texts.value(5));
}

} // namespace

// QtTest runs the private slots in order as separate tests. Each one makes its own data folder and
// windows, but AppState is global and keeps its values from one test to the next, so a test sets
// the values it depends on.
class SchemeParticipantsTest : public QObject {
    Q_OBJECT
  private slots:
    void listsByName();
    // Not a test itself: QtTest pairs it with search by the _data suffix and runs search once for
    // each row it adds.
    void search_data();
    void search();
    void addModeAcrossTwoSaves();
    void addNeedsTheRequiredFields();
    void modifyKeepsTheAddedTime();
    void carrierFollowsTheCurrentRow();
    void modifyOfAParticipantGoneMeanwhile();
    void modifyOfAParticipantDeletedWhileOpen();
    void deleteAsksFirst();
    void addingFromTheKeyboard();
    void printsTheList();
};

void SchemeParticipantsTest::listsByName() {
    TestDataFolder f;
    // Must be set before the window is made, because the title is compared straight after
    // construction.
    AppState.ClinicName = "阳光诊所";
    AddParticipants(f);
    SchemeParticipantsWindow w;
    QCOMPARE(w.windowTitle(), QString("阳光诊所参合信息查询"));
    QCOMPARE(w.透明标签1->text(), QString("新型农村合作医疗信息"));
    // The window is never shown, so isVisible would be false for any box. isVisibleTo tells
    // whether the box would appear once its window does.
    QVERIFY(!w.编辑框id->isVisibleTo(&w));
    const QStringList header = {"序号", "姓名",     "性别",     "年龄", "参合证号",
                                "住址", "添加时间", "身份证号", "简码", "ID"};
    // The ID column has width 0: the user does not see the key, but GetCell still reads it.
    const QList<int> widths = {40, 60, 40, 40, 90, 70, 140, 135, 50, 0};
    for (int c = 0; c < header.size(); ++c) {
        QCOMPARE(w.高级表格1->GetCell(0, c), header[c]);
        QCOMPARE(w.高级表格1->GetColumnWidth(c), widths[c]);
    }
    // Names in pinyin order: Li, Wang, Zhang.
    QCOMPARE(Column(w.高级表格1, SchemeParticipantsWindow::ColumnName),
             (QStringList{"李四", "王五", "张三"}));
    // Row 0 is the header, so the first participant stands in row 1. Its number is 3, the count of
    // participants, and not 1.
    const QStringList first = {
        "3",  "李四",          "女", "30", "41002002", "西街2号", "2020-01-01 08:00:00", "410100199001011234",
        "LS", KeyOf(f, "李四")};
    for (int c = 0; c < first.size(); ++c)
        QCOMPARE(w.高级表格1->GetCell(1, c), first[c]);
}

void SchemeParticipantsTest::search_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("empty lists all") << "" << QStringList{"李四", "王五", "张三"};
    QTest::newRow("part of a card number") << "1002" << QStringList{"李四", "张三"};
    QTest::newRow("end of a card number") << "3003" << QStringList{"王五"};
    QTest::newRow("part of a name") << "四" << QStringList{"李四"};
    // The stored short code is ZS, so this row finds 张三 only if the search ignores case.
    QTest::newRow("initials in lower case") << "zs" << QStringList{"张三"};
    QTest::newRow("no match") << "赵" << QStringList{};
}

// One search box serves names, short codes and card numbers alike. Column leaves the header out,
// so a search without a match compares equal to an empty list.
void SchemeParticipantsTest::search() {
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    TestDataFolder f;
    AddParticipants(f);
    SchemeParticipantsWindow w;
    w.编辑框1->setText(text);
    w.按钮查找->click();
    QCOMPARE(Column(w.高级表格1, SchemeParticipantsWindow::ColumnName), found);
}

// One opening of the entry window takes two participants. The handler does its work during the
// click on 按钮添加, so the comparisons after the click see the results of both saves.
void SchemeParticipantsTest::addModeAcrossTwoSaves() {
    TestDataFolder f;
    MessageRecorder messages;
    WindowRecorder windows;
    SchemeParticipantsWindow w;
    // An empty register still has its header row, hence 1 and not 0.
    QCOMPARE(w.高级表格1->RowCount(), 1);
    QStringList shownTimes;
    // The handler has to be registered before the click that opens the window. The name given here
    // is also what the static_cast below relies on, as that cast checks nothing at run time.
    windows.On("SchemeParticipantEntryWindow", [&](QWidget* window) {
        auto* e = static_cast<SchemeParticipantEntryWindow*>(window);
        QCOMPARE(e->windowTitle(), QString("参合信息录入"));
        QCOMPARE(e->编辑框编号->text(), QString("1"));
        QVERIFY(!e->组合框性别->isEditable());
        const QDateTime shown = QDateTime::fromString(e->编辑框录入时间->text(), "yyyy-MM-dd hh:mm:ss");
        // The window took its time a moment before this line reads the clock, so a difference of
        // up to two seconds is accepted.
        QVERIFY(qAbs(shown.secsTo(QDateTime::currentDateTime())) <= 2);
        // The time shown at opening is the first participant's, not the time of its save.
        e->编辑框录入时间->setText("2024-05-01 09:00:00");
        Fill(e, {"赵六", "男", "45", "41005005", "", ""});
        QVERIFY(e->SaveParticipant());
        // When adding, a save leaves the window open for the next participant: name and card
        // number are cleared, the sex stays chosen, and the number moves on to the key just stored
        // plus one.
        QVERIFY(e->isVisible());
        QCOMPARE(e->编辑框姓名->text(), QString());
        QCOMPARE(e->编辑框参合证号->text(), QString());
        QCOMPARE(e->组合框性别->currentText(), QString("男"));
        QCOMPARE(e->编辑框编号->text(), QString::number(KeyOf(f, "赵六").toInt() + 1));
        // Read while the entry window is still open, so the list behind it must be filled again by
        // the save itself, not by the closing of the window.
        QCOMPARE(Column(w.高级表格1, SchemeParticipantsWindow::ColumnName), QStringList{"赵六"});
        // Keeps the time shown for the second participant, since the stored row of 钱七 is compared
        // with it after the window is done.
        shownTimes << e->编辑框录入时间->text();
        Fill(e, {"钱七", "女", "20", "41005006", "410100200001011234", "北街6号"});
        QVERIFY(e->SaveParticipant());
        QCOMPARE(e->编辑框编号->text(), QString::number(KeyOf(f, "钱七").toInt() + 1));
    });
    w.按钮添加->click();
    QCOMPARE(AppState.ParticipantEntryMode, QString("添加"));
    QCOMPARE(messages.Texts(), (QStringList{"保存成功！", "保存成功！"}));
    QCOMPARE(messages.boxes[0].flags, 64);
    QCOMPARE(messages.boxes[0].title, QString("参合信息"));
    // Address and identity card may stay empty; the short code is the name's initials.
    QCOMPARE(StoredRow(f, "赵六"),
             (QStringList{"赵六", "ZL", "男", "45", "41005005", "", "", "2024-05-01 09:00:00"}));
    // 钱七 carries the time that was on show after the first save. The 2024 time typed for 赵六 must
    // not be carried over.
    QCOMPARE(StoredRow(f, "钱七"), (QStringList{"钱七", "QQ", "女", "20", "41005006", "北街6号",
                                                "410100200001011234", shownTimes.value(0)}));
    // Qian sorts before Zhao, so the participant added last comes first.
    QCOMPARE(Column(w.高级表格1, SchemeParticipantsWindow::ColumnName), (QStringList{"钱七", "赵六"}));
}

void SchemeParticipantsTest::addNeedsTheRequiredFields() {
    TestDataFolder f;
    MessageRecorder messages;
    WindowRecorder windows;
    SchemeParticipantsWindow w;
    windows.On("SchemeParticipantEntryWindow", [&](QWidget* window) {
        auto* e = static_cast<SchemeParticipantEntryWindow*>(window);
        const QStringList complete = {"赵六", "男", "45", "41005005", "", ""};
        // Leaves out name, sex, age and card number in turn. Fill writes all the boxes each time,
        // so exactly one required field is empty in each pass.
        for (int empty : {0, 1, 2, 3}) {
            QStringList texts = complete;
            texts[empty].clear();
            Fill(e, texts);
            QVERIFY(!e->SaveParticipant());
        }
        // A refused save clears nothing. The last pass left out only the card number, so the name
        // is still there.
        QCOMPARE(e->编辑框姓名->text(), QString("赵六"));
    });
    w.按钮添加->click();
    // QStringList(4, text) holds four copies: one message for each refused save, with the same
    // words whichever field was empty.
    QCOMPARE(messages.Texts(), QStringList(4, "姓名、性别、年龄、参合证号为必填项"));
    QCOMPARE(messages.boxes[0].flags, 64);
    QCOMPARE(messages.boxes[0].title, QString("资料不完整，请补充"));
    QCOMPARE(f.Scalar("select count(*) from 参合"), QString("0"));
}

void SchemeParticipantsTest::modifyKeepsTheAddedTime() {
    TestDataFolder f;
    AddParticipants(f);
    MessageRecorder messages;
    WindowRecorder windows;
    SchemeParticipantsWindow w;
    // Notes inside the handler whether the window closed, so the test need not touch the window
    // after the click. It stays false if a check in the handler fails first, because QVERIFY and
    // QCOMPARE return only from the handler.
    bool closed = false;
    windows.On("SchemeParticipantEntryWindow", [&](QWidget* window) {
        auto* e = static_cast<SchemeParticipantEntryWindow*>(window);
        QCOMPARE(e->windowTitle(), QString("参合信息修改"));
        QCOMPARE(e->编辑框编号->text(), KeyOf(f, "王五"));
        QCOMPARE(e->编辑框姓名->text(), QString("王五"));
        QCOMPARE(e->组合框性别->currentText(), QString("男"));
        QCOMPARE(e->编辑框录入时间->text(), QString("2020-01-01 08:00:00"));
        e->编辑框录入时间->setText("2030-01-01 00:00:00"); // never written when modifying
        e->编辑框姓名->setText("王小五");
        e->编辑框住址->clear();
        QVERIFY(e->SaveParticipant());
        // Unlike adding, a successful modification closes the window.
        closed = !e->isVisible();
    });
    // Setting the cursor also puts the key of the row into the hidden 编辑框id, the carrier that 修改
    // and 删除 work from.
    w.高级表格1->SetCursor(w.高级表格1->FindRow(SchemeParticipantsWindow::ColumnName, "王五"), 1);
    QCOMPARE(w.编辑框id->text(), KeyOf(f, "王五"));
    w.按钮修改->click();
    QVERIFY(closed);
    QCOMPARE(AppState.ParticipantEntryMode, QString("修改"));
    QCOMPARE(messages.Texts(), QStringList{"保存成功！"});
    // The short code is made anew from the changed name, WW becoming WXW, and the cleared address
    // is stored as empty. The added time is still the one from 2020.
    QCOMPARE(StoredRow(f, "王小五"), (QStringList{"王小五", "WXW", "男", "50", "41103003", "",
                                                  "410100199001011234", "2020-01-01 08:00:00"}));
    // Still three rows: the participant was changed in place and not added a second time.
    QCOMPARE(f.Scalar("select count(*) from 参合"), QString("3"));
    QCOMPARE(Column(w.高级表格1, SchemeParticipantsWindow::ColumnName),
             (QStringList{"李四", "王小五", "张三"}));
    // The renamed participant stays current; a double-click opens it again.
    QCOMPARE(w.高级表格1->CursorRow(), w.高级表格1->FindRow(SchemeParticipantsWindow::ColumnName, "王小五"));
}

void SchemeParticipantsTest::carrierFollowsTheCurrentRow() {
    TestDataFolder f;
    AddParticipants(f);
    MessageRecorder messages;
    WindowRecorder windows;
    SchemeParticipantsWindow w;
    // In name order 张三 is last of three, so he starts in row 3.
    w.高级表格1->SetCursor(w.高级表格1->FindRow(SchemeParticipantsWindow::ColumnName, "张三"), 1);
    // Filled anew, 张三 moves from row 3 to row 1: the cursor and the carrier go with him.
    w.编辑框1->setText("zs");
    w.按钮查找->click();
    QCOMPARE(w.高级表格1->CursorRow(), 1);
    QCOMPARE(w.编辑框id->text(), KeyOf(f, "张三"));
    // A list without him leaves no row current and nothing to modify or delete.
    w.编辑框1->setText("李");
    w.按钮查找->click();
    // Below 1 covers both the header row and no row at all, so the check does not depend on which
    // of them the grid reports.
    QVERIFY(w.高级表格1->CursorRow() < 1);
    QCOMPARE(w.编辑框id->text(), QString());
    // With an empty carrier both buttons must do nothing, not even ask. The empty recorders at the
    // end prove it for these clicks and for the double-click on the header.
    w.按钮修改->click();
    w.按钮删除->click();
    // The header row is no participant either.
    w.高级表格1->SetCursor(0, 1);
    // The signal is emitted directly, so no mouse position has to be worked out and the window
    // need not be shown.
    emit w.高级表格1->gridDoubleClicked(0, 1);
    QVERIFY(windows.opened.isEmpty());
    QVERIFY(messages.boxes.isEmpty());
}

// Here the participant disappears before the entry window opens. The next test covers the deletion
// after the boxes were filled.
void SchemeParticipantsTest::modifyOfAParticipantGoneMeanwhile() {
    TestDataFolder f;
    AddParticipants(f);
    MessageRecorder messages;
    WindowRecorder windows;
    SchemeParticipantsWindow w;
    w.高级表格1->SetCursor(w.高级表格1->FindRow(SchemeParticipantsWindow::ColumnName, "李四"), 1);
    // Deletes behind the window's back. The list is not filled again, so its row and carrier still
    // name 李四.
    f.Exec("delete from 参合 where 姓名 = '李四'");
    windows.On("SchemeParticipantEntryWindow", [&](QWidget* window) {
        auto* e = static_cast<SchemeParticipantEntryWindow*>(window);
        QCOMPARE(e->编辑框姓名->text(), QString());
        // All the required fields are filled in, so the save is refused because the row is missing
        // and not because a field is.
        Fill(e, {"李四", "女", "30", "41002002", "", ""});
        QVERIFY(!e->SaveParticipant());
    });
    emit w.高级表格1->gridDoubleClicked(w.高级表格1->CursorRow(), 1);
    // The first message comes when the window fails to load the row, the second when the save
    // finds nothing to change.
    QCOMPARE(messages.Texts(),
             (QStringList{"未找到该参合人员，它可能已被删除。", "未找到该参合人员，修改未能保存！"}));
    QCOMPARE(f.Scalar("select count(*) from 参合"), QString("2"));
}

void SchemeParticipantsTest::modifyOfAParticipantDeletedWhileOpen() {
    TestDataFolder f;
    AddParticipants(f);
    MessageRecorder messages;
    WindowRecorder windows;
    SchemeParticipantsWindow w;
    w.高级表格1->SetCursor(w.高级表格1->FindRow(SchemeParticipantsWindow::ColumnName, "王五"), 1);
    windows.On("SchemeParticipantEntryWindow", [&](QWidget* window) {
        auto* e = static_cast<SchemeParticipantEntryWindow*>(window);
        QCOMPARE(e->编辑框姓名->text(), QString("王五"));
        // The boxes are loaded by now, so the only message expected is the one from the save.
        f.Exec("delete from 参合 where 姓名 = '王五'");
        e->编辑框年龄->setText("51");
        QVERIFY(!e->SaveParticipant());
        // After a failed save the window stays open with what was typed.
        QVERIFY(e->isVisible());
    });
    emit w.高级表格1->gridDoubleClicked(w.高级表格1->CursorRow(), 1);
    // Named as gone, and nobody is added in its place.
    QCOMPARE(messages.Texts(), QStringList{"未找到该参合人员，修改未能保存！"});
    QCOMPARE(f.Scalar("select count(*) from 参合"), QString("2"));
}

void SchemeParticipantsTest::deleteAsksFirst() {
    TestDataFolder f;
    AddParticipants(f);
    MessageRecorder messages;
    SchemeParticipantsWindow w;
    w.高级表格1->SetCursor(w.高级表格1->FindRow(SchemeParticipantsWindow::ColumnName, "王五"), 1);
    // The first delete is answered with No: the question is asked, no second message follows and
    // all three rows remain.
    messages.Answer(MessageNo);
    w.按钮删除->click();
    QCOMPARE(messages.Texts(), QStringList{"确定要删除王五的参合信息吗？"});
    QCOMPARE(messages.boxes[0].flags, 36);
    QCOMPARE(f.Scalar("select count(*) from 参合"), QString("3"));

    // Clearing starts the recorded boxes at index 0 again, so boxes[1] below is the report that
    // follows the question. No answer is set for this click, and the delete goes ahead.
    messages.Clear();
    w.按钮删除->click();
    QCOMPARE(messages.Texts(), (QStringList{"确定要删除王五的参合信息吗？", "删除成功!"}));
    QCOMPARE(messages.boxes[1].flags, 48);
    QCOMPARE(messages.boxes[1].title, QString("提示"));
    QCOMPARE(Column(w.高级表格1, SchemeParticipantsWindow::ColumnName), (QStringList{"李四", "张三"}));
    // The deleted participant is current no more: 修改 opens nothing for a missing row.
    QCOMPARE(w.编辑框id->text(), QString());
    // Made only now, as the steps above open no entry window.
    WindowRecorder windows;
    w.按钮修改->click();
    QVERIFY(windows.opened.isEmpty());

    // A participant deleted elsewhere meanwhile is not reported as deleted here.
    messages.Clear();
    w.高级表格1->SetCursor(w.高级表格1->FindRow(SchemeParticipantsWindow::ColumnName, "张三"), 1);
    // The list still shows 张三, so the question is asked as usual and the delete then finds no row.
    // The list is filled again all the same and drops him.
    f.Exec("delete from 参合 where 姓名 = '张三'");
    w.按钮删除->click();
    QCOMPARE(messages.LastText(), QString("没有删除任何记录：张三 已不在参合名单中。"));
    QCOMPARE(Column(w.高级表格1, SchemeParticipantsWindow::ColumnName), QStringList{"李四"});
}

void SchemeParticipantsTest::addingFromTheKeyboard() {
    TestDataFolder f;
    MessageRecorder messages;
    WindowRecorder windows;
    SchemeParticipantsWindow w;
    windows.On("SchemeParticipantEntryWindow", [&](QWidget* window) {
        auto* e = static_cast<SchemeParticipantEntryWindow*>(window);
        // Focus and key events depend on the window being active, so the test activates it and
        // waits before the first focus check.
        QApplication::setActiveWindow(e);
        QVERIFY(QTest::qWaitForWindowActive(e));
        for (const char* name : {"赵六", "钱七"}) {
            // In the second pass this also shows that a save puts the focus back on the name box.
            QCOMPARE(e->focusWidget(), e->编辑框姓名);
            e->编辑框姓名->insert(QString::fromUtf8(name)); // as an input method commits it
            QTest::keyClick(e->focusWidget(), Qt::Key_Return);
            QCOMPARE(e->focusWidget(), e->组合框性别);
            // Only the first pass needs the Down key, which picks the first item. The sex stays
            // chosen after a save, and another Down would move on to the next item.
            if (e->组合框性别->currentIndex() < 0) QTest::keyClick(e->组合框性别, Qt::Key_Down);
            QTest::keyClick(e->focusWidget(), Qt::Key_Return);
            // Age, card number, identity card and address. An empty text types no key, so Enter
            // alone must pass an optional box. Both participants get the same card number, and
            // both are saved.
            for (const char* text : {"45", "41005005", "", ""}) {
                QTest::keyClicks(e->focusWidget(), text);
                QTest::keyClick(e->focusWidget(), Qt::Key_Return);
            }
            QCOMPARE(e->focusWidget(), e->按钮确定保存);
            QTest::keyClick(e->focusWidget(), Qt::Key_Escape); // ignored
            QTest::keyClick(e->focusWidget(), Qt::Key_Return);
        }
        QVERIFY(e->isVisible());
    });
    w.按钮添加->click();
    QCOMPARE(messages.Texts(), (QStringList{"保存成功！", "保存成功！"}));
    QCOMPARE(Column(w.高级表格1, SchemeParticipantsWindow::ColumnName), (QStringList{"钱七", "赵六"}));
}

void SchemeParticipantsTest::printsTheList() {
    TestDataFolder f;
    AddParticipants(f);
    SchemeParticipantsWindow w;
    for (QPushButton* button : {w.按钮打印, w.按钮打印预览}) {
        const QString pdf = f.Folder() + "/" + button->objectName() + ".pdf";
        // The target is a static setting of Grid, shared by all grids. It is reset before the
        // check below, because a failing QVERIFY would return early and leave it set for later
        // printing.
        Grid::SetPrintToFile(pdf);
        button->click();
        Grid::SetPrintToFile(QString());
        // QFileInfo reports size 0 for a file that does not exist, so this one check covers a
        // missing and an empty PDF.
        QVERIFY(QFileInfo(pdf).size() > 0);
    }
}

// Supplies main() with a QApplication and runs the slots. The class with Q_OBJECT is defined in a
// .cpp file, so the moc output has to be included at the end.
QTEST_MAIN(SchemeParticipantsTest)
#include "registers_participants.moc"
