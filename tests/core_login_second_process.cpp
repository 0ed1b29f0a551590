// Logging in while a second program saves into the same data file all the time: every login
// gets in, and every save of the other program is stored. Run with --keep-saving FOLDER, this
// program is that other program.
#include "core/AppState.h"
#include "core/LoginWindow.h"
#include "core/MainWindow.h"
#include "core/ProgramFolder.h"
#include "core/Settings.h"
#include "core/data/RecordSet.h"
#include "tests/support/TestSupport.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QtTest>
#include <cstdio>

namespace {
const char* const KeepSaving = "--keep-saving";
const char* const StopFile = "stop";

// Saves suppliers, two rows a transaction, until the stop file appears in the folder (at most a
// minute), then prints how many saves were stored and how many failed.
int KeepSavingInto(const QString& folder) {
    SetProgramFolder(folder);
    AppState.DataFilePassword = DataFilePasswordSetting();
    DataFile file;
    if (!file.Connect()) return 2;
    RecordSet set(file);
    int stored = 0;
    int failed = 0;
    QElapsedTimer running;
    running.start();
    while (!QFile::exists(QDir(folder).filePath(StopFile)) && running.elapsed() < 60000) {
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
        QProcess saver;
        saver.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(KeepSaving), data.Folder()});
        QVERIFY(saver.waitForStarted());
        QVERIFY(saver.waitForReadyRead(10000));
        QCOMPARE(saver.readLine().trimmed(), QByteArray("saving"));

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

        QFile stop(QDir(data.Folder()).filePath(StopFile));
        QVERIFY(stop.open(QIODevice::WriteOnly));
        stop.close();
        QVERIFY(saver.waitForFinished(20000));
        const QString report = QString::fromLatin1(saver.readAll()).trimmed();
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
    if (argc == 3 && qstrcmp(argv[1], KeepSaving) == 0) {
        QCoreApplication app(argc, argv);
        return KeepSavingInto(QString::fromLocal8Bit(argv[2]));
    }
    QApplication app(argc, argv);
    LoginSecondProcessTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "core_login_second_process.moc"
