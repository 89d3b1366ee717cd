#pragma once

#include "tarvik.h"

#include <QCoreApplication>
#include <QSize>
#include <QString>
#include <QStringList>

#include <utility>

struct GardenChange;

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
    // The question before a step that would drop edits of the record of `name` not saved yet.
    [[nodiscard]] static QString unsavedEdits(const QString &name);
    // The mark beside the file name while the record shown has such edits, and its tooltip.
    [[nodiscard]] static QString unsavedMark();
    [[nodiscard]] static QString unsavedMarkTip();
    // The title editor's question, and its entry in the file list's context menu.
    [[nodiscard]] static QString newTitlePrompt();
    [[nodiscard]] static QString editTitle();
    [[nodiscard]] static QString keepTheName();

    // The "Save Changes" button's tooltip, which tells the keys.
    [[nodiscard]] static QString saveTip();
    // What the window title says for a few seconds after Ctrl+Z, Ctrl+Shift+Z or Ctrl+Y.
    [[nodiscard]] static QString titleNote(const QString &title, const QString &note);
    [[nodiscard]] static QString undone(const QString &name);
    [[nodiscard]] static QString redone(const QString &name);
    // A picture named on the command line that is not there.
    [[nodiscard]] static QString noSuchPicture(const QString &path);

    // What the title says after a step of `count` renames was undone or redone.
    [[nodiscard]] static QString undoneMany(qsizetype count);
    [[nodiscard]] static QString redoneMany(qsizetype count);

    // The filter box: what it takes, and how many of the listed pictures it shows.
    [[nodiscard]] static QString filterPlaceholder();
    [[nodiscard]] static QString filterTip();
    [[nodiscard]] static QString filterCount(qsizetype shown, qsizetype total);

    // The context menus of the subjects and the location.
    [[nodiscard]] static QString showOnlySubject();
    [[nodiscard]] static QString showOnlyLocation();
    [[nodiscard]] static QString renameEverywhere(const QString &value);
    [[nodiscard]] static QString removeEverywhere(const QString &value);

    // A subject or a location changed in every picture of the folder: the new value asked for,
    // the question before (`count` pictures to rename) and its answers, the progress, and what
    // was done.
    [[nodiscard]] static QString newValuePrompt(const GardenChange &change);
    [[nodiscard]] static QString gardenQuestion(const GardenChange &change, qsizetype count,
                                                const QStringList &leftAlone);
    [[nodiscard]] static QString renamePictures(qsizetype count);
    [[nodiscard]] static QString keepTheNames();
    [[nodiscard]] static QString gardenProgress(const GardenChange &change);
    [[nodiscard]] static QString stop();
    [[nodiscard]] static QString nothingToGarden(const GardenChange &change,
                                                 const QStringList &leftAlone);
    // `failed` holds each file not renamed with the reason; `notTried` files were left when the
    // user stopped.
    // The report of a run of renames in many pictures; `doing` says what the run did.
    [[nodiscard]] static QString gardenReport(const QString &doing, qsizetype renamed,
                                              const QList<std::pair<QString, QString>> &failed,
                                              qsizetype notTried, const QStringList &leftAlone);
    [[nodiscard]] static QString gardened(qsizetype count);
    // Said of a step cut off that was stopped again while being finished or put back.
    [[nodiscard]] static QString offeredAgain();
    // The camera's metadata: the action that takes the picture's keywords as subjects, where the
    // date on show comes from (a tarvik::DateSource), and the thumbnail's tooltip.
    [[nodiscard]] static QString takeSubjects();
    [[nodiscard]] static QString dateSourceTip(tarvik::DateSource source);
    [[nodiscard]] static QString keywordsAwaitSave();
    [[nodiscard]] static QString cameraDescription(const QString &camera, const QString &lens,
                                                   const QString &exposure, QSize pixels);
    [[nodiscard]] static QString cameraUnreadable(const QString &failure);
    [[nodiscard]] static QString keywordsUnreadable(const QString &name, const QString &failure);
    [[nodiscard]] static QString noKeywords();
    [[nodiscard]] static QString keywordsHeld();

    // The journal cannot be read or written, as `failure` says.
    [[nodiscard]] static QString journalUnusable(const QString &failure);

    // Several pictures selected together: the placeholder of a field whose values differ, what
    // the thumbnail's label says, how many hold a subject, and where the date on show comes from.
    [[nodiscard]] static QString various();
    [[nodiscard]] static QString picturesSelected(qsizetype count);
    [[nodiscard]] static QString heldBy(qsizetype held, qsizetype count);
    [[nodiscard]] static QString selectionDateTip(bool shared, bool differ);
    // The question before a step that would drop edits of the records of `count` pictures.
    [[nodiscard]] static QString unsavedSelectionEdits(qsizetype count);
    // What one save of the records of `count` pictures does, and what it did.
    [[nodiscard]] static QString savingRecords(qsizetype count);
    [[nodiscard]] static QString savedRecords(qsizetype count);
    // Copying a picture's record and pasting some of its fields onto the pictures selected.
    [[nodiscard]] static QString copyRecord();
    [[nodiscard]] static QString pasteRecord();
    [[nodiscard]] static QString recordCopied(const QString &name);
    [[nodiscard]] static QString nothingToPaste();
    [[nodiscard]] static QString pasteQuestion(const QString &record, qsizetype count);
    [[nodiscard]] static QString paste();
    [[nodiscard]] static QStringList recordFieldNames();
    [[nodiscard]] static QString fileListTip();
    // The action that opens the contact sheet.
    [[nodiscard]] static QString contactSheet();
};
