/*
 * Builds every sentence the catalog window shows the user itself, each through tr() so that it can
 * be translated, with the values filled in by QString::arg. Counts go through the local helper
 * pictures(), which picks the singular wording for exactly one and the plural wording for any
 * other count, zero included. The local helper leftAloneNote() adds a closing paragraph that lists
 * the names a run of renames left as they are, and gives nothing when there are none. The
 * gardening sentences take the wording of the change itself from ModelMessages. No function keeps
 * state: each call builds and returns a new string.
 */
#include "catalogmessages.h"

#include "modelmessages.h"

#include "recordgardening.h"

// The multi-argument arg() fills %1 to %4 in one pass, so a date or name that itself holds "%2" is
// shown as it is and is not filled in again.
QString CatalogMessages::dateCannotBeShown(const QString &date, const QString &name,
                                           const QString &earliest, const QString &latest)
{
    return tr("The date %1 in the name of \"%2\" cannot be shown: the date box holds dates from "
              "%3 to %4.")
        .arg(date, name, earliest, latest);
}

// The name is quoted as given; the sentence tells the user to rename the file outside the program,
// because this refusal cannot be got past from inside the window.
QString CatalogMessages::notSavedStrayBytes(const QString &name)
{
    return tr("\"%1\" was not saved: its name holds bytes that are not UTF-8 text, so its record "
              "cannot be read or written faithfully. Give it a new name in a file manager first.")
        .arg(name);
}

// Same form as the refusal above; the two are told apart only by the reason in the middle
// sentence.
QString CatalogMessages::notSavedIncomplete(const QString &name)
{
    return tr("\"%1\" was not saved: its record could not be read completely, so saving it now "
              "could lose what its name holds.")
        .arg(name);
}

// Each dropped text is put in straight double quotes, and the texts are joined with a translatable
// ", ": {a, b} becomes "a", "b". An empty list leaves %2 empty.
QString CatalogMessages::saveDropsText(const QString &name, const QStringList &dropped,
                                       const QString &newName)
{
    // The quoted list is built first, so the three placeholders can then be filled in one pass.
    QStringList quoted;
    for (const QString &text : dropped)
        quoted.append(u'"' + text + u'"');
    return tr("The name \"%1\" holds text that the record's fields cannot show: %2.\n\nSaving "
              "gives the file the name \"%3\", and that text is lost.")
        .arg(name, quoted.join(tr(", ")), newName);
}

QString CatalogMessages::saveAnyway()
{
    return tr("Save anyway");
}

QString CatalogMessages::keepTheName()
{
    return tr("Keep the name");
}

QString CatalogMessages::saveTip()
{
    return tr("Saves the record into the picture's file name and moves to the next picture "
              "(Enter).\nCtrl+Z undoes a save; Ctrl+Shift+Z or Ctrl+Y redoes it.");
}

// The separator and the order of title and note are inside the translatable text, so a translation
// can change either one.
QString CatalogMessages::titleNote(const QString &title, const QString &note)
{
    return tr("%1 \u2014 %2").arg(title, note);
}

QString CatalogMessages::undone(const QString &name)
{
    return tr("undone: %1").arg(name);
}

QString CatalogMessages::redone(const QString &name)
{
    return tr("redone: %1").arg(name);
}

QString CatalogMessages::noSuchPicture(const QString &path)
{
    return tr("The picture \"%1\" cannot be opened: there is no such file.").arg(path);
}

// Plurals come from two separate tr() texts, not from tr()'s %n: a count of 1 picks the fixed
// singular sentence, and 0 or more than 1 gives "undone: N pictures renamed".
QString CatalogMessages::undoneMany(qsizetype count)
{
    return count == 1 ? tr("undone: 1 picture renamed")
                      : tr("undone: %1 pictures renamed").arg(count);
}

// Chooses between the singular and plural texts in the same way as undoneMany.
QString CatalogMessages::redoneMany(qsizetype count)
{
    return count == 1 ? tr("redone: 1 picture renamed")
                      : tr("redone: %1 pictures renamed").arg(count);
}

namespace {

// Free function in an anonymous namespace, so it names CatalogMessages::tr to keep its texts in
// the same translation context as the class's texts. 1 gives "1 picture", and 0 gives "0
// pictures".
QString pictures(qsizetype count)
{
    return count == 1 ? CatalogMessages::tr("1 picture")
                      : CatalogMessages::tr("%1 pictures").arg(count);
}

// An empty list gives an empty string, so callers can append the result without checking.
// Otherwise the result is a blank line, the heading, and one name per line.
QString leftAloneNote(const QStringList &leftAlone)
{
    if (leftAlone.isEmpty())
        return {};
    return CatalogMessages::tr("\n\nLeft as they are, because their names hold text the record "
                               "cannot keep:\n%1")
        .arg(leftAlone.join(u'\n'));
}

} // namespace

QString CatalogMessages::filterPlaceholder()
{
    return tr("Filter (Ctrl+F)");
}

QString CatalogMessages::filterTip()
{
    return tr("Shows only the pictures that match: words of the title or description, "
              "subject:sea, location:\"North Bay\", or several at once (Ctrl+F). Escape shows all "
              "again.");
}

// Chained arg() on two numbers: 3 shown of 10 gives "3 of 10 pictures". Numbers cannot hold a %,
// so chaining is enough here.
QString CatalogMessages::filterCount(qsizetype shown, qsizetype total)
{
    return tr("%1 of %2 pictures").arg(shown).arg(total);
}

QString CatalogMessages::showOnlySubject()
{
    return tr("Show only pictures with this subject");
}

QString CatalogMessages::showOnlyLocation()
{
    return tr("Show only pictures with this location");
}

QString CatalogMessages::renameEverywhere(const QString &value)
{
    return tr("Rename \"%1\" in every picture\u2026").arg(value);
}

QString CatalogMessages::removeEverywhere(const QString &value)
{
    return tr("Remove \"%1\" from every picture").arg(value);
}

// ModelMessages::gardenedValue says which subject or location is being renamed, so this prompt and
// nothingToGarden name it in the same words.
QString CatalogMessages::newValuePrompt(const GardenChange &change)
{
    return tr("Rename %1 in every picture of the folder to (an existing value merges the two):")
        .arg(ModelMessages::gardenedValue(change));
}

// The note is empty when nothing is left alone, so the question then ends right after "Ctrl+Z
// undoes it.".
QString CatalogMessages::gardenQuestion(const GardenChange &change, qsizetype count,
                                        const QStringList &leftAlone)
{
    return tr("%1 renames %2 of the folder. Ctrl+Z undoes it.%3")
        .arg(ModelMessages::gardening(change), pictures(count), leftAloneNote(leftAlone));
}

QString CatalogMessages::renamePictures(qsizetype count)
{
    return tr("Rename %1").arg(pictures(count));
}

QString CatalogMessages::keepTheNames()
{
    return tr("Keep the names");
}

QString CatalogMessages::gardenProgress(const GardenChange &change)
{
    return tr("%1\u2026").arg(ModelMessages::gardening(change));
}

QString CatalogMessages::stop()
{
    return tr("Stop");
}

// The same leftAloneNote as in the question, so the user learns why none could be renamed when
// every candidate held text the record cannot keep.
QString CatalogMessages::nothingToGarden(const GardenChange &change, const QStringList &leftAlone)
{
    return tr("No picture was renamed: none of the folder can have %1 changed.%2")
        .arg(ModelMessages::gardenedValue(change), leftAloneNote(leftAlone));
}

// Builds the report in parts: first the headline count, then a "Not renamed" block with one line
// per failed pair, only when there were failures, then the stop note, only when notTried is above
// zero, and last the left-alone note.
QString CatalogMessages::gardenReport(const QString &doing, qsizetype renamed,
                                      const QList<std::pair<QString, QString>> &failed,
                                      qsizetype notTried, const QStringList &leftAlone)
{
    // Example: doing "Renaming", 2 renamed, one failure ("a.jpg", "in use"), notTried 0 and
    // nothing left alone gives "Renaming: 2 pictures renamed.", then a blank line, "Not renamed:",
    // and "\"a.jpg\": in use".
    QString report = tr("%1: %2 renamed.").arg(doing, pictures(renamed));
    if (!failed.isEmpty()) {
        QStringList lines;
        for (const auto &[name, reason] : failed)
            lines.append(tr("\"%1\": %2").arg(name, reason));
        report += tr("\n\nNot renamed:\n%1").arg(lines.join(u'\n'));
    }
    if (notTried > 0)
        report += tr("\n\nStopped before %1, which keep their names.").arg(pictures(notTried));
    return report + leftAloneNote(leftAlone);
}

QString CatalogMessages::gardened(qsizetype count)
{
    return tr("renamed: %1").arg(pictures(count));
}

QString CatalogMessages::takeSubjects()
{
    return tr("Take Subjects from the Picture");
}

// FileTime leaves the switch through break to the last return. That return also gives its text for
// any value that is not one of the three cases.
QString CatalogMessages::dateSourceTip(tarvik::DateSource source)
{
    switch (source) {
    case tarvik::DateSource::Name:
        return tr("The picture's date, from its name.");
    case tarvik::DateSource::Taken:
        return tr("Taken: the name holds no date yet, so this is the date the camera took the "
                  "picture. \"Save Changes\" writes it into the name.");
    case tarvik::DateSource::FileTime:
        break;
    }
    return tr("File time: the name holds no date yet and the camera gave none, so this is the "
              "date the file was last changed, for many copies the day they were copied. Check "
              "it before saving.");
}

QString CatalogMessages::keywordsAwaitSave()
{
    return tr("keywords added: check the date, then Save Changes");
}

// Each part that is present becomes one line, in the order camera, lens, exposure, size.
// QSize::isEmpty() is true when the width or the height is below 1, so a size of 0 by 0 adds no
// line. A 4000 by 3000 picture adds "4000 × 3000 pixels".
QString CatalogMessages::cameraDescription(const QString &camera, const QString &lens,
                                           const QString &exposure, QSize pixels)
{
    QStringList lines;
    if (!camera.isEmpty())
        lines.append(tr("Camera: %1").arg(camera));
    if (!lens.isEmpty())
        lines.append(tr("Lens: %1").arg(lens));
    if (!exposure.isEmpty())
        lines.append(tr("Exposure: %1").arg(exposure));
    if (!pixels.isEmpty())
        lines.append(tr("%1 \u00d7 %2 pixels").arg(pixels.width()).arg(pixels.height()));
    // Nothing known still gives a sentence, so the result is never empty.
    if (lines.isEmpty())
        return tr("The picture says nothing of the camera that took it.");
    return lines.join(u'\n');
}

QString CatalogMessages::cameraUnreadable(const QString &failure)
{
    return tr("What the camera wrote into the picture cannot be read: %1.").arg(failure);
}

QString CatalogMessages::keywordsUnreadable(const QString &name, const QString &failure)
{
    return tr("The keywords of \"%1\" cannot be read: %2.").arg(name, failure);
}

QString CatalogMessages::noKeywords()
{
    return tr("the picture holds no keywords");
}

QString CatalogMessages::keywordsHeld()
{
    return tr("the record holds every keyword of the picture");
}

QString CatalogMessages::offeredAgain()
{
    return tr("\n\nThe rest is offered again at the next start.");
}

QString CatalogMessages::journalUnusable(const QString &failure)
{
    return tr("Steps of many renames cannot be written down: %1. Renaming in many pictures at "
              "once is refused until they can be; a save, and its undo, work as before.")
        .arg(failure);
}

QString CatalogMessages::unsavedEdits(const QString &name)
{
    return tr("The record of \"%1\" has changes that are not saved yet.\n\nSave them before going "
              "on?")
        .arg(name);
}

QString CatalogMessages::unsavedMark()
{
    return tr("edited");
}

QString CatalogMessages::unsavedMarkTip()
{
    return tr("The record shown has changes that are not saved yet: \"Save Changes\" (Enter) "
              "saves them.");
}

QString CatalogMessages::newTitlePrompt()
{
    return tr("The picture's title, saved with its record:");
}

QString CatalogMessages::editTitle()
{
    return tr("Edit Title...");
}

QString CatalogMessages::various()
{
    return tr("various");
}

// Uses the shared pictures() wording: 1 gives "1 picture selected".
QString CatalogMessages::picturesSelected(qsizetype count)
{
    return tr("%1 selected").arg(pictures(count));
}

// Both are plain numbers filled by chained arg(): 2 held of 5 selected gives "2 of 5".
QString CatalogMessages::heldBy(qsizetype held, qsizetype count)
{
    return tr("%1 of %2").arg(held).arg(count);
}

// differ is checked first, so it wins even when shared is true. The "no date" text comes only when
// the dates do not differ and none is shared. The last sentence is for a date that all of them
// hold.
QString CatalogMessages::selectionDateTip(bool shared, bool differ)
{
    if (differ)
        return tr("The pictures selected have different dates: a date set here is given to all of "
                  "them.");
    if (!shared)
        return tr("The names of the pictures selected hold no date: a date set here is given to "
                  "all of them.");
    return tr("The date the names of all the pictures selected hold.");
}

// The count is worded through pictures(), so one selected reads "the 1 picture selected".
QString CatalogMessages::unsavedSelectionEdits(qsizetype count)
{
    return tr("The records of the %1 selected have changes that are not saved yet.\n\nSave them "
              "before going on?")
        .arg(pictures(count));
}

QString CatalogMessages::savingRecords(qsizetype count)
{
    return tr("Saving the records of %1").arg(pictures(count));
}

QString CatalogMessages::savedRecords(qsizetype count)
{
    return tr("saved: %1").arg(pictures(count));
}

QString CatalogMessages::copyRecord()
{
    return tr("Copy Record");
}

QString CatalogMessages::pasteRecord()
{
    return tr("Paste Record Fields...");
}

QString CatalogMessages::recordCopied(const QString &name)
{
    return tr("copied: the record of \"%1\"").arg(name);
}

QString CatalogMessages::nothingToPaste()
{
    return tr("nothing to paste: Ctrl+Shift+C copies a picture's record");
}

QString CatalogMessages::pasteQuestion(const QString &record, qsizetype count)
{
    return tr("Paste which fields of the record \"%1\" onto %2? Ctrl+Z undoes it.")
        .arg(record, pictures(count));
}

QString CatalogMessages::paste()
{
    return tr("Paste");
}

// Returns the five field names in a fixed order: Title, Date, Location, Description, Subjects. The
// subjects entry says that pasted subjects are added to each picture's own.
QStringList CatalogMessages::recordFieldNames()
{
    return {tr("Title"), tr("Date"), tr("Location"), tr("Description"),
            tr("Subjects (added to theirs)")};
}

QString CatalogMessages::fileListTip()
{
    return tr("The folder's pictures: the arrow keys choose one; Shift or Ctrl with a click or the "
              "arrows, or Ctrl+A, choose several, whose records are then edited and saved "
              "together. Ctrl+Shift+C copies the record of the picture with the focus, "
              "Ctrl+Shift+V pastes fields of it onto those selected. Ctrl+T shows the pictures as "
              "a contact sheet of thumbnails. The context menu (Menu key or Shift+F10) edits the "
              "title.");
}

QString CatalogMessages::contactSheet()
{
    return tr("Contact Sheet");
}
