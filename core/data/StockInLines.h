#pragma once
// 药品入库: one row per stock-in line of a saved note. Written by the stock-in save (its lines),
// the line editor (a saved line corrected) and the stock-in records (a line deleted).
#include "core/data/KeyedRows.h"
#include <QHash>
#include <QList>
#include <QString>

class DataFile;
class RecordSet;

// A stock-in line as the table stores it, each value the text of the note's cell.
struct StockInLine {
    QString 序号, 药品ID, 商品名, 通用名, 商品名简码, 通用名简码, 规格, 剂型, 生产厂家, 批准文号, 采购单价,
        采购数量, 单位, 处方价, 医改价, 批号, 有效期, 票据日期, 供货单位, 入库日期, 票据号码, 合计价格;
};

// Adds every line, in order. A value its column cannot take would be lost, so it fails the save;
// an empty one is stored as it is (no value in a number column). False at the first line that
// was not stored.
bool AddStockInLines(RecordSet& set, const QList<StockInLine>& lines);

// The quantities received of the lines' drugs over every stock-in line in the file (this note's
// included, once they are added), summed per drug. False when they could not all be read: a walk
// cut short would give too small a total.
bool ReadReceivedQuantities(RecordSet& set, const QList<StockInLine>& lines,
                            QHash<QString, double>* received);
// The received total of a line's drug in what ReadReceivedQuantities read.
double ReceivedQuantityOf(const QHash<QString, double>& received, const QString& drugKey);

// The values the line editor corrects in a saved line.
struct CorrectedStockInLine {
    QString 采购数量, 采购单价, 单位, 批号, 有效期, 合计价格;
};
// Stores a correction into the line with that ID; Missing when the line is gone.
RowChange StoreCorrectedStockInLine(DataFile& file, RecordSet& set, const QString& key,
                                    const CorrectedStockInLine& line);

RowChange DeleteStockInLine(RecordSet& set, const QString& key);
