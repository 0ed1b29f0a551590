#pragma once
// What the stock-in tests share: dictionary drugs, suppliers, stock-in lines as the note saves
// them, the stock row an earlier stock-in left, picking a drug through the picker and typing a
// line into the entry. The window steps are inline here: they need the stock-in windows' classes,
// which the support library does not link.
#include "pharmacy/StockInDrugPickerWindow.h"
#include "pharmacy/StockInWindow.h"
#include "tests/support/StockFixtures.h"
#include "tests/support/TestSupport.h"
#include <QString>
#include <functional>

struct Drug {
    QString name;
    QString generic;
    QString strength = QStringLiteral("0.25g*24粒");
    QString unit = QStringLiteral("盒");
    QString form = QStringLiteral("胶囊");
    QString maker = QStringLiteral("联邦制药");
    QString approval = QStringLiteral("国药准字H001");
};

// A dictionary entry with its short codes (the given 药品ID, or the next one for 0); returns its
// 药品ID.
QString AddDrug(TestDataFolder& data, const Drug& d, int id = 0);

void AddSupplier(TestDataFolder& data, const QString& name);

// An earlier stock-in line of a drug (only the columns the stock-in window reads).
void AddEarlierLine(TestDataFolder& data, const QString& drugId, const QString& quantity,
                    const QString& price, const QString& unit);

// A drug's stock row as an earlier stock-in left it: old texts, 3 dispensed, alarm level 5, last
// changed in 2020.
StockRow EarlierStock(const QString& drugId, const QString& name, double stock, double received,
                      const QString& rxPrice, const QString& reformPrice,
                      const QString& unit = QStringLiteral("盒"));

// A saved stock-in line, for the stock-in records and the line editor.
struct SavedLine {
    QString name;
    QString generic;
    QString supplier;    // null: no value
    QString stockInDate; // 入库日期
    QString amount = QStringLiteral("10");
    QString noteDate = QStringLiteral("2024-01-01");
    QString quantity = QStringLiteral("2");
    QString price = QStringLiteral("5");
    QString expiry = QStringLiteral("2026-06-30");
    qint64 drugId = 1;
};

// Stores the line with the columns the records list and the editor read; returns its ID.
QString AddSavedLine(TestDataFolder& data, const SavedLine& l, const QString& nameCode = QString());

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
