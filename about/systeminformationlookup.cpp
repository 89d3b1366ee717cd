/*
 * Gives the places where the About window looks for the system-information tool, chosen when the
 * program is built: a registry root, the key and value holding the tool's full path, the key and
 * value holding its folder, and the file name appended to that folder.
 */
#include "systeminformationlookup.h"

#ifndef Q_OS_WIN
#include "desktopregistry.h"
#endif

using namespace Qt::StringLiterals;

SystemInformationLookup SystemInformationLookup::platform()
{
#ifdef Q_OS_WIN
    return {RegistryRoot::LocalMachine,
            u"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"_s,
            u"PATH"_s,
            u"SOFTWARE\\Microsoft\\Shared Tools Location"_s,
            u"MSINFO"_s,
            u"\\MSINFO32.EXE"_s};
#else
    return {RegistryRoot::LocalMachine,       DesktopRegistry::informationKey,
            DesktopRegistry::informationPath, DesktopRegistry::locationKey,
            DesktopRegistry::locationFolder,  u"/gnome-system-monitor"_s};
#endif
}
