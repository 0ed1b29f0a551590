// The stock-in records are reached from the main window and from the stock-in note; an ordinary
// user reaches them through the permission prompt, beside the modal note, and corrects a saved
// line there through the line editor.
#include "app/AllWindows.h"
#include "core/MainWindow.h"
#include "core/ui/Grid.h"
#include "pharmacy/NoteLineEditorWindow.h"
#include "pharmacy/StockInRecordsWindow.h"
#include "pharmacy/StockInWindow.h"
#include "tests/support/StockInFixtures.h"
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Both routes end in the same records window; it is modal when opened from the main window and not
// modal when opened from the stock-in note.
class StockInRecordsRoutesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { RegisterAllWindows(); }

    void fromTheMainWindow() {
        TestDataFolder data;
        AppState.Role = QStringLiteral("管理员");
        WindowRecorder windows;
        MainWindow main;
        QAction* entry = main.Entry(QStringLiteral("药品入库统计"));
        // Entry's result is tested for null before it is used, so a missing entry fails the test
        // instead of crashing it.
        QVERIFY(entry && entry->isEnabled());
        entry->trigger();
        QCOMPARE(windows.ClassNames(), QStringList{"StockInRecordsWindow"});
        QVERIFY(windows.opened[0].modal);
    }

    // The final trigger() drives the whole chain through the handlers registered first: note,
    // prompt, records, line editor. The results are compared once it returns.
    void correctedBesideTheNote() {
        TestDataFolder data;
        // The key identifies the saved line in the file, so the last check reads that very row.
        const QString key = AddSavedLine(data, {"再林", "阿莫西林", "华东医药", "2024-03-15"});
        AppState.Role = QStringLiteral("医生");
        MessageRecorder messages;
        WindowRecorder windows;
        windows.On(QStringLiteral("PermissionPromptWindow"),
                   [](QWidget* prompt) { TypePermissionPassword(prompt, "8888"); });
        windows.On(QStringLiteral("NoteLineEditorWindow"), [](QWidget* window) {
            auto* editor = static_cast<NoteLineEditorWindow*>(window);
            editor->编辑框数量->setText(QStringLiteral("7"));
            editor->按钮保存修改->click();
        });
        // A QPointer becomes null if the window is destroyed, so the check below fails cleanly
        // rather than touching a dead window.
        QPointer<StockInRecordsWindow> records;
        windows.On(QStringLiteral("StockInWindow"), [&](QWidget* window) {
            auto* note = static_cast<StockInWindow*>(window);
            QVERIFY(note->按钮修改->isEnabled());
            QVERIFY(note->按钮入库记录->isEnabled());
            note->按钮入库记录->click();
            records =
                static_cast<StockInRecordsWindow*>(windows.Last(QStringLiteral("StockInRecordsWindow")));
            QVERIFY(records);
            // The records window is the latest one opened here, since the prompt came before it
            // and the line editor has not been asked for yet.
            QVERIFY(!windows.opened.last().modal);
            QVERIFY(records->按钮修改->isEnabled());
            // The cursor must stand on the saved line, row 1 under the header, before 按钮修改 is
            // clicked.
            records->高级表格1->SetCursor(1, 2);
            records->按钮修改->click();
            // Column 11 holds the quantity, already 7 when the click returns, so the list has
            // taken up the editor's change.
            QCOMPARE(records->高级表格1->GetCell(1, 11), QStringLiteral("7"));
        });
        MainWindow main;
        main.Entry(QStringLiteral("药品入库"))->trigger();
        // The full list in order: a second prompt or any extra window would fail here.
        QCOMPARE(windows.ClassNames(), (QStringList{"StockInWindow", "PermissionPromptWindow",
                                                    "StockInRecordsWindow", "NoteLineEditorWindow"}));
        QCOMPARE(messages.Texts(), QStringList{"保存成功！"});
        // Confirms that the 7 reached the data file and not just the grid.
        QCOMPARE(
            data.Scalar(QStringLiteral("select 采购数量 from 药品入库 where ID = ?"), {key.toLongLong()}),
            QStringLiteral("7"));
    }
};

QTEST_MAIN(StockInRecordsRoutesTest)
#include "app_stockin_records.moc"
