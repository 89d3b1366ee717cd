/*
 * Reads and writes one string setting per call through QSettings, opening a new QSettings object
 * each time, so nothing is kept between calls. With no folder, the platform's native user-scope
 * store for the application is used. With a folder, an INI file named after the application inside
 * it is used. Keys are built as section, "/" and key. Failures come back as a message naming the
 * settings file with native separators, with a reason chosen by the QSettings status.
 */
#include "qtsettingsstore.h"

#include "systemmessages.h"

#include <QDir>
#include <QSettings>

#include <memory>

namespace {

std::unique_ptr<QSettings> openSettings(const QString &folder, const QString &application)
{
    // An empty folder picks the native store. For example, folder "/tmp/t" with application
    // "tarvik" gives the INI file /tmp/t/tarvik.conf.
    if (folder.isEmpty())
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                           application);
    return std::make_unique<QSettings>(QDir(folder).filePath(application + QStringLiteral(".conf")),
                                       QSettings::IniFormat);
}

QString shownFile(const QSettings &settings)
{
    return QDir::toNativeSeparators(settings.fileName());
}

QString failureReason(const QSettings &settings)
{
    // Every status other than FormatError is reported as denied access.
    return settings.status() == QSettings::FormatError ? SystemMessages::settingsDamaged()
                                                       : SystemMessages::settingsDenied();
}

} // namespace

QtSettingsStore::QtSettingsStore(QString folder) : m_folder(std::move(folder)) {}

Result<QString> QtSettingsStore::read(const QString &application, const QString &section,
                                      const QString &key, const QString &defaultValue)
{
    const auto settings = openSettings(m_folder, application);
    if (settings->status() != QSettings::NoError)
        return Result<QString>::failure(
            SystemMessages::cannotReadSettings(shownFile(*settings), failureReason(*settings)));
    return settings->value(section + u'/' + key, defaultValue).toString();
}

Status QtSettingsStore::write(const QString &application, const QString &section,
                              const QString &key, const QString &value)
{
    const auto settings = openSettings(m_folder, application);
    settings->setValue(section + u'/' + key, value);
    // sync() is the step that writes to storage and updates the status, so the status is checked
    // only after it.
    settings->sync();
    if (settings->status() != QSettings::NoError)
        return Status::failure(
            SystemMessages::cannotSaveSettings(shownFile(*settings), failureReason(*settings)));
    return {};
}
