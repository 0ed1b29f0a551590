// The grid as the lists use it: row counts, cells, hidden columns, formatting blocks, merges,
// row insertion and deletion, the cursor, its events, and the printout.
#include "core/text/Text.h"
#include "core/ui/EnterMovesFocus.h"
#include "core/ui/Grid.h"
#include "core/ui/ListRows.h"
#include "tests/support/TestSupport.h"

#include <QDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {
// Reads through the model, the way a view does, so the tests see what would be drawn and not just
// what GetCell stores. A role the grid has no value for comes back as an invalid QVariant.
QVariant Role(const Grid& grid, int row, int column, int role) {
    return grid.model()->data(grid.model()->index(row, column), role);
}
// The mask drops the vertical flags, so a result can be compared with plain Qt::AlignLeft whatever
// the vertical alignment is.
Qt::Alignment AlignmentAt(const Grid& grid, int row, int column) {
    return Qt::Alignment(Role(grid, row, column, Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
}
// A cell without a colour gives an invalid variant, which turns into a default brush and reads as
// black. To test for "no colour", check Role(...).isValid() instead.
QColor ColourAt(const Grid& grid, int row, int column) {
    return Role(grid, row, column, Qt::ForegroundRole).value<QBrush>().color();
}
} // namespace

class GridTest : public QObject {
    Q_OBJECT
  private slots:
    void rowCountIncludesHeaderAndGrowsAndShrinks();
    void cellsOutsideTheGrid_data();
    void cellsOutsideTheGrid();
    void cellTextsFollowEveryOperation();
    void textsReadBackExactly_data();
    void textsReadBackExactly();
    void everyDayReadsBack();
    void moneyReadsBackAsMoneyText();
    void writerReplacesRowsAsSetRowCountDoes();
    void cellsRewrittenManyTimesKeepTheirTexts();
    void hiddenColumnKeepsItsTexts();
    void formattingAppliesToExistingCells();
    void insertAndDeleteMoveRowsWithFormattingAndMerges();
    void mergedBlockShowsTopLeftText();
    void cursor();
    void currentDataRow_data();
    void currentDataRow();
    void doubleClickReportsTheCell();
    void keysReportWindowsCodes_data();
    void keysReportWindowsCodes();
    void enterDoesNotPressTheDialogsDefaultButton();
    void enterOnADataRowIsItsDoubleClick_data();
    void enterOnADataRowIsItsDoubleClick();
    void printWritesVisibleCellsOverSeveralPages();
    void previewWritesTheFileToo();
    void dialogsOpenThroughTheWindowOpener();
};

void GridTest::rowCountIncludesHeaderAndGrowsAndShrinks() {
    Grid grid;
    grid.SetColumnCount(3);
    grid.SetRowCount(4); // header + 3 data rows
    QCOMPARE(grid.RowCount(), 4);
    QCOMPARE(grid.model()->rowCount(), 4);
    for (int r = 0; r < 4; ++r)
        grid.SetCell(r, 1, QString("行%1").arg(r));
    QCOMPARE(grid.GetCell(3, 1), QString("行3"));
    QCOMPARE(grid.GetCell(3, 0), QString()); // never written

    grid.SetRowCount(2); // removes from the end
    QCOMPARE(grid.RowCount(), 2);
    QCOMPARE(grid.GetCell(1, 1), QString("行1"));
    QCOMPARE(grid.GetCell(3, 1), QString());

    grid.SetRowCount(5); // new rows are empty, not the old ones back
    QCOMPARE(grid.GetCell(3, 1), QString());
    QCOMPARE(grid.GetCell(0, 1), QString("行0"));

    // A negative count is taken as zero, so even the header row goes.
    grid.SetRowCount(-3);
    QCOMPARE(grid.RowCount(), 0);
}

void GridTest::cellsOutsideTheGrid_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("negative row") << -1 << 0;
    QTest::newRow("negative column") << 1 << -1;
    // The grid under test has 3 rows and 2 columns, so row 3 here and column 2 below are the first
    // indexes past the end, where an off-by-one check would let a write through.
    QTest::newRow("row past the end") << 3 << 0;
    QTest::newRow("column past the end") << 1 << 2;
}

void GridTest::cellsOutsideTheGrid() {
    QFETCH(int, row);
    QFETCH(int, column);
    Grid grid;
    grid.SetColumnCount(2);
    grid.SetRowCount(3);
    // The write must vanish: it may neither grow the grid nor land in a neighbour. If cells were
    // addressed as row * columns + column, (1, 2) would be 1 * 2 + 2 = 4, which is cell (2, 0), so
    // the whole grid is searched below and not just the cell asked for.
    grid.SetCell(row, column, "x");
    QCOMPARE(grid.GetCell(row, column), QString());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            QCOMPARE(grid.GetCell(r, c), QString());
    QCOMPARE(grid.RowCount(), 3);
    QCOMPARE(grid.ColumnCount(), 2);
}

// Random writes, row insertions and deletions and size changes against a plain table of texts:
// every cell must read back what was last written there.
void GridTest::cellTextsFollowEveryOperation() {
    // The fixed seed gives the same steps on each run, so the step number in a failure message
    // leads back to the same operation.
    QRandomGenerator random(20240501);
    // The texts mix forms that look like numbers or days with plain ones. The 70000 character text
    // is longer than a 16-bit length can count (65535), and "007" would lose its zeros if it were
    // kept as the number 7.
    const QStringList texts = {"",      "a",  "阿莫西林胶囊", "0.25g*24粒", QString(70000, QChar(u'长')),
                               "12.50", "ID", "2024-03-01",   "-7",         "007"};
    Grid grid;
    QList<QStringList> expected(1, QStringList(1)); // one row, one column, like a new grid
    int columns = 1;
    for (int step = 0; step < 3000; ++step) {
        const int rows = int(expected.size());
        // The draw is 0 to 11 and cases 0 to 5 take one value each, so the default, a single cell
        // write, gets the other six: about half of the steps.
        switch (random.bounded(12)) {
        case 0: {
            const int n = random.bounded(9);
            grid.SetRowCount(n);
            // The fill value matters: rows added with a plain resize would be empty lists, and
            // expected[r][c] would then run out of range.
            expected.resize(n, QStringList(columns));
            break;
        }
        case 1: {
            // Zero columns is a legal size here. The rows stay and are still counted, they just
            // have no cells.
            columns = random.bounded(7);
            grid.SetColumnCount(columns);
            for (QStringList& row : expected)
                row.resize(columns);
            break;
        }
        case 2: {
            // The bound is rows + 1 so that the new row can also go after the last one, which has
            // to work as an append.
            const int at = random.bounded(rows + 1);
            grid.InsertRow(at);
            expected.insert(at, QStringList(columns));
            break;
        }
        case 3:
            if (rows > 0) {
                const int at = random.bounded(rows);
                grid.DeleteRow(at);
                expected.removeAt(at);
            }
            break;
        case 4: {
            // Rows from a random one on replaced by written ones, in either order.
            const int from = random.bounded(rows + 1), n = random.bounded(6);
            // The writer replaces everything from this row to the end, so the expected table is
            // cut there first. With from equal to rows the writer just appends, and with n at 0 it
            // just cuts.
            const bool reversed = random.bounded(2);
            expected.resize(from);
            QList<QStringList> written;
            {
                // The surrounding block ends the writer's life before the grid is compared, so the
                // comparison sees the finished rows.
                GridRowWriter writer(
                    grid, from, reversed ? GridRowWriter::Order::Reversed : GridRowWriter::Order::AsWritten);
                for (int r = 0; r < n; ++r) {
                    QStringList row(columns);
                    for (int c = 0; c < columns; ++c) {
                        row[c] = texts[random.bounded(int(texts.size()))];
                        // Odd columns go in as UTF-8 bytes and even ones as QString, so both forms
                        // of Add meet in one row. The byte array is a temporary that dies at the
                        // end of the statement, so Add must not keep the view it is given.
                        if (c % 2)
                            writer.Add(QByteArrayView(row[c].toUtf8()));
                        else
                            writer.Add(row[c]);
                    }
                    // One cell too many must be dropped and not spill into the next row. With zero
                    // columns it is the sole cell offered, and the row still counts.
                    writer.Add(QStringLiteral("past the last column"));
                    writer.EndRow();
                    written << row;
                }
            }
            // In reversed order the row written last comes first, directly at from; the rows above
            // from are not touched.
            if (reversed) std::reverse(written.begin(), written.end());
            expected += written;
            break;
        }
        case 5:
            // Several cells of a row at once, some past the last column.
            if (rows > 0 && columns > 0) {
                const int r = random.bounded(rows), first = random.bounded(columns);
                // The list has 0 to columns + 1 cells, so it may be empty or run over the edge.
                // With 3 columns, first = 2 and 4 cells, just cells[0] lands, in column 2, and the
                // other three are ignored.
                QList<QString> cells(random.bounded(columns + 2));
                for (QString& cell : cells)
                    cell = texts[random.bounded(int(texts.size()))];
                grid.SetRowCells(r, first, cells);
                for (int i = 0; i < cells.size() && first + i < columns; ++i)
                    expected[r][first + i] = cells[i];
            }
            break;
        default:
            if (rows > 0 && columns > 0) {
                const int r = random.bounded(rows), c = random.bounded(columns);
                const QString text = texts[random.bounded(int(texts.size()))];
                grid.SetCell(r, c, text);
                expected[r][c] = text;
            }
        }
        // The sizes and all the cells are compared after each step, so damage shows up at the
        // operation that caused it and not thousands of steps later.
        QCOMPARE(grid.RowCount(), int(expected.size()));
        QCOMPARE(grid.ColumnCount(), columns);
        for (int r = 0; r < expected.size(); ++r)
            for (int c = 0; c < columns; ++c)
                if (grid.GetCell(r, c) != expected[r][c])
                    QFAIL(qPrintable(QString("step %1: cell (%2, %3)").arg(step).arg(r).arg(c)));
    }
}

// Several texts sit just beside a form that can be kept as a number. "-0" and "-0.50" lose their
// sign if the whole part is held as 0, "12.5" would come back as "12.50", and "2023-02-29" has the
// shape of a day but does not exist. -9223372036854775808 is the lowest 64-bit integer, which has
// no positive counterpart of the same width.
void GridTest::textsReadBackExactly_data() {
    QTest::addColumn<QString>("text");
    // Plain integers, amounts with two decimals and days are kept as numbers: only their exact
    // usual forms may be, and every one reads back as written.
    for (const char* text : {"0",
                             "-0",
                             "007",
                             "12",
                             "-12",
                             "123456789012345678",
                             "1234567890123456789",
                             "-9223372036854775808",
                             "12.50",
                             "-0.50",
                             "-0.00",
                             "0.00",
                             "12.5",
                             "12.500",
                             ".50",
                             "00.50",
                             "999999999999999.99",
                             "9999999999999999.99",
                             "2024-03-01",
                             "2024-02-29",
                             "2023-02-29",
                             "0999-01-01",
                             "1000-01-01",
                             "9999-12-31",
                             "2024-13-01",
                             "2024-3-1",
                             "2024-03-01 10:00",
                             " 12",
                             "12 ",
                             "+5",
                             "1e3",
                             " ",
                             "-",
                             ""})
        QTest::newRow(*text ? text : "empty") << QString::fromUtf8(text);
    // This character takes three bytes in UTF-8, so 300 characters make 900 bytes: a length
    // counted in characters and one counted in bytes differ here.
    QTest::newRow("long text") << QString(300, QChar(u'咳'));
    // Joined from parts because a C string literal would end at the zero character. The text must
    // be stored by its length, not up to a terminator.
    QTest::newRow("zero character") << QString("a") + QChar(0) + "b";
}

void GridTest::textsReadBackExactly() {
    QFETCH(QString, text);
    Grid grid;
    grid.SetColumnCount(3);
    grid.SetRowCount(2);
    grid.SetCell(1, 1, text);
    QCOMPARE(grid.GetCell(1, 1), text);
    QCOMPARE(grid.GetCell(1, 2), QString());
    {
        GridRowWriter writer(grid, 1);
        writer.Add(text);
        writer.Add(QByteArrayView(text.toUtf8()));
        writer.AddText(QByteArrayView(text.toUtf8())); // kept as text, also when it reads as a number
        writer.EndRow();
    }
    QCOMPARE(grid.GetCell(1, 0), text);
    QCOMPARE(grid.GetCell(1, 1), text);
    QCOMPARE(grid.GetCell(1, 2), text);
    // A written row takes changes of any size.
    grid.SetCell(1, 0, text + "x");
    grid.SetCell(1, 2, text);
    QCOMPARE(grid.GetCell(1, 0), text + "x");
    QCOMPARE(grid.GetCell(1, 1), text);
    QCOMPARE(grid.GetCell(1, 2), text);
    QCOMPARE(grid.model()->data(grid.model()->index(1, 2), Qt::DisplayRole).toString(), text);
}

// Days are kept as day numbers: the days of the four-digit years read back as written, and a
// day that does not exist stays a text.
// Money written by its cents reads back as MoneyText writes it, rounding, signs and amounts too
// large for cents included.
void GridTest::moneyReadsBackAsMoneyText() {
    Grid grid;
    grid.SetColumnCount(1);
    const double amounts[] = {0,    0.004, -0.004, 0.005, 12.5,  -12.345, 1234567.891, 99999999999.995,
                              1e13, -3e14, 1e300,  2.675, 0.125, 1.005,   -0.5,        1e-9};
    {
        GridRowWriter rows(grid, 0);
        for (double amount : amounts) {
            AddMoney(rows, amount);
            rows.EndRow();
        }
    }
    for (int r = 0; r < int(std::size(amounts)); ++r)
        QCOMPARE(grid.GetCell(r, 0), MoneyText(amounts[r]));
}

// Days are kept as day numbers: the days of the four-digit years read back as written, and a
// day that does not exist stays a text.
void GridTest::everyDayReadsBack() {
    Grid grid;
    grid.SetColumnCount(2);
    grid.SetRowCount(1);
    // Every day of the years in use, every thirteenth elsewhere.
    for (QDate day(1000, 1, 1); day.year() <= 9999;
         day = day.addDays(day.year() >= 1900 && day.year() <= 2100 ? 1 : 13)) {
        const QString text = day.toString("yyyy-MM-dd");
        grid.SetCell(0, 1, text);
        // Failing by hand puts the day itself into the message, which a loop over so many days
        // needs to be of use.
        if (grid.GetCell(0, 1) != text) QFAIL(qPrintable(text));
    }
    // Each of these breaks a different calendar rule: 2100 is no leap year because it divides by
    // 100 but not by 400, 2000 is one but its February ends at 29, April has 30 days, and months
    // and days start at 1.
    for (const char* text : {"2100-02-29", "2000-02-30", "2024-04-31", "2024-00-10", "2024-01-00"}) {
        grid.SetCell(0, 1, text);
        QCOMPARE(grid.GetCell(0, 1), QString(text));
    }
}

void GridTest::writerReplacesRowsAsSetRowCountDoes() {
    Grid grid;
    grid.SetColumnCount(3);
    grid.SetRowCount(6);
    grid.SetCell(0, 0, "序号");
    for (int r = 1; r < 6; ++r)
        grid.SetCell(r, 1, QString("旧%1").arg(r));
    grid.resize(300, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.SetCursor(2, 1);
    // Attached after SetCursor, so it counts just the moves that the writers cause.
    QSignalSpy moved(&grid, &Grid::cursorMoved);

    {
        // Read oldest first, shown newest first.
        GridRowWriter writer(grid, 1, GridRowWriter::Order::Reversed);
        // Keys 1, 2, 3 are written and the last one ends up on top, so row 1 reads "3" and row 3
        // reads "1". The key goes in as a qint64 and reads back as its decimal text.
        for (qint64 k = 1; k <= 3; ++k) {
            writer.Add(k);
            writer.Add(QByteArrayView(QString("新%1").arg(k).toUtf8()));
            writer.EndRow();
        }
        QCOMPARE(writer.Rows(), 3);
    }
    // The kept header plus three written rows; the two surplus old rows are gone.
    QCOMPARE(grid.RowCount(), 4);
    QCOMPARE(grid.GetCell(0, 0), QString("序号"));
    QCOMPARE(grid.GetCell(1, 0), QString("3"));
    QCOMPARE(grid.GetCell(1, 1), QString("新3"));
    QCOMPARE(grid.GetCell(3, 0), QString("1"));
    QCOMPARE(grid.GetCell(3, 2), QString());
    // The cursor stays on its row, as when the rows are cut down and written again.
    QCOMPARE(grid.CursorRow(), 2);
    QCOMPARE(moved.size(), 0);

    {
        // Rows holding nothing but an empty text are rows all the same, because EndRow is what
        // makes a row: 1 kept + 8 written = 9.
        GridRowWriter writer(grid, 1);
        for (int r = 0; r < 8; ++r) {
            writer.Add(QString());
            writer.EndRow();
        }
    }
    QCOMPARE(grid.RowCount(), 9);
    QCOMPARE(grid.GetCell(8, 1), QString());
    QCOMPARE(grid.CursorRow(), 2);

    { GridRowWriter nothing(grid, 1); }
    // A writer that ends no row still cuts the grid at its start row. The cursor's row 2 goes with
    // the cut, so no data row may be current afterwards.
    QCOMPARE(grid.RowCount(), 1);
    QVERIFY(grid.CursorRow() <= 0);
    QCOMPARE(grid.GetCell(0, 0), QString("序号"));
}

// Cells written over again and again in another length, column by column, leave old copies of
// their rows behind until the store copies the rows afresh.
void GridTest::cellsRewrittenManyTimesKeepTheirTexts() {
    Grid grid;
    const int rows = 4000, columns = 3;
    grid.SetColumnCount(columns);
    grid.SetRowCount(rows);
    // The length runs from 20 to 109 and moves by 7 (modulo 90) from pass to pass, so a rewrite
    // never has the length it replaces. Row 1, column 0 in pass 7 gets 20 + (49 + 1 + 0) % 90 = 70
    // times the letter h.
    auto text = [](int pass, int r, int c) {
        return QString(20 + (pass * 7 + r + c) % 90, QChar(u'a' + (pass + c) % 26));
    };
    for (int pass = 0; pass < 8; ++pass)
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r)
                grid.SetCell(r, c, text(pass, r, c));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (grid.GetCell(r, c) != text(7, r, c))
                QFAIL(qPrintable(QString("cell (%1, %2)").arg(r).arg(c)));
    // Deleting row 0 moves the old row 1 to 0 and the old row 6 to 5; the insertion at 5 then
    // pushes that one back to 6. This is why row 0 is compared with text(7, 1, 0) and row 6 with
    // text(7, 6, 2).
    grid.DeleteRow(0);
    grid.InsertRow(5);
    QCOMPARE(grid.GetCell(0, 0), text(7, 1, 0));
    QCOMPARE(grid.GetCell(5, 0), QString());
    QCOMPARE(grid.GetCell(6, 2), text(7, 6, 2));
}

void GridTest::hiddenColumnKeepsItsTexts() {
    Grid grid;
    grid.SetColumnCount(3);
    grid.SetRowCount(2);
    grid.SetColumnWidth(0, 120);
    // Width 0 means hidden, and a later width above 0 shows the column again. The lists keep row
    // keys in such columns, so the text must be writable and readable while the column is hidden.
    grid.SetColumnWidth(2, 0);
    grid.SetCell(1, 2, "key-17");
    QVERIFY(grid.isColumnHidden(2));
    QCOMPARE(grid.GetColumnWidth(2), 0);
    QCOMPARE(grid.GetColumnWidth(0), 120);
    QCOMPARE(grid.GetCell(1, 2), QString("key-17"));
    grid.SetColumnWidth(2, 50);
    QVERIFY(!grid.isColumnHidden(2));
    QCOMPARE(grid.GetColumnWidth(2), 50);
    QCOMPARE(grid.GetCell(1, 2), QString("key-17"));
}

void GridTest::formattingAppliesToExistingCells() {
    Grid grid;
    grid.SetColumnCount(3);
    grid.SetRowCount(3);
    grid.AlignBlock(1, 0, 10, 1, 3);        // reaches past the last row
    // Colours hold red in the lowest byte, the reverse of the usual RRGGBB: 0x0000FF is pure red,
    // QColor(255, 0, 0), and 0x008080 has red and green at 128 and blue at 0.
    grid.ColourBlock(2, 2, 1, 2, 0x0000FF); // corners in either order
    grid.ColourBlock(1, 1, 2, 1, 0x008080);
    grid.SetRowCount(6); // rows added afterwards keep the defaults
    // The last argument picks the alignment: 1 is left, 2 centre and 3 right, as the checks below
    // show.
    grid.AlignBlock(0, 0, 0, 2, 2);

    QCOMPARE(AlignmentAt(grid, 0, 2), Qt::AlignHCenter);
    QCOMPARE(AlignmentAt(grid, 2, 1), Qt::AlignRight);
    QCOMPARE(AlignmentAt(grid, 2, 2), Qt::AlignLeft); // the default
    QCOMPARE(AlignmentAt(grid, 3, 0), Qt::AlignLeft);
    QCOMPARE(ColourAt(grid, 1, 2), QColor(255, 0, 0));
    QCOMPARE(ColourAt(grid, 2, 1), QColor(128, 128, 0));
    QVERIFY(!Role(grid, 3, 2, Qt::ForegroundRole).isValid());

    grid.AlignBlock(1, 0, 2, 0, 1); // a later block wins
    QCOMPARE(AlignmentAt(grid, 1, 0), Qt::AlignLeft);
    QCOMPARE(AlignmentAt(grid, 1, 1), Qt::AlignRight);

    // The header row is drawn as a header, the data rows are not.
    QVERIFY(Role(grid, 0, 0, Qt::FontRole).value<QFont>().bold());
    QVERIFY(!Role(grid, 1, 0, Qt::FontRole).isValid());
}

void GridTest::insertAndDeleteMoveRowsWithFormattingAndMerges() {
    Grid grid;
    grid.SetColumnCount(3);
    grid.SetRowCount(4);
    grid.MergeBlock(0, 0, 0, 1);
    grid.ColourBlock(2, 0, 2, 2, 0x0000FF);
    grid.AlignBlock(1, 1, 3, 1, 3);
    for (int r = 0; r < 4; ++r)
        grid.SetCell(r, 0, QString::number(r));

    // Blocks and merges travel with their rows. The insertion at 1 moves the colour from row 2 to
    // 3 and the right-aligned block from rows 1-3 to 2-4, while the merge in row 0 lies above it
    // and stays.
    grid.InsertRow(1);
    QCOMPARE(grid.RowCount(), 5);
    QCOMPARE(grid.GetCell(1, 0), QString());
    QCOMPARE(grid.GetCell(3, 0), QString("2"));
    QCOMPARE(ColourAt(grid, 3, 0), QColor(255, 0, 0)); // the coloured row moved down
    QVERIFY(!Role(grid, 2, 0, Qt::ForegroundRole).isValid());
    QCOMPARE(AlignmentAt(grid, 1, 1), Qt::AlignLeft); // inserted above the aligned rows
    QCOMPARE(AlignmentAt(grid, 4, 1), Qt::AlignRight);
    QCOMPARE(grid.columnSpan(0, 0), 2); // the title row stays merged

    grid.InsertRow(0);
    QCOMPARE(grid.columnSpan(1, 0), 2);
    QCOMPARE(grid.columnSpan(0, 0), 1);
    // Takes out the row just added on top; the next deletion takes out the one inserted first, by
    // then back at index 1. The four original rows are left, with their colour and merge where
    // they began.
    grid.DeleteRow(0);
    grid.DeleteRow(1);
    QCOMPARE(grid.GetCell(2, 0), QString("2"));
    QCOMPARE(ColourAt(grid, 2, 0), QColor(255, 0, 0));
    QCOMPARE(grid.columnSpan(0, 0), 2);

    grid.InsertRow(grid.RowCount()); // appending is allowed
    QCOMPARE(grid.RowCount(), 5);
    // With 5 rows, 7 is past the append position, 5 is one past the last row and -1 is before the
    // first. All three calls must do nothing.
    grid.InsertRow(7);
    grid.DeleteRow(5);
    grid.DeleteRow(-1);
    QCOMPARE(grid.RowCount(), 5);
    QCOMPARE(AlignmentAt(grid, 4, 1), Qt::AlignLeft); // appended after the block
}

void GridTest::mergedBlockShowsTopLeftText() {
    Grid grid;
    grid.SetColumnCount(4);
    grid.SetRowCount(3);
    grid.MergeBlock(0, 0, 0, 2);
    grid.SetCell(0, 0, "某某诊所祝您早日康复！");
    // The covered cell keeps a text of its own, which must not replace the one at the top left.
    grid.SetCell(0, 1, "hidden under the merge");
    QCOMPARE(grid.columnSpan(0, 0), 3);
    QCOMPARE(grid.rowSpan(0, 0), 1);
    grid.resize(500, 200);
    const QRect merged = grid.visualRect(grid.model()->index(0, 0));
    // Half the width plus a third of it puts the point at five sixths, inside the third of three
    // equal columns. A hit there must still report the top-left cell.
    QCOMPARE(grid.indexAt(merged.center() + QPoint(merged.width() / 3, 0)), grid.model()->index(0, 0));
    QCOMPARE(grid.GetCell(0, 0), QString("某某诊所祝您早日康复！"));

    grid.SetRowCount(1);
    QCOMPARE(grid.columnSpan(0, 0), 3);
    // The blocks share column 2, and the older merge is dissolved whole, not trimmed: cell (0, 0)
    // goes back to a span of 1. Rows 0 to 5 were asked for, but one row exists, so the row span is
    // 1.
    grid.MergeBlock(0, 2, 5, 3); // clipped to the rows that remain; replaces the one it overlaps
    QCOMPARE(grid.columnSpan(0, 0), 1);
    QCOMPARE(grid.columnSpan(0, 2), 2);
    QCOMPARE(grid.rowSpan(0, 2), 1);
}

void GridTest::cursor() {
    Grid grid;
    grid.SetColumnCount(3);
    grid.SetRowCount(50);
    grid.resize(300, 150);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QVERIFY(grid.CursorRow() <= 0);
    QCOMPARE(grid.CursorColumn(), 0);

    QSignalSpy moved(&grid, &Grid::cursorMoved);
    grid.SetCursor(40, 2);
    QCOMPARE(grid.CursorRow(), 40);
    QCOMPARE(grid.CursorColumn(), 2);
    QCOMPARE(moved.size(), 1);
    QCOMPARE(moved.last(), (QList<QVariant>{40, 2}));
    // A grid 150 pixels high cannot show row 40 from the top, so this proves that SetCursor
    // scrolled to it.
    QVERIFY(grid.viewport()->rect().intersects(grid.visualRect(grid.model()->index(40, 2))));
    QVERIFY(grid.selectionModel()->isRowSelected(40, QModelIndex()));

    grid.SetRowCount(10); // the current row is gone: no row is current, and listeners hear it
    QVERIFY(grid.CursorRow() <= 0);
    QCOMPARE(moved.last().at(0).toInt(), -1);

    grid.SetCursor(1, 0);
    // A row that doesn't exist clears the cursor; it neither stays on row 1 nor stops at the last
    // row.
    grid.SetCursor(99, 0);
    QVERIFY(grid.CursorRow() <= 0);

    // A key's row found again: the first match from the given row on, -1 for none.
    grid.SetCell(0, 2, "7");
    grid.SetCell(4, 2, "7");
    grid.SetCell(6, 2, "7");
    // Row 0 holds a "7" too, and the result is 4: without a start row the search skips the header.
    // Passing 0 explicitly includes it.
    QCOMPARE(grid.FindRow(2, "7"), 4);
    QCOMPARE(grid.FindRow(2, "7", 0), 0);
    QCOMPARE(grid.FindRow(2, "7", 5), 6);
    QCOMPARE(grid.FindRow(2, "8"), -1);
    QCOMPARE(grid.FindRow(3, "7"), -1);

    // The current row's key, and the cursor back onto it after a refill; the header is no row.
    QVERIFY(grid.SetCursorOnKey(2, "7", 1));
    QCOMPARE(grid.CursorRow(), 4);
    QCOMPARE(grid.CurrentCell(2), QString("7"));
    // A key that isn't found also takes the cursor and the selection away, so a list cannot go on
    // acting on the row that was current before.
    QVERIFY(!grid.SetCursorOnKey(2, "8", 1));
    QVERIFY(grid.CursorRow() < 0);
    QCOMPARE(grid.CurrentCell(2), QString());
    QVERIFY(!grid.selectionModel()->hasSelection());
    // The header's cell in column 2 does hold "7", yet CurrentCell gives an empty text: with the
    // cursor on the header there is no current key.
    grid.SetCursor(0, 2);
    QCOMPARE(grid.CurrentCell(2), QString());

    // From the keyboard, Down into a list with no cursor lands on the first data row.
    grid.SetCursor(-1, 0);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(grid.CursorRow(), 1);
    QCOMPARE(grid.CursorColumn(), 0);
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(grid.CursorRow(), 2);
    grid.SetRowCount(1); // the header alone: nothing to land on
    QTest::keyClick(&grid, Qt::Key_Down);
    QVERIFY(grid.CursorRow() <= 0);
}

void GridTest::currentDataRow_data() {
    QTest::addColumn<int>("fixedRows");
    QTest::addColumn<int>("rows");      // header rows included
    QTest::addColumn<int>("cursorRow"); // -1: no current cell
    QTest::addColumn<int>("dataRow");
    QTest::newRow("data row") << 1 << 5 << 3 << 3;
    QTest::newRow("first data row") << 1 << 5 << 1 << 1;
    QTest::newRow("header row") << 1 << 5 << 0 << -1;
    QTest::newRow("no current cell") << 1 << 5 << -1 << -1;
    QTest::newRow("header only") << 1 << 1 << 0 << -1;
    QTest::newRow("second of two header rows") << 2 << 5 << 1 << -1;
    QTest::newRow("first line under two header rows") << 2 << 5 << 2 << 2;
    QTest::newRow("no header rows: row 0 is data") << 0 << 3 << 0 << 0;
}

// The row a handler of "the current row" acts on; CurrentCell reads from the same row.
void GridTest::currentDataRow() {
    QFETCH(int, fixedRows);
    QFETCH(int, rows);
    QFETCH(int, cursorRow);
    QFETCH(int, dataRow);
    Grid grid;
    grid.SetColumnCount(2);
    grid.SetRowCount(rows);
    grid.SetFixedRows(fixedRows);
    for (int r = 0; r < rows; ++r)
        grid.SetCell(r, 1, QString::number(r));
    grid.SetCursor(cursorRow, 1);
    QCOMPARE(grid.CurrentDataRow(), dataRow);
    QCOMPARE(grid.CurrentCell(1), dataRow >= 0 ? QString::number(dataRow) : QString());
}

void GridTest::doubleClickReportsTheCell() {
    Grid grid;
    grid.SetColumnCount(3);
    grid.SetRowCount(5);
    grid.resize(400, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy clicked(&grid, &Grid::gridDoubleClicked);
    const QRect cell = grid.visualRect(grid.model()->index(3, 1));
    // visualRect works in viewport coordinates, so the click goes to the viewport and not to the
    // grid, whose frame would shift the point.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.last(), (QList<QVariant>{3, 1}));
    QCOMPARE(grid.CursorRow(), 3);

    // Below the last row there is no cell.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 190));
    QCOMPARE(clicked.size(), 1);
}

// The letter and digit codes equal Qt's own key values, but Return, Escape and the arrows have
// large values in Qt and must be translated. The test starts on row 2, so rowAfter is 1 for Up, 3
// for Down and 2 for keys that don't move the cursor.
void GridTest::keysReportWindowsCodes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("rowAfter");
    QTest::newRow("Return") << int(Qt::Key_Return) << 13 << 2;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << 13 << 2;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 27 << 2;
    QTest::newRow("Up moves up") << int(Qt::Key_Up) << 38 << 1;
    QTest::newRow("Down moves down") << int(Qt::Key_Down) << 40 << 3;
    QTest::newRow("letter") << int(Qt::Key_A) << 65 << 2;
    QTest::newRow("digit") << int(Qt::Key_7) << 55 << 2;
}

void GridTest::keysReportWindowsCodes() {
    QFETCH(int, key);
    QFETCH(int, code);
    QFETCH(int, rowAfter);
    Grid grid;
    grid.SetColumnCount(2);
    grid.SetRowCount(5);
    for (int r = 0; r < 5; ++r)
        grid.SetCell(r, 0, "a7"); // letters and digits do not search rows
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.SetCursor(2, 0);
    QSignalSpy pressed(&grid, &Grid::gridKeyPressed);
    // Key_Enter is the key on the numeric pad, which Qt delivers with the keypad modifier; it must
    // still report 13 like Return.
    QTest::keyClick(&grid, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(pressed.size(), 1);
    QCOMPARE(pressed.last().at(0).toInt(), code);
    QCOMPARE(grid.CursorRow(), rowAfter);
}

void GridTest::enterDoesNotPressTheDialogsDefaultButton() {
    QDialog dialog;
    auto* grid = new Grid(&dialog);
    auto* button = new QPushButton("确定", &dialog);
    // A Return that the focused widget leaves unhandled travels up to the QDialog, which clicks
    // its default button. The grid has to consume the key after reporting it.
    button->setDefault(true);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(grid);
    layout->addWidget(button);
    grid->SetRowCount(3);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    grid->setFocus();
    QSignalSpy clicked(button, &QPushButton::clicked);
    QSignalSpy pressed(grid, &Grid::gridKeyPressed);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(pressed.size(), 1);
    QCOMPARE(clicked.size(), 0);
    QVERIFY(dialog.isVisible());
}

void GridTest::enterOnADataRowIsItsDoubleClick_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("cursorRow"); // -1: no current cell
    QTest::addColumn<int>("rows");      // header included
    QTest::addColumn<bool>("handled");  // a double-click handler is connected
    QTest::addColumn<bool>("ownEnter"); // the window gave the grid an Enter action of its own
    QTest::addColumn<int>("opened");    // double-click events
    QTest::addColumn<int>("ownRuns");
    QTest::addColumn<bool>("focusMoved");
    const int enter = int(Qt::Key_Return), keypad = int(Qt::Key_Enter);
    QTest::newRow("data row") << enter << 2 << 4 << true << false << 1 << 0 << false;
    QTest::newRow("data row, keypad Enter") << keypad << 3 << 4 << true << false << 1 << 0 << false;
    QTest::newRow("header row") << enter << 0 << 4 << true << false << 0 << 0 << false;
    QTest::newRow("no current row") << enter << -1 << 4 << true << false << 0 << 0 << false;
    QTest::newRow("header only") << enter << 0 << 1 << true << false << 0 << 0 << false;
    // A grid whose double-click opens nothing keeps the window's Enter rule.
    QTest::newRow("no double-click handler") << enter << 2 << 4 << false << false << 0 << 0 << true;
    // A window that handles Enter itself runs its action once, and no double-click besides.
    QTest::newRow("own Enter action") << enter << 2 << 4 << true << true << 0 << 1 << false;
}

void GridTest::enterOnADataRowIsItsDoubleClick() {
    QFETCH(int, key);
    QFETCH(int, cursorRow);
    QFETCH(int, rows);
    QFETCH(bool, handled);
    QFETCH(bool, ownEnter);
    QFETCH(int, opened);
    QFETCH(int, ownRuns);
    QFETCH(bool, focusMoved);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* grid = new Grid(&dialog);
    auto* next = new QLineEdit(&dialog);
    layout->addWidget(grid);
    layout->addWidget(next);
    new EnterMovesFocus(&dialog, true);
    grid->SetColumnCount(3);
    grid->SetRowCount(rows);
    QList<QPair<int, int>> doubleClicks;
    if (handled)
        connect(grid, &Grid::gridDoubleClicked, &dialog, [&](int row, int column) {
            doubleClicks.append({row, column});
        });
    int runs = 0;
    if (ownEnter) OnEnterKey(grid, [&] { ++runs; });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (cursorRow >= 0)
        grid->SetCursor(cursorRow, 1);
    else
        grid->selectionModel()->clearCurrentIndex();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(doubleClicks.size(), opened);
    if (opened) QCOMPARE(doubleClicks.first(), qMakePair(cursorRow, 1));
    QCOMPARE(runs, ownRuns);
    QCOMPARE(dialog.focusWidget(), focusMoved ? static_cast<QWidget*>(next) : grid);
    QCOMPARE(grid->OpensRowOnEnter(), handled);
}

namespace {
// Text of a PDF through pdftotext, pages separated by form feeds.
QString PdfText(const QString& pdf) {
    QProcess process;
    process.start("pdftotext", {"-enc", "UTF-8", "-layout", pdf, "-"});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The prescription-like list: a merged title row, a header row, a hidden key column, and more
// columns than fit across a page.
void FillPrintedList(Grid& grid, int lines) {
    grid.SetColumnCount(12);
    grid.SetRowCount(lines + 2);
    // Fixed rows are repeated at the top of each printed page, so both the title and the column
    // names are fixed.
    grid.SetFixedRows(2);
    grid.MergeBlock(0, 0, 0, 9);
    grid.AlignBlock(0, 0, 1, 11, 2);
    grid.SetCell(0, 0, "康宁诊所祝您早日康复！");
    grid.SetCell(1, 1, "药品名称");
    grid.SetCell(1, 10, "关键");
    grid.SetCell(1, 11, "最右列");
    for (int c = 0; c < 12; ++c)
        grid.SetColumnWidth(c, 110);
    // Has to come after the loop, which would otherwise give the key column a width of 110 and
    // show it again.
    grid.SetColumnWidth(10, 0);
    grid.ColourBlock(2, 8, lines + 1, 8, 0x0000FF);
    for (int j = 1; j <= lines; ++j) {
        const int r = j + 1;
        grid.SetCell(r, 0, QString::number(j));
        // The last line gets a name of its own, so a search for it shows that printing reached the
        // end of the list.
        grid.SetCell(r, 1, j == lines ? "末行阿莫西林" : "阿莫西林胶囊");
        grid.SetCell(r, 2, "0.25g*24粒");
        grid.SetCell(r, 10, QString("KEYX%1").arg(j));
        // A mark per line in the rightmost column. The print test looks for it between word
        // boundaries, so R1 is not also counted inside R12 or R120.
        grid.SetCell(r, 11, QString("R%1").arg(j));
    }
}
} // namespace

void GridTest::printWritesVisibleCellsOverSeveralPages() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("grid.pdf");
    Grid grid;
    FillPrintedList(grid, 120);
    Grid::SetPrintToFile(pdf);
    grid.Print();
    // The print file belongs to the class, not to one grid, so it would carry over into later
    // tests and keep their dialogs from opening. It is cleared before the first check, because a
    // failing check leaves the function at once.
    Grid::SetPrintToFile(QString());

    const QString text = PdfText(pdf);
    QVERIFY2(!text.isEmpty(), "pdftotext gave nothing");
    QVERIFY(text.contains("阿莫西林胶囊"));
    QVERIFY(text.contains("末行阿莫西林")); // the last row is printed
    QVERIFY(text.contains("0.25g*24粒"));
    QVERIFY(text.contains("R120"));  // the rightmost column fits: wide grids shrink to the page
    QVERIFY(!text.contains("KEYX")); // hidden key column left out
    QVERIFY(!text.contains("关键"));

    // The text ends in a form feed as well, so empty parts are skipped to keep it from counting as
    // a page.
    const QStringList pages = text.split('\f', Qt::SkipEmptyParts);
    QVERIFY2(pages.size() >= 2, qPrintable(QString("pages: %1").arg(pages.size())));
    for (const QString& page : pages) {
        if (page.trimmed().isEmpty()) continue;
        QCOMPARE(page.count("康宁诊所祝您早日康复！"), 1); // the header rows head every page
        QVERIFY(page.contains("药品名称"));
    }
    // Each line printed exactly once across the pages.
    for (const int j : {1, 2, 60, 119, 120})
        QCOMPARE(text.count(QRegularExpression(QString("\\bR%1\\b").arg(j))), 1);
}

void GridTest::previewWritesTheFileToo() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("preview.pdf");
    Grid grid;
    FillPrintedList(grid, 3);
    Grid::SetPrintToFile(pdf);
    // With a print file set, the preview writes the PDF instead of opening a window that would
    // wait for a user. Three lines and two header rows fit on one page.
    grid.PrintPreview();
    Grid::SetPrintToFile(QString());
    const QString text = PdfText(pdf);
    QVERIFY(text.contains("末行阿莫西林"));
    QCOMPARE(text.split('\f', Qt::SkipEmptyParts).size(), 1);
}

// Without a print file the real dialogs open, through the window opener.
void GridTest::dialogsOpenThroughTheWindowOpener() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("printer.pdf");
    Grid grid;
    FillPrintedList(grid, 120);
    WindowRecorder windows;
    int previewPages = 0;
    windows.On("QPrintPreviewDialog", [&](QWidget* w) {
        // The page count is taken while the dialog is open, since the preview widget belongs to
        // it. Rejecting the dialog then closes it and lets PrintPreview return.
        previewPages = w->findChild<QPrintPreviewWidget*>()->pageCount();
        static_cast<QDialog*>(w)->reject();
    });
    bool printAccepted = true;
    windows.On("QPrintDialog", [&](QWidget* w) {
        auto* dialog = static_cast<QPrintDialog*>(w);
        // The flag is captured by reference, so changing it further down turns this same handler
        // into a cancel.
        if (!printAccepted) return dialog->reject();
        // Accepted as the user's choice of a file printer (done() keeps these settings).
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        dialog->done(QDialog::Accepted);
    });
    grid.PrintPreview();
    // Compared with the whole list, so the preview must have opened this one window and no print
    // dialog.
    QCOMPARE(windows.ClassNames(), QStringList{"QPrintPreviewDialog"});
    QVERIFY(previewPages >= 2);

    grid.Print();
    QCOMPARE(windows.ClassNames().last(), QString("QPrintDialog"));
    QVERIFY(PdfText(pdf).contains("末行阿莫西林"));

    // Cancelled, nothing is printed.
    QFile::remove(pdf);
    printAccepted = false;
    grid.Print();
    QVERIFY(!QFile::exists(pdf));
}

// Creates the QApplication that the widgets need and runs the slots. The moc file is included
// below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(GridTest)
#include "core_grid.moc"
