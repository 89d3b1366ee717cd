#include "qtprogramlauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace {

Status cannotStart(const QString &path, const QString &reason)
{
    return Status::failure(
        u"The program \"%1\" cannot be started: %2."_s.arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

Status QtProgramLauncher::launch(const QString &path)
{
    if (path.isEmpty())
        return Status::failure(u"No program was named to start."_s);
    const QFileInfo info(path);
    if (!info.exists())
        return cannotStart(path, u"it does not exist"_s);
    if (!info.isFile())
        return cannotStart(path, u"it is a folder, not a program"_s);
    if (!info.isExecutable())
        return cannotStart(path, u"it is not a program"_s);
    if (!QProcess::startDetached(info.absoluteFilePath(), {}))
        return cannotStart(path, u"the system refused to run it"_s);
    return {};
}

bool QtProgramLauncher::isProgramFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile() && !info.isHidden();
}
