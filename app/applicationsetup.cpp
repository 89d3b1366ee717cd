/*
 * Registers the program's name and version with Qt. For the window it also sets the desktop entry
 * name and an icon: the theme's icon of that name when the theme has one, otherwise the bundled
 * PNG files in several sizes.
 */
#include "applicationsetup.h"

#include <QGuiApplication>
#include <QIcon>

void NameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("tarvik"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARVIK_VERSION));
}

void DescribeApplication()
{
    NameApplication();
    QGuiApplication::setDesktopFileName(QStringLiteral("net.tarvik.Catalog"));
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/net.tarvik.Catalog.png").arg(size));
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("net.tarvik.Catalog"), icon));
}
