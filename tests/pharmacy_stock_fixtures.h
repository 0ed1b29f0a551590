#pragma once
// What the stock list, stock editor and shortage alarm tests share: stock rows written with plain
// SQL and reads of one stored value.
#include "tests/support/TestSupport.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVariant>

namespace stock {

// One 库存表 row; a value left unset is stored as no value.
struct Row {
    QString key;
    QString name;
    QVariant received = 100;
    QVariant dispensed = 0;
    QVariant stock = 100;
    QVariant alarm = 0;
    QString time = QStringLiteral("2024-03-01 08:00:00");
    QString price = QStringLiteral("12.5");
    QString reformPrice = QStringLiteral("10");
    QString unit = QStringLiteral("盒");
    QString code = QString();
};

inline void AddStockRow(TestDataFolder& data, const Row& r) {
    data.Exec(
        QStringLiteral("insert into 库存表 (药品ID, 商品名, 通用名, 商品名简码, 通用名简码, 规格, 生产厂家, "
                       "处方单位, 处方价, 医改价, 累计入库, 累计出库, 最新库存, 报警量, 修改时间) "
                       "values (?, ?, ?, ?, ?, '0.25g*24', '华北制药', ?, ?, ?, ?, ?, ?, ?, ?)"),
        {r.key, r.name, r.name + QStringLiteral("通用"), r.code, r.code + QStringLiteral("TY"), r.unit,
         r.price, r.reformPrice, r.received, r.dispensed, r.stock, r.alarm,
         r.time.isEmpty() ? QVariant() : QVariant(r.time)});
}

// A stored value of the stock row with that key, as text ("" for no value or no row).
inline QString Stored(TestDataFolder& data, const QString& key, const char* column) {
    return data.Scalar(QStringLiteral("select ") + QString::fromUtf8(column) +
                           QStringLiteral(" from 库存表 where 药品ID = ?"),
                       {key});
}

// Replaces a box's text by typing, one key at a time (Chinese included), as the user would.
inline void Retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    auto key = [box](int code, const QString& typed) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, typed);
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, typed);
        QApplication::sendEvent(box, &release);
    };
    key(Qt::Key_Backspace, QString());
    for (QChar ch : text)
        key(0, QString(ch));
}

} // namespace stock
