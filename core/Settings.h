#pragma once
// Settings of the program itself, in clinic.ini in the program's folder; compiled-in defaults
// stand when the file or a key is missing.
#include <QString>

QString DataFilePasswordSetting();
QString UpdateHostSetting();
QString SettingsFilePath();
