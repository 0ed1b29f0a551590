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
        序号 = 0,
        药品ID,
        商品名,
        通用名,
        商品名简码,
        通用名简码,
        规格,
        剂型,
        生产厂家,
        批准文号,
        单价,
        数量,
        单位,
        处方价,
        医改价,
        批号,
        有效期,
        票据日期,
        供货单位,
        入库日期,
        票据号码,
        库存量,
        合计金额,
    };
    static constexpr int CellCount = 23;

    std::array<QString, CellCount> Cells;

    QString& operator[](int column) { return Cells[column]; }
    const QString& operator[](int column) const { return Cells[column]; }

    static NoteLine FromGrid(const Grid& grid, int row) {
        NoteLine line;
        for (int c = 0; c < CellCount; ++c)
            line.Cells[c] = grid.GetCell(row, c);
        return line;
    }
    void WriteToGrid(Grid& grid, int row) const {
        for (int c = 0; c < CellCount; ++c)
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
