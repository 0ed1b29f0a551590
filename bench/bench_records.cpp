// The registration query on data files of 20,000, 200,000 and 1,000,000 visits (one, ten and
// fifty years at the same pace): opening the window with its full list, the full list after
// 显示全部, a name and a short code searched over every year, and a one-month search, each beside
// a bare sqlite3 walk of the statement the window read, with the ratio and the peak memory. The
// times are the window's own work (built with its list, or the button's handler); painting the
// window is timed apart.
//   bench_records                      every size, each in a process of its own
//   bench_records VISITS YEARS         one size
#include "bench/support/BareSql.h"
#include "bench/support/EachSize.h"
#include "bench/support/TenYearData.h"
#include "core/AppState.h"
#include "core/data/DataFile.h"
#include "core/data/DataFileFormat.h"
#include "core/text/Text.h"
#include "core/ui/Grid.h"
#include "records/RegistrationQueryWindow.h"
#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sqlite3.h>
#include <sys/resource.h>
#include <vector>

namespace {
struct Times {
    double best, median;
};

Times Measure(int rounds, const std::function<void()>& before, const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        before();
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

// The window's statement, bare (bench/support/BareSql.h).
int WalkBare(sqlite3* db, const VisitQueryWindow::ListQuery& query) {
    return StepReadingEveryColumn(db, query.sql.toUtf8(), query.params);
}

// A connection of its own, keyed, with the program's cache size: nothing of the file is in its
// page cache yet.
sqlite3* OpenCold() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(TenYearDataFile()).constData(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    KeyDataFile(db, TenYearDataPassword());
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA cache_size = -32000", nullptr, nullptr, nullptr);
    return db;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

QString IndexOf(const VisitQueryWindow::ListQuery& query) {
    const qsizetype at = query.sql.indexOf(QStringLiteral("indexed by "));
    return at < 0 ? QStringLiteral("(as SQLite chooses)") : query.sql.mid(at + 11).section(' ', 0, 0);
}

struct Step {
    const char* what;
    Times window, bare;
    int rows;
    double aimMs; // 0: none at this size
    QString index;
};

void Print(const Step& s) {
    const double ratio = s.window.median / s.bare.median;
    const double bestRatio = s.window.best / s.bare.best;
    QString aim = s.aimMs > 0 ? QStringLiteral("under %1 ms: %2")
                                    .arg(s.aimMs)
                                    .arg(s.window.median < s.aimMs ? "met" : "NOT met")
                              : QStringLiteral("no time aim");
    aim += QStringLiteral("; ratio (of medians) under 2: %1").arg(ratio < 2 ? "met" : "NOT met");
    std::printf(
        "  %-38s %8.1f / %8.1f ms   %8.1f / %8.1f ms   %4.2f / %4.2f   %8d   %s\n    read through %s\n",
        s.what, s.window.best, s.window.median, s.bare.best, s.bare.median, bestRatio, ratio, s.rows,
        qPrintable(aim), qPrintable(s.index));
}

int RunSize(int visits, int years) {
    SetTenYearDataSize({visits, years});
    UseTenYearDataFile();
    AppState.Role = QStringLiteral("管理员");
    const bool large = visits >= 1000000, middle = visits >= 200000 && !large;
    const int rounds = large ? 5 : 9;
    std::printf("\n%s\n", qPrintable(TenYearDataLine()));
    std::printf("  %-38s %-21s   %-21s   %-11s   %8s\n", "step (best / median of rounds)", "window",
                "bare SQL", "ratio", "visits");

    // Opening as from the main window, whose connection is open but has read no visit yet.
    std::vector<Step> steps;
    VisitQueryWindow::ListQuery openedWith;
    DataFile held;
    int listed = 0;
    std::vector<double> paints;
    Times opening = Measure(
        rounds,
        [&] {
            DataFile::CloseAllHandles();
            held.Connect();
        },
        [&] {
            RegistrationQueryWindow w;
            listed = w.高级表格1->RowCount() - 1;
            openedWith = w.LastListQuery();
            // Shown and painted once: not the data's work, so timed apart.
            QElapsedTimer paint;
            paint.start();
            w.show();
            QApplication::processEvents();
            paints.push_back(paint.nsecsElapsed() / 1e6);
        });
    int bareRows = 0;
    sqlite3* cold = nullptr;
    Times openingBare = Measure(
        rounds,
        [&] {
            if (cold) sqlite3_close_v2(cold);
            cold = OpenCold();
        },
        [&] { bareRows = WalkBare(cold, openedWith); });
    sqlite3_close_v2(cold);
    if (bareRows != listed)
        std::printf("  warning: the bare walk read %d rows, the window listed %d\n", bareRows, listed);
    steps.push_back({"opening the window with its full list", opening, openingBare, listed,
                     large    ? 1000.0
                     : middle ? 250.0
                              : 0.0,
                     IndexOf(openedWith)});

    RegistrationQueryWindow window;
    window.show();
    QApplication::processEvents();
    sqlite3* db = held.Handle();
    auto step = [&](const char* what, double aimMs, const std::function<void()>& click) {
        // The handler; the repaint that follows is the same at every size and left out.
        const Times shown = Measure(
            rounds, [] { QApplication::processEvents(); }, click);
        QApplication::processEvents();
        const VisitQueryWindow::ListQuery query = window.LastListQuery();
        const int rows = window.高级表格1->RowCount() - 1;
        const Times bare = Measure(
            rounds, [] {}, [&] { bareRows = WalkBare(db, query); });
        if (bareRows != rows)
            std::printf("  warning: the bare walk read %d rows, the window listed %d\n", bareRows, rows);
        steps.push_back({what, shown, bare, rows, aimMs, IndexOf(query)});
    };
    step("the full list after 显示全部", 0, [&] { window.按钮显示全部->click(); });
    const double peakWithFullList = PeakMegabytes();

    const QDate today = QDate::currentDate();
    auto searchAllYears = [&](const char* text) {
        window.编辑框姓名->setText(QString::fromUtf8(text));
        window.日期框1->setDate(QDate(1970, 1, 1));
        window.日期框2->setDate(today);
        window.按钮查找->click();
    };
    const double searchAim = large ? 1000.0 : middle ? 250.0 : 0.0;
    step("a name (张), 1970 to today", searchAim, [&] { searchAllYears("张"); });
    step("a short code (ZW), 1970 to today", searchAim, [&] { searchAllYears("ZW"); });
    const QDate from = QDate(today.year(), today.month(), 1).addMonths(-1);
    step("last month, nothing typed", visits >= 200000 ? 20.0 : 0.0, [&] {
        window.编辑框姓名->clear();
        window.日期框1->setDate(from);
        window.日期框2->setDate(from.addMonths(1).addDays(-1));
        window.按钮查找->click();
    });

    for (const Step& s : steps)
        Print(s);
    std::sort(paints.begin(), paints.end());
    std::printf("  showing the opened window (first paint, not in the times above): %.1f ms\n",
                paints[paints.size() / 2]);
    std::printf("  peak memory with the full list: %.0f MB", peakWithFullList);
    if (large) std::printf(" (aim under 200 MB: %s)", peakWithFullList < 200 ? "met" : "NOT met");
    std::printf("\n");
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    return RunEachSize(argc, argv, RunSize);
}
