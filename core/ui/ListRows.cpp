#include "core/ui/ListRows.h"
#include <vector>

int FillCountdownRows(Grid* grid, RecordSet& set, int lastColumn, std::initializer_list<int> textColumns) {
    std::vector<char> isText(size_t(lastColumn) + 1, 0);
    for (int c : textColumns)
        if (c >= 1 && c <= lastColumn) isText[size_t(c)] = 1;
    GridRowWriter rows(*grid, 1, GridRowWriter::Order::Reversed);
    int n = 0;
    set.ReadEach([&] {
        rows.Add(qint64(++n));
        for (int c = 1; c <= lastColumn; ++c) {
            if (isText[size_t(c)])
                AddTextField(rows, set, c);
            else
                AddField(rows, set, c);
        }
        rows.EndRow();
    });
    return n;
}
