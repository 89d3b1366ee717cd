/*
 * Holds registry keys in memory, each identified by keyId. addKey creates every ancestor of a
 * path, and setString and setNumber encode their data before setValue stores it under the
 * case-folded value name. openKey hands out numbered handles kept in m_openKeys, and queryValue
 * and closeKey act only through those handles. requestedKeys logs every path asked for,
 * openKeyCount counts handles not yet closed, and setWriteRightsRefused makes openKey deny access
 * that asks for write rights.
 */
#include "memoryregistry.h"

#include <QtEndian>

// Case folding and stripping trailing backslashes make "Software\X\" and "software\x" the same key
// under one root. The root's number keeps equal paths under different roots apart.
QString MemoryRegistry::keyId(RegistryRoot root, const QString &path)
{
    QString folded = path.toCaseFolded();
    while (folded.endsWith(u'\\'))
        folded.chop(1);
    return QString::number(static_cast<quint32>(root)) + u':' + folded;
}

void MemoryRegistry::addKey(RegistryRoot root, const QString &path)
{
    // SkipEmptyParts ignores doubled or leading backslashes. For "A\B\C" the keys "A", "A\B" and
    // "A\B\C" are each registered, and a key that already exists keeps its values.
    const QStringList parts = path.split(u'\\', Qt::SkipEmptyParts);
    QString partial;
    for (const QString &part : parts) {
        if (!partial.isEmpty())
            partial += u'\\';
        partial += part;
        const QString id = keyId(root, partial);
        if (!m_keys.contains(id))
            m_keys.insert(id, Values{});
    }
}

void MemoryRegistry::setValue(RegistryRoot root, const QString &path, const QString &name,
                              RegistryType type, const QByteArray &data)
{
    addKey(root, path);
    // The value name is case-folded, so lookups ignore case and setting the same name again
    // replaces the earlier value.
    m_keys[keyId(root, path)].insert(name.toCaseFolded(), StoredValue{type, data});
}

void MemoryRegistry::setString(RegistryRoot root, const QString &path, const QString &name,
                               const QString &text)
{
    // Stored as local 8-bit bytes followed by one zero byte.
    QByteArray data = text.toLocal8Bit();
    data.append('\0');
    setValue(root, path, name, registryString, data);
}

void MemoryRegistry::setNumber(RegistryRoot root, const QString &path, const QString &name,
                               quint32 number)
{
    // Four bytes, least significant first: 1 is stored as 01 00 00 00.
    QByteArray data(sizeof number, '\0');
    qToLittleEndian(number, data.data());
    setValue(root, path, name, registryNumber, data);
}

void MemoryRegistry::setWriteRightsRefused(bool refused)
{
    m_writeRightsRefused = refused;
}

int MemoryRegistry::openKeyCount() const
{
    return static_cast<int>(m_openKeys.size());
}

const QStringList &MemoryRegistry::requestedKeys() const
{
    return m_requestedKeys;
}

RegistryOpenResult MemoryRegistry::openKey(RegistryRoot root, const QString &path,
                                           RegistryAccess access)
{
    // Logged before any check, so failed opens are recorded too.
    m_requestedKeys.append(path);
    const QString id = keyId(root, path);
    if (!m_keys.contains(id))
        return {RegistryError::NotFound, 0};
    // A missing key is reported before access is checked. Access that asks for no write right is
    // still granted while writes are refused.
    if (m_writeRightsRefused && (access & registryWriteRights) != 0)
        return {RegistryError::AccessDenied, 0};
    // Handles come from an increasing counter and are not handed out twice.
    const RegistryKey key = m_nextKey++;
    m_openKeys.insert(key, id);
    return {RegistryError::None, key};
}

RegistryValueResult MemoryRegistry::queryValue(RegistryKey key, const QString &name,
                                               std::span<char> buffer)
{
    // A handle that was never opened, or has already been closed, gives InvalidKey.
    const auto open = m_openKeys.constFind(key);
    if (open == m_openKeys.cend())
        return {RegistryError::InvalidKey, registryNone, 0};
    const Values &values = m_keys.value(*open);
    const auto value = values.constFind(name.toCaseFolded());
    if (value == values.cend())
        return {RegistryError::NotFound, registryNone, 0};
    return deliverRegistryValue(value->type, value->data, buffer);
}

RegistryError MemoryRegistry::closeKey(RegistryKey key)
{
    // Closing the same handle a second time gives InvalidKey.
    return m_openKeys.remove(key) ? RegistryError::None : RegistryError::InvalidKey;
}
