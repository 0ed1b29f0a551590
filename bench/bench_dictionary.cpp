// The whole drug dictionary with one drug named by 10,000 characters: the window's list, sorted by
// a GBK key made once per row, beside the same statement sorted by the GBK collation, which
// converts both names at every comparison. (The dictionary's search is timed in bench_lists.)
#include "bench/support/BareSql.h"
#include "bench/support/TenYearData.h"
#include "bench/support/Timing.h"
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include "core/ui/Grid.h"
#include "pharmacy/DrugDictionaryWindow.h"
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseTenYearDataFile();

    DataFile file;
    if (!file.Connect()) {
        std::fprintf(stderr, "cannot open the ten-year data file\n");
        return 1;
    }
    // One drug named by 10,000 characters, on a copy: the whole list, sorted by a GBK key made
    // once per row, beside the same list sorted by the GBK collation, which converts both names
    // at every comparison.
    QTemporaryDir copy;
    if (!UseCopyOfTenYearDataFile(copy.path())) {
        std::fprintf(stderr, "cannot copy the ten-year data file\n");
        return 1;
    }
    DataFile copied;
    RecordSet insert(copied);
    if (!copied.Connect() || !insert.Open(QStringLiteral("insert into 药品字典 (商品名) values (?)"),
                                          {QString(10000, QChar(0x8461))})) {
        std::fprintf(stderr, "cannot add the long name\n");
        return 1;
    }
    DrugDictionaryWindow all;
    constexpr int kLongRounds = 5;
    const double keyMs = MedianMs(kLongRounds, [&] { all.ListDrugDictionary(); });
    QByteArray collated = DrugDictionaryWindow::SearchStatement().toUtf8();
    collated.replace("gbk_key(商品名)", "商品名 collate GBK");
    const double collationMs = MedianMs(
        kLongRounds, [&] { StepReadingEveryColumn(copied.Handle(), collated, {QByteArrayLiteral("%%")}); });
    std::printf("whole list of %d drugs, one named by 10,000 characters (median of %d)\n",
                all.高级表格1->RowCount() - 1, kLongRounds);
    std::printf("  window, sorted by the GBK key   %8.1f ms\n", keyMs);
    std::printf("  bare SQL, GBK collation         %8.1f ms\n", collationMs);
    return 0;
}
