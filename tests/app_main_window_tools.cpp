// The main window's entries for the clinic's own settings and tools open their windows: the back
// office beside the main window, the others modally over it.
#include "app/AllWindows.h"
#include "core/MainWindow.h"
#include "core/Settings.h"
#include "tests/support/TestSupport.h"
#include <QAction>
#include <QSettings>
#include <QTcpServer>
#include <QToolButton>
#include <QtTest>

// Both tests use the real entry or button and judge the result by what WindowRecorder noted: which
// window classes were opened, and whether modally.
class MainWindowToolsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { RegisterAllWindows(); }

    // Each row pairs the name of an entry with the class name of the window it must open;
    // entriesOpenTheirWindows runs once per row.
    void entriesOpenTheirWindows_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::newRow("添加用法") << "添加用法"
                                  << "UsageListWindow";
        QTest::newRow("添加剂量单位") << "添加剂量单位"
                                      << "DoseUnitListWindow";
        QTest::newRow("关于") << "关于"
                              << "AboutWindow";
        QTest::newRow("检查更新") << "检查更新"
                                  << "UpdateCheckWindow";
        QTest::newRow("找找你喜欢的") << "找找你喜欢的"
                                      << "SkinPickerWindow";
    }
    void entriesOpenTheirWindows() {
        QFETCH(QString, entry);
        QFETCH(QString, window);
        TestDataFolder data;
        // An update host where nothing answers, so the check gives up at once.
        QTcpServer probe;
        // Listening without naming a port lets the system choose a free one.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        QSettings(SettingsFilePath(), QSettings::IniFormat)
            .setValue(QStringLiteral("Update/Host"),
                      QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort()));
        // Closed only after its port was written to the settings, since a closed server no longer
        // reports one. From here on a connection to that port is refused.
        probe.close();
        AppState.Role = QStringLiteral("医生");
        MessageRecorder messages;
        WindowRecorder windows;
        MainWindow main;
        QAction* action = main.Entry(entry);
        // The pointer is tested first, so an unknown entry fails the test instead of crashing it.
        QVERIFY(action && action->isEnabled());
        action->trigger();
        QCOMPARE(windows.ClassNames(), QStringList{window});
        QVERIFY(windows.opened[0].modal);
    }

    void backOfficeOpensBesideTheMainWindow() {
        TestDataFolder data;
        AppState.Role = QStringLiteral("管理员");
        MessageRecorder messages;
        WindowRecorder windows;
        MainWindow main;
        QVERIFY(main.超级按钮后台管理->isEnabled());
        main.超级按钮后台管理->click();
        QCOMPARE(windows.ClassNames(), QStringList{"BackOfficeWindow"});
        QVERIFY(!windows.opened[0].modal);
        QVERIFY(windows.opened[0].window->isVisible());
        // This window is not modal, so it is still open when click() returns; the test ends it
        // before the main window and the recorder go out of scope.
        delete windows.opened[0].window;
    }
};

QTEST_MAIN(MainWindowToolsTest)
#include "app_main_window_tools.moc"
