/*
 * Builds the sentences the host services show the user, each through tr(), with QString::arg
 * filling the placeholders. Whole sentences start with a capital and end with a period. Reasons
 * are lower-case pieces without a period, so one can fill the last placeholder of a whole sentence
 * or be wrapped by leftUnderName and passed on again.
 */
#include "systemmessages.h"

#include <QStringList>

QString SystemMessages::cannotReadFolder(const QString &folder, const QString &reason)
{
    // The multi-argument arg() replaces %1 and %2 in a single pass, so a folder name that itself
    // contains "%2" is not filled in a second time.
    return tr("The folder \"%1\" cannot be read: %2.").arg(folder, reason);
}

QString SystemMessages::folderReadInPart(const QString &folder, const QString &reason)
{
    return tr("The folder \"%1\" could not be read to the end: %2.").arg(folder, reason);
}

QString SystemMessages::cannotReadModificationTime(const QString &path, const QString &reason)
{
    return tr("The modification time of the file \"%1\" cannot be read: %2.").arg(path, reason);
}

QString SystemMessages::cannotFindFile(const QString &path, const QString &reason)
{
    return tr("The file \"%1\" cannot be found: %2.").arg(path, reason);
}

QString SystemMessages::cannotRename(const QString &path, const QString &newName,
                                     const QString &reason)
{
    // The three values go in one pass for the same reason, so a name holding "%3" stays as typed.
    return tr("The file \"%1\" cannot be renamed to \"%2\": %3.").arg(path, newName, reason);
}

QString SystemMessages::doesNotExist()
{
    return tr("it does not exist");
}

QString SystemMessages::notAFolder()
{
    return tr("it is not a folder");
}

QString SystemMessages::permissionDenied()
{
    return tr("permission denied");
}

QString SystemMessages::alreadyExists(const QString &newName)
{
    return tr("a file named \"%1\" already exists").arg(newName);
}

QString SystemMessages::goneElsewhere()
{
    return tr("it was deleted or renamed by another program");
}

QString SystemMessages::folderGoneElsewhere()
{
    return tr("its folder was deleted or renamed by another program");
}

QString SystemMessages::folderCannotBeOpened(const QString &reason)
{
    return tr("its folder cannot be opened: %1").arg(reason);
}

QString SystemMessages::notAFileOfTheFolder()
{
    return tr("the name is not that of a file in the folder");
}

QString SystemMessages::leftUnderName(const QString &reason, const QString &name)
{
    // The result is still a reason piece. For example, "permission denied" and "a.jpg" give:
    // permission denied, and the file was left under the name "a.jpg".
    return tr("%1, and the file was left under the name \"%2\"").arg(reason, name);
}

QString SystemMessages::nameTooLongFor(qsizetype bytes, long longest)
{
    // Chained arg() calls each fill the lowest remaining marker: bytes goes into %1 and longest
    // into %2. For example, 300 and 255 give "... 300 bytes, where it takes at most 255".
    return tr("the name is too long for the file system: %1 bytes, where it takes at most %2")
        .arg(bytes)
        .arg(longest);
}

QString SystemMessages::fileSystemRefusesCharacters(const QString &characters)
{
    // Each character on its own, a control character by its code, which shows nothing itself.
    QStringList shown;
    // Only codes below 0x20 are shown by their code, as four hex digits made upper-case. For
    // example, a tab becomes U+0009 and code 0x1f becomes U+001F, while ':' is shown as itself.
    for (const QChar c : characters)
        shown.append(
            c.unicode() < 0x20
                ? QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper()
                : QString(c));
    // The characters are joined with single spaces. For example, ":" and a tab give ": U+0009".
    return tr("the folder's file system does not take these characters in a name: %1")
        .arg(shown.join(u' '));
}

QString SystemMessages::cannotReadSettings(const QString &file, const QString &reason)
{
    return tr("The settings in \"%1\" cannot be read: %2.").arg(file, reason);
}

QString SystemMessages::cannotSaveSettings(const QString &file, const QString &reason)
{
    return tr("The settings in \"%1\" cannot be saved: %2.").arg(file, reason);
}

QString SystemMessages::settingsDamaged()
{
    // Chosen by QtSettingsStore when QSettings reports a format error.
    return tr("the file is damaged");
}

QString SystemMessages::settingsDenied()
{
    // Chosen by QtSettingsStore for every other failing status.
    return tr("access was denied");
}

QString SystemMessages::cannotCreateThumbnailFolder(const QString &folder, const QString &reason)
{
    return tr("The thumbnail folder \"%1\" cannot be created: %2.").arg(folder, reason);
}

QString SystemMessages::cannotSaveThumbnail(const QString &path, const QString &folder,
                                            const QString &reason)
{
    return tr("The thumbnail of \"%1\" cannot be saved in the folder \"%2\": %3.")
        .arg(path, folder, reason);
}

QString SystemMessages::cannotRemoveThumbnail(const QString &path, const QString &folder,
                                              const QString &reason)
{
    // The adjacent literals join at compile time, so tr() sees the whole sentence as one text to
    // translate.
    return tr("The thumbnail that \"%1\" had under its old name cannot be removed from the "
              "folder \"%2\": %3.")
        .arg(path, folder, reason);
}

QString SystemMessages::noProgramNamed()
{
    // A whole sentence with no placeholder, used when there is no path to name.
    return tr("No program was named to start.");
}

QString SystemMessages::cannotStartProgram(const QString &path, const QString &reason)
{
    return tr("The program \"%1\" cannot be started: %2.").arg(path, reason);
}

QString SystemMessages::folderNotProgram()
{
    return tr("it is a folder, not a program");
}

QString SystemMessages::notAProgram()
{
    return tr("it is not a program");
}

QString SystemMessages::refusedToRun()
{
    return tr("the system refused to run it");
}
