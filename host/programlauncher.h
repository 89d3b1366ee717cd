#pragma once

#include "result.h"

#include <QString>

// Starts other programs for the user.
class ProgramLauncher
{
public:
    virtual ~ProgramLauncher() = default;

    // Starts the program at `path` in its own process, without waiting for it and without keeping
    // anything of the process; the program's window opens as the user's next active window. Fails
    // with a message naming the file when it does not exist, is not a program or cannot be run.
    virtual Status launch(const QString &path) = 0;

    // Whether `path` names an ordinary file that exists: not a folder and not hidden (on Linux,
    // a name that does not start with a dot).
    virtual bool isProgramFile(const QString &path) = 0;
};
