#include "modelmessages.h"

QString ModelMessages::noFolderToList()
{
    return tr("No folder was given to list.");
}

QString ModelMessages::noFolderToReadAgain()
{
    return tr("No folder is listed, so there is nothing to read again.");
}

QString ModelMessages::renamedSince(const QString &name, const QString &current)
{
    return tr("The file \"%1\" is named \"%2\" now: another program renamed it.")
        .arg(name, current);
}

QString ModelMessages::nameTaken(const QString &name)
{
    return tr("Another file is named \"%1\" now.").arg(name);
}

QString ModelMessages::stepRefused(bool back, bool many, const QString &failure)
{
    if (many)
        return (back ? tr("The renaming was not undone, and nothing was changed. %1")
                     : tr("The renaming was not redone, and nothing was changed. %1"))
            .arg(failure);
    return (back ? tr("The save was not undone, and nothing was changed. %1")
                 : tr("The save was not redone, and nothing was changed. %1"))
        .arg(failure);
}

QString ModelMessages::nothingToStep(bool back)
{
    return back ? tr("nothing to undo") : tr("nothing to redo");
}
