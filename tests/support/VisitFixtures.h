#pragma once
// Stored visits for the tests of the windows that list or show them, written two ways on purpose:
// the registration queries and the debt book read visits that reception stored (through a record
// set on `select *`), reception and its past-visit view read visits another program wrote (plain
// SQL). And the reading of a visit list's numbers.
#include "tests/support/TestSupport.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Grid;

// A visit as reception stores it, with the columns the registration queries and the debt book read.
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
QString LineValue(int line, int value);

// Stores the visit through a record set on `select *` as reception does: named columns by name,
// prescription values by field ordinal; fails the test when a write does not succeed.
void AddVisit(TestDataFolder& folder, const VisitRow& v);

// One stored prescription line: the ten values in stored order.
using StoredLine = QStringList;

// A visit as another program writes it. A text left null and an unset number are stored as no
// value.
struct PlainVisit {
    qint64 number = 0;
    QString patientKey = QString();
    QString name = QString();
    QString day = QString(); // YYYY-MM-DD
    QString temperature = QString();
    QString pulse = QString();
    QString complaint = QString();
    QString symptoms = QString();
    QString diagnosis = QString();
    QVariant systolic = QVariant();
    QVariant diastolic = QVariant();
    QString total = QString();
    QString reformTotal = QString();
    QList<StoredLine> lines = {};
};

// Stores the visit with plain SQL: named columns, 行数 = lines + 2, lines at ordinals 18 on.
void AddPlainVisit(TestDataFolder& data, const PlainVisit& v);

// Column names of the visit table by ordinal as `select *` counts them (index 0 is ordinal 1).
QStringList VisitColumns(TestDataFolder& data);

// The visit numbers of a list grid's data rows in that column, top to bottom.
QList<qint64> ListedNumbers(const Grid* grid, int column);
