#include "diskfollower.h"

#include "foldermodel.h"
#include "folderwatcher.h"

#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The calm awaited after a notice before the folder is read, and the longest wait after the first
// notice while they keep coming, so that a steady stream of changes still shows within a second.
constexpr qint64 calmMilliseconds = 250;
constexpr qint64 longestMilliseconds = 700;

} // namespace

DiskFollower::DiskFollower(FolderWatcher &watcher, FolderModel &folder, QObject *parent)
    : QObject(parent), m_watcher(watcher), m_folder(folder), m_followTimer(new QTimer(this))
{
    m_followTimer->setObjectName(u"followTimer"_s);
    m_followTimer->setSingleShot(true);
    connect(m_followTimer, &QTimer::timeout, this, &DiskFollower::followTimer_Timeout);
    connect(&m_folder, &FolderModel::opened, this, &DiskFollower::watchOpenedFolder);
    m_watcher.setChanged([this] { folderWatcher_Changed(); });
    watchOpenedFolder();
}

DiskFollower::~DiskFollower()
{
    m_watcher.setChanged({});
    m_watcher.watch(QString());
}

std::optional<qint64> DiskFollower::markBeforeRenames() const
{
    return m_watcher.mark();
}

void DiskFollower::ownRenamesTaken(const QString &folder, const std::optional<qint64> &before)
{
    // Renames elsewhere leave the folder shown as unread as it was; so does a step during which
    // the folder was due to be read.
    if (folder == m_folder.path() && before && before == m_folderShown && !m_followPutOff)
        m_folderShown = m_watcher.mark();
}

void DiskFollower::watchOpenedFolder()
{
    m_followTimer->stop();
    m_watcher.watch(m_folder.path());
    m_folderShown.reset();
}

void DiskFollower::ownRenamesBegin()
{
    ++m_ownRenames;
}

void DiskFollower::ownRenamesEnded()
{
    m_ownRenames = std::max(0, m_ownRenames - 1);
}

void DiskFollower::folderWatcher_Changed()
{
    if (!m_followTimer->isActive())
        m_firstNotice.start();
    const qint64 left = longestMilliseconds - m_firstNotice.elapsed();
    m_followTimer->start(int(std::clamp<qint64>(left, 0, calmMilliseconds)));
}

void DiskFollower::followTimer_Timeout()
{
    if (m_ownRenames > 0) {
        m_followPutOff = true;
        m_followTimer->start(int(calmMilliseconds));
        return;
    }
    m_followPutOff = false;
    // Taken before the folder is read, so that a change made while it is read brings a notice
    // that reads it again. A folder whose mark is the one the model holds changed only by the
    // program's own renames, taken already.
    const std::optional<qint64> before = m_watcher.mark();
    if (before && before == m_folderShown)
        return;
    Q_EMIT aboutToFollow();
    // A folder that cannot be read just now is read at the next notice; nothing the user did
    // failed.
    if (!m_folder.follow())
        return;
    m_folderShown = before;
    Q_EMIT followed();
}
