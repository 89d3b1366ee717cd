#pragma once

#include "settingsstore.h"

#include <QString>

// The settings store on QSettings: each application's values in the user's own settings place,
// one group per section. Given a folder, it keeps its files there instead (for tests).
class QtSettingsStore : public SettingsStore
{
public:
    QtSettingsStore() = default;
    explicit QtSettingsStore(QString folder);

    Result<QString> read(const QString &application, const QString &section, const QString &key,
                         const QString &defaultValue) override;
    Status write(const QString &application, const QString &section, const QString &key,
                 const QString &value) override;

private:
    QString m_folder;
};
