/*
 * Loads the program's translation from the resources and Qt's own from the system folder. Each
 * translator that loaded is installed and each other one deleted; both are children of app.
 */
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallTranslations(QCoreApplication &app, const QLocale &locale)
{
    // The program's translations travel inside it (see app/CMakeLists.txt).
    auto *own = new QTranslator(&app);
    const bool found =
        own->load(locale, QStringLiteral("tarvik"), QStringLiteral("_"), QStringLiteral(":/i18n"));
    if (found)
        QCoreApplication::installTranslator(own);
    else
        delete own;

    auto *qt = new QTranslator(&app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    // Only the program's own translation decides the result; a missing Qt translation changes
    // nothing.
    return found;
}
