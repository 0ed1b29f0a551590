#include "core/data/StockInLines.h"
#include "core/data/RecordSet.h"
#include "core/text/Text.h"
#include <QStringList>

namespace {
// The columns of a line in the order they are written.
ColumnTexts ColumnsOf(const StockInLine& line) {
    return {{QStringLiteral("序号"), line.序号},
            {QStringLiteral("药品ID"), line.药品ID},
            {QStringLiteral("商品名"), line.商品名},
            {QStringLiteral("通用名"), line.通用名},
            {QStringLiteral("商品名简码"), line.商品名简码},
            {QStringLiteral("通用名简码"), line.通用名简码},
            {QStringLiteral("规格"), line.规格},
            {QStringLiteral("剂型"), line.剂型},
            {QStringLiteral("生产厂家"), line.生产厂家},
            {QStringLiteral("批准文号"), line.批准文号},
            {QStringLiteral("采购单价"), line.采购单价},
            {QStringLiteral("采购数量"), line.采购数量},
            {QStringLiteral("单位"), line.单位},
            {QStringLiteral("处方价"), line.处方价},
            {QStringLiteral("医改价"), line.医改价},
            {QStringLiteral("批号"), line.批号},
            {QStringLiteral("有效期"), line.有效期},
            {QStringLiteral("票据日期"), line.票据日期},
            {QStringLiteral("供货单位"), line.供货单位},
            {QStringLiteral("入库日期"), line.入库日期},
            {QStringLiteral("票据号码"), line.票据号码},
            {QStringLiteral("合计价格"), line.合计价格}};
}
} // namespace

bool AddStockInLines(RecordSet& set, const QList<StockInLine>& lines) {
    bool ok = set.Open(QStringLiteral("select * from 药品入库 where 0"));
    for (const StockInLine& line : lines) {
        ok = ok && set.Add() && WriteRowTexts(set, ColumnsOf(line)) && set.Update();
        if (!ok) break;
    }
    set.Close();
    return ok;
}

bool ReadReceivedQuantities(RecordSet& set, const QList<StockInLine>& lines,
                            QHash<QString, double>* received) {
    QVariantList keys;
    for (const StockInLine& line : lines) {
        const QVariant key(line.药品ID.toLongLong());
        if (!keys.contains(key)) keys << key;
    }
    const QStringList marks(keys.size(), QStringLiteral("?"));
    bool ok = set.Open(QStringLiteral("select 药品ID, 采购数量 from 药品入库 where 药品ID in (") +
                           marks.join(',') + QStringLiteral(")"),
                       keys);
    // Walked to its end rather than counted first: counting would scan the lines twice.
    for (; set.HasRow(); set.Next())
        (*received)[set.ReadText(1)] += AmountOf(set.ReadText(2));
    ok = ok && !set.Failed();
    set.Close();
    return ok;
}

double ReceivedQuantityOf(const QHash<QString, double>& received, const QString& drugKey) {
    // Read back as the number the column holds.
    return received.value(QString::number(drugKey.toLongLong()));
}

RowChange StoreCorrectedStockInLine(DataFile& file, RecordSet& set, const QString& key,
                                    const CorrectedStockInLine& line) {
    return StoreIntoKeyedRow(file, set, QStringLiteral("select * from 药品入库 where ID = ?"), KeyValue(key),
                             {{QStringLiteral("采购数量"), line.采购数量},
                              {QStringLiteral("采购单价"), line.采购单价},
                              {QStringLiteral("单位"), line.单位},
                              {QStringLiteral("批号"), line.批号},
                              {QStringLiteral("有效期"), line.有效期},
                              {QStringLiteral("合计价格"), line.合计价格}});
}

RowChange DeleteStockInLine(RecordSet& set, const QString& key) {
    return DeleteKeyedRow(set, QStringLiteral("delete from 药品入库 where ID = ?"), KeyValue(key));
}
