#pragma once

#include "result.h"

#include <QString>

// The per-user settings store, keyed by application, section and key.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;

    // The stored text, or `defaultValue` when the key is absent.
    virtual Result<QString> read(const QString &application, const QString &section,
                                 const QString &key, const QString &defaultValue) = 0;

    virtual Status write(const QString &application, const QString &section, const QString &key,
                         const QString &value) = 0;
};
