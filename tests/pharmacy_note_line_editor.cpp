// The note line editor: a line of the unsaved note corrected in place (the note's current line),
// the input rules of its boxes, and the errors of correcting a saved line that is gone.
#include "core/AppState.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageBox.h"
#include "core/ui/Windows.h"
#include "pharmacy/NoteLine.h"
#include "pharmacy/NoteLineEditorWindow.h"
#include "pharmacy/StockInRecordsWindow.h"
#include "pharmacy/StockInWindow.h"
#include "tests/support/StockInFixtures.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// A line as the note writes it: 12.50 × 2 of 盒, stock after the line 32.
NoteLine MakeLine(int row, const QString& name) {
    // The texts stand in column order, 23 of them for columns 0 to 22. Tests depend on several:
    // 12.50 × 2 = 25.00 is the amount, and a stock of 32 after a quantity of 2 means 30 before the
    // line. The supplier cell 旧供货商 differs on purpose from the supplier chosen in the note.
    NoteLine line;
    const QStringList cells = {QString::number(row),
                               QString::number(row),
                               name,
                               "阿莫西林",
                               "AMX",
                               "AMXL",
                               "0.25g*24粒",
                               "胶囊",
                               "联邦制药",
                               "国药准字H001",
                               "12.50",
                               "2",
                               "盒",
                               "15",
                               "14",
                               "B001",
                               "2013-05-26",
                               "2024-03-01",
                               "旧供货商",
                               "2024-03-02",
                               "NO-17",
                               "32",
                               "25.00"};
    // The loop is bounded by ColumnCount, so a column added to NoteLine needs a text in the list
    // above, or the index runs past its end.
    for (int c = 0; c < NoteLine::ColumnCount; ++c)
        line[c] = cells[c];
    return line;
}

// A stock-in window holding a note of the given lines, its supplier chosen.
void FillNote(StockInWindow& w, const QStringList& names) {
    w.组合框厂家->setCurrentIndex(0);
    Grid* g = w.高级表格1;
    // One row more than the names, for the header in row 0. Line r therefore takes names[r - 1].
    g->SetRowCount(names.size() + 1);
    for (int r = 1; r <= names.size(); ++r)
        MakeLine(r, names[r - 1]).WriteToGrid(*g, r);
    // The cells were written straight into the grid, so the totals are brought up to date
    // explicitly before a test compares the label.
    w.UpdateNoteTotals();
}

// Reads the row out of the grid again, so a line taken before an edit can be compared with the one
// found after it.
NoteLine LineAt(StockInWindow& w, int row) {
    return NoteLine::FromGrid(*w.高级表格1, row);
}

// The cast is unchecked. It holds because the callers are handlers registered under the name
// NoteLineEditorWindow.
NoteLineEditorWindow* Editor(QWidget* window) {
    return static_cast<NoteLineEditorWindow*>(window);
}
} // namespace

// The editor is reached in two ways. Some tests click 修改 in an opener window and act on the editor
// in a WindowRecorder handler. Others construct it directly and must first set
// AppState.LineEditorMode and AppState.NoteCursorRow, which the button would otherwise set.
class NoteLineEditorTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test calls this once before the first test. It registers how to build the real editor,
    // which the opener windows are then able to show from their 修改 buttons.
    void initTestCase() {
        RegisterWindow(WindowRef::NoteLineEditorWindow, [](QWidget* parent, const QString& recordKey) {
            return new NoteLineEditorWindow(parent, recordKey);
        });
    }
    void correctsTheCurrentLine();
    void typedValuesWrittenAsTyped();
    void cancelWritesNothing();
    void actsOnTheCurrentRowNotARememberedOne();
    void typingRules_data();
    void typingRules();
    void refusedOnSave_data();
    void refusedOnSave();
    void keyboardWalk();
    void savedLineGoneBeforeOpening();
    void savedLineGoneBeforeSaving();
};

void NoteLineEditorTest::correctsTheCurrentLine() {
    TestDataFolder data;
    // Stored before the window is built, so that the supplier box has this entry for FillNote to
    // choose.
    data.Exec(QStringLiteral("insert into 供货商 (供货商全称) values ('众康医药')"));
    WindowRecorder windows;
    StockInWindow w;
    FillNote(w, {"阿莫仙", "再林"});
    // The cursor decides which line is edited: row 2 is 再林.
    w.高级表格1->SetCursor(2, 2);
    // The handler runs during the 修改 click further down, so it must be registered first. A failing
    // QCOMPARE inside it returns from the lambda alone: the failure is recorded, but the rest of
    // the test still runs.
    windows.On(QStringLiteral("NoteLineEditorWindow"), [](QWidget* window) {
        NoteLineEditorWindow* e = Editor(window);
        QCOMPARE(e->frameGeometry().size(), QSize(380, 262)); // the outer size, frame included
        // The note's supplier as it stands, not the line's cell.
        QCOMPARE(e->编辑框供货单位->text(), QStringLiteral("众康医药"));
        QCOMPARE(e->编辑框药品名称->text(), QStringLiteral("再林"));
        QCOMPARE(e->编辑框规格->text(), QStringLiteral("0.25g*24粒"));
        QCOMPARE(e->编辑框票据日期->text(), QStringLiteral("2024-03-01"));
        QCOMPARE(e->编辑框单价->text(), QStringLiteral("12.50"));
        QCOMPARE(e->编辑框数量->text(), QStringLiteral("2"));
        // The line's own reform price and amount, although the unit price was written first.
        QCOMPARE(e->编辑框医改价->text(), QStringLiteral("14"));
        QCOMPARE(e->编辑框合计->text(), QStringLiteral("25.00"));
        QCOMPARE(e->编辑框处方价->text(), QStringLiteral("15"));
        QCOMPARE(e->编辑框有效期->text(), QStringLiteral("2013-05-26"));
        // 12.50 × 3 = 37.5. A recomputed amount has no trailing zero, while the loaded 25.00 was
        // shown exactly as stored.
        Retype(e->编辑框数量, QStringLiteral("3"));
        QCOMPARE(e->编辑框合计->text(), QStringLiteral("37.5"));
        e->按钮保存修改->click();
    });
    // Taken before the click, since the editor writes back into this same row.
    const NoteLine before = LineAt(w, 2);
    w.按钮修改->click();
    QCOMPARE(AppState.LineEditorMode, LineEditorOpener::StockInNote);
    QCOMPARE(windows.ClassNames(), QStringList{"NoteLineEditorWindow"});

    const NoteLine after = LineAt(w, 2);
    QCOMPARE(after[NoteLine::ColumnQuantity], QStringLiteral("3"));
    QCOMPARE(after[NoteLine::ColumnAmount], QStringLiteral("37.5"));
    QCOMPARE(after[NoteLine::ColumnPurchasePrice], QStringLiteral("12.50"));
    QCOMPARE(after[NoteLine::ColumnReformPrice], QStringLiteral("14"));
    // The stock after the line follows the quantity.
    QCOMPARE(after[NoteLine::ColumnStock], QStringLiteral("33"));
    // These columns are not the editor's to change. They include column 18: the line keeps 旧供货商
    // although the editor displayed the note's supplier 众康医药.
    for (int c : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 18, 19, 20})
        QCOMPARE(after[c], before[c]);
    QCOMPARE(LineAt(w, 1).Cells, MakeLine(1, QStringLiteral("阿莫仙")).Cells);
    // 25.00 of the untouched line plus 37.5 of the edited one. The total is written with two
    // decimals whatever form the amounts have.
    QCOMPARE(w.透明标签13->text(), QStringLiteral("总计： 2 个品种， 62.50  元。"));
}

void NoteLineEditorTest::typedValuesWrittenAsTyped() {
    TestDataFolder data;
    data.Exec(QStringLiteral("insert into 供货商 (供货商全称) values ('众康医药')"));
    WindowRecorder windows;
    StockInWindow w;
    FillNote(w, {"阿莫仙"});
    w.高级表格1->SetCursor(1, 2);
    windows.On(QStringLiteral("NoteLineEditorWindow"), [](QWidget* window) {
        NoteLineEditorWindow* e = Editor(window);
        // The reform price follows a new unit price, until it is typed itself.
        Retype(e->编辑框单价, QStringLiteral("13"));
        QCOMPARE(e->编辑框医改价->text(), QStringLiteral("13"));
        QCOMPARE(e->编辑框合计->text(), QStringLiteral("26"));
        Retype(e->编辑框医改价, QStringLiteral("12"));
        // The expiry is stored as typed: month and day are not padded to 2014-06-01.
        Retype(e->编辑框有效期, QStringLiteral("2014-6-1"));
        Retype(e->编辑框批号, QStringLiteral("B2"));
        Retype(e->编辑框单位, QStringLiteral("瓶"));
        e->按钮保存修改->click();
    });
    w.按钮修改->click();
    const NoteLine after = LineAt(w, 1);
    QCOMPARE(after[NoteLine::ColumnPurchasePrice], QStringLiteral("13"));
    QCOMPARE(after[NoteLine::ColumnReformPrice], QStringLiteral("12"));
    QCOMPARE(after[NoteLine::ColumnPrice], QStringLiteral("15"));
    QCOMPARE(after[NoteLine::ColumnExpiry], QStringLiteral("2014-6-1"));
    QCOMPARE(after[NoteLine::ColumnBatch], QStringLiteral("B2"));
    QCOMPARE(after[NoteLine::ColumnUnit], QStringLiteral("瓶"));
    QCOMPARE(after[NoteLine::ColumnAmount], QStringLiteral("26"));
    // The quantity stayed 2, so the stock after the line stays 32 although the prices changed.
    QCOMPARE(after[NoteLine::ColumnStock], QStringLiteral("32"));
    QCOMPARE(w.透明标签13->text(), QStringLiteral("总计： 1 个品种， 26.00  元。"));
}

void NoteLineEditorTest::cancelWritesNothing() {
    TestDataFolder data;
    WindowRecorder windows;
    StockInWindow w;
    FillNote(w, {"阿莫仙"});
    w.高级表格1->SetCursor(1, 2);
    windows.On(QStringLiteral("NoteLineEditorWindow"), [](QWidget* window) {
        NoteLineEditorWindow* e = Editor(window);
        // Had this been saved, the line would show an amount of 112.5 and a stock of 39. All cells
        // and the total are compared to show that neither slipped through.
        Retype(e->编辑框数量, QStringLiteral("9"));
        e->按钮取消->click();
    });
    w.按钮修改->click();
    QCOMPARE(LineAt(w, 1).Cells, MakeLine(1, QStringLiteral("阿莫仙")).Cells);
    QCOMPARE(w.透明标签13->text(), QStringLiteral("总计： 1 个品种， 25.00  元。"));
}

// AppState.NoteCursorRow carries the row to the editor. The test plants stale values in it and
// expects the 修改 click to overwrite them from the grid's cursor, or to open nothing when no line
// is current.
void NoteLineEditorTest::actsOnTheCurrentRowNotARememberedOne() {
    TestDataFolder data;
    MessageRecorder messages;
    WindowRecorder windows;
    QStringList loaded;
    // The handler just notes which drug the editor loaded and saves nothing, so the note stays the
    // same between the steps.
    windows.On(QStringLiteral("NoteLineEditorWindow"),
               [&loaded](QWidget* window) { loaded << Editor(window)->编辑框药品名称->text(); });
    StockInWindow w;
    FillNote(w, {"甲", "乙", "丙"});
    Grid* g = w.高级表格1;

    // Line 3 deleted: the line now current is edited, not a row remembered from before.
    g->SetCursor(3, 2);
    w.按钮删除->click();
    QCOMPARE(g->RowCount(), 3);
    const int current = g->CursorRow();
    // The test leaves open which neighbour becomes current after the deletion. Either remaining
    // line will do, as long as it is the one then edited.
    QVERIFY(current >= 1 && current <= 2);
    // Row 3 no longer exists, since the grid now has rows 0 to 2.
    AppState.NoteCursorRow = 3;
    w.按钮修改->click();
    QCOMPARE(loaded, QStringList{g->GetCell(current, 2)});
    QCOMPARE(AppState.NoteCursorRow, current);

    // Another line current than the remembered one.
    g->SetCursor(1, 2);
    AppState.NoteCursorRow = 2;
    w.按钮修改->click();
    QCOMPARE(loaded.last(), QStringLiteral("甲"));

    // After a save the note's new lines have no current line until one is chosen.
    QVERIFY(w.SaveStockInNote());
    FillNote(w, {"丁", "戊"});
    // Row 2 is a real line again, 戊, so an editor that relied on the remembered row would open
    // here and fill the list.
    AppState.NoteCursorRow = 2;
    loaded.clear();
    w.按钮修改->click();
    QVERIFY(loaded.isEmpty());
}

// The first column is a widget's object name, looked up with findChild, so renaming a box in the
// editor means renaming it here. The texts are typed key by key: a refused character is dropped
// and typing goes on, which turns 2.5 into 25.
void NoteLineEditorTest::typingRules_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("quantity takes no point") << "编辑框数量"
                                             << "2.5"
                                             << "25";
    QTest::newRow("quantity takes no sign") << "编辑框数量"
                                            << "-3"
                                            << "3";
    QTest::newRow("quantity takes no letter") << "编辑框数量"
                                              << "1a0"
                                              << "10";
    QTest::newRow("price takes no sign") << "编辑框单价"
                                         << "-1.5"
                                         << "1.5";
    // The second point is dropped but the 3 after it is kept, which gives 1.23.
    QTest::newRow("price takes one point") << "编辑框单价"
                                           << "1.2.3"
                                           << "1.23";
    QTest::newRow("price takes no comma") << "编辑框单价"
                                          << "12,5"
                                          << "125";
    QTest::newRow("prescription price takes digits only") << "编辑框处方价"
                                                          << "abc8"
                                                          << "8";
    QTest::newRow("reform price takes no sign") << "编辑框医改价"
                                                << "-4"
                                                << "4";
    QTest::newRow("expiry as a date") << "编辑框有效期"
                                      << "2014-6-1"
                                      << "2014-6-1";
    QTest::newRow("expiry takes no letter") << "编辑框有效期"
                                            << "2014-06-0a1"
                                            << "2014-06-01";
    // The slash is refused, and so are the 0 and the 6 after it, because a fifth digit cannot
    // directly follow the year. This differs from the price boxes, where 12,5 goes on to become
    // 125.
    QTest::newRow("expiry takes no slash") << "编辑框有效期"
                                           << "2014/06"
                                           << "2014";
    QTest::newRow("unit takes any text") << "编辑框单位"
                                         << "盒a"
                                         << "盒a";
}

void NoteLineEditorTest::typingRules() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TestDataFolder data;
    StockInWindow w;
    FillNote(w, {"阿莫仙"});
    // No 修改 click happens here, so mode and row are set by hand, and before the constructor runs,
    // because the editor loads its line from them.
    AppState.LineEditorMode = LineEditorOpener::StockInNote;
    AppState.NoteCursorRow = 1;
    // Declared after w, so it is destroyed before the window it was given as parent.
    NoteLineEditorWindow e(&w);
    auto* edit = e.findChild<QLineEdit*>(box);
    QVERIFY(edit);
    // Emptied first, otherwise the typed text would mix with the value loaded from the line.
    edit->clear();
    TypeText(edit, typed);
    QCOMPARE(edit->text(), shown);
}

// Some of these values cannot be typed, such as 2.5 as a quantity. The test puts them in with
// setText, which bypasses the typing rules, so the check made on saving has to catch them by
// itself.
void NoteLineEditorTest::refusedOnSave_data() {
    QTest::addColumn<LineEditorOpener>("mode");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::newRow("empty quantity") << LineEditorOpener::StockInNote << "编辑框数量"
                                    << "";
    QTest::newRow("quantity not whole") << LineEditorOpener::StockInNote << "编辑框数量"
                                        << "2.5";
    QTest::newRow("empty unit price") << LineEditorOpener::StockInNote << "编辑框单价"
                                      << "";
    // A lone point can come from typing, as a price accepts one point, yet it is no number.
    QTest::newRow("unit price a lone point") << LineEditorOpener::StockInNote << "编辑框单价"
                                             << ".";
    QTest::newRow("empty reform price") << LineEditorOpener::StockInNote << "编辑框医改价"
                                        << "";
    QTest::newRow("no such month") << LineEditorOpener::StockInNote << "编辑框有效期"
                                   << "2014-13-01";
    // A date broken off after the month consists of permitted characters, so it has to be refused
    // on saving.
    QTest::newRow("expiry unfinished") << LineEditorOpener::StockInNote << "编辑框有效期"
                                       << "2014-06";
    QTest::newRow("saved line: quantity not whole") << LineEditorOpener::StockInRecords << "编辑框数量"
                                                    << "2.5";
    QTest::newRow("saved line: no expiry") << LineEditorOpener::StockInRecords << "编辑框有效期"
                                           << "";
}

// Both a note line and a saved line exist in each case. Whatever the mode, a refused save must
// leave both as they were, so the grid and the table are both checked at the end.
void NoteLineEditorTest::refusedOnSave() {
    QFETCH(LineEditorOpener, mode);
    QFETCH(QString, box);
    QFETCH(QString, value);
    TestDataFolder data;
    const QString key = AddSavedLine(data, {"再林", "阿莫西林", "华东医药", "2024-03-15"});
    MessageRecorder messages;
    WindowRecorder windows;
    StockInWindow note;
    FillNote(note, {"阿莫仙"});
    StockInRecordsWindow records;
    records.高级表格1->SetCursor(1, 2);
    AppState.LineEditorMode = mode;
    AppState.NoteCursorRow = 1;
    const bool fromNote = mode == LineEditorOpener::StockInNote;
    // A note line is found through AppState.NoteCursorRow and gets an empty key. A saved line is
    // found by its record ID, read from the records window once its row 1 is current.
    NoteLineEditorWindow e(fromNote ? static_cast<QWidget*>(&note) : &records,
                           fromNote ? QString() : records.编辑框id->text());
    e.show();
    // QApplication::focusWidget() is null unless a window of the program is active, so the focus
    // check below needs this activation and the wait.
    QApplication::setActiveWindow(&e);
    QVERIFY(QTest::qWaitForWindowActive(&e));
    auto* edit = e.findChild<QLineEdit*>(box);
    edit->setText(value);
    e.按钮保存修改->click();

    QCOMPARE(messages.boxes.size(), 1);
    QCOMPARE(messages.boxes[0].flags, 48);
    QVERIFY(!messages.Texts().contains(QStringLiteral("保存成功！")));
    QVERIFY(e.isVisible());
    QCOMPARE(QApplication::focusWidget(), edit);
    // The whole refused text is selected, so the next key replaces it. For the empty values both
    // sides are empty.
    QCOMPARE(edit->selectedText(), value);
    QCOMPARE(LineAt(note, 1).Cells, MakeLine(1, QStringLiteral("阿莫仙")).Cells);
    QCOMPARE(data.Scalar(QStringLiteral("select 采购数量 || '|' || 有效期 from 药品入库 where ID = ?"),
                         {key.toLongLong()}),
             QStringLiteral("2|2026-06-30"));
}

void NoteLineEditorTest::keyboardWalk() {
    TestDataFolder data;
    MessageRecorder messages;
    StockInWindow w;
    FillNote(w, {"阿莫仙"});
    AppState.LineEditorMode = LineEditorOpener::StockInNote;
    AppState.NoteCursorRow = 1;
    // Created on the heap and deleted at the end, so result() can still be read after the editor
    // has closed.
    auto* e = new NoteLineEditorWindow(&w);
    e->show();
    QApplication::setActiveWindow(e);
    QVERIFY(QTest::qWaitForWindowActive(e));
    // The focus starts in the unit price, its text selected so typing replaces it.
    QCOMPARE(QApplication::focusWidget(), e->编辑框单价);
    QCOMPARE(e->编辑框单价->selectedText(), QStringLiteral("12.50"));
    // The selected 12.50 is replaced, not extended, which the 11 stored in the line confirms at
    // the end.
    QTest::keyClicks(e->编辑框单价, QStringLiteral("11"));
    // A QDialog closes on Escape by default. This one must stay open and, as the first pass of the
    // loop shows, keep the focus in the same box.
    QTest::keyClick(e->编辑框单价, Qt::Key_Escape);
    QVERIFY(e->isVisible());
    // The list is the order in which Enter walks the boxes. Enter must move on without triggering
    // the save button, which would close the editor halfway.
    for (QLineEdit* box : {e->编辑框单价, e->编辑框数量, e->编辑框单位, e->编辑框处方价, e->编辑框医改价,
                           e->编辑框批号, e->编辑框有效期}) {
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QCOMPARE(QApplication::focusWidget(), e->按钮保存修改);
    QVERIFY(e->按钮保存修改->isDefault());
    QTest::keyClick(e->按钮保存修改, Qt::Key_Return);
    QVERIFY(messages.boxes.isEmpty());
    // A successful save into the note closes the editor without a message. The amount follows the
    // new price: 11 × 2 = 22.
    QCOMPARE(e->result(), int(QDialog::Accepted));
    QCOMPARE(LineAt(w, 1)[NoteLine::ColumnPurchasePrice], QStringLiteral("11"));
    QCOMPARE(LineAt(w, 1)[NoteLine::ColumnAmount], QStringLiteral("22"));
    delete e;
}

void NoteLineEditorTest::savedLineGoneBeforeOpening() {
    TestDataFolder data;
    AddSavedLine(data, {"再林", "阿莫西林", "华东医药", "2024-03-15"});
    MessageRecorder messages;
    WindowRecorder windows;
    // Starts as true so that the test fails if the handler never runs.
    bool saveOffered = true;
    windows.On(QStringLiteral("NoteLineEditorWindow"), [&saveOffered](QWidget* window) {
        NoteLineEditorWindow* e = Editor(window);
        saveOffered = e->按钮保存修改->isEnabled();
        // click() on a disabled button does nothing, so the count of one box below means the error
        // came from opening and the save attempt added none.
        e->按钮保存修改->click();
    });
    StockInRecordsWindow w;
    w.高级表格1->SetCursor(1, 2);
    // Deleted after the list was loaded, so the window still shows the row and passes on an ID
    // that no longer exists.
    data.Exec(QStringLiteral("delete from 药品入库"));
    w.按钮修改->click();
    QVERIFY(!saveOffered);
    QCOMPARE(messages.boxes.size(), 1);
    QCOMPARE(messages.boxes[0].flags, 16);
    QCOMPARE(messages.boxes[0].text, QStringLiteral("没有找到这条入库记录，它可能已被删除。"));
}

void NoteLineEditorTest::savedLineGoneBeforeSaving() {
    TestDataFolder data;
    AddSavedLine(data, {"再林", "阿莫西林", "华东医药", "2024-03-15"});
    MessageRecorder messages;
    WindowRecorder windows;
    // Starts as false so that a handler that never runs fails the test. It is read inside the
    // handler, while the editor is still there to ask.
    bool stayedOpen = false;
    windows.On(QStringLiteral("NoteLineEditorWindow"), [&data, &stayedOpen](QWidget* window) {
        NoteLineEditorWindow* e = Editor(window);
        QCOMPARE(e->编辑框药品名称->text(), QStringLiteral("再林"));
        // The line goes after the editor has loaded it. The quantity 4 set next is valid, so the
        // save gets past the input checks and fails on the missing row.
        data.Exec(QStringLiteral("delete from 药品入库"));
        e->编辑框数量->setText(QStringLiteral("4"));
        e->按钮保存修改->click();
        stayedOpen = e->isVisible();
    });
    StockInRecordsWindow w;
    w.高级表格1->SetCursor(1, 2);
    w.按钮修改->click();
    QVERIFY(stayedOpen);
    QCOMPARE(messages.boxes.size(), 1);
    QCOMPARE(messages.boxes[0].flags, 16);
    QVERIFY(messages.boxes[0].text.startsWith(QStringLiteral("保存失败")));
    // Saving a vanished line must not insert it anew.
    QCOMPARE(data.Scalar(QStringLiteral("select count(*) from 药品入库")), QStringLiteral("0"));
}

QTEST_MAIN(NoteLineEditorTest)
#include "pharmacy_note_line_editor.moc"
