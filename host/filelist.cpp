/*
 * A single-selection list of the file names in one folder, narrowed by a pattern and by whether
 * hidden names are shown. setPath scans the folder through FileService into m_scanned.
 * showMatching then filters that scan with NameMatcher and IsHiddenName, sorts it with a
 * file-manager collator and resets FileListModel. Changing the pattern or the hidden flag
 * refilters the kept scan without reading the folder again. Mouse, key and setListIndex changes of
 * the selection emit Click.
 */
#include "filelist.h"

#include "fileservice.h"

#include <QAbstractListModel>
#include <QCollator>
#include <QDir>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>
#include <vector>

// The names of the list, one row each; the view asks only for the rows it paints.
class FileListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    const QStringList &names() const { return m_names; }

    void setNames(QStringList names)
    {
        // Resetting tells the view every row changed, and the selection model drops its selection
        // and current index with it.
        beginResetModel();
        m_names = std::move(names);
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // Only the invisible root has rows; a valid parent, being a row itself, has none.
        return parent.isValid() ? 0 : int(m_names.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_names.size())
            return {};
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return m_names.at(index.row());
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        // Without ItemIsEditable or drag flags, a row can only be selected.
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    }

private:
    QStringList m_names;
};

namespace {

// Keys that move the cursor; keyPressEvent uses them to select an entry the cursor lands on
// without selecting it.
bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// The collation a file manager uses. The "C" locale collates by code point alone, without
// numeric runs or case folding, so it gives way to English there.
QCollator fileManagerCollator()
{
    QLocale locale = QLocale().collation();
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    // Numeric mode compares digit runs by value ("IMG_2" before "IMG_10"); case folding puts
    // "apple" and "Banana" in alphabetical order.
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// A pattern compiled once per listing: "*.ext" parts become suffix tests, other parts
// wildcard expressions.
class NameMatcher
{
public:
    explicit NameMatcher(const QString &pattern)
    {
        // A "*.ext" part whose tail holds one of these characters is not a plain suffix; the
        // expression is static, so it is compiled once.
        static const QRegularExpression wildcard(QStringLiteral("[*?\\[]"));
        // Example: "*.jpg; *.JP?;*" splits into "*.jpg" (suffix ".jpg"), "*.JP?" (its tail holds
        // '?', so it becomes an expression), and "*", which sets m_all.
        const QStringList parts = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString &rawPart : parts) {
            const QString part = rawPart.trimmed();
            if (part.isEmpty())
                continue;
            if (part == QLatin1String("*")) {
                m_all = true;
            } else if (part.startsWith(QLatin1String("*.")) && !part.mid(2).contains(wildcard)) {
                // mid(1) keeps the dot, so ".jpg" matches "photo.JPG" but not "xjpg".
                m_suffixes.append(part.mid(1));
            } else {
                // wildcardToRegularExpression anchors the pattern, so it must match the whole
                // name.
                m_expressions.append(
                    QRegularExpression(QRegularExpression::wildcardToRegularExpression(part),
                                       QRegularExpression::CaseInsensitiveOption));
            }
        }
        // An empty pattern, or one of only separators and blanks, matches every name.
        if (m_suffixes.isEmpty() && m_expressions.isEmpty())
            m_all = true;
    }

    bool matches(const QString &name) const
    {
        if (m_all)
            return true;
        for (const QString &suffix : m_suffixes) {
            if (name.endsWith(suffix, Qt::CaseInsensitive))
                return true;
        }
        for (const QRegularExpression &expression : m_expressions) {
            if (expression.match(name).hasMatch())
                return true;
        }
        return false;
    }

private:
    bool m_all = false;
    QStringList m_suffixes;
    QList<QRegularExpression> m_expressions;
};

} // namespace

QStringList SortNames(QStringList names)
{
    const QCollator collator = fileManagerCollator();
    // Each key is built once per name, so the sort compares prebuilt keys instead of collating the
    // strings on every comparison.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(names.size());
    for (const QString &name : std::as_const(names))
        keys.push_back(collator.sortKey(name));

    // Indices are sorted rather than strings, so keys[i] and names[i] stay paired throughout.
    std::vector<qsizetype> order(names.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const int byKey = keys[a].compare(keys[b]);
        if (byKey != 0)
            return byKey < 0;
        // Names that collate equal, such as "A.jpg" and "a.jpg", fall back to code-point order,
        // which puts "A.jpg" first and makes the order the same on every run.
        return names.at(a) < names.at(b);
    });

    QStringList sorted;
    sorted.reserve(names.size());
    for (const qsizetype i : order)
        sorted.append(std::move(names[i]));
    return sorted;
}

QString FullFolderPath(const QString &path)
{
    if (path.isEmpty())
        return {};
    return QDir::cleanPath(QDir(path).absolutePath());
}

FileList::FileList(FileService &files, QWidget *parent)
    : QListView(parent), m_files(files), m_model(new FileListModel(this)),
      m_pattern(QStringLiteral("*"))
{
    // Uniform sizes let the view take one row's height for all rows.
    setModel(m_model);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    // Start-up shows the current folder; a folder that cannot be read leaves the list empty.
    (void)setPath(QDir::currentPath());
}

FileList::~FileList() = default;

QString FileList::Pattern() const
{
    return m_pattern;
}

void FileList::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    showMatching();
}

QString FileList::Path() const
{
    return m_path;
}

Status FileList::setPath(const QString &path)
{
    const QString folder = FullFolderPath(path);
    if (folder.isEmpty())
        return Status::failure(tr("No folder was given to list."));
    Result<QStringList> names = m_files.listFiles(folder);
    if (!names)
        return Status::failure(names.error());
    // m_path and m_scanned change only after the scan succeeds; a failed setPath leaves the
    // previous listing shown.
    m_path = folder;
    // The unfiltered scan is kept so that setPattern and setHidden can refilter without
    // rescanning.
    m_scanned = std::move(names).value();
    showMatching();
    return {};
}

QString FileList::List(int index) const
{
    const QStringList &names = m_model->names();
    if (index < 0 || index >= names.size())
        return {};
    return names.at(index);
}

int FileList::ListCount() const
{
    return int(m_model->names().size());
}

int FileList::ListIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // Single selection allows at most one selected row; none gives -1.
    return selected.isEmpty() ? -1 : selected.first().row();
}

void FileList::setListIndex(int index)
{
    // An out-of-range index clears the selection and emits no Click.
    if (index < 0 || index >= ListCount()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex entry = m_model->index(index);
    selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    scrollTo(entry);
    // Click is emitted even when the index was already selected.
    Q_EMIT Click();
}

Status FileList::Refresh()
{
    if (m_path.isEmpty())
        return Status::failure(tr("No folder is listed, so there is nothing to read again."));
    // A failed rescan keeps the previous listing, as setPath does.
    return setPath(m_path);
}

void FileList::mousePressEvent(QMouseEvent *event)
{
    // Only the left button selects, so the selection never moves without a Click.
    if (event->button() != Qt::LeftButton) {
        // Accepting the event keeps the base class from acting on it.
        event->accept();
        return;
    }
    // The selection before the press lets the release tell whether the click moved it.
    m_pressedListIndex = ListIndex();
    m_leftPressed = true;
    QListView::mousePressEvent(event);
}

void FileList::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    // m_leftPressed limits Click to releases whose press this list accepted.
    if (event->button() != Qt::LeftButton || !m_leftPressed)
        return;
    m_leftPressed = false;
    // One Click per click: for a newly selected entry (also one reached by dragging), and for a
    // click on the entry that was selected already.
    const int selected = ListIndex();
    if (selected < 0)
        return;
    const QModelIndex underMouse = indexAt(event->position().toPoint());
    // Example: with row 3 selected, a press and release on row 3 emits Click. A press on 3 dragged
    // to 5 emits Click because the selection changed. A press on 3 released over empty space
    // changes nothing and emits none.
    if (selected != m_pressedListIndex || (underMouse.isValid() && underMouse.row() == selected))
        Q_EMIT Click();
}

void FileList::keyPressEvent(QKeyEvent *event)
{
    // The selection before the base class handles the key, so a move can be detected afterwards.
    const int before = ListIndex();
    QListView::keyPressEvent(event);
    // Taking the focus puts the cursor on the first entry without selecting it; a move that
    // stays on that entry (Home, or Up at the top) selects it as any other move would.
    if (ListIndex() < 0 && currentIndex().isValid() && isNavigationKey(event->key()))
        selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
    const int after = ListIndex();
    // A key that leaves the selection where it was, or clears it, emits no Click.
    if (after >= 0 && after != before)
        Q_EMIT Click();
}

bool IsHiddenName(const QString &name)
{
#ifdef Q_OS_WIN
    Q_UNUSED(name);
    return false;
#else
    return name.startsWith(u'.');
#endif
}

bool FileList::Hidden() const
{
    return m_showHidden;
}

void FileList::setHidden(bool shown)
{
    // The parameter means shown: true lists hidden names. An unchanged value skips the refilter
    // and the reset it would cause.
    if (shown == m_showHidden)
        return;
    m_showHidden = shown;
    showMatching();
}

void FileList::showMatching()
{
    const NameMatcher matcher(m_pattern);
    QStringList matching;
    matching.reserve(m_scanned.size());
    for (const QString &name : std::as_const(m_scanned)) {
        if (matcher.matches(name) && (m_showHidden || !IsHiddenName(name)))
            matching.append(name);
    }
    // The reset clears the selection, so after a refilter no row is selected until the user picks
    // one.
    m_model->setNames(SortNames(std::move(matching)));
}
