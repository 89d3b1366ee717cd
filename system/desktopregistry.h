#pragma once

#include "registry.h"

#include <QHash>
#include <QStringList>

// The registry of a Linux desktop: two keys below RegistryRoot::LocalMachine that tell where the
// system-information tool is, read fresh from the desktop at every query.
//
// - informationKey / informationPath: the full path of the system-information or system-monitor
//   program the desktop offers. It is the first of knownTools, in that order, that has a desktop
//   entry in the application folders whose program is installed; the value is missing when none
//   is.
// - locationKey / locationFolder: the folder the desktop's programs are installed in.
//
// Every other key is missing. Nothing here can be changed, so no rights are ever refused.
class DesktopRegistry : public Registry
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

    static inline const QString informationKey = QStringLiteral("Desktop\\SystemInformation");
    static inline const QString informationPath = QStringLiteral("Path");
    static inline const QString locationKey = QStringLiteral("Desktop\\SystemInformationLocation");
    static inline const QString locationFolder = QStringLiteral("Folder");

    // The desktop entries of the tools looked for, most wanted first.
    static const QStringList knownTools;

    DesktopRegistry();
    explicit DesktopRegistry(Places places);

    // The full path of the system-information program the desktop offers; empty when it offers
    // none.
    QString systemInformationProgram() const;

    RegistryOpenResult openKey(RegistryRoot root, const QString &path,
                               RegistryAccess access) override;
    RegistryValueResult queryValue(RegistryKey key, const QString &name,
                                   std::span<char> buffer) override;
    RegistryError closeKey(RegistryKey key) override;

private:
    enum class Key
    {
        Information,
        Location
    };

    QStringList applicationFolders() const;
    // The installed program of the desktop entry file at `entryPath`; empty when the entry is
    // hidden or its program is not installed.
    QString entryProgram(const QString &entryPath) const;
    QString findProgram(const QString &program) const;

    Places m_places;
    QHash<RegistryKey, Key> m_openKeys;
    RegistryKey m_nextKey = 1;
};
