// The known locations and subjects: every value the listed names carry, built when a folder is
// listed and kept up to date as names leave and come.

#include "tarvik.h"

#include "combobox.h"
#include "filelist.h"
#include "folderwatcher.h"
#include "knownvalues.h"
#include "picturerecord.h"
#include "savehistory.h"

#include <QLineEdit>
#include <QListWidget>

namespace {

// Above this many names changed at once, the filter's records are decoded afresh when next needed
// rather than followed name by name.
constexpr qsizetype mostIndexChanges = 256;

} // namespace

void tarvik::RefreshLists()
{
    sublist->clear();
    piclocation->clearListAndText();
    m_goneOnShow.clear();

    // Every listed name, also those a filter hides. The values are counted only when the list
    // first changes, so that opening a folder costs no more than collecting them.
    const QStringList &names = File1->AllNames();
    m_knownCounted = false;
    m_listsBuilt = true;
    if (names.isEmpty())
        return;
    const KnownValues known = CollectKnownValues(names, m_separator);

    // The extension box is left showing the last listed file's extension.
    filetype->setText(known.lastExtension);
    piclocation->append(known.locations);
    sublist->addItems(known.subjects);
}

void tarvik::File1_ListedAboutToChange()
{
    m_indexFollows = m_index.isBuiltFrom(File1->AllNames());
    if (!m_knownCounted) {
        m_known.build(File1->AllNames(), m_separator);
        m_knownCounted = true;
    }
}

void tarvik::File1_ListedChanged(const ListedChange &change)
{
    const QStringList &names = File1->AllNames();
    if (m_indexFollows && change.removed.size() + change.inserted.size() <= mostIndexChanges)
        m_index.follow(names, change.removed, change.inserted);

    const QList<KnownValueCounts::Edit> edits =
        m_known.update(names, change.gone, change.came,
                       [this](const QString &name) { return File1->placeOf(name); });
    for (const KnownValueCounts::Edit &edit : edits) {
        if (edit.location && edit.insert)
            piclocation->insertEntry(int(edit.at), edit.value);
        else if (edit.location)
            piclocation->removeEntry(int(edit.at));
        else if (edit.insert)
            sublist->insertItem(int(edit.at), edit.value);
        else
            delete sublist->takeItem(int(edit.at));
    }
}

void tarvik::takeRenames(const QList<SavedRename> &renames, const std::optional<qint64> &before,
                         bool back)
{
    QList<std::pair<QString, QString>> made;
    made.reserve(renames.size());
    for (const SavedRename &rename : renames) {
        if (back)
            made.prepend({rename.after, rename.before});
        else
            made.append({rename.before, rename.after});
    }
    File1->takeRenames(made);
    // Where the list showed the whole folder before, it does after: the watcher's notice of these
    // renames then reads nothing.
    if (before && before == m_folderShown)
        m_folderShown = m_host.watcher.mark();
    piclocation->clearEditText();
    showLastExtension();
}

void tarvik::showLastExtension()
{
    const QStringList &names = File1->AllNames();
    if (!names.isEmpty())
        filetype->setText(names.constLast().sliced(ExtensionStart(names.constLast())));
}
