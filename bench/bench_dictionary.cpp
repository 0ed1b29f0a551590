// The dictionary search on a two-letter short code over the ten-year data file's drugs: the
// window's listing (query and grid fill) beside the bare SQL of the same statement.
#include "bench/support/BareSql.h"
#include "bench/support/TenYearData.h"
#include "bench/support/Timing.h"
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include "core/ui/Grid.h"
#include "pharmacy/DrugDictionaryWindow.h"
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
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
    probe.Open(QStringLiteral("select count(*) from 药品字典"));
    const qint64 drugs = probe.ReadInteger(1);
    probe.Open(QStringLiteral(
        "select 商品名简码 from 药品字典 where length(商品名简码) >= 2 order by 药品ID limit 1"));
    const QString code = probe.ReadText(1).left(2);
    probe.Close();

    DrugDictionaryWindow window;
    window.编辑框药品名称->setText(code);
    window.ListDrugDictionary(); // warm
    const int listed = window.高级表格1->RowCount() - 1;
    const double windowMs = MedianMs(kRounds, [&] { window.ListDrugDictionary(); });

    const QByteArray sql = DrugDictionaryWindow::SearchStatement().toUtf8();
    const QByteArray value = DrugDictionaryWindow::SearchValue(code).toUtf8();
    const int bareRows = StepReadingEveryColumn(file.Handle(), sql, {value});
    const double bareMs = MedianMs(kRounds, [&] { StepReadingEveryColumn(file.Handle(), sql, {value}); });

    std::printf("dictionary search on \"%s\" over %lld drugs: %d found (bare SQL %d)\n", qPrintable(code),
                drugs, listed, bareRows);
    std::printf("  window listing  %8.3f ms (median of %d)\n", windowMs, kRounds);
    std::printf("  bare SQL        %8.3f ms\n", bareMs);
    std::printf("  ratio           %8.2f   (aim: under 30 ms, within 3 times)\n",
                bareMs > 0 ? windowMs / bareMs : 0.0);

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
    return listed == bareRows ? 0 : 1;
}
