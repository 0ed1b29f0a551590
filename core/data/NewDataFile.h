#pragma once
// The layout of the data file and the maker of a new one with its initial rows. The program
// itself never creates a data file; the maker tool and the tests do.
#include <QString>
#include <QStringList>

// Statements that create every table and index of a new data file.
QStringList DataFileSchema();

// Makes a new data file at path, protected by password, with the initial rows (three accounts,
// the settings rows, skin -1, the usages and dose units). Refuses to touch an existing file.
// On failure returns false and, when error is given, says why.
bool MakeNewDataFile(const QString& path, const QString& password, QString* error = nullptr);

// The initial accounts and permission password of a new data file (the README names them).
struct InitialAccount {
    int number;
    QString userName;
    QString password;
    QString role;
};
QList<InitialAccount> InitialAccounts();
QString InitialPermissionPassword();
QStringList InitialUsages();
QStringList InitialDoseUnits();
