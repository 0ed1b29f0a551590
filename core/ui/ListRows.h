#pragma once
// Filling a list's data rows straight from a record set.
#include "core/data/RecordSet.h"
#include "core/ui/Grid.h"

// The set's field at `ordinal` as the writer's next cell: a whole number stored as one handed
// over as its number, any other value as its text's bytes (the grid keeps one that reads as a
// number as that number). AddTextField for a column known to hold texts: never looked at as a
// number.
inline void AddField(GridRowWriter& rows, const RecordSet& set, int ordinal) {
    const RecordSet::Field field = set.ReadField(ordinal);
    if (field.isInteger)
        rows.Add(field.integer);
    else
        rows.Add(field.utf8);
}
inline void AddTextField(GridRowWriter& rows, const RecordSet& set, int ordinal) {
    const RecordSet::Field field = set.ReadField(ordinal);
    if (field.isInteger)
        rows.Add(field.integer);
    else
        rows.AddText(field.utf8);
}

// Data rows 1 to rows from the set's records in order: column 0 counts down from rows to 1, and
// column c (1 to lastColumn) takes the record's field at ordinal c as text; the rows go in through
// the grid's row writer in one pass, and the grid then has rows + 1 rows. The set stands after the
// last record read.
void FillCountdownRows(Grid* grid, RecordSet& set, int rows, int lastColumn);
