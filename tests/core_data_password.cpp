// Stored passwords: hashed values match the typed password; plain values only byte for byte.
#include "core/data/StoredPassword.h"
#include <QtTest>

// Checks the two ways a stored password is compared, chosen by whether IsHashedPassword recognises
// the stored text. Plain values are compared exactly, and hashed ones are verified against the
// typed password.
class DataPasswordTest : public QObject {
    Q_OBJECT
  private slots:
    void plainStoredValueMatchesExactly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("matches");
        QTest::newRow("same") << "Secret1"
                              << "Secret1" << true;
        QTest::newRow("case differs") << "secret1"
                                      << "Secret1" << false;
        QTest::newRow("trailing blank") << "Secret1 "
                                        << "Secret1" << false;
        // Two empty texts are equal, so an account stored with an empty plain password accepts an
        // empty entry.
        QTest::newRow("both empty") << ""
                                    << "" << true;
        QTest::newRow("empty typed") << ""
                                     << "x" << false;
        QTest::newRow("chinese") << "管理员"
                                 << "管理员" << true;
        QTest::newRow("prefix only") << "Secret"
                                     << "Secret1" << false;
    }
    void plainStoredValueMatchesExactly() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, matches);
        // Makes sure that the row really takes the plain comparison and not the hash check.
        QVERIFY(!IsHashedPassword(stored));
        QCOMPARE(PasswordMatches(typed, stored), matches);
    }

    void hashedStoredValueMatchesTheTypedPassword() {
        // QString() is the empty password, which is hashed like the others and then matches only
        // by its hash.
        for (const QString& password : {QStringLiteral("123456"), QStringLiteral("密码Ab"), QString()}) {
            const QString stored = HashPassword(password);
            QVERIFY(IsHashedPassword(stored));
            QVERIFY(stored.startsWith("$argon2id$"));
            QVERIFY(PasswordMatches(password, stored));
            QVERIFY(!PasswordMatches(password + "x", stored));
            // Would match if a hashed value were also compared as plain text.
            QVERIFY(!PasswordMatches(stored, stored)); // the hash itself is no password
            QVERIFY(HashPassword(password) != stored); // fresh salt each time
        }
        // The prefix is that of a hash but the rest cannot be read as one; the answer is no match.
        QVERIFY(!PasswordMatches("123456", "$argon2id$broken"));
    }
};

QTEST_MAIN(DataPasswordTest)
#include "core_data_password.moc"
