// How long a typed text may be. The search boxes of the stock, records and registers windows:
// typing stops at the length of the columns they search, a longer text (written into the box, as a
// paste past the typing limit cannot) is refused with its box selected and the list as it was, and
// control characters in a paste are dropped. The patient and participant entry boxes take what
// reception's boxes take for the same fields, and show a stored value whole.
#include "core/text/Text.h"
#include "core/ui/Grid.h"
#include "pharmacy/InventoryWindow.h"
#include "pharmacy/StockInRecordsWindow.h"
#include "records/DebtBookWindow.h"
#include "registers/PatientDatabaseWindow.h"
#include "registers/PatientEntryWindow.h"
#include "registers/SchemeParticipantEntryWindow.h"
#include "registers/SchemeParticipantsWindow.h"
#include "tests/support/TestSupport.h"
#include "tests/support/VisitFixtures.h"
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {
// A stored patient and participant whose values are longer than typing allows, or hold
// characters it refuses (an older writer's), in the order of the entry boxes below.
const QStringList LongBoxes = {"编辑框姓名", "编辑框年龄", "编辑框参合证号", "编辑框住址", "编辑框身份证号"};
// Each value breaks the rule of its box: five characters where four are taken, an age that is not
// a number, letters and a dash where digits are expected, twelve characters where ten fit,
// nineteen where eighteen fit. The order must match LongBoxes, because the values are compared as
// whole lists.
const QStringList LongValues = {"欧阳小明明", "3个月", "NH-001", "河南省郑州市金水区东风路",
                                "41010019900101123X5"};

// Maps the names used in the data rows to windows. The window has no parent, so the caller must
// delete it. An unknown name ends the run through qFatal, which is why no return follows.
QWidget* OpenWindow(const QString& window) {
    if (window == QLatin1String("inventory")) return new InventoryWindow;
    if (window == QLatin1String("stock-in records")) return new StockInRecordsWindow;
    if (window == QLatin1String("debt book")) return new DebtBookWindow;
    if (window == QLatin1String("patients")) return new PatientDatabaseWindow;
    if (window == QLatin1String("participants")) return new SchemeParticipantsWindow;
    qFatal("no window %s", qPrintable(window));
}

// Every cell of the list's data rows.
QStringList Cells(Grid* grid) {
    // Starts at row 1 to leave out the header. Cells are joined row by row, so two results are
    // equal only if the rows, their order and their contents agree.
    QStringList cells;
    for (int r = 1; r < grid->RowCount(); ++r)
        for (int c = 0; c < grid->ColumnCount(); ++c)
            cells << grid->GetCell(r, c);
    return cells;
}
} // namespace

// All tests share one data folder, filled once. That works because the searches only read, the
// entry box test never saves, and the modify test saves the values it found.
class TextBoundsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDataFolder> data_;

  private slots:
    // One row of each searched table, today, named so that every box finds it.
    void initTestCase() {
        data_ = std::make_unique<TestDataFolder>();
        TestDataFolder& data = *data_;
        const QString today = DateText(QDate::currentDate());
        data.Exec("insert into 库存表 (药品ID, 商品名, 通用名, 商品名简码, 通用名简码, 累计入库, "
                  "最新库存, 修改时间) values ('1', '阿莫西林胶囊', '阿莫西林', 'AMXLJN', 'AMXL', 10, 10, ?)",
                  {today + " 08:00:00"});
        // The same supplier name stands in the stock-in row below, so a search for 华康 has a row to
        // find.
        data.Exec("insert into 供货商 (供货商全称) values ('华康医药')");
        data.Exec("insert into 药品入库 (药品ID, 商品名, 通用名, 商品名简码, 通用名简码, 采购数量, "
                  "供货单位, 入库日期, 合计价格) "
                  "values (1, '阿莫西林胶囊', '阿莫西林', 'AMXLJN', 'AMXL', '10', '华康医药', ?, '25')",
                  {today});
        AddVisit(data, {.number = 1, .name = "张三", .day = today, .shortCode = "ZS", .debt = "5.00"});
        data.Exec("insert into 患者资料库 (姓名, 拼音简码, 性别, 年龄, 家庭住址, 参合证号) "
                  "values ('张三', 'ZS', '男', '40', '东街1号', '410100123')");
        data.Exec("insert into 参合 (姓名, 拼音简码, 参合证号, 性别, 年龄) "
                  "values ('张三', 'ZS', '410100123', '男', '40')");
        // A table name cannot be bound as a parameter, so it is put into the statement's text,
        // while the values are bound. Both tables get the same row, beside 张三's.
        for (const char* table : {"患者资料库", "参合"})
            data.Exec(QStringLiteral("insert into %1 (姓名, 年龄, 参合证号, 家庭住址, 身份证号, 性别) "
                                     "values (?, ?, ?, ?, ?, '女')")
                          .arg(QString::fromUtf8(table)),
                      {LongValues[0], LongValues[1], LongValues[2], LongValues[3], LongValues[4]});
    }

    // Makes four rows for each of the nine boxes: one text with control characters and three that
    // test the length. An empty `found` means that no particular row is expected.
    void searchTexts_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("limit"); // GBK bytes
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("found"); // a cell of the row the text must find
        // Added as a QChar because a plain string literal converted to QString would end at its
        // first NUL.
        const QChar nul(0);
        // Limits count GBK bytes, so a Chinese character takes two: 8 is four characters or eight
        // letters.
        struct Box {
            const char* window;
            const char* box;
            const char* button;
            int limit;
            QString controls; // a pasted text with control characters around a part of the row
            const char* found;
        };
        // `found` need not be what was searched for: the supplier search is recognised by the drug
        // name in the row it finds.
        const QList<Box> boxes = {
            {"inventory", "编辑框药品名称", "按钮查询", 100, QString("阿莫") + nul + "西林", "阿莫西林胶囊"},
            {"stock-in records", "编辑框1", "按钮查找", 100, QString("\t阿莫") + nul + "西林\r\n",
             "阿莫西林胶囊"},
            {"stock-in records", "组合框供货商", "按钮查找", 100, QString("华康") + nul, "阿莫西林胶囊"},
            {"debt book", "编辑框1", "按钮查找", 8, QString("张") + nul + "三", "张三"},
            {"patients", "编辑框姓名", "按钮查找", 8, QString("张") + nul + "三", "张三"},
            {"patients", "编辑框性别", "按钮查找", 2, QString("男") + nul, "张三"},
            {"patients", "编辑框住址", "按钮查找", 20, "东街\x1b", "张三"},
            {"patients", "编辑框参合证号", "按钮查找", 18, QString("4101") + nul, "张三"},
            {"participants", "编辑框1", "按钮查找", 18, QString("4101") + nul + "00", "张三"},
        };
        for (const Box& b : boxes) {
            const QString name = QStringLiteral("%1 %2: ").arg(b.window, QString::fromUtf8(b.box));
            auto row = [&](const char* what, const QString& text, const QString& found) {
                QTest::newRow(qPrintable(name + what))
                    << b.window << QString::fromUtf8(b.box) << QString::fromUtf8(b.button) << b.limit << text
                    << found;
            };
            row("control characters", b.controls, QString::fromUtf8(b.found));
            // Half the limit in two-byte characters fills it exactly: 100 gives 50 characters. All
            // the limits are even, so the division loses nothing. The text must be accepted,
            // though it matches no row.
            row("as long as the column", QString(b.limit / 2, QChar(0x8461)), QString());
            // Letters take one byte each, so this is the smallest excess: nine letters for a limit
            // of 8.
            row("one byte too many", QString(b.limit + 1, QLatin1Char('a')), QString());
            // 40,000 bytes in GBK, far over every limit.
            row("20,000 characters", QString(20000, QChar(0x963F)), QString());
        }
    }

    // Pastes the text, then clicks the search button. A text within the limit must search without
    // a message; a longer one must be stopped twice, first by the box and then, when set directly,
    // by the button.
    void searchTexts() {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, button);
        QFETCH(int, limit);
        QFETCH(QString, text);
        QFETCH(QString, found);
        MessageRecorder messages;
        std::unique_ptr<QWidget> w(OpenWindow(window));
        w->show();
        QVERIFY(messages.boxes.isEmpty());
        Grid* grid = Child<Grid>(w.get(), QStringLiteral("高级表格1"));
        const QStringList listed = Cells(grid);
        // Without a known row at the start, an empty list would pass the later check that a
        // refused search leaves the list alone.
        QVERIFY(listed.contains(QStringLiteral("张三")) || listed.contains(QStringLiteral("阿莫西林胶囊")));

        // A drop-down list takes the keys for its box.
        QWidget* keys = w->findChild<QWidget*>(box);
        // For a drop-down list the text is read from its inner line edit, while focus and keys go
        // to the list itself. A missing box, or a list that cannot be edited, leaves `edit` null
        // and fails the check below.
        auto* list = qobject_cast<QComboBox*>(keys);
        QLineEdit* edit = list ? list->lineEdit() : qobject_cast<QLineEdit*>(keys);
        QVERIFY(edit);
        keys->setFocus();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
        // The length is measured after SearchText has cleaned the text, so dropped control
        // characters do not count towards the limit.
        const bool refused = GbkLength(SearchText(text)) > limit;
        if (refused) {
            // An overlong paste is turned away whole, not cut to fit, so the box is still empty.
            // Setting the text directly is what lets the button's own check be tested.
            QCOMPARE(edit->text(), QString()); // the paste stops at the limit
            edit->setText(text);
        } else {
            QCOMPARE(edit->text(), SearchText(text)); // what the paste kept
        }
        Child<QPushButton>(w.get(), button)->click();

        if (refused) {
            // Both figures come from the byte limit: 18 is said as 9 Chinese characters or 18
            // letters or digits.
            QCOMPARE(messages.Texts(),
                     QStringList{QStringLiteral("查找内容太长，最多%1个汉字（%2个字母或数字），"
                                                "请缩短后再查找！")
                                     .arg(limit / 2)
                                     .arg(limit)});
            QCOMPARE(Cells(grid), listed);
            // Focus can only be demanded if the window is active; on a desktop that did not
            // activate it, hasFocus() is false whatever the window did.
            QVERIFY(edit->hasFocus() || !w->isActiveWindow());
            // The whole refused text is still there and selected, so typing replaces it.
            QCOMPARE(edit->selectedText(), text);
            return;
        }
        QCOMPARE(messages.Texts(), QStringList());
        // On failure the cells are printed, which shows what the search did list.
        if (!found.isEmpty()) QVERIFY2(Cells(grid).contains(found), qPrintable(Cells(grid).join(u',')));
    }

    // A paste into an entry box, over a box holding `written`.
    void entryBoxes_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        const QChar nul(0);
        // Seventeen rows run for both windows, as they share these boxes; the patient window adds
        // four for its phone and remark boxes. An empty `after` over an empty box means the paste
        // was refused whole.
        for (const char* window : {"patient entry", "participant entry"}) {
            auto row = [&](const char* what, const char* box, const QString& written, const QString& pasted,
                           const QString& after) {
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 %2: %3").arg(window, QString::fromUtf8(box), what)))
                    << window << QString::fromUtf8(box) << written << pasted << after;
            };
            row("four characters", "编辑框姓名", "", "欧阳小明", "欧阳小明");
            row("five characters", "编辑框姓名", "", "欧阳小明明", "");
            // Five characters as pasted, but two once NUL, CR and LF are gone. It is accepted
            // where five real characters are not, so cleaning comes before counting.
            row("NUL and line break dropped", "编辑框姓名", "", QString("张") + nul + "三\r\n", "张三");
            row("20,000 characters", "编辑框姓名", "", QString(20000, QChar(0x963F)), "");
            row("two digits", "编辑框年龄", "", "35", "35");
            row("three digits", "编辑框年龄", "", "100", "");
            row("not a number", "编辑框年龄", "", "3个月", "");
            row("NUL dropped", "编辑框年龄", "", QString("3") + nul + "5", "35");
            // The box already holds a text that typing could not give. Adding 1 would make 3个月1,
            // so the paste is refused and the old text stays, neither cleared nor corrected.
            row("a stored text does not grow", "编辑框年龄", "3个月", "1", "3个月");
            row("eighteen digits", "编辑框参合证号", "", "410100200001011234", "410100200001011234");
            row("nineteen digits", "编辑框参合证号", "", "4101002000010112345", "");
            // Eighteen is not the only rule for this box: five characters are refused too when
            // they are not all digits.
            row("a letter", "编辑框参合证号", "", "NH001", "");
            row("ten characters", "编辑框住址", "", "河南省郑州市金水区东", "河南省郑州市金水区东");
            row("eleven characters", "编辑框住址", "", "河南省郑州市金水区东风", "");
            row("tab dropped", "编辑框住址", "", "东街\t1号", "东街1号");
            row("eighteen characters", "编辑框身份证号", "", "41010019900101123X", "41010019900101123X");
            row("nineteen characters", "编辑框身份证号", "", "41010019900101123X5", "");
            if (QLatin1String(window) == QLatin1String("patient entry")) {
                row("twelve digits", "编辑框电话", "", "037112345678", "037112345678");
                row("thirteen digits", "编辑框电话", "", "0371123456789", "");
                row("a dash", "编辑框电话", "", "0371-1234", "");
                // The remark box is cleaned like the others, with no length tried.
                row("NUL dropped, no limit", "编辑框备注", "", QString("常客") + nul, "常客");
            }
        }
    }

    void entryBoxes() {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, written);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        MessageRecorder messages;
        // Both modes are set before either window is built, so no mode left in AppState by another
        // test decides how it opens.
        AppState.PatientEntryMode = PatientEntryTask::Add;
        AppState.ParticipantEntryMode = ParticipantEntryTask::Add;
        std::unique_ptr<QWidget> w;
        if (window == QLatin1String("patient entry"))
            w = std::make_unique<PatientEntryWindow>();
        else
            w = std::make_unique<SchemeParticipantEntryWindow>();
        w->show();
        auto* edit = Child<QLineEdit>(w.get(), box);
        edit->setText(written);
        edit->setFocus();
        // Puts the cursor at the end with nothing selected, so the paste is added to the written
        // text instead of replacing it.
        edit->end(false);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), after);
        // Refusing a paste is silent: the box just does not change.
        QVERIFY(messages.boxes.isEmpty());
    }

    // A stored value that typing could not give is shown whole in the modify window and saved as
    // it was.
    void storedValuesShownWhole_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("patient entry") << "patient entry";
        QTest::newRow("participant entry") << "participant entry";
    }

    // Opens the stored row from the list window, reads the boxes in the modify window, saves
    // without touching them and reads the row back. Limits meant for typing must neither shorten
    // the values on loading nor block the save.
    void storedValuesShownWhole() {
        QFETCH(QString, window);
        const bool patients = window == QLatin1String("patient entry");
        const QString table = patients ? QStringLiteral("患者资料库") : QStringLiteral("参合");
        // The long name occurs once in each table, so it leads to the one row; its ID is then used
        // to find it in the grid and in the file.
        const QString key =
            data_->Scalar(QStringLiteral("select ID from %1 where 姓名 = ?").arg(table), {LongValues[0]});
        MessageRecorder messages;
        WindowRecorder windows;
        QStringList shown;
        // Runs while the modify window is open, inside the click on 按钮修改 below. The boxes are read
        // before saving, in the order of LongValues.
        windows.On(patients ? "PatientEntryWindow" : "SchemeParticipantEntryWindow", [&](QWidget* entry) {
            for (const QString& box : LongBoxes)
                shown << Child<QLineEdit>(entry, box)->text();
            Child<QPushButton>(entry, QStringLiteral("按钮确定保存"))->click();
        });
        std::unique_ptr<QWidget> list;
        if (patients)
            list = std::make_unique<PatientDatabaseWindow>();
        else
            list = std::make_unique<SchemeParticipantsWindow>();
        Grid* grid = Child<Grid>(list.get(), QStringLiteral("高级表格1"));
        // The row's ID is in the last grid column, so the cursor can be set by key, wherever the
        // list has sorted the row.
        const int keyColumn = grid->ColumnCount() - 1;
        grid->SetCursor(grid->FindRow(keyColumn, key), 1);
        Child<QPushButton>(list.get(), QStringLiteral("按钮修改"))->click();
        QCOMPARE(windows.ClassNames().size(), 1);
        QCOMPARE(shown, LongValues);
        // One message and no more; this also guarantees that last() below has something to return.
        QCOMPARE(messages.boxes.size(), 1);
        QCOMPARE(messages.boxes.last().flags & 16, 0); // saved
        QStringList stored;
        // The columns follow the order of LongBoxes, so the result can be compared with LongValues
        // directly.
        for (const char* column : {"姓名", "年龄", "参合证号", "家庭住址", "身份证号"})
            stored << data_->Scalar(QStringLiteral("select %1 from %2 where ID = ?").arg(column, table),
                                    {key});
        QCOMPARE(stored, LongValues);
    }
};

// Supplies main() with the QApplication that the widgets and the clipboard need. The .moc include
// after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TextBoundsTest)
#include "app_text_bounds.moc"
