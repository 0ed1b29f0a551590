// Logging in: accounts matched by exact name and stored password, the role taken from the
// matching row, the keyboard road, and a data file that cannot be opened.
#include "core/LoginWindow.h"
#include "core/MainWindow.h"
#include "core/ProgramFolder.h"
#include "core/data/StoredPassword.h"
#include "core/ui/MessageBox.h"
#include "tests/support/TestSupport.h"
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Runs the login window on a TestDataFolder and checks what an attempt leaves behind: recorded
// message boxes, the name and role in AppState, and whether a main window exists. TypeAndLogin
// fills the fields and clicks; keyboardRoad and failedAttemptReturnsToUserName send key events
// instead. The recorders are created before the attempt, since the checks read what they collected
// during it. MainWindow::Instance() is shared by the whole process, so cleanup clears it between
// tests.
class LoginTest : public QObject {
    Q_OBJECT

    static void SetAccount(TestDataFolder& data, int number, const QString& name, const QString& stored,
                           const QString& role) {
        // The values fill the question marks in this order, so number goes last although it comes
        // first in the signature. An update that matches no row changes nothing, so the number
        // must be that of an existing account.
        data.Exec(QStringLiteral("update admin set 用户名 = ?, 密码 = ?, 权限 = ? where 编号 = ?"),
                  {name, stored, role, number});
    }

    // Types into the window and presses 登  录; the main window, if one opens, is returned.
    static void TypeAndLogin(LoginWindow& login, const QString& name, const QString& password) {
        // setText replaces what an earlier attempt left, so one window can be used for several
        // attempts.
        login.编辑框用户名->setText(name);
        login.编辑框密码->setText(password);
        login.超级按钮登录->click();
    }

  private slots:
    // QtTest calls this after each test function and each data row. Without it, a main window
    // opened by one row would fail the next row that expects none. Deleting null does nothing, so
    // refused logins need no special case.
    void cleanup() { delete MainWindow::Instance(); }

    void accountMatching_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("role"); // empty: no login
        QTest::newRow("first namesake") << "same"
                                        << "one"
                                        << "管理员";
        // Both accounts are called "same", so the password decides: "two" does not fit account 1,
        // and the search must go on to account 2 and take its role.
        QTest::newRow("second namesake") << "same"
                                         << "two"
                                         << "领导";
        QTest::newRow("plain password, exact") << "plain"
                                               << "Secret"
                                               << "医生";
        QTest::newRow("plain password, other case") << "plain"
                                                    << "secret"
                                                    << "";
        // The password is right for "same", so only the case of the name can cause the refusal.
        QTest::newRow("name in other case") << "SAME"
                                            << "one"
                                            << "";
        QTest::newRow("hashed password") << "admin"
                                         << "123456"
                                         << "管理员";
        // One digit longer than the stored password, so a comparison of the beginning alone would
        // wrongly accept it.
        QTest::newRow("wrong password") << "admin"
                                        << "1234567"
                                        << "";
    }
    void accountMatching() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, role);
        TestDataFolder data;
        // Number 4 keeps this account apart from 1 to 3, which are rewritten below. Accounts 1, 2
        // and 4 store a hash and account 3 plain text, so both stored forms pass through the same
        // login.
        data.Exec(
            QStringLiteral("insert into admin (编号, 用户名, 密码, 权限) values (4, 'admin', ?, '管理员')"),
            {HashPassword(QStringLiteral("123456"))});
        SetAccount(data, 1, QStringLiteral("same"), HashPassword(QStringLiteral("one")),
                   QStringLiteral("管理员"));
        SetAccount(data, 2, QStringLiteral("same"), HashPassword(QStringLiteral("two")),
                   QStringLiteral("领导"));
        SetAccount(data, 3, QStringLiteral("plain"), QStringLiteral("Secret"), QStringLiteral("医生"));
        MessageRecorder messages;
        WindowRecorder windows;
        LoginWindow login;
        TypeAndLogin(login, name, password);
        if (role.isEmpty()) {
            QVERIFY(!MainWindow::Instance());
            QCOMPARE(messages.Texts(), QStringList{QStringLiteral("用户名或密码错误!")});
            // 48 is the warning icon with 确定 alone, as the rows of MessageBoxTest show.
            QCOMPARE(messages.boxes[0].flags, 48);
            QCOMPARE(messages.boxes[0].title, QStringLiteral("登录失败!"));
            QVERIFY(login.编辑框用户名->text().isEmpty());
            QVERIFY(login.编辑框密码->text().isEmpty());
            QVERIFY(AppState.Role.isEmpty());
        } else {
            QVERIFY(messages.boxes.isEmpty());
            QCOMPARE(AppState.Role, role);
            QCOMPARE(AppState.UserName, name);
            QVERIFY(MainWindow::Instance());
            // The whole list is compared, so a second window of any recorded class would fail here
            // too.
            QCOMPARE(windows.ClassNames(), QStringList{QStringLiteral("MainWindow")});
            // A dialog's result is 0, Rejected, until it is accepted, so this shows that the login
            // window closed itself with success.
            QCOMPARE(login.result(), int(QDialog::Accepted));
        }
    }

    void emptyAttemptOnEmptyTableDoesNothing() {
        TestDataFolder data;
        data.Exec(QStringLiteral("delete from admin"));
        MessageRecorder messages;
        LoginWindow login;
        // With no account in the table and both fields empty, the click must stay silent.
        TypeAndLogin(login, QString(), QString());
        QVERIFY(messages.boxes.isEmpty());
        // A name alone makes it a real attempt, even with an empty password. The list below holds
        // one text, so the first click added none.
        TypeAndLogin(login, QStringLiteral("admin"), QString());
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("用户名或密码错误!")});
    }

    void unreadableDataFileIsNamed_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("missing file") << "missing";
        QTest::newRow("wrong data-file password") << "password";
        QTest::newRow("empty file") << "empty";
    }
    void unreadableDataFileIsNamed() {
        QFETCH(QString, how);
        TestDataFolder data;
        // The "password" row needs its file intact; the other two rows first take the file away.
        if (how != "password") {
            // Handles are closed before the removal, because Windows does not normally delete a
            // file that is still open.
            data.File().Close();
            DataFile::CloseAllHandles();
            QVERIFY(QFile::remove(DataFilePath()));
        }
        if (how == "empty") {
            // Opening for writing creates the file with no bytes in it, and the QFile closes it at
            // the end of this block.
            QFile empty(DataFilePath());
            QVERIFY(empty.open(QIODevice::WriteOnly));
        }
        MessageRecorder messages;
        LoginWindow login;
        if (how == "password") AppState.DataFilePassword = QStringLiteral("wrong");
        TypeAndLogin(login, QStringLiteral("admin"), QStringLiteral("123456"));
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("数据文件无法打开：") + DataFilePath()});
        QCOMPARE(messages.boxes[0].flags, 16);
        QVERIFY(!MainWindow::Instance());
        // SQLite can create a missing file when it opens one, so this checks that a failed login
        // leaves no new file behind.
        QCOMPARE(QFile::exists(DataFilePath()), how != "missing");
        if (how == "empty") QCOMPARE(QFileInfo(DataFilePath()).size(), 0); // left as it was
    }

    // Another program holding a lock on the file for longer than the busy time: named as such,
    // not as a file that cannot be read; once it lets go, the login gets in.
    void busyDataFileIsNamed() {
        TestDataFolder data;
        // Closed so that the login has to connect afresh while the other program holds its lock.
        DataFile::CloseAllHandles();
        // 200 ms keeps the wait for the lock short. The setting is static and outlives this test,
        // hence the 5000 at the end.
        DataFile::SetBusyTimeout(200);
        MessageRecorder messages;
        WindowRecorder windows;
        LoginWindow login;
        {
            OtherConnection browser;
            // EXCLUSIVE matters: in SQLite's rollback-journal modes it keeps other connections
            // from reading too, while a mere reserved write lock would still let the login read
            // the accounts.
            browser.Exec(QStringLiteral("BEGIN EXCLUSIVE"));
            TypeAndLogin(login, QStringLiteral("admin"), QStringLiteral("123456"));
            browser.Exec(QStringLiteral("COMMIT"));
        }
        QCOMPARE(
            messages.Texts(),
            QStringList{QStringLiteral("数据文件正被其他程序使用，请关闭该程序后重试：") + DataFilePath()});
        QVERIFY(!MainWindow::Instance());
        // The same window tries again after the COMMIT, so a refusal for a busy file must leave it
        // usable. The count of one box below proves that this attempt added no message.
        TypeAndLogin(login, QStringLiteral("admin"), QStringLiteral("123456"));
        QVERIFY(MainWindow::Instance());
        QCOMPARE(messages.boxes.size(), 1);
        DataFile::SetBusyTimeout(5000);
    }

    // An unknown name is checked against a hash as a known one is, with the same limits, so the
    // time of a refusal does not tell which names exist (bench_login compares the times).
    void unknownNameIsCheckedLikeAKnownOne() {
        const QString made = HashPassword(QStringLiteral("x"));
        // Cuts the hash at the first $ after "p=", which keeps the limits and drops what differs
        // from hash to hash. A made-up x$m=1,p=1$salt$sum would give x$m=1,p=1.
        const QString limits = made.left(made.indexOf(QLatin1Char('$'), made.indexOf(QLatin1String("p="))));
        QVERIFY2(DummyHash().startsWith(limits), qPrintable(DummyHash()));
        // The dummy takes the place of a missing account, so a check against it has to end in a
        // refusal, for an empty password as well.
        QVERIFY(!PasswordMatches(QString(), DummyHash()));
        QVERIFY(!PasswordMatches(QStringLiteral("123456"), DummyHash()));
    }

    void keyboardRoad() {
        TestDataFolder data;
        MessageRecorder messages;
        WindowRecorder windows;
        LoginWindow login;
        login.show();
        login.activateWindow();
        // hasFocus() is true only in the active window, so the focus checks below would fail
        // without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&login));
        login.编辑框用户名->setFocus();
        QTest::keyClicks(login.编辑框用户名, QStringLiteral("doctor"));
        // Return does two jobs on this road: in the two fields it moves the focus on, and on the
        // button it logs in.
        QTest::keyClick(login.编辑框用户名, Qt::Key_Return);
        QVERIFY(login.编辑框密码->hasFocus());
        QTest::keyClicks(login.编辑框密码, QStringLiteral("123456"));
        QTest::keyClick(login.编辑框密码, Qt::Key_Return);
        QVERIFY(login.超级按钮登录->hasFocus());
        QTest::keyClick(login.超级按钮登录, Qt::Key_Return);
        QCOMPARE(AppState.Role, QStringLiteral("医生"));
        QVERIFY(MainWindow::Instance());
    }

    void failedAttemptReturnsToUserName() {
        TestDataFolder data;
        MessageRecorder messages;
        LoginWindow login;
        login.show();
        login.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&login));
        login.编辑框用户名->setText(QStringLiteral("doctor"));
        login.编辑框密码->setText(QStringLiteral("bad"));
        login.超级按钮登录->setFocus();
        QTest::keyClick(login.超级按钮登录, Qt::Key_Return);
        QCOMPARE(messages.boxes.size(), 1);
        QVERIFY(login.编辑框用户名->hasFocus());
        // The option must still be on after the refusal, so that Return leads through the fields
        // again on the next attempt.
        QVERIFY(login.EnterOption()->IsOn());
        QVERIFY(login.编辑框用户名->text().isEmpty() && login.编辑框密码->text().isEmpty());
    }

    void changeUser() {
        TestDataFolder data;
        MessageRecorder messages;
        // Set by hand, since no login has run here; these are the values that a cancelled change
        // must leave alone.
        AppState.Role = QStringLiteral("管理员");
        AppState.UserName = QStringLiteral("admin");
        // Not deleted in this test: cleanup does it through Instance().
        auto* main = new MainWindow();
        {
            // 更改用户 then 取 消: nothing changes.
            WindowRecorder windows;
            // Registered before the trigger, because the login window opens and is answered while
            // trigger() runs.
            windows.On(QStringLiteral("LoginWindow"),
                       [](QWidget* w) { Child<QPushButton>(w, QStringLiteral("超级按钮取消"))->click(); });
            main->Entry(QStringLiteral("更改用户"))->trigger();
            QCOMPARE(AppState.UserName, QStringLiteral("admin"));
            QCOMPARE(AppState.Role, QStringLiteral("管理员"));
        }
        {
            // 更改用户 then a login as another account: the new role, no second main window.
            WindowRecorder windows;
            windows.On(QStringLiteral("LoginWindow"), [](QWidget* w) {
                // The cast holds because this handler is registered for the class name LoginWindow
                // alone.
                TypeAndLogin(*static_cast<LoginWindow*>(w), QStringLiteral("leader"),
                             QStringLiteral("123456"));
            });
            main->Entry(QStringLiteral("更改用户"))->trigger();
            QCOMPARE(AppState.Role, QStringLiteral("领导"));
            // A second main window would show up in this list as another entry; the next check
            // shows that the first one is still the instance.
            QCOMPARE(windows.ClassNames(), QStringList{QStringLiteral("LoginWindow")});
            QCOMPARE(MainWindow::Instance(), main);
        }
        QVERIFY(messages.boxes.isEmpty());
    }
};

QTEST_MAIN(LoginTest)
#include "core_login.moc"
