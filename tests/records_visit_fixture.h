#pragma once
// Visits for the registration query tests, written the way reception stores them: through a
// record set on `select *`, named columns by name, prescription values by field ordinal.
#include "core/data/RecordSet.h"
#include "tests/support/TestSupport.h"
#include <QString>
#include <QtTest>

struct VisitRow {
    qint64 number = 0;
    QString name = QString();
    QString day = QString(); // YYYY-MM-DD
    QString sex = QStringLiteral("男");
    QString shortCode = QString();
    QString debt = QString(); // as reception writes it: "%.2f", or empty when nothing is owed
    QString systolic = QString();
    QString diastolic = QString();
    QString fee = QStringLiteral("10.00");
    QString reformFee = QStringLiteral("8.00");
    int lines = 1;
    QString age = QStringLiteral("40");
    QString diagnosis = QStringLiteral("上呼吸道感染");
};

// Value k of prescription line j, so a test sees which ordinal a cell came from.
inline QString LineValue(int line, int value) {
    return QStringLiteral("%1-%2").arg(line).arg(value);
}

inline void AddVisit(TestDataFolder& folder, const VisitRow& v) {
    RecordSet set(folder.File());
    QVERIFY(set.Open(QStringLiteral("select * from 病历资料库 ")));
    QVERIFY(set.Add());
    const QList<QPair<const char*, QString>> named = {
        {"姓名", v.name},
        {"性别", v.sex},
        {"年龄", v.age},
        {"住址", QStringLiteral("东街1号")},
        {"参合证号", QStringLiteral("NH001")},
        {"体温", QStringLiteral("36.8")},
        {"心率", QStringLiteral("72")},
        {"收缩压", v.systolic},
        {"舒张压", v.diastolic},
        {"主诉", QStringLiteral("咳嗽三天")},
        {"症状及体征", QStringLiteral("咽红")},
        {"临床诊断", v.diagnosis},
        {"行数", QString::number(v.lines + 2)},
        {"门诊号", QString::number(v.number)},
        {"患者ID", QStringLiteral("1")},
        {"就诊日期", v.day},
        {"总金额", v.fee},
        {"医改价总金额", v.reformFee},
        {"欠费", v.debt},
        {"姓名简码", v.shortCode},
        {"电话", QStringLiteral("13800000000")},
    };
    // An empty text into a number column stores no value and reports false, as for reception.
    for (const auto& [column, text] : named)
        set.WriteText(QString::fromUtf8(column), text);
    for (int j = 1; j <= v.lines; ++j)
        for (int k = 1; k <= 10; ++k)
            QVERIFY(set.WriteText(17 + 10 * (j - 1) + k, LineValue(j, k)));
    QVERIFY(set.Update());
}

// The visit numbers of a list grid's data rows, top to bottom (column 9).
template <typename GridT> QList<qint64> ListedNumbers(GridT* grid) {
    QList<qint64> numbers;
    for (int r = 1; r < grid->RowCount(); ++r)
        numbers << grid->GetCell(r, 9).toLongLong();
    return numbers;
}
