#pragma once
// One line of the unsaved stock-in note: the 23 text cells of a data row of the note grid. The
// stock-in window writes it, the line editor corrects it, the save stores it.
#include "core/ui/Grid.h"
#include <QList>
#include <QPair>
#include <QString>
#include <array>

struct NoteLine {
    // Columns of the note grid, in grid order.
    enum Column {
        ColumnNumber = 0,      // 序号
        ColumnDrugKey,         // 药品ID
        ColumnTradeName,       // 商品名
        ColumnGenericName,     // 通用名
        ColumnTradeNameCode,   // 商品名简码
        ColumnGenericNameCode, // 通用名简码
        ColumnStrength,        // 规格
        ColumnForm,            // 剂型
        ColumnMaker,           // 生产厂家
        ColumnApprovalNumber,  // 批准文号
        ColumnPurchasePrice,   // 单价
        ColumnQuantity,        // 数量
        ColumnUnit,            // 单位
        ColumnPrice,           // 处方价
        ColumnReformPrice,     // 医改价
        ColumnBatch,           // 批号
        ColumnExpiry,          // 有效期
        ColumnNoteDate,        // 票据日期
        ColumnSupplier,        // 供货单位
        ColumnStockInDate,     // 入库日期
        ColumnNoteNumber,      // 票据号码
        ColumnStock,           // 库存量
        ColumnAmount,          // 合计金额
        ColumnCount
    };

    std::array<QString, ColumnCount> Cells;

    QString& operator[](int column) { return Cells[column]; }
    const QString& operator[](int column) const { return Cells[column]; }

    static NoteLine FromGrid(const Grid& grid, int row) {
        NoteLine line;
        for (int c = 0; c < ColumnCount; ++c)
            line.Cells[c] = grid.GetCell(row, c);
        return line;
    }
    void WriteToGrid(Grid& grid, int row) const {
        for (int c = 0; c < ColumnCount; ++c)
            grid.SetCell(row, c, Cells[c]);
    }

    // Header text and width of each column (Grid::SetHeaderRow); width 0 hides a column.
    static QList<QPair<QString, int>> HeaderRow() {
        return {{QStringLiteral("序号"), 40},      {QStringLiteral("药品ID"), 0},
                {QStringLiteral("商品名"), 150},   {QStringLiteral("通用名"), 0},
                {QStringLiteral("商品名简码"), 0}, {QStringLiteral("通用名简码"), 0},
                {QStringLiteral("规格"), 100},     {QStringLiteral("剂型"), 50},
                {QStringLiteral("生产厂家"), 140}, {QStringLiteral("批准文号"), 0},
                {QStringLiteral("单价"), 50},      {QStringLiteral("数量"), 50},
                {QStringLiteral("单位"), 40},      {QStringLiteral("处方价"), 50},
                {QStringLiteral("医改价"), 50},    {QStringLiteral("批号"), 70},
                {QStringLiteral("有效期"), 80},    {QStringLiteral("票据日期"), 0},
                {QStringLiteral("供货单位"), 0},   {QStringLiteral("入库日期"), 80},
                {QStringLiteral("票据号码"), 0},   {QStringLiteral("库存量"), 0},
                {QStringLiteral("合计金额"), 60}};
    }
};
