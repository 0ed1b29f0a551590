// The registration query on ten years of visits: the full list the window shows when it opens
// (200,000 visits) and a one-month search, each beside a bare sqlite3 walk of the statement it
// runs, with the process's peak memory.
#include "bench/support/BareSql.h"
#include "bench/support/TenYearData.h"
#include "bench/support/Timing.h"
#include "core/AppState.h"
#include "core/data/DataFile.h"
#include "core/text/Text.h"
#include "core/ui/Grid.h"
#include "records/RegistrationQueryWindow.h"
#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <sys/resource.h>
#include <vector>

namespace {
constexpr int Rounds = 5;

// The statements the window runs (records/VisitQueryWindow.cpp), for the bare walks.
const char* const ListSelect =
    "select 姓名,性别,年龄,就诊日期,临床诊断,总金额,医改价总金额,欠费,门诊号 from 病历资料库";

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void Report(const char* what, double windowMs, double bareMs, double aimMs) {
    std::printf(
        "%-22s window %8.1f ms   bare SQL %8.1f ms   ratio %.2f   (aims: under %.0f ms, ratio under 3)\n",
        what, windowMs, bareMs, windowMs / bareMs, aimMs);
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseTenYearDataFile();
    if (TenYearDataMakeSeconds() > 0)
        std::printf("made the ten-year data file in %.1f s\n", TenYearDataMakeSeconds());
    AppState.Role = QStringLiteral("管理员");

    QElapsedTimer opening;
    opening.start();
    RegistrationQueryWindow window;
    const double openMs = opening.nsecsElapsed() / 1e6;
    const int listed = window.高级表格1->RowCount() - 1;
    std::printf("opening the window (connect, set-up, full list): %.1f ms, %d visits\n", openMs, listed);

    DataFile file;
    file.Connect();
    sqlite3* db = file.Handle();

    const QByteArray fullSql = QByteArray(ListSelect) + " indexed by 病历资料库_查询 order by 门诊号 desc";
    const double fullMs = MedianMs(Rounds, [&] { window.ShowAllVisits(); });
    int bareRows = 0;
    const double fullBareMs = MedianMs(Rounds, [&] { bareRows = StepReadingEveryColumn(db, fullSql, {}); });
    if (bareRows != listed)
        std::printf("warning: the bare walk read %d rows, the window listed %d\n", bareRows, listed);
    Report("full list", fullMs, fullBareMs, 1500);

    // Last month, whole.
    const QDate today = QDate::currentDate();
    const QDate from = QDate(today.year(), today.month(), 1).addMonths(-1);
    const QDate to = from.addMonths(1).addDays(-1);
    window.日期框1->setDate(from);
    window.日期框2->setDate(to);
    const QByteArray monthSql =
        QByteArray(ListSelect) +
        " where ifnull(姓名,'')||ifnull(姓名简码,'') like ? and 性别 like ? and 就诊日期 >= ? and "
        "就诊日期 < ? order by 门诊号 desc";
    const QList<QByteArray> monthTexts = {"%%", "%%", DateText(from).toUtf8(),
                                          DateText(to.addDays(1)).toUtf8()};
    const double monthMs = MedianMs(Rounds, [&] { window.SearchVisits(); });
    const int monthListed = window.高级表格1->RowCount() - 1;
    const double monthBareMs =
        MedianMs(Rounds, [&] { bareRows = StepReadingEveryColumn(db, monthSql, monthTexts); });
    if (bareRows != monthListed)
        std::printf("warning: the bare walk read %d rows, the window listed %d\n", bareRows, monthListed);
    std::printf("one month: %s to %s, %d visits\n", qPrintable(DateText(from)), qPrintable(DateText(to)),
                monthListed);
    Report("one-month search", monthMs, monthBareMs, 100);

    std::printf("peak memory: %.0f MB (aim: under 400 MB)\n", PeakMegabytes());
    std::printf("totals line: %s\n", qPrintable(window.透明标签3->text()));
    return 0;
}
