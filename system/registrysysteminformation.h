#pragma once

#include "registry.h"
#include "systeminformationtool.h"

// The system-information program as the Windows registry records it, below
// RegistryRoot::LocalMachine: its full path under pathKey, value pathValue; its folder under
// folderKey, value folderValue, holding programFile. Works over any Registry, so that it is
// tested with the registry held in memory.
//
// A place is read as the system's own tools read it: the key is opened with keyAccess, which a
// user without write rights is refused, and the value is read into valueBufferSize bytes. A
// missing key or value, one refused, or one longer than the buffer (its ending zero included) is
// missing; a value without data fails the lookup. A string is found as its text and a number as
// "&h" and its hexadecimal digits; a value of another type is found without text. The key is
// closed on every way out.
class RegistrySystemInformation : public SystemInformationTool
{
public:
    static inline const QString pathKey =
        QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
    static inline const QString pathValue = QStringLiteral("PATH");
    static inline const QString folderKey =
        QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
    static inline const QString folderValue = QStringLiteral("MSINFO");

    // The rights a key is opened with: read control; query, set and create sub-key; enumerate;
    // notify; create link.
    static constexpr RegistryAccess keyAccess =
        registryReadControl | registryQueryValue | registrySetValue | registryCreateSubKey |
        registryEnumerateSubKeys | registryNotify | registryCreateLink;
    // The room for a value's data, in bytes.
    static constexpr int valueBufferSize = 1024;

    explicit RegistrySystemInformation(Registry &registry);

    [[nodiscard]] Answer find(Place place) override;
    [[nodiscard]] QString programFile() const override;

private:
    Answer readValue(RegistryKey key, const QString &name);

    Registry &m_registry;
};
