#pragma once

#include "result.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class FileService;
class NameOrder;
struct NameKey;
struct ListingFilter;
struct SortedNames;

// A change of the listed names that the model placed without listing them afresh: the names that
// left and those that came, each once.
struct ListedChange
{
    // The positions (ascending) in the names listed before of the names that left.
    QList<qsizetype> removed;
    QStringList gone;
    // The positions (ascending) in the names listed after of the names that came.
    QList<qsizetype> inserted;
    QStringList came;
};

// The pictures of the folder shown: the names of one folder that match a pattern, in the order a
// file manager shows them, each with its sort key, and the changes of that folder placed into the
// list as they come. Reading the folder is one scan; built for folders of 100,000 files. Not a
// widget: the file list shows it, and the catalog's context keeps the record index and the known
// values in step with it.
class FolderModel : public QObject
{
    Q_OBJECT

public:
    // Starts empty, with the pattern "*" and no folder: open() lists one.
    explicit FolderModel(FileService &files, QObject *parent = nullptr);
    ~FolderModel() override;

    // Semicolon-separated wildcards, matched ignoring letter case, e.g. "*.jpg;*.gif".
    [[nodiscard]] QString pattern() const;
    void setPattern(const QString &pattern);

    // Hidden files (on Unix, names that begin with a dot, such as the "._" companions other
    // systems leave beside pictures) are left out unless shown.
    [[nodiscard]] bool showsHiddenFiles() const;
    void setShowsHiddenFiles(bool shown);

    // The listed folder, as a full path.
    [[nodiscard]] QString path() const;
    // Lists `path`. Fails, keeping the previous folder and list, when it cannot be read.
    Status open(const QString &path);
    // Reads the listed folder again and lists it afresh; the folder stays the one opened.
    Status reread();
    // Reads the folder again and places what came and went since, as a user sees another program
    // change it.
    Status follow();
    // Takes renames the program made in the listed folder, in the order made: each `before`
    // leaves the list and each `after` is placed in order.
    void takeRenames(const QList<std::pair<QString, QString>> &renames);

    // Every name that matches the pattern, in order.
    [[nodiscard]] const QStringList &names() const;
    // Whether `name` is one of names().
    [[nodiscard]] bool lists(const QString &name) const;
    // Where `name` stands in names(), or would be placed there.
    [[nodiscard]] qsizetype placeOf(const QString &name) const;
    // Where `name` stands, or would be placed, in `subset`: names of this list in its order.
    [[nodiscard]] qsizetype placeAmong(const QStringList &subset, const QString &name) const;

Q_SIGNALS:
    // A folder was opened and is about to be listed: path() is the new folder, names() still the
    // names listed before, and listed() follows.
    void opened();
    // The names were listed afresh: another folder, another pattern, a whole reading.
    void listed();
    // The program's own renames, in the order made, as takeRenames takes them: before the names
    // change, and also when the renames leave the list as it was.
    void renamesTaken(const QList<std::pair<QString, QString>> &renames);
    // The names are about to change by takeRenames or follow: names() is still the list before.
    void aboutToChange();
    // The names changed by takeRenames or follow: names() is the new list.
    void changed(const ListedChange &change);

private:
    // The pattern and whether hidden files are shown.
    ListingFilter filter() const;
    // Lists the scanned names that match, sorted afresh.
    void listMatching();
    void list(SortedNames next);
    // Reads `folder`, the folder listed or one to list; `opening` announces it as opened.
    Status read(const QString &folder, bool opening);
    // Lists `next`, which differs from the names listed by `change`.
    void placeChange(SortedNames next, ListedChange change);
    // Removes the names at the positions of `gone` (ascending) and places those of `came` (in
    // order, with their keys), one by one, editing the list in place.
    void placeInPlace(const std::vector<std::pair<qsizetype, QString>> &gone,
                      std::vector<std::pair<QString, NameKey>> came);
    // Puts the renames taken since the last scan into it.
    void putRenamesIntoScan();
    // Follows the renames since the last scan through `renames`.
    void recordRenamesSinceScan(const QList<std::pair<QString, QString>> &renames);

    FileService &m_files;
    QString m_pattern;
    bool m_showsHidden = false;
    QString m_path;
    // Every file name of the last scan of m_path, before the pattern is applied.
    QStringList m_scanned;
    // The order of the names, and the listed names with their keys.
    std::unique_ptr<NameOrder> m_order;
    std::unique_ptr<SortedNames> m_listed;
    // The renames taken since the last scan, from the name scanned to the name it has now, put
    // into that scan before it is compared with the next.
    QHash<QString, QString> m_renamedSinceScan;
};
