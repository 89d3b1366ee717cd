// The live list: files that another program adds, removes or renames in the folder shown come
// and go in the list on their own. The watcher's notices are gathered, so that a camera import of
// a thousand pictures reads the folder once, and the changes are placed into the list: the
// selection, the scroll and the record being edited stay as they are.

#include "tarvik.h"

#include "filelist.h"
#include "folderwatcher.h"

#include <QLineEdit>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The calm awaited after a notice before the folder is read, and the longest wait after the first
// notice while they keep coming, so that a steady stream of changes still shows within a second.
constexpr qint64 calmMilliseconds = 250;
constexpr qint64 longestMilliseconds = 700;

} // namespace

void tarvik::wireLiveList()
{
    m_followTimer = new QTimer(this);
    m_followTimer->setObjectName(u"followTimer"_s);
    m_followTimer->setSingleShot(true);
    connect(m_followTimer, &QTimer::timeout, this, &tarvik::followTimer_Timeout);
    m_host.watcher.setChanged([this] { folderWatcher_Changed(); });
    watchListedFolder();
}

void tarvik::watchListedFolder()
{
    m_followTimer->stop();
    m_host.watcher.watch(File1->Path());
    // Not known to be shown whole: the first notice reads the folder.
    m_folderShown.reset();
}

void tarvik::folderWatcher_Changed()
{
    if (!m_followTimer->isActive())
        m_firstNotice.start();
    const qint64 left = longestMilliseconds - m_firstNotice.elapsed();
    m_followTimer->start(int(std::clamp<qint64>(left, 0, calmMilliseconds)));
}

void tarvik::followTimer_Timeout()
{
    // Taken before the folder is read, so that a change made while it is read brings a notice
    // that reads it again. A folder whose time is the one the list shows changed only by the
    // program's own renames, taken already.
    const std::optional<qint64> before = m_host.watcher.mark();
    if (before && before == m_folderShown)
        return;
    const int selected = File1->ListIndex();
    const QString onShow = selected >= 0 ? File1->List(selected) : QString();
    // A folder that cannot be read just now is read at the next notice; nothing the user did
    // failed.
    if (!File1->followFolder())
        return;
    m_folderShown = before;
    // The picture on show went: its record stays, and a save of it says what became of it.
    if (!onShow.isEmpty() && File1->ListIndex() < 0) {
        const qsizetype at = File1->placeOf(onShow);
        const QStringList &names = File1->AllNames();
        if (at >= names.size() || names.at(at) != onShow)
            m_goneOnShow = onShow;
    }
    // With no record on show, the extension box shows the last listed file's extension, as when
    // the folder is listed afresh.
    if (File1->ListIndex() < 0 && !m_recordComplete && m_goneOnShow.isEmpty())
        showLastExtension();
}
