// Saving the record shown: the selected picture is renamed to the name composed from the fields,
// and the next picture of the list is loaded.

#include "tarvik.h"

#include "catalogcontext.h"
#include "catalogmessages.h"
#include "combobox.h"
#include "datepicker.h"
#include "filelist.h"
#include "fileservice.h"
#include "foldermodel.h"
#include "messagereporter.h"
#include "nativename.h"
#include "picturerecord.h"
#include "questioner.h"
#include "renamepipeline.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

void tarvik::update_Click()
{
    // Several pictures selected stay selected once saved: the program does not move on.
    if (!m_context->selectionShown().isEmpty()) {
        saveSelection();
        return;
    }
    const int position = File1->ListIndex();
    if (!m_changed || (position < 0 && m_context->goneOnShow().isEmpty()))
        return;
    // The record on show may be of a picture another program took away since: the save then says
    // what became of it.
    const QString listed = position >= 0 ? File1->List(position) : m_context->goneOnShow();
    if (!saveRecord(listed))
        return;

    // The fields are cleared only once the file carries the record, so that a failed save leaves
    // every field as the user left it.
    if (piclocation->Text() == locationPlaceholder)
        piclocation->setText(QString());
    m_changed = false;
    filename->setText(QString());
    // As when the known lists are built afresh: a next record without a location shows none.
    piclocation->clearEditText();
    m_context->setLoadedRecord(std::nullopt);
    if (position < 0) {
        showEditState();
        return;
    }

    // A picture that a filter no longer shows has left the list: the next one took its place.
    const QString saved = m_context->shownName();
    const int next = File1->rowOf(saved) >= 0 ? position + 1 : position;
    if (File1->ListCount() > next)
        File1->setListIndex(next);
    else if (File1->ListCount() > 0)
        File1->setListIndex(0);
    else
        // No picture is left to show: the fields show none, rather than a record of no picture.
        ShowEmptyRecord();

    // Ready for the next record: its first field takes the typing.
    dtpick->setFocus(Qt::OtherFocusReason);
}

bool tarvik::saveRecord(const QString &listed)
{
    if (HoldsStrayBytes(listed)) {
        m_host.reporter.report(CatalogMessages::notSavedStrayBytes(ReadableName(listed)));
        return false;
    }
    if (!m_context->recordComplete()) {
        m_host.reporter.report(CatalogMessages::notSavedIncomplete(listed));
        return false;
    }

    const PictureRecord record = recordFromFields(listed);
    const QString composed = ComposeFileName(record, m_context->separator());

    const QString folder = m_context->folder().path();
    const Result<QString> current = m_host.files.currentName(folder, listed);
    if (!current) {
        m_host.reporter.report(current.error());
        return false;
    }

    // Text of the name that the fields could not show would go without a word: ask first. Keeping
    // the name leaves the fields and the selection as they are.
    if (const QStringList dropped = DroppedTexts(listed, m_context->separator());
        !dropped.isEmpty() &&
        !m_host.questioner.confirm(CatalogMessages::saveDropsText(listed, dropped, composed),
                                   CatalogMessages::saveAnyway(), CatalogMessages::keepTheName()))
        return false;
    // The list takes the rename; the folder is not read again.
    if (const Status saved = m_context->renames().save(folder, listed, *current, composed);
        !saved) {
        m_host.reporter.report(saved.error());
        return false;
    }
    // The record on show is now the file's: nothing of it is left to save.
    m_context->setShownRecord(composed, record);
    showEditState();
    return true;
}

void tarvik::keyPressEvent(QKeyEvent *event)
{
    // "Save Changes" is the window's default button: Enter that no control took for itself
    // presses it. A focused button takes Enter as its own press.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (auto *focused = qobject_cast<QPushButton *>(focusWidget())) {
        focused->click();
        return;
    }
    // The focus moves to the button first, as with a click, so a subject still being typed
    // reaches the picture's subjects before the save.
    update->setFocus(Qt::OtherFocusReason);
    update->click();
}
