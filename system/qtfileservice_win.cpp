// The file service on Windows: MoveFileExW without the replace flag, and Qt's folder reading.

#include "qtfileservice.h"

#include "plainreason.h"
#include "qtfileservice_p.h"
#include "systemmessages.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <qt_windows.h>

using namespace FileServiceText;

namespace {

// Turns the error code of a failed MoveFileExW into the end of the sentence that renameRefusal()
// builds. Codes not listed here fall back to the system's own text, passed through PlainReason.
// `newName` appears only in the sentence for a name that is already taken.
QString windowsReason(DWORD error, const QString &newName)
{
    switch (error) {
    // Without the replace flag, an existing target can come back as either of these codes, so both
    // read as the new name being taken.
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
        return SystemMessages::alreadyExists(newName);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return SystemMessages::goneElsewhere();
    case ERROR_ACCESS_DENIED:
        return SystemMessages::permissionDenied();
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return SystemMessages::tr("another program is using it");
    case ERROR_WRITE_PROTECT:
        return SystemMessages::tr("the folder is read-only");
    case ERROR_FILENAME_EXCED_RANGE:
        return SystemMessages::tr("the name is too long");
    case ERROR_INVALID_NAME:
        return SystemMessages::tr("the file system does not accept the name");
    case ERROR_NOT_READY:
        return SystemMessages::tr("the drive is not ready");
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return SystemMessages::tr("the disk is full");
    default:
        return PlainReason(qt_error_string(int(error)));
    }
}

// Points into the UTF-16 buffer of `text`, which matches wchar_t on Windows. The pointer is valid
// only while `text` lives unchanged, so callers pass named locals that outlive the call.
const wchar_t *wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

// The folder is checked first so that a missing folder, a file or an unreadable folder each gets
// its own reason. QDirIterator reports none of these as errors.
Result<QStringList> listEntries(const QString &folder, QDir::Filters filters)
{
    const QFileInfo info(folder);
    QString reason;
    if (!info.exists())
        reason = SystemMessages::doesNotExist();
    else if (!info.isDir())
        reason = SystemMessages::notAFolder();
    else if (!info.isReadable())
        reason = SystemMessages::permissionDenied();
    if (!reason.isEmpty())
        return Result<QStringList>::failure(
            SystemMessages::cannotReadFolder(shown(folder), reason));

    QStringList names;
    // Hidden and System are added so that hidden and system entries are listed as well. fileName()
    // gives bare names, not paths.
    QDirIterator entries(folder, filters | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        names.append(entries.fileName());
    }
    return names;
}

} // namespace

Result<QStringList> QtFileService::listFiles(const QString &folder)
{
    return listEntries(folder, QDir::Files);
}

Result<QStringList> QtFileService::listFolders(const QString &folder)
{
    // NoDotAndDotDot keeps "." and ".." out of the folder list.
    return listEntries(folder, QDir::Dirs | QDir::NoDotAndDotDot);
}

Result<QStringList> QtFileService::listDrives()
{
    QStringList drives;
    const QFileInfoList roots = QDir::drives();
    for (const QFileInfo &root : roots)
        drives.append(root.absolutePath());
    return drives;
}

Result<QDateTime> QtFileService::lastModified(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Result<QDateTime>::failure(SystemMessages::cannotReadModificationTime(
            shown(path), SystemMessages::goneElsewhere()));
    return info.lastModified();
}

Result<QString> QtFileService::currentName(const QString &folder, const QString &name)
{
    const QString path = JoinPath(folder, name);
    // isPlainName() stops a name such as "..\x" from reaching a file outside `folder`.
    if (!isPlainName(name) || !QFileInfo::exists(path))
        return Result<QString>::failure(
            SystemMessages::cannotFindFile(shown(path), SystemMessages::goneElsewhere()));
    // The canonical path carries the letter case as stored.
    const QString stored = QFileInfo(QFileInfo(path).canonicalFilePath()).fileName();
    // canonicalFilePath() is empty when the path cannot be resolved, and then the name as asked is
    // kept. For example, "PHOTO.JPG" asked for a file stored as "photo.jpg" gives "photo.jpg".
    return stored.isEmpty() ? name : stored;
}

Status QtFileService::rename(const QString &folder, const QString &name, const QString &newName)
{
    const auto refuse = renameRefusal(folder, name, newName);
    if (const Status checked = checkBeforeRename(name, newName); !checked)
        return refuse(checked.error());
    const QString path = JoinPath(folder, name);
    // An identical name only confirms that the file is still there. A change of letter case alone
    // is a different string, so it goes on to MoveFileExW.
    if (name == newName) {
        if (!QFileInfo::exists(path))
            return refuse(SystemMessages::goneElsewhere());
        return {};
    }

    // Without MOVEFILE_REPLACE_EXISTING the call refuses an existing target, and without
    // MOVEFILE_COPY_ALLOWED it never copies. A change of letter case alone is a plain rename here.
    const QString from = QDir::toNativeSeparators(path);
    const QString to = QDir::toNativeSeparators(JoinPath(folder, newName));
    // The flags are 0, so the target is never replaced and the file is never copied.
    if (!::MoveFileExW(wide(from), wide(to), 0))
        return refuse(windowsReason(::GetLastError(), newName));
    return {};
}
