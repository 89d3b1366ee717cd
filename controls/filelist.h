#pragma once

#include "foldermodel.h"
#include "result.h"

#include <QHash>
#include <QListView>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class FileListModel;

// The selection rule of the views of the pictures: the command `command` for `index`, unless it
// would deselect the only entry `selection` holds, which stays selected until another is chosen.
[[nodiscard]] QItemSelectionModel::SelectionFlags
KeepingOnlySelection(QItemSelectionModel::SelectionFlags command, const QModelIndex &index,
                     const QItemSelectionModel &selection);
class QAccessibleEvent;
class QMimeData;

// The file list: a view of the folder model, the files of one folder that match a pattern, in the
// order a file manager shows them; a row filter may show some of them. Several entries may be
// selected (Shift and Ctrl with a click or the arrows, Ctrl+A); one stays selected until another
// is chosen. Built for folders of
// 100,000 files: a change of the folder moves, removes and inserts rows, so that the selection and
// the scroll stay where the user left them, and a screen reader is told what moved under it. An
// entry dragged out of the list offers its file to other programs.
class FileList : public QListView
{
    Q_OBJECT

public:
    // Shows what `folder` lists, and follows it.
    explicit FileList(FolderModel &folder, QWidget *parent = nullptr);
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

    // Selects the entry `name` without Click where it is shown; where the row filter hides it,
    // nothing is selected and `name` is selected again when a later filter shows it, as the
    // selection a filter hid.
    void selectQuietly(const QString &name);

    // The entry with the focus where it is selected, else the first selected; -1 when nothing is
    // selected.
    int ListIndex() const;
    // How many entries are selected, and their names in list order.
    [[nodiscard]] qsizetype SelectedCount() const;
    [[nodiscard]] QStringList SelectedNames() const;
    // Where the selected entries stand in AllNames(), in list order; none while a row filter
    // shows some entries only, which would have them looked up by name.
    [[nodiscard]] std::optional<QList<qsizetype>> SelectedPositions() const;
    // Selects the entries `names` that are shown, without Click, and gives the focus to `focused`
    // among them.
    void selectQuietly(const QStringList &names, const QString &focused);
    // Keeps the entries `names` shown, whether the row filter shows them or not, for as long as
    // each stays selected: a picture saved out of the filter's reach stays in sight until the
    // user chooses others.
    void keepShown(const QStringList &names);
    // The entries kept shown that are no longer selected go, unless the filter shows them; the
    // window calls it once a change of the selection is settled.
    void releaseKeptShown();
    // Selects the entry at `index` and raises Click, as a user's selection would; -1 (or any
    // index outside the list) clears the selection without Click.
    void setListIndex(int index);
    // Raises Click for a selection another view of the list's selection made, as the user's
    // choice; nothing while no entry is selected.
    void chooseSelected();

    // Reads the folder again; the selection is cleared.
    Status Refresh();

Q_SIGNALS:
    // The selection changed, by the mouse, the keyboard or setListIndex; or the entry selected
    // alone was clicked. A move of the focus alone raises none.
    void Click();

protected:
    // A selected entry stays selected until another is chosen: Ctrl+click or Ctrl+Space on the
    // only one selected never leave the list without a selection while the fields still show a
    // record.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    // Offers `data`, an entry dragged out of the list, to other programs; returns once it is
    // dropped or given up.
    virtual void offerDrag(std::unique_ptr<QMimeData> data);
    // Whether a screen reader or another assistive program listens: only then is it told of the
    // rows and the selection a change of the folder moves.
    [[nodiscard]] virtual bool readerListens() const;
    // Tells the listening reader `event`, through Qt's accessibility.
    virtual void tellReader(QAccessibleEvent &event);

private:
    // The selected rows, ascending.
    [[nodiscard]] QList<int> selectedRows() const;
    // Selects the shown row `row` and scrolls to it, without Click; false, with nothing selected,
    // for a row outside the list.
    bool selectRow(int row);
    // The folder model listed its names afresh.
    void folder_Listed();
    // The folder model took the program's renames: a selection that a filter hides follows its
    // picture.
    void folder_RenamesTaken(const QList<std::pair<QString, QString>> &renames);
    // Shows the listed names that the row filter keeps.
    void showFiltered();
    // Shows the change in the entries shown, and tells a listening reader where the selection
    // went.
    void showChange(const ListedChange &change);
    // Shows the change in the entries shown, row by row, or afresh for many.
    void placeChange(const ListedChange &change);
    void placeRows(const ListedChange &change);
    // Removes the entry shown at `row`; the selection goes with it.
    void removeShownRow(int row);
    // Moves the shown row `from` to `to` under `name`, as a removal and an insertion would, the
    // selection included, but without the view laying out every row again.
    void moveShownRow(int from, int to, const QString &name);
    // As moveShownRow, with several entries selected: each keeps its selection.
    void moveSelectedRows(int from, int to, const QString &name);
    // Shows the listed names afresh, keeping the selection and the entry at the top of the view.
    void showKeepingView();
    // Selects the shown entries `names`, in list order, and gives the focus to `focused`.
    void selectShown(const QStringList &names, const QString &focused);
    // The row where `name` stands, or would stand, among the entries shown.
    [[nodiscard]] int shownPlaceOf(const QString &name) const;
    // Tells a reader that the row `from` moved to `to`, as a removal and an insertion.
    void tellRowMoved(int from, int to);
    // Tells a reader that the selection left the row `before` in a change of the folder.
    void tellSelectionMoved(int before);

    FolderModel &m_folder;
    FileListModel *m_model;
    RowFilter m_rowFilter;
    RowTest m_rowTest;
    // The entry selected when a filter hid it, selected again when a filter shows it.
    QString m_hiddenSelection;
    // The selection when the left button went down, while it is down; where it went down, and
    // the row it went down on (-1 for none).
    int m_pressedListIndex = -1;
    bool m_leftPressed = false;
    QPoint m_pressPoint;
    int m_pressedRow = -1;
    // Whether the selection model said which entries it selected or deselected, while a change
    // is shown: Qt's view then tells a reader itself.
    bool m_selectionSignalled = false;
    // Whether the selection model changed the selection while a press or a key is handled.
    bool m_selectionTouched = false;
    // The entries shown whatever the filter says, while selected (keepShown).
    QSet<QString> m_keptShown;
    // Of several entries selected, those the program renamed, by their names before, while the
    // change is shown.
    QHash<QString, QString> m_renamedSelected;
};
