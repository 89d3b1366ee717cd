#pragma once

#include <QCoreApplication>
#include <QString>

// The sentences the controls give for a failure of their own, each through tr(). Failures of the
// host services reach the caller in the services' own words.
class ControlMessages
{
    Q_DECLARE_TR_FUNCTIONS(ControlMessages)

public:
    [[nodiscard]] static QString noFolderToOpen();
};
