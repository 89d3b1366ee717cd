// The known locations and subjects: every value the listed names carry, built when a folder is
// listed and kept up to date as names leave and come.

#include "tarvik.h"

#include "catalogcontext.h"
#include "combobox.h"
#include "filelist.h"
#include "foldermodel.h"
#include "knownvalues.h"
#include "picturerecord.h"

#include <QLineEdit>
#include <QListWidget>

void tarvik::RefreshLists()
{
    // Refilled with nothing chosen.
    sublist->clear();
    piclocation->clearListAndText();
    m_context->setGoneOnShow(QString());

    // Every listed name, also those a filter hides.
    const KnownValues known = m_context->collectKnownValues();
    if (m_context->folder().names().isEmpty())
        return;

    // The extension box is left showing the last listed file's extension.
    filetype->setText(known.lastExtension);
    piclocation->append(known.locations);
    sublist->addItems(known.subjects);
}

void tarvik::knownValues_Edited(const QList<KnownValueCounts::Edit> &edits)
{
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

void tarvik::renames_Renamed()
{
    showLastExtension();
}

void tarvik::showRecordAfterRenames(int row, const QString &shownBefore)
{
    // Selecting reads the record anew, as after the known lists are built afresh. Without an
    // entry to select (a filter hides it), a record on show that the renames renamed is read
    // anew from its new name, and one they left alone stays as it is.
    const bool shownRenamed = m_context->shownName() != shownBefore;
    if (row >= 0 || shownRenamed) {
        m_context->setLoadedRecord(std::nullopt);
        piclocation->clearEditText();
    }
    File1->setListIndex(row);
    if (row < 0 && shownRenamed)
        showRecordOf(m_context->shownName());
}

void tarvik::showLastExtension()
{
    const QStringList &names = m_context->folder().names();
    if (!names.isEmpty())
        filetype->setText(names.constLast().sliced(ExtensionStart(names.constLast())));
}
