#include "processidentity.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <csignal>
#endif

namespace {

#if defined(Q_OS_LINUX)
// The time the process `pid` started, in clock ticks since the system started, as the kernel tells
// it; empty when there is no such process.
QByteArray startTime(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    // The program's name, in parentheses, may hold spaces: the fields are counted after it.
    const qsizetype nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return {};
    const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
    // The 22nd field of the line is the start time; the 3rd is the first after the name.
    constexpr qsizetype startField = 22 - 3;
    return fields.value(startField);
}

QByteArray bootId()
{
    QFile id(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return id.open(QIODevice::ReadOnly) ? id.readAll().trimmed() : QByteArray();
}
#endif

} // namespace

QString ThisProcessIdentity()
{
    const qint64 pid = QCoreApplication::applicationPid();
#if defined(Q_OS_LINUX)
    return QStringLiteral("%1 %2 %3")
        .arg(pid)
        .arg(QString::fromLatin1(startTime(pid)), QString::fromLatin1(bootId()));
#else
    return QString::number(pid);
#endif
}

bool ProcessRuns(const QString &identity)
{
    const QStringList parts = identity.split(u' ');
    bool isNumber = false;
    const qint64 pid = parts.value(0).toLongLong(&isNumber);
    if (!isNumber || pid <= 0)
        return true;
#if defined(Q_OS_LINUX)
    // Where the start time could not be read when the step began, the number alone tells.
    if (parts.size() == 3 && !parts.at(1).isEmpty()) {
        // After a restart of the system every program of before has ended.
        if (parts.at(2) != QString::fromLatin1(bootId()))
            return false;
        return startTime(pid) == parts.at(1).toLatin1();
    }
#endif
#if defined(Q_OS_UNIX)
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#else
    return true;
#endif
}
