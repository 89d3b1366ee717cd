#pragma once

#include "registrysysteminformation.h"
#include "windowsregistry.h"

// The system-information program as the system's own registry records it. Built on Windows only.
class WindowsSystemInformation : public SystemInformationTool
{
public:
    [[nodiscard]] Answer find(Place place) override { return m_lookup.find(place); }
    [[nodiscard]] QString programFile() const override { return m_lookup.programFile(); }

private:
    // Declared first, so that it is built before the lookup that reads it.
    WindowsRegistry m_registry;
    RegistrySystemInformation m_lookup{m_registry};
};
