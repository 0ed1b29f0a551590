#pragma once
// Stock rows for the tests of the windows that read or write the stock table, written with plain
// SQL, and reads of what the table holds.
#include "tests/support/TestSupport.h"
#include <QString>
#include <QVariant>

// One 库存表 row. A text left null is stored as no value, and so is an empty 修改时间; 通用名 and
// 通用名简码 follow the 商品名 and its short code unless given.
struct StockRow {
    QString key;  // 药品ID
    QString name; // 商品名
    QVariant received = 100;
    QVariant dispensed = 0;
    QVariant stock = 100;
    QVariant alarm = 0;
    QString time = QStringLiteral("2024-03-01 08:00:00");
    QString price = QStringLiteral("12.5");
    QString reformPrice = QStringLiteral("10");
    QString unit = QStringLiteral("盒");
    QString code = QStringLiteral(""); // 商品名简码, stored as an empty text
    QString generic = name + QStringLiteral("通用");
    QString genericCode = code + QStringLiteral("TY");
    QString strength = QStringLiteral("0.25g*24");
    QString maker = QStringLiteral("华北制药");
};

void AddStockRow(TestDataFolder& data, const StockRow& row);

// A stored value of the stock row with that key, as text ("" for no value or no row).
QString StoredStock(TestDataFolder& data, const QString& key, const char* column);
