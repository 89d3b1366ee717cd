// The live list: files that another program adds, removes or renames in the folder shown come
// and go in the list on their own, as the disk follower has the folder model place them; the
// selection, the scroll and the record being edited stay as they are.

#include "tarvik.h"

#include "catalogcontext.h"
#include "filelist.h"
#include "foldermodel.h"

#include <QLineEdit>

void tarvik::follower_AboutToFollow()
{
    const int selected = File1->ListIndex();
    m_context->setSelectedBeforeFollow(selected >= 0 ? File1->List(selected) : QString());
}

void tarvik::follower_Followed()
{
    // The picture on show went: its record stays, and a save of it says what became of it.
    const QString onShow = m_context->selectedBeforeFollow();
    if (!onShow.isEmpty() && File1->ListIndex() < 0 && !m_context->folder().lists(onShow))
        m_context->setGoneOnShow(onShow);
    // With no record on show, the extension box shows the last listed file's extension, as when
    // the folder is listed afresh.
    if (File1->ListIndex() < 0 && !m_context->recordComplete() && m_context->goneOnShow().isEmpty())
        showLastExtension();
}
