#pragma once
// Pure text helpers every window uses: SQL literals and search values, date texts, pinyin short
// codes, amounts and the plain number-to-text conversion. None keeps state or fails.
#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// 'O''Neil' style SQL text literal (for display of a statement; windows bind values instead).
QString QuoteSqlText(const QString& text);
// The LIKE literal '%...%' with quotes doubled and every blank turned into %.
QString LikePattern(const QString& text);
// The bound value that LikePattern is made from: %...% with every blank turned into %, from the
// SearchText of the text.
QString LikeValue(const QString& text);
// A typed or pasted search text as it is searched: control characters dropped (a NUL would end
// the pattern, so that every row matched).
QString SearchText(const QString& text);
// Whether a text holds a control character (a NUL, a tab, a line break), which SearchText drops.
bool HasControlCharacter(const QString& text);
// An SQL expression joining text columns, a missing value taken as empty (the searched
// concatenation of name columns): ifnull(a,'')||ifnull(b,'')...
QString JoinedColumns(const QStringList& columns);

QString DateText(const QDate& date);
QString DateText(const QDateTime& dateTime);
QString DateTimeText(const QDateTime& dateTime);
// The day of a stored visit date (a date, or a date with a time of day) as YYYY-MM-DD; a text that
// is no date is shown as it is stored.
QString VisitDayText(const QString& stored);
// A stored date-time (a date, or a date with a time of day) as YYYY-MM-DD hh:mm:ss; an empty text
// stays empty and a text that is no date is shown as it is stored.
QString StoredDateTimeText(const QString& stored);
// The same for UTF-8 bytes, as long lists read them: the usual form gives its first ten bytes
// without a copy; any other text's day is made in `other`, which the result then shows.
QByteArrayView VisitDayUtf8(QByteArrayView stored, QByteArray& other);

// Short code of a Chinese name in lower case: the GBK text cut into two-byte units from its
// start, each unit adding the first letter of the initial consonant of its first reading.
QString PinyinInitials(const QString& text);

// GBK bytes of a text, and their count (limits and cuts count GBK bytes).
QByteArray ToGbk(const QString& text);
QString FromGbk(const QByteArray& bytes);
int GbkLength(const QString& text);

// Amounts. Tolerance of comparisons; a text that is empty or not a number is 0.
constexpr double AmountTolerance = 0.0000001;
double AmountOf(const QString& text);
// The same for UTF-8 bytes, without making a QString for the usual amount texts.
double AmountOf(QByteArrayView utf8);
// Whether a text is a number as the amount rules read it (used by checks that refuse bad text).
bool IsNumberText(const QString& text);
bool AmountExceeds(double amount, double other); // amount - other > tolerance
bool AmountIsZero(double amount);                // |amount| <= tolerance
qint64 TruncateToInteger(double value);          // toward zero
double RoundToCents(double amount);
// The plain conversion: at most 15 significant digits, no exponent, trailing zeros and point
// trimmed (3.3, 37.5, 125).
QString NumberText(double value);
// Money as "%.2f".
QString MoneyText(double amount);
