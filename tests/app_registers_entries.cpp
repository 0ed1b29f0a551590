// The main window's entries for the debt book and the patient registers open those windows.
#include "app/AllWindows.h"
#include "core/MainWindow.h"
#include "tests/support/TestSupport.h"
#include <QAction>
#include <QToolButton>
#include <QtTest>

// Opens each window by its real entry or button, with the administrator's role set, so that a
// disabled entry fails the test.
class RegistersEntriesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { RegisterAllWindows(); }

    void entriesOpenTheirWindows() {
        TestDataFolder data;
        AppState.Role = QStringLiteral("管理员");
        MessageRecorder messages;
        WindowRecorder windows;
        MainWindow main;
        for (const char* entry : {"欠账查询及管理", "患者资料库管理", "参合信息"}) {
            QAction* action = main.Entry(QString::fromUtf8(entry));
            QVERIFY(action && action->isEnabled());
            action->trigger();
        }
        // These two buttons are second ways to windows already opened by the entries above.
        for (const char* button : {"超级按钮记录查询", "超级按钮7"}) {
            auto* b = Child<QToolButton>(&main, QString::fromUtf8(button));
            QVERIFY(b->isEnabled());
            b->click();
        }
        // Five openings in order: three from the entries, then the debt book and the patient
        // database again from the buttons.
        QCOMPARE(windows.ClassNames(),
                 (QStringList{"DebtBookWindow", "PatientDatabaseWindow", "SchemeParticipantsWindow",
                              "DebtBookWindow", "PatientDatabaseWindow"}));
        for (const WindowRecorder::Opened& opened : windows.opened)
            QVERIFY(opened.modal);
        // No message box may appear, so none of the windows reported an error while opening.
        QVERIFY(messages.boxes.isEmpty());
    }
};

QTEST_MAIN(RegistersEntriesTest)
#include "app_registers_entries.moc"
