/*
 * Starts a program file as a detached process, with no arguments. It first checks that the path
 * exists, is a file and is executable, and each failure gets its own reason in a sentence showing
 * the path with native separators.
 */
#include "qtprogramlauncher.h"

#include "systemmessages.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

Status cannotStart(const QString &path, const QString &reason)
{
    return Status::failure(
        SystemMessages::cannotStartProgram(QDir::toNativeSeparators(path), reason));
}

} // namespace

Status QtProgramLauncher::launch(const QString &path)
{
    if (path.isEmpty())
        return Status::failure(SystemMessages::noProgramNamed());
    const QFileInfo info(path);
    if (!info.exists())
        return cannotStart(path, SystemMessages::doesNotExist());
    if (!info.isFile())
        return cannotStart(path, SystemMessages::folderNotProgram());
    if (!info.isExecutable())
        return cannotStart(path, SystemMessages::notAProgram());
    // The absolute path is passed so that a relative `path` is resolved against the current
    // folder.
    if (!QProcess::startDetached(info.absoluteFilePath(), {}))
        return cannotStart(path, SystemMessages::refusedToRun());
    return {};
}

bool QtProgramLauncher::isProgramFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // Unlike launch(), this refuses hidden files and does not ask whether the file is executable.
    return info.exists() && info.isFile() && !info.isHidden();
}
