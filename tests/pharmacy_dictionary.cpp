// The drug dictionary and its entry window: listing and search, add, modify, delete, print.
#include "core/AppState.h"
#include "core/text/Text.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageBox.h"
#include "pharmacy/DictionaryEntryWindow.h"
#include "pharmacy/DrugDictionaryWindow.h"
#include "tests/support/TestSupport.h"
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
// One dictionary row with its stored short codes, as the entry window would have written it.
void AddEntry(TestDataFolder& data, const QString& name, const QString& generic, const QString& nameCode,
              const QString& genericCode, const QString& strength = QString()) {
    // Unit, dosage form, maker and approval number are the same for each row, so tests can expect
    // 盒, 胶囊, 华康制药 and 国药准字H001 without passing them. The two codes are stored as given, not worked
    // out from the names.
    data.Exec(QStringLiteral("insert into 药品字典 (商品名, 通用名, 商品名简码, 通用名简码, 规格, 单位, "
                             "剂型, 生产厂家, 批准文号) "
                             "values (?, ?, ?, ?, ?, '盒', '胶囊', '华康制药', '国药准字H001')"),
              {name, generic, nameCode, genericCode, strength});
}

// Finds the row by trade name, so that name must occur once in the test's data. The ID comes back
// as text, ready to compare with grid column 10.
QString Key(TestDataFolder& data, const QString& name) {
    return data.Scalar(QStringLiteral("select 药品ID from 药品字典 where 商品名 = ?"), {name});
}

// A short list is allowed: value(i) gives an empty string past its end, so {"阿莫西林胶囊"} fills 商品名
// and empties the other six boxes.
void TypeEntry(DictionaryEntryWindow* w, const QStringList& texts) {
    // 商品名, 通用名, 规格, 单位, 剂型, 生产厂家, 批准文号
    QLineEdit* boxes[] = {w->编辑框商品名, w->编辑框通用名, w->编辑框规格,    w->编辑框单位,
                          w->编辑框剂型,   w->编辑框厂家,   w->编辑框批准文号};
    // The 7 must stay equal to the number of boxes in the array above.
    for (int i = 0; i < 7; ++i)
        boxes[i]->setText(texts.value(i));
}
} // namespace

// Each test builds its own data folder first and its window last. Locals are destroyed in reverse
// order, so the folder and the recorders outlive the window that uses them. Actions on the entry
// window go into a handler registered before the button is clicked, because that handler runs
// inside the click.
class DictionaryTest : public QObject {
    Q_OBJECT
  private slots:
    void listsByTradeNameWithCountdown();
    // Qt Test pairs a slot ending in _data with the slot of the same name and runs the test once
    // per row it supplies.
    void searchMatchesNamesAndCodes_data();
    void searchMatchesNamesAndCodes();
    void badSearchTexts_data();
    void badSearchTexts();
    void addStoresUpperCaseCodes();
    void failedSaveKeepsTypingAndNeverDuplicates();
    void cancelStoresNothing();
    void enterWalksToSaveAndSaves();
    void modifyRecomputesCodes();
    void modifyOfVanishedEntryReportsIt();
    void deleteAsksFirst();
    void rowActionsNeedACurrentRow();
    void enterOnAButtonPressesIt();
    void printsTheList();
};

// The two drugs are stored with 板 first and 阿 second, the reverse of the expected listing, so
// plain insertion order cannot pass.
void DictionaryTest::listsByTradeNameWithCountdown() {
    TestDataFolder data;
    AppState.ClinicName = QStringLiteral("康宁诊所");
    AddEntry(data, QStringLiteral("板蓝根颗粒"), QStringLiteral("板蓝根"), QStringLiteral("BLGKL"),
             QStringLiteral("BLG"), QStringLiteral("10g*20袋"));
    AddEntry(data, QStringLiteral("阿莫西林胶囊"), QStringLiteral("阿莫西林"), QStringLiteral("AMXLJN"),
             QStringLiteral("AMXL"), QStringLiteral("0.25g*24粒"));
    DrugDictionaryWindow w;
    Grid* grid = w.高级表格1;

    QCOMPARE(w.windowTitle(), QStringLiteral("康宁诊所业务管理系统"));
    QCOMPARE(w.透明标签3->text(), QStringLiteral("共找到 2 个品种"));
    // Row 0 holds the headings, so two drugs make three rows. Other tests start their loops at row
    // 1 for the same reason.
    QCOMPARE(grid->RowCount(), 3);
    const QStringList header = {"序号",     "药品商品名", "通用名",   "规格", "单位", "剂型",
                                "生产厂家", "批准文号",   "拼音简码", "备注", "ID"};
    for (int c = 0; c < header.size(); ++c)
        QCOMPARE(grid->GetCell(0, c), header[c]);
    // Width 0 hides 备注 and ID, but their cells can still be read; the modify and delete tests find
    // their row through column 10.
    QCOMPARE(grid->GetColumnWidth(9), 0);
    QCOMPARE(grid->GetColumnWidth(10), 0);

    // Ordered by 商品名 as Chinese names sort (阿 before 板), the running number counting down.
    const QString first = grid->GetCell(1, 1);
    QCOMPARE(first, QStringLiteral("阿莫西林胶囊"));
    // The running number is the row count minus the row: 3 - 1 = 2 for the first drug and 3 - 2 =
    // 1 for the last.
    QCOMPARE(grid->GetCell(1, 0), QStringLiteral("2"));
    QCOMPARE(grid->GetCell(2, 0), QStringLiteral("1"));
    const int amoxRow = first == QStringLiteral("阿莫西林胶囊") ? 1 : 2;
    // One whole row in heading order, so a value that slips into a neighbouring column is noticed.
    // 备注 is never inserted and must read as empty text.
    const QStringList expected = {QString::number(3 - amoxRow),
                                  "阿莫西林胶囊",
                                  "阿莫西林",
                                  "0.25g*24粒",
                                  "盒",
                                  "胶囊",
                                  "华康制药",
                                  "国药准字H001",
                                  "AMXLJN",
                                  "",
                                  Key(data, QStringLiteral("阿莫西林胶囊"))};
    for (int c = 0; c < expected.size(); ++c)
        QCOMPARE(grid->GetCell(amoxRow, c), expected[c]);

    // The clock shows the time now and ticks every second.
    QVERIFY(w.时钟1->isActive());
    QCOMPARE(w.时钟1->interval(), 1000);
    // fromString gives an invalid date unless the label matches this pattern exactly, so the next
    // check covers the format too.
    const QDateTime shown = QDateTime::fromString(w.透明标签4->text(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QVERIFY(shown.isValid());
    // Two seconds of leeway, because the label may be up to a tick old when it is compared.
    QVERIFY(qAbs(shown.secsTo(QDateTime::currentDateTime())) <= 2);
}

void DictionaryTest::searchMatchesNamesAndCodes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("empty lists all") << QString() << QStringList{"阿莫西林胶囊", "板蓝根颗粒", "维C银翘片"};
    QTest::newRow("trade-name code") << "AMX" << QStringList{"阿莫西林胶囊"};
    QTest::newRow("code typed in lower case") << "blgkl" << QStringList{"板蓝根颗粒"};
    // The stored trade-name code is WYQP, so WSYQ can only be found through the generic-name code.
    QTest::newRow("generic-name code") << "WSYQ" << QStringList{"维C银翘片"};
    QTest::newRow("part of a generic name") << "银翘" << QStringList{"维C银翘片"};
    // The blank stands for any run of characters: 西林 lies between 阿莫 and 胶囊.
    QTest::newRow("blank matches anything between") << "阿莫 胶囊" << QStringList{"阿莫西林胶囊"};
    QTest::newRow("no match") << "XYZ" << QStringList{};
    // Were the quote to end the SQL string, the or-condition would be true for every row and all
    // three drugs would be listed. An empty list shows that it was compared as text.
    QTest::newRow("quote is plain text") << "阿莫' or '1'='1" << QStringList{};
}

void DictionaryTest::searchMatchesNamesAndCodes() {
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    TestDataFolder data;
    AddEntry(data, QStringLiteral("阿莫西林胶囊"), QStringLiteral("阿莫西林"), QStringLiteral("AMXLJN"),
             QStringLiteral("AMXL"));
    AddEntry(data, QStringLiteral("板蓝根颗粒"), QStringLiteral("板蓝根"), QStringLiteral("BLGKL"),
             QStringLiteral("BLG"));
    // A generic name whose code differs from the trade name's; a missing generic code is no obstacle.
    AddEntry(data, QStringLiteral("维C银翘片"), QStringLiteral("维生素C银翘"), QStringLiteral("WYQP"),
             QStringLiteral("WSYQ"));
    // In SQL a comparison with null yields null, not true. The drug must still be found through
    // its other columns, which the empty search and blgkl both check.
    data.Exec(QStringLiteral("update 药品字典 set 通用名简码 = null where 商品名 = '板蓝根颗粒'"));

    DrugDictionaryWindow w;
    w.编辑框药品名称->setText(text);
    // This test searches with the button; addStoresUpperCaseCodes does it with Return in the
    // search box.
    QTest::mouseClick(w.按钮查找, Qt::LeftButton);

    QStringList listed;
    for (int r = 1; r < w.高级表格1->RowCount(); ++r)
        listed << w.高级表格1->GetCell(r, 1);
    // Both lists are sorted because only the set of drugs found matters here. badSearchTexts
    // compares the order as well.
    found.sort();
    listed.sort();
    QCOMPARE(listed, found);
    QCOMPARE(w.透明标签3->text(), QStringLiteral("共找到 %1 个品种").arg(found.size()));
}

// Texts pasted into the search box, and a drug whose name is far longer than a name should be.
void DictionaryTest::badSearchTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found"); // in list order
    QTest::addColumn<bool>("refused");
    // Much longer than the 50 Chinese characters a search may hold, and stored without codes, so
    // it can only be found by its name or by an empty search.
    const QString longName = QString(10000, QChar(0x8461)); // 葡 × 10,000
    // GBK order is 阿, 板, 葡. By Unicode code point it would be 板 (677F), 葡 (8461), 阿 (963F), so
    // this row tells the two orders apart.
    QTest::newRow("empty: the long name sorts in GBK order")
        << QString() << QStringList{"阿莫西林胶囊", "板蓝根颗粒", longName} << false;
    QTest::newRow("NUL before the code") << QString(QChar(0)) + "AMX" << QStringList{"阿莫西林胶囊"} << false;
    // A text of nothing but NUL must act like an empty search and list everything.
    QTest::newRow("NUL alone") << QString(QChar(0)) << QStringList{"阿莫西林胶囊", "板蓝根颗粒", longName}
                               << false;
    // Read without its control characters the text is blgkl, which matches BLGKL whatever the
    // case.
    QTest::newRow("tab, line breaks, escape") << "\tbl\ngkl\r\x1b" << QStringList{"板蓝根颗粒"} << false;
    // A Chinese character counts as two letters, so 50 of them come to exactly 100, the limit, and
    // are accepted.
    QTest::newRow("as long as a name") << QString(50, QChar(0x8461)) << QStringList{longName} << false;
    // One letter over the limit of 100, the smallest text that must be refused.
    QTest::newRow("longer than a name") << QString(101, QLatin1Char('a')) << QStringList() << true;
    QTest::newRow("20,000 characters") << QString(20000, QChar(0x963F)) << QStringList() << true;
}

void DictionaryTest::badSearchTexts() {
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    QFETCH(bool, refused);
    TestDataFolder data;
    // Stored in the reverse of the expected list order, so a list left in insertion order would
    // fail.
    AddEntry(data, QString(10000, QChar(0x8461)), QStringLiteral("葡萄糖"), QString(), QString());
    AddEntry(data, QStringLiteral("板蓝根颗粒"), QStringLiteral("板蓝根"), QStringLiteral("BLGKL"),
             QStringLiteral("BLG"));
    AddEntry(data, QStringLiteral("阿莫西林胶囊"), QStringLiteral("阿莫西林"), QStringLiteral("AMXLJN"),
             QStringLiteral("AMXL"));
    MessageRecorder messages;
    DrugDictionaryWindow w;
    // The window is shown because hasFocus, checked further down, can only be true in a visible,
    // active window.
    w.show();
    QCOMPARE(w.高级表格1->RowCount(), 4);

    // Typing or pasting stops at the length of a name; the program's own writes are kept whole.
    QGuiApplication::clipboard()->setText(QString(101, QLatin1Char('a')));
    w.编辑框药品名称->setFocus();
    QTest::keyClick(w.编辑框药品名称, Qt::Key_V, Qt::ControlModifier);
    // A paste that is too long is refused as a whole. It is not cut to the first 100 letters.
    QCOMPARE(w.编辑框药品名称->text(), QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("amx"));
    QTest::keyClick(w.编辑框药品名称, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.编辑框药品名称->text(), QStringLiteral("amx")); // a paste that fits is taken
    // Setting the text from code gets past the limit on typing and pasting, so the search itself
    // has to check the length. This is how the 20,000 characters reach it.
    w.编辑框药品名称->setText(text);
    QCOMPARE(w.编辑框药品名称->text(), text);
    QTest::mouseClick(w.按钮查找, Qt::LeftButton);

    if (refused) {
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral(
                                       "查找内容太长，最多50个汉字（100个字母或数字），请缩短后再查找！")});
        QCOMPARE(w.高级表格1->RowCount(), 4); // the list shown stays
        // hasFocus is false while the window is not the active one, which depends on the desktop
        // running the test; the second half keeps the check from failing there.
        QVERIFY(w.编辑框药品名称->hasFocus() || !w.isActiveWindow());
        // The whole text is left selected, so the next key typed replaces it.
        QCOMPARE(w.编辑框药品名称->selectedText(), text);
        return;
    }
    QVERIFY(messages.boxes.isEmpty());
    QStringList listed;
    for (int r = 1; r < w.高级表格1->RowCount(); ++r)
        listed << w.高级表格1->GetCell(r, 1);
    // Compared without sorting: the order of the rows is part of the expectation.
    QCOMPARE(listed, found);
}

void DictionaryTest::addStoresUpperCaseCodes() {
    TestDataFolder data;
    MessageRecorder messages;
    WindowRecorder windows;
    DrugDictionaryWindow w;
    // A failed QCOMPARE inside the handler leaves only the handler, and the test goes on. The flag
    // is set on its last line, so checking it after the click catches both a window that never
    // opened and a check that stopped early.
    bool ran = false;
    windows.On(QStringLiteral("DictionaryEntryWindow"), [&](QWidget* window) {
        // The cast is unchecked. It relies on the handler being registered for this class name.
        auto* entry = static_cast<DictionaryEntryWindow*>(window);
        QCOMPARE(entry->windowTitle(), QStringLiteral("药品信息添加"));
        QCOMPARE(entry->透明标签3->text(), QStringLiteral("药品信息添加"));
        QVERIFY(entry->编辑框商品名->text().isEmpty());
        TypeEntry(entry, {"张小安", "", "10mg*12片", "盒", "片剂", "华康制药", "国药准字H002"});
        QTest::mouseClick(entry->按钮1, Qt::LeftButton);
        // A successful save closes the entry window by itself; after a failed one it must stay
        // open.
        QVERIFY(!entry->isVisible());
        ran = true;
    });
    QTest::mouseClick(w.按钮添加, Qt::LeftButton);
    QVERIFY(ran);
    QCOMPARE(AppState.DictionaryEntryMode, DictionaryEntryTask::Add);
    QCOMPARE(messages.Texts(), QStringList{"添加成功！"});
    QCOMPARE(messages.boxes[0].flags, 0);

    RecordSet row(data.File());
    row.Open(QStringLiteral("select * from 药品字典"));
    QCOMPARE(row.RecordCount(), 1);
    QCOMPARE(row.ReadText("商品名"), QStringLiteral("张小安"));
    // The codes are worked out on saving. 张小安 is expected to give ZX, two letters for three
    // characters, and the empty generic name an empty code.
    QCOMPARE(row.ReadText("商品名简码"), QStringLiteral("ZX"));
    QCOMPARE(row.ReadText("通用名简码"), QString());
    QCOMPARE(row.ReadText("规格"), QStringLiteral("10mg*12片"));
    QCOMPARE(row.ReadText("单位"), QStringLiteral("盒"));
    QCOMPARE(row.ReadText("剂型"), QStringLiteral("片剂"));
    QCOMPARE(row.ReadText("生产厂家"), QStringLiteral("华康制药"));
    QCOMPARE(row.ReadText("批准文号"), QStringLiteral("国药准字H002"));

    // The list is refreshed behind the entry window, and the new drug is found by its code.
    QCOMPARE(w.高级表格1->RowCount(), 2);
    // Column 8, 拼音简码, shows the trade-name code.
    QCOMPARE(w.高级表格1->GetCell(1, 8), QStringLiteral("ZX"));
    w.编辑框药品名称->setText(QStringLiteral("zx"));
    QTest::keyClick(w.编辑框药品名称, Qt::Key_Return);
    QCOMPARE(w.高级表格1->RowCount(), 2);
}

void DictionaryTest::failedSaveKeepsTypingAndNeverDuplicates() {
    TestDataFolder data;
    MessageRecorder messages;
    WindowRecorder windows;
    DrugDictionaryWindow w;
    // While this trigger exists, every insert into the dictionary is aborted, so the first save
    // fails inside the database.
    data.Exec(QStringLiteral(
        "create trigger refuse before insert on 药品字典 begin select raise(abort, 'full'); end"));
    windows.On(QStringLiteral("DictionaryEntryWindow"), [&](QWidget* window) {
        auto* entry = static_cast<DictionaryEntryWindow*>(window);
        TypeEntry(entry, {"阿莫西林胶囊", "阿莫西林", "0.25g", "盒", "胶囊", "华康制药", "H001"});
        QTest::mouseClick(entry->按钮1, Qt::LeftButton);
        // After the failure the window stays open with its texts, so the user can try again
        // without retyping.
        QVERIFY(entry->isVisible());
        QCOMPARE(entry->编辑框商品名->text(), QStringLiteral("阿莫西林胶囊"));
        QCOMPARE(entry->编辑框批准文号->text(), QStringLiteral("H001"));
        QVERIFY(!messages.Texts().contains(QStringLiteral("添加成功！")));
        QCOMPARE(messages.boxes.size(), 1);
        QCOMPARE(messages.boxes[0].flags, 16);

        // With the trigger gone, a second click on the same window must succeed with the texts
        // still in the boxes.
        data.Exec(QStringLiteral("drop trigger refuse"));
        QTest::mouseClick(entry->按钮1, Qt::LeftButton);
        QVERIFY(!entry->isVisible());
    });
    QTest::mouseClick(w.按钮添加, Qt::LeftButton);
    // The box reporting the failure is still on record, so only the last text is compared.
    QCOMPARE(messages.LastText(), QStringLiteral("添加成功！"));
    // One row, not two: the failed attempt left nothing behind and the retry stored the drug once.
    QCOMPARE(data.Scalar(QStringLiteral("select count(*) from 药品字典")), QStringLiteral("1"));
}

void DictionaryTest::cancelStoresNothing() {
    TestDataFolder data;
    MessageRecorder messages;
    WindowRecorder windows;
    DrugDictionaryWindow w;
    windows.On(QStringLiteral("DictionaryEntryWindow"), [&](QWidget* window) {
        auto* entry = static_cast<DictionaryEntryWindow*>(window);
        TypeEntry(entry, {"阿莫西林胶囊"});
        QTest::mouseClick(entry->按钮取消, Qt::LeftButton);
        QVERIFY(!entry->isVisible());
    });
    QTest::mouseClick(w.按钮添加, Qt::LeftButton);
    // Without this check the test would also pass if the entry window never opened, since the
    // table would be empty either way.
    QCOMPARE(windows.opened.size(), 1);
    QCOMPARE(data.Scalar(QStringLiteral("select count(*) from 药品字典")), QStringLiteral("0"));
    QVERIFY(messages.boxes.isEmpty());
}

void DictionaryTest::enterWalksToSaveAndSaves() {
    TestDataFolder data;
    MessageRecorder messages;
    WindowRecorder windows;
    DrugDictionaryWindow w;
    // The one registered handler calls whatever act holds at that moment. Assigning act again
    // changes what is done to the next window without registering a second handler, but it must be
    // assigned before the click.
    std::function<void(DictionaryEntryWindow*)> act;
    windows.On(QStringLiteral("DictionaryEntryWindow"),
               [&](QWidget* window) { act(static_cast<DictionaryEntryWindow*>(window)); });

    act = [&](DictionaryEntryWindow* entry) {
        // Typed in the order Enter walks the boxes: 商品名, 通用名, 单位, 剂型, 批准文号, 规格, 生产厂家.
        for (const char* text : {"张小安", "阿莫西林", "盒", "胶囊", "H001", "0.25g", "华康制药"}) {
            // The box is taken from the focus, not by name, so the loop tests the path of the
            // Enter key. If the focus lands on anything but a line edit, the cast gives null and
            // the check fails.
            auto* box = qobject_cast<QLineEdit*>(entry->focusWidget());
            QVERIFY(box);
            box->insert(QString::fromUtf8(text)); // Chinese comes through the input method
            QTest::keyClick(box, Qt::Key_Return);
        }
        // After the seventh Return the focus must have left the boxes for the save button.
        QCOMPARE(entry->focusWidget(), entry->按钮1);
        QTest::keyClick(entry->按钮1, Qt::Key_Return);
        QVERIFY(!entry->isVisible());
    };
    QTest::mouseClick(w.按钮添加, Qt::LeftButton);
    QCOMPARE(messages.Texts(), QStringList{"添加成功！"});
    // Joining the columns in walking order shows that each text reached its own column. A single
    // null column would make the whole result null and fail the comparison.
    QCOMPARE(
        data.Scalar(QStringLiteral("select 商品名 || '/' || 通用名 || '/' || 单位 || '/' || 剂型 || '/' || "
                                   "批准文号 || '/' || 规格 || '/' || 生产厂家 from 药品字典")),
        QStringLiteral("张小安/阿莫西林/盒/胶囊/H001/0.25g/华康制药"));

    // Enter on 取  消 closes the window without storing anything.
    messages.Clear();
    act = [&](DictionaryEntryWindow* entry) {
        entry->编辑框商品名->setText(QStringLiteral("板蓝根颗粒"));
        entry->按钮取消->setFocus();
        QTest::keyClick(entry->按钮取消, Qt::Key_Return);
        QVERIFY(!entry->isVisible());
    };
    QTest::mouseClick(w.按钮添加, Qt::LeftButton);
    QVERIFY(messages.boxes.isEmpty());
    // The one row is the drug saved in the first half of the test.
    QCOMPARE(data.Scalar(QStringLiteral("select count(*) from 药品字典")), QStringLiteral("1"));
}

void DictionaryTest::modifyRecomputesCodes() {
    TestDataFolder data;
    MessageRecorder messages;
    WindowRecorder windows;
    AddEntry(data, QStringLiteral("阿莫西林胶囊"), QStringLiteral("阿莫西林"), QStringLiteral("AMXLJN"),
             QStringLiteral("AMXL"), QStringLiteral("0.25g"));
    AddEntry(data, QStringLiteral("板蓝根颗粒"), QStringLiteral("板蓝根"), QStringLiteral("BLGKL"),
             QStringLiteral("BLG"), QStringLiteral("10g"));
    const QString key = Key(data, QStringLiteral("阿莫西林胶囊"));
    // A stock row with the same drug ID and name, to show later that a modification leaves the
    // stock table alone.
    data.Exec(QStringLiteral("insert into 库存表 (药品ID, 商品名) values (?, '阿莫西林胶囊')"), {key});

    DrugDictionaryWindow w;
    int row = 1;
    // The row is found by its hidden ID, so the test does not depend on the sort order. The key
    // was read from the same data the window lists, so the loop ends.
    while (w.高级表格1->GetCell(row, 10) != key)
        ++row;
    // 修改 works on the row under the cursor, so the cursor has to be set before the click.
    w.高级表格1->SetCursor(row, 1);
    windows.On(QStringLiteral("DictionaryEntryWindow"), [&](QWidget* window) {
        auto* entry = static_cast<DictionaryEntryWindow*>(window);
        QCOMPARE(entry->windowTitle(), QStringLiteral("药品信息修改"));
        QCOMPARE(entry->透明标签3->text(), QStringLiteral("药品信息修改"));
        // Each box gets its own column of the row.
        QCOMPARE(entry->编辑框商品名->text(), QStringLiteral("阿莫西林胶囊"));
        QCOMPARE(entry->编辑框通用名->text(), QStringLiteral("阿莫西林"));
        QCOMPARE(entry->编辑框规格->text(), QStringLiteral("0.25g"));
        QCOMPARE(entry->编辑框单位->text(), QStringLiteral("盒"));
        QCOMPARE(entry->编辑框剂型->text(), QStringLiteral("胶囊"));
        QCOMPARE(entry->编辑框厂家->text(), QStringLiteral("华康制药"));
        QCOMPARE(entry->编辑框批准文号->text(), QStringLiteral("国药准字H001"));
        entry->编辑框商品名->setText(QStringLiteral("张小安"));
        entry->编辑框通用名->setText(QStringLiteral("板蓝根"));
        QTest::mouseClick(entry->按钮1, Qt::LeftButton);
        QVERIFY(!entry->isVisible());
    });
    QTest::mouseClick(w.按钮修改, Qt::LeftButton);
    QCOMPARE(AppState.DictionaryEntryMode, DictionaryEntryTask::Modify);
    QCOMPARE(messages.Texts(), QStringList{"修改成功！"});

    RecordSet changed(data.File());
    changed.Open(QStringLiteral("select * from 药品字典 where 药品ID = ?"), {key.toLongLong()});
    QCOMPARE(changed.ReadText("商品名"), QStringLiteral("张小安"));
    QCOMPARE(changed.ReadText("商品名简码"), QStringLiteral("ZX"));
    // Both codes follow the new names: 板蓝根 gives BLG in place of the stored AMXL.
    QCOMPARE(changed.ReadText("通用名简码"), QStringLiteral("BLG"));
    QCOMPARE(changed.ReadText("规格"), QStringLiteral("0.25g"));
    // Only that row changed; the stock row keeps its copy of the old name.
    QCOMPARE(data.Scalar(QStringLiteral("select 商品名简码 from 药品字典 where 商品名 = '板蓝根颗粒'")),
             QStringLiteral("BLGKL"));
    QCOMPARE(data.Scalar(QStringLiteral("select 商品名 from 库存表 where 药品ID = ?"), {key}),
             QStringLiteral("阿莫西林胶囊"));
    // Still two rows: the change was written into the existing row and not added as a new one.
    QCOMPARE(data.Scalar(QStringLiteral("select count(*) from 药品字典")), QStringLiteral("2"));
    // The list shows the change.
    QStringList names;
    for (int r = 1; r < w.高级表格1->RowCount(); ++r)
        names << w.高级表格1->GetCell(r, 1);
    QVERIFY(names.contains(QStringLiteral("张小安")));
}

void DictionaryTest::modifyOfVanishedEntryReportsIt() {
    TestDataFolder data;
    MessageRecorder messages;
    WindowRecorder windows;
    AddEntry(data, QStringLiteral("阿莫西林胶囊"), QStringLiteral("阿莫西林"), QStringLiteral("AMXLJN"),
             QStringLiteral("AMXL"));
    DrugDictionaryWindow w;
    w.高级表格1->SetCursor(1, 1);
    // The row vanishes after the window has listed it, so the grid still shows a drug that the
    // data file no longer holds.
    data.Exec(QStringLiteral("delete from 药品字典"));
    windows.On(QStringLiteral("DictionaryEntryWindow"), [&](QWidget* window) {
        auto* entry = static_cast<DictionaryEntryWindow*>(window);
        entry->编辑框商品名->setText(QStringLiteral("张小安"));
        QTest::mouseClick(entry->按钮1, Qt::LeftButton);
        // As with a failed insert, the window stays open and keeps what was typed.
        QVERIFY(entry->isVisible());
        QCOMPARE(entry->编辑框商品名->text(), QStringLiteral("张小安"));
    });
    QTest::mouseClick(w.按钮修改, Qt::LeftButton);
    QCOMPARE(messages.boxes.size(), 1);
    QCOMPARE(messages.LastText(), QStringLiteral("修改失败！这个药品已不在药品字典中。"));
    // The modification must not bring the deleted drug back as a new row.
    QCOMPARE(data.Scalar(QStringLiteral("select count(*) from 药品字典")), QStringLiteral("0"));
}

void DictionaryTest::deleteAsksFirst() {
    TestDataFolder data;
    MessageRecorder messages;
    AddEntry(data, QStringLiteral("阿莫西林胶囊"), QStringLiteral("阿莫西林"), QStringLiteral("AMXLJN"),
             QStringLiteral("AMXL"));
    AddEntry(data, QStringLiteral("板蓝根颗粒"), QStringLiteral("板蓝根"), QStringLiteral("BLGKL"),
             QStringLiteral("BLG"));
    const QString key = Key(data, QStringLiteral("阿莫西林胶囊"));
    data.Exec(QStringLiteral("insert into 库存表 (药品ID, 商品名) values (?, '阿莫西林胶囊')"), {key});
    DrugDictionaryWindow w;
    int row = 1;
    while (w.高级表格1->GetCell(row, 10) != key)
        ++row;
    w.高级表格1->SetCursor(row, 2);

    // The first question is answered with cancel, so nothing may be deleted and no second box may
    // follow.
    messages.Answer(MessageCancel);
    QTest::mouseClick(w.按钮删除, Qt::LeftButton);
    QCOMPARE(messages.boxes.size(), 1);
    QCOMPARE(messages.boxes[0].text, QStringLiteral("确定要删除 阿莫西林胶囊 的信息吗？"));
    QCOMPARE(messages.boxes[0].flags, 49);
    QCOMPARE(messages.boxes[0].title, QStringLiteral("警告！"));
    QCOMPARE(data.Scalar(QStringLiteral("select count(*) from 药品字典")), QStringLiteral("2"));

    messages.Clear();
    // After Clear the question is no longer answered with cancel, and the deletion goes ahead.
    QTest::mouseClick(w.按钮删除, Qt::LeftButton);
    QCOMPARE(messages.Texts(), (QStringList{"确定要删除 阿莫西林胶囊 的信息吗？", "删除成功！"}));
    QCOMPARE(
        data.Scalar(QStringLiteral("select count(*) from 药品字典 where 药品ID = ?"), {key.toLongLong()}),
        QStringLiteral("0"));
    // Deleting a drug from the dictionary leaves its stock row in place.
    QCOMPARE(data.Scalar(QStringLiteral("select count(*) from 库存表")), QStringLiteral("1"));
    QCOMPARE(w.高级表格1->RowCount(), 2);
    QCOMPARE(w.高级表格1->GetCell(1, 1), QStringLiteral("板蓝根颗粒"));

    // A row that is already gone from the data file is not reported as deleted.
    data.Exec(QStringLiteral("delete from 药品字典"));
    // The grid has not been reloaded, so row 1 still shows 板蓝根颗粒 although its record is gone.
    w.高级表格1->SetCursor(1, 1);
    messages.Clear();
    QTest::mouseClick(w.按钮删除, Qt::LeftButton);
    // The question and one further box, which must not be the success message.
    QCOMPARE(messages.boxes.size(), 2);
    QVERIFY(!messages.Texts().contains(QStringLiteral("删除成功！")));
    // Only the headings remain: the list is reloaded even when there was nothing left to delete.
    QCOMPARE(w.高级表格1->RowCount(), 1);
}

void DictionaryTest::rowActionsNeedACurrentRow() {
    TestDataFolder data;
    MessageRecorder messages;
    WindowRecorder windows;
    AddEntry(data, QStringLiteral("阿莫西林胶囊"), QStringLiteral("阿莫西林"), QStringLiteral("AMXLJN"),
             QStringLiteral("AMXL"));
    DrugDictionaryWindow w;
    // Row 0 is the heading row, so with the cursor there no drug is chosen, and both buttons must
    // do nothing, not even ask.
    w.高级表格1->SetCursor(0, 1);
    QTest::mouseClick(w.按钮修改, Qt::LeftButton);
    QTest::mouseClick(w.按钮删除, Qt::LeftButton);
    QVERIFY(windows.opened.isEmpty());
    QVERIFY(messages.boxes.isEmpty());
    QCOMPARE(data.Scalar(QStringLiteral("select count(*) from 药品字典")), QStringLiteral("1"));

    // 添加 opens an empty entry even after a modification left the mode at 0.
    AppState.DictionaryEntryMode = DictionaryEntryTask::Modify;
    // Carried out of the handler and compared after the click. It stays empty if no window opened,
    // so the comparison covers that case too.
    QString title;
    windows.On(QStringLiteral("DictionaryEntryWindow"), [&](QWidget* window) {
        auto* entry = static_cast<DictionaryEntryWindow*>(window);
        title = entry->windowTitle();
        QVERIFY(entry->编辑框商品名->text().isEmpty());
    });
    QTest::mouseClick(w.按钮添加, Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("药品信息添加"));
}

void DictionaryTest::enterOnAButtonPressesIt() {
    TestDataFolder data;
    MessageRecorder messages;
    WindowRecorder windows;
    AddEntry(data, QStringLiteral("阿莫西林胶囊"), QStringLiteral("阿莫西林"), QStringLiteral("AMXLJN"),
             QStringLiteral("AMXL"));
    DrugDictionaryWindow w;

    // Return goes to the button itself, in contrast to the other tests, which click it with the
    // mouse.
    w.按钮添加->setFocus();
    QTest::keyClick(w.按钮添加, Qt::Key_Return);
    QCOMPARE(windows.ClassNames(), QStringList{"DictionaryEntryWindow"});
    QCOMPARE(AppState.DictionaryEntryMode, DictionaryEntryTask::Add);

    // 查找 lists again: a drug stored meanwhile shows up.
    AddEntry(data, QStringLiteral("板蓝根颗粒"), QStringLiteral("板蓝根"), QStringLiteral("BLGKL"),
             QStringLiteral("BLG"));
    w.按钮查找->setFocus();
    QTest::keyClick(w.按钮查找, Qt::Key_Return);
    // The headings and two drugs: the second was stored after the window had filled its list.
    QCOMPARE(w.高级表格1->RowCount(), 3);

    messages.Answer(MessageCancel);
    // 阿莫西林胶囊 sorts before 板蓝根颗粒, so row 1 is the drug named in the question below.
    w.高级表格1->SetCursor(1, 1);
    w.按钮删除->setFocus();
    QTest::keyClick(w.按钮删除, Qt::Key_Return);
    QCOMPARE(messages.Texts(), QStringList{"确定要删除 阿莫西林胶囊 的信息吗？"});
}

void DictionaryTest::printsTheList() {
    TestDataFolder data;
    AddEntry(data, QStringLiteral("阿莫西林胶囊"), QStringLiteral("阿莫西林"), QStringLiteral("AMXLJN"),
             QStringLiteral("AMXL"));
    DrugDictionaryWindow w;
    // Each button prints to a file named after it, so one button's output cannot pass for the
    // other's.
    for (QPushButton* button : {w.按钮打印, w.按钮打印预览}) {
        const QString pdf =
            data.Folder() + QStringLiteral("/") + button->objectName() + QStringLiteral(".pdf");
        // The target is set on the Grid class, not on one grid, so it is reset straight after the
        // click to keep it from reaching later printing.
        Grid::SetPrintToFile(pdf);
        QTest::mouseClick(button, Qt::LeftButton);
        Grid::SetPrintToFile(QString());
        // QFileInfo reports size 0 for a file that does not exist, so this catches a missing file
        // as well as an empty one.
        QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(button->objectName()));
    }
}

// The test class is declared in a .cpp file, so the moc output included below is needed for its
// slots to be found and linked.
QTEST_MAIN(DictionaryTest)
#include "pharmacy_dictionary.moc"
