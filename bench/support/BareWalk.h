#pragma once
// The bare SQL beside a window's list: a statement stepped with the sqlite3 API on a handle, every
// column's text of every row touched (what any reader of the rows must pay), no record set and no
// grid.
#include <QByteArray>
#include <QList>

struct sqlite3;

// Binds texts to the statement's marks in order and walks it; the number of rows, or -1 when the
// statement does not prepare.
int WalkBare(sqlite3* db, const QByteArray& sql, const QList<QByteArray>& texts = {});
