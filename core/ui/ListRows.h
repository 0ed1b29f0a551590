#pragma once
// Filling a list's data rows straight from a record set.
class Grid;
class RecordSet;

// Data rows 1 to rows from the set's records in order: column 0 counts down from rows to 1, and
// column c (1 to lastColumn) takes the record's field at ordinal c as text; the rows go in through
// the grid's row writer in one pass, and the grid then has rows + 1 rows. The set stands after the
// last record read.
void FillCountdownRows(Grid* grid, RecordSet& set, int rows, int lastColumn);
