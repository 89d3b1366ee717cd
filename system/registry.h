#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <span>

// A hierarchical store of named, typed values under a few roots, read the way the system's own
// registry is read: open a key, query a value into the caller's buffer, close the key. Key paths
// use "\" between their parts and, like value names, ignore letter case.

// The root a key path starts from.
enum class RegistryRoot : quint32
{
    // Settings of the machine, shared by every user.
    LocalMachine = 1,
    // Settings of the user running the program.
    CurrentUser = 2,
};

// What a value holds; numbered as the system numbers them.
using RegistryType = quint32;
inline constexpr RegistryType registryNone = 0;
inline constexpr RegistryType registryString = 1;           // 8-bit text ending in a zero
inline constexpr RegistryType registryExpandableString = 2; // text with %VARIABLES% to expand
inline constexpr RegistryType registryBinary = 3;           // raw bytes
inline constexpr RegistryType registryNumber = 4;           // 32-bit number, low byte first

// The rights asked for when a key is opened; combined with "|".
using RegistryAccess = quint32;
inline constexpr RegistryAccess registryQueryValue = 0x0001;
inline constexpr RegistryAccess registrySetValue = 0x0002;
inline constexpr RegistryAccess registryCreateSubKey = 0x0004;
inline constexpr RegistryAccess registryEnumerateSubKeys = 0x0008;
inline constexpr RegistryAccess registryNotify = 0x0010;
inline constexpr RegistryAccess registryCreateLink = 0x0020;
inline constexpr RegistryAccess registryReadControl = 0x20000;
// The rights that change a key; a user without write rights is refused a key asked for with any.
inline constexpr RegistryAccess registryWriteRights =
    registrySetValue | registryCreateSubKey | registryCreateLink;

// How a registry call ended.
enum class RegistryError
{
    None = 0,
    // The key or value does not exist.
    NotFound,
    // The caller's buffer is too small for the value; the size needed is reported.
    MoreData,
    // The user lacks the rights asked for.
    AccessDenied,
    // The key handle is not one of an open key.
    InvalidKey,
    // Any other failure of the system's registry.
    Failed,
};

// An open key, given back to Registry::closeKey when done.
using RegistryKey = quintptr;

struct RegistryOpenResult
{
    RegistryError error = RegistryError::Failed;
    RegistryKey key = 0;

    bool ok() const { return error == RegistryError::None; }
};

struct RegistryValueResult
{
    RegistryError error = RegistryError::Failed;
    RegistryType type = registryNone;
    // The value's size in bytes: the bytes written into the buffer, or the room it would need.
    quint32 size = 0;

    bool ok() const { return error == RegistryError::None; }
};

class Registry
{
public:
    virtual ~Registry() = default;

    // Opens the key `path` below `root`, asking for the rights in `access`.
    virtual RegistryOpenResult openKey(RegistryRoot root, const QString &path,
                                       RegistryAccess access) = 0;

    // Reads the value `name` of the open `key` into `buffer`. When the value is longer than the
    // buffer, nothing usable is written and the error is MoreData with the size it needs.
    // A string value's data includes the zero that ends it, as stored.
    virtual RegistryValueResult queryValue(RegistryKey key, const QString &name,
                                           std::span<char> buffer) = 0;

    // Releases a key opened by openKey.
    virtual RegistryError closeKey(RegistryKey key) = 0;
};

// Hands a stored value to a caller's buffer as the system does: the data when it fits, else
// MoreData with the size needed.
inline RegistryValueResult deliverRegistryValue(RegistryType type, const QByteArray &data,
                                                std::span<char> buffer)
{
    const auto size = static_cast<quint32>(data.size());
    if (static_cast<std::size_t>(data.size()) > buffer.size())
        return {RegistryError::MoreData, type, size};
    std::copy(data.cbegin(), data.cend(), buffer.begin());
    return {RegistryError::None, type, size};
}
