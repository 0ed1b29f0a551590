/*
 * Stores made-up visits in a test data folder and reads visit numbers back from a grid. One writer
 * fills a new record field by field; the other builds a single insert with bound values. Both
 * place ten values per prescription line by column position, so they depend on the column order of
 * the visit table, which the SQL writer looks up first.
 */
#include "tests/support/VisitFixtures.h"
#include "core/data/RecordSet.h"
#include "core/ui/Grid.h"
#include <QtTest>

QString LineValue(int line, int value) {
    return QStringLiteral("%1-%2").arg(line).arg(value);
}

// QVERIFY leaves only this function when a check fails, so the caller still runs on after a failed
// store.
void AddVisit(TestDataFolder& folder, const VisitRow& v) {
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

QStringList VisitColumns(TestDataFolder& data) {
    RecordSet set(data.File());
    set.Open(QStringLiteral("select * from 病历资料库"));
    QStringList names;
    for (int ordinal = 1; ordinal <= set.ColumnCount(); ++ordinal)
        names << set.ColumnName(ordinal);
    // 157 is 17 + 14 * 10, room for fourteen prescription lines. qFatal ends the whole test
    // program, not just the current test.
    if (names.size() < 157) qFatal("the visit table has only %d columns", int(names.size()));
    return names;
}

void AddPlainVisit(TestDataFolder& data, const PlainVisit& v) {
    const QStringList ordinals = VisitColumns(data);
    QStringList columns = {"门诊号", "患者ID", "姓名",       "就诊日期", "体温", "心率",   "收缩压",
                           "舒张压", "主诉",   "症状及体征", "临床诊断", "行数", "总金额", "医改价总金额"};
    // Values pair with columns by position, so an entry added, dropped or moved in one list needs
    // the same change in the other.
    QVariantList values = {v.number,
                           TextOrNull(v.patientKey),
                           TextOrNull(v.name),
                           TextOrNull(v.day),
                           TextOrNull(v.temperature),
                           TextOrNull(v.pulse),
                           v.systolic,
                           v.diastolic,
                           TextOrNull(v.complaint),
                           TextOrNull(v.symptoms),
                           TextOrNull(v.diagnosis),
                           qint64(v.lines.size() + 2),
                           TextOrNull(v.total),
                           TextOrNull(v.reformTotal)};
    for (int j = 1; j <= v.lines.size(); ++j)
        for (int k = 1; k <= 10; ++k) {
            columns << ordinals.at(17 + 10 * (j - 1) + k - 1);
            // value() gives a null string past the end, so a line with fewer than ten texts still
            // supplies ten values.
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

QList<qint64> ListedNumbers(const Grid* grid, int column) {
    QList<qint64> numbers;
    // Row 0 is skipped as it is not a data row. Text that is not a number is listed as 0.
    for (int r = 1; r < grid->RowCount(); ++r)
        numbers << grid->GetCell(r, column).toLongLong();
    return numbers;
}
