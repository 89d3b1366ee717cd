#pragma once

#include <QCoreApplication>
#include <QString>

// The sentences the host services tell the user when a step fails, each through tr(). The names
// and paths they take are already as shown (native separators, stray bytes made readable); a
// `reason` is the end of a sentence, as the services' tables of system errors give it.
class SystemMessages
{
    Q_DECLARE_TR_FUNCTIONS(SystemMessages)

public:
    // The file service.
    [[nodiscard]] static QString cannotReadFolder(const QString &folder, const QString &reason);
    [[nodiscard]] static QString folderReadInPart(const QString &folder, const QString &reason);
    [[nodiscard]] static QString cannotReadModificationTime(const QString &path,
                                                            const QString &reason);
    [[nodiscard]] static QString cannotFindFile(const QString &path, const QString &reason);
    [[nodiscard]] static QString cannotRename(const QString &path, const QString &newName,
                                              const QString &reason);

    // Reasons the file service gives besides those of its tables of system errors.
    [[nodiscard]] static QString doesNotExist();
    [[nodiscard]] static QString notAFolder();
    [[nodiscard]] static QString permissionDenied();
    [[nodiscard]] static QString alreadyExists(const QString &newName);
    [[nodiscard]] static QString goneElsewhere();
    [[nodiscard]] static QString folderGoneElsewhere();
    [[nodiscard]] static QString folderCannotBeOpened(const QString &reason);
    [[nodiscard]] static QString notAFileOfTheFolder();
    [[nodiscard]] static QString leftUnderName(const QString &reason, const QString &name);
    // `characters`, those of a new name that the folder's file system does not take, each once.
    [[nodiscard]] static QString fileSystemRefusesCharacters(const QString &characters);
    // A name of `bytes` bytes refused by a file system that takes names of at most `longest`.
    [[nodiscard]] static QString nameTooLongFor(qsizetype bytes, long longest);

    // The settings store.
    [[nodiscard]] static QString cannotReadSettings(const QString &file, const QString &reason);
    [[nodiscard]] static QString cannotSaveSettings(const QString &file, const QString &reason);
    [[nodiscard]] static QString settingsDamaged();
    [[nodiscard]] static QString settingsDenied();

    // The thumbnail cache. `path` names the picture the thumbnail is of.
    [[nodiscard]] static QString cannotCreateThumbnailFolder(const QString &folder,
                                                             const QString &reason);
    [[nodiscard]] static QString cannotSaveThumbnail(const QString &path, const QString &folder,
                                                     const QString &reason);
    // The thumbnail kept under the old name of the picture now at `path`, left behind by a
    // rename.
    [[nodiscard]] static QString cannotRemoveThumbnail(const QString &path, const QString &folder,
                                                       const QString &reason);

    // The program launcher.
    [[nodiscard]] static QString noProgramNamed();
    [[nodiscard]] static QString cannotStartProgram(const QString &path, const QString &reason);
    [[nodiscard]] static QString folderNotProgram();
    [[nodiscard]] static QString notAProgram();
    [[nodiscard]] static QString refusedToRun();
};
