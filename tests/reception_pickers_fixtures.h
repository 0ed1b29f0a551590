#pragma once
// Fixture rows for the reception picker and past-visit tests: patients, stock rows and stored
// visits written with plain SQL, so the windows read what another program wrote.
#include "core/data/RecordSet.h"
#include "tests/support/TestSupport.h"
#include <QStringList>

struct PatientRow {
    QString name, code, sex, age, address, card, phone;
};

// A null text is stored as no value.
inline QVariant TextOrNull(const QString& text) {
    return text.isNull() ? QVariant() : QVariant(text);
}

inline QString InsertPatient(TestDataFolder& data, const PatientRow& p) {
    data.Exec(QStringLiteral("insert into 患者资料库 (姓名, 拼音简码, 性别, 年龄, 家庭住址, 参合证号, 电话) "
                             "values (?, ?, ?, ?, ?, ?, ?)"),
              {p.name, TextOrNull(p.code), p.sex, p.age, p.address, p.card, p.phone});
    return data.Scalar(QStringLiteral("select max(ID) from 患者资料库"));
}

struct StockRowFixture {
    QString key, tradeName, genericName, tradeCode, genericCode, strength, maker, unit, price, reformPrice;
    double stock;
};

inline void InsertStock(TestDataFolder& data, const StockRowFixture& s) {
    data.Exec(
        QStringLiteral("insert into 库存表 (药品ID, 商品名, 通用名, 商品名简码, 通用名简码, 规格, 生产厂家, "
                       "处方单位, 处方价, 医改价, 累计入库, 累计出库, 最新库存, 报警量) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0)"),
        {s.key, s.tradeName, TextOrNull(s.genericName), s.tradeCode, TextOrNull(s.genericCode), s.strength,
         s.maker, s.unit, s.price, s.reformPrice, s.stock, s.stock});
}

// One stored prescription line: the ten values in stored order.
using StoredLine = QStringList;

struct VisitFixture {
    qint64 number = 0;
    QString patientKey, name, day; // day as YYYY-MM-DD
    QString temperature, pulse, complaint, symptoms, diagnosis;
    double systolic = 0, diastolic = 0;
    QString total, reformTotal;
    QList<StoredLine> lines;
};

// Column names of the visit table by ordinal as `select *` counts them (index 0 is ordinal 1).
inline QStringList VisitColumns(TestDataFolder& data) {
    RecordSet set(data.File());
    set.Open(QStringLiteral("select * from 病历资料库"));
    QStringList names;
    for (int ordinal = 1; ordinal <= set.ColumnCount(); ++ordinal)
        names << set.ColumnName(ordinal);
    if (names.size() < 157) qFatal("the visit table has only %d columns", int(names.size()));
    return names;
}

// A stored visit as the save writes it: named columns, 行数 = lines + 2, lines at ordinals 18 on.
inline void InsertVisit(TestDataFolder& data, const VisitFixture& v) {
    const QStringList ordinals = VisitColumns(data);
    QStringList columns = {"门诊号", "患者ID", "姓名",       "就诊日期", "体温", "心率",   "收缩压",
                           "舒张压", "主诉",   "症状及体征", "临床诊断", "行数", "总金额", "医改价总金额"};
    QVariantList values = {v.number,      v.patientKey, v.name,      v.day,
                           v.temperature, v.pulse,      v.systolic,  v.diastolic,
                           v.complaint,   v.symptoms,   v.diagnosis, qint64(v.lines.size() + 2),
                           v.total,       v.reformTotal};
    for (int j = 1; j <= v.lines.size(); ++j)
        for (int k = 1; k <= 10; ++k) {
            columns << ordinals.at(17 + 10 * (j - 1) + k - 1);
            values << v.lines.at(j - 1).value(k - 1);
        }
    QStringList quoted, marks;
    for (const QString& column : columns) {
        quoted << QLatin1Char('"') + column + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    data.Exec(
        QStringLiteral("insert into 病历资料库 (%1) values (%2)").arg(quoted.join(','), marks.join(',')),
        values);
}
