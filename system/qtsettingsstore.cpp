#include "qtsettingsstore.h"

#include <QDir>
#include <QSettings>

#include <memory>

namespace {

std::unique_ptr<QSettings> openSettings(const QString &folder, const QString &application)
{
    if (folder.isEmpty())
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                           application);
    return std::make_unique<QSettings>(QDir(folder).filePath(application + QStringLiteral(".conf")),
                                       QSettings::IniFormat);
}

QString settingsFailure(const QSettings &settings, const QString &what)
{
    const QString reason = settings.status() == QSettings::FormatError
                               ? QStringLiteral("the file is damaged")
                               : QStringLiteral("access was denied");
    return QStringLiteral("The settings in \"%1\" cannot be %2: %3.")
        .arg(QDir::toNativeSeparators(settings.fileName()), what, reason);
}

} // namespace

QtSettingsStore::QtSettingsStore(QString folder) : m_folder(std::move(folder)) {}

Result<QString> QtSettingsStore::read(const QString &application, const QString &section,
                                      const QString &key, const QString &defaultValue)
{
    const auto settings = openSettings(m_folder, application);
    if (settings->status() != QSettings::NoError)
        return Result<QString>::failure(settingsFailure(*settings, QStringLiteral("read")));
    return settings->value(section + u'/' + key, defaultValue).toString();
}

Status QtSettingsStore::write(const QString &application, const QString &section,
                              const QString &key, const QString &value)
{
    const auto settings = openSettings(m_folder, application);
    settings->setValue(section + u'/' + key, value);
    settings->sync();
    if (settings->status() != QSettings::NoError)
        return Status::failure(settingsFailure(*settings, QStringLiteral("saved")));
    return {};
}
