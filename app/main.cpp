// Tarvik Catalog: catalogues photographs in their own file names.

#include "messageboxreporter.h"
#include "platformsysteminformation.h"
#include "qtfileservice.h"
#include "qtpictureloader.h"
#include "qtprogramlauncher.h"
#include "qtsettingsstore.h"
#include "tarvik.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tarvik"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvik Catalog"));
    QApplication::setApplicationVersion(QStringLiteral(TARVIK_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("net.tarvik.Catalog"));
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/net.tarvik.Catalog.png").arg(size));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("net.tarvik.Catalog"), icon));

    QtFileService files;
    QtPictureLoader pictures;
    QtSettingsStore settings;
    MessageBoxReporter reporter;
    PlatformSystemInformation systemInformation;
    QtProgramLauncher launcher;

    tarvik window({files, pictures, settings, reporter, systemInformation, launcher});
    reporter.setParent(&window);
    window.show();
    return app.exec();
}
