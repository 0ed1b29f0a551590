#pragma once
// A data file of busy years for benchmarks: by default 200,000 visits over ten years, 20,000
// patients, 2,000 drugs with their stock rows and 20,000 stock-in lines, 50 suppliers. Made once
// and kept at $CLINIC_BENCH_DIR/suvjp.ise (default /tmp/clinic-bench); made again when it is
// missing or does not open. Other sizes (SetTenYearDataSize) have files of their own beside it.
#include <QString>

// How many visits the file holds, over how many years up to today; patients are a tenth of the
// visits. The clinic's pace stays the same when visits and years grow together (20,000 a year).
struct TenYearDataSize {
    int visits = 200000;
    int years = 10;
};
// The size of the file the functions below make and use from now on.
void SetTenYearDataSize(TenYearDataSize size);
TenYearDataSize CurrentTenYearDataSize();

// The path of the file, made first when needed.
QString TenYearDataFile();
// The data-file password the file was made with (the program's setting for its folder).
QString TenYearDataPassword();
// Makes the file's folder the program's folder and puts its password into AppState, so that
// windows and DataFile::Connect() open it.
void UseTenYearDataFile();
// Copies the file into folder and makes that copy the program's data file (for benchmarks that
// store what they time). False when the copy fails.
bool UseCopyOfTenYearDataFile(const QString& folder);
// Seconds this process spent making the file (0 when it was already there).
double TenYearDataMakeSeconds();
// "200000 visits over 10 years: <path>, 163 MB[, made in 5 s this run]", the file made first when
// needed.
QString TenYearDataLine();
