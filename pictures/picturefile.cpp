/*
 * Opens a picture file through the platform's own call and hands the descriptor to a QFile, so
 * that a failure carries the system's error text as its reason. On Windows and Unix the QFile
 * takes over the descriptor and closes it itself. Elsewhere QFile opens the file by name.
 */
#include "picturefile.h"

#include "nativename.h"
#include "picturemessages.h"
#include "plainreason.h"

#if defined(Q_OS_WIN)
#include <QDir>
#include <fcntl.h>
#include <io.h>
#include <qt_windows.h>
#elif defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>

namespace {

// The message for a file that cannot be opened for `reason`, a system error text.
QString openFailure(const QString &reason)
{
    // The system's text goes through PlainReason before it fills the parentheses of the message.
    return PictureMessages::pictureCannotBeOpened(PlainReason(reason));
}

} // namespace

Result<std::unique_ptr<QFile>> OpenPictureFile(const QString &path)
{
    using Opened = Result<std::unique_ptr<QFile>>;
    auto file = std::make_unique<QFile>();
#if defined(Q_OS_WIN)
    // FILE_SHARE_DELETE, beside read and write sharing, lets others rename or delete the file
    // while it stays open here.
    const HANDLE handle =
        ::CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
                      GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return Opened::failure(openFailure(qt_error_string(int(::GetLastError()))));
    // On success the descriptor owns the handle, so the handle is closed directly only when this
    // fails.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(handle);
        return Opened::failure(PictureMessages::fileCannotBeOpened());
    }
    // With AutoCloseHandle the QFile closes the descriptor itself; when open fails it is still
    // ours and is closed here.
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::_close(fd);
        return Opened::failure(openFailure(file->errorString()));
    }
#elif defined(Q_OS_UNIX)
    // O_CLOEXEC keeps the descriptor out of any program started from this process.
    const int fd = ::open(EncodeNativeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Opened::failure(openFailure(QString::fromLocal8Bit(std::strerror(errno))));
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Opened::failure(openFailure(file->errorString()));
    }
#else
    file->setFileName(path);
    if (!file->open(QIODevice::ReadOnly))
        return Opened::failure(openFailure(file->errorString()));
#endif
    return Opened(std::move(file));
}
