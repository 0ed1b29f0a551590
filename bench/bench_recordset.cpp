// A RecordSet walking every visit's list columns (as a registration list reads them, by name and
// as text) beside a bare sqlite3 loop over the same statement on the same handle.
#include "bench/support/TenYearData.h"
#include "bench/support/Timing.h"
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {
constexpr int Rounds = 7;
volatile qsizetype checksum = 0; // keeps the reads from being optimised away

// One list feeds both the select and the by-name reads, so a column added here is fetched by both
// walks and read by both. The bare loop takes its column count from the statement.
const QStringList ListColumns = {"门诊号", "姓名",         "性别", "年龄",   "就诊日期", "临床诊断",
                                 "总金额", "医改价总金额", "欠费", "收缩压", "舒张压"};

QString Statement() {
    return "select " + ListColumns.join(',') + " from 病历资料库 order by 门诊号 desc";
}

// Opens a fresh record set on each call, so every timed round pays for opening and counting as
// well as for the reads.
int WalkRecordSet(DataFile& file) {
    RecordSet set(file);
    set.Open(Statement());
    const int count = set.RecordCount();
    qsizetype sum = 0;
    // The count drives the loop, not an end test: the first pass reads the row Open left current,
    // and Next moves on only after all columns are read.
    for (int i = 0; i < count; ++i, set.Next())
        for (const QString& column : ListColumns)
            sum += set.ReadText(column).size();
    checksum = checksum + sum;
    return count;
}

// Builds a QString from each value, so decoding and allocation are part of the bare cost too. The
// -1 for a failed prepare matches no real row count, so the comparison in main ends the run.
int StepReadingEveryColumn(sqlite3* db) {
    const QByteArray sql = Statement().toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK) return -1;
    const int columns = sqlite3_column_count(statement);
    int rows = 0;
    qsizetype sum = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            // The text call comes first because it converts the value to UTF-8, and the byte count
            // then measures that form. NULL gives a null pointer and 0 bytes, hence an empty
            // string.
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            sum += QString::fromUtf8(text, sqlite3_column_bytes(statement, c)).size();
        }
        ++rows;
    }
    sqlite3_finalize(statement);
    checksum = checksum + sum;
    return rows;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    UseTenYearDataFile();
    DataFile file;
    QElapsedTimer connecting;
    connecting.start();
    if (!file.Connect()) {
        std::fprintf(stderr, "cannot open the ten-year data file\n");
        return 1;
    }
    std::printf("data file: %s (made in %.1f s this run; 0 = already there)\n", qPrintable(TenYearDataFile()),
                TenYearDataMakeSeconds());

    const int rows = WalkRecordSet(file); // warm the page cache
    const int bareRows = StepReadingEveryColumn(file.Handle());
    // The ratio means something only if both walks read the same rows.
    if (rows != bareRows) {
        std::fprintf(stderr, "row counts differ: record set %d, bare %d\n", rows, bareRows);
        return 1;
    }
    const double recordSetMs = MedianMs(Rounds, [&] { WalkRecordSet(file); });
    const double bareMs = MedianMs(Rounds, [&] { StepReadingEveryColumn(file.Handle()); });
    std::printf("rows: %d, columns: %d, median of %d rounds\n", rows, int(ListColumns.size()), Rounds);
    std::printf("RecordSet (open, RecordCount, read by name): %8.1f ms\n", recordSetMs);
    std::printf("bare sqlite3 loop, same statement:          %8.1f ms\n", bareMs);
    std::printf("ratio: %.2f (aim: <= 1.5)\n", recordSetMs / bareMs);
    return 0;
}
