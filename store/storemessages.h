/*
 * Static text builders with no state of their own. Q_DECLARE_TR_FUNCTIONS gives the class a tr()
 * whose translation context is StoreMessages.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

// The texts about the journal's file, in the user's language.
class StoreMessages
{
    Q_DECLARE_TR_FUNCTIONS(StoreMessages)

public:
    [[nodiscard]] static QString cannotUseJournal(const QString &path, const QString &reason);
    [[nodiscard]] static QString journalSetAside(const QString &path, const QString &reason,
                                                 const QString &aside);
    [[nodiscard]] static QString newerJournal();
    [[nodiscard]] static QString cannotMakeFolder(const QString &folder);
    [[nodiscard]] static QString unreadableEntry();
};
