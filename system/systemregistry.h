#pragma once

#include <QtGlobal>

// The registry of the platform the program runs on: the system's own on Windows, the desktop's
// answers elsewhere.
#ifdef Q_OS_WIN
#include "windowsregistry.h"
using SystemRegistry = WindowsRegistry;
#else
#include "desktopregistry.h"
using SystemRegistry = DesktopRegistry;
#endif
