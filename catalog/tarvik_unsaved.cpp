// Edits not saved yet: what the user typed or chose for the record on show is never dropped
// without a word. A step that would drop it (another picture, another folder, closing, a step of
// many renames) asks first: Save, Discard or Cancel. A mark beside the file name tells at all
// times that the record shown has such edits.

#include "tarvik.h"

#include "catalogcontext.h"
#include "catalogmessages.h"
#include "combobox.h"
#include "datepicker.h"
#include "filelist.h"
#include "nativename.h"
#include "picturerecord.h"
#include "questioner.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

PictureRecord tarvik::recordFromFields(const QString &name) const
{
    PictureRecord record;
    record.title = filename->text();
    record.date = dtpick->date();
    record.location = piclocation->Text();
    record.description = picdescription->text();
    for (int i = 0; i < subjects->count(); ++i)
        record.subjects.append(subjects->item(i)->text());
    // The file's own extension, even when its name failed the picture test and the extension box
    // still shows another file's.
    record.extension = SplitExtension(name).second;
    return record;
}

bool tarvik::hasUnsavedEdits() const
{
    // Only what the user changed counts: loading a record changes the fields as well.
    if (!m_context->selectionShown().isEmpty())
        return !editFromFields().isEmpty() || !newsubj->text().trimmed().isEmpty();
    const std::optional<PictureRecord> &loaded = m_context->loadedRecord();
    if (!loaded)
        return false;
    return recordFromFields(m_context->shownName()) != *loaded ||
           !newsubj->text().trimmed().isEmpty();
}

bool tarvik::settleUnsavedEdits()
{
    if (!hasUnsavedEdits())
        return true;
    // Several pictures selected together are saved as one.
    const QStringList &selection = m_context->selectionShown();
    const QString shown = m_context->shownName();
    const QString question = selection.isEmpty()
                                 ? CatalogMessages::unsavedEdits(ReadableName(shown))
                                 : CatalogMessages::unsavedSelectionEdits(selection.size());
    switch (m_host.questioner.askToSave(question)) {
    case Questioner::SaveAnswer::Save:
        // A subject still being typed belongs to the record.
        if (!newsubj->text().trimmed().isEmpty())
            newsub_Click();
        return selection.isEmpty() ? saveRecord(shown) : saveSelection();
    case Questioner::SaveAnswer::Discard:
        restoreLoadedRecord();
        return true;
    case Questioner::SaveAnswer::Cancel:
        break;
    }
    return false;
}

void tarvik::restoreLoadedRecord()
{
    // The fields as they were loaded: a step that keeps the record on show shows it unedited.
    if (!m_context->selectionShown().isEmpty()) {
        newsubj->clear();
        showSelectionRecord(m_context->selectionShown(), m_context->selectionFocus(),
                            m_context->sharedRecord());
        return;
    }
    const PictureRecord loaded = *m_context->loadedRecord();
    newsubj->clear();
    filename->setText(loaded.title);
    if (loaded.date)
        dtpick->setDate(*loaded.date);
    piclocation->setText(loaded.location.value_or(QString()));
    picdescription->setText(loaded.description);
    subjects->clear();
    subjects->addItems(loaded.subjects);
    showEditState();
}

void tarvik::showEditState()
{
    unsavedmark->setVisible(hasUnsavedEdits());
}

void tarvik::selectQuietly(const QString &name)
{
    // Selected without Click: the record shown stays as it is. A picture a filter hides is
    // selected again once the filter shows it.
    File1->selectQuietly(name);
}

void tarvik::selectShownQuietly()
{
    if (!m_context->selectionShown().isEmpty())
        File1->selectQuietly(m_context->selectionShown(), m_context->selectionFocus());
    else
        selectQuietly(m_context->shownName());
}
