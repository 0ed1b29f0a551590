// From reception, an ordinary user reaches the registration query through the permission
// prompt; the query opens beside the modal reception and takes the user's typing there.
#include "app/AllWindows.h"
#include "core/MainWindow.h"
#include "reception/ReceptionWindow.h"
#include "records/RegistrationQueryWindow.h"
#include "tests/support/TestSupport.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

class ReceptionToRecordsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { RegisterAllWindows(); }

    void visitRecordsBesideReception() {
        TestDataFolder data;
        AppState.Role = QStringLiteral("医生");
        MessageRecorder messages;
        WindowRecorder windows;
        MainWindow main;
        main.show();
        windows.On(QStringLiteral("PermissionPromptWindow"),
                   [](QWidget* prompt) { TypePermissionPassword(prompt, "8888"); });
        QPointer<QWidget> query;
        windows.On(QStringLiteral("ReceptionWindow"), [&](QWidget* w) {
            auto* reception = static_cast<ReceptionWindow*>(w);
            QVERIFY(reception->按钮查看记录->isEnabled());
            reception->按钮查看记录->click();
            query = windows.Last(QStringLiteral("RegistrationQueryWindow"));
            QVERIFY(query);
            QVERIFY(QApplication::activeModalWidget() == reception);
            // Typed through the window system, which drops keys for windows a modal one blocks.
            auto* name = Child<QLineEdit>(query, QStringLiteral("编辑框姓名"));
            name->setFocus();
            for (char c : {'z', 's'})
                QTest::keyClick(query->windowHandle(), c);
            QCOMPARE(name->text(), QStringLiteral("zs"));
        });
        Child<QToolButton>(&main, QStringLiteral("超级按钮jiezhen"))->click();
        QCOMPARE(windows.ClassNames(),
                 (QStringList{"ReceptionWindow", "PermissionPromptWindow", "RegistrationQueryWindow"}));
        QVERIFY(messages.boxes.isEmpty());
    }
};

QTEST_MAIN(ReceptionToRecordsTest)
#include "app_reception_records.moc"
