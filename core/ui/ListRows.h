#pragma once
// Filling a list's data rows straight from a record set.
#include "core/data/RecordSet.h"
#include "core/ui/Grid.h"
#include <functional>
#include <initializer_list>

// The set's field at `ordinal` as the writer's next cell: a whole number stored as one handed
// over as its number, any other value as its text's bytes (the grid keeps one that reads as a
// number as that number, unless `isText` marks a column known to hold texts).
inline void AddField(GridRowWriter& rows, const RecordSet& set, int ordinal, bool isText = false) {
    const RecordSet::Field field = set.ReadField(ordinal);
    if (field.isInteger)
        rows.Add(field.integer);
    else if (isText)
        rows.AddText(field.utf8);
    else
        rows.Add(field.utf8);
}
// For a column known to hold texts (names, addresses, codes): never looked at as a number.
inline void AddTextField(GridRowWriter& rows, const RecordSet& set, int ordinal) {
    AddField(rows, set, ordinal, true);
}

// MoneyText(amount) as the writer's next cell, kept as its cents without making the text.
void AddMoney(GridRowWriter& rows, double amount);

// A list's data rows from the set's records (from the current one to the last) in one pass
// through the grid's row writer, counted as they go: column 0 the row's number (the k-th record
// read is numbered k), then the cells `cells` adds for the record. With Order::Reversed the list
// is shown in the reverse of the order read, so a statement in the reverse of the list's order
// (with a unique key last) shows it numbered from its last row up. `opened` is what the set's Open
// returned. Returns the number of rows, or -1 when the list could not be read (not opened, or a
// step failed): the grid then holds its header row only, never part of the list.
int FillNumberedRows(Grid* grid, RecordSet& set, bool opened,
                     const std::function<void(GridRowWriter&)>& cells,
                     GridRowWriter::Order order = GridRowWriter::Order::AsWritten);
// FillNumberedRows of the fields at ordinals 1 to lastColumn into columns 1 to lastColumn
// (AddTextField for the ordinals in textColumns), shown in the reverse of the order read.
int FillCountdownRows(Grid* grid, RecordSet& set, bool opened, int lastColumn,
                      std::initializer_list<int> textColumns = {});
