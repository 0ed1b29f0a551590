// The stock list over the ten-year data file's stock rows, in each of its three orders: the
// window's listing (query, summary and grid fill) beside the bare SQL of the same statement.
#include "bench/support/BareSql.h"
#include "bench/support/TenYearData.h"
#include "bench/support/Timing.h"
#include "core/AppState.h"
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include "core/ui/Grid.h"
#include "pharmacy/InventoryWindow.h"
#include <QApplication>
#include <QLineEdit>
#include <cstdio>

namespace {
constexpr int kRounds = 30;
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseTenYearDataFile();

    DataFile file;
    if (!file.Connect()) {
        std::fprintf(stderr, "cannot open the ten-year data file\n");
        return 1;
    }
    RecordSet probe(file);
    probe.Open(QStringLiteral("select count(*) from 库存表"));
    const qint64 stockRows = probe.ReadInteger(1);
    probe.Close();

    InventoryWindow window;
    // The value an empty search box stands for. It is bound to the bare statement in all three
    // orders, so both sides filter alike.
    const QByteArray value = InventoryWindow::SearchValue(QString()).toUtf8();
    bool same = true;
    std::printf("stock list of all %lld stock rows (medians of %d rounds, window and bare SQL in turn)\n",
                stockRows, kRounds);
    // Indexed by int(mode) below, so the texts must follow the enumerator values: None is 0,
    // ByReceived 1 and ByDispensed 2.
    const char* orders[] = {"by last change (at start)", "by received", "by dispensed"};
    for (InventoryOrder mode :
         {InventoryOrder::None, InventoryOrder::ByReceived, InventoryOrder::ByDispensed}) {
        // ListInventory takes no argument; the order reaches it through AppState, so this has to
        // precede the listing.
        AppState.InventorySortMode = mode;
        window.ListInventory(); // warm
        const int listed = window.高级表格1->RowCount() - 1;
        const QByteArray sql = InventoryWindow::ListStatement(mode).toUtf8();
        // This untimed walk warms the bare side as the call above warms the window, and yields the
        // count to compare.
        const int bareRows = StepReadingEveryColumn(file.Handle(), sql, {value});
        // Taking turns spreads a slow spell of the machine over both sides instead of loading it
        // onto one median.
        const auto [windowMs, bareMs] = AlternatingMediansMs(
            kRounds, [&] { window.ListInventory(); },
            [&] { StepReadingEveryColumn(file.Handle(), sql, {value}); });
        // One order with unequal counts keeps this false to the end, so the remaining orders are
        // still printed and the exit code is then 1.
        same = same && listed == bareRows;
        std::printf("  %-26s window %7.2f ms, bare SQL %6.2f ms, ratio %5.2f  (%d rows, bare %d)\n",
                    orders[int(mode)], windowMs, bareMs, bareMs > 0 ? windowMs / bareMs : 0.0, listed,
                    bareRows);
    }
    std::printf("  aims: under 300 ms, within 3 times the bare SQL\n");
    return same ? 0 : 1;
}
