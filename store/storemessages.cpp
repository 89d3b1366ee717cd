/*
 * Builds the journal's user-facing texts through tr(), so each is translated when it is made, and
 * shows every path with the platform's own separators. The reason texts are lowercase fragments,
 * each meant to be placed into a longer message.
 */
#include "storemessages.h"

#include <QDir>

QString StoreMessages::cannotUseJournal(const QString &path, const QString &reason)
{
    return tr("the journal \"%1\" cannot be used: %2").arg(QDir::toNativeSeparators(path), reason);
}

QString StoreMessages::journalSetAside(const QString &path, const QString &reason,
                                       const QString &aside)
{
    // The reason sits inside parentheses after the path, and the third placeholder is the name the
    // damaged file now has.
    return tr("The journal \"%1\" could not be read (%2). It was set aside as \"%3\" and a new "
              "one begun: the undo history of before is gone, and a step cut off before cannot "
              "be finished from it. No picture was touched.")
        .arg(QDir::toNativeSeparators(path), reason, QDir::toNativeSeparators(aside));
}

QString StoreMessages::newerJournal()
{
    return tr("it was written by a newer version of the program");
}

QString StoreMessages::unreadableEntry()
{
    return tr("an entry of it is damaged");
}

QString StoreMessages::cannotMakeFolder(const QString &folder)
{
    return tr("its folder \"%1\" cannot be made").arg(QDir::toNativeSeparators(folder));
}
