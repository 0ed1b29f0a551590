#pragma once
// The stored form of user passwords and the permission password: a salted Argon2id hash
// (libsodium's string, recognised by its "$argon2id$" prefix), or the plain text of an older data
// file, which matches only byte for byte.
#include <QString>

QString HashPassword(const QString& password);
bool PasswordMatches(const QString& typed, const QString& stored);
bool IsHashedPassword(const QString& stored);
// Takes the time of PasswordMatches against a hashed password, for a user name that has no
// stored password: a refusal then takes as long whether or not the name exists.
void CheckAgainstDummyHash(const QString& typed);
// The hash that CheckAgainstDummyHash checks against (made with HashPassword's limits).
QString DummyHash();
