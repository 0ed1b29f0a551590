#include "core/ui/ListRows.h"
#include "core/data/RecordSet.h"
#include "core/ui/Grid.h"

void FillCountdownRows(Grid* grid, RecordSet& set, int rows, int lastColumn) {
    // One pass through the grid's row writer, the texts as the file holds them.
    GridRowWriter writer(*grid, 1);
    for (int i = 1; i <= rows; ++i) {
        writer.Add(qint64(rows - i + 1));
        for (int c = 1; c <= lastColumn; ++c)
            writer.Add(set.ReadUtf8(c));
        writer.EndRow();
        set.Next();
    }
}
