// Tarvik Catalog: catalogues photographs in their own file names.

#include "applicationsetup.h"
#include "cataloguereader.h"
#include "commandline.h"
#include "exiv2metadatareader.h"
#if !defined(Q_OS_WIN)
#include "freedesktopthumbnailcache.h"
#endif
#include "messageboxquestioner.h"
#include "messageboxreporter.h"
#include "pathnames.h"
#include "platformsysteminformation.h"
#include "programarguments.h"
#include "qtfileservice.h"
#include "qtfolderwatcher.h"
#include "qtpictureloader.h"
#include "qtprogramlauncher.h"
#include "qtsettingsstore.h"
#include "singleinstance.h"
#include "sqlitejournal.h"
#include "tarvik.h"
#include "tidying.h"
#include "translations.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTimer>

#include <cstdio>
#include <functional>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace {

void write(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// A command line that cannot be followed: why, on standard error, and the status that says so.
int refuse(const QString &error)
{
    write(stderr, error + u'\n');
    return 1;
}

// The catalogue of `folder` on standard output, as it is: the CSV's line ends are its own. With
// `camera`, a name without a date takes the date the camera wrote into the picture.
int exportCatalogue(const QString &folder, ExportFormat format, CsvStyle style,
                    CameraMetadataReader *camera)
{
    QtFileService files;
    const Result<QByteArray> exported =
        ExportCatalogue(files, FullFolderPath(folder), format, style, camera);
    if (!exported)
        return refuse(exported.error());
#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const QByteArray &bytes = exported.value();
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) &&
        std::fflush(stdout) == 0;
    return written ? 0 : 1;
}

// What the command line asks besides the window: texts on the standard streams, no display.
int answerWithoutWindow(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    NameApplication();
    InstallTranslations(app);
    const CommandLine command = ParseCommandLine(ProgramArguments(argc, argv));
    switch (command.action) {
    case CommandLine::Action::ShowHelp:
        write(stdout, CommandLineHelp());
        return 0;
    case CommandLine::Action::ShowVersion:
        write(stdout, CommandLineVersion());
        return 0;
    case CommandLine::Action::Export: {
        // The camera's date of each picture fills the taken column, and the date of a name
        // without one, as the window shows it.
        Exiv2MetadataReader camera;
        return exportCatalogue(command.path, command.format, command.csvStyle, &camera);
    }
    case CommandLine::Action::Tidy:
    case CommandLine::Action::FinishInterrupted:
    case CommandLine::Action::PutBackInterrupted: {
        QtFileService files;
        SqliteJournal journal(SqliteJournal::defaultPath());
        const auto told = qScopeGuard([&journal] {
            if (!journal.notice().isEmpty())
                write(stderr, journal.notice() + u'\n');
        });
        if (command.action == CommandLine::Action::Tidy)
            return TidyFolder(files, journal, FullFolderPath(command.path), command.change);
        return ResolveInterruptedSteps(files, journal,
                                       command.action == CommandLine::Action::FinishInterrupted
                                           ? InterruptedChoice::Finish
                                           : InterruptedChoice::PutBack);
    }
    case CommandLine::Action::Refuse:
    case CommandLine::Action::OpenWindow:
        break;
    }
    return refuse(command.error);
}

// The window before the user's others, as if it had just been opened.
void bringToFront(QWidget &window)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

int main(int argc, char *argv[])
{
    // The decision needs no application object; answers are given once one exists, in the user's
    // language.
    if (!AsksForWindow(ProgramArguments(argc, argv)))
        return answerWithoutWindow(argc, argv);

    QApplication app(argc, argv);
    DescribeApplication();
    InstallTranslations(app);
    const CommandLine command = ParseCommandLine(ProgramArguments(argc, argv));
    if (command.action != CommandLine::Action::OpenWindow)
        return refuse(command.error);

    // One window per user: a program already running opens what this one was given, against this
    // one's working folder.
    SingleInstance instance(QCoreApplication::applicationName());
    if (instance.tryHandOff(FullFolderPath(command.path)))
        return 0;
    (void)instance.listen();

    QtFileService files;
    QtPictureLoader pictures;
    QtSettingsStore settings;
    MessageBoxReporter reporter;
    PlatformSystemInformation systemInformation;
    QtProgramLauncher launcher;
    MessageBoxQuestioner questioner;
    QtFolderWatcher watcher;
    SqliteJournal journal(SqliteJournal::defaultPath());
    Exiv2MetadataReader camera;
#if defined(Q_OS_WIN)
    ThumbnailCache *thumbnails = nullptr;
#else
    // The desktop's thumbnails, shared with the file managers.
    FreedesktopThumbnailCache desktopThumbnails(FreedesktopThumbnailCache::defaultRoot(),
                                                QStringLiteral("tarvik-") +
                                                    QApplication::applicationVersion());
    ThumbnailCache *thumbnails = &desktopThumbnails;
#endif

    tarvik window({files, pictures, settings, reporter, systemInformation, launcher, questioner,
                   watcher, &journal, &camera, thumbnails});
    reporter.setParent(&window);
    questioner.setParent(&window);
    window.show();
    if (!command.path.isEmpty())
        window.openFromCommandLine(command.path);
    // A step of many renames cut off in an earlier run is offered once the window is up.
    QTimer::singleShot(0, &window, &tarvik::offerCutOffSteps);
    // While the window asks the user something, the question is answered first: the path opens
    // once no question is open. The question comes to the front once, not at every look.
    std::function<void(const QString &)> openWhenFree = [&window,
                                                         &openWhenFree](const QString &path) {
        if (QApplication::activeModalWidget()) {
            QTimer::singleShot(250, &window, [&openWhenFree, path] { openWhenFree(path); });
            return;
        }
        bringToFront(window);
        if (!path.isEmpty())
            window.openFromCommandLine(path);
    };
    QObject::connect(&instance, &SingleInstance::pathReceived, &window,
                     [&openWhenFree](const QString &path) {
                         if (QWidget *asking = QApplication::activeModalWidget()) {
                             asking->raise();
                             asking->activateWindow();
                         }
                         openWhenFree(path);
                     });
    return app.exec();
}
