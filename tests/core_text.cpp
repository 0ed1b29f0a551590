// The shared text helpers: SQL literals and LIKE values, date texts, GBK, pinyin short codes and
// the amount rules.
#include "core/text/Text.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <sqlite3.h>

// Most tests are pairs: a _data function lists the inputs with their expected results, and the
// function of the same name runs once for each row. Two tests instead compare the quick amount
// readings with a slower general one over many generated values. The search texts are also run
// through SQLite itself, because a correct-looking pattern proves little until it finds the right
// rows.
class TextTest : public QObject {
    Q_OBJECT

  private:
    // Rows of an in-memory table (a, b) whose joined columns match the bound LIKE value.
    static QStringList Matches(const QString& value, const QList<QPair<QVariant, QVariant>>& rows) {
        // Each call gets its own in-memory database, which disappears when it is closed, so rows
        // of one search cannot reach another.
        sqlite3* db = nullptr;
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db, "create table t(a text, b text)", nullptr, nullptr, nullptr);
        for (const auto& [a, b] : rows) {
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(db, "insert into t values(?,?)", -1, &insert, nullptr);
            // SQLite numbers its parameters from 1. The index is shared by both branches below, so
            // a null cell takes up its place too.
            int index = 1;
            for (const QVariant& cell : {a, b}) {
                // Binds a real NULL and not an empty text, because the two behave differently when
                // columns are joined.
                if (cell.isNull()) {
                    sqlite3_bind_null(insert, index++);
                } else {
                    const QByteArray utf8 = cell.toString().toUtf8();
                    // SQLITE_TRANSIENT makes SQLite copy the bytes. That is needed here, since the
                    // byte array is gone at the end of this block, before the insert is run.
                    sqlite3_bind_text(insert, index++, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
                }
            }
            sqlite3_step(insert);
            sqlite3_finalize(insert);
        }
        // The same joined expression is selected and searched, so the result shows exactly the
        // text that was matched. Ordering by rowid returns the rows in the order they were
        // inserted, which the expected lists rely on.
        const QByteArray sql = ("select " + JoinedColumns({"a", "b"}) + " from t where " +
                                JoinedColumns({"a", "b"}) + " like ? order by rowid")
                                   .toUtf8();
        sqlite3_stmt* query = nullptr;
        QStringList found;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &query, nullptr) == SQLITE_OK) {
            const QByteArray utf8 = value.toUtf8();
            // Bound with its length and not up to a terminator, so a NUL left in the value would
            // reach SQLite instead of being cut off here.
            sqlite3_bind_text(query, 1, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
            while (sqlite3_step(query) == SQLITE_ROW)
                found << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
        } else {
            // An error becomes a list entry, so the comparison fails and shows SQLite's message
            // rather than an empty result.
            found << QStringLiteral("SQL error: ") + QString::fromUtf8(sqlite3_errmsg(db));
        }
        // Also reached when the prepare failed and the statement is null, which sqlite3_finalize
        // accepts as a no-op.
        sqlite3_finalize(query);
        sqlite3_close(db);
        return found;
    }

  private slots:
    // The three results differ in their use. The quoted text is a complete SQL literal and keeps
    // its content. The pattern is a literal for LIKE, so quotes in it are doubled. The value is
    // the same pattern for a bound parameter, where a doubled quote would be searched for as two
    // characters.
    void sqlTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("value");
        QTest::newRow("quote inside") << "O'Neil"
                                      << "'O''Neil'"
                                      << "'%O''Neil%'"
                                      << "%O'Neil%";
        // An empty search becomes %%, which matches any text, so an empty box lists everything.
        QTest::newRow("empty") << ""
                               << "''"
                               << "'%%'"
                               << "%%";
        QTest::newRow("only a quote") << "'"
                                      << "''''"
                                      << "'%''%'"
                                      << "%'%";
        // A blank turns into a wildcard, so the two words may have other text between them.
        QTest::newRow("blank between") << "张 三"
                                       << "'张 三'"
                                       << "'%张%三%'"
                                       << "%张%三%";
        // Each blank gives its own %, and runs are not merged. The extra sign does not change what
        // is matched.
        QTest::newRow("two blanks in a row") << "张  三"
                                             << "'张  三'"
                                             << "'%张%%三%'"
                                             << "%张%%三%";
        QTest::newRow("leading and trailing blank") << " 张 "
                                                    << "' 张 '"
                                                    << "'%%张%%'"
                                                    << "%%张%%";
        // % and _ are not escaped: typed by the user, they act as wildcards in the search.
        QTest::newRow("LIKE signs kept") << "a%b_c"
                                         << "'a%b_c'"
                                         << "'%a%b_c%'"
                                         << "%a%b_c%";
        // Control characters are dropped from the search forms without leaving a wildcard, so a
        // and b become neighbours. The quoted literal keeps the tab, because it must carry the
        // text unchanged.
        QTest::newRow("tab is no blank, and dropped") << "a\tb"
                                                      << "'a\tb'"
                                                      << "'%ab%'"
                                                      << "%ab%";
        // The NUL is added as a QChar because a plain string literal would end at it.
        QTest::newRow("pasted NUL and line break dropped") << QString("a") + QChar(0) + "b\r\n"
                                                           << QString("'a") + QChar(0) + "b\r\n'"
                                                           << "'%ab%'"
                                                           << "%ab%";
        QTest::newRow("Chinese passes unchanged") << "阿莫西林"
                                                  << "'阿莫西林'"
                                                  << "'%阿莫西林%'"
                                                  << "%阿莫西林%";
    }
    void sqlTexts() {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        QFETCH(QString, pattern);
        QFETCH(QString, value);
        QCOMPARE(QuoteSqlText(text), quoted);
        QCOMPARE(LikePattern(text), pattern);
        QCOMPARE(LikeValue(text), value);
    }

    void joinedColumns_data() {
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("expression");
        // In SQL, joining anything to NULL gives NULL. The ifnull around each column turns a
        // missing value into an empty text, so the other columns can still match.
        QTest::newRow("one") << QStringList{"姓名"} << "ifnull(姓名,'')";
        QTest::newRow("two") << QStringList{"a", "b"} << "ifnull(a,'')||ifnull(b,'')";
        QTest::newRow("four") << QStringList{"商品名", "通用名", "商品名简码", "通用名简码"}
                              << "ifnull(商品名,'')||ifnull(通用名,'')||ifnull(商品名简码,'')||"
                                 "ifnull(通用名简码,'')";
    }
    void joinedColumns() {
        QFETCH(QStringList, columns);
        QFETCH(QString, expression);
        QCOMPARE(JoinedColumns(columns), expression);
    }

    // The bound value over the joined columns finds what the search means, in SQLite itself: a
    // missing column does not hide the row, blanks separate words in order, a quote is literal.
    void likeValueSearches_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("empty finds all") << "" << QStringList{"阿莫西林AMXL", "O'Neil", "张三"};
        QTest::newRow("missing column") << "张" << QStringList{"张三"};
        // The two columns are joined without a separator, so the row reads 阿莫西林AMXL and the code
        // is found in its second half.
        QTest::newRow("short code in second column") << "AMX" << QStringList{"阿莫西林AMXL"};
        // Becomes %阿%林%, which fits 阿莫西林AMXL. The next row turns the words round, and %林%阿% fits
        // nothing.
        QTest::newRow("words in order") << "阿 林" << QStringList{"阿莫西林AMXL"};
        QTest::newRow("words out of order") << "林 阿" << QStringList{};
        QTest::newRow("quote") << "O'N" << QStringList{"O'Neil"};
        // Bad search texts, as pasted: a NUL used to end the pattern, so every row matched.
        QTest::newRow("NUL first") << QString(QChar(0)) + "AMX" << QStringList{"阿莫西林AMXL"};
        QTest::newRow("NUL inside") << QString("张") + QChar(0) + "三" << QStringList{"张三"};
        QTest::newRow("control characters") << "\x01A\x1bM\x7fX\t\r\n" << QStringList{"阿莫西林AMXL"};
        // Once the control characters are gone the search is empty, so it finds all rows just as
        // an empty box does.
        QTest::newRow("only control characters")
            << "\x02\x03" << QStringList{"阿莫西林AMXL", "O'Neil", "张三"};
    }
    void likeValueSearches() {
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        // The second row has an empty text and the third a NULL in column b, so both kinds of
        // missing code are covered.
        const QList<QPair<QVariant, QVariant>> rows{{QString("阿莫西林"), QString("AMXL")},
                                                    {QString("O'Neil"), QString("")},
                                                    {QString("张三"), QVariant()}};
        QCOMPARE(Matches(LikeValue(search), rows), found);
    }

    void dateTexts_data() {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("dateTime");
        QTest::newRow("example") << QDateTime(QDate(2013, 5, 26), QTime(8, 3, 9)) << "2013-05-26"
                                 << "2013-05-26 08:03:09";
        QTest::newRow("1 January") << QDateTime(QDate(2014, 1, 1), QTime(12, 0, 0)) << "2014-01-01"
                                   << "2014-01-01 12:00:00";
        QTest::newRow("midnight") << QDateTime(QDate(2014, 1, 1), QTime(0, 0, 0)) << "2014-01-01"
                                  << "2014-01-01 00:00:00";
        QTest::newRow("last second") << QDateTime(QDate(2020, 12, 31), QTime(23, 59, 59)) << "2020-12-31"
                                     << "2020-12-31 23:59:59";
        // Month and day are padded to two digits but the year is not, so such texts do not sort by
        // date as plain strings.
        QTest::newRow("year not padded") << QDateTime(QDate(999, 3, 4), QTime(1, 2, 3)) << "999-03-04"
                                         << "999-03-04 01:02:03";
        // An invalid date gives an empty text and no made-up day. The test also takes .date() of
        // it, which is invalid too and must give the same.
        QTest::newRow("invalid") << QDateTime() << ""
                                 << "";
    }
    void dateTexts() {
        QFETCH(QDateTime, when);
        QFETCH(QString, date);
        QFETCH(QString, dateTime);
        QCOMPARE(DateText(when), date);
        QCOMPARE(DateText(when.date()), date);
        QCOMPARE(DateTimeText(when), dateTime);
    }

    // Stored times come in several spellings and are shown in a single one. Text in which no date
    // can be read is returned unchanged, so the user still sees what was stored.
    void storedDateTimeText_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("as stored") << "2013-05-26 08:03:09"
                                   << "2013-05-26 08:03:09";
        QTest::newRow("short parts") << "2013-5-6 8:3:9"
                                     << "2013-05-06 08:03:09";
        // Slashes are accepted like dashes, and the missing seconds are shown as 00.
        QTest::newRow("no seconds") << "2013/5/6 8:30"
                                    << "2013-05-06 08:30:00";
        QTest::newRow("iso") << "2013-05-26T08:03:09"
                             << "2013-05-26 08:03:09";
        // A day without a time is shown as midnight.
        QTest::newRow("day only") << "2013-05-26"
                                  << "2013-05-26 00:00:00";
        QTest::newRow("no date") << "昨天"
                                 << "昨天";
        QTest::newRow("empty") << ""
                               << "";
    }
    void storedDateTimeText() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(StoredDateTimeText(stored), shown);
    }

    // The text is read as GBK bytes taken two at a time, and each pair that is a Chinese character
    // with an initial adds one lower-case letter. Several rows below depend on this pairing rather
    // than on the characters themselves.
    void pinyinInitials_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("initials");
        QTest::newRow("example") << "张三"
                                 << "zs";
        // 安 starts with a vowel and adds nothing, so three characters give two letters. The code
        // can therefore be shorter than the name.
        QTest::newRow("no-initial third character") << "张小安"
                                                    << "zx";
        QTest::newRow("w counts") << "王"
                                  << "w";
        QTest::newRow("y counts") << "杨"
                                  << "y";
        // zh, ch and sh are shortened to their first letter: 张 z, 长 z, 城 c, 上 s, 海 h.
        QTest::newRow("zh ch sh") << "张长城上海"
                                  << "zzcsh"; // 长: Unihan lists zhǎng first
        QTest::newRow("ch") << "陈"
                            << "c";
        QTest::newRow("sh") << "石"
                            << "s";
        // Syllables that begin with a vowel have no initial. w and y are counted as initials, as
        // the rows for 王 and 杨 show.
        QTest::newRow("no initial a o e er") << "安欧鹅二"
                                             << "";
        QTest::newRow("empty") << ""
                               << "";
        // A single byte makes no pair and is dropped.
        QTest::newRow("one byte") << "a"
                                  << "";
        // 张 fills the first pair, and the a is left over as an unpaired third byte.
        QTest::newRow("three bytes use the first two") << "张a"
                                                       << "z";
        // The two letters form one pair that is no Chinese character, so 张 is still read at the
        // right place. With a single letter in front the pairs would shift, as in the row "leading
        // letter shifts units".
        QTest::newRow("two ASCII letters") << "ab张"
                                           << "z";
        QTest::newRow("digits and letters add nothing") << "12ab"
                                                        << "";
        // a张三 is 61 D5 C5 C8 FD in GBK: units 61D5 (no character), C5C8 (湃, pai), FD dropped.
        QTest::newRow("leading letter shifts units") << "a张三"
                                                     << "p";
        // A character GBK lacks becomes one '?' byte, which shifts the units the same way.
        QTest::newRow("character outside GBK") << QString::fromUcs4(U"\U00020000张三") << "p";
        // The full-width letter takes two bytes like a Chinese character, so it adds nothing and
        // does not shift what follows.
        QTest::newRow("full-width letter is no Chinese") << "Ａ张"
                                                         << "z";
        QTest::newRow("upper-case result never") << "李明"
                                                 << "lm";
    }
    void pinyinInitials() {
        QFETCH(QString, text);
        QFETCH(QString, initials);
        QCOMPARE(PinyinInitials(text), initials);
    }

    void gbk_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << "" << QByteArray();
        QTest::newRow("ASCII") << "Ab1 '" << QByteArray("Ab1 '");
        QTest::newRow("Chinese") << "张三" << QByteArray("\xD5\xC5\xC8\xFD");
        QTest::newRow("mixed") << "a张" << QByteArray("a\xD5\xC5");
        // One question mark stands for one character, not for one UTF-16 unit: each of the two
        // middle characters takes two units, yet the result is four bytes long.
        QTest::newRow("outside GBK, one ? each")
            << QString::fromUcs4(U"x\U00020000\U0001F600y") << QByteArray("x??y");
        // Half of a surrogate pair is no character and becomes a question mark as well; the text
        // after it is kept.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "a" << QByteArray("?a");
    }
    void gbk() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(ToGbk(text), bytes);
        // The length is counted in bytes, so 张三 gives 4. It has to agree with what ToGbk really
        // produces, replacements included.
        QCOMPARE(GbkLength(text), bytes.size());
        // The way back is tested only where nothing was replaced, since a question mark no longer
        // tells which character it stood for.
        if (!bytes.contains('?')) QCOMPARE(FromGbk(bytes), text);
    }

    void fromGbkInvalid_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // D5 opens a two-byte character whose second byte is missing. It becomes a single
        // replacement character and does not vanish silently.
        QTest::newRow("cut at the end") << QByteArray("a\xD5") << QString("a") + QChar(0xFFFD);
        // FF cannot begin a character, so it is replaced alone. If it took the next byte with it,
        // 张 would be lost too.
        QTest::newRow("invalid byte, rest kept")
            << QByteArray("\xFF\xD5\xC5") << QString(QChar(0xFFFD)) + "张";
    }
    void fromGbkInvalid() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(FromGbk(bytes), text);
    }

    // AmountOf gives 0 for any text that is not a number, so its result alone cannot tell a typed
    // 0 from a mistake. IsNumberText makes that difference, which is why each row states both.
    void amountOf_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("amount");
        QTest::newRow("integer") << "12" << true << 12.0;
        QTest::newRow("decimal") << "12.5" << true << 12.5;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("trailing point") << "12." << true << 12.0;
        QTest::newRow("negative") << "-3" << true << -3.0;
        QTest::newRow("plus sign") << "+2" << true << 2.0;
        QTest::newRow("exponent") << "1e3" << true << 1000.0;
        QTest::newRow("empty") << "" << false << 0.0;
        // Surrounding blanks are not trimmed: a blank makes the text no number.
        QTest::newRow("leading blank") << " 12" << false << 0.0;
        QTest::newRow("trailing blank") << "12 " << false << 0.0;
        // A comma is refused outright. Reading it as 1 or as 1000 would silently change an amount.
        QTest::newRow("group separator") << "1,000" << false << 0.0;
        QTest::newRow("decimal comma") << "1,5" << false << 0.0;
        QTest::newRow("unit after number") << "12元" << false << 0.0;
        QTest::newRow("two points") << "1.5." << false << 0.0;
        QTest::newRow("word") << "abc" << false << 0.0;
        // The names for infinity and not-a-number are refused although common number parsers
        // accept them, so such a value cannot enter a sum.
        QTest::newRow("infinity") << "inf" << false << 0.0;
        QTest::newRow("not a number") << "nan" << false << 0.0;
        // A number too large for a double counts as no number and does not become infinity.
        QTest::newRow("overflow") << "1e999" << false << 0.0;
        QTest::newRow("full-width digits") << "１２" << false << 0.0;
    }
    void amountOf() {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(double, amount);
        QCOMPARE(IsNumberText(text), isNumber);
        QCOMPARE(AmountOf(text), amount);
        // The UTF-8 overload must agree for each row, refused texts included.
        QCOMPARE(AmountOf(QByteArrayView(text.toUtf8())), amount);
    }
    // The UTF-8 reading takes a short cut for the usual amounts: it must give the very same double
    // for every text, usual or not.
    void amountOfUtf8MatchesTheGeneralReading() {
        // The fixed seed makes each run produce the same texts, so a failure can be repeated.
        QRandomGenerator random(20241222);
        // The last character takes several bytes in UTF-8 and the loop picks single bytes, so the
        // generated texts include broken UTF-8 as well.
        const char pieces[] = "0123456789-.+e 元";
        for (int i = 0; i < 200000; ++i) {
            QByteArray text;
            // Odd rounds build a usual amount, even rounds an arbitrary mix. Each kind gets 100000
            // texts.
            if (i % 2) {
                // A usual amount: digits, maybe a sign and a point.
                if (random.bounded(4) == 0) text += '-';
                // 1 to 16 digits before the point, and below 1 to 7 after it. Up to 23 digits go
                // beyond what a double holds exactly, so the limits of the short cut are tested
                // too.
                const int whole = 1 + random.bounded(16);
                for (int d = 0; d < whole; ++d)
                    text += char('0' + random.bounded(10));
                if (random.bounded(2)) {
                    text += '.';
                    for (int d = random.bounded(1, 8); d > 0; --d)
                        text += char('0' + random.bounded(10));
                }
            } else {
                // 1 to 8 pieces. sizeof counts the terminating NUL of the array, and the -1 keeps
                // it from being picked.
                for (int n = random.bounded(1, 9); n > 0; --n)
                    text += pieces[random.bounded(int(sizeof pieces) - 1)];
            }
            const double general = AmountOf(QString::fromUtf8(text));
            const double utf8 = AmountOf(QByteArrayView(text));
            // Compares the bits and not the values: == would treat 0.0 and -0.0 as equal and miss
            // a lost sign.
            if (std::memcmp(&general, &utf8, sizeof general) != 0)
                QFAIL(qPrintable(QString("%1: %2 against %3")
                                     .arg(QString::fromUtf8(text))
                                     .arg(utf8, 0, 'g', 17)
                                     .arg(general, 0, 'g', 17)));
        }
    }

    void amountComparisons_data() {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<bool>("exceeds");
        QTest::addColumn<bool>("differenceIsZero");
        QTest::newRow("equal") << 5.0 << 5.0 << false << true;
        // 0.1 + 0.2 is stored as 0.30000000000000004. Without a tolerance it would count as more
        // than 0.3.
        QTest::newRow("binary noise") << 0.1 + 0.2 << 0.3 << false << true;
        // The difference of 0.00000005 lies within the tolerance; the 0.0000002 of the next row
        // lies outside it.
        QTest::newRow("within tolerance") << 1.00000005 << 1.0 << false << true;
        QTest::newRow("above tolerance") << 1.0000002 << 1.0 << true << false;
        // Shows that the two helpers are not opposites: a smaller amount does not exceed, and the
        // difference is not zero either.
        QTest::newRow("below") << 1.0 << 2.0 << false << false;
        QTest::newRow("one cent") << 10.01 << 10.0 << true << false;
    }
    void amountComparisons() {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(bool, exceeds);
        QFETCH(bool, differenceIsZero);
        QCOMPARE(AmountExceeds(a, b), exceeds);
        QCOMPARE(AmountIsZero(a - b), differenceIsZero);
    }

    void zeroAtTolerance() {
        // The limit itself still counts as zero, on both sides. 0.00000011 is just beyond it.
        QVERIFY(AmountIsZero(AmountTolerance));
        QVERIFY(AmountIsZero(-AmountTolerance));
        QVERIFY(!AmountIsZero(0.00000011));
        QVERIFY(!AmountIsZero(-0.00000011));
    }

    void truncateToInteger_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("integer");
        QTest::newRow("positive") << 2.9 << qint64(2);
        // The fraction is cut off, so -2.9 gives -2 and not -3 as rounding down would.
        QTest::newRow("negative toward zero") << -2.9 << qint64(-2);
        QTest::newRow("whole") << 7.0 << qint64(7);
        // No tolerance is applied here: a value just short of 1 gives 0, so noise in a calculated
        // value can cost a whole unit.
        QTest::newRow("just below one") << 0.9999999 << qint64(0);
        QTest::newRow("large") << 1e12 + 0.5 << qint64(1000000000000);
        // Values outside the 64-bit range stop at its ends, and not-a-number gives 0. A plain cast
        // of such values is undefined in C++.
        QTest::newRow("too large") << 1e30 << std::numeric_limits<qint64>::max();
        QTest::newRow("too small") << -1e30 << std::numeric_limits<qint64>::min();
        QTest::newRow("nan") << std::nan("") << qint64(0);
    }
    void truncateToInteger() {
        QFETCH(double, value);
        QFETCH(qint64, integer);
        QCOMPARE(TruncateToInteger(value), integer);
    }

    // Rounding half away from zero on the decimal amount, and its "%.2f" text.
    void money_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("rounded");
        QTest::addColumn<QString>("text");
        // The double nearest to 1.005 is slightly below it, so rounding the binary value would
        // give 1.00. Reading the amount as a decimal first gives the expected 1.01.
        QTest::newRow("1.005") << 1.005 << 1.01 << "1.01";
        QTest::newRow("2.675") << 2.675 << 2.68 << "2.68";
        QTest::newRow("-2.675") << -2.675 << -2.68 << "-2.68";
        QTest::newRow("1.115") << 1.115 << 1.12 << "1.12";
        // 0.125 is exact in binary, so this is a true half. It goes away from zero to 0.13, not to
        // the even 0.12.
        QTest::newRow("half exactly") << 0.125 << 0.13 << "0.13";
        QTest::newRow("below half") << 0.124999 << 0.12 << "0.12";
        QTest::newRow("sum with noise") << 0.1 + 0.2 << 0.3 << "0.30";
        QTest::newRow("large") << 1234567.895 << 1234567.9 << "1234567.90";
        QTest::newRow("whole") << 125.0 << 125.0 << "125.00";
        QTest::newRow("negative zero") << -0.0 << 0.0 << "0.00";
        // The result must be a plain zero, so no amount is shown as -0.00.
        QTest::newRow("rounds to zero from below") << -0.001 << 0.0 << "0.00";
        QTest::newRow("whole cents, negative") << -12.5 << -12.5 << "-12.50";
        // The subtraction leaves a small binary error next to 7.4, which must not reach the cents.
        QTest::newRow("whole cents with noise") << 12.5 - 5.1 << 7.4 << "7.40";
        QTest::newRow("a cent below a yuan") << -0.99 << -0.99 << "-0.99";
        QTest::newRow("very large") << 123456789012.345 << 123456789012.35 << "123456789012.35";
    }
    void money() {
        QFETCH(double, amount);
        QFETCH(double, rounded);
        QFETCH(QString, text);
        const double result = RoundToCents(amount);
        QCOMPARE(result, rounded);
        // QCOMPARE takes -0.0 and 0.0 as equal, so the sign is checked separately: it may be set
        // only where the expected amount is negative.
        QVERIFY(!std::signbit(result) || rounded < 0);
        QCOMPARE(MoneyText(amount), text);
    }

    // The quick readings of long lists agree with the general ones: amounts read from their
    // text, cents rounded at 15 significant digits, money written as "%.2f".
    void quickAmountsAgree() {
        QLocale c = QLocale::c();
        // Without this option the locale would read 1,000 as a number, which AmountOf refuses.
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        auto generalCents = [](double amount) {
            char buffer[64];
            // Writing the cents with 15 significant digits removes the binary noise. For 1.005 the
            // product is about 100.49999999999999; it is written as 100.5, rounds to 101 and gives
            // 1.01.
            std::snprintf(buffer, sizeof buffer, "%.15g", amount * 100.0);
            const double rounded = std::round(std::strtod(buffer, nullptr)) / 100.0;
            // Turns -0.0 into 0.0, since the two compare equal but print differently.
            return rounded == 0.0 ? 0.0 : rounded;
        };
        std::mt19937_64 random(7);
        // Hand-picked edge cases: a signed zero, a missing digit on either side of the point,
        // leading zeros, the largest whole number of 15 digits and a very small fraction.
        QStringList texts = {"0", "-0", "12.", ".5", "007", "999999999999999", "0.000000000000001"};
        for (int i = 0; i < 20000; ++i) {
            // Gives -50000000 to 49999999 thousandths, so the amounts run from -50000.000 to
            // 49999.999. They are written with 0 to 3 decimals, so some need rounding to cents and
            // others do not.
            const qint64 units = qint64(random() % 100000000) - 50000000;
            texts << QString::number(units / 1000.0, 'f', int(random() % 4));
            // The division gives long fractions, written with up to 15 significant digits, which
            // amounts typed by hand would seldom have.
            texts << QString::number(double(random() % 1000000000) / 997.0, 'g', 15);
        }
        for (const QString& text : std::as_const(texts)) {
            bool ok = false;
            const double general = c.toDouble(text, &ok);
            QVERIFY2(ok && AmountOf(text) == general, qPrintable(text));
            QVERIFY2(RoundToCents(general) == generalCents(general), qPrintable(text));
            // Comparing the texts also catches a wrong sign on zero, which the == above lets pass.
            QCOMPARE(MoneyText(general), QString::asprintf("%.2f", generalCents(general)));
        }
    }

    // Numbers are shown with at most 15 significant digits, without an exponent and without
    // trailing zeros. That hides binary noise, as in 0.1 + 0.2, but does not round to cents.
    void numberText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("3.3") << 3.3 << "3.3";
        QTest::newRow("37.5") << 37.5 << "37.5";
        QTest::newRow("125") << 125.0 << "125";
        QTest::newRow("0.1+0.2") << 0.1 + 0.2 << "0.3";
        QTest::newRow("1e20") << 1e20 << "100000000000000000000";
        QTest::newRow("-0") << -0.0 << "0";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("0.000001") << 0.000001 << "0.000001";
        // Small values are written out in full as well; %g would switch to an exponent here.
        QTest::newRow("tiny") << 1.5e-20 << "0.000000000000000000015";
        QTest::newRow("negative") << -1234.5 << "-1234.5";
        QTest::newRow("one third") << 1.0 / 3 << "0.333333333333333";
        QTest::newRow("15 digits kept") << 123456789012.345 << "123456789012.345";
        // The sixteenth digit is rounded away and its place filled with a zero, so the size of the
        // number stays right.
        QTest::newRow("16th digit rounded") << 1234567890123456.0 << "1234567890123460";
        // Rounding carries through all the nines. The result must be 1, without a leftover point
        // or zeros.
        QTest::newRow("rounds up to a power of ten") << 0.9999999999999999 << "1";
    }
    void numberText() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(NumberText(value), text);
    }
};

QTEST_MAIN(TextTest)
#include "core_text.moc"
