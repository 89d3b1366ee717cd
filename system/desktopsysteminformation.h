#pragma once

#include "systeminformationtool.h"

#include <QStringList>

// The system-information program of a Linux desktop, looked up afresh at every question.
//
// - Its full path: the first of knownTools, in that order, that has a desktop entry in the
//   application folders whose program is installed; missing when none has.
// - Its folder: the folder the desktop's programs are installed in, holding programFile.
class DesktopSystemInformation : public SystemInformationTool
{
public:
    // Where the desktop is looked at.
    struct Places
    {
        // The folders holding desktop entries, the first one winning when two hold the same
        // entry. Empty: the user's and the system's application folders.
        QStringList applicationFolders;
        // The folders searched for a program named without its folder. Empty: the PATH.
        QStringList searchPath;
        // The folder programs are installed in.
        QString programFolder = QStringLiteral("/usr/bin");
    };

    // The desktop entries of the tools looked for, most wanted first.
    static const QStringList knownTools;

    DesktopSystemInformation();
    explicit DesktopSystemInformation(Places places);

    // The full path of the system-information program the desktop offers; empty when it offers
    // none.
    [[nodiscard]] QString systemInformationProgram() const;

    [[nodiscard]] Answer find(Place place) override;
    [[nodiscard]] QString programFile() const override;

private:
    QStringList applicationFolders() const;
    // The installed program of the desktop entry file at `entryPath`; empty when the entry is
    // hidden or its program is not installed.
    QString entryProgram(const QString &entryPath) const;
    QString findProgram(const QString &program) const;

    Places m_places;
};
