// What a screen reader and the keyboard need of the window: a name for every control, each label
// the buddy of the field it names, and Alt+letter to reach the fields and press the buttons whose
// captions allow one. The captions' visible text stays as designed: the letters are given beside
// the captions, as shortcuts, not marked in them with "&". Each letter is translated with its
// caption, so that it stays one of the caption's letters.

#include "tarvik.h"

#include "catalogmessages.h"
#include "combobox.h"
#include "datepicker.h"
#include "drivelist.h"
#include "filelist.h"
#include "folderlist.h"
#include "imagebox.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>

using namespace Qt::StringLiterals;

void tarvik::describeControls()
{
    // A label's caption names its buddy (lists, which take no name from a buddy, are given it);
    // Alt+letter moves the focus there.
    const struct
    {
        QLabel *label;
        QWidget *field;
        QString keys;
    } labelled[] = {
        {N, filename, {}},
        {Label7, filetype, {}},
        {Label2, dtpick, tr("Alt+D", "date")},
        {Label3, piclocation, tr("Alt+L", "Location")},
        {Label4, picdescription, tr("Alt+E", "Description")},
        {Label5, sublist, tr("Alt+V", "Available Subjects")},
        {Label1, subjects, tr("Alt+P", "Picture Subjects")},
    };
    for (const auto &[label, field, keys] : labelled) {
        label->setBuddy(field);
        field->setAccessibleName(label->text());
        if (keys.isEmpty())
            continue;
        auto *shortcut = new QShortcut(QKeySequence(keys), this);
        connect(shortcut, &QShortcut::activated, field,
                [field] { field->setFocus(Qt::ShortcutFocusReason); });
    }

    // Buttons are named by their captions, but for those that say what they do only in signs.
    const struct
    {
        QPushButton *button;
        QString name;
        QString keys;
    } buttons[] = {
        {browse, tr("Browse folders"), tr("Alt+B", "browse...")},
        {addcommand, tr("Add subject"), tr("Alt+A", "Add >>")},
        {removecommand, tr("Remove subject"), tr("Alt+R", "<<Remove")},
        {newsub, tr("Add new subject"), tr("Alt+N", " Add New")},
        {update, {}, tr("Alt+S", "Save Changes")},
    };
    for (const auto &[button, name, keys] : buttons) {
        if (!name.isEmpty())
            button->setAccessibleName(name);
        button->setShortcut(QKeySequence(keys));
    }

    // The controls without a caption of their own.
    directory->setAccessibleName(tr("Folder"));
    Drive1->setAccessibleName(tr("Drives"));
    Dir1->setAccessibleName(tr("Folders"));
    File1->setAccessibleName(tr("Pictures"));
    Image1->setAccessibleName(tr("Thumbnail"));
    Image1->setAccessibleDescription(Label6->text());
    newsubj->setAccessibleName(tr("New subject"));
    Label8->setAccessibleName(tr("About"));

    // On Linux a combo box is read by its text: its description says what it is.
    for (QComboBox *combo : std::initializer_list<QComboBox *>{Drive1, piclocation})
        combo->setAccessibleDescription(combo->accessibleName());
}

void tarvik::wireKeys()
{
    // Window-wide keys: each is told in the tooltip of the control it acts on.
    const auto action = [this](const QString &name, const QKeySequence &key) {
        auto *made = new QAction(this);
        made->setObjectName(name);
        made->setShortcut(key);
        made->setShortcutContext(Qt::WindowShortcut);
        addAction(made);
        return made;
    };
    showAbout = action(u"showAbout"_s, QKeySequence::HelpContents);
    connect(showAbout, &QAction::triggered, this, &tarvik::Label8_Click);
    Label8->setToolTip(tr("About this program (F1)"));

    editTitle = action(u"editTitle"_s, QKeySequence(Qt::Key_F2));
    editTitle->setText(CatalogMessages::editTitle());
    connect(editTitle, &QAction::triggered, this, &tarvik::editTitle_Triggered);
    filename->setToolTip(tr("The picture's title: F2, or \"Edit Title...\" in the context menu of "
                            "the pictures or of the thumbnail, changes it."));

    contextMenuKey = action(u"contextMenuKey"_s, QKeySequence(Qt::SHIFT | Qt::Key_F10));
    connect(contextMenuKey, &QAction::triggered, this, &tarvik::contextMenuKey_Triggered);

    for (QWidget *picture : std::initializer_list<QWidget *>{File1, Image1})
        picture->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(File1, &QWidget::customContextMenuRequested, this, &tarvik::File1_ContextMenu);
    connect(Image1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { showPictureMenu(Image1->mapToGlobal(position)); });
    File1->setToolTip(CatalogMessages::fileListTip());

    setAcceptDrops(true);
}

void tarvik::contextMenuKey_Triggered()
{
    // As the Menu key: a context menu for the control with the focus, at its current item.
    QWidget *focused = focusWidget();
    if (!focused)
        return;
    QPoint position = focused->rect().center();
    if (auto *view = qobject_cast<QAbstractItemView *>(focused)) {
        const QRect current = view->visualRect(view->currentIndex());
        focused = view->viewport();
        position = current.isValid() ? current.center() : QPoint(1, 1);
    }
    QContextMenuEvent event(QContextMenuEvent::Keyboard, position, focused->mapToGlobal(position));
    QCoreApplication::sendEvent(focused, &event);
}

void tarvik::dragEnterEvent(QDragEnterEvent *event)
{
    // A picture dragged out of the list or the thumbnail and let go over the window stays put.
    if (event->source())
        return;
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.first().isLocalFile())
        event->acceptProposedAction();
}

void tarvik::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    openFromCommandLine(urls.first().toLocalFile());
}
