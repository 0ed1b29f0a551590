// The clinic program: starts with the login window and runs until its last window closes.
#include "app/AllWindows.h"
#include "core/AppState.h"
#include "core/LoginWindow.h"
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    std::atexit(ReleaseAppState);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // Qt's own dialogs (printing, preview) in Chinese.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&qtTexts);
    RegisterAllWindows();

    auto* login = new LoginWindow();
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
    application.exec();
    return 0;
}
