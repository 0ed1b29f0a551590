// The time a refused login takes for a known user name with a wrong password beside an unknown
// user name: the ratio near 1 says the refusal does not tell which names exist.
#include "bench/support/Timing.h"
#include "core/AppState.h"
#include "core/LoginWindow.h"
#include "core/ProgramFolder.h"
#include "core/Settings.h"
#include "core/data/NewDataFile.h"
#include "core/ui/MessageBox.h"
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

namespace {
constexpr int kRounds = 21;
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    SetProgramFolder(folder.path());
    QString error;
    if (!MakeNewDataFile(DataFilePath(), DataFilePasswordSetting(), &error)) {
        std::fprintf(stderr, "cannot make the data file: %s\n", qPrintable(error));
        return 1;
    }
    int refusals = 0;
    SetMessageResponder([&refusals](const QString& text, int, const QString&) {
        if (text == QStringLiteral("用户名或密码错误!")) ++refusals;
        return int(MessageOk);
    });

    LoginWindow login;
    const auto attempt = [&login](const QString& name) {
        login.编辑框用户名->setText(name);
        login.编辑框密码->setText(QStringLiteral("wrong password"));
        login.Login();
    };
    attempt(QStringLiteral("admin")); // connects once, as the first attempt of a session does
    refusals = 0;
    const double known = MedianMs(kRounds, [&] { attempt(QStringLiteral("admin")); });
    const double unknown = MedianMs(kRounds, [&] { attempt(QStringLiteral("nobody")); });
    if (refusals != 2 * kRounds) {
        std::fprintf(stderr, "expected %d refusals, got %d\n", 2 * kRounds, refusals);
        return 1;
    }
    std::printf("refused login, median of %d\n", kRounds);
    std::printf("  known name, wrong password  %8.1f ms\n", known);
    std::printf("  unknown name                %8.1f ms\n", unknown);
    std::printf("  ratio known / unknown       %8.2f\n", known / unknown);
    return 0;
}
