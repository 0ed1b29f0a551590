/*
 * Looks up each setting at the time of the call, in the clinic.ini of the current ProgramFolder().
 */
#include "core/Settings.h"
#include "core/ProgramFolder.h"
#include <QDir>
#include <QSettings>

namespace {
// Defaults that come with the program; clinic.ini beside the program overrides them.
const char* const DefaultDataFilePassword = "mzgly";
const char* const DefaultUpdateHost = "http://localhost";

// Update/Host means key Host in section [Update]. The fallback stands only for a missing key: one
// present with an empty value gives an empty string.
QString Read(const char* key, const char* fallback) {
    QSettings settings(SettingsFilePath(), QSettings::IniFormat);
    return settings.value(QString::fromLatin1(key), QString::fromLatin1(fallback)).toString();
}
} // namespace

QString SettingsFilePath() {
    return QDir(ProgramFolder()).filePath(QStringLiteral("clinic.ini"));
}

QString DataFilePasswordSetting() {
    return Read("DataFile/Password", DefaultDataFilePassword);
}

QString UpdateHostSetting() {
    return Read("Update/Host", DefaultUpdateHost);
}
