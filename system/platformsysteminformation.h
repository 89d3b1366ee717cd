#pragma once

#include <QtGlobal>

// Where the platform the program runs on records its system-information program: the system's
// registry on Windows, the desktop's entries elsewhere.
#ifdef Q_OS_WIN
#include "windowssysteminformation.h"
using PlatformSystemInformation = WindowsSystemInformation;
#else
#include "desktopsysteminformation.h"
using PlatformSystemInformation = DesktopSystemInformation;
#endif
