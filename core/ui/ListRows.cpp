#include "core/ui/ListRows.h"
#include "core/data/RecordSet.h"
#include "core/ui/Grid.h"
#include <QList>
#include <QString>

void FillCountdownRows(Grid* grid, RecordSet& set, int rows, int lastColumn) {
    QList<QString> cells(lastColumn + 1);
    for (int i = 1; i <= rows; ++i) {
        cells[0] = QString::number(rows - i + 1);
        for (int c = 1; c <= lastColumn; ++c)
            cells[c] = set.ReadText(c);
        grid->SetRowCells(i, 0, cells);
        set.Next();
    }
}
