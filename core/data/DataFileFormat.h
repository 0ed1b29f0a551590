#pragma once
// How a data file is keyed: the password and the page size of the encrypted file. Every handle
// that opens or makes a data file goes through here, so that all of them read the same format.
#include <QString>

struct sqlite3;

// 4 KB encrypted pages: a visit row (over 160 columns) fits one page, and a list that walks every
// visit decrypts a quarter of the pages it would with 1 KB pages.
constexpr int DataFilePageSize = 4096;

bool KeyDataFile(sqlite3* db, const QString& password);
