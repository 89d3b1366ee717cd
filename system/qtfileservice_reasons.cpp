#include "qtfileservice.h"

#include "namecheck.h"
#include "plainreason.h"
#include "qtfileservice_reasons_p.h"
#include "systemmessages.h"

#include <cerrno>
#if defined(Q_OS_LINUX)
#include <sys/vfs.h>
#elif defined(Q_OS_MACOS)
#include <sys/mount.h>
#include <sys/param.h>
#endif

using namespace FileServiceReasons;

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
    case 0x65735546UL: // FUSE: ntfs-3g, exfat-fuse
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
    case noSafeRename:
        return SystemMessages::tr(
            "the file system of the folder cannot rename a file without the risk "
            "of replacing another one");
    default:
        return commonReason(error);
    }
}
