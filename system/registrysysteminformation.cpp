#include "registrysysteminformation.h"

#include <QByteArray>
#include <QtEndian>

#include <span>

using namespace Qt::StringLiterals;

static_assert(RegistrySystemInformation::keyAccess == 0x2003F);

namespace {

// What a value read into `buffer` holds, `value` telling its type and size.
[[nodiscard]] SystemInformationTool::Answer decodeValue(const RegistryValueResult &value,
                                                        const QByteArray &buffer)
{
    using Answer = SystemInformationTool::Answer;
    // Cut the data at its size, leaving out the zero that ends a string.
    const qsizetype size = qMin<qsizetype>(value.size, buffer.size());
    const QByteArray data = buffer.at(size - 1) == '\0' ? buffer.left(size - 1) : buffer.left(size);
    switch (value.type) {
    case registryString:
        return Answer::found(QString::fromLocal8Bit(data));
    case registryNumber:
        return Answer::found(
            u"&h"_s +
            QString::number(qFromLittleEndian<quint32>(buffer.constData()), 16).toUpper());
    default:
        return Answer::foundWithoutText();
    }
}

} // namespace

RegistrySystemInformation::RegistrySystemInformation(Registry &registry) : m_registry(registry) {}

SystemInformationTool::Answer RegistrySystemInformation::find(Place place)
{
    const bool path = place == Place::ProgramPath;
    const RegistryOpenResult opened =
        m_registry.openKey(RegistryRoot::LocalMachine, path ? pathKey : folderKey, keyAccess);
    if (!opened.ok())
        return Answer::missing();
    const Answer answer = readValue(opened.key, path ? pathValue : folderValue);
    // The key is closed on every way out; a failing close changes nothing of the answer.
    m_registry.closeKey(opened.key);
    return answer;
}

SystemInformationTool::Answer RegistrySystemInformation::readValue(RegistryKey key,
                                                                   const QString &name)
{
    QByteArray buffer(valueBufferSize, '\0');
    const RegistryValueResult value = m_registry.queryValue(
        key, name, std::span<char>(buffer.data(), static_cast<std::size_t>(buffer.size())));
    if (!value.ok())
        return Answer::missing();
    // A value without data gives no result at all; the lookup ends here.
    if (value.size == 0)
        return Answer::failed();
    return decodeValue(value, buffer);
}

QString RegistrySystemInformation::programFile() const
{
    return u"\\MSINFO32.EXE"_s;
}
