// Tarvik Catalog: catalogues photographs in their own file names.

#include "messageboxreporter.h"
#include "qtfileservice.h"
#include "qtpictureloader.h"
#include "qtsettingsstore.h"
#include "tarvik.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tarvik"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvik Catalog"));
    QApplication::setApplicationVersion(QStringLiteral(TARVIK_VERSION));

    QtFileService files;
    QtPictureLoader pictures;
    QtSettingsStore settings;
    MessageBoxReporter reporter;

    tarvik window({files, pictures, settings, reporter});
    reporter.setParent(&window);
    window.show();
    return app.exec();
}
