#include "core/data/VisitRows.h"
#include "core/data/RecordSet.h"
#include "core/text/Text.h"

bool AddVisitRow(RecordSet& set, const VisitRecord& visit) {
    bool stored = set.Open(QStringLiteral("select * from 病历资料库 where 0")) && set.Add();
    const ColumnTexts named = {
        {QStringLiteral("姓名"), visit.姓名},
        {QStringLiteral("性别"), visit.性别},
        {QStringLiteral("年龄"), visit.年龄},
        {QStringLiteral("住址"), visit.住址},
        {QStringLiteral("参合证号"), visit.参合证号},
        {QStringLiteral("体温"), visit.体温},
        {QStringLiteral("心率"), visit.心率},
        {QStringLiteral("收缩压"), visit.收缩压},
        {QStringLiteral("舒张压"), visit.舒张压},
        {QStringLiteral("主诉"), visit.主诉},
        {QStringLiteral("症状及体征"), visit.症状及体征},
        {QStringLiteral("临床诊断"), visit.临床诊断},
        {QStringLiteral("行数"), visit.行数},
        {QStringLiteral("门诊号"), visit.门诊号},
        {QStringLiteral("患者ID"), visit.患者ID},
        {QStringLiteral("就诊日期"), visit.就诊日期},
        {QStringLiteral("总金额"), visit.总金额},
        {QStringLiteral("医改价总金额"), visit.医改价总金额},
        {QStringLiteral("欠费"), visit.欠费},
        {QStringLiteral("姓名简码"), visit.姓名简码},
        {QStringLiteral("电话"), visit.电话},
    };
    if (stored) set.WriteTexts(named);
    for (int line = 1; stored && line <= visit.lines.size(); ++line)
        for (int value = 1; value <= PrescriptionBlock::ValuesPerLine; ++value)
            set.WriteText(PrescriptionBlock::Ordinal(line, value), visit.lines[line - 1][value - 1]);
    stored = stored && set.Update();
    set.Close();
    return stored;
}

Repayment RepayVisitDebt(RecordSet& set, const QString& visitNumber, double amount, const QDateTime& now) {
    set.Open(QStringLiteral("select 欠费, 还款金额, 还款时间 from 病历资料库 where 门诊号 = ?"),
             {KeyValue(visitNumber)});
    if (!set.HasRow()) {
        const bool unread = set.Failed();
        set.Close();
        return unread ? Repayment::Failed : Repayment::NotFound;
    }
    const double debt = RoundToCents(set.ReadReal(1));
    if (AmountExceeds(amount, debt)) {
        set.Close();
        return Repayment::OverDebt;
    }
    const bool stored = set.WriteReal(QStringLiteral("欠费"), RoundToCents(debt - amount)) &&
                        set.WriteReal(QStringLiteral("还款金额"), amount) &&
                        set.WriteDateTime(QStringLiteral("还款时间"), now) && set.Update();
    set.Close();
    return stored ? Repayment::Repaid : Repayment::Failed;
}

RowChange DeleteVisitRow(RecordSet& set, const QString& visitNumber) {
    return DeleteKeyedRow(set, QStringLiteral("delete from 病历资料库 where 门诊号 = ?"),
                          KeyValue(visitNumber));
}
