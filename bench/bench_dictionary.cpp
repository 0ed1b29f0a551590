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
#include <cstdio>

namespace {
// Rounds for each of the two medians, the window's and the bare statement's.
constexpr int kRounds = 30;
} // namespace

int main(int argc, char** argv) {
    // Has to be set before QApplication is constructed, since that is when Qt picks its platform.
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
    // Codes shorter than two letters are passed over, and the order by ID picks the same drug on
    // each run over the same file, so that runs can be compared.
    probe.Open(QStringLiteral(
        "select 商品名简码 from 药品字典 where length(商品名简码) >= 2 order by 药品ID limit 1"));
    // A code such as ABCD gives the search AB.
    const QString code = probe.ReadText(1).left(2);
    probe.Close();

    DrugDictionaryWindow window;
    // ListDrugDictionary takes no argument, so the search text has to be in the box before it is
    // called.
    window.编辑框药品名称->setText(code);
    window.ListDrugDictionary(); // warm
    // One row of the grid is the header and is not a drug.
    const int listed = window.高级表格1->RowCount() - 1;
    const double windowMs = MedianMs(kRounds, [&] { window.ListDrugDictionary(); });

    const QByteArray sql = DrugDictionaryWindow::SearchStatement().toUtf8();
    // Statement and bound value both come from the window class, so the bare run follows a change
    // of the search by itself.
    const QByteArray value = DrugDictionaryWindow::SearchValue(code).toUtf8();
    // An untimed run that gives the row count and also warms the statement's pages before the
    // timed rounds.
    const int bareRows = StepReadingEveryColumn(file.Handle(), sql, {value});
    const double bareMs = MedianMs(kRounds, [&] { StepReadingEveryColumn(file.Handle(), sql, {value}); });

    std::printf("dictionary search on \"%s\" over %lld drugs: %d found (bare SQL %d)\n", qPrintable(code),
                drugs, listed, bareRows);
    std::printf("  window listing  %8.3f ms (median of %d)\n", windowMs, kRounds);
    std::printf("  bare SQL        %8.3f ms\n", bareMs);
    // A bare time of zero would make the division meaningless, so 0.00 is printed then. Otherwise
    // 6 ms over 2.5 ms prints 2.40.
    std::printf("  ratio           %8.2f   (aim: under 30 ms, within 3 times)\n",
                bareMs > 0 ? windowMs / bareMs : 0.0);
    // The exit status tells only whether both sides found the same number of rows; a missed time
    // aim does not change it.
    return listed == bareRows ? 0 : 1;
}
