#pragma once

#include "cataloghost.h"
#include "knownvaluecounts.h"
#include "picture.h"
#include "pictureindex.h"
#include "savehistory.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class ComboBox;
class DriveList;
class FileList;
class FolderList;
class ImageBox;
class DatePicker;
class Form2;
class frmAbout;
class QAction;
class QCloseEvent;
class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPoint;
class QPushButton;
class QTimer;
class ThumbnailDecoder;
struct GardenChange;
struct ListedChange;
struct SavedRename;

// The catalog window: the pictures of one folder, the selected picture's thumbnail and the record
// decoded from its file name.
class tarvik : public QWidget
{
    Q_OBJECT

public:
    explicit tarvik(const CatalogHost &host, QWidget *parent = nullptr);
    ~tarvik() override;

    // The settings value that remembers the listed folder.
    static inline const QString settingsApplication = QStringLiteral("vuzivured");
    static inline const QString settingsSection = QStringLiteral("Settings");
    static inline const QString settingsKey = QStringLiteral("tarvikpath");

    // The record's field separator.
    [[nodiscard]] QString fieldSeparator() const;
    // Whether the record shown is to be saved: every change handler marks it, start-up and a save
    // clear the mark.
    [[nodiscard]] bool isChanged() const;
    void setChanged(bool changed);

    // Controls, named as the window's handlers refer to them.
    QLineEdit *directory = nullptr;
    QPushButton *browse = nullptr;
    DriveList *Drive1 = nullptr;
    FolderList *Dir1 = nullptr;
    FileList *File1 = nullptr;
    ImageBox *Image1 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *lblsize = nullptr;
    QLabel *N = nullptr;
    QLineEdit *filename = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *filetype = nullptr;
    QLabel *Label2 = nullptr;
    DatePicker *dtpick = nullptr;
    QLabel *Label3 = nullptr;
    ComboBox *piclocation = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *picdescription = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label1 = nullptr;
    QListWidget *sublist = nullptr;
    QListWidget *subjects = nullptr;
    QPushButton *addcommand = nullptr;
    QPushButton *removecommand = nullptr;
    QPushButton *newsub = nullptr;
    QLineEdit *newsubj = nullptr;
    QPushButton *update = nullptr; // hides QWidget::update(); call that as QWidget::update()
    QLabel *Label8 = nullptr;

    // Start-up: restores the remembered folder and builds the known lists.
    void Form_Load();

    // Folders (tarvik_folders.cpp).
    void browse_Click();
    void Drive1_Change();
    void Drive1_LostFocus();
    void Dir1_Open();
    void Dir1_Change();
    void Dir1_LostFocus();
    void directory_Change();

    // Selection (tarvik_selection.cpp).
    void File1_Click();
    // The selected picture's thumbnail, decoded off the window's thread, shown once it is.
    void thumbnails_Decoded(const Result<PictureRef> &loaded);
    // Whether the selected picture's thumbnail is still being decoded.
    [[nodiscard]] bool thumbnailDecoding() const;
    // The record of no picture, while the file list has no selection: no thumbnail, no size,
    // every field of the record empty.
    void ShowEmptyRecord();

    // Editing and change tracking (tarvik_editing.cpp).
    void addcommand_Click();
    void sublist_DblClick();
    void removecommand_Click();
    void subjects_DblClick();
    void newsub_Click();
    void newsubj_LostFocus();
    void filename_Change();
    void picdescription_Change();
    void piclocation_Change();

    // Saving (tarvik_saving.cpp).
    void update_Click();

    // The live list (tarvik_live.cpp): a notice of the watcher starts the wait for a calm, at
    // whose end the folder is read again and its changes placed into the list.
    void folderWatcher_Changed();
    void followTimer_Timeout();

    // Undoing and redoing saves in the folder shown (tarvik_undo.cpp): Ctrl+Z, and Ctrl+Shift+Z
    // or Ctrl+Y.
    void undoSave_Triggered();
    void redoSave_Triggered();
    QAction *undoSave = nullptr;
    QAction *redoSave = nullptr;

    // Finding pictures (tarvik_filter.cpp): the filter box under the file list, last in the tab
    // order and outside the Tab cycle, Ctrl+F or a click to reach it, Escape in it to show all
    // again, and the count beside it.
    QLineEdit *filterbox = nullptr;
    QLabel *filtercount = nullptr;
    QAction *findPictures = nullptr;
    void filterbox_Change();
    void findPictures_Triggered();
    // Narrows the list to the pictures that carry the subject, or the location, as well.
    void showOnlySubject(const QString &subject);
    void showOnlyLocation(const QString &location);

    // Tidying the catalogue (tarvik_gardening.cpp): the context menus of "Available Subjects" and
    // of the location box, and a subject or location renamed or removed in every picture.
    void sublist_ContextMenu(const QPoint &position);
    void piclocation_ContextMenu(const QPoint &position);
    void renameEverywhere(const GardenChange &change);

    // The zoom view (tarvik_zoom.cpp).
    void Image1_Click();
    // The zoom view while it is loaded, shown or hidden; null before the first zoom.
    Form2 *zoomView() const;

    // The About window (tarvik_about.cpp).
    void Label8_Click();
    // The About window while it is open; null otherwise.
    frmAbout *aboutWindow() const;

    // Closing the window, which always closes: unloads the zoom view.
    void Form_Unload();

    // A folder, or a picture whose folder opens with it selected, named on the command line
    // (tarvik_commandline.cpp). What cannot be opened is reported and the folder shown stays.
    void openFromCommandLine(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void wireEvents();
    void applyTabOrder();
    // Accessible names, labels' buddies and Alt+letter shortcuts (tarvik_accessibility.cpp).
    void describeControls();

    // Rebuilds the known locations and subjects from the listed names (tarvik_lists.cpp).
    void RefreshLists();
    // Keeps the known lists and the filter's records up to date with a change of the listed
    // names, placed into the list without listing it afresh.
    void File1_ListedAboutToChange();
    void File1_ListedChanged(const ListedChange &change);
    // The extension box shows the last listed file's extension, as the known lists leave it.
    void showLastExtension();
    // Places renames the program made into the list; afterwards the location box's text is empty
    // and the extension box shows the last listed file's, as when the lists are built afresh.
    // `before` is the watcher's mark of the folder before the renames.
    void takeRenames(const QList<SavedRename> &renames, const std::optional<qint64> &before,
                     bool back = false);

    // The live list (tarvik_live.cpp): the watcher's notices of the folder shown, gathered into
    // one reading of the folder.
    void wireLiveList();
    void watchListedFolder();
    // Hides the folder and drive lists, which open and close together (tarvik_folders.cpp).
    void closeBrowseLists();

    // The filter box and the context menus (tarvik_filter.cpp, tarvik_gardening.cpp).
    void createFinding();
    void applyFilter();
    void showFilterCount();
    // The gardening actions for `value`, added to `menu`.
    void addGardening(QMenu *menu, const QString &value, bool subject);
    // Gives `change` a new value asked of the user; false when the user entered none.
    bool askNewValue(GardenChange &change);

    // Undo and redo (tarvik_undo.cpp): the shortcuts, the tooltip that tells them, the title.
    void wireUndo();
    // Undoes (`back`) or redoes a save in the folder shown.
    void stepThroughSaves(bool back);
    // Takes the renames of an undo or redo into the list and selects `name`, which loads its
    // record.
    void showRenamedFile(const QList<SavedRename> &renames, bool back, const QString &name,
                         const std::optional<qint64> &before);
    // The title tells `note` until the user acts or a few seconds have passed.
    void showTitleNote(const QString &note);
    void restoreTitle();
    // Opens `folder` through the folder box; false, with the box as it was, when it cannot be
    // listed (tarvik_commandline.cpp).
    bool openThroughFolderBox(const QString &folder);

    CatalogHost m_host;
    QString m_separator;
    bool m_changed = false;
    QPointer<Form2> m_form2;
    // Decodes the selected picture's thumbnail while the record is already being edited.
    ThumbnailDecoder *m_thumbnails = nullptr;
    // The thumbnail was clicked while it was being decoded: the zoom view opens once it is shown.
    bool m_zoomWhenDecoded = false;
    QPointer<frmAbout> m_about;
    // False while the selected picture's record has not been loaded in full (a step of the
    // selection failed): saving it then could write a wrong date into its name.
    bool m_recordComplete = false;
    // Set by every build of the known lists; lets start-up build them once.
    bool m_listsBuilt = false;
    // Every save since the start, to be undone and redone.
    SaveHistory m_history;
    // The window's own title, which a note after an undo or redo replaces for a while.
    QString m_title;
    QTimer *m_titleTimer = nullptr;
    // The filter of the filter box, and the listed records decoded for it.
    PictureFilter m_filter;
    PictureIndex m_index;
    // Whether the index was built from the names listed before the change being taken.
    bool m_indexFollows = false;
    // The known locations and subjects, counted.
    KnownValueCounts m_known;
    bool m_knownCounted = false;
    // The notices of the folder watcher, gathered: the reading waits for a short calm, and at
    // most a while after the first notice.
    QTimer *m_followTimer = nullptr;
    QElapsedTimer m_firstNotice;
    // The watcher's mark of the folder when the list last showed all of it: a notice that finds
    // it unchanged (the program's own renames, taken already) reads nothing.
    std::optional<qint64> m_folderShown;
    // The picture whose record is on show when another program took it away; a save of the
    // record then says what became of it.
    QString m_goneOnShow;
};
