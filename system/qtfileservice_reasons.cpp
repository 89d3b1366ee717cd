#include "qtfileservice.h"

#include "namecheck.h"
#include "plainreason.h"
#include "qtfileservice_reasons_p.h"
#include "systemmessages.h"

#include <QFile>

#include <algorithm>
#include <array>

#include <cerrno>
#if defined(Q_OS_LINUX)
#include <climits>
#include <sys/vfs.h>
#include <unistd.h>
#elif defined(Q_OS_MACOS)
#include <sys/mount.h>
#include <sys/param.h>
#endif

using namespace FileServiceReasons;

namespace {

// A field of the mount table as written there, where a blank, a tab, a line break and a backslash
// in a path are escaped as \040, \011, \012 and \134.
QByteArray unescapedField(const QByteArray &field)
{
    const auto isOctal = [](char c) { return c >= '0' && c <= '7'; };
    QByteArray text;
    text.reserve(field.size());
    for (qsizetype at = 0; at < field.size(); ++at) {
        if (field[at] == '\\' && at + 3 < field.size() && isOctal(field[at + 1]) &&
            isOctal(field[at + 2]) && isOctal(field[at + 3])) {
            text.append(char((field[at + 1] - '0') * 64 + (field[at + 2] - '0') * 8 +
                             (field[at + 3] - '0')));
            at += 3;
        } else {
            text.append(field[at]);
        }
    }
    return text;
}

// Whether the mount point `mountPoint` holds `path`: is that folder or one of its descendants.
bool holds(const QByteArray &mountPoint, QByteArrayView path)
{
    return mountPoint == "/" || (path.startsWith(mountPoint) && (path.size() == mountPoint.size() ||
                                                                 path[mountPoint.size()] == '/'));
}

#if defined(Q_OS_LINUX)
// The type of the FUSE file system of the folder open as `dir`, as the mount table tells it:
// fstatfs() gives all of FUSE's drivers one type.
QByteArray fuseTypeOf(int dir)
{
    char target[PATH_MAX];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(dir);
    const ssize_t length = ::readlink(link.constData(), target, sizeof target);
    if (length <= 0 || size_t(length) == sizeof target)
        return {};
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    return FileServiceReasons::mountedFileSystemType(table.readAll(),
                                                     QByteArrayView(target, length));
}
#endif

} // namespace

namespace FileServiceReasons {

QString commonReason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return SystemMessages::permissionDenied();
    case ENOSPC:
        return SystemMessages::tr("the disk is full");
    case EDQUOT:
        return SystemMessages::tr("the disk quota is used up");
    case EIO:
        return SystemMessages::tr("the disk reported a read or write error");
#if defined(ENOMEDIUM)
    case ENOMEDIUM:
        return SystemMessages::tr("the drive is not ready");
#endif
    case ELOOP:
        return SystemMessages::tr("its path holds too many symbolic links");
    case ENAMETOOLONG:
        return SystemMessages::tr("the path is too long");
    case EMFILE:
    case ENFILE:
        return SystemMessages::tr("too many files are open");
    case ENOMEM:
        return SystemMessages::tr("there is not enough memory");
    case ETIMEDOUT:
    case ESTALE:
        return SystemMessages::tr("the network drive does not answer");
    default:
        return PlainReason(qt_error_string(error));
    }
}

QString folderReason(int error)
{
    switch (error) {
    case ENOENT:
        return SystemMessages::doesNotExist();
    case ENOTDIR:
        return SystemMessages::notAFolder();
    default:
        return commonReason(error);
    }
}

QString fileReason(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return SystemMessages::goneElsewhere();
    default:
        return commonReason(error);
    }
}

bool takesWindowsNamesOnly(int dir)
{
#if defined(Q_OS_LINUX)
    struct statfs info;
    if (::fstatfs(dir, &info) != 0)
        return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0x4d44UL:     // FAT (msdos, vfat)
    case 0x2011bab0UL: // exFAT
    case 0x5346544eUL: // NTFS
    case 0x7366746eUL: // NTFS (ntfs3)
    case 0x65735546UL: // FUSE: only some of its drivers are for these file systems
        return isWindowsFuseType(fuseTypeOf(dir));
    case 0x517bUL:     // SMB
    case 0xff534d42UL: // CIFS
    case 0xfe534d42UL: // SMB2
        return true;
    default:
        return false;
    }
#elif defined(Q_OS_MACOS)
    struct statfs info;
    if (::fstatfs(dir, &info) != 0)
        return false;
    const QByteArray type(info.f_fstypename);
    return type == "msdos" || type == "exfat" || type == "ntfs" || type == "smbfs";
#else
    Q_UNUSED(dir);
    return false;
#endif
}

QByteArray mountedFileSystemType(QByteArrayView mountInfo, QByteArrayView path)
{
    QByteArray type;
    qsizetype longest = -1;
    const QList<QByteArray> lines = mountInfo.toByteArray().split('\n');
    for (const QByteArray &line : lines) {
        // The mount's number, its parent's, its device, its root, its mount point, its options,
        // optional fields up to a "-", then the file system's type, its source and its options.
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype separator = fields.indexOf(QByteArray("-"), 6);
        if (separator < 0 || separator + 1 >= fields.size())
            continue;
        const QByteArray mountPoint = unescapedField(fields[4]);
        // A later mount at the same point covers the earlier ones.
        if (mountPoint.size() < longest || !holds(mountPoint, path))
            continue;
        longest = mountPoint.size();
        type = fields[separator + 1];
        const QByteArray source =
            separator + 2 < fields.size() ? unescapedField(fields[separator + 2]) : QByteArray();
        // Older FUSE mounts name their driver only as the source: "ntfs-3g", "sshfs#host:".
        if ((type == "fuse" || type == "fuseblk") && !source.isEmpty() && !source.startsWith('/'))
            type += '.' + source.split('#').constFirst();
    }
    return type;
}

bool isWindowsFuseType(QByteArrayView type)
{
    if (type == "fuseblk")
        return true;
    const qsizetype dot = type.indexOf('.');
    if (dot < 0 || (type.first(dot) != "fuse" && type.first(dot) != "fuseblk"))
        return false;
    static constexpr std::array<const char *, 6> drivers{"fusefat", "exfat",   "exfat-fuse",
                                                         "ntfs",    "ntfs-3g", "lowntfs-3g"};
    const QByteArrayView driver = type.sliced(dot + 1);
    return std::any_of(drivers.begin(), drivers.end(),
                       [driver](const char *known) { return driver == known; });
}

} // namespace FileServiceReasons

QString QtFileService::renameFailureReason(int error, const QString &newName, bool windowsNamesOnly)
{
    switch (error) {
    case EEXIST:
    case ENOTEMPTY:
        return SystemMessages::alreadyExists(newName);
    case ENOENT:
        return SystemMessages::goneElsewhere();
    case EROFS:
        return SystemMessages::tr("the folder is read-only");
    case ENAMETOOLONG:
        return SystemMessages::tr("the name is too long");
    case EBUSY:
        return SystemMessages::tr("the system is using it");
    case EINVAL:
    case EILSEQ:
        if (const QString refused = CharactersRefusedOnWindowsFileSystems(newName);
            windowsNamesOnly && !refused.isEmpty())
            return SystemMessages::fileSystemRefusesCharacters(refused);
        return SystemMessages::tr("the file system does not accept the name");
    default:
        return commonReason(error);
    }
}
