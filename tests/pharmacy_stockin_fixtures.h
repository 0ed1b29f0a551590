#pragma once
// What the stock-in tests share: dictionary, supplier and stock fixtures, picking a drug through
// the picker, and typing a line into the entry.
#include "core/text/Text.h"
#include "pharmacy/StockInDrugPickerWindow.h"
#include "pharmacy/StockInWindow.h"
#include "tests/support/TestSupport.h"
#include <QtTest>

namespace stockin {

struct Drug {
    QString name;
    QString generic;
    QString strength = QStringLiteral("0.25g*24粒");
    QString unit = QStringLiteral("盒");
    QString form = QStringLiteral("胶囊");
    QString maker = QStringLiteral("联邦制药");
    QString approval = QStringLiteral("国药准字H001");
};

// A dictionary entry with its short codes; returns its 药品ID.
inline QString AddDrug(TestDataFolder& data, const Drug& d, int id = 0) {
    const QVariant key = id > 0 ? QVariant(id) : QVariant();
    data.Exec(QStringLiteral("insert into 药品字典 (药品ID, 商品名, 通用名, 商品名简码, 通用名简码, 规格, "
                             "单位, 剂型, 生产厂家, "
                             "批准文号) values (?,?,?,?,?,?,?,?,?,?)"),
              {key, d.name, d.generic, PinyinInitials(d.name).toUpper(), PinyinInitials(d.generic).toUpper(),
               d.strength, d.unit, d.form, d.maker, d.approval});
    return data.Scalar(QStringLiteral("select max(药品ID) from 药品字典 where 商品名 = ?"), {d.name});
}

inline void AddSupplier(TestDataFolder& data, const QString& name) {
    data.Exec(QStringLiteral("insert into 供货商 (供货商全称) values (?)"), {name});
}

// An earlier stock-in line of a drug (only the columns the window reads).
inline void AddEarlierLine(TestDataFolder& data, const QString& drugId, const QString& quantity,
                           const QString& price, const QString& unit) {
    data.Exec(QStringLiteral("insert into 药品入库 (药品ID, 采购数量, 采购单价, 单位, 入库日期) values "
                             "(?,?,?,?,'2020-01-01')"),
              {drugId.toLongLong(), quantity, price, unit});
}

inline void AddStockRow(TestDataFolder& data, const QString& drugId, const QString& name, double stock,
                        double received, const QString& rxPrice, const QString& reformPrice,
                        const QString& unit = QStringLiteral("盒")) {
    data.Exec(
        QStringLiteral(
            "insert into 库存表 (药品ID, 商品名, 通用名, 规格, 生产厂家, 处方单位, 处方价, 医改价, 累计入库, "
            "累计出库, "
            "最新库存, 报警量, 修改时间) values (?,?,'旧通用名','旧规格','旧厂家',?,?,?,?,3,?,5,'2020-01-01 "
            "00:00:00')"),
        {drugId, name, unit, rxPrice, reformPrice, received, stock});
}

// Drives the drug picker whenever it opens: the current action picks the hit of a row, or does
// anything a test sets. The recorder runs only its first handler of a class, so there is one.
class PickerDriver {
  public:
    explicit PickerDriver(WindowRecorder& windows) {
        windows.On(QStringLiteral("StockInDrugPickerWindow"), [this](QWidget* window) {
            if (action) action(static_cast<StockInDrugPickerWindow*>(window));
        });
    }
    // Searches with the given text and picks the hit in row `row` (0: closes without a pick).
    void Pick(StockInWindow& w, const QString& search, int row = 1) {
        action = [row](StockInDrugPickerWindow* picker) {
            if (row <= 0) return;
            picker->高级表格1->SetCursor(row, 1);
            picker->PickStockInDrug();
        };
        w.编辑框药品名称->setText(search);
        w.按钮查找->click();
    }
    std::function<void(StockInDrugPickerWindow*)> action;
};

struct Entry {
    QString price, quantity, unit, rxPrice, reformPrice, batch, expiry;
};

// Types a line's purchase as a user would, in the entry's order.
inline void TypeEntry(StockInWindow& w, const Entry& e) {
    w.编辑框单价->setText(e.price);
    w.编辑框数量->setText(e.quantity);
    w.编辑框单位->setText(e.unit);
    w.编辑框处方价->setText(e.rxPrice);
    w.编辑框医改价->setText(e.reformPrice);
    w.编辑框批号->setText(e.batch);
    w.编辑框有效期->setText(e.expiry);
}

inline QStringList Column(Grid* grid, int column) {
    QStringList cells;
    for (int r = 1; r < grid->RowCount(); ++r)
        cells << grid->GetCell(r, column);
    return cells;
}

} // namespace stockin
