#pragma once
// The prescription block of a visit row (病历资料库): 14 line slots of 10 text values each, stored in
// the columns 药1_1 … 药14_10 at field ordinals 18 to 157 (ordinal 1 is the first column). Only the
// first 行数 - 2 slots of a visit are written; the others read as empty texts.
#include <QString>

namespace PrescriptionBlock {
constexpr int Lines = 14;
constexpr int ValuesPerLine = 10;
constexpr int FirstOrdinal = 18;
constexpr int LastOrdinal = FirstOrdinal + Lines * ValuesPerLine - 1; // 157
// 行数 counts the lines plus 2.
constexpr int LineCountExtra = 2;

// The ten values of a line, in stored order.
enum Value {
    DrugName = 1,
    Strength = 2,
    Quantity = 3,
    Unit = 4,
    Price = 5,
    ReformPrice = 6,
    Usage = 7,
    Total = 8,
    ReformTotal = 9,
    DrugKey = 10,
};

// Field ordinal of value k (1 to 10) of line j (1 to 14).
constexpr int Ordinal(int line, int value) {
    return FirstOrdinal - 1 + ValuesPerLine * (line - 1) + value;
}
static_assert(Ordinal(1, 1) == 18 && Ordinal(14, 10) == 157);

// Column name of value k of line j: 药j_k.
inline QString ColumnName(int line, int value) {
    return QStringLiteral("药%1_%2").arg(line).arg(value);
}
} // namespace PrescriptionBlock
