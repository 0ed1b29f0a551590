#pragma once
#include <QString>

// The folder of the running program, where the data file and the settings file live. Tests
// point it to a temporary folder.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);
// The data file: the program's folder followed by suvjp.ise.
QString DataFilePath();
