/*
 * Implements Registry over the Win32 8-bit ("A") registry calls and is compiled only when Q_OS_WIN
 * is defined. An HKEY is carried as the integer RegistryKey and cast back, so a key from openKey
 * goes straight into queryValue and closeKey. Every Win32 status is mapped to a RegistryError, and
 * codes without a counterpart become Failed.
 */
#include "windowsregistry.h"

#include <QtGlobal>

#ifdef Q_OS_WIN

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <limits>

namespace {

HKEY rootKey(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::LocalMachine:
        return HKEY_LOCAL_MACHINE;
    case RegistryRoot::CurrentUser:
        return HKEY_CURRENT_USER;
    }
    // Reached only for a RegistryRoot value outside its two enumerators. openKey turns the null it
    // returns into NotFound.
    return nullptr;
}

RegistryError toRegistryError(LONG status)
{
    switch (status) {
    case ERROR_SUCCESS:
        return RegistryError::None;
    case ERROR_FILE_NOT_FOUND:
    // A missing key and a missing path both count as NotFound.
    case ERROR_PATH_NOT_FOUND:
        return RegistryError::NotFound;
    case ERROR_MORE_DATA:
        return RegistryError::MoreData;
    case ERROR_ACCESS_DENIED:
        return RegistryError::AccessDenied;
    case ERROR_INVALID_HANDLE:
        return RegistryError::InvalidKey;
    default:
        return RegistryError::Failed;
    }
}

HKEY toHandle(RegistryKey key)
{
    return reinterpret_cast<HKEY>(key);
}

} // namespace

RegistryOpenResult WindowsRegistry::openKey(RegistryRoot root, const QString &path,
                                            RegistryAccess access)
{
    const HKEY parent = rootKey(root);
    if (parent == nullptr)
        return {RegistryError::NotFound, 0};
    // Key paths and value names are converted to the local 8-bit encoding, which the A calls take.
    const QByteArray name = path.toLocal8Bit();
    HKEY opened = nullptr;
    const LONG status =
        RegOpenKeyExA(parent, name.constData(), 0, static_cast<REGSAM>(access), &opened);
    if (status != ERROR_SUCCESS)
        return {toRegistryError(status), 0};
    // On failure the key is 0, so callers must check ok() before using it.
    return {RegistryError::None, reinterpret_cast<RegistryKey>(opened)};
}

RegistryValueResult WindowsRegistry::queryValue(RegistryKey key, const QString &name,
                                                std::span<char> buffer)
{
    const QByteArray valueName = name.toLocal8Bit();
    DWORD type = REG_NONE;
    // The room is capped at the largest DWORD, so the cast below cannot wrap. On return, size
    // holds the bytes written or, with ERROR_MORE_DATA, the bytes needed.
    const std::size_t room =
        std::min<std::size_t>(buffer.size(), std::numeric_limits<DWORD>::max());
    DWORD size = static_cast<DWORD>(room);
    const LONG status = RegQueryValueExA(toHandle(key), valueName.constData(), nullptr, &type,
                                         reinterpret_cast<LPBYTE>(buffer.data()), &size);
    // The system numbers its value types as RegistryType does.
    return {toRegistryError(status), static_cast<RegistryType>(type), static_cast<quint32>(size)};
}

RegistryError WindowsRegistry::closeKey(RegistryKey key)
{
    return toRegistryError(RegCloseKey(toHandle(key)));
}

#endif // Q_OS_WIN
