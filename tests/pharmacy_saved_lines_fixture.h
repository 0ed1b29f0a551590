#pragma once
// Saved stock-in lines and a stock row for the stock-in records and the line editor, and a
// snapshot of the stock table to show it untouched.
#include "core/data/RecordSet.h"
#include "tests/support/TestSupport.h"
#include <QApplication>
#include <QInputMethodEvent>
#include <QStringList>
#include <QtTest>

namespace savedlines {

struct Line {
    QString name;
    QString generic;
    QString supplier;
    QString stockInDate; // 入库日期
    QString amount = QStringLiteral("10");
    QString noteDate = QStringLiteral("2024-01-01");
    QString quantity = QStringLiteral("2");
    QString price = QStringLiteral("5");
    QString expiry = QStringLiteral("2026-06-30");
    qint64 drugId = 1;
};

// Stores one line with the columns the records list and the editor read; returns its ID.
inline QString AddLine(TestDataFolder& data, const Line& l, const QString& nameCode = QString()) {
    data.Exec(QStringLiteral(
                  "insert into 药品入库 (序号, 药品ID, 商品名, 通用名, 商品名简码, 通用名简码, 规格, 剂型, "
                  "生产厂家, 批准文号, 采购单价, 采购数量, 单位, 处方价, 医改价, 批号, 有效期, 票据日期, "
                  "供货单位, 入库日期, 票据号码, 合计价格) values "
                  "(1,?,?,?,?,'','0.25g*24粒','胶囊','联邦制药','国药准字H001',?,?,'盒','15','14',"
                  "'B001',?,?,?,?,'NO-1',?)"),
              {l.drugId, l.name, l.generic, nameCode, l.price, l.quantity, l.expiry, l.noteDate,
               l.supplier.isNull() ? QVariant() : QVariant(l.supplier), l.stockInDate, l.amount});
    return data.Scalar(QStringLiteral("select max(ID) from 药品入库"));
}

inline void AddStockRow(TestDataFolder& data, qint64 drugId, const QString& name) {
    data.Exec(
        QStringLiteral(
            "insert into 库存表 (药品ID, 商品名, 处方单位, 处方价, 医改价, 累计入库, 累计出库, 最新库存, "
            "报警量, 修改时间) values (?,?,'盒','15','14',30,4,26,5,'2024-01-01 08:00:00')"),
        {QString::number(drugId), name});
}

// Types a text as a user would: ASCII by keys, anything else committed by the input method.
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClicks(widget, QString(c));
        } else {
            QInputMethodEvent event;
            event.setCommitString(QString(c));
            QApplication::sendEvent(widget, &event);
        }
    }
}

// Every stock row, every column, as one text.
inline QString StockTable(TestDataFolder& data) {
    RecordSet set(data.File());
    set.Open(QStringLiteral("select * from 库存表 order by rowid"));
    QStringList rows;
    for (; set.HasRow(); set.Next()) {
        QStringList cells;
        for (int c = 1; c <= set.ColumnCount(); ++c)
            cells << set.ReadText(c);
        rows << cells.join('|');
    }
    return rows.join('\n');
}

} // namespace savedlines
