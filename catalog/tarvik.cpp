/*
 * Builds the catalog window, a fixed-size window of controls placed at set pixel positions, and
 * connects their signals to the window's handlers. The constructor runs its setup steps in a set
 * order: controls, signal wiring, tab order, descriptions, keys, the filter, the camera actions,
 * record copying and the contact sheet, and last Form_Load. Form_Load puts the remembered folder
 * into the folder box. The CatalogContext, made from the host's file service, watcher, journal and
 * camera reader, supplies the folder model, the field separator, the rename pipeline and the disk
 * follower whose signals the window follows. eventFilter handles the keys, clicks and focus
 * changes that the child controls' own signals do not give.
 */
#include "tarvik.h"

#include "catalogcontext.h"
#include "catalogmessages.h"
#include "combobox.h"
#include "completinglineedit.h"
#include "contactsheet.h"
#include "datepicker.h"
#include "designfont.h"
#include "diskfollower.h"
#include "drivelist.h"
#include "filelist.h"
#include "folderlist.h"
#include "form2.h"
#include "frmabout.h"
#include "imagebox.h"
#include "messagereporter.h"
#include "picturerecord.h"
#include "renamepipeline.h"
#include "settingsstore.h"
#include "sharedsubjectdelegate.h"
#include "thumbnail.h"
#include "thumbnaildecoder.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

// Sets the object name, the geometry in window pixels and the font, and returns the same pointer
// with its own type, so that each design helper can wrap a new control of any type in one
// expression.
template<typename Control>
Control *placeControl(Control *control, const QString &name, int left, int top, int width,
                      int height, const QFont &font)
{
    control->setObjectName(name);
    control->setGeometry(left, top, width, height);
    control->setFont(font);
    return control;
}

QLabel *designLabel(QWidget *parent, const QString &name, const QString &caption, int left, int top,
                    int width, int height, const QFont &font)
{
    return placeControl(new QLabel(caption, parent), name, left, top, width, height, font);
}

// Disabled boxes show text the user cannot edit, such as the folder, the file name and the file
// type.
QLineEdit *designTextBox(QWidget *parent, const QString &name, const QString &text, bool enabled,
                         int left, int top, int width, int height, const QFont &font)
{
    auto *box = placeControl(new QLineEdit(text, parent), name, left, top, width, height, font);
    box->setEnabled(enabled);
    return box;
}

// Counts both the main Return key and the keypad Enter key as Enter.
bool isEnterKey(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

QPushButton *designButton(QWidget *parent, const QString &name, const QString &caption, int left,
                          int top, int width, int height, const QFont &font)
{
    auto *pushButton =
        placeControl(new QPushButton(caption, parent), name, left, top, width, height, font);
    // A focused button does not become the default, so only "Save Changes", which createControls
    // makes the default, takes the Enter key.
    pushButton->setAutoDefault(false);
    return pushButton;
}

} // namespace

// The context is made with this window as its parent. The host is kept as m_host, and later steps
// reach the file service, picture loader, settings and reporter through it.
tarvik::tarvik(const CatalogHost &host, QWidget *parent)
    : QWidget(parent), m_host(host),
      m_context(new CatalogContext(host.files, host.watcher, host.journal, host.camera, this))
{
    setObjectName(u"tarvik"_s);
    setWindowTitle(tr("Tarvik tool"));
    // Only the title bar, system menu and close button are asked for. With the fixed size this
    // keeps the window at the one layout its controls were placed for.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(521, 550);
    QPalette windowPalette = palette();
    // The window background takes the menu palette's window colour. setAutoFillBackground is what
    // makes the widget paint that colour.
    windowPalette.setColor(QPalette::Window,
                           QApplication::palette("QMenu").color(QPalette::Window));
    setPalette(windowPalette);
    setAutoFillBackground(true);

    // Each step works on what the ones before it made: the connections need the controls, and
    // Form_Load comes last because the folder text it sets goes through directory_Change, which
    // wireEvents has connected.
    createControls();
    wireEvents();
    applyTabOrder();
    describeControls();
    wireKeys();
    createFinding();
    createCameraActions();
    createRecordCopying();
    createContactSheet();
    Form_Load();
}

tarvik::~tarvik()
{
    // The controls are destroyed after this window's own part, and some tell of their last
    // changes as they go (a list emptied, a text cleared): none of that reaches a handler here.
    for (QObject *control : findChildren<QObject *>())
        QObject::disconnect(control, nullptr, this, nullptr);
    // The contact sheet draws through the list, the context and the pool of its thumbnails: it
    // goes before them.
    delete m_sheet;
    delete m_form2;
    delete m_about;
}

void tarvik::createControls()
{
    // The regular font for most controls and the bold one for captions; the About link uses a
    // third, larger bold font.
    const QFont regular = DesignFont();
    const QFont bold = DesignFont(8.25, true);

    // The thumbnail and the hint under it lie beneath the browse lists, which cover them when
    // shown: create them first so that the lists stack above.
    Image1 = new ImageBox(this);
    Image1->setObjectName(u"Image1"_s);
    Image1->place(thumbnailBox);
    // Decodes thumbnails through the host's picture loader; the results come back through Decoded,
    // which wireEvents connects to thumbnails_Decoded.
    m_thumbnails = new ThumbnailDecoder(m_host.pictures, this);

    directory = designTextBox(this, u"directory"_s, QString(), false, 32, 24, 417, 25, regular);
    browse = designButton(this, u"browse"_s, tr("browse..."), 456, 24, 57, 25, regular);
    browse->setToolTip(tr("Choose another folder: the arrow keys move in the folder list, Enter "
                          "opens the folder chosen."));

    // The file list shows the context's folder model and lists only names that match
    // picturePattern.
    File1 = placeControl(new FileList(m_context->folder(), this), u"File1"_s, 216, 56, 305, 214,
                         regular);
    File1->setPattern(picturePattern.toString());

    Label6 =
        designLabel(this, u"Label6"_s, tr("Click on image to zoom view"), 24, 256, 185, 17, bold);
    lblsize = designLabel(this, u"lblsize"_s, tr("picture size"), 0, 272, 209, 17, regular);
    N = designLabel(this, u"N"_s, tr("File Name"), 16, 296, 65, 17, bold);
    filename = designTextBox(this, u"filename"_s, u"Text1"_s, false, 80, 296, 249, 19, bold);
    Label7 = designLabel(this, u"Label7"_s, tr("File type"), 368, 296, 65, 17, bold);
    filetype = designTextBox(this, u"filetype"_s, u"Text1"_s, false, 432, 296, 89, 19, regular);

    Label2 = designLabel(this, u"Label2"_s, tr("date"), 40, 320, 41, 17, bold);
    dtpick = placeControl(new DatePicker(this), u"dtpick"_s, 80, 320, 89, 17, regular);
    dtpick->setDisplayFormat(u"yyyy-MM-dd"_s);
    // As wide as the control allows: years 100 to 9999.
    dtpick->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    dtpick->setCalendarPopup(true);
    dtpick->setDate(QDate(2001, 4, 7));

    Label3 = designLabel(this, u"Label3"_s, tr("Location"), 192, 320, 57, 17, bold);
    piclocation = placeControl(new ComboBox(this), u"piclocation"_s, 256, 320, 249, 21, regular);
    piclocation->setText(u"piclocation"_s);
    piclocation->setToolTip(tr("The picture's location. Typing offers the locations of the "
                               "folder's pictures; Enter or Tab accepts the one offered. The "
                               "list shows first, above a line, the locations of pictures taken "
                               "near this one, by the GPS positions their cameras wrote."));

    Label4 = designLabel(this, u"Label4"_s, tr("Description"), 0, 344, 65, 17, bold);
    picdescription =
        designTextBox(this, u"picdescription"_s, QString(), true, 72, 344, 449, 19, regular);

    Label5 = designLabel(this, u"Label5"_s, tr("Available Subjects"), 8, 368, 169, 17, bold);
    Label1 = designLabel(this, u"Label1"_s, tr("Picture Subjects"), 344, 368, 145, 17, bold);
    sublist = placeControl(new QListWidget(this), u"sublist"_s, 0, 384, 185, 160, regular);
    subjects = placeControl(new QListWidget(this), u"subjects"_s, 336, 384, 185, 160, regular);
    // Uniform item sizes let each list lay out its rows without measuring every item.
    for (QListWidget *list : {sublist, subjects})
        list->setUniformItemSizes(true);
    // Of several pictures selected, a subject that only some of them hold says how many.
    subjects->setItemDelegate(new SharedSubjectDelegate(subjects));

    addcommand = designButton(this, u"addcommand"_s, tr("Add >>"), 224, 368, 73, 25, regular);
    removecommand =
        designButton(this, u"removecommand"_s, tr("<<Remove"), 224, 400, 73, 25, regular);
    newsub = designButton(this, u"newsub"_s, tr(" Add New"), 224, 432, 73, 25, regular);
    // Completes from the known subjects in a list under it; only what the user takes from the
    // list changes what was typed.
    newsubj = placeControl(new CompletingLineEdit(sublist->model(), this), u"newsubj"_s, 208, 464,
                           105, 19, regular);
    newsubj->setToolTip(tr("A new subject for the picture: Enter adds it and leaves the box ready "
                           "for the next; Enter in the empty box saves. Leaving the box adds "
                           "what it holds. Known subjects are listed under the box as you type: "
                           "Enter, Tab or a click takes the one chosen."));
    update = designButton(this, u"update"_s, tr("Save Changes"), 208, 496, 105, 25, bold);
    // The default button takes Enter from anywhere in the window that does not keep the key for
    // itself; the new-subject box passes Enter on only when it is empty.
    update->setDefault(true);

    Label8 = designLabel(this, u"Label8"_s, tr("About?"), 232, 528, 73, 17, DesignFont(9.75, true));
    Label8->setCursor(Qt::PointingHandCursor);
    QPalette linkPalette = Label8->palette();
    // Drawn in the highlight colour with a pointing cursor so that it reads as a link; a label
    // sends no click signal, so eventFilter handles the click.
    linkPalette.setColor(QPalette::WindowText, linkPalette.color(QPalette::Highlight));
    Label8->setPalette(linkPalette);

    // In the free space between the file name and "File type".
    QFont markFont = DesignFont();
    markFont.setItalic(true);
    // Sits between the file name and "File type", and starts hidden. Its accessible name repeats
    // the tooltip so that screen readers say what the mark means.
    unsavedmark = designLabel(this, u"unsavedmark"_s, CatalogMessages::unsavedMark(), 330, 296, 37,
                              17, markFont);
    unsavedmark->setToolTip(CatalogMessages::unsavedMarkTip());
    unsavedmark->setAccessibleName(CatalogMessages::unsavedMarkTip());
    unsavedmark->hide();

    // The browse lists open over the folder box and the thumbnail.
    Drive1 = placeControl(new DriveList(m_host.files, this), u"Drive1"_s, 0, 32, 217, 21, regular);
    Dir1 = placeControl(new FolderList(m_host.files, this), u"Dir1"_s, 0, 56, 217, 171, regular);
    Drive1->hide();
    Dir1->hide();

    // The three lists open at the process's current folder; the drive list chooses the drive
    // that holds it.
    const QString current = QDir::currentPath();
    // Each of the three failures is reported on its own, and the window goes on being built
    // whatever fails.
    if (const Status listed = File1->setPath(current); !listed)
        m_host.reporter.report(listed.error());
    if (const Status shown = Dir1->setPath(current); !shown)
        m_host.reporter.report(shown.error());
    if (const Status drives = Drive1->Refresh(); !drives)
        m_host.reporter.report(drives.error());
}

void tarvik::wireEvents()
{
    // Browsing, the folder box, the file list, and the context's known values, renames and disk
    // following come first. The subject buttons and the record fields follow.
    connect(browse, &QPushButton::clicked, this, &tarvik::browse_Click);
    connect(Drive1, &DriveList::Change, this, &tarvik::Drive1_Change);
    connect(Drive1, &DriveList::LostFocus, this, &tarvik::Drive1_LostFocus);
    connect(Dir1, &FolderList::Change, this, &tarvik::Dir1_Change);
    connect(Dir1, &FolderList::LostFocus, this, &tarvik::Dir1_LostFocus);
    connect(Dir1, &FolderList::Open, this, &tarvik::Dir1_Open);
    connect(directory, &QLineEdit::textChanged, this, &tarvik::directory_Change);
    connect(File1, &FileList::Click, this, &tarvik::File1_Click);
    connect(m_context, &CatalogContext::knownValuesEdited, this, &tarvik::knownValues_Edited);
    connect(&m_context->renames(), &RenamePipeline::renamed, this, &tarvik::renames_Renamed);
    connect(&m_context->follower(), &DiskFollower::aboutToFollow, this,
            &tarvik::follower_AboutToFollow);
    connect(&m_context->follower(), &DiskFollower::followed, this, &tarvik::follower_Followed);

    connect(addcommand, &QPushButton::clicked, this, &tarvik::addcommand_Click);
    connect(removecommand, &QPushButton::clicked, this, &tarvik::removecommand_Click);
    connect(newsub, &QPushButton::clicked, this, &tarvik::newsub_Click);
    connect(sublist, &QListWidget::itemDoubleClicked, this, &tarvik::sublist_DblClick);
    connect(subjects, &QListWidget::itemDoubleClicked, this, &tarvik::subjects_DblClick);
    // Events go to eventFilter: key and focus events of the new-subject box, clicks on the About
    // label, and mouse events of the two subject lists, which arrive at their viewports rather
    // than at the lists themselves.
    newsubj->installEventFilter(this);
    Label8->installEventFilter(this);
    sublist->viewport()->installEventFilter(this);
    subjects->viewport()->installEventFilter(this);
    connect(filename, &QLineEdit::textChanged, this, &tarvik::filename_Change);
    connect(picdescription, &QLineEdit::textChanged, this, &tarvik::picdescription_Change);
    connect(piclocation, &ComboBox::Change, this, &tarvik::piclocation_Change);
    connect(update, &QPushButton::clicked, this, &tarvik::update_Click);
    connect(Image1, &ImageBox::Click, this, &tarvik::Image1_Click);
    connect(m_thumbnails, &ThumbnailDecoder::Decoded, this, &tarvik::thumbnails_Decoded);
    // Every change of a field may make or end edits not saved yet.
    for (QLineEdit *box : {filename, picdescription, newsubj})
        connect(box, &QLineEdit::textChanged, this, &tarvik::showEditState);
    connect(piclocation, &QComboBox::currentTextChanged, this, &tarvik::showEditState);
    connect(dtpick, &QDateEdit::dateChanged, this, &tarvik::showEditState);
    QAbstractItemModel *picked = subjects->model();
    connect(picked, &QAbstractItemModel::rowsInserted, this, &tarvik::showEditState);
    connect(picked, &QAbstractItemModel::rowsRemoved, this, &tarvik::showEditState);
    connect(picked, &QAbstractItemModel::modelReset, this, &tarvik::showEditState);
    connect(picked, &QAbstractItemModel::dataChanged, this, &tarvik::showEditState);
    wireUndo();
}

// Returns true for an event it consumes; every other event goes on to QWidget::eventFilter. The
// About click counts only when the left button is released inside the label, so a press that is
// dragged off the label does nothing.
bool tarvik::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label8 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        Label8->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
        Label8_Click();
        return true;
    }
    // The tooltip event is consumed in both cases, so an empty camera description hides any
    // tooltip instead of letting the default one show.
    if (watched == Image1 && event->type() == QEvent::ToolTip) {
        const QString description = cameraDescription();
        if (description.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), description, Image1);
        return true;
    }
    // Only the left button's double-click copies or removes a subject.
    if ((watched == sublist->viewport() || watched == subjects->viewport()) &&
        event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return true;
    // Enter in the new-subject box adds what it holds and leaves the box ready for the next
    // subject; Enter in the empty box goes on to the window, which saves.
    if (watched == newsubj && event->type() == QEvent::KeyPress &&
        isEnterKey(*static_cast<QKeyEvent *>(event)) && !newsubj->text().isEmpty()) {
        newsub_Click();
        return true;
    }
    // The focus leaving the new-subject box for another control of this window; not the whole
    // window losing the focus to another program or a popup.
    if (watched == newsubj && event->type() == QEvent::FocusOut) {
        // Leaving the box with text in it adds that text as a subject, except when the whole
        // window loses focus or a popup opens.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            newsubj_LostFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void tarvik::applyTabOrder()
{
    // Each control is chained to the next, and the folder and drive browse lists come last.
    const QList<QWidget *> order{File1,   dtpick,   piclocation, picdescription, newsubj,
                                 update,  browse,   addcommand,  removecommand,  newsub,
                                 sublist, subjects, Dir1,        Drive1};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

// Resets m_changed, then reads the remembered folder from the settings store, with an empty string
// as the default. A failed read is reported and leaves the folder box as it is.
void tarvik::Form_Load()
{
    m_changed = false;

    Result<QString> remembered =
        m_host.settings.read(settingsApplication, settingsSection, settingsKey, QString());
    // The known values are cleared before the folder text is set, so that a folder which opens
    // builds them again from its own names.
    m_context->forgetKnownValues();
    if (!remembered)
        m_host.reporter.report(remembered.error());
    else
        directory->setText(remembered.value());

    // A remembered folder that opened had its known lists built on the way; building them again
    // from the same names would give the same lists.
    if (!m_context->knownValuesCollected())
        RefreshLists();
}

// The separator between fields in a file name comes from the context and is the same one
// PlanGardening and the record parser are given.
QString tarvik::fieldSeparator() const
{
    return m_context->separator();
}
