/*
 * Resolves the folder for the data file: an override given to SetProgramFolder wins until it is
 * set back to empty, else the executable's own folder.
 */
#include "core/ProgramFolder.h"
#include <QCoreApplication>
#include <QDir>

namespace {
QString& OverriddenFolder() {
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder() {
    if (!OverriddenFolder().isEmpty()) return OverriddenFolder();
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString& folder) {
    OverriddenFolder() = folder;
}

QString DataFilePath() {
    return QDir(ProgramFolder()).filePath(QStringLiteral("suvjp.ise"));
}
