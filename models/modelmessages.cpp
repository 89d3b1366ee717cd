/*
 * Builds the models' own sentences for the user, each a translatable template through tr() in the
 * ModelMessages context, with names, counts and reasons filled into its placeholders. Most are
 * whole sentences; the reasons of a cut-off rename and the nothing-to-undo fragment are lower-case
 * clauses.
 */
#include "modelmessages.h"

#include "journal.h"
#include "recordgardening.h"

#include <QDir>
#include <QLocale>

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
    // Four separate strings, one for each pair of `back` and `many`, each translated whole rather
    // than pieced together, with `failure` appended after it.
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

QString ModelMessages::gardenedValue(const GardenChange &change)
{
    return change.field == GardenChange::Field::Subject
               ? tr("the subject \"%1\"").arg(change.from)
               : tr("the location \"%1\"").arg(change.from);
}

QString ModelMessages::gardening(const GardenChange &change)
{
    // An empty `to` means the value is removed rather than renamed.
    return change.to ? tr("Renaming %1 to \"%2\"").arg(gardenedValue(change), *change.to)
                     : tr("Removing %1").arg(gardenedValue(change));
}

QString ModelMessages::steppingThrough(bool back)
{
    return back ? tr("Undoing a renaming") : tr("Redoing a renaming");
}

QString ModelMessages::nothingRenamed(const QString &failure)
{
    return tr("Nothing was renamed: %1.").arg(failure);
}

QString ModelMessages::notWrittenDown(const QString &failure)
{
    return tr("The step could not be written down first: %1.").arg(failure);
}

QString ModelMessages::bothNamesTaken(const QString &name)
{
    // A clause, lower case and without a full stop, kept as the reason of a RenameStanding.
    return tr("another file is named \"%1\" now").arg(name);
}

QString ModelMessages::neitherNameThere(const QString &name)
{
    return tr("the file is gone, under its old name and under \"%1\"").arg(name);
}

QString ModelMessages::interruptedQuestion(const JournalEntry &entry, qsizetype made)
{
    // The default locale formats both counts, for example 1234 with its digit grouping, and the
    // folder is shown with the platform's separators.
    const QLocale locale;
    return tr("%1 in %2 pictures of \"%3\" stopped after %4.")
        .arg(entry.description, locale.toString(entry.renames.size()),
             QDir::toNativeSeparators(entry.folder), locale.toString(made));
}

QString ModelMessages::takenByAnother(const JournalEntry &entry)
{
    return tr("%1 in \"%2\" is being finished by another copy of the program.")
        .arg(entry.description, QDir::toNativeSeparators(entry.folder));
}

QString ModelMessages::folderNotReachable(const JournalEntry &entry, const QString &failure)
{
    // `failure` stands before "It is kept" with no punctuation added, so it is expected to be a
    // whole sentence of its own.
    return tr("%1 in \"%2\" cannot be finished now: %3 It is kept, and offered again at the "
              "next start.")
        .arg(entry.description, QDir::toNativeSeparators(entry.folder), failure);
}

QString ModelMessages::askAgainLater()
{
    return tr("Ask again later");
}

QString ModelMessages::finishIt()
{
    return tr("Finish it");
}

QString ModelMessages::putThemBack()
{
    return tr("Put them back");
}

QString ModelMessages::leaveAsIs()
{
    return tr("Leave as is");
}
