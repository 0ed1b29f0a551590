#include "core/Skins.h"
#include <QApplication>
#include <QFile>

// The skins live in a static library: its resources are registered by hand, once.
static void RegisterSkinResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    Q_UNUSED(registered);
}

QString SkinStyleSheet(int n) {
    if (n < 1 || n > SkinCount) return QString();
    RegisterSkinResources();
    QFile file(QStringLiteral(":/skins/skin%1.qss").arg(n, 2, 10, QLatin1Char('0')));
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

void ApplySkin(int n) {
    qApp->setStyleSheet(SkinStyleSheet(n));
}
