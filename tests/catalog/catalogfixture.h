#pragma once

// What the catalog window tests share: a folder of real pictures written at test time, host
// services that can be told to fail, and a reporter that keeps the messages.

#include "cataloghost.h"
#include "fakefolderwatcher.h"
#include "fakesysteminformation.h"
#include "filelist.h"
#include "qtfileservice.h"
#include "qtpictureloader.h"
#include "qtprogramlauncher.h"
#include "qtsettingsstore.h"
#include "recordingreporter.h"
#include "scriptedquestioner.h"
#include "systemmessages.h"
#include "tarvik.h"
#include "testpictures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;

// The real file service, with a switch to make one operation fail and a count of calls.
class SwitchableFileService : public QtFileService
{
public:
    enum Operation
    {
        ListFiles,
        ListFolders,
        ListDrives,
        LastModified,
        CurrentName,
        Rename
    };

    QSet<Operation> failing;
    // When set, a failing listing fails for this folder only.
    QString failingFolder;
    QHash<Operation, int> calls;
    // When set, these replace the machine's drives.
    std::optional<QStringList> drives;
#if !defined(Q_OS_WIN)
    // When set, a failing rename fails as the real one does with this system error, on a file
    // system made for Windows when `renameOnWindowsFileSystem` is set.
    int renameError = 0;
    bool renameOnWindowsFileSystem = false;
#endif

    Result<QStringList> listFiles(const QString &folder) override
    {
        if (count(ListFiles) && (failingFolder.isEmpty() || folder == failingFolder))
            return Result<QStringList>::failure(u"listing failed: "_s + folder);
        return QtFileService::listFiles(folder);
    }
    Result<QStringList> listFolders(const QString &folder) override
    {
        if (count(ListFolders))
            return Result<QStringList>::failure(u"folder listing failed: "_s + folder);
        return QtFileService::listFolders(folder);
    }
    Result<QStringList> listDrives() override
    {
        if (count(ListDrives))
            return Result<QStringList>::failure(u"drive listing failed"_s);
        if (drives)
            return *drives;
        return QtFileService::listDrives();
    }
    Result<QDateTime> lastModified(const QString &path) override
    {
        if (count(LastModified))
            return Result<QDateTime>::failure(u"time failed: "_s + path);
        return QtFileService::lastModified(path);
    }
    Result<QString> currentName(const QString &folder, const QString &name) override
    {
        if (count(CurrentName))
            return Result<QString>::failure(u"lookup failed: "_s + name);
        return QtFileService::currentName(folder, name);
    }
    Status rename(const QString &folder, const QString &name, const QString &newName) override
    {
        if (count(Rename)) {
#if !defined(Q_OS_WIN)
            if (renameError != 0)
                return Status::failure(SystemMessages::cannotRename(
                    QDir::toNativeSeparators(QDir(folder).filePath(name)), newName,
                    QtFileService::renameFailureReason(renameError, newName,
                                                       renameOnWindowsFileSystem)));
#endif
            return Status::failure(u"rename failed: "_s + name);
        }
        return QtFileService::rename(folder, name, newName);
    }

private:
    bool count(Operation operation)
    {
        ++calls[operation];
        return failing.contains(operation);
    }
};

// The real picture loader, which can be made to fail. The window calls it from the thread that
// decodes its thumbnails as well.
class SwitchablePictureLoader : public QtPictureLoader
{
public:
    std::atomic<bool> failing = false;

    Result<PictureRef> load(const QString &path, QSize thumbnailBound) override
    {
        if (failing)
            return Result<PictureRef>::failure(u"picture failed: "_s + path);
        return QtPictureLoader::load(path, thumbnailBound);
    }
    Result<QSize> readSize(const QString &path) override
    {
        if (failing)
            return Result<QSize>::failure(u"picture failed: "_s + path);
        return QtPictureLoader::readSize(path);
    }
};

// The real settings store, which can be made to fail reading or writing.
class SwitchableSettingsStore : public QtSettingsStore
{
public:
    using QtSettingsStore::QtSettingsStore;
    bool failingRead = false;
    bool failingWrite = false;

    Result<QString> read(const QString &application, const QString &section, const QString &key,
                         const QString &defaultValue) override
    {
        if (failingRead)
            return Result<QString>::failure(u"settings read failed: "_s + key);
        return QtSettingsStore::read(application, section, key, defaultValue);
    }
    Status write(const QString &application, const QString &section, const QString &key,
                 const QString &value) override
    {
        if (failingWrite)
            return Status::failure(u"settings write failed: "_s + value);
        return QtSettingsStore::write(application, section, key, value);
    }
};

// Writes a real picture of the given size; the format follows the name's extension.
inline bool writePicture(const QString &path, QSize size = QSize(64, 48),
                         const QByteArray &format = {})
{
    return TestPictures::save(TestPictures::filled(size, QColor(40, 120, 200)), path,
                              format.isEmpty() ? TestPictures::formatFor(path) : format);
}

inline bool writeText(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

inline QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A catalog window over real services, its settings kept in a folder of the test's own.
struct CatalogFixture
{
    QTemporaryDir settingsFolder;
    SwitchableFileService files;
    SwitchablePictureLoader pictures;
    SwitchableSettingsStore settings{settingsFolder.path()};
    RecordingReporter reporter;
    FakeSystemInformation systemInformation;
    QtProgramLauncher launcher;
    ScriptedQuestioner questioner;
    // When set, takes the place of `pictures`.
    PictureLoader *loader = nullptr;
    // Tells of changes of the folder shown only when a test fires it.
    FakeFolderWatcher watcher;
    // When set, keeps the steps of many renames and the undo histories.
    Journal *journal = nullptr;
    // When set, reads what the camera wrote into the pictures.
    CameraMetadataReader *camera = nullptr;
    // When set, the desktop's thumbnail cache.
    ThumbnailCache *thumbnails = nullptr;
    std::unique_ptr<tarvik> window;

    CatalogHost host()
    {
        return {files,
                loader ? *loader : pictures,
                settings,
                reporter,
                systemInformation,
                launcher,
                questioner,
                watcher,
                journal,
                camera,
                thumbnails};
    }

    tarvik &open()
    {
        QApplication::setApplicationVersion(u"0.5.0"_s);
        window = std::make_unique<tarvik>(host());
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the catalog window did not become active");
        return *window;
    }

    QString remembered()
    {
        return settings
            .QtSettingsStore::read(tarvik::settingsApplication, tarvik::settingsSection,
                                   tarvik::settingsKey, u"<absent>"_s)
            .value();
    }
    void remember(const QString &folder)
    {
        QVERIFY(settings.QtSettingsStore::write(
            tarvik::settingsApplication, tarvik::settingsSection, tarvik::settingsKey, folder));
    }
};

inline QStringList listed(const FileList &list)
{
    QStringList names;
    for (int i = 0; i < list.ListCount(); ++i)
        names.append(list.List(i));
    return names;
}

// Clicks the entry `name` of the file list as a user would.
inline bool clickFile(FileList &list, const QString &name)
{
    const int row = listed(list).indexOf(name);
    if (row < 0)
        return false;
    const QModelIndex index = list.model()->index(row, 0);
    list.scrollTo(index);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(index).center());
    return list.ListIndex() == row;
}

inline bool setModified(const QString &path, const QDateTime &when)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(when, QFileDevice::FileModificationTime);
}

// Writes each name as a small real picture, last modified at `when`.
inline bool writePictures(const QString &folder, const QStringList &names, const QDateTime &when)
{
    for (const QString &name : names) {
        const QString path = QDir(folder).filePath(name);
        if (!writePicture(path, QSize(80, 60)) || !setModified(path, when))
            return false;
    }
    return true;
}

inline QStringList itemTexts(const QListWidget &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts.append(list.item(i)->text());
    return texts;
}

// Double-clicks the entry at `row` of a list box.
inline void doubleClickRow(QListWidget &list, int row)
{
    QListWidgetItem *item = list.item(row);
    list.scrollToItem(item);
    const QPoint centre = list.visualItemRect(item).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, centre);
}

// Types `text` into `widget` as key presses, one character at a time; any character, not only
// those on a US keyboard.
inline void typeText(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, character, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, character, Qt::NoModifier);
        i += length - 1;
    }
}

// Types `text` (Latin-1) as key presses given to `window`, which hands each to the control with the
// focus or to a completion list open over it, as the keyboard's presses arrive.
inline void typeInto(QWindow &window, const QString &text)
{
    for (const QChar character : text)
        QTest::keyClick(&window, character.toLatin1());
}

inline void clickRow(QListWidget &list, int row)
{
    QListWidgetItem *item = list.item(row);
    list.scrollToItem(item);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
}
