#pragma once

#include "programlauncher.h"

// Starts programs as processes of their own that outlive this one.
class QtProgramLauncher : public ProgramLauncher
{
public:
    Status launch(const QString &path) override;
    bool isProgramFile(const QString &path) override;
};
