#pragma once

#include <QStringList>

// The program's command line, its name first. On Unix each argument is taken as the system gives
// it, so a path whose name is not UTF-8 reaches the file service unchanged (see nativename.h); on
// Windows the application object reads the command line as text once it exists.
[[nodiscard]] QStringList ProgramArguments(int argc, char *argv[]);
