// Logging in while a second program saves into the same data file all the time: every login
// gets in, and every save of the other program is stored. Run with --keep-saving FOLDER, this
// program is that other program.
#include "core/AppState.h"
#include "core/LoginWindow.h"
#include "core/MainWindow.h"
#include "core/data/RecordSet.h"
#include "tests/support/TestSupport.h"
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QtTest>
#include <cstdio>

namespace {
// Saves suppliers, two rows a transaction, until the stop file appears in the folder (at most a
// minute), then prints how many saves were stored and how many failed.
int KeepSavingInto(DataFile& file, const QString& folder) {
    RecordSet set(file);
    int stored = 0;
    int failed = 0;
    QElapsedTimer running;
    running.start();
    while (!StopAsked(folder) && running.elapsed() < 60000) {
        Transaction unit(file);
        const bool ok = unit.IsActive() &&
                        set.Open(QStringLiteral("insert into 供货商 (供货商全称) values (?)"), {stored}) &&
                        set.Open(QStringLiteral("insert into 供货商 (供货商全称) values (?)"), {stored}) &&
                        unit.Commit();
        ok ? ++stored : ++failed;
        if (stored == 1 && ok) {
            std::printf("saving\n");
            std::fflush(stdout);
        }
        QThread::msleep(2); // a busy clinic, not a loop that never lets go
    }
    std::printf("stored %d failed %d\n", stored, failed);
    return 0;
}
} // namespace

class LoginSecondProcessTest : public QObject {
    Q_OBJECT
  private slots:
    void everyLoginGetsInWhileAnotherProgramSaves() {
        TestDataFolder data;
        KeepSavingProgram saver(data.Folder());
        QVERIFY(saver.Started());

        MessageRecorder messages;
        WindowRecorder windows;
        constexpr int logins = 12;
        int gotIn = 0;
        for (int i = 0; i < logins; ++i) {
            // Each login connects afresh, key check included, as a newly started program does.
            DataFile::CloseAllHandles();
            LoginWindow login;
            login.编辑框用户名->setText(QStringLiteral("admin"));
            login.编辑框密码->setText(QStringLiteral("123456"));
            login.超级按钮登录->click();
            if (MainWindow::Instance()) ++gotIn;
            delete MainWindow::Instance();
        }

        const QString report = saver.Stop();
        QCOMPARE(messages.Texts(), QStringList());
        QCOMPARE(gotIn, logins);
        QVERIFY2(report.startsWith(QStringLiteral("stored ")) && report.endsWith(QStringLiteral(" failed 0")),
                 qPrintable(report));
        const int stored = report.section(QLatin1Char(' '), 1, 1).toInt();
        OtherConnection fresh;
        QCOMPARE(fresh.Scalar(QStringLiteral("select count(*) from 供货商")), QString::number(2 * stored));
    }
};

int main(int argc, char** argv) {
    return RunTestsOrKeepSaving(
        argc, argv, [] { return new LoginSecondProcessTest; }, KeepSavingInto);
}

#include "core_login_second_process.moc"
