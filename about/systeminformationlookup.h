#pragma once

#include "registry.h"

#include <QString>

// Where the About window looks for the system-information tool: first a value holding the
// program's full path, then a value holding its folder, to which programFile is appended.
struct SystemInformationLookup
{
    RegistryRoot root;
    QString pathKey;
    QString pathValue;
    QString folderKey;
    QString folderValue;
    // The program's file name with the path separator in front of it.
    QString programFile;

    // The places of the platform the program runs on.
    static SystemInformationLookup platform();
};
