// Every list of the program but the registration query (bench_records) on data files of 20,000,
// 200,000 and 1,000,000 visits: each window's listing (query, grid fill, summary) beside the bare
// SQL of the statement it read, timed in turn round by round, with the ratio of the medians.
//   bench_lists                      every size, each in a process of its own
//   bench_lists VISITS YEARS         one size
#include "bench/support/BareSql.h"
#include "bench/support/EachSize.h"
#include "bench/support/TenYearData.h"
#include "bench/support/Timing.h"
#include "core/AppState.h"
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include "core/text/Text.h"
#include "core/ui/Grid.h"
#include "pharmacy/DrugDictionaryWindow.h"
#include "pharmacy/InventoryWindow.h"
#include "pharmacy/StockAlarmWindow.h"
#include "pharmacy/StockInDrugPickerWindow.h"
#include "pharmacy/StockInRecordsWindow.h"
#include "pharmacy/StockInWindow.h"
#include "pharmacy/SupplierWindow.h"
#include "reception/PatientPickerWindow.h"
#include "reception/PrescriptionDrugPickerWindow.h"
#include "reception/ReceptionWindow.h"
#include "records/DebtBookWindow.h"
#include "registers/PatientDatabaseWindow.h"
#include "registers/SchemeParticipantsWindow.h"
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {

// The statement that a window step read: the longest select it ran (a list runs one, beside
// short look-ups), as the window gave it (a record set puts a hidden rowid column first in a
// plain select of one table; the bare SQL reads the statement as written).
QByteArray StatementOf(sqlite3* db, const std::function<void()>& step) {
    // Stays empty when the step runs no select on this connection.
    QByteArray longest;
    // The trace sees only statements run on this very connection, so the window must be working on
    // the same handle as db.
    sqlite3_trace_v2(
        db, SQLITE_TRACE_STMT,
        [](unsigned, void* context, void* statement, void*) {
            // sqlite3_sql gives the text with its placeholders unfilled, which is why the caller
            // must supply the parameters. The text belongs to the statement and goes with it, so
            // it is copied here.
            const QByteArray sql(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
            auto* kept = static_cast<QByteArray*>(context);
            // Only these two spellings count; a statement that starts with "with" or "Select" is
            // passed over. Of two selects of equal length the first is kept.
            if (sql.startsWith("SELECT") || sql.startsWith("select"))
                if (sql.size() > kept->size()) *kept = sql;
            return 0;
        },
        &longest);
    step();
    // The callback holds the address of a local variable, so it has to be taken off before this
    // function returns.
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    // Must match the record set's prefix byte for byte. "SELECT rowid AS rs_rowid, 姓名 from t"
    // becomes "select 姓名 from t"; text without the prefix is returned as it is.
    const QByteArray hidden = "SELECT rowid AS rs_rowid, ";
    if (longest.startsWith(hidden)) longest = "select " + longest.mid(hidden.size());
    return longest;
}

// One line of the result table. Lines are gathered while the windows run and printed together at
// the end; listed and bare are the row counts of the grid and of the bare walk.
struct Row {
    QString what;
    int listed, bare;
    double windowMs, bareMs;
};

int RunSize(int visits, int years) {
    // The size has to be chosen before the data file is put to use, or the run would take another
    // size.
    SetTenYearDataSize({visits, years});
    UseTenYearDataFile();
    AppState.Role = QStringLiteral("管理员");
    // Both counts are odd: 9 for the million visits, 15 for the smaller files.
    const int rounds = visits >= 1000000 ? 9 : 15;
    std::printf("\n%s\n", qPrintable(TenYearDataLine()));
    DataFile file;
    if (!file.Connect()) {
        std::fprintf(stderr, "cannot open the data file\n");
        return 1;
    }
    sqlite3* db = file.Handle();
    RecordSet probe(file);
    // The length condition ensures that two letters come back: a code ABMX gives AB, while a
    // one-letter code would make a broader search than intended.
    probe.Open(QStringLiteral("select substr(商品名简码, 1, 2) from 库存表 where 最新库存 > 0 and "
                              "length(商品名简码) >= 2 order by 药品ID limit 1"));
    const QString code = probe.ReadText(1);
    probe.Close();

    std::vector<Row> rows;
    // A window step and its statement: the step once to warm it and find what it read, then the
    // two in turn.
    auto time = [&](const QString& what, Grid* grid, const std::function<void()>& step,
                    const QVariantList& params, QByteArray sql = {}) {
        // Runs the step for the first time, so the grid's row count can be read only after this
        // line.
        const QByteArray read = StatementOf(db, step);
        // A statement passed in takes precedence over the traced one. Either way params must match
        // its placeholders in number and order.
        if (sql.isEmpty()) sql = read;
        const int listed = grid->RowCount() - 1;
        const int bareRows = StepReadingEveryColumn(db, sql, params);
        const auto [windowMs, bareMs] =
            AlternatingMediansMs(rounds, step, [&] { StepReadingEveryColumn(db, sql, params); });
        rows.push_back({what, listed, bareRows, windowMs, bareMs});
    };
    const QString all = LikeValue(QString());
    // Tomorrow, despite the name. As text, 2024-05-01 09:30 sorts after 2024-05-01 but before
    // 2024-05-02, so a bound one day later takes in a whole last day even where a time follows the
    // date.
    const QString today = DateText(QDate::currentDate().addDays(1));

    {
        // The mode travels to ListDebts through AppState, so it is set before each kind of
        // listing. The braces end each window's life before the next group starts.
        AppState.DebtListMode = DebtListing::All;
        DebtBookWindow w;
        time(
            QStringLiteral("debt book, full list"), w.高级表格1, [&] { w.ListDebts(); }, {},
            DebtBookWindow::FullListStatement(true).toUtf8());
        AppState.DebtListMode = DebtListing::Filtered;
        // The step reads these boxes on each call, so they are filled first and must say the same
        // as the values bound below.
        w.编辑框1->setText(QStringLiteral("张"));
        w.日期框1->setDate(QDate(1970, 1, 1));
        w.日期框2->setDate(QDate::currentDate());
        // No statement is passed, so the traced one is used, with the name, the first day and the
        // end day bound in that order.
        time(QStringLiteral("debt book, 张 over every year"), w.高级表格1, [&] { w.ListDebts(); },
             {LikeValue(QStringLiteral("张")), QStringLiteral("1970-01-01"), today});
    }
    {
        AppState.PatientListMode = PatientListing::All;
        PatientDatabaseWindow w;
        time(
            QStringLiteral("patient database, full list"), w.高级表格1, [&] { w.ListPatients(); }, {},
            PatientDatabaseWindow::FullListStatement().toUtf8());
        AppState.PatientListMode = PatientListing::Searched;
        w.编辑框姓名->setText(QStringLiteral("张"));
        // Four placeholders, one per search box: the name filters, and the three blank boxes get
        // the empty-search value.
        time(QStringLiteral("patient database, 张"), w.高级表格1, [&] { w.ListPatients(); },
             {LikeValue(QStringLiteral("张")), all, all, all});
    }
    {
        SchemeParticipantsWindow w;
        time(
            QStringLiteral("participants, full list"), w.高级表格1, [&] { w.ListParticipants(); }, {all},
            SchemeParticipantsWindow::ListStatement().toUtf8());
        // The statement stays the same as for the full list; only the box and the bound value
        // change.
        w.编辑框1->setText(QStringLiteral("张"));
        time(
            QStringLiteral("participants, 张"), w.高级表格1, [&] { w.ListParticipants(); },
            {LikeValue(QStringLiteral("张"))}, SchemeParticipantsWindow::ListStatement().toUtf8());
    }
    {
        InventoryWindow w;
        const char* orders[] = {"inventory, by last change", "inventory, by received",
                                "inventory, by dispensed"};
        for (InventoryOrder mode :
             {InventoryOrder::None, InventoryOrder::ByReceived, InventoryOrder::ByDispensed}) {
            // The order changes the statement's text, not its value, so ListStatement is asked
            // again for each mode.
            AppState.InventorySortMode = mode;
            time(
                QString::fromUtf8(orders[int(mode)]), w.高级表格1, [&] { w.ListInventory(); }, {all},
                InventoryWindow::ListStatement(mode).toUtf8());
        }
    }
    {
        StockAlarmWindow w;
        time(
            QStringLiteral("shortage alarm"), w.高级表格1, [&] { w.ListStockAlarms(); }, {},
            StockAlarmWindow::ListStatement().toUtf8());
    }
    {
        DrugDictionaryWindow w;
        time(
            QStringLiteral("drug dictionary, whole"), w.高级表格1, [&] { w.ListDrugDictionary(); }, {all},
            DrugDictionaryWindow::SearchStatement().toUtf8());
        w.编辑框药品名称->setText(code);
        time(
            QStringLiteral("drug dictionary, ") + code, w.高级表格1, [&] { w.ListDrugDictionary(); },
            {LikeValue(code)}, DrugDictionaryWindow::SearchStatement().toUtf8());
    }
    {
        SupplierWindow w;
        time(
            QStringLiteral("suppliers"), w.高级表格1, [&] { w.ListSuppliers(); }, {},
            SupplierWindow::ListStatement().toUtf8());
    }
    {
        // Both pickers are handed this window, so it must outlive them. It is declared first and
        // locals are destroyed in reverse order, so the pickers go before it.
        ReceptionWindow reception;
        AppState.PatientPickerMode = PatientPickerOpener::Reception;
        PatientPickerWindow patients(&reception);
        time(
            QStringLiteral("patient picker, 张"), patients.高级表格1,
            [&] { patients.ListPatientsForPicker(QStringLiteral("张")); }, {LikeValue(QStringLiteral("张"))},
            PatientPickerWindow::SearchStatement().toUtf8());
        AppState.DrugPickerMode = DrugPickerOpener::Reception;
        PrescriptionDrugPickerWindow drugs(&reception);
        time(
            QStringLiteral("drug picker, ") + code, drugs.高级表格1, [&] { drugs.ListDrugsInStock(code); },
            {LikeValue(code)}, PrescriptionDrugPickerWindow::SearchStatement().toUtf8());
    }
    {
        StockInWindow stockIn;
        // The picker's step takes no search text; it comes from this window, so the box is filled
        // before the picker is built.
        stockIn.编辑框药品名称->setText(code);
        StockInDrugPickerWindow picker(&stockIn);
        time(
            QStringLiteral("stock-in drug picker, ") + code, picker.高级表格1,
            [&] { picker.ListDictionaryDrugsForStockIn(); }, {LikeValue(code)},
            StockInDrugPickerWindow::SearchStatement().toUtf8());
    }
    {
        StockInRecordsWindow w;
        // Neither statement nor values are given: the traced text is run as it stands.
        time(QStringLiteral("stock-in records, full list"), w.高级表格1, [&] { w.ShowAllStockInRecords(); },
             {});
    }

    std::printf("  %-36s %8s %10s %10s %6s   (medians of %d rounds in turn; aim: ratio under 2)\n", "list",
                "rows", "window ms", "bare ms", "ratio", rounds);
    int differ = 0;
    for (const Row& r : rows) {
        // A bare time of 0 gives ratio 0 rather than a division by zero. 30 ms against 20 ms gives
        // 1.50 and prints "met".
        const double ratio = r.bareMs > 0 ? r.windowMs / r.bareMs : 0;
        std::printf("  %-36s %8d %10.2f %10.2f %6.2f   %s\n", qPrintable(r.what), r.listed, r.windowMs,
                    r.bareMs, ratio, ratio < 2 ? "met" : "NOT met");
        if (r.listed != r.bare) {
            std::printf("    warning: the bare walk read %d rows\n", r.bare);
            // Only differing row counts make the run return 1; a missed ratio is printed but
            // leaves the result at 0.
            ++differ;
        }
    }
    return differ == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv) {
    return RunEachSize(argc, argv, RunSize);
}
