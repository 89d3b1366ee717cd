// What a screen reader and the keyboard need of the window: a name for every control, each label
// the buddy of the field it names, and Alt+letter to reach the fields and press the buttons whose
// captions allow one. The captions' visible text stays as designed: the letters are given beside
// the captions, as shortcuts, not marked in them with "&". Each letter is translated with its
// caption, so that it stays one of the caption's letters.

#include "tarvik.h"

#include "combobox.h"
#include "datepicker.h"
#include "drivelist.h"
#include "filelist.h"
#include "folderlist.h"
#include "imagebox.h"

#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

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
