#include "core/text/Text.h"

#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <limits>
#include <string>
#include <string_view>

// ---- SQL texts ----

QString QuoteSqlText(const QString& text) {
    // A GBK trailing byte is never 0x27, so doubling quotes on characters equals doing it on bytes.
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString LikePattern(const QString& text) {
    QString doubled = SearchText(text);
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    QString pattern = QLatin1String("'%") + doubled + QLatin1String("%'");
    pattern.replace(QLatin1Char(' '), QLatin1Char('%'));
    return pattern;
}

QString SearchText(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (QChar ch : text)
        if (ch.category() != QChar::Other_Control) kept += ch;
    return kept;
}

bool HasControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar ch) { return ch.category() == QChar::Other_Control; });
}

QString LikeValue(const QString& text) {
    // Bound, so quotes stay as typed; %, _ keep their LIKE meaning as in the literal form.
    QString value = QLatin1Char('%') + SearchText(text) + QLatin1Char('%');
    value.replace(QLatin1Char(' '), QLatin1Char('%'));
    return value;
}

QString JoinedColumns(const QStringList& columns) {
    if (columns.isEmpty()) return QStringLiteral("''");
    QStringList parts;
    parts.reserve(columns.size());
    for (const QString& column : columns)
        parts << QStringLiteral("ifnull(%1,'')").arg(column);
    return parts.join(QLatin1String("||"));
}

// ---- Dates ----

namespace {
QString TwoDigits(int value) {
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}
} // namespace

QString DateText(const QDate& date) {
    if (!date.isValid()) return QString();
    return QString::number(date.year()) + QLatin1Char('-') + TwoDigits(date.month()) + QLatin1Char('-') +
           TwoDigits(date.day());
}

QString DateText(const QDateTime& dateTime) {
    return DateText(dateTime.date());
}

QString DateTimeText(const QDateTime& dateTime) {
    const QDate date = dateTime.date();
    if (!date.isValid()) return QString();
    const QTime time = dateTime.time().isValid() ? dateTime.time() : QTime(0, 0);
    return DateText(date) + QLatin1Char(' ') + TwoDigits(time.hour()) + QLatin1Char(':') +
           TwoDigits(time.minute()) + QLatin1Char(':') + TwoDigits(time.second());
}

// ---- GBK ----

namespace {

// One converter per direction, opened on first use and kept (the program converts on one thread).
iconv_t OpenConverter(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // Some iconv builds know the code page only by its Windows name.
        if (std::string_view(to) == "GBK")
            cd = iconv_open("CP936", from);
        else
            cd = iconv_open(to, "CP936");
    }
    return cd;
}

iconv_t ToGbkConverter() {
    static iconv_t cd = OpenConverter("GBK", "UTF-8");
    return cd;
}

iconv_t FromGbkConverter() {
    static iconv_t cd = OpenConverter("UTF-8", "GBK");
    return cd;
}

bool Usable(iconv_t cd) {
    return cd != reinterpret_cast<iconv_t>(-1);
}

// Length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
int Utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

} // namespace

// Enlarges iconv's output buffer to size, keeping what was written and the write position.
static void GrowOutput(QByteArray& out, char*& outPtr, size_t& outLeft, qsizetype size) {
    const qsizetype used = outPtr - out.data();
    out.resize(size);
    outPtr = out.data() + used;
    outLeft = static_cast<size_t>(out.size() - used);
}

QByteArray ToGbk(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    if (utf8.isEmpty()) return out;
    iconv_t cd = ToGbkConverter();
    if (!Usable(cd)) {
        // No converter at all: keep ASCII, every other character becomes '?'.
        for (const char32_t c : text.toUcs4())
            out += c < 0x80 ? static_cast<char>(c) : '?';
        return out;
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out.resize(utf8.size() * 2 + 4);
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = static_cast<size_t>(utf8.size());
    char* outPtr = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            // GBK never needs more than two bytes per UTF-8 byte, but stay safe.
            GrowOutput(out, outPtr, outLeft, out.size() * 2);
            continue;
        }
        // A character GBK lacks (EILSEQ) or a cut sequence (EINVAL): one '?' for it.
        if (outLeft == 0) {
            GrowOutput(out, outPtr, outLeft, out.size() + 16);
        }
        *outPtr++ = '?';
        --outLeft;
        const size_t skip =
            std::min<size_t>(inLeft, static_cast<size_t>(Utf8Length(static_cast<unsigned char>(*in))));
        in += skip;
        inLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.truncate(outPtr - out.data());
    return out;
}

QString FromGbk(const QByteArray& bytes) {
    if (bytes.isEmpty()) return QString();
    iconv_t cd = FromGbkConverter();
    if (!Usable(cd)) return QString::fromLatin1(bytes);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Two GBK bytes give at most three UTF-8 bytes; the replacement character takes three.
    QByteArray out(bytes.size() * 3 + 4, Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char* outPtr = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    static const char replacement[] = "\xEF\xBF\xBD";
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            GrowOutput(out, outPtr, outLeft, out.size() * 2);
            continue;
        }
        // An invalid or cut byte: U+FFFD for it, then go on with the next byte.
        if (outLeft < 3) {
            GrowOutput(out, outPtr, outLeft, out.size() + 16);
        }
        for (int i = 0; i < 3; ++i)
            *outPtr++ = replacement[i];
        outLeft -= 3;
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.truncate(outPtr - out.data());
    return QString::fromUtf8(out);
}

int GbkLength(const QString& text) {
    return static_cast<int>(ToGbk(text).size());
}

// ---- Amounts ----

namespace {
// The one decimal reading of a number text: the C locale, no group separators, no blanks around
// it, finite values only ("12", "12.5", ".5", "-3", "+2", "1e3" are numbers; " 12", "1,000",
// "12元", "inf" are not).
// The usual amount text, [-]digits[.digits] with at most 15 digits, read as the general reading
// below reads it: the digits and the power of ten are exact doubles, so their quotient is the
// correctly rounded value. Long lists read one in every row; the general reading is slow.
bool ReadPlainDecimal(const QString& text, double& value) {
    static constexpr double PowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const QChar* p = text.constData();
    const qsizetype size = text.size();
    qsizetype i = 0;
    const bool negative = size > 0 && p[0] == QLatin1Char('-');
    if (negative) ++i;
    qint64 digits = 0;
    int count = 0;
    int decimals = 0;
    bool point = false;
    for (; i < size; ++i) {
        const char16_t c = p[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (++count > 15) return false;
            digits = digits * 10 + (c - u'0');
            if (point) ++decimals;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0) return false;
    value = double(digits) / PowersOfTen[decimals];
    if (negative) value = -value;
    return true;
}

bool ReadNumber(const QString& text, double& value) {
    value = 0;
    if (ReadPlainDecimal(text, value)) return true;
    value = 0;
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace()) return false;
    // Made once: a locale whose options are set copies its data, which long lists feel.
    static const QLocale c = [] {
        QLocale locale = QLocale::c();
        locale.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
        return locale;
    }();
    bool ok = false;
    const double read = c.toDouble(text, &ok);
    if (!ok || !std::isfinite(read)) return false;
    value = read;
    return true;
}
} // namespace

double AmountOf(const QString& text) {
    double value = 0;
    return ReadNumber(text, value) ? value : 0.0;
}

double AmountOf(QByteArrayView utf8) {
    // The usual forms (12, -3, 12.50, 0.5: no leading zero, at most 15 digits) are read here;
    // their digits as an integer divided by a power of ten is the correctly rounded value, the
    // same the general reading gives. Every other text goes the general way.
    static constexpr double PowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const qsizetype n = utf8.size();
    qsizetype i = n > 0 && utf8[0] == '-' ? 1 : 0;
    const qsizetype first = i;
    qint64 digits = 0;
    int count = 0, decimals = 0;
    bool point = false, usual = i < n;
    for (; usual && i < n; ++i) {
        const char c = utf8[i];
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + (c - '0');
            if (point) ++decimals;
            usual = ++count <= 15;
        } else {
            usual = c == '.' && !point && i > first && i + 1 < n;
            point = true;
        }
    }
    // A leading zero is usual only alone before the point.
    if (usual && utf8[first] == '0' && first + 1 < n && utf8[first + 1] != '.') usual = false;
    if (!usual) return AmountOf(QString::fromUtf8(utf8));
    const double value = double(digits) / PowersOfTen[decimals];
    return first == 1 ? -value : value;
}

bool IsNumberText(const QString& text) {
    double value = 0;
    return ReadNumber(text, value);
}

bool AmountExceeds(double amount, double other) {
    return amount - other > AmountTolerance;
}

bool AmountIsZero(double amount) {
    return std::fabs(amount) <= AmountTolerance;
}

qint64 TruncateToInteger(double value) {
    if (std::isnan(value)) return 0;
    // Out-of-range values stay at the ends instead of overflowing.
    if (value >= 9223372036854775807.0) return std::numeric_limits<qint64>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(value));
}

double RoundToCents(double amount) {
    if (!std::isfinite(amount)) return amount;
    const double cents = amount * 100.0;
    if (std::fabs(cents) >= 1e15) return std::round(cents) / 100.0;
    // Far from a half cent, the 15-digit reading below cannot change which way the cents round.
    const double fromHalf = std::fabs(cents - std::floor(cents) - 0.5);
    if (fromHalf > std::fabs(cents) * 1e-13 + 1e-13) {
        const double rounded = std::round(cents) / 100.0;
        return rounded == 0.0 ? 0.0 : rounded;
    }
    // Read the cents at 15 significant digits first, so binary noise such as 1.005 * 100 =
    // 100.49999999999999 rounds as the decimal amount the user typed (100.5 → 101).
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", cents);
    const double rounded = std::round(std::strtod(buffer, nullptr)) / 100.0;
    return rounded == 0.0 ? 0.0 : rounded; // no -0
}

QString NumberText(double value) {
    if (!std::isfinite(value) || value == 0.0) return QStringLiteral("0");
    // 15 significant digits as d.dddddddddddddde±x, then placed without an exponent.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    const char* p = buffer;
    const bool negative = *p == '-';
    if (negative) ++p;
    std::string digits;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    if (digits == "0") return QStringLiteral("0");

    std::string text;
    if (exponent >= 0) {
        const size_t integerDigits = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            text = digits + std::string(integerDigits - digits.size(), '0');
        } else {
            text = digits.substr(0, integerDigits) + '.' + digits.substr(integerDigits);
        }
    } else {
        text = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    if (negative) text.insert(text.begin(), '-');
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString MoneyText(double amount) {
    const double rounded = RoundToCents(amount);
    if (!(std::fabs(rounded) < 1e13)) return QString::asprintf("%.2f", rounded);
    // The whole cents, written out: what "%.2f" writes for them, without its cost in long lists.
    const qint64 cents = std::llround(rounded * 100.0);
    quint64 rest = quint64(cents < 0 ? -cents : cents);
    char buffer[24];
    char* p = buffer + sizeof buffer;
    for (int i = 0; i < 2; ++i, rest /= 10)
        *--p = char('0' + rest % 10);
    *--p = '.';
    do {
        *--p = char('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    if (cents < 0) *--p = '-';
    return QString::fromLatin1(p, buffer + sizeof buffer - p);
}

QByteArrayView VisitDayUtf8(QByteArrayView stored, QByteArray& other) {
    auto digits = [&stored](int from, int count) {
        for (int i = from; i < from + count; ++i)
            if (stored[i] < '0' || stored[i] > '9') return false;
        return true;
    };
    if (stored.size() >= 10 && stored[4] == '-' && stored[7] == '-' && digits(0, 4) && digits(5, 2) &&
        digits(8, 2) && (stored.size() == 10 || stored[10] == ' ' || stored[10] == 'T'))
        return stored.first(10);
    other = VisitDayText(QString::fromUtf8(stored)).toUtf8();
    return other;
}

QString VisitDayText(const QString& stored) {
    // The usual stored form is DateText's own; the general date parse is slow for long lists.
    auto digits = [&stored](int from, int count) {
        for (int i = from; i < from + count; ++i)
            if (!stored[i].isDigit()) return false;
        return true;
    };
    if (stored.size() >= 10 && stored[4] == QLatin1Char('-') && stored[7] == QLatin1Char('-') &&
        digits(0, 4) && digits(5, 2) && digits(8, 2) &&
        (stored.size() == 10 || stored[10] == QLatin1Char(' ') || stored[10] == QLatin1Char('T')))
        return stored.left(10);
    const QString text = stored.trimmed();
    for (const char* format :
         {"yyyy-M-d", "yyyy/M/d", "yyyy-M-d H:m:s", "yyyy/M/d H:m:s", "yyyy-M-dTH:m:s"}) {
        const QDateTime read = QDateTime::fromString(text, QString::fromLatin1(format));
        if (read.isValid()) return DateText(read);
        const QDate day = QDate::fromString(text, QString::fromLatin1(format));
        if (day.isValid()) return DateText(day);
    }
    return stored;
}

QString StoredDateTimeText(const QString& stored) {
    // The usual stored form is DateTimeText's own, shown as it is (long lists show many).
    static const QString pattern = QStringLiteral("dddd-dd-dd dd:dd:dd");
    if (stored.size() == pattern.size() &&
        std::equal(pattern.begin(), pattern.end(), stored.begin(),
                   [](QChar p, QChar c) { return p == 'd' ? c.isDigit() : p == c; }))
        return stored;
    const QString text = stored.trimmed();
    for (const char* format :
         {"yyyy-M-d H:m:s", "yyyy/M/d H:m:s", "yyyy-M-dTH:m:s", "yyyy-M-d H:m", "yyyy/M/d H:m"}) {
        const QDateTime read = QDateTime::fromString(text, QString::fromLatin1(format));
        if (read.isValid()) return DateTimeText(read);
    }
    for (const char* format : {"yyyy-M-d", "yyyy/M/d"}) {
        const QDate day = QDate::fromString(text, QString::fromLatin1(format));
        if (day.isValid()) return DateTimeText(QDateTime(day, QTime(0, 0)));
    }
    return stored;
}
