/*
 * Turns passwords into libsodium hash strings and checks typed ones against the stored form, whose
 * prefix picks the check: Argon2id for a marked text, plain equality otherwise.
 */
#include "core/data/StoredPassword.h"
#include <QByteArray>
#include <sodium.h>

namespace {
const char* const HashMark = "$argon2id$";
// A hash of a random text nobody knows, with the limits HashPassword uses.
const char* const Dummy = "$argon2id$v=19$m=65536,t=2,p=1$r8C4rMv/PPnVsuBBfF+1wg$"
                          "cgmCAhMIUiK4/V8hGrSuDzIwrJOt/nc3BlAKLQIrP+4";

bool SodiumReady() {
    // Runs once, on the first call; sodium_init gives 1 when the library is already started, so
    // only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}
} // namespace

QString HashPassword(const QString& password) {
    if (!SodiumReady()) qFatal("libsodium could not start");
    const QByteArray bytes = password.toUtf8();
    char hashed[crypto_pwhash_STRBYTES];
    // Each call draws a new salt, so hashing one password twice gives different strings; compare
    // through PasswordMatches, which reads salt and limits from the string.
    if (crypto_pwhash_str(hashed, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        qFatal("out of memory while hashing a password"); // never store a password unhashed
    return QString::fromLatin1(hashed);
}

bool IsHashedPassword(const QString& stored) {
    return stored.startsWith(QLatin1String(HashMark));
}

bool PasswordMatches(const QString& typed, const QString& stored) {
    if (!IsHashedPassword(stored)) return typed == stored; // plain form of an older file
    if (!SodiumReady()) return false;
    const QByteArray bytes = typed.toUtf8();
    const QByteArray hashed = stored.toLatin1();
    return crypto_pwhash_str_verify(hashed.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

QString DummyHash() {
    return QString::fromLatin1(Dummy);
}

void CheckAgainstDummyHash(const QString& typed) {
    // The dummy carries the HashMark prefix, so this takes the slow branch; the result is dropped.
    PasswordMatches(typed, DummyHash());
}
