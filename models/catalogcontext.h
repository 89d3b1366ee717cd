#pragma once

#include "knownvaluecounts.h"
#include "knownvalues.h"
#include "picturefilter.h"
#include "pictureindex.h"
#include "picturerecord.h"
#include "recordedit.h"
#include "recordtable.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class DiskFollower;
class FileService;
class FolderModel;
class FolderWatcher;
class Journal;
class CameraMetadataReader;
class NearbyLocations;
class RenamePipeline;
struct ListedChange;

// What the catalog window presents, in one place: the folder shown and its model, the follower
// of the disk, the one path of every rename, the known locations and subjects, the filter, and the
// record on show. Views read it and call it; no feature reads another feature's fields.
class CatalogContext : public QObject
{
    Q_OBJECT

public:
    // `journal`, when given, keeps the steps of many renames and the undo histories; `camera`,
    // when given, reads where the pictures were taken.
    CatalogContext(FileService &files, FolderWatcher &watcher, Journal *journal = nullptr,
                   CameraMetadataReader *camera = nullptr, QObject *parent = nullptr);
    ~CatalogContext() override;

    FolderModel &folder() const;
    DiskFollower &follower() const;
    RenamePipeline &renames() const;
    // Where the pictures of the folder that carry a location were taken, surveyed each time the
    // folder is listed; none without a camera reader.
    NearbyLocations *nearby() const;

    // The record's field separator.
    [[nodiscard]] QString separator() const;

    // The known locations and subjects of the names listed now, collected afresh; they are
    // counted, to follow the changes of the list, only when it first changes.
    [[nodiscard]] KnownValues collectKnownValues();
    // Whether the known values were collected since the last call of forgetKnownValues.
    [[nodiscard]] bool knownValuesCollected() const;
    void forgetKnownValues();

    // The filter of the filter box. setFilter tells whether it changed.
    [[nodiscard]] const PictureFilter &filter() const;
    bool setFilter(const PictureFilter &filter);
    // The positions in `names` of the pictures the filter shows, and whether the listed picture
    // at `position` is one of them.
    [[nodiscard]] QList<qsizetype> matching(const QStringList &names);
    [[nodiscard]] bool matches(qsizetype position);

    // The picture whose record is on show, under its name now: the program's renames of it are
    // followed. Empty while no record is on show.
    [[nodiscard]] QString shownName() const;
    // The record as it was loaded into the fields, or as it was last saved, to tell the user's
    // edits from it; none while there is nothing to keep (no record on show, or fields about to
    // be read anew).
    [[nodiscard]] const std::optional<PictureRecord> &loadedRecord() const;
    // Shows one picture's record, or none, in place of a selection's.
    void setShownRecord(const QString &name, const std::optional<PictureRecord> &loaded);
    void setLoadedRecord(const std::optional<PictureRecord> &loaded);

    // The pictures selected together whose shared record is on show, under their names now (the
    // program's renames of them are followed), the one with the focus among them, and what their
    // records shared when shown. Empty while one picture's record, or none, is on show.
    [[nodiscard]] const QStringList &selectionShown() const;
    [[nodiscard]] QString selectionFocus() const;
    [[nodiscard]] const SharedRecord &sharedRecord() const;
    void setSelectionShown(const QStringList &names, const QString &focused,
                           const SharedRecord &shared);

    // What the records of the pictures `names` share; `positions`, when given, are their places
    // (ascending) among the listed names, which lets a large selection be told from a table of
    // the records decoded once and followed, rather than from every name read again.
    [[nodiscard]] SharedRecord shareRecords(const QStringList &names,
                                            const std::optional<QList<qsizetype>> &positions);

    // The record on show: whether it was read in full from its name, and the picture it belongs
    // to when another program took that picture away meanwhile.
    [[nodiscard]] bool recordComplete() const;
    void setRecordComplete(bool complete);
    [[nodiscard]] QString goneOnShow() const;
    void setGoneOnShow(const QString &name);
    // The picture selected when the follower began to read the folder for another program's
    // changes: the one that may go meanwhile.
    [[nodiscard]] QString selectedBeforeFollow() const;
    void setSelectedBeforeFollow(const QString &name);

Q_SIGNALS:
    // The known lists changed with the listed names: each edit in the order given.
    void knownValuesEdited(const QList<KnownValueCounts::Edit> &edits);

private:
    // The index of `names`, built from them unless it was.
    const PictureIndex &indexOf(const QStringList &names);
    void folder_AboutToChange();
    void folder_Changed(const ListedChange &change);

    FolderModel *m_folder;
    DiskFollower *m_follower;
    RenamePipeline *m_renames;
    NearbyLocations *m_nearby = nullptr;
    QString m_separator;

    KnownValueCounts m_known;
    bool m_knownCounted = false;
    bool m_knownCollected = false;

    PictureFilter m_filter;
    PictureIndex m_index;
    // Whether the index was built from the names listed before the change being taken.
    bool m_indexFollows = false;
    RecordTable m_table;
    bool m_tableFollows = false;

    QString m_shownName;
    QStringList m_selectionShown;
    QString m_selectionFocus;
    SharedRecord m_sharedRecord;
    std::optional<PictureRecord> m_loadedRecord;
    bool m_recordComplete = false;
    QString m_goneOnShow;
    QString m_selectedBeforeFollow;
};
