#pragma once
// 库存表: one stock row per drug, found by its 药品ID (a text). Created and raised by the stock-in
// save, lowered by reception's save, edited by the stock editor, deleted from the inventory.
#include "core/data/KeyedRows.h"
#include "core/data/StockInLines.h"
#include <QHash>
#include <QString>

class DataFile;
class RecordSet;

// Lowers the drug's stock by a dispensed quantity and counts it as dispensed. Read as numbers, so
// a fraction received at stock-in stays. False when the drug has no stock row or the file failed.
bool LowerStockByDispensed(RecordSet& set, const QString& drugKey, qint64 quantity, const QString& now);

// Brings the stock row of a stored stock-in line's drug up to date: the line's prices, the total
// received (`received`, read after the line was added), the stock raised by the line's quantity
// as the row holds it now (earlier lines of the note and changes made meanwhile are in it). A drug
// without a stock row gets one, its received total and stock the line's quantity.
bool ReceiveStockInLine(RecordSet& set, const StockInLine& line, const QHash<QString, double>& received,
                        const QString& now);

// The values the stock editor stores into a stock row, each as its box holds it.
struct EditedStockRow {
    QString 最新库存, 累计出库, 处方单位, 处方价, 医改价, 报警量;
};
// Missing when the row is gone.
RowChange StoreEditedStockRow(DataFile& file, RecordSet& set, const QString& drugKey,
                              const EditedStockRow& row);

RowChange DeleteStockRow(RecordSet& set, const QString& drugKey);
