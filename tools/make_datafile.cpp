// make-datafile PATH [PASSWORD]: makes a new data file with its initial rows. The password
// defaults to the data-file password setting of a program in PATH's folder: DataFile/Password in
// the clinic.ini there when it is set, else the compiled-in default. An existing file is never
// touched.
#include "core/ProgramFolder.h"
#include "core/Settings.h"
#include "core/data/NewDataFile.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2 || arguments.size() > 3) {
        std::fprintf(stderr, "用法 / usage: make-datafile PATH [PASSWORD]\n");
        return 2;
    }
    const QString path = arguments[1];
    if (QFileInfo::exists(path)) {
        std::fprintf(stderr, "文件已存在，未做任何改动 / the file already exists, nothing changed: %s\n",
                     qPrintable(path));
        return 1;
    }
    // The program that will open the file lives beside it and reads its settings there.
    SetProgramFolder(QFileInfo(path).absolutePath());
    const QString password = arguments.size() == 3 ? arguments[2] : DataFilePasswordSetting();
    QString error;
    if (!MakeNewDataFile(path, password, &error)) {
        std::fprintf(stderr, "无法建立数据文件 / cannot make the data file: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
