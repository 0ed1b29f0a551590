#pragma once
// 病历资料库: one row per visit, found by its 门诊号. Added by reception's save, repaid from the
// registration query and the debt book, deleted from the registration query.
#include "core/data/KeyedRows.h"
#include "core/data/PrescriptionBlock.h"
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>

class RecordSet;

// A visit as reception stores it, each value as its box holds it.
struct VisitRecord {
    QString 姓名, 性别, 年龄, 住址, 参合证号, 体温, 心率, 收缩压, 舒张压, 主诉, 症状及体征, 临床诊断, 行数,
        门诊号, 患者ID, 就诊日期, 总金额, 医改价总金额, 欠费, 姓名简码, 电话;
    // The prescription lines in order, each its values in stored order (PrescriptionBlock::Value).
    QList<std::array<QString, PrescriptionBlock::ValuesPerLine>> lines{};
};

// Adds the visit. An empty number (no pressure, no debt) stores no value, which is what it means;
// only the row's storing decides the outcome.
bool AddVisitRow(RecordSet& set, const VisitRecord& visit);

// A repayment of a visit's debt, checked against the debt as stored now (a repayment made
// elsewhere since the debt was shown is not undone): run it inside the unit that commits it.
enum class Repayment { Repaid, NotFound, OverDebt, Failed };
// Lowers the debt by `amount` (in cents) and notes the amount and its time.
Repayment RepayVisitDebt(RecordSet& set, const QString& visitNumber, double amount, const QDateTime& now);

RowChange DeleteVisitRow(RecordSet& set, const QString& visitNumber);
