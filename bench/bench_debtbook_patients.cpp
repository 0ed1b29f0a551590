// The debt book's full list (显示全部: every visit with a debt or a repayment of ten years) and
// the patient database's full list (every patient), each beside the bare SQL of its statement.
#include "bench/support/BareSql.h"
#include "bench/support/TenYearData.h"
#include "bench/support/Timing.h"
#include "core/AppState.h"
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include "core/ui/Grid.h"
#include "records/DebtBookWindow.h"
#include "registers/PatientDatabaseWindow.h"
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {
// Odd, so that the middle of the sorted times is one measured run.
constexpr int Rounds = 15;

void Report(const char* what, int rows, double windowMs, double bareMs) {
    std::printf("%-28s %6d rows   window %7.1f ms   bare SQL %7.1f ms   ratio %.2f   (aims: under 300 ms, "
                "ratio under 3)\n",
                what, rows, windowMs, bareMs, windowMs / bareMs);
}

// The ratio compares like with like only when both sides walk the same rows. A difference is
// printed as a warning; the run goes on and the exit code stays 0.
void Check(const char* what, int listed, int bare) {
    if (listed != bare)
        std::printf("warning: %s: the window listed %d rows, the bare walk read %d\n", what, listed, bare);
}
} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform while QApplication is constructed, so the variable has to be set
    // first. A value from the caller's environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    UseTenYearDataFile();
    if (TenYearDataMakeSeconds() > 0)
        std::printf("made the ten-year data file in %.1f s\n", TenYearDataMakeSeconds());
    AppState.Role = QStringLiteral("管理员");

    DataFile file;
    if (!file.Connect()) {
        std::fprintf(stderr, "cannot open the ten-year data file\n");
        return 1;
    }
    sqlite3* db = file.Handle();
    RecordSet count(file);
    count.Open(QStringLiteral("select count(*) from 患者资料库"));
    // Record set columns count from 1, so this is the count(*) itself.
    const qint64 patients = count.ReadInteger(1);
    count.Open(QStringLiteral("select count(*) from 病历资料库"));
    const qint64 visits = count.ReadInteger(1);
    count.Close();
    std::printf("data file: %lld visits, %lld patients\n", visits, patients);

    // The debt book, in the mode of 显示全部.
    AppState.DebtListMode = DebtListing::All;
    // The mode is set before this clock starts, because the constructor already fills the list.
    QElapsedTimer opening;
    opening.start();
    DebtBookWindow debts;
    std::printf("opening the debt book (connect, set-up, full list): %.1f ms\n",
                opening.nsecsElapsed() / 1e6);
    // Each round refills the same window, so construction stays out of this median.
    const double debtMs = MedianMs(Rounds, [&] { debts.ListDebts(); });
    // Row 0 of the grid is the header: 500 debts give a RowCount of 501.
    const int debtRows = debts.高级表格1->RowCount() - 1;
    int bareRows = 0;
    const QByteArray debtSql = DebtBookWindow::FullListStatement(true).toUtf8();
    // Each round overwrites bareRows with the same count, since nothing writes to the file in
    // between.
    const double debtBareMs = MedianMs(Rounds, [&] { bareRows = StepReadingEveryColumn(db, debtSql); });
    Check("debt book", debtRows, bareRows);
    Report("debt book, full list", debtRows, debtMs, debtBareMs);
    // The last argument has each text turned into a QString, a cost the window bears too. The
    // ratio printed next therefore leaves mostly the grid's share: 90 ms against 60 ms gives 1.50.
    const double debtStringsMs = MedianMs(Rounds, [&] { StepReadingEveryColumn(db, debtSql, {}, true); });
    std::printf("  the same bare SQL with every text made a QString: %.1f ms (window / that: %.2f)\n",
                debtStringsMs, debtMs / debtStringsMs);
    // What the list costs on a data file made before the debt index (the visit table read whole).
    const QByteArray tableSql =
        DebtBookWindow::FullListStatement(false)
            .replace(QStringLiteral("from 病历资料库"), QStringLiteral("from 病历资料库 not indexed"))
            .toUtf8();
    // SQLite's "not indexed" clause bars every index on that table, so the scan is forced even
    // though this file has the debt index. The count left in bareRows is not checked; the patient
    // section sets it afresh before its own Check.
    const double tableMs = MedianMs(3, [&] { bareRows = StepReadingEveryColumn(db, tableSql); });
    std::printf("  the same bare SQL without the debt index: %.1f ms\n", tableMs);

    // The patient database as it opens (mode 1, every patient in table order).
    opening.restart();
    PatientDatabaseWindow patientsWindow;
    std::printf("opening the patient database (connect, set-up, full list): %.1f ms\n",
                opening.nsecsElapsed() / 1e6);
    // Set after the constructor as well as before the timing, so that the rounds below list every
    // patient whatever mode the opening left in AppState.
    AppState.PatientListMode = PatientListing::All;
    const double patientMs = MedianMs(Rounds, [&] { patientsWindow.ListPatients(); });
    const int patientRows = patientsWindow.高级表格1->RowCount() - 1;
    const QByteArray patientSql = PatientDatabaseWindow::FullListStatement().toUtf8();
    const double patientBareMs = MedianMs(Rounds, [&] { bareRows = StepReadingEveryColumn(db, patientSql); });
    Check("patient database", patientRows, bareRows);
    Report("patient database, full list", patientRows, patientMs, patientBareMs);
    const double stringsMs = MedianMs(Rounds, [&] { StepReadingEveryColumn(db, patientSql, {}, true); });
    std::printf("  the same bare SQL with every text made a QString: %.1f ms (window / that: %.2f)\n",
                stringsMs, patientMs / stringsMs);
    return 0;
}
