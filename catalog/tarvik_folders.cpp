// The folder chain: the drive list moves the folder list, the folder list the folder box, and the
// folder box the file list, the remembered folder and the known lists.

#include "tarvik.h"

#include "catalogcontext.h"
#include "drivelist.h"
#include "filelist.h"
#include "folderlist.h"
#include "foldermodel.h"
#include "messagereporter.h"
#include "settingsstore.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalBlocker>

void tarvik::browse_Click()
{
    // The folder list opens at the listed folder, showing its sub-folders. It is brought there
    // quietly: the folder box and the file list show that folder already.
    if (Dir1->Path() != m_context->folder().path()) {
        const QSignalBlocker quiet(Dir1);
        if (const Status shown = Dir1->setPath(m_context->folder().path()); !shown)
            m_host.reporter.report(shown.error());
    }
    Dir1->setVisible(true);
    Drive1->setVisible(true);
    // The keyboard goes to the folder list: the arrow keys choose a folder, Enter opens it.
    Dir1->setFocus(Qt::OtherFocusReason);
}

void tarvik::closeBrowseLists()
{
    Dir1->setVisible(false);
    Drive1->setVisible(false);
}

void tarvik::Dir1_LostFocus()
{
    // The focus moving from one list to the other closes neither.
    if (QApplication::focusWidget() != Drive1)
        closeBrowseLists();
}

void tarvik::Drive1_LostFocus()
{
    if (QApplication::focusWidget() != Dir1)
        closeBrowseLists();
}

void tarvik::Drive1_Change()
{
    // A drive that is not ready gets a second try; after that the previous folder stays, and
    // nothing is reported: a drive picked with no medium in it is an ordinary step of browsing,
    // and the folder list staying where it was tells the user so.
    const QString drive = Drive1->List(Drive1->ListIndex());
    if (Dir1->setPath(drive))
        return;
    (void)Dir1->setPath(drive);
}

void tarvik::Dir1_Open()
{
    if (const Status opened = Dir1->openCurrent(); !opened)
        m_host.reporter.report(opened.error());
}

void tarvik::Dir1_Change()
{
    directory->setText(Dir1->Path());
    // Another folder is listed, with nothing selected in it: the fields show no picture's record.
    // Where the user kept the record on show rather than open the folder, the folder box shows
    // the folder listed still, and the record stays.
    if (File1->ListIndex() < 0 && directory->text() == Dir1->Path())
        ShowEmptyRecord();
}

void tarvik::directory_Change()
{
    // Another folder would drop the record on show: edits not saved yet are settled first, and
    // Cancel leaves the folder box showing the folder listed.
    if (directory->text() != m_context->folder().path() && !settleUnsavedEdits()) {
        const QSignalBlocker quiet(directory);
        directory->setText(m_context->folder().path());
        return;
    }
    if (const Status listed = File1->setPath(directory->text()); !listed) {
        m_host.reporter.report(listed.error());
        return;
    }
    if (const Status stored = m_host.settings.write(settingsApplication, settingsSection,
                                                    settingsKey, m_context->folder().path());
        !stored) {
        m_host.reporter.report(stored.error());
        return;
    }
    RefreshLists();
}
