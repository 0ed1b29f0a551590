// 退出 of the main window ends the program at once, without the question that closing asks.
// On its own: once the program has been told to end, no later event loop of this process runs.
#include "core/MainWindow.h"
#include "core/ui/MessageBox.h"
#include "tests/support/TestSupport.h"
#include <QAction>
#include <QEventLoop>
#include <QTimer>
#include <QtTest>

class MainExitTest : public QObject {
    Q_OBJECT

  private slots:
    void exitEndsAtOnceWithoutAQuestion() {
        TestDataFolder data;
        MessageRecorder messages;
        messages.Answer(MessageCancel); // a question, if one came, would keep the program running
        auto* main = new MainWindow();
        main->show();
        QEventLoop program;
        QTimer::singleShot(0, main, [main] { main->Entry(QStringLiteral("退出"))->trigger(); });
        QTimer::singleShot(5000, &program, [&program] { program.exit(99); });
        QCOMPARE(program.exec(), 0);
        QVERIFY(messages.boxes.isEmpty());
        delete main;
    }
};

QTEST_MAIN(MainExitTest)
#include "core_main_exit.moc"
