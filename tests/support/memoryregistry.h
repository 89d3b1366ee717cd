#pragma once

#include "registry.h"

#include <QHash>
#include <QStringList>

// A registry held in memory that answers as the system's registry does: keys found by path
// whatever their letter case, values kept as their type and raw bytes, strings stored with their
// ending zero, MoreData for a buffer too small, a value without data read with size 0. It can
// refuse the write rights to simulate a user without them, and it keeps count of the keys left
// open and of every key asked for.
class MemoryRegistry : public Registry
{
public:
    // Creates the key `path` below `root`, with the keys above it.
    void addKey(RegistryRoot root, const QString &path);
    // Stores a value as raw bytes, creating its key.
    void setValue(RegistryRoot root, const QString &path, const QString &name, RegistryType type,
                  const QByteArray &data);
    // Stores `text` as a string value in 8-bit characters followed by its ending zero.
    void setString(RegistryRoot root, const QString &path, const QString &name,
                   const QString &text);
    // Stores a 32-bit number, low byte first.
    void setNumber(RegistryRoot root, const QString &path, const QString &name, quint32 number);

    // While set, opening a key with any of registryWriteRights fails with AccessDenied.
    void setWriteRightsRefused(bool refused);

    // The keys opened and not yet closed.
    int openKeyCount() const;
    // Every key path asked for by openKey, in order, opened or not.
    const QStringList &requestedKeys() const;

    RegistryOpenResult openKey(RegistryRoot root, const QString &path,
                               RegistryAccess access) override;
    RegistryValueResult queryValue(RegistryKey key, const QString &name,
                                   std::span<char> buffer) override;
    RegistryError closeKey(RegistryKey key) override;

private:
    struct StoredValue
    {
        RegistryType type = registryNone;
        QByteArray data;
    };
    using Values = QHash<QString, StoredValue>;

    static QString keyId(RegistryRoot root, const QString &path);

    // Values by case-folded name, in keys by root and case-folded path.
    QHash<QString, Values> m_keys;
    // The open keys and the key each stands for.
    QHash<RegistryKey, QString> m_openKeys;
    RegistryKey m_nextKey = 1;
    bool m_writeRightsRefused = false;
    QStringList m_requestedKeys;
};
