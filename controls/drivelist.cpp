#include "drivelist.h"

#include "fileservice.h"
#include "focusleaving.h"
#include "pathnames.h"
#include "wheelguard.h"

#include <QDir>
#include <QFocusEvent>
#include <QSignalBlocker>

namespace {

// The letter case of paths as the platform's own file systems treat it.
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
constexpr Qt::CaseSensitivity PathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity PathCase = Qt::CaseSensitive;
#endif

// The position of the entry that holds `folder`: the longest entry that is `folder` itself or
// one of the folders above it; -1 when none is.
int entryHolding(const QStringList &entries, const QString &folder)
{
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < entries.size(); ++i) {
        QString volume = FullFolderPath(entries.at(i));
        if (volume.isEmpty())
            continue;
        if (!volume.endsWith(QLatin1Char('/')))
            volume.append(QLatin1Char('/'));
        const bool holds = (folder + QLatin1Char('/')).startsWith(volume, PathCase);
        if (holds && volume.size() > bestLength) {
            best = i;
            bestLength = volume.size();
        }
    }
    return best;
}

} // namespace

DriveList::DriveList(FileService &files, QWidget *parent) : QComboBox(parent), m_files(files)
{
    setEditable(false);
    WheelGuard::install(*this);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { Q_EMIT Change(); });
}

Status DriveList::Refresh()
{
    Result<QStringList> volumes = m_files.listDrives();
    if (!volumes)
        return Status::failure(volumes.error());

    const QString previous = currentIndex() >= 0 ? currentText() : QString();
    {
        const QSignalBlocker quiet(this);
        clear();
        addItems(volumes.value());
        int chosen = previous.isEmpty() ? -1 : findText(previous, Qt::MatchExactly);
        if (chosen < 0 && previous.isEmpty())
            chosen = entryHolding(volumes.value(), QDir::cleanPath(QDir::currentPath()));
        if (chosen < 0 && count() > 0)
            chosen = 0;
        setCurrentIndex(chosen);
    }
    // The chosen volume went away and another took its place.
    if (!previous.isEmpty() && currentText() != previous)
        Q_EMIT Change();
    return {};
}

QString DriveList::List(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return itemText(index);
}

int DriveList::ListCount() const
{
    return count();
}

int DriveList::ListIndex() const
{
    return currentIndex();
}

void DriveList::setListIndex(int index)
{
    setCurrentIndex(index);
}

void DriveList::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    if (FocusWentToAnotherControl(*event, *this))
        Q_EMIT LostFocus();
}
