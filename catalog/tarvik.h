#pragma once

#include "camerametadata.h"
#include "cataloghost.h"
#include "gardeningplan.h"
#include "knownvaluecounts.h"
#include "picture.h"
#include "picturerecord.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <atomic>
#include <functional>
#include <optional>

class CatalogContext;
class ComboBox;
class ContactSheet;
class ThumbnailPool;
class QThreadPool;
class DriveList;
class FileList;
class FolderList;
class ImageBox;
class DatePicker;
class Form2;
class frmAbout;
class QAction;
struct RecordEdit;
struct SharedRecord;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPoint;
class QPushButton;
class ThumbnailDecoder;
class TitleNote;
struct GardenChange;

// The catalog window: the pictures of one folder, the selected picture's thumbnail and the record
// decoded from its file name. A presenter: it owns the controls and applies what the models of its
// context say (the folder model, the disk follower, the rename pipeline); the data lives there.
class tarvik : public QWidget
{
    Q_OBJECT

public:
    // Where the date on show comes from: the name, the camera, or the file's time.
    enum class DateSource
    {
        Name,
        Taken,
        FileTime,
    };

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
    // Beside the file name, in the design's free space: shown while the record shown has edits
    // not saved yet.
    QLabel *unsavedmark = nullptr;

    // Start-up: restores the remembered folder and builds the known lists.
    void Form_Load();

    // Folders (tarvik_folders.cpp).
    void browse_Click();
    void Drive1_Change();
    void Dir1_Change();
    void Dir1_LostFocus();
    void directory_Change();

    // Selection (tarvik_selection.cpp).
    void File1_Click();
    // Whether the selected picture's thumbnail is still being decoded.
    [[nodiscard]] bool thumbnailDecoding() const;

    // Editing and change tracking (tarvik_editing.cpp).
    void addcommand_Click();
    void sublist_DblClick();
    void removecommand_Click();
    void subjects_DblClick();
    void newsub_Click();
    void newsubj_LostFocus();
    // Adds `subject` to the record shown; of several pictures selected, to all of them.
    void addSubject(const QString &subject);
    void filename_Change();
    void picdescription_Change();
    void piclocation_Change();

    // Saving (tarvik_saving.cpp).
    void update_Click();

    // The title, read-only in its box so that a camera name never becomes a title by a slip: F2, or
    // "Edit Title..." in the file list's context menu, asks for a new one (tarvik_editing.cpp).
    QAction *editTitle = nullptr;
    // F1 opens the About window, as a click on "About?" does; Shift+F10 opens the context menu of
    // the control with the focus, as the Menu key does (tarvik_accessibility.cpp).
    QAction *showAbout = nullptr;
    QAction *contextMenuKey = nullptr;

    // Undoing and redoing saves in the folder shown (tarvik_undo.cpp): Ctrl+Z, and Ctrl+Shift+Z
    // or Ctrl+Y.
    QAction *undoSave = nullptr;
    QAction *redoSave = nullptr;

    // What the camera wrote into the picture (tarvik_camera.cpp): the date box takes the date the
    // picture was taken where its name holds none; the thumbnail's tooltip tells the camera, the
    // lens, the exposure and the size; "Take Subjects from the Picture" (context menus of the
    // pictures, the thumbnail and both subject lists) adds the keywords other photo programs
    // wrote into it, as one save.
    QAction *takeSubjects = nullptr;
    void takeSubjects_Triggered();

    // Finding pictures (tarvik_filter.cpp): the filter box under the file list, last in the tab
    // order and outside the Tab cycle, Ctrl+F or a click to reach it, Escape in it to show all
    // again, and the count beside it.
    QLineEdit *filterbox = nullptr;
    QLabel *filtercount = nullptr;
    QAction *findPictures = nullptr;
    // Narrows the list to the pictures that carry the subject, or the location, as well.
    void showOnlySubject(const QString &subject);
    void showOnlyLocation(const QString &location);

    // Tidying the catalogue (tarvik_gardening.cpp): a subject or location renamed or removed in
    // every picture, from the context menus of "Available Subjects" and of the location box.
    void renameEverywhere(const GardenChange &change);
    // Offers each step of many renames that was cut off (the program killed, the power lost) to
    // finish, put back or leave as is; the program calls it once, after the window is shown.
    void offerCutOffSteps();

    // Several pictures selected together (tarvik_several.cpp): the fields show what their records
    // share, and "Save Changes" writes what the user changed into all of them as one step of the
    // undo history. Ctrl+Shift+C copies the record of the picture with the focus; Ctrl+Shift+V asks
    // which of its fields to paste onto the pictures selected, as one such save.
    QAction *copyRecord = nullptr;
    QAction *pasteRecord = nullptr;
    void copyRecord_Triggered();
    void pasteRecord_Triggered();

    // The contact sheet (tarvik_sheet.cpp): the pictures of the list as a grid of thumbnails in a
    // window of its own, over the list's own selection; Ctrl+T, or "Contact Sheet" in the context
    // menu of the pictures, opens it.
    QAction *showContactSheet = nullptr;
    void showContactSheet_Triggered();
    // The contact sheet while it is open; null otherwise.
    ContactSheet *contactSheet() const;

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
    // A folder or a picture dropped on the window opens as one named on the command line.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void createControls();
    void wireEvents();
    void applyTabOrder();
    // Accessible names, labels' buddies and Alt+letter shortcuts (tarvik_accessibility.cpp).
    void describeControls();
    // The camera's metadata (tarvik_camera.cpp).
    void createCameraActions();
    // What the camera wrote into the picture at `path`, read once for the record shown; none
    // without a reader, empty where it cannot be read.
    [[nodiscard]] std::optional<CameraMetadata> readCamera(const QString &path);
    // The date the camera took the picture, where it tells and the date box can show it.
    [[nodiscard]] std::optional<QDate>
    cameraDate(const std::optional<CameraMetadata> &metadata) const;
    // Says in the date box's tooltip where the date on show comes from; none for no record.
    void tellDateSource(std::optional<DateSource> source);
    // The thumbnail's tooltip: what the camera says of the picture on show.
    [[nodiscard]] QString cameraDescription();
    // Offers first in the location box's list the locations of the folder's pictures taken near
    // the picture on show, by their GPS positions (`read` when its metadata was read already);
    // never fills the box.
    void offerNearbyLocations(const std::optional<CameraMetadata> &read);

    // Folders (tarvik_folders.cpp): Enter in the folder list, the drive list losing the focus.
    void Dir1_Open();
    void Drive1_LostFocus();
    // Hides the folder and drive lists, which open and close together.
    void closeBrowseLists();

    // The selected picture's thumbnail, decoded off the window's thread, shown once it is
    // (tarvik_selection.cpp).
    void thumbnails_Decoded(const Result<PictureRef> &loaded);
    // The record of no picture, while the file list has no selection: no thumbnail, no size,
    // every field of the record empty.
    void ShowEmptyRecord();
    // Shows the thumbnail and the record of the listed picture `name`.
    void showRecordOf(const QString &name);

    // Several pictures selected together (tarvik_several.cpp).
    void createRecordCopying();
    // The contact sheet's action, and the desktop's thumbnails following renames
    // (tarvik_sheet.cpp).
    void createContactSheet();
    // Shows `shared`, what the records of `names` share, with the thumbnail of `focused`.
    void showSelectionRecord(const QStringList &names, const QString &focused,
                             const SharedRecord &shared);
    // The same for the pictures selected in the file list; one selected, or none, is shown as
    // one picture's record, or none.
    void showSelectedRecords(const QString &focused);
    // A field shows a selection's own values again, for one picture's record.
    void clearSelectionMarks();
    // What the user changed in the fields of the selection shown.
    [[nodiscard]] RecordEdit editFromFields() const;
    // Saves the edits of the selection shown; false, said to the user, where a picture was not
    // saved.
    bool saveSelection();
    // Makes `edit` to the records of `names` as one step of renames, and shows them again, still
    // selected, under their new names; false, said to the user, where a picture was not saved.
    bool saveEditTo(const QStringList &names, const QString &focused, const RecordEdit &edit);

    // Edits not saved yet (tarvik_unsaved.cpp). The record the fields hold, for the file `name`.
    [[nodiscard]] PictureRecord recordFromFields(const QString &name) const;
    // Whether the user changed the record shown since it was loaded or saved.
    [[nodiscard]] bool hasUnsavedEdits() const;
    // Before a step that would drop such edits: asks whether to save them. False when the user
    // cancels, or the save failed: the step is then not taken.
    bool settleUnsavedEdits();
    void showEditState();
    void restoreLoadedRecord();
    // Selects the entry `name`, or none, without loading a record.
    void selectQuietly(const QString &name);
    void selectShownQuietly();
    // Saves the record shown to the file listed as `listed`; false, said to the user, when it
    // was not saved (tarvik_saving.cpp).
    bool saveRecord(const QString &listed);

    // The window-wide keys and the pictures' context menus (tarvik_accessibility.cpp).
    void wireKeys();
    void editTitle_Triggered();
    void File1_ContextMenu(const QPoint &position);
    void showPictureMenu(const QPoint &globalPosition);
    void contextMenuKey_Triggered();

    // The known lists (tarvik_lists.cpp): built afresh from the listed names, and edited as the
    // names change.
    void RefreshLists();
    void knownValues_Edited(const QList<KnownValueCounts::Edit> &edits);
    // The extension box shows the last listed file's extension, as the known lists leave it.
    void showLastExtension();
    // The program renamed files of the folder shown: the extension box shows the last listed
    // file's, as when the lists are built afresh.
    void renames_Renamed();
    // After a step of renames that kept no edits: selects the entry at `row`, or none, and shows
    // the record that goes with it; `shownBefore` is the name on show before the step.
    void showRecordAfterRenames(int row, const QString &shownBefore);
    // Runs renames in many pictures under a progress box that can stop them; where they are in the
    // folder shown, then shows the record on show again under its new name.
    using RenameRun =
        std::function<Result<GardeningRun>(const GardeningProgress &, const std::atomic<bool> &)>;
    Result<GardeningRun> runRenames(const QString &doing, qsizetype count, bool inShownFolder,
                                    const RenameRun &renames);

    // The live list (tarvik_live.cpp): another program changed the folder shown, and the model
    // placed the changes. The record on show stays; should its picture have gone, a save of it
    // says what became of it.
    void follower_AboutToFollow();
    void follower_Followed();

    // The filter box and the context menus (tarvik_filter.cpp, tarvik_gardening.cpp).
    void createFinding();
    void filterbox_Change();
    void findPictures_Triggered();
    void applyFilter();
    void showFilterCount();
    void sublist_ContextMenu(const QPoint &position);
    void piclocation_ContextMenu(const QPoint &position);
    // The gardening actions for `value`, added to `menu`.
    void addGardening(QMenu *menu, const QString &value, bool subject);
    // Gives `change` a new value asked of the user; false when the user entered none.
    bool askNewValue(GardenChange &change);

    // Undo and redo (tarvik_undo.cpp): the shortcuts, the tooltip that tells them, the title.
    void wireUndo();
    void undoSave_Triggered();
    void redoSave_Triggered();
    // Undoes (`back`) or redoes a save in the folder shown, and selects its file.
    void stepThroughSaves(bool back);

    // Opens `folder` through the folder box; false, with the box as it was, when it cannot be
    // listed (tarvik_commandline.cpp).
    bool openThroughFolderBox(const QString &folder);

    CatalogHost m_host;
    // The models the window presents, and what is current.
    CatalogContext *m_context;
    // Whether the record shown is to be saved.
    bool m_changed = false;
    // Decodes the selected picture's thumbnail while the record is already being edited.
    ThumbnailDecoder *m_thumbnails = nullptr;
    // The thumbnail was clicked while it was being decoded: the zoom view opens once it is shown.
    bool m_zoomWhenDecoded = false;
    QPointer<Form2> m_form2;
    QPointer<ContactSheet> m_sheet;
    // Decodes the contact sheet's thumbnails; made with the first sheet.
    ThumbnailPool *m_sheetThumbnails = nullptr;
    // Moves the desktop's thumbnails of renamed pictures, one rename after the other.
    QThreadPool *m_thumbnailMoves = nullptr;
    QPointer<frmAbout> m_about;
    // The window's title, which tells for a while what an undo or redo did.
    TitleNote *m_titleNote = nullptr;
};
