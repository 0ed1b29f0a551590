#pragma once
// Filling a list's data rows straight from a record set.
#include "core/data/RecordSet.h"
#include "core/ui/Grid.h"
#include <initializer_list>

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

// Data rows from the set's records, from the current one to the last, in one pass through the
// grid's row writer, counted as they go: column 0 the row's number, column c (1 to lastColumn) the
// record's field at ordinal c (AddField; AddTextField for the ordinals in textColumns). The list
// is shown in the reverse of the order read and numbered from its last row up, so a statement in
// the reverse of the list's order shows it with the first row numbered n. Returns n; the grid then
// has n + 1 rows. A step that fails ends the walk: the set's Failed() tells it.
int FillCountdownRows(Grid* grid, RecordSet& set, int lastColumn,
                      std::initializer_list<int> textColumns = {});
