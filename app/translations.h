#pragma once

#include <QLocale>

class QCoreApplication;

// Installs in `app` the program's translation for the languages of `locale` (by default the
// user's), and Qt's own translation for them where the system has one (the words of its standard
// buttons, menus and command-line help). Gives whether the program's own was found; English, the
// language of the source, needs none.
bool InstallTranslations(QCoreApplication &app, const QLocale &locale = QLocale());
