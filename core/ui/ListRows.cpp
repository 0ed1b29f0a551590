/*
 * Streams records into a grid's rows: the countdown filler hands a cell callback to the numbered
 * one, which writes the row number, runs the callback and closes the row.
 */
#include "core/ui/ListRows.h"
#include "core/text/Text.h"
#include <cmath>
#include <vector>

void AddMoney(GridRowWriter& rows, double amount) {
    // MoneyText writes the whole cents of such an amount; the grid's cents read back the same.
    const double rounded = RoundToCents(amount);
    // Below 1e13 the cents stay under 1e15, which a double holds exactly. llround is needed
    // because 0.29 * 100.0 gives 28.999999999999996, which a plain cast would cut to 28.
    if (std::fabs(rounded) < 1e13)
        rows.AddCents(std::llround(rounded * 100.0));
    else
        rows.Add(MoneyText(amount));
}

int FillNumberedRows(Grid* grid, RecordSet& set, bool opened,
                     const std::function<void(GridRowWriter&)>& cells, GridRowWriter::Order order) {
    int n = 0;
    if (opened) {
        GridRowWriter rows(*grid, 1, order);
        set.ReadEach([&] {
            rows.Add(qint64(++n));
            cells(rows);
            rows.EndRow();
        });
    }
    // Failure shows only after the pass, so rows already written are cut off here too.
    if (opened && !set.Failed()) return n;
    grid->SetRowCount(1);
    return -1;
}

int FillCountdownRows(Grid* grid, RecordSet& set, bool opened, int lastColumn,
                      std::initializer_list<int> textColumns) {
    std::vector<char> isText(size_t(lastColumn) + 1, 0);
    for (int c : textColumns)
        if (c >= 1 && c <= lastColumn) isText[size_t(c)] = 1;
    return FillNumberedRows(
        grid, set, opened,
        [&](GridRowWriter& rows) {
            for (int c = 1; c <= lastColumn; ++c)
                AddField(rows, set, c, isText[size_t(c)]);
        },
        GridRowWriter::Order::Reversed);
}
