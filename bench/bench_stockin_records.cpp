// The stock-in records on the ten-year data file: the full list (every stock-in line, newest
// first, into the grid with the summary line) beside a bare sqlite3 walk of the statement it runs.
#include "bench/support/BareSql.h"
#include "bench/support/TenYearData.h"
#include "bench/support/Timing.h"
#include "core/AppState.h"
#include "core/data/DataFile.h"
#include "core/ui/Grid.h"
#include "pharmacy/StockInRecordsWindow.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int Rounds = 15;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The statement of the window's full list (pharmacy/StockInRecordsWindow.cpp).
const char* const FullListSql =
    "select 药品ID,商品名,通用名,商品名简码,通用名简码,规格,剂型,生产厂家,批准文号,采购单价,采购数量,单位,"
    "处方价,医改价,批号,有效期,票据日期,供货单位,入库日期,票据号码,现有库存,合计价格,ID from 药品入库 "
    "order by ID";
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseTenYearDataFile();
    if (TenYearDataMakeSeconds() > 0)
        std::printf("made the ten-year data file in %.1f s\n", TenYearDataMakeSeconds());

    QElapsedTimer opening;
    opening.start();
    StockInRecordsWindow window;
    const double openMs = opening.nsecsElapsed() / 1e6;
    const int listed = window.高级表格1->RowCount() - 1;
    std::printf("opening the window (connect, set-up, full list): %.1f ms, %d lines\n", openMs, listed);

    DataFile file;
    file.Connect();
    // Window and bare walk take turns, so that both meet the same load on a shared machine; the
    // ratio is the median of the rounds' ratios.
    std::vector<double> windowTimes, bareTimes, ratios;
    for (int round = 0; round < Rounds; ++round) {
        const double windowMs = MedianMs(1, [&] { window.ShowAllStockInRecords(); });
        int bareRows = 0;
        const double bareMs =
            MedianMs(1, [&] { bareRows = StepReadingEveryColumn(file.Handle(), FullListSql); });
        if (bareRows != window.高级表格1->RowCount() - 1) {
            std::fprintf(stderr, "the bare walk read %d rows, the window listed %d\n", bareRows,
                         window.高级表格1->RowCount() - 1);
            return 1;
        }
        windowTimes.push_back(windowMs);
        bareTimes.push_back(bareMs);
        ratios.push_back(windowMs / bareMs);
    }
    std::printf(
        "full list: window %.1f ms   bare SQL %.1f ms   ratio %.2f   (medians of %d rounds; aims: under "
        "300 ms, ratio under 3)\n",
        Median(windowTimes), Median(bareTimes), Median(ratios), Rounds);
    std::printf("summary line: %s\n", qPrintable(window.透明标签6->text()));
    return 0;
}
