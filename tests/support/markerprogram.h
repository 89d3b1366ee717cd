#pragma once

// Small real programs that leave a marker file when they run, and the real launcher with a record
// of what it started.

#include "qtprogramlauncher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

// The real launcher, keeping the paths it started.
class RecordingLauncher : public QtProgramLauncher
{
public:
    Status launch(const QString &path) override
    {
        Status status = QtProgramLauncher::launch(path);
        if (status.ok())
            started.append(path);
        return status;
    }
    QStringList started;
};

// Writes at `path` a shell program that creates the file `marker` when it runs, and makes it
// executable. False when the file cannot be written.
inline bool writeMarkerProgram(const QString &path, const QString &marker)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray script = "#!/bin/sh\necho started > '" + QFile::encodeName(marker) + "'\n";
    if (file.write(script) != script.size())
        return false;
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                               QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                               QFile::ExeOther);
}
