#include "core/data/StockRows.h"
#include "core/data/RecordSet.h"
#include "core/text/Text.h"

namespace {
bool RaiseStockRow(RecordSet& set, const StockInLine& line, double quantity, double receivedTotal,
                   const QString& now) {
    const double stock = set.ReadReal(QStringLiteral("最新库存")) + quantity;
    return set.WriteText(QStringLiteral("处方价"), line.处方价) &&
           set.WriteText(QStringLiteral("医改价"), line.医改价) &&
           set.WriteText(QStringLiteral("累计入库"), NumberText(receivedTotal)) &&
           set.WriteText(QStringLiteral("最新库存"), NumberText(stock)) &&
           set.WriteText(QStringLiteral("修改时间"), now) && set.Update();
}

bool AddStockRow(RecordSet& set, const StockInLine& line, double quantity, const QString& now) {
    const QString quantityText = NumberText(quantity);
    const ColumnTexts values = {{QStringLiteral("商品名"), line.商品名},
                                {QStringLiteral("通用名"), line.通用名},
                                {QStringLiteral("商品名简码"), line.商品名简码},
                                {QStringLiteral("通用名简码"), line.通用名简码},
                                {QStringLiteral("药品ID"), line.药品ID},
                                {QStringLiteral("生产厂家"), line.生产厂家},
                                {QStringLiteral("规格"), line.规格},
                                {QStringLiteral("处方单位"), line.单位},
                                {QStringLiteral("处方价"), line.处方价},
                                {QStringLiteral("医改价"), line.医改价},
                                {QStringLiteral("累计入库"), quantityText},
                                {QStringLiteral("最新库存"), quantityText},
                                {QStringLiteral("修改时间"), now}};
    return set.Add() && WriteRowTexts(set, values) && set.Update();
}
} // namespace

bool LowerStockByDispensed(RecordSet& set, const QString& drugKey, qint64 quantity, const QString& now) {
    set.Open(QStringLiteral("select 最新库存, 累计出库 from 库存表 where 药品ID = ?"), {drugKey});
    const bool found = set.HasRow();
    const double stock = set.ReadReal(QStringLiteral("最新库存"));
    const double dispensed = set.ReadReal(QStringLiteral("累计出库"));
    set.Close();
    if (!found) return false;
    const bool lowered =
        set.Open(
            QStringLiteral("update 库存表 set 最新库存 = ?, 累计出库 = ?, 修改时间 = ? where 药品ID = ?"),
            {stock - double(quantity), dispensed + double(quantity), now, drugKey}) &&
        set.ChangedRows() > 0;
    set.Close();
    return lowered;
}

bool ReceiveStockInLine(RecordSet& set, const StockInLine& line, const QHash<QString, double>& received,
                        const QString& now) {
    const double quantity = AmountOf(line.采购数量);
    bool ok = set.Open(QStringLiteral("select * from 库存表 where 药品ID = ? limit 1"), {line.药品ID});
    if (ok && set.HasRow())
        ok = RaiseStockRow(set, line, quantity, ReceivedQuantityOf(received, line.药品ID), now);
    else if (ok)
        ok = AddStockRow(set, line, quantity, now);
    set.Close();
    return ok;
}

RowChange StoreEditedStockRow(DataFile& file, RecordSet& set, const QString& drugKey,
                              const EditedStockRow& row) {
    return StoreIntoKeyedRow(file, set, QStringLiteral("select * from 库存表 where 药品ID = ?"), drugKey,
                             {{QStringLiteral("最新库存"), row.最新库存},
                              {QStringLiteral("累计出库"), row.累计出库},
                              {QStringLiteral("处方单位"), row.处方单位},
                              {QStringLiteral("处方价"), row.处方价},
                              {QStringLiteral("医改价"), row.医改价},
                              {QStringLiteral("报警量"), row.报警量}});
}

RowChange DeleteStockRow(RecordSet& set, const QString& drugKey) {
    return DeleteKeyedRow(set, QStringLiteral("delete from 库存表 where 药品ID = ?"), drugKey);
}
