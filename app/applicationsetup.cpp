#include "applicationsetup.h"

#include <QGuiApplication>
#include <QIcon>

void DescribeApplication()
{
    QGuiApplication::setApplicationName(QStringLiteral("tarvik"));
    QGuiApplication::setApplicationVersion(QStringLiteral(TARVIK_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("net.tarvik.Catalog"));
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/net.tarvik.Catalog.png").arg(size));
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("net.tarvik.Catalog"), icon));
}
