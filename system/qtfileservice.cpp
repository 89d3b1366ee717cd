#include "qtfileservice.h"

#include "casechange.h"

#include "namecheck.h"
#include "nativename.h"
#include "qtfileservice_p.h"
#include "qtfileservice_reasons_p.h"
#include "systemmessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>

#include <algorithm>
#include <utility>

#include <cerrno>
#include <cstdio> // renameat2 and RENAME_NOREPLACE on glibc
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(Q_OS_LINUX)
#include <sys/syscall.h>
#endif

using namespace FileServiceReasons;
using namespace FileServiceText;

namespace {

// Whether two names would be the same name on a file system that ignores letter case.
bool sameIgnoringCase(const QString &a, const QString &b)
{
    return a.normalized(QString::NormalizationForm_C).toCaseFolded() ==
           b.normalized(QString::NormalizationForm_C).toCaseFolded();
}

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(FileDescriptor &&other) noexcept : m_fd(other.release()) {}
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    // Hands the descriptor to an owner that closes it.
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

FileDescriptor openFolder(const QString &folder)
{
    return FileDescriptor(
        ::open(EncodeNativeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// A name as read from the folder. A name in plain ASCII, as most are, reads the same in the
// system's encoding of file names and is taken as it stands; the rest is decoded losslessly, stray
// bytes included.
QString decodedName(const char *name)
{
    const size_t length = std::strlen(name);
    quint64 high = 0;
    size_t at = 0;
    for (; at + 8 <= length; at += 8) {
        quint64 word;
        std::memcpy(&word, name + at, 8);
        high |= word;
    }
    for (; at < length; ++at)
        high |= static_cast<unsigned char>(name[at]);
    if ((high & 0x8080808080808080ULL) == 0)
        return QString::fromLatin1(name, qsizetype(length));
    return DecodeNativeName(name);
}

// Reads the folder `fd` once and keeps the names for which `keep(name, type)` is true, `type`
// being the entry's file type (S_IFREG, S_IFDIR, ...), of the target for a link, 0 when unknown.
// Returns 0 or the error that stopped the reading.
template<typename Keep> int scanFolder(FileDescriptor fd, QStringList &names, Keep keep)
{
    const int folder = fd.get();
    DIR *dir = ::fdopendir(folder);
    if (!dir)
        return errno;
    fd.release();

    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (!entry)
            break;
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;

        mode_t type = 0;
        switch (entry->d_type) {
        case DT_REG:
            type = S_IFREG;
            break;
        case DT_DIR:
            type = S_IFDIR;
            break;
        case DT_LNK:
        case DT_UNKNOWN: {
            // Only links and file systems that do not report types cost a look at the entry.
            struct stat info;
            if (::fstatat(folder, name, &info, 0) == 0)
                type = info.st_mode & S_IFMT;
            break;
        }
        default:
            type = DTTOIF(entry->d_type);
            break;
        }
        const QString decoded = decodedName(name);
        if (keep(decoded, type))
            names.append(decoded);
    }
    const int error = errno;
    ::closedir(dir);
    return error;
}

Result<QStringList> listEntries(const QString &folder, mode_t wanted)
{
    FileDescriptor fd = openFolder(folder);
    if (!fd.isOpen()) {
        const int error = errno;
        return Result<QStringList>::failure(
            SystemMessages::cannotReadFolder(shown(folder), folderReason(error)));
    }

    QStringList names;
    const int error = scanFolder(std::move(fd), names,
                                 [wanted](const QString &, mode_t type) { return type == wanted; });
    if (error != 0)
        return Result<QStringList>::failure(
            SystemMessages::folderReadInPart(shown(folder), folderReason(error)));
    return names;
}

// Why the name `to` could not be reserved in the folder `dir`. The FUSE drivers for FAT and exFAT
// answer a name they do not take as if the folder were protected (EPERM) or missing (ENOENT):
// while the folder can be written and the file `from` is there, the name is the cause.
int reservationError(int dir, const char *from, int error)
{
    struct stat file;
    if ((error == EPERM && ::faccessat(dir, ".", W_OK, AT_EACCESS) == 0) ||
        (error == ENOENT && ::fstatat(dir, from, &file, AT_SYMLINK_NOFOLLOW) == 0))
        return EINVAL;
    return error;
}

// Renames `from` to `to` in the folder `dir` where the file system can neither refuse to replace
// in a rename nor make a second link, as FAT and exFAT through FUSE: `to` is first taken by an
// empty file made only if no file has that name, and the rename then replaces that file alone.
// Returns 0 or the error.
int renameOverReservation(int dir, const char *from, const char *to)
{
    struct stat reserved;
    bool madeHere = false;
    {
        const FileDescriptor reservation(
            ::openat(dir, to, O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600));
        if (!reservation.isOpen())
            return reservationError(dir, from, errno);
        madeHere = ::fstat(reservation.get(), &reserved) == 0;
    }
    // Whether the name still holds the empty file made here: another program may have written
    // into it, or put a file of its own in its place, meanwhile.
    const auto stillReserved = [&] {
        struct stat now;
        return madeHere && ::fstatat(dir, to, &now, AT_SYMLINK_NOFOLLOW) == 0 &&
               S_ISREG(now.st_mode) && now.st_size == 0 && now.st_dev == reserved.st_dev &&
               now.st_ino == reserved.st_ino;
    };
    // Checked again just before the rename, which would replace whatever the name holds.
    if (!stillReserved())
        return madeHere ? EEXIST : EIO;
    if (::renameat(dir, from, dir, to) == 0)
        return 0;
    const int error = errno;
    // The reservation goes again, but only while it is still the empty file made here.
    if (stillReserved())
        ::unlinkat(dir, to, 0);
    return error;
}

// Renames `from` to `to` in the folder `dir` unless `to` exists. Returns 0 or the error.
int renameNoReplace(int dir, const char *from, const char *to)
{
#if defined(Q_OS_LINUX)
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 28))
    if (::renameat2(dir, from, dir, to, RENAME_NOREPLACE) == 0)
        return 0;
#else
    if (::syscall(SYS_renameat2, dir, from, dir, to, 1 /* RENAME_NOREPLACE */) == 0)
        return 0;
#endif
    // Only file systems without the flag (some network and FUSE ones) answer EINVAL here.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#elif defined(Q_OS_MACOS)
    if (::renameatx_np(dir, from, dir, to, RENAME_EXCL) == 0)
        return 0;
    if (errno != ENOTSUP && errno != EINVAL)
        return errno;
#endif
    // A second link fails when `to` exists; then the old link goes.
    if (::linkat(dir, from, dir, to, 0) != 0) {
        const int error = errno;
        if (error != EPERM && error != ENOTSUP && error != EOPNOTSUPP && error != ENOSYS)
            return error;
        // EPERM is also how a file system without links answers: tell it from a protected folder.
        if (error == EPERM && ::faccessat(dir, ".", W_OK, AT_EACCESS) != 0)
            return errno;
        return renameOverReservation(dir, from, to);
    }
    if (::unlinkat(dir, from, 0) != 0) {
        const int error = errno;
        // The new link goes again, so that the failure leaves the file under its old name only.
        // Should that fail too, the file has both names and loses nothing: the error reported is
        // the one that stopped the rename.
        ::unlinkat(dir, to, 0);
        return error;
    }
    return 0;
}

bool isSameFile(int dir, const char *a, const char *b)
{
    struct stat first;
    struct stat second;
    return ::fstatat(dir, a, &first, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstatat(dir, b, &second, AT_SYMLINK_NOFOLLOW) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// Whether `newName`, which differs from `name` in letter case alone, reaches the file `name` only
// because the file system ignores letter case. Both names reaching one file is the sign on most
// file systems; the FUSE drivers for FAT and exFAT give each spelling a number of its own, so
// there the folder tells: `name` is its only entry spelled like `newName` in any letter case.
bool isOtherSpelling(int dir, const QString &name, const QString &newName)
{
    const QByteArray from = EncodeNativeName(name);
    if (isSameFile(dir, from.constData(), EncodeNativeName(newName).constData()))
        return true;
    QStringList spellings;
    const int error = scanFolder(
        FileDescriptor(::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)), spellings,
        [&newName](const QString &entry, mode_t) { return sameIgnoringCase(entry, newName); });
    return error == 0 && spellings.size() == 1 && EncodeNativeName(spellings.first()) == from;
}

struct Outcome
{
    int error = 0;
    // Set when the file could not be given back its old name after a failed second step.
    QByteArray strandedAs;
};

// A change of letter case on a file system that ignores case: the new name is taken by the file
// itself, so it moves through a free temporary name, each step refusing to replace. The temporary
// name follows from the new one, so that a step cut off between the two is found again.
Outcome renameThroughTemporary(int dir, const QByteArray &from, const QByteArray &to)
{
    for (int attempt = 0; attempt < caseChangeAttempts; ++attempt) {
        const QByteArray temporary =
            EncodeNativeName(CaseChangeTemporaryName(DecodeNativeName(to), attempt));
        int error = renameNoReplace(dir, from.constData(), temporary.constData());
        if (error == EEXIST)
            continue;
        if (error != 0)
            return {error, {}};
        error = renameNoReplace(dir, temporary.constData(), to.constData());
        if (error != 0 && renameNoReplace(dir, temporary.constData(), from.constData()) != 0)
            return {error, temporary};
        return {error, {}};
    }
    return {EEXIST, {}};
}

} // namespace

Result<QStringList> QtFileService::listFiles(const QString &folder)
{
    return listEntries(folder, S_IFREG);
}

Result<QStringList> QtFileService::listFolders(const QString &folder)
{
    return listEntries(folder, S_IFDIR);
}

Result<QStringList> QtFileService::listDrives()
{
    QStringList drives{QStringLiteral("/")};
    const auto add = [&drives](const QString &path) {
        if (!path.isEmpty() && !drives.contains(path))
            drives.append(path);
    };
    add(QDir::homePath());

#if defined(Q_OS_MACOS)
    const QStringList mediaFolders{QStringLiteral("/Volumes")};
#else
    const QStringList mediaFolders{QStringLiteral("/media"), QStringLiteral("/run/media"),
                                   QStringLiteral("/mnt")};
#endif
    const auto isMedia = [&mediaFolders](const QString &root) {
        return std::any_of(mediaFolders.begin(), mediaFolders.end(), [&root](const QString &top) {
            return root == top || root.startsWith(top + u'/');
        });
    };
    QStringList media;
    const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo &volume : volumes) {
        if (volume.isValid() && volume.isReady() && isMedia(volume.rootPath()))
            media.append(volume.rootPath());
    }
    media.sort();
    for (const QString &root : std::as_const(media))
        add(root);
    return drives;
}

Result<QDateTime> QtFileService::lastModified(const QString &path)
{
    struct stat info;
    if (::stat(EncodeNativeName(path).constData(), &info) != 0) {
        const int error = errno;
        return Result<QDateTime>::failure(
            SystemMessages::cannotReadModificationTime(shown(path), fileReason(error)));
    }
#if defined(Q_OS_MACOS)
    const auto nanoseconds = info.st_mtimespec.tv_nsec;
#else
    const auto nanoseconds = info.st_mtim.tv_nsec;
#endif
    return QDateTime::fromMSecsSinceEpoch(qint64(info.st_mtime) * 1000 + nanoseconds / 1000000);
}

Result<QString> QtFileService::currentName(const QString &folder, const QString &name)
{
    const QString path = JoinPath(folder, name);
    const auto failure = [&path](const QString &reason) {
        return Result<QString>::failure(SystemMessages::cannotFindFile(shown(path), reason));
    };
    if (!isPlainName(name))
        return failure(SystemMessages::notAFileOfTheFolder());

    FileDescriptor fd = openFolder(folder);
    if (!fd.isOpen()) {
        const int error = errno;
        return failure(error == ENOENT || error == ENOTDIR ? SystemMessages::folderGoneElsewhere()
                                                           : commonReason(error));
    }

    struct stat file;
    if (::fstatat(fd.get(), EncodeNativeName(name).constData(), &file, AT_SYMLINK_NOFOLLOW) != 0) {
        const int error = errno;
        return failure(fileReason(error));
    }

    // On a file system that ignores letter case the name asked for may differ from the stored
    // one. Only where another spelling reaches the same file is the folder read to find it.
    QString otherCase = name.toUpper();
    if (otherCase == name)
        otherCase = name.toLower();
    if (otherCase == name || !isSameFile(fd.get(), EncodeNativeName(name).constData(),
                                         EncodeNativeName(otherCase).constData()))
        return name;

    const int folderFd = fd.get();
    QStringList stored;
    const int error = scanFolder(std::move(fd), stored, [&](const QString &entry, mode_t) {
        struct stat candidate;
        return stored.isEmpty() && sameIgnoringCase(entry, name) &&
               ::fstatat(folderFd, EncodeNativeName(entry).constData(), &candidate,
                         AT_SYMLINK_NOFOLLOW) == 0 &&
               candidate.st_dev == file.st_dev && candidate.st_ino == file.st_ino;
    });
    // The name asked for reaches the file, so it serves where the stored spelling cannot be read.
    if (error != 0 || stored.isEmpty())
        return name;
    return stored.first();
}

Status QtFileService::rename(const QString &folder, const QString &name, const QString &newName)
{
    const auto refuse = renameRefusal(folder, name, newName);
    if (const Status checked = checkBeforeRename(name, newName); !checked)
        return refuse(checked.error());

    const FileDescriptor dir = openFolder(folder);
    if (!dir.isOpen()) {
        const int error = errno;
        return refuse(error == ENOENT || error == ENOTDIR
                          ? SystemMessages::folderGoneElsewhere()
                          : SystemMessages::folderCannotBeOpened(commonReason(error)));
    }

    const QByteArray from = EncodeNativeName(name);
    const QByteArray to = EncodeNativeName(newName);
    if (name == newName) {
        struct stat info;
        if (::fstatat(dir.get(), from.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            const int error = errno;
            return refuse(fileReason(error));
        }
        return {};
    }

    Outcome outcome{renameNoReplace(dir.get(), from.constData(), to.constData()), {}};
    if (outcome.error == EEXIST && sameIgnoringCase(name, newName) &&
        isOtherSpelling(dir.get(), name, newName))
        outcome = renameThroughTemporary(dir.get(), from, to);

    if (outcome.error != 0) {
        // A file system made for Windows answers EINVAL to a name holding a character it refuses.
        const bool windowsNamesOnly = (outcome.error == EINVAL || outcome.error == EILSEQ) &&
                                      !CharactersRefusedOnWindowsFileSystems(newName).isEmpty() &&
                                      takesWindowsNamesOnly(dir.get());
        QString reason = renameFailureReason(outcome.error, newName, windowsNamesOnly);
        // The length the file system takes, where it tells it: some take fewer than 255 bytes.
        if (const long longest = ::fpathconf(dir.get(), _PC_NAME_MAX);
            outcome.error == ENAMETOOLONG && longest > 0)
            reason = SystemMessages::nameTooLongFor(to.size(), longest);
        if (!outcome.strandedAs.isEmpty())
            return refuse(
                SystemMessages::leftUnderName(reason, DecodeNativeName(outcome.strandedAs)));
        return refuse(reason);
    }

    // Make the new name durable. The rename has taken place whatever this answers, so a failure
    // here is not reported as a failed rename.
    ::fsync(dir.get());
    return {};
}
