// Saving a 30-line stock-in note through the stock-in window, beside the same work done by bare
// sqlite3 statements, on a copy of the data file of 20,000, 200,000 and 1,000,000 visits (each
// round really commits; bench/support/EachSize.h).
#include "bench/support/EachSize.h"
#include "bench/support/TenYearData.h"
#include "core/AppState.h"
#include "core/ProgramFolder.h"
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include "core/text/Text.h"
#include "core/ui/MessageBox.h"
#include "pharmacy/NoteLine.h"
#include "pharmacy/StockInWindow.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {
// Odd, so the median is one measured time and not a choice between two middle ones.
constexpr int Rounds = 9;
constexpr int Lines = 30;

// Takes the vector by value because it sorts it; the caller keeps its own order. With nine times
// the result is element 4 of the sorted copy. The list must not be empty.
double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// 30 lines of 30 drugs that have stock rows, spread over the dictionary, as AddNoteLine writes them.
QList<NoteLine> MakeNote(DataFile& file, int round) {
    // The offset moves 37 drugs per round, more than the 30 of one note, so neighbouring rounds
    // share no drug. Round 0 takes drugs 0 to 29, round 1 takes 37 to 66. The order by 药品ID keeps
    // these slices the same from call to call.
    RecordSet drug(file);
    drug.Open(QStringLiteral("select * from 药品字典 order by 药品ID limit ? offset ?"),
              {Lines, (round * 37) % 1900});
    QList<NoteLine> lines;
    // Counts the records really read, so a slice with fewer than 30 drugs gives a shorter note.
    for (int i = 1; i <= drug.RecordCount(); ++i, drug.Next()) {
        NoteLine n;
        n[NoteLine::ColumnNumber] = QString::number(i);
        n[NoteLine::ColumnDrugKey] = drug.ReadText(QStringLiteral("药品ID"));
        for (auto [column, cell] : {std::pair{"商品名", NoteLine::ColumnTradeName},
                                    {"通用名", NoteLine::ColumnGenericName},
                                    {"商品名简码", NoteLine::ColumnTradeNameCode},
                                    {"通用名简码", NoteLine::ColumnGenericNameCode},
                                    {"规格", NoteLine::ColumnStrength},
                                    {"剂型", NoteLine::ColumnForm},
                                    {"生产厂家", NoteLine::ColumnMaker},
                                    {"批准文号", NoteLine::ColumnApprovalNumber},
                                    {"单位", NoteLine::ColumnUnit}})
            n[cell] = drug.ReadText(QString::fromUtf8(column));
        n[NoteLine::ColumnPurchasePrice] = MoneyText(2.5 + i);
        n[NoteLine::ColumnQuantity] = QString::number(10 * i);
        n[NoteLine::ColumnPrice] = NumberText(4 + i);
        n[NoteLine::ColumnReformPrice] = NumberText(3.5 + i);
        // Round 1 gives B101 to B130; the factor 100 keeps the batches of different rounds apart
        // while a note has fewer than 100 lines.
        n[NoteLine::ColumnBatch] = QStringLiteral("B%1").arg(round * 100 + i);
        n[NoteLine::ColumnExpiry] = QStringLiteral("2030-01-31");
        n[NoteLine::ColumnNoteDate] = DateText(QDate::currentDate());
        n[NoteLine::ColumnSupplier] = QStringLiteral("众康医药有限公司");
        n[NoteLine::ColumnStockInDate] = DateText(QDate::currentDate());
        n[NoteLine::ColumnNoteNumber] = QStringLiteral("BENCH%1").arg(round);
        n[NoteLine::ColumnStock] = QString::number(10 * i);
        n[NoteLine::ColumnAmount] = MoneyText((2.5 + i) * 10 * i);
        lines << n;
    }
    return lines;
}

// The same statements the save amounts to, prepared once, run straight on the handle.
class BareSave {
  public:
    // Borrows the handle and never closes it. The connection has to outlive this object, whose
    // destructor still finalizes statements on it.
    explicit BareSave(sqlite3* db) : db_(db) {
        Prepare(
            &insertLine_,
            "INSERT INTO 药品入库 (序号, 药品ID, 商品名, 通用名, 商品名简码, 通用名简码, 规格, 剂型, "
            "生产厂家, "
            "批准文号, 采购单价, 采购数量, 单位, 处方价, 医改价, 批号, 有效期, 票据日期, 供货单位, 入库日期, "
            "票据号码, 合计价格) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        Prepare(&findStock_, "SELECT rowid, 最新库存 FROM 库存表 WHERE 药品ID = ? LIMIT 1");
        Prepare(&updateStock_, "UPDATE 库存表 SET 处方价 = ?, 医改价 = ?, 累计入库 = ?, 最新库存 = ?, "
                               "修改时间 = ? WHERE rowid = ?");
    }
    ~BareSave() {
        // A statement that failed to prepare is null here, which sqlite3_finalize accepts.
        for (sqlite3_stmt* s : {insertLine_, findStock_, updateStock_})
            sqlite3_finalize(s);
    }
    // Stores the note in one transaction: first every line is inserted, then the received totals
    // are read, then each drug's stock row is updated. A step that fails goes through Abort, so
    // either the whole note is kept or nothing of it.
    bool Save(const QList<NoteLine>& lines) {
        const QByteArray now = DateTimeText(QDateTime::currentDateTime()).toUtf8();
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        for (const NoteLine& n : lines) {
            // Same order as the column list of insertLine_: the position in this array plus one is
            // the parameter number. A column added to one must be added to the other at the same
            // place.
            const int cells[] = {NoteLine::ColumnNumber,        NoteLine::ColumnDrugKey,
                                 NoteLine::ColumnTradeName,     NoteLine::ColumnGenericName,
                                 NoteLine::ColumnTradeNameCode, NoteLine::ColumnGenericNameCode,
                                 NoteLine::ColumnStrength,      NoteLine::ColumnForm,
                                 NoteLine::ColumnMaker,         NoteLine::ColumnApprovalNumber,
                                 NoteLine::ColumnPurchasePrice, NoteLine::ColumnQuantity,
                                 NoteLine::ColumnUnit,          NoteLine::ColumnPrice,
                                 NoteLine::ColumnReformPrice,   NoteLine::ColumnBatch,
                                 NoteLine::ColumnExpiry,        NoteLine::ColumnNoteDate,
                                 NoteLine::ColumnSupplier,      NoteLine::ColumnStockInDate,
                                 NoteLine::ColumnNoteNumber,    NoteLine::ColumnAmount};
            for (int i = 0; i < int(std::size(cells)); ++i)
                BindText(insertLine_, i + 1, n[cells[i]]);
            // Binds the first two parameters a second time, now as integers; the later binding
            // replaces the text the loop gave them.
            sqlite3_bind_int64(insertLine_, 1, n[NoteLine::ColumnNumber].toLongLong());
            sqlite3_bind_int64(insertLine_, 2, n[NoteLine::ColumnDrugKey].toLongLong());
            if (!Done(insertLine_)) return Abort();
        }
        // The received totals of the note's drugs in one pass, as the window reads them.
        QList<qint64> keys;
        // A drug may stand on several lines but is asked for once, so the list below has one mark
        // per different drug.
        for (const NoteLine& n : lines)
            if (!keys.contains(n[NoteLine::ColumnDrugKey].toLongLong()))
                keys << n[NoteLine::ColumnDrugKey].toLongLong();
        // Three drugs give "?,?,?". The statement text depends on the number of drugs, so it is
        // prepared for each save and not kept like the other three.
        QStringList marks(keys.size(), QStringLiteral("?"));
        const QByteArray sumSql =
            ("SELECT 药品ID, 采购数量 FROM 药品入库 WHERE 药品ID IN (" + marks.join(',') + ")").toUtf8();
        sqlite3_stmt* sums = nullptr;
        if (sqlite3_prepare_v2(db_, sumSql.constData(), -1, &sums, nullptr) != SQLITE_OK) return Abort();
        for (int i = 0; i < keys.size(); ++i)
            sqlite3_bind_int64(sums, i + 1, keys[i]);
        QHash<qint64, double> received;
        // Runs after the inserts in the same transaction, so the totals already include this note.
        // Quantities are turned into numbers by AmountOf and added up here, per drug.
        while (sqlite3_step(sums) == SQLITE_ROW)
            received[sqlite3_column_int64(sums, 0)] +=
                AmountOf(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sums, 1))));
        sqlite3_finalize(sums);

        for (const NoteLine& n : lines) {
            BindText(findStock_, 1, n[NoteLine::ColumnDrugKey]);
            if (sqlite3_step(findStock_) != SQLITE_ROW) return Abort();
            const qint64 rowid = sqlite3_column_int64(findStock_, 0);
            // Adds only this line's quantity: a stock of 50 and a line of 20 give 70. A second
            // line of the same drug finds the 70 just written and adds to that.
            const double stock = sqlite3_column_double(findStock_, 1) + AmountOf(n[NoteLine::ColumnQuantity]);
            // Ends the lookup once both columns are read; SQLite refuses new bindings on a
            // statement that is still on a row.
            sqlite3_reset(findStock_);
            BindText(updateStock_, 1, n[NoteLine::ColumnPrice]);
            BindText(updateStock_, 2, n[NoteLine::ColumnReformPrice]);
            // Already the total over all lines of the drug, so it is set and not added to;
            // repeated lines of one drug write the same value.
            sqlite3_bind_double(updateStock_, 3, received.value(n[NoteLine::ColumnDrugKey].toLongLong()));
            sqlite3_bind_double(updateStock_, 4, stock);
            sqlite3_bind_text(updateStock_, 5, now.constData(), int(now.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(updateStock_, 6, rowid);
            if (!Done(updateStock_)) return Abort();
        }
        return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }

  private:
    // A failure is only printed and leaves the pointer null. Stepping a null statement gives an
    // error code, so the next Save that reaches it rolls back and returns false.
    void Prepare(sqlite3_stmt** s, const char* sql) {
        if (sqlite3_prepare_v2(db_, sql, -1, s, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "prepare failed: %s\n", sql);
    }
    // SQLITE_TRANSIENT makes SQLite take its own copy, needed because the UTF-8 bytes are gone
    // when this function returns.
    static void BindText(sqlite3_stmt* s, int at, const QString& text) {
        const QByteArray bytes = text.toUtf8();
        sqlite3_bind_text(s, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    // For statements that return no rows. The reset makes the statement ready for the next line;
    // it keeps the old bindings, so callers bind every parameter again.
    static bool Done(sqlite3_stmt* s) {
        const bool ok = sqlite3_step(s) == SQLITE_DONE;
        sqlite3_reset(s);
        return ok;
    }
    // Returns false so that a failing step can undo the transaction and leave Save in one
    // statement.
    bool Abort() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    sqlite3* db_;
    sqlite3_stmt* insertLine_ = nullptr;
    sqlite3_stmt* findStock_ = nullptr;
    sqlite3_stmt* updateStock_ = nullptr;
};

int RunSize(int visits, int years) {
    SetTenYearDataSize({visits, years});
    std::printf("\n%s\n", qPrintable(TenYearDataLine()));
    // Work on a copy: every round stores a note for real.
    QTemporaryDir copyDir;
    // The directory is declared before the connection and the window, so it is destroyed after
    // them and its files are removed last.
    if (!UseCopyOfTenYearDataFile(copyDir.path())) {
        std::fprintf(stderr, "cannot copy the data file\n");
        return 1;
    }
    // Answers OK to whatever is asked, so that no message waits for a click during a timed save.
    SetMessageResponder([](const QString&, int, const QString&) { return int(MessageOk); });

    DataFile file;
    if (!file.Connect()) {
        std::fprintf(stderr, "cannot open the copy of the data file\n");
        return 1;
    }
    StockInWindow window;
    BareSave bare(file.Handle());

    std::vector<double> windowTimes, bareTimes;
    // One round more than is counted, for the warm-up round 0.
    for (int round = 0; round < Rounds + 1; ++round) {
        const QList<NoteLine> note = MakeNote(file, round);
        // Row 0 is the heading, so a note of 30 lines needs 31 rows and line r goes to row r + 1.
        // Filling the grid stays outside the timing.
        window.高级表格1->SetRowCount(note.size() + 1);
        for (int r = 0; r < note.size(); ++r)
            note[r].WriteToGrid(*window.高级表格1, r + 1);
        QElapsedTimer timer;
        timer.start();
        const bool saved = window.SaveStockInNote();
        const double windowMs = timer.nsecsElapsed() / 1e6;

        // A different slice of drugs from the window's: the window uses rounds 0 to 9 (offsets 0
        // to 333), the bare save 16 to 25 (offsets 592 to 925). Neither finds its stock rows
        // already touched by the other.
        const QList<NoteLine> bareNote = MakeNote(file, round + Rounds + 7);
        timer.restart();
        const bool bareSaved = bare.Save(bareNote);
        const double bareMs = timer.nsecsElapsed() / 1e6;
        // A save that stopped early would give a time that means nothing, so the size is given up.
        if (!saved || !bareSaved) {
            std::fprintf(stderr, "a save failed (window %d, bare %d)\n", saved, bareSaved);
            return 1;
        }
        if (round == 0) continue; // warms the caches and the prepared statements
        windowTimes.push_back(windowMs);
        bareTimes.push_back(bareMs);
    }

    // Counts the lines of both savers, the warm-up round included.
    RecordSet count(file);
    count.Open(QStringLiteral("select count(*) from 药品入库"));
    std::printf("stock-in lines in the file now: %s; %d-line notes, median of %d rounds, each committed\n",
                qPrintable(count.ReadText(1)), Lines, Rounds);
    const double windowMs = Median(windowTimes);
    const double bareMs = Median(bareTimes);
    std::printf("SaveStockInNote (grid to file, one transaction): %8.2f ms (aim: < 50 ms)\n", windowMs);
    std::printf("bare sqlite3, same statements:                   %8.2f ms\n", bareMs);
    std::printf("ratio: %.2f (aim: under 2)\n", windowMs / bareMs);
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    return RunEachSize(argc, argv, RunSize);
}
