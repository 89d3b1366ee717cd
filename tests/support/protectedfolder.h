#pragma once

// Takes away the right to rename anything in a folder for as long as it lives: write permission
// for an ordinary user; for the administrator, who ignores permissions, the folder's immutable
// attribute where the file system has one.

#include <QFile>
#include <QString>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#if defined(Q_OS_LINUX)
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

class ProtectedFolder
{
public:
    explicit ProtectedFolder(const QString &folder) : m_folder(QFile::encodeName(folder))
    {
#if defined(Q_OS_UNIX)
        if (::geteuid() != 0) {
            m_protected = ::chmod(m_folder.constData(), 0555) == 0;
            return;
        }
#endif
#if defined(Q_OS_LINUX)
        m_immutable = setImmutable(true);
        m_protected = m_immutable;
#endif
    }

    ~ProtectedFolder()
    {
#if defined(Q_OS_LINUX)
        if (m_immutable)
            setImmutable(false);
#endif
#if defined(Q_OS_UNIX)
        ::chmod(m_folder.constData(), 0700);
#endif
    }

    ProtectedFolder(const ProtectedFolder &) = delete;
    ProtectedFolder &operator=(const ProtectedFolder &) = delete;

    // False where this user cannot be kept from renaming here.
    bool isProtected() const
    {
        return m_protected;
    }

private:
#if defined(Q_OS_LINUX)
    bool setImmutable(bool immutable)
    {
        const int fd = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }
#endif

    QByteArray m_folder;
    bool m_protected = false;
    bool m_immutable = false;
};
