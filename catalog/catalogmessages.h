#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The sentences the catalog window tells the user itself, each through tr(). Failures of the host
// services reach the user in the services' own words. Names are given as shown.
class CatalogMessages
{
    Q_DECLARE_TR_FUNCTIONS(CatalogMessages)

public:
    // The date in a picture's name lies outside the dates the date box can hold.
    [[nodiscard]] static QString dateCannotBeShown(const QString &date, const QString &name,
                                                   const QString &earliest, const QString &latest);
    // A save refused because the name is not UTF-8 text.
    [[nodiscard]] static QString notSavedStrayBytes(const QString &name);
    // A save refused because the record was not read in full.
    [[nodiscard]] static QString notSavedIncomplete(const QString &name);

    // The question before a save that would drop `dropped`, texts of `name` that the fields cannot
    // show, by giving the file the name `newName`; and its two answers.
    [[nodiscard]] static QString saveDropsText(const QString &name, const QStringList &dropped,
                                               const QString &newName);
    [[nodiscard]] static QString saveAnyway();
    [[nodiscard]] static QString keepTheName();

    // The "Save Changes" button's tooltip, which tells the keys.
    [[nodiscard]] static QString saveTip();
    // An undo or redo of a save refused; `failure` is the sentence that says why.
    [[nodiscard]] static QString notUndone(const QString &failure);
    [[nodiscard]] static QString notRedone(const QString &failure);
    // The file `name` reached under the other spelling `current`.
    [[nodiscard]] static QString renamedSince(const QString &name, const QString &current);
    // What the window title says for a few seconds after Ctrl+Z, Ctrl+Shift+Z or Ctrl+Y.
    [[nodiscard]] static QString titleNote(const QString &title, const QString &note);
    [[nodiscard]] static QString undone(const QString &name);
    [[nodiscard]] static QString redone(const QString &name);
    [[nodiscard]] static QString nothingToUndo();
    [[nodiscard]] static QString nothingToRedo();
    // A picture named on the command line that is not there.
    [[nodiscard]] static QString noSuchPicture(const QString &path);
};
