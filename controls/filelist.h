#pragma once

#include "result.h"

#include <QListView>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class FileService;
class FileListModel;
class NameOrder;
struct ListingFilter;
struct SortedNames;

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

    // Gives the positions in `names` (ascending) of the entries to show. The list asks it once
    // each time its names change, so that it may keep what it worked out for the same list.
    using RowFilter = std::function<QList<qsizetype>(const QStringList &names)>;
    // Shows only the entries that `filter` keeps; an empty filter shows all. The selected entry
    // stays selected, without Click, while it is shown, and is selected again when a later filter
    // shows it before another entry is chosen or the folder is read again.
    void setRowFilter(RowFilter filter);
    [[nodiscard]] bool isFiltered() const;

    // -1 when nothing is selected.
    int ListIndex() const;
    // Selects the entry at `index` and raises Click, as a user's selection would; -1 (or any
    // index outside the list) clears the selection without Click.
    void setListIndex(int index);

    // Reads the folder again; the selection is cleared.
    Status Refresh();

Q_SIGNALS:
    // An entry was selected, by the mouse, the keyboard or setListIndex.
    void Click();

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
    // The entry selected when a filter hid it, selected again when a filter shows it.
    QString m_hiddenSelection;
    // The selection when the left button went down, while it is down.
    int m_pressedListIndex = -1;
    bool m_leftPressed = false;
};
