// Reception on the ten-year data file: opening the window, a name lookup, the drug picker's
// listing on a two-letter search and saving a fourteen-line visit, each beside the bare sqlite3
// statements the step needs. The save runs on a copy of the file, so every round commits.
#include "bench/support/BareSql.h"
#include "bench/support/TenYearData.h"
#include "core/AppState.h"
#include "core/ProgramFolder.h"
#include "core/data/DataFile.h"
#include "core/data/RecordSet.h"
#include "core/text/Text.h"
#include "core/ui/Grid.h"
#include "core/ui/MessageBox.h"
#include "reception/PrescriptionDrugPickerWindow.h"
#include "reception/ReceptionWindow.h"
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {
// Timed rounds per step. With the warming round each step runs 42 times, which the stock and the
// count of saves below depend on.
constexpr int Rounds = 41;

// Takes the vector by value, so sorting leaves the caller's order alone. It must not be empty.
// With 41 times the index is 20, with 20 values on either side.
double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Median milliseconds of a step over the rounds, after one round that warms the caches. The
// preparation of a round is not timed.
double Time(const std::function<void(int)>& prepare, const std::function<void(int)>& step) {
    std::vector<double> times;
    // Round 0 is the warming round, hence <=: rounds 1 to 41 are kept. The number is passed to
    // both functions so that a round can vary its input.
    for (int round = 0; round <= Rounds; ++round) {
        // Runs before the clock starts, so typing a form or resetting a box costs the step
        // nothing.
        prepare(round);
        QElapsedTimer timer;
        timer.start();
        step(round);
        const double ms = timer.nsecsElapsed() / 1e6;
        if (round > 0) times.push_back(ms);
    }
    return Median(times);
}
double Time(const std::function<void(int)>& step) {
    return Time([](int) {}, step);
}

// Bare statements on the shared handle: each prepared, bound and stepped to the end.
class Bare {
  public:
    // Borrows the handle and does not close it, so a Bare must not be used after its DataFile is
    // gone.
    explicit Bare(sqlite3* db) : db_(db) {}
    // Every column read in its stored type (bench/support/BareSql.h).
    int Query(const QByteArray& sql, const QVariantList& params = {}) {
        return StepReadingEveryColumn(db_, sql, params);
    }
    bool Run(const QByteArray& sql, const QVariantList& params = {}) {
        sqlite3_stmt* s = Prepare(sql);
        Bind(s, params);
        // True only if the first step finishes the statement, as an update or insert does; a
        // select that yields a row gives false.
        const bool done = sqlite3_step(s) == SQLITE_DONE;
        sqlite3_finalize(s);
        return done;
    }
    double Real(const QByteArray& sql, const QVariantList& params) {
        sqlite3_stmt* s = Prepare(sql);
        Bind(s, params);
        // The first column of the first row. No row gives 0, and so does SQL NULL, as from max()
        // over an empty table.
        const double value = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_double(s, 0) : 0;
        sqlite3_finalize(s);
        return value;
    }
    void Exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

  private:
    sqlite3_stmt* Prepare(const QByteArray& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "prepare failed: %s\n", sql.constData());
        // Null after a failed prepare. SQLite then answers the step with an error code, so Run
        // returns false and Real returns 0, and finalizing null does nothing.
        return s;
    }
    static void Bind(sqlite3_stmt* s, const QVariantList& params) {
        // The list counts from 0 and SQLite's parameters from 1, so params[0] fills the first
        // question mark.
        for (int i = 0; i < params.size(); ++i) {
            const QVariant& v = params[i];
            // An invalid QVariant() becomes SQL NULL. One holding an empty QString is valid and
            // goes to the text branch, so the two are not interchangeable in a value list.
            if (!v.isValid())
                sqlite3_bind_null(s, i + 1);
            else if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(s, i + 1, v.toDouble());
            else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
                sqlite3_bind_int64(s, i + 1, v.toLongLong());
            else {
                const QByteArray bytes = v.toString().toUtf8();
                // bytes is gone at the end of this block, before the statement is stepped, so
                // SQLITE_TRANSIENT makes SQLite take its own copy.
                sqlite3_bind_text(s, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            }
        }
    }
    sqlite3* db_;
};

// The first column of the first row as text, numbers included, so a caller that needs to calculate
// with a key converts it.
QString First(DataFile& file, const QString& sql, const QVariantList& params = {}) {
    RecordSet set(file);
    set.Open(sql, params);
    return set.ReadText(1);
}

void Report(const char* what, double windowMs, double bareMs, double aimMs) {
    std::printf("%-44s %8.2f ms (aim < %2.0f ms)   bare SQL %7.2f ms   ratio %6.2f (aim <= 3)\n", what,
                windowMs, aimMs, bareMs, windowMs / bareMs);
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("data file: %s (made in %.1f s this run; 0 = already there)\n", qPrintable(TenYearDataFile()),
                TenYearDataMakeSeconds());
    // Saving really commits: work on a copy.
    QTemporaryDir copyDir;
    // QTemporaryDir deletes its folder when destroyed. It is declared before the DataFile, so the
    // file is closed first.
    if (!UseCopyOfTenYearDataFile(copyDir.path())) {
        std::fprintf(stderr, "cannot copy the data file\n");
        return 1;
    }
    AppState.Role = QStringLiteral("医生");
    // Answers each message with OK at once, so that no round waits for a click.
    SetMessageResponder([](const QString&, int, const QString&) { return int(MessageOk); });

    // The main window holds the file open while reception comes and goes.
    DataFile file;
    if (!file.Connect()) {
        std::fprintf(stderr, "cannot open the copy of the data file\n");
        return 1;
    }
    Bare bare(file.Handle());

    // The busiest patient, a two-letter drug search and fourteen drugs with stock to spare.
    const QString patientKey = First(
        file, QStringLiteral("select 患者ID from 病历资料库 group by 患者ID order by count(*) desc limit 1"));
    const QString patientName =
        First(file, QStringLiteral("select 姓名 from 患者资料库 where ID = ?"), {patientKey.toLongLong()});
    // Typed into the name box on odd rounds between lookups. QLineEdit reports a change only when
    // the text differs, so setting patientName twice in a row would start no second lookup.
    const QString otherName = First(file, QStringLiteral("select 姓名 from 患者资料库 where ID = ?"),
                                    {patientKey.toLongLong() + 1});
    const QString search = First(
        file, QStringLiteral(
                  "select substr(商品名简码, 1, 2) from 库存表 where 最新库存 > 0 order by 药品ID limit 1"));
    QStringList drugKeys;
    {
        RecordSet drugs(file);
        // Each save takes one of each drug. The window saves 42 times, warming round included, so
        // a stock of 50 lasts with 8 to spare.
        drugs.Open(QStringLiteral("select 药品ID from 库存表 where 最新库存 >= 50 order by 药品ID limit 14"));
        for (int i = 0, n = drugs.RecordCount(); i < n; ++i, drugs.Next())
            drugKeys << drugs.ReadText(1);
    }
    // Fourteen is fixed further down as well: the bare insert fills exactly fourteen lines of the
    // visit, so fewer drugs would make the two sides unequal.
    if (patientName.isEmpty() || drugKeys.size() < 14) {
        std::fprintf(stderr, "the data file lacks a patient (%s) or fourteen drugs with stock (%d)\n",
                     qPrintable(patientName), int(drugKeys.size()));
        return 1;
    }
    const QString visits =
        First(file, QStringLiteral("select count(*) from 病历资料库 where 患者ID = ?"), {patientKey});
    std::printf("patient %s (%s visits), drug search \"%s\", median of %d rounds\n\n",
                qPrintable(patientName), qPrintable(visits), qPrintable(search), Rounds);

    // Opening: the whole window, and its data steps beside their bare statements.
    const double openMs = Time([](int) {
        // Construction, layout, one painting and destruction all count toward this time.
        auto* opened = new ReceptionWindow;
        opened->show();
        QApplication::processEvents(); // laid out and painted once
        delete opened;
    });
    // This one window serves all the steps from here on, so what one step leaves in its boxes is
    // there for the next.
    ReceptionWindow window;
    const double openDataMs = Time([&](int) {
        window.NextVisitNumber();
        window.组合框剂量->clear();
        window.FillDoseUnitBox();
        window.FillUsageBox();
    });
    const double openBareMs = Time([&](int) {
        bare.Query("select max(门诊号) from 病历资料库");
        bare.Query("select * from 剂量单位");
        bare.Query("select * from 用法");
    });
    // Building some 150 controls dominates the whole opening; its data steps are what compare.
    Report("opening reception (built and shown)", openMs, openBareMs, 50);
    // Both lines are set against the same bare time, as the whole opening and its data steps need
    // the same three reads.
    Report("  its data steps (number, pick lists)", openDataMs, openBareMs, 50);

    // A name lookup: the patient and the visit history.
    const double lookupMs =
        Time([&](int round) { window.编辑框姓名->setText(round % 2 ? otherName : QString()); },
             [&](int) { window.编辑框姓名->setText(patientName); });
    const double lookupBareMs = Time([&](int) {
        bare.Query("select 性别, 年龄, 家庭住址, 参合证号, ID from 患者资料库 where 姓名 = ? order by ID",
                   {patientName});
        bare.Query(
            "select 门诊号, 姓名, 就诊日期, 临床诊断 from 病历资料库 where 患者ID = ? order by 门诊号 desc",
            {patientKey});
    });
    Report("name lookup with the visit history", lookupMs, lookupBareMs, 50);
    // The drug picker's listing.
    window.编辑框用药->setText(search);
    // Tells the picker through AppState who opened it, so it is set before the picker is
    // constructed.
    AppState.DrugPickerMode = DrugPickerOpener::Reception;
    PrescriptionDrugPickerWindow picker(&window);
    const double pickerMs = Time([&](int) { picker.ListDrugsInStock(search); });
    const QByteArray pickerSql = PrescriptionDrugPickerWindow::SearchStatement().toUtf8();
    const double pickerBareMs = Time([&](int) { bare.Query(pickerSql, {LikeValue(search)}); });
    Report("drug picker listing, two-letter search", pickerMs, pickerBareMs, 50);
    std::printf("  (%d drugs listed)\n", picker.高级表格1->RowCount() - 1);

    // Saving a fourteen-line visit, each round committed.
    auto fillVisit = [&](int) {
        // Runs as the untimed preparation of every round, since a stored visit empties the form
        // and the whole of it has to be entered again.
        window.编辑框姓名->setText(patientName);
        window.编辑框体温->setText(QStringLiteral("37.6"));
        window.编辑框收缩压->setText(QStringLiteral("135"));
        window.编辑框舒张压->setText(QStringLiteral("85"));
        window.编辑框主诉->setText(QStringLiteral("咳嗽三天"));
        window.编辑框症状及体征->setPlainText(QStringLiteral("咽部充血，双肺呼吸音粗"));
        window.编辑框初步诊断->setText(QStringLiteral("急性支气管炎"));
        for (const QString& key : drugKeys) {
            window.编辑框药品序号->setText(key);
            window.编辑框数量->setText(QStringLiteral("1"));
            window.编辑框每次->setText(QStringLiteral("1"));
            // click() runs the connected slots before it returns, so the line is taken over before
            // the next drug overwrites the three boxes.
            window.按钮添加->click();
        }
        // Copied after the loop because the total is complete only once all fourteen lines are in.
        window.编辑框已付款->setText(window.编辑框总计->text());
    };
    int stored = 0;
    const double saveMs = Time(fillVisit, [&](int) {
        window.SaveVisit();
        // A grid back at two rows is the sign that the visit was stored and the form cleared; with
        // its fourteen lines still in place it would be longer.
        if (window.PrescriptionGrid->RowCount() == 2) ++stored;
    });
    // The warming round saves too, so 42 are expected. Without this check a refused save would
    // pass for a fast one.
    if (stored != Rounds + 1) {
        std::fprintf(stderr, "only %d of %d saves stored\n", stored, Rounds + 1);
        return 1;
    }

    QStringList columns;
    {
        RecordSet visit(file);
        // "where 0" returns no row, but the statement still knows its columns, and only their
        // names are wanted.
        visit.Open(QStringLiteral("select * from 病历资料库 where 0"));
        for (int ordinal = 1; ordinal <= visit.ColumnCount(); ++ordinal)
            columns << visit.ColumnName(ordinal);
    }
    // The first 21 entries of values below follow this order exactly; a column added or moved here
    // needs the same change there.
    const QStringList named = {"姓名", "性别",     "年龄",   "住址",     "参合证号",   "体温",
                               "心率", "收缩压",   "舒张压", "主诉",     "症状及体征", "临床诊断",
                               "行数", "门诊号",   "患者ID", "就诊日期", "总金额",     "医改价总金额",
                               "欠费", "姓名简码", "电话"};
    QStringList insertColumns = named;
    // Ordinals 18 to 157 are 140 columns, ten for each of fourteen lines: the first line has 18 to
    // 27, the second 28 to 37. The list counts from 0, hence ordinal - 1. With the named columns
    // this makes 161 placeholders.
    for (int ordinal = 18; ordinal <= 157; ++ordinal)
        insertColumns << columns[ordinal - 1];
    QStringList quoted, marks;
    for (const QString& column : insertColumns) {
        // In double quotes SQLite takes a column name as an identifier whatever characters it
        // holds.
        quoted << QLatin1Char('"') + column + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    const QByteArray insertSql = QStringLiteral("insert into 病历资料库 (%1) values (%2)")
                                     .arg(quoted.join(','), marks.join(','))
                                     .toUtf8();
    // Does with plain statements what a save needs: a look at each stock, then the stock changes
    // and the new visit in one transaction, then the highest number for the visit to come.
    const double saveBareMs = Time([&](int round) {
        const QString now = DateTimeText(QDateTime::currentDateTime());
        for (const QString& key : drugKeys)
            bare.Real("select 最新库存 from 库存表 where 药品ID = ?", {key});
        // The fourteen updates and the insert share one commit. Without BEGIN each would commit by
        // itself, and the disk would be waited for fifteen times.
        bare.Exec("BEGIN");
        for (const QString& key : drugKeys) {
            // Read again inside the transaction, so the update builds on the current value. A
            // stock of 120 with 30 dispensed becomes 119 and 31.
            const double stock = bare.Real("select 最新库存 from 库存表 where 药品ID = ?", {key});
            const double dispensed = bare.Real("select 累计出库 from 库存表 where 药品ID = ?", {key});
            bare.Run("update 库存表 set 最新库存 = ?, 累计出库 = ?, 修改时间 = ? where 药品ID = ?",
                     {stock - 1, dispensed + 1, now, key});
        }
        // One above the highest number, so each round adds a visit of its own; an empty table
        // would give 0 + 1 = 1.
        const qint64 number = qint64(bare.Real("select max(门诊号) from 病历资料库", {})) + 1;
        QVariantList values = {patientName,
                               QStringLiteral("男"),
                               QStringLiteral("40"),
                               QStringLiteral("城关"),
                               QStringLiteral("4101"),
                               QStringLiteral("37.6"),
                               QString(),
                               135.0,
                               85.0,
                               QStringLiteral("咳嗽三天"),
                               QStringLiteral("咽部充血，双肺呼吸音粗"),
                               QStringLiteral("急性支气管炎"),
                               qint64(16),
                               number,
                               patientKey,
                               DateText(QDate::currentDate()),
                               QStringLiteral("70.00"),
                               QStringLiteral("60.00"),
                               QVariant(),
                               QStringLiteral("ZS"),
                               QString()};
        for (int line = 1; line <= 14; ++line)
            for (int value = 1; value <= 10; ++value)
                values << QStringLiteral("v%1_%2_%3").arg(round).arg(line).arg(value);
        if (!bare.Run(insertSql, values)) std::fprintf(stderr, "bare insert failed\n");
        bare.Exec("COMMIT");
        bare.Query("select max(门诊号) from 病历资料库");
    });
    Report("saving a fourteen-line visit (committed)", saveMs, saveBareMs, 30);
    return 0;
}
