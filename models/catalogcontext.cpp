#include "catalogcontext.h"

#include "diskfollower.h"
#include "foldermodel.h"
#include "nativename.h"
#include "nearbylocations.h"
#include "picturerecord.h"
#include "renamepipeline.h"

#include <QHash>

namespace {

// Above this many names changed at once, the filter's records are decoded afresh when next needed
// rather than followed name by name.
constexpr qsizetype mostIndexChanges = 256;

// From this many pictures selected on, what they share is told from the record table.
constexpr qsizetype tableFrom = 1000;

} // namespace

CatalogContext::CatalogContext(FileService &files, FolderWatcher &watcher, Journal *journal,
                               CameraMetadataReader *camera, QObject *parent)
    : QObject(parent), m_folder(new FolderModel(files, this)),
      m_follower(new DiskFollower(watcher, *m_folder, this)),
      m_renames(new RenamePipeline(files, m_follower, journal, this)),
      m_separator(recordSeparator.toString())
{
    // Connected before any view of the folder exists, so that the index and the known values
    // follow a change before the views show it.
    connect(m_folder, &FolderModel::aboutToChange, this, &CatalogContext::folder_AboutToChange);
    connect(m_folder, &FolderModel::changed, this, &CatalogContext::folder_Changed);
    if (camera) {
        m_nearby = new NearbyLocations(*camera, this);
        connect(m_folder, &FolderModel::listed, this,
                [this] { m_nearby->survey(m_folder->path(), m_folder->names(), m_separator); });
    }
    connect(m_renames, &RenamePipeline::renamed, this,
            [this](const QString &folder, const QList<std::pair<QString, QString>> &renames) {
                if (folder != m_folder->path())
                    return;
                QHash<QString, QString> renamed;
                for (const auto &[before, after] : renames) {
                    if (m_shownName == before)
                        m_shownName = after;
                    if (!m_selectionShown.isEmpty())
                        renamed.insert(before, after);
                }
                if (!renamed.isEmpty()) {
                    for (QString &name : m_selectionShown)
                        name = renamed.value(name, name);
                    m_selectionFocus = renamed.value(m_selectionFocus, m_selectionFocus);
                }
                m_folder->takeRenames(renames);
                if (m_nearby)
                    m_nearby->takeRenames(renames);
            });
}

CatalogContext::~CatalogContext() = default;

FolderModel &CatalogContext::folder() const
{
    return *m_folder;
}

DiskFollower &CatalogContext::follower() const
{
    return *m_follower;
}

RenamePipeline &CatalogContext::renames() const
{
    return *m_renames;
}

NearbyLocations *CatalogContext::nearby() const
{
    return m_nearby;
}

QString CatalogContext::separator() const
{
    return m_separator;
}

KnownValues CatalogContext::collectKnownValues()
{
    // The values are counted only when the list first changes, so that opening a folder costs no
    // more than collecting them.
    m_knownCounted = false;
    m_knownCollected = true;
    const QStringList &names = m_folder->names();
    if (names.isEmpty())
        return {};
    return CollectKnownValues(names, m_separator);
}

bool CatalogContext::knownValuesCollected() const
{
    return m_knownCollected;
}

void CatalogContext::forgetKnownValues()
{
    m_knownCollected = false;
}

const PictureFilter &CatalogContext::filter() const
{
    return m_filter;
}

bool CatalogContext::setFilter(const PictureFilter &filter)
{
    if (filter == m_filter)
        return false;
    m_filter = filter;
    return true;
}

QList<qsizetype> CatalogContext::matching(const QStringList &names)
{
    return indexOf(names).matching(m_filter);
}

bool CatalogContext::matches(qsizetype position)
{
    return indexOf(m_folder->names()).matches(position, m_filter);
}

const PictureIndex &CatalogContext::indexOf(const QStringList &names)
{
    // Decoded once per listing, when the filter first needs it.
    if (!m_index.isBuiltFrom(names))
        m_index.build(names, m_separator);
    return m_index;
}

QString CatalogContext::shownName() const
{
    return m_shownName;
}

const std::optional<PictureRecord> &CatalogContext::loadedRecord() const
{
    return m_loadedRecord;
}

void CatalogContext::setShownRecord(const QString &name, const std::optional<PictureRecord> &loaded)
{
    // One picture's record, or none, takes the place of a selection's.
    m_selectionShown.clear();
    m_selectionFocus.clear();
    m_sharedRecord = {};
    m_shownName = name;
    m_loadedRecord = loaded;
}

SharedRecord CatalogContext::shareRecords(const QStringList &names,
                                          const std::optional<QList<qsizetype>> &positions)
{
    // A few hundred names are read faster than a table of 100,000 is built.
    if (!positions || names.size() < tableFrom) {
        QList<PictureRecord> records;
        records.reserve(names.size());
        for (const QString &name : names)
            records.append(ParseFileName(ReadableName(name), m_separator));
        return ShareRecords(records);
    }
    // Built once per listing, when a large selection first needs it.
    if (const QStringList &listed = m_folder->names(); !m_table.isBuiltFrom(listed))
        m_table.build(listed, m_separator);
    return m_table.share(*positions);
}

const QStringList &CatalogContext::selectionShown() const
{
    return m_selectionShown;
}

QString CatalogContext::selectionFocus() const
{
    return m_selectionFocus;
}

const SharedRecord &CatalogContext::sharedRecord() const
{
    return m_sharedRecord;
}

void CatalogContext::setSelectionShown(const QStringList &names, const QString &focused,
                                       const SharedRecord &shared)
{
    m_selectionShown = names;
    m_selectionFocus = focused;
    m_sharedRecord = shared;
}

void CatalogContext::setLoadedRecord(const std::optional<PictureRecord> &loaded)
{
    m_loadedRecord = loaded;
}

bool CatalogContext::recordComplete() const
{
    return m_recordComplete;
}

void CatalogContext::setRecordComplete(bool complete)
{
    m_recordComplete = complete;
}

QString CatalogContext::goneOnShow() const
{
    return m_goneOnShow;
}

void CatalogContext::setGoneOnShow(const QString &name)
{
    m_goneOnShow = name;
}

QString CatalogContext::selectedBeforeFollow() const
{
    return m_selectedBeforeFollow;
}

void CatalogContext::setSelectedBeforeFollow(const QString &name)
{
    m_selectedBeforeFollow = name;
}

void CatalogContext::folder_AboutToChange()
{
    const QStringList &names = m_folder->names();
    m_indexFollows = m_index.isBuiltFrom(names);
    m_tableFollows = m_table.isBuiltFrom(names);
    if (!m_knownCounted) {
        m_known.build(names, m_separator);
        m_knownCounted = true;
    }
}

void CatalogContext::folder_Changed(const ListedChange &change)
{
    const QStringList &names = m_folder->names();
    // An index that a view built afresh from the new names already holds the change.
    if (m_indexFollows && !m_index.isBuiltFrom(names) &&
        change.removed.size() + change.inserted.size() <= mostIndexChanges)
        m_index.follow(names, change.removed, change.inserted);

    if (m_tableFollows && !m_table.isBuiltFrom(names))
        m_table.follow(names, change.removed, change.inserted);

    const QList<KnownValueCounts::Edit> edits =
        m_known.update(names, change.gone, change.came,
                       [this](const QString &name) { return m_folder->placeOf(name); });
    if (!edits.isEmpty())
        Q_EMIT knownValuesEdited(edits);
}
