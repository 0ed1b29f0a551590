#pragma once
// One line of the unsaved stock-in note: the 23 text cells of a data row of the note grid. The
// stock-in window writes it, the line editor corrects it, the save stores it.
#include "core/ui/Grid.h"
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

    // Header text and width of each column; width 0 hides a column.
    static const char* HeaderText(int column) {
        static const char* const texts[CellCount] = {
            "序号",     "药品ID",   "商品名",   "通用名",   "商品名简码", "通用名简码", "规格",    "剂型",
            "生产厂家", "批准文号", "单价",     "数量",     "单位",       "处方价",     "医改价",  "批号",
            "有效期",   "票据日期", "供货单位", "入库日期", "票据号码",   "库存量",     "合计金额"};
        return texts[column];
    }
    static int HeaderWidth(int column) {
        static const int widths[CellCount] = {40, 0,  150, 0,  0,  0, 100, 50, 140, 0, 50, 50,
                                              40, 50, 50,  70, 80, 0, 0,   80, 0,   0, 60};
        return widths[column];
    }
};
