/*
 * Runs one size in this process when both numbers are given; otherwise starts this same executable
 * once for each size and counts the children that end with a non-zero code.
 */
#include "bench/support/EachSize.h"
#include <QApplication>
#include <QProcess>
#include <cstdio>
#include <utility>

int RunEachSize(int argc, char** argv, int (*run)(int visits, int years)) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 3) {
        QApplication app(argc, argv);
        return run(QString(argv[1]).toInt(), QString(argv[2]).toInt());
    }
    QCoreApplication app(argc, argv);
    int failed = 0;
    for (const auto& [visits, years] : {std::pair{20000, 1}, std::pair{200000, 10}, std::pair{1000000, 50}}) {
        std::fflush(stdout);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::number(visits), QString::number(years)});
        // Waits without a time limit, so the sizes run one after another and do not slow each
        // other down.
        child.waitForFinished(-1);
        failed += child.exitCode() != 0;
    }
    return failed;
}
