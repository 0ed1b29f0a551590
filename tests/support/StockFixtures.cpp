/*
 * Writes stock rows and reads single stored values back, both through the open connection of the
 * test's data folder.
 */
#include "tests/support/StockFixtures.h"

void AddStockRow(TestDataFolder& data, const StockRow& r) {
    data.Exec(
        QStringLiteral("insert into 库存表 (药品ID, 商品名, 通用名, 商品名简码, 通用名简码, 规格, 生产厂家, "
                       "处方单位, 处方价, 医改价, 累计入库, 累计出库, 最新库存, 报警量, 修改时间) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {r.key, r.name, TextOrNull(r.generic), TextOrNull(r.code), TextOrNull(r.genericCode),
         TextOrNull(r.strength), TextOrNull(r.maker), TextOrNull(r.unit), TextOrNull(r.price),
         TextOrNull(r.reformPrice), r.received, r.dispensed, r.stock, r.alarm,
         r.time.isEmpty() ? QVariant() : QVariant(r.time)});
}

QString StoredStock(TestDataFolder& data, const QString& key, const char* column) {
    // A placeholder can bind a value but not a column name, so column becomes part of the SQL text
    // and must name a real column; only the key is bound.
    return data.Scalar(QStringLiteral("select ") + QString::fromUtf8(column) +
                           QStringLiteral(" from 库存表 where 药品ID = ?"),
                       {key});
}
