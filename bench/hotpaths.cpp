/*
 * Drives the program's window with its real services over the benchmark data and times its hot
 * paths: opening a folder, saving, following an import, filtering, selecting, exporting, starting,
 * a keyboard walk, saving several records and the contact sheet. Each Run function builds a
 * ProgramHost, makes the tarvik window from it, acts as a user would and then runs the event loop
 * until the result is painted. Timed rounds print "sample <series> <ms>" lines and one-off
 * measures print "value <name> <number>" on standard output. In every loop, round 0 only warms up
 * and prints no sample, and most series have a baseline beside them, such as the plain folder scan
 * or a direct decode. Checks afterwards compare the window with a plain scan and with the
 * questioner and reporter, which must have stayed silent; a failed check is written to standard
 * error and makes the function return 1.
 */
#include "hotpaths.h"

#include "baselines.h"
#include "procstats.h"

#include "cataloghost.h"
#include "catalogmessages.h"
#include "cataloguereader.h"
#include "combobox.h"
#include "contactsheet.h"
#include "exiv2metadatareader.h"
#include "filelist.h"
#include "form2.h"
#include "freedesktopthumbnailcache.h"
#include "gardeningplan.h"
#include "imagebox.h"
#include "messagereporter.h"
#include "platformsysteminformation.h"
#include "qtfileservice.h"
#include "qtfolderwatcher.h"
#include "qtpictureloader.h"
#include "qtprogramlauncher.h"
#include "qtsettingsstore.h"
#include "questioner.h"
#include "sqlitejournal.h"
#include "tarvik.h"
#include "thumbnail.h"
#include "thumbnailpool.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QtConcurrent/QtConcurrentMap>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

namespace {

// Keeps every reported message, so that checkQuiet fails the run if the program reported anything.
class KeptReporter : public MessageReporter
{
public:
    void report(const QString &message) override { messages.append(message); }
    QStringList messages;
};

// Keeps the name whenever a save would drop text, as Enter or Escape would answer.
class KeepingQuestioner : public Questioner
{
public:
    // Declines every confirmation; the question is kept for checkQuiet.
    bool confirm(const QString &question, const QString &, const QString &) override
    {
        questions.append(question);
        return false;
    }
    // Answers every request to save with Discard.
    SaveAnswer askToSave(const QString &question) override
    {
        questions.append(question);
        return SaveAnswer::Discard;
    }
    // Picks the last answer offered; with no answers it gives -1.
    qsizetype choose(const QString &question, const QStringList &answers) override
    {
        questions.append(question);
        return answers.size() - 1;
    }
    QStringList questions;
};

// The real services, as the program's entry point picks them; the settings in a folder of their
// own.
struct ProgramHost
{
    // The settings and the journal both live in `settingsFolder`, so each Run function's folder
    // has a journal of its own.
    explicit ProgramHost(const QString &settingsFolder)
        : settings(settingsFolder), journal(settingsFolder + QStringLiteral("/journal.sqlite"))
    {
    }

    QtFileService files;
    QtPictureLoader pictures;
    QtSettingsStore settings;
    KeptReporter reporter;
    PlatformSystemInformation systemInformation;
    QtProgramLauncher launcher;
    KeepingQuestioner questioner;
    QtFolderWatcher watcher;
    SqliteJournal journal;
    Exiv2MetadataReader camera;
    // The desktop's thumbnail cache, where a run gives one.
    ThumbnailCache *thumbnails = nullptr;

    // Hands the members to the window: most as they are, the journal and the camera reader by
    // address, and the thumbnail cache as set, null unless a run sets it.
    CatalogHost host()
    {
        return {files,      pictures, settings, reporter, systemInformation, launcher,
                questioner, watcher,  &journal, &camera,  thumbnails};
    }
};

// The file name in the local 8-bit encoding, for the plain baselines that take std::string.
std::string local(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

double milliseconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// One line per sample, three decimals, flushed at once so lines reach the reader in order with the
// program's other output.
void sample(const char *series, double ms)
{
    std::printf("sample %s %.3f\n", series, ms);
    std::fflush(stdout);
}

void value(const char *name, double number)
{
    std::printf("value %s %.3f\n", name, number);
    std::fflush(stdout);
}

// Bytes to mebibytes: 1,048,576 bytes gives 1.000.
double megabytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

// Always false, so callers can write `good = fail(...)`.
bool fail(const QString &what)
{
    std::fprintf(stderr, "check failed: %s\n", qPrintable(what));
    return false;
}

// Runs the events the last step posted: layout, the window shown, the views painted.
void settle(QWidget &window)
{
    // Waits up to 10 s, 50 ms of events at a time, until the window is exposed; then two passes,
    // since handling one pass's events can post more, such as a paint after a layout.
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && !(window.windowHandle() && window.windowHandle()->isExposed()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    for (int pass = 0; pass < 2; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Runs the events until `done` holds, or 10 s have passed; gives the milliseconds spent running
// them, without the time the program waited for more.
template<typename Done> double busyUntil(QWidget &window, Done done)
{
    // Only the predicate decides when to stop; the window is not looked at.
    Q_UNUSED(window);
    const QDeadlineTimer deadline(10000);
    double busy = 0;
    // Only the time spent inside the event calls adds to `busy`; the 1 ms sleeps between them do
    // not. On the 10 s deadline it returns what was counted so far.
    while (!deadline.hasExpired()) {
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        busy += milliseconds(timer);
        if (done())
            break;
        QThread::msleep(1);
    }
    return busy;
}

// Runs the events until the folder watcher's notices have been handled: a while for them to
// come, then until the window no longer waits for a calm.
void waitForCalm(QWidget &window)
{
    // The window's timer is found by its object name; if none is found, the wait below never holds
    // and runs its whole 10 s.
    const auto *follow = window.findChild<QTimer *>(QStringLiteral("followTimer"));
    QElapsedTimer since;
    since.start();
    // At least 100 ms pass first, so that the watcher's notices have time to arrive before an idle
    // timer counts as calm.
    busyUntil(window, [&] { return since.elapsed() > 100 && follow && !follow->isActive(); });
}

QString settingsFolderFor(const BenchData &data, const char *name)
{
    // The folder sits beside the empty folder, e.g. "settings-open" for the name "open"; cleanPath
    // removes the "..".
    const QString folder =
        QDir(data.emptyFolder).filePath(QStringLiteral("../settings-%1").arg(QLatin1String(name)));
    QDir().mkpath(folder);
    // The settings file is deleted, so the window starts with only what the run writes into it.
    QFile::remove(QDir(folder).filePath(tarvik::settingsApplication + QStringLiteral(".conf")));
    return QDir::cleanPath(folder);
}

// A folder that cannot be remembered is told at once; the run goes on, and its checks of the
// lists fail as well.
void remember(ProgramHost &host, const QString &folder)
{
    // A Status that failed tests false, and its error is printed.
    if (const Status stored = host.settings.write(
            tarvik::settingsApplication, tarvik::settingsSection, tarvik::settingsKey, folder);
        !stored)
        fail(stored.error());
}

// The program's window as at a start with `folder` remembered, shown and painted.
struct OpenedProgram
{
    OpenedProgram(const QString &settingsFolder, const QString &folder,
                  ThumbnailCache *thumbnails = nullptr)
        : host(settingsFolder)
    {
        // The folder is remembered before the window is made, so the window's start reads it.
        host.thumbnails = thumbnails;
        remember(host, folder);
        window = std::make_unique<tarvik>(host.host());
        window->show();
        settle(*window);
    }

    // Declared before `window`, so it is destroyed after the window that was built from it.
    ProgramHost host;
    std::unique_ptr<tarvik> window;
};

bool checkQuiet(const ProgramHost &host)
{
    // Questions are checked before messages; each list is joined with " | ".
    if (!host.questioner.questions.isEmpty())
        return fail(QStringLiteral("the program asked: ") + host.questioner.questions.join(u" | "));
    if (host.reporter.messages.isEmpty())
        return true;
    return fail(QStringLiteral("the program reported: ") + host.reporter.messages.join(u" | "));
}

// The program must have found what the plain scan finds.
bool checkLists(const tarvik &window, const FolderScan &scan)
{
    bool good = true;
    // All three counts are checked even after one fails, so every mismatch is printed.
    if (window.File1->ListCount() != int(scan.pictures))
        good = fail(QStringLiteral("%1 pictures listed, %2 in the folder")
                        .arg(window.File1->ListCount())
                        .arg(scan.pictures));
    if (window.piclocation->count() != int(scan.locations))
        good = fail(QStringLiteral("%1 locations known, %2 in the names")
                        .arg(window.piclocation->count())
                        .arg(scan.locations));
    if (window.sublist->count() != int(scan.subjects))
        good = fail(QStringLiteral("%1 subjects known, %2 in the names")
                        .arg(window.sublist->count())
                        .arg(scan.subjects));
    return good;
}

// At the end of a run that changed the catalog folder: the program must list what the plain scan
// of the folder finds now, and must have asked and reported nothing.
bool checkCatalogFolder(const tarvik &window, const ProgramHost &host, const BenchData &data)
{
    // The quiet check runs only when the lists match.
    return checkLists(window, ScanFolderPlain(local(data.catalogFolder))) && checkQuiet(host);
}

// The scan is always made for the checks; its time is printed only when `record` holds.
FolderScan timedScan(const BenchData &data, bool record)
{
    QElapsedTimer timer;
    timer.start();
    const FolderScan scan = ScanFolderPlain(local(data.catalogFolder));
    if (record)
        sample("baseline", milliseconds(timer));
    return scan;
}

// A linear search of the list; -1 when the name is not listed.
int findRow(const FileList &list, const QString &name)
{
    for (int i = 0; i < list.ListCount(); ++i) {
        if (list.List(i) == name)
            return i;
    }
    return -1;
}

// Runs the events as they come until `done` holds, for at most `ms` milliseconds. The thread
// sleeps between events rather than polling, which would take a core from the threads it waits
// for.
void runEventsUntil(const std::function<bool()> &done, int ms)
{
    // Wakes the loop now and then to look at the deadline.
    QTimer wake;
    // The 50 ms timer wakes a wait that has no other event, so the deadline and `done` are checked
    // again; it stops when `wake` is destroyed on return.
    wake.start(50);
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Runs the window's events until the selected picture's thumbnail, decoded off the window's
// thread, is shown and painted.
void awaitThumbnail(tarvik &window)
{
    // Up to 30 s for the decode, then a settle so that the thumbnail is painted.
    runEventsUntil([&window] { return !window.thumbnailDecoding(); }, 30000);
    settle(window);
}

// Selects the entry at `row` and waits until the window has painted it with its thumbnail; gives
// the milliseconds.
double timedSelect(tarvik &window, int row)
{
    QElapsedTimer timer;
    timer.start();
    // The time covers the selection, the decode off the window's thread and the painting.
    window.File1->setListIndex(row);
    awaitThumbnail(window);
    return milliseconds(timer);
}

// The window's size label and the size of the thumbnail drawn must be as expected.
bool checkShown(const tarvik &window, const QString &size, QSize thumbnail)
{
    bool good = true;
    // Both are checked, so both mismatches are printed.
    if (window.lblsize->text() != size)
        good = fail(QStringLiteral("the size label reads \"%1\", not \"%2\"")
                        .arg(window.lblsize->text(), size));
    if (window.Image1->image().size() != thumbnail)
        good = fail(QStringLiteral("the thumbnail is %1 x %2")
                        .arg(window.Image1->image().width())
                        .arg(window.Image1->image().height()));
    return good;
}

} // namespace

// Each round makes a new host and window with no remembered folder, then times typing the
// catalogue folder into the directory box until the window settles. Round 0 records the memory at
// rest before the typing, and the resident and peak memory after it.
int RunOpen(const BenchData &data, int runs)
{
    bool good = true;
    const QString settings = settingsFolderFor(data, "open");
    for (int run = 0; run <= runs; ++run) {
        const FolderScan scan = timedScan(data, run > 0);

        // Removing the settings file again each round keeps the folder the last round remembered
        // from opening at the start.
        QFile::remove(
            QDir(settings).filePath(tarvik::settingsApplication + QStringLiteral(".conf")));
        ProgramHost host(settings);
        auto window = std::make_unique<tarvik>(host.host());
        window->show();
        settle(*window);

        const qint64 rest = ProcStats::resident();
        ProcStats::resetPeak();
        QElapsedTimer timer;
        timer.start();
        window->directory->setText(data.catalogFolder);
        settle(*window);
        const double ms = milliseconds(timer);
        if (run == 0) {
            value("rest_mb", megabytes(rest));
            value("resident_mb", megabytes(ProcStats::resident()));
            value("peak_mb", megabytes(ProcStats::peakResident()));
        } else {
            sample("program", ms);
        }
        // `good` comes last, so the checks still run in every round after a failure.
        good = checkLists(*window, scan) && checkQuiet(host) && good;
        // The window is destroyed while `host` is still alive, and pending events run before the
        // next round.
        window.reset();
        QCoreApplication::processEvents();
    }
    return good ? 0 : 1;
}

// Each round toggles a mark at the end of the selected record's description, clicks update and
// times the save until the window settles. The old name must then be gone and the selection must
// have moved one row down.
int RunSave(const BenchData &data, int runs)
{
    bool good = true;
    OpenedProgram program(settingsFolderFor(data, "save"), data.catalogFolder);
    const ProgramHost &host = program.host;
    tarvik &window = *program.window;
    value("rest_mb", megabytes(ProcStats::resident()));

    // The photographer works through the middle of the folder, one record after another.
    window.File1->setListIndex(window.File1->ListCount() / 2);
    settle(window);
    ProcStats::resetPeak();
    for (int run = 0; run <= runs; ++run) {
        timedScan(data, run > 0);

        const int position = window.File1->ListIndex();
        const QString before = window.File1->List(position);
        // A mark added to the description, or taken off again, so that names never grow long
        // when the data is used again.
        const QString mark = QStringLiteral(" (checked)");
        // "Bay" becomes "Bay (checked)" in one round and "Bay" again in the next.
        QString description = window.picdescription->text();
        if (description.endsWith(mark))
            description.chop(mark.size());
        else
            description += mark;
        window.picdescription->setText(description);
        QElapsedTimer timer;
        timer.start();
        window.update->click();
        settle(window);
        const double ms = milliseconds(timer);
        if (run > 0)
            sample("program", ms);

        // The watcher's notice of the save reads nothing: it finds the folder as the list shows it.
        waitForCalm(window);

        // The mark always changes the name, so the old name must no longer exist.
        if (QFile::exists(QDir(data.catalogFolder).filePath(before)))
            good = fail(QStringLiteral("\"%1\" was not renamed").arg(before));
        // The save moves the selection to the next row.
        if (window.File1->ListIndex() != position + 1)
            good = fail(QStringLiteral("the selection went to %1 after %2")
                            .arg(window.File1->ListIndex())
                            .arg(position));
    }
    value("resident_mb", megabytes(ProcStats::resident()));
    value("peak_mb", megabytes(ProcStats::peakResident()));
    // && binds tighter than ?:, so this is (both checks) ? 0 : 1.
    return checkCatalogFolder(window, host, data) && good ? 0 : 1;
}

// Measures how the window follows 1,000 files written into the open folder by another writer: the
// busy time until all are listed. The list must be reset exactly once and the selected name must
// stay selected; the files are then removed and the list is awaited back at its old size.
int RunLive(const BenchData &data, int runs)
{
    bool good = true;
    OpenedProgram program(settingsFolderFor(data, "live"), data.catalogFolder);
    const ProgramHost &host = program.host;
    tarvik &window = *program.window;
    // The user is at work in the middle of the folder; the import must leave that as it is.
    window.File1->setListIndex(window.File1->ListCount() / 2);
    settle(window);
    waitForCalm(window);
    const int listed = window.File1->ListCount();
    constexpr int imported = 1000;
    int updates = 0;
    // Counts the resets of the list's model; the import must reach the list as one.
    QObject::connect(window.File1->model(), &QAbstractItemModel::modelReset,
                     [&updates] { ++updates; });
    const QDir folder(data.catalogFolder);
    // i = 42 gives "DSC_00042;2024-6-15;Harbour;imported;boats.jpg": five digits with zeros, and
    // day 1 + 42 % 28 = 15.
    const auto importedName = [](int i) {
        return QStringLiteral("DSC_%1;2024-6-%2;Harbour;imported;boats.jpg")
            .arg(i, 5, 10, QLatin1Char('0'))
            .arg(1 + i % 28);
    };
    for (int run = 0; run <= runs; ++run) {
        timedScan(data, run > 0);
        const QString selected = window.File1->List(window.File1->ListIndex());
        updates = 0;
        // A camera import, as another program writes it: one file after another.
        for (int i = 0; i < imported; ++i) {
            QFile file(folder.filePath(importedName(i)));
            if (!file.open(QIODevice::WriteOnly) || file.write("not a picture") < 0)
                good = fail(QStringLiteral("cannot write ") + file.fileName());
        }
        // Busy time only: the time spent in the event calls until all 1,000 are listed.
        const double ms =
            busyUntil(window, [&] { return window.File1->ListCount() == listed + imported; });
        if (run > 0)
            sample("program", ms);
        if (window.File1->ListCount() != listed + imported)
            good =
                fail(QStringLiteral("%1 listed after the import").arg(window.File1->ListCount()));
        if (updates != 1)
            good = fail(QStringLiteral("the list was shown afresh %1 times").arg(updates));
        if (window.File1->List(window.File1->ListIndex()) != selected)
            good = fail(QStringLiteral("the selection moved"));

        for (int i = 0; i < imported; ++i)
            QFile::remove(folder.filePath(importedName(i)));
        // The removals must be listed before the next round, which starts from `listed` again.
        busyUntil(window, [&] { return window.File1->ListCount() == listed; });
    }
    return checkCatalogFolder(window, host, data) && good ? 0 : 1;
}

int RunFilter(const BenchData &data, int runs)
{
    bool good = true;
    OpenedProgram program(settingsFolderFor(data, "filter"), data.catalogFolder);
    const ProgramHost &host = program.host;
    tarvik &window = *program.window;
    // With no subject there is nothing to filter by.
    if (window.sublist->count() == 0) {
        fail(QStringLiteral("no subjects known"));
        return 1;
    }
    // The most common subject: the data draws the first ones most often.
    const QString filter = QStringLiteral("subject:\"%1\"").arg(window.sublist->item(0)->text());
    const int total = window.File1->ListCount();
    for (int run = 0; run <= runs; ++run) {
        timedScan(data, run > 0);
        // Clearing the filter first makes every round start from the whole list.
        window.filterbox->clear();
        settle(window);

        // Run 0 decodes the listed records once; the runs after filter what it decoded.
        QElapsedTimer timer;
        timer.start();
        window.filterbox->setText(filter);
        settle(window);
        const double ms = milliseconds(timer);
        if (run > 0)
            sample("program", ms);
        else
            value("first_ms", ms);

        const int shown = window.File1->ListCount();
        // The filter must narrow the list: at least one picture shown and fewer than all.
        if (shown <= 0 || shown >= total)
            good = fail(QStringLiteral("%1 of %2 pictures shown").arg(shown).arg(total));
    }
    value("resident_mb", megabytes(ProcStats::resident()));
    return checkQuiet(host) && good ? 0 : 1;
}

// Times selecting the picture `name` against a direct decode chosen by `baseline`; with `zoom`,
// also opening the zoom view against a larger decode. Round 0 records the bytes read, the peak
// memory above rest and, for JPEGs, the zoom's eighths.
int RunSelect(const BenchData &data, const QString &name, SelectBaseline baseline, bool zoom,
              int runs)
{
    bool good = true;
    OpenedProgram program(settingsFolderFor(data, "select"), data.picturesFolder);
    const ProgramHost &host = program.host;
    tarvik &window = *program.window;
    const int row = findRow(*window.File1, name);
    if (row < 0) {
        fail(QStringLiteral("\"%1\" is not listed").arg(name));
        return 1;
    }
    const std::string path = local(QDir(data.picturesFolder).filePath(name));
    value("file_mb", megabytes(QFileInfo(QString::fromStdString(path)).size()));

    // The size the zoom view needs: the picture fitted to the screen, of which the picture takes
    // nine tenths.
    const QScreen *screen = window.screen();
    // In device pixels: a 1920 x 1080 screen at a ratio of 2 gives 3840 x 2160.
    const QSize screenPixels = screen->geometry().size() * screen->devicePixelRatio();
    DecodedSize full;
    int zoomEighths = 8;
    if (baseline == SelectBaseline::JpegEighth) {
        full = JpegSize(path);
        const QSize fitted =
            QSize(full.width, full.height).scaled(screenPixels, Qt::KeepAspectRatio);
        // A 6000 x 4000 JPEG fitted to 3840 x 2160 is 3240 x 2160, and nine tenths of that is 2916
        // x 1944.
        zoomEighths = JpegEighthsFor(full, int(fitted.width() * 0.9), int(fitted.height() * 0.9));
        value("zoom_eighths", zoomEighths);
    }

    for (int run = 0; run <= runs; ++run) {
        const bool record = run > 0;
        // The baselines run only in rounds that print samples, before the program's selection.
        if (record) {
            QElapsedTimer timer;
            timer.start();
            switch (baseline) {
            case SelectBaseline::JpegEighth:
                DecodeJpeg(path, 1);
                break;
            case SelectBaseline::TiffWhole:
                DecodeWholeTiff(path);
                break;
            case SelectBaseline::TiffSmallestPage:
                DecodeSmallestTiffPage(path);
                break;
            }
            sample("baseline", milliseconds(timer));
            if (zoom) {
                timer.start();
                if (baseline == SelectBaseline::JpegEighth)
                    DecodeJpeg(path, zoomEighths);
                else
                    DecodeWholeTiff(path);
                sample("zoom_baseline", milliseconds(timer));
            }
        }

        // Memory at rest, bytes read and the peak are taken just before the selection, so the
        // values below are the selection's own.
        const qint64 rest = ProcStats::resident();
        const qint64 readBefore = ProcStats::bytesRead();
        ProcStats::resetPeak();
        // The same row each round.
        const double selectMs = timedSelect(window, row);
        const qint64 readBySelect = ProcStats::bytesRead() - readBefore;
        if (record)
            sample("program", selectMs);
        if (run == 0) {
            value("rest_mb", megabytes(rest));
            value("select_read_mb", megabytes(readBySelect));
            value("select_peak_above_rest_mb", megabytes(ProcStats::peakResident() - rest));
        }

        if (zoom) {
            QElapsedTimer timer;
            timer.start();
            // Opens the zoom view; when no view is made, the check below fails the run.
            window.Image1_Click();
            Form2 *view = window.zoomView();
            if (view)
                settle(*view);
            const double zoomMs = milliseconds(timer);
            if (record)
                sample("zoom", zoomMs);
            if (!view || !view->isVisible())
                good = fail(QStringLiteral("the zoom view is not shown"));
            if (run == 0) {
                value("zoom_decoded_width", view ? view->Image1->image().width() : 0);
                value("peak_above_rest_mb", megabytes(ProcStats::peakResident() - rest));
            }
            // The view's picture is clicked before the next round.
            if (view)
                view->Image1_Click();
            QCoreApplication::processEvents();
        }
        if (run == 0 && !zoom)
            value("peak_above_rest_mb", megabytes(ProcStats::peakResident() - rest));
    }

    const QString size = window.lblsize->text();
    value("thumbnail_decoded_width", window.Image1->image().width());
    // The size label must show the picture's dimensions, such as "6000 x 4000".
    if (!size.contains(u" x "))
        good = fail(QStringLiteral("the size label reads \"%1\"").arg(size));
    return checkQuiet(host) && good ? 0 : 1;
}

// Selects the untagged 24-megapixel JPEG and its copy with orientation 6 in turn, checking that
// the label and the thumbnail turn with the tag. The untagged selection is the baseline, the
// tagged one the program.
int RunPortrait(const BenchData &data, int runs)
{
    bool good = true;
    OpenedProgram program(settingsFolderFor(data, "portrait"), data.picturesFolder);
    const ProgramHost &host = program.host;
    tarvik &window = *program.window;
    const int untagged = findRow(*window.File1, data.jpeg24);
    const int tagged = findRow(*window.File1, data.jpeg24Portrait);
    if (untagged < 0 || tagged < 0) {
        fail(QStringLiteral("the portrait pictures are not listed"));
        return 1;
    }
    value("file_mb", megabytes(QFileInfo(QDir(data.picturesFolder).filePath(data.jpeg24)).size()));

    // In turn, so that both meet the same state of the caches.
    for (int run = 0; run <= runs; ++run) {
        const double untaggedMs = timedSelect(window, untagged);
        // A 3:2 picture fitted into the thumbnail gives 201 x 134; the tagged copy must give the
        // same turned, 134 x 201, and a label of "4000 x 6000".
        good = checkShown(window, QStringLiteral("6000 x 4000"), QSize(201, 134)) && good;
        const double taggedMs = timedSelect(window, tagged);
        good = checkShown(window, QStringLiteral("4000 x 6000"), QSize(134, 201)) && good;
        if (run > 0) {
            sample("baseline", untaggedMs);
            sample("program", taggedMs);
        }
    }
    return checkQuiet(host) && good ? 0 : 1;
}

// Exports the catalogue folder as CSV and as JSON in each round, with no window. Round 0 records
// the peak memory of the CSV export; later rounds print the CSV time as "program" and the JSON
// time as "json".
int RunExport(const BenchData &data, int runs)
{
    bool good = true;
    QtFileService files;
    for (int run = 0; run <= runs; ++run) {
        const FolderScan scan = timedScan(data, run > 0);
        for (const ExportFormat format : {ExportFormat::Csv, ExportFormat::Json}) {
            ProcStats::resetPeak();
            QElapsedTimer timer;
            timer.start();
            const Result<QByteArray> exported = ExportCatalogue(files, data.catalogFolder, format);
            const double ms = milliseconds(timer);
            const bool csv = format == ExportFormat::Csv;
            if (run == 0 && csv)
                value("peak_mb", megabytes(ProcStats::peakResident()));
            else if (run > 0)
                sample(csv ? "program" : "json", ms);
            if (!exported) {
                good = fail(exported.error());
                continue;
            }
            // A line a picture, and the header's or the brackets'.
            const qsizetype rows = exported->count('\n') - (csv ? 1 : 2);
            if (rows != qsizetype(scan.pictures))
                good = fail(QStringLiteral("%1 pictures exported, %2 in the folder")
                                .arg(rows)
                                .arg(scan.pictures));
        }
    }
    return good ? 0 : 1;
}

// Times a whole start: from before the QApplication is made until the window has listed the
// remembered catalogue folder and settled. It gives one sample; the plain scan follows as its
// baseline.
int RunStartup(const BenchData &data, int argc, char **argv)
{
    const QString settings = settingsFolderFor(data, "startup");
    {
        // The store goes out of scope before the timer starts.
        QtSettingsStore store(settings);
        if (const Status stored = store.write(tarvik::settingsApplication, tarvik::settingsSection,
                                              tarvik::settingsKey, data.catalogFolder);
            !stored) {
            fail(stored.error());
            return 1;
        }
    }
    QElapsedTimer timer;
    timer.start();

    QApplication app(argc, argv);
    ProgramHost host(settings);
    tarvik window(host.host());
    window.show();
    settle(window);
    sample("program", milliseconds(timer));
    value("resident_mb", megabytes(ProcStats::resident()));
    value("peak_mb", megabytes(ProcStats::peakResident()));

    const FolderScan scan = timedScan(data, true);
    const bool good = checkLists(window, scan) && checkQuiet(host);
    return good ? 0 : 1;
}

// A keyboard thread posts 30 Down presses at 30 a second to the focused list, then types or erases
// a "!" in the description and presses Return. The time is taken until the update button's clicked
// signal fires; the baseline is the time the keys took plus one thumbnail decode, made while the
// window is idle.
int RunWalk(const BenchData &data, int runs)
{
    using Clock = std::chrono::steady_clock;
    constexpr int presses = 30;
    // 1,000,000 / 30 gives 33,333 microseconds between keys.
    constexpr auto interval = std::chrono::microseconds(1'000'000 / 30);

    bool good = true;
    OpenedProgram program(settingsFolderFor(data, "walk"), data.walkFolder);
    ProgramHost &host = program.host;
    tarvik &window = *program.window;
    // Anything but `walkCount` names means the folder is not the walk's.
    if (window.File1->ListCount() != data.walkCount) {
        fail(QStringLiteral("%1 pictures listed in the walk folder, %2 made")
                 .arg(window.File1->ListCount())
                 .arg(data.walkCount));
        return 1;
    }
    const QString path = QDir(data.walkFolder).filePath(window.File1->List(0));
    value("file_mb", megabytes(QFileInfo(path).size()));

    // Nanoseconds from the start of the keys until update fires; -1 while waiting. The connection
    // is made once, for all rounds.
    qint64 landed = -1;
    QElapsedTimer timer;
    QObject::connect(window.update, &QPushButton::clicked, &window,
                     [&] { landed = timer.nsecsElapsed(); });

    for (int run = 0; run <= runs; ++run) {
        const bool record = run > 0;
        // One thumbnail of the same JPEG, decoded while the window is idle.
        QElapsedTimer decodeTimer;
        decodeTimer.start();
        const Result<PictureRef> decoded = host.pictures.load(path, ThumbnailBound(*window.Image1));
        const double decodeMs = milliseconds(decodeTimer);
        if (!decoded || decoded.value()->thumbnail().isNull())
            good = fail(QStringLiteral("the walk's JPEG cannot be decoded"));

        // Each round starts at row 0 with the list focused, so the Down keys move its selection.
        window.File1->setListIndex(0);
        awaitThumbnail(window);
        window.File1->setFocus(Qt::OtherFocusReason);
        settle(window);

        // The picture saved: a mark typed at the end of its description, or taken off again, so
        // that names never grow when the data is used again.
        const QString saved = window.File1->List(presses);
        const bool marked = saved.endsWith(QStringLiteral("!;boats.jpg"));
        // "X;boats.jpg" becomes "X!;boats.jpg"; a marked name gets a Backspace instead, which
        // makes the name as it was before.
        const QString afterSave = marked ? QString(saved).replace(QStringLiteral("!;boats.jpg"),
                                                                  QStringLiteral(";boats.jpg"))
                                         : QString(saved).replace(QStringLiteral(";boats.jpg"),
                                                                  QStringLiteral("!;boats.jpg"));

        landed = -1;
        QWidget *list = window.File1;
        QWidget *description = window.picdescription;
        // Each key is posted as a press and a release; the events are posted to the widgets from
        // the keyboard thread.
        const auto post = [](QWidget *receiver, Qt::Key key, const QString &text) {
            QCoreApplication::postEvent(receiver,
                                        new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
            QCoreApplication::postEvent(
                receiver, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
        };
        // Written on the keyboard thread and read after the join.
        std::atomic<qint64> postedLast = 0;
        timer.start();
        const Clock::time_point start = Clock::now();
        std::thread keyboard([&] {
            for (int press = 0; press < presses; ++press) {
                // Each key is due at a time counted from `start`, so late wakes do not add up;
                // press 0 is posted at once.
                std::this_thread::sleep_until(start + press * interval);
                post(list, Qt::Key_Down, QString());
            }
            // The record edited and saved at the pace of the keys as well.
            std::this_thread::sleep_until(start + presses * interval);
            if (marked)
                post(description, Qt::Key_Backspace, QString());
            else
                post(description, Qt::Key_Exclam, QStringLiteral("!"));
            std::this_thread::sleep_until(start + (presses + 1) * interval);
            post(description, Qt::Key_Return, QString());
            postedLast = timer.nsecsElapsed();
        });
        // The window's thread runs the events meanwhile, up to 60 s.
        runEventsUntil([&landed] { return landed >= 0; }, 60000);
        keyboard.join();
        if (record) {
            sample("program", double(landed) / 1e6);
            sample("presses", double(postedLast) / 1e6);
            sample("decode", decodeMs);
            sample("baseline", double(postedLast) / 1e6 + decodeMs);
        }

        if (landed < 0)
            good = fail(QStringLiteral("the save did not land"));
        if (!QFile::exists(QDir(data.walkFolder).filePath(afterSave)))
            good = fail(QStringLiteral("\"%1\" was not saved as \"%2\"").arg(saved, afterSave));
        // The save moves the selection to row 31.
        if (window.File1->ListIndex() != presses + 1)
            good = fail(QStringLiteral("the selection went to %1 after the save")
                            .arg(window.File1->ListIndex()));
        // The next picture's thumbnail decodes before the next run begins.
        awaitThumbnail(window);
    }
    return checkQuiet(host) && good ? 0 : 1;
}

// Each round times Ctrl+A over the whole catalogue until the fields show what the pictures share,
// then 5,000 middle pictures saved with an added subject: first as a bare loop of renames and back
// again, then through the window's save. The save is undone at the end of each round.
int RunSeveral(const BenchData &data, int runs)
{
    bool good = true;
    OpenedProgram program(settingsFolderFor(data, "several"), data.catalogFolder);
    const ProgramHost &host = program.host;
    tarvik &window = *program.window;
    FileList &list = *window.File1;
    const int total = list.ListCount();
    constexpr int saved = 5000;
    // The 5,000 from the middle need at least 10,000 listed: rows total / 2 to total / 2 + 4,999.
    if (total < 2 * saved) {
        fail(QStringLiteral("%1 pictures listed, too few").arg(total));
        return 1;
    }
    const QString subject = QStringLiteral("harbour tour");
    const QString folder = data.catalogFolder;
    QtFileService files;
    for (int run = 0; run <= runs; ++run) {
        // Everything selected with Ctrl+A, as the key reaches the list, until the fields show
        // what the pictures share; against the folder scan.
        window.File1->setListIndex(0);
        settle(window);
        timedScan(data, run > 0);
        QElapsedTimer timer;
        timer.start();
        // Sent at once, not posted, on the stack.
        QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(&list, &selectAll);
        settle(window);
        if (run > 0)
            sample("share", milliseconds(timer));
        else
            value("first_share_ms", milliseconds(timer));
        if (list.SelectedCount() != total ||
            window.lblsize->text() != CatalogMessages::picturesSelected(total))
            good = fail(QStringLiteral("%1 of %2 selected, the label reads \"%3\"")
                            .arg(list.SelectedCount())
                            .arg(total)
                            .arg(window.lblsize->text()));

        // 5,000 neighbours in the middle of the folder; the bare loop renames them as the save
        // will, and back.
        QStringList chosen;
        for (int row = total / 2; row < total / 2 + saved; ++row)
            chosen.append(list.List(row));
        // The plan is made before the timer starts, so only the renames are timed.
        const GardeningPlan plan =
            PlanRecordEdit(chosen, window.fieldSeparator(), RecordEdit{.added = {subject}});
        timer.restart();
        qsizetype renamed = 0;
        for (const auto &[before, after] : plan.renames)
            renamed += files.rename(folder, before, after) ? 1 : 0;
        if (run > 0)
            sample("renames", milliseconds(timer));
        // Untimed; the names go back so the window's save starts from the same names.
        for (const auto &[before, after] : plan.renames)
            (void)files.rename(folder, after, before);
        settle(window);

        // The 5,000 are selected, their shared fields shown, and the subject typed and added; only
        // the save itself is timed.
        list.selectQuietly(chosen, chosen.first());
        window.File1_Click();
        window.newsubj->setText(subject);
        window.newsub_Click();
        timer.restart();
        window.update_Click();
        settle(window);
        if (run > 0)
            sample("program", milliseconds(timer));
        // After the save the same 5,000 must be selected, and the subject must be listed exactly
        // once.
        if (renamed != plan.renames.size() || list.SelectedCount() != chosen.size() ||
            window.subjects->findItems(subject, Qt::MatchExactly).size() != 1)
            good = fail(QStringLiteral("%1 of %2 renamed by the bare loop, %3 selected after the "
                                       "save")
                            .arg(renamed)
                            .arg(plan.renames.size())
                            .arg(list.SelectedCount()));
        // The undo restores the names, so the next round and the final check find the folder as it
        // was.
        window.undoSave->trigger();
        settle(window);
    }
    value("resident_mb", megabytes(ProcStats::resident()));
    return checkCatalogFolder(window, host, data) && good ? 0 : 1;
}

namespace {

// Opens the contact sheet of the window, sized for `columns` x `rows` thumbnails, and runs the
// events until `count` thumbnails are decoded or found; the milliseconds until then.
double timedSheet(tarvik &window, int columns, int rows, int count)
{
    int decoded = 0;
    QElapsedTimer timer;
    timer.start();
    // The pool is looked for after the sheet is opened, and the counting is connected then.
    window.showContactSheet_Triggered();
    auto *pool = window.findChild<ThumbnailPool *>();
    QObject::connect(pool, &ThumbnailPool::decoded, [&decoded] { ++decoded; });
    ContactSheet &sheet = *window.contactSheet();
    const QSize cell = sheet.grid()->gridSize();
    // Cells for `columns` x `rows` thumbnails plus 40 pixels; 8 x 6 cells of 160 x 180 would give
    // 1320 x 1120.
    sheet.resize(columns * cell.width() + 40, rows * cell.height() + 40);
    // Up to 60 s for `count` thumbnails.
    runEventsUntil([&] { return decoded >= count; }, 60000);
    settle(sheet);
    return milliseconds(timer);
}

} // namespace

// Times the first screen of the contact sheet, 48 thumbnails, against decoding the same 48 JPEGs
// at 1/8 on all cores. Uncached, each round clears the desktop thumbnail cache and is sampled from
// round 1; cached, a single round, run 1, finds the thumbnails an earlier process kept.
int RunSheet(const BenchData &data, int runs, bool cached)
{
    if (!EnsureSheetFolder(data)) {
        fail(QStringLiteral("cannot make the contact sheet's folder"));
        return 1;
    }
    bool good = true;
    const QString root = QDir(data.emptyFolder).filePath(QStringLiteral("../sheet-thumbnails"));
    FreedesktopThumbnailCache desktop(root, QStringLiteral("tarvik-bench"));
    QStringList paths;
    // One path for each hard link of the sheet's folder.
    for (int row = 0; row < data.sheetCount; ++row)
        paths.append(QDir(data.sheetFolder).filePath(SheetName(row)));
    // A new process finds the thumbnails kept: one sample, the first sheet it shows.
    for (int run = cached ? 1 : 0; run <= (cached ? 1 : runs); ++run) {
        // The baseline: the same pictures at 1/8, on every core.
        QElapsedTimer timer;
        timer.start();
        // The global thread pool decodes the paths in parallel; the call returns when all are
        // done.
        QtConcurrent::blockingMap(paths,
                                  [](const QString &path) { (void)DecodeJpeg(local(path), 1); });
        if (run > 0)
            sample("baseline", milliseconds(timer));

        // Uncached rounds start with no kept thumbnails.
        if (!cached)
            QDir(root).removeRecursively();
        // A new window for each round, so no thumbnail is kept in memory between rounds.
        OpenedProgram program(settingsFolderFor(data, "sheet"), data.sheetFolder, &desktop);
        // 8 x 6 = 48 cells, the sheet's `sheetCount`.
        const double ms = timedSheet(*program.window, 8, 6, data.sheetCount);
        if (run > 0)
            sample("program", ms);
        if (program.window->File1->ListCount() != data.sheetCount)
            good = fail(QStringLiteral("%1 pictures listed for the sheet")
                            .arg(program.window->File1->ListCount()));
        good = checkQuiet(program.host) && good;
    }
    return good ? 0 : 1;
}

// Opens the contact sheet over the 5,000-picture folder and pages down to the end, waiting at each
// page for its thumbnails. It records the memory at rest before the sheet, and the resident and
// peak memory at the end.
int RunSheetScroll(const BenchData &data)
{
    if (!EnsureScrollFolder(data)) {
        fail(QStringLiteral("cannot make the folder of 5,000 pictures"));
        return 1;
    }
    OpenedProgram program(settingsFolderFor(data, "sheetscroll"), data.scrollFolder);
    tarvik &window = *program.window;
    const qint64 rest = ProcStats::resident();
    ProcStats::resetPeak();
    timedSheet(window, 8, 6, 48);
    QListView &grid = *window.contactSheet()->grid();
    QScrollBar &bar = *grid.verticalScrollBar();
    // Page by page to the end, each page's thumbnails awaited.
    auto *pool = window.findChild<ThumbnailPool *>();
    int decoded = 0;
    QObject::connect(pool, &ThumbnailPool::decoded, [&decoded] { ++decoded; });
    while (bar.value() < bar.maximum()) {
        // The last step is cut at the scroll bar's maximum, which ends the loop.
        bar.setValue(std::min(bar.maximum(), bar.value() + bar.pageStep()));
        // Reset before the settle, so the decodes the scroll starts are counted.
        decoded = 0;
        settle(*window.contactSheet());
        // 40 thumbnails count as a page; when fewer arrive, the wait ends after 5 s.
        runEventsUntil([&] { return decoded >= 40; }, 5000);
    }
    value("rest_mb", megabytes(rest));
    value("resident_mb", megabytes(ProcStats::resident()));
    value("peak_mb", megabytes(ProcStats::peakResident()));
    return checkQuiet(program.host) ? 0 : 1;
}
