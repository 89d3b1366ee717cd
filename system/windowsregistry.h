#pragma once

#include "registry.h"

// The system registry of Windows, read through its 8-bit character calls. Built on Windows only.
class WindowsRegistry : public Registry
{
public:
    RegistryOpenResult openKey(RegistryRoot root, const QString &path,
                               RegistryAccess access) override;
    RegistryValueResult queryValue(RegistryKey key, const QString &name,
                                   std::span<char> buffer) override;
    RegistryError closeKey(RegistryKey key) override;
};
