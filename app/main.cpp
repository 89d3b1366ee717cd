// Tarvik Catalog: catalogues photographs in their own file names.

#include "applicationsetup.h"
#include "messageboxquestioner.h"
#include "messageboxreporter.h"
#include "platformsysteminformation.h"
#include "qtfileservice.h"
#include "qtpictureloader.h"
#include "qtprogramlauncher.h"
#include "qtsettingsstore.h"
#include "tarvik.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    DescribeApplication();

    QtFileService files;
    QtPictureLoader pictures;
    QtSettingsStore settings;
    MessageBoxReporter reporter;
    PlatformSystemInformation systemInformation;
    QtProgramLauncher launcher;
    MessageBoxQuestioner questioner;

    tarvik window({files, pictures, settings, reporter, systemInformation, launcher, questioner});
    reporter.setParent(&window);
    questioner.setParent(&window);
    window.show();
    return app.exec();
}
