#pragma once

#include "result.h"

#include <QHash>
#include <QListView>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class FileService;
class FileListModel;
class NameOrder;
struct NameKey;
struct ListingFilter;
struct SortedNames;

// A change of the listed names that the list placed without listing them afresh: the names that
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

// The file list: the files of one folder that match a pattern, in the order a file manager shows
// them. Reading the folder is one scan; the view is built for folders of 100,000 files.
class FileList : public QListView
{
    Q_OBJECT

public:
    // Starts empty, with the pattern "*" and no folder: setPath lists one.
    explicit FileList(FileService &files, QWidget *parent = nullptr);
    ~FileList() override;

    // Semicolon-separated wildcards, matched ignoring letter case, e.g. "*.jpg;*.gif".
    QString Pattern() const;
    void setPattern(const QString &pattern);

    // Hidden files (on Unix, names that begin with a dot, such as the "._" companions other
    // systems leave beside pictures) are left out unless shown.
    bool showsHiddenFiles() const;
    void setShowsHiddenFiles(bool shown);

    // The listed folder, as a full path.
    QString Path() const;
    // Lists `path`. Fails, keeping the previous folder and list, when it cannot be read.
    Status setPath(const QString &path);

    // The entries shown: all the listed names, or those the row filter keeps.
    QString List(int index) const;
    int ListCount() const;
    // Every entry shown, in list order.
    const QStringList &Names() const;
    // Every name that matches the pattern, in list order, whether the row filter shows it or not.
    const QStringList &AllNames() const;

    // Where `name` stands in AllNames(), or would be placed there.
    [[nodiscard]] qsizetype placeOf(const QString &name) const;
    // The row of the entry `name` among those shown; -1 when it is not shown.
    [[nodiscard]] int rowOf(const QString &name) const;

    // Gives the positions in `names` (ascending) of the entries to show. The list asks it once
    // each time its names change, so that it may keep what it worked out for the same list.
    using RowFilter = std::function<QList<qsizetype>(const QStringList &names)>;
    // Shows only the entries that `filter` keeps; an empty filter shows all. The selected entry
    // stays selected, without Click, while it is shown, and is selected again when a later filter
    // shows it before another entry is chosen or the folder is read again.
    // `test`, when given, tells for one position of AllNames() whether the filter shows it, so
    // that a change of a few names is shown without asking the filter about every name.
    using RowTest = std::function<bool(qsizetype position)>;
    void setRowFilter(RowFilter filter, RowTest test = {});
    [[nodiscard]] bool isFiltered() const;

    // -1 when nothing is selected.
    int ListIndex() const;
    // Selects the entry at `index` and raises Click, as a user's selection would; -1 (or any
    // index outside the list) clears the selection without Click.
    void setListIndex(int index);

    // Reads the folder again; the selection is cleared.
    Status Refresh();

    // Takes renames the program made in the listed folder, in the order made: each `before`
    // leaves the list and each `after` is placed in order. Rows are removed and inserted rather
    // than the list shown afresh, so the selection of any other entry and the scroll stay.
    void takeRenames(const QList<std::pair<QString, QString>> &renames);
    // Reads the folder again and places what came and went since, as a user sees another program
    // change it: the selection stays while its entry does, and the entries in view stay in view.
    Status followFolder();

Q_SIGNALS:
    // An entry was selected, by the mouse, the keyboard or setListIndex.
    void Click();
    // The listed names are about to change by takeRenames or followFolder: AllNames() is still
    // the list before.
    void listedAboutToChange();
    // The listed names changed by takeRenames or followFolder, raised before the entries shown
    // change where a filter shows some: AllNames() is the new list.
    void listedChanged(const ListedChange &change);

protected:
    // A selected entry stays selected until another is chosen: Ctrl+click or Ctrl+Space never
    // leave the list without a selection while the fields still show a record.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The pattern and whether hidden files are shown.
    ListingFilter filter() const;
    // Lists the scanned names that match, sorted afresh.
    void showMatching();
    // Shows `listed`, kept for placing the changes of the next scan.
    void showListed(SortedNames listed);
    // Shows the listed names that the row filter keeps.
    void showFiltered();
    // Lists `next`, which differs from the names listed by `change`.
    void placeChange(SortedNames next, ListedChange change);
    // Removes the names at the positions of `gone` (ascending) and places those of `came` (in
    // order, with their keys), row by row.
    void placeInPlace(const std::vector<std::pair<qsizetype, QString>> &gone,
                      std::vector<std::pair<QString, NameKey>> came);
    // Shows the change in the entries shown, row by row.
    void showChange(const ListedChange &change);
    // Removes the entry shown at `row`; the selection goes with it.
    void removeShownRow(int row);
    // Moves the shown row `from` to `to` under `name`, as a removal and an insertion would, the
    // selection included, but without the view laying out every row again.
    void moveShownRow(int from, int to, const QString &name);
    // Shows the listed names afresh, keeping the selection and the entry at the top of the view.
    void showKeepingView();
    // Puts the renames taken since the last scan into it.
    void putRenamesIntoScan();
    // The row where `name` stands, or would stand, among the entries shown.
    [[nodiscard]] int shownPlaceOf(const QString &name) const;

    FileService &m_files;
    FileListModel *m_model;
    QString m_pattern;
    bool m_showsHidden = false;
    QString m_path;
    // Every file name of the last scan of m_path, before the pattern is applied.
    QStringList m_scanned;
    // The order of the names, and the listed names with their keys. Held through pointers so that
    // users of the list need not see the file-name library.
    std::unique_ptr<NameOrder> m_order;
    std::unique_ptr<SortedNames> m_listed;
    RowFilter m_rowFilter;
    RowTest m_rowTest;
    // The renames taken since the last scan, from the name scanned to the name it has now, put
    // into that scan before it is compared with the next.
    QHash<QString, QString> m_renamedSinceScan;
    // The entry selected when a filter hid it, selected again when a filter shows it.
    QString m_hiddenSelection;
    // The selection when the left button went down, while it is down.
    int m_pressedListIndex = -1;
    bool m_leftPressed = false;
};
