#pragma once

#include <QCoreApplication>
#include <QString>

struct GardenChange;
struct JournalEntry;

// The sentences the models give for a failure of their own, each through tr(). Failures of the
// host services reach the caller in the services' own words. Names are given as shown.
class ModelMessages
{
    Q_DECLARE_TR_FUNCTIONS(ModelMessages)

public:
    // The folder model asked to list or read again with no folder.
    [[nodiscard]] static QString noFolderToList();
    [[nodiscard]] static QString noFolderToReadAgain();

    // An undo (`back`) or a redo refused, of a save or of a step of `many` renames; `failure` is
    // the sentence that says why.
    [[nodiscard]] static QString stepRefused(bool back, bool many, const QString &failure);
    // The file `name` reached under the other spelling `current`.
    [[nodiscard]] static QString renamedSince(const QString &name, const QString &current);
    // The name `name`, to be given back, belongs to another file now.
    [[nodiscard]] static QString nameTaken(const QString &name);
    // What the title says when there is nothing to undo (`back`) or redo.
    [[nodiscard]] static QString nothingToStep(bool back);

    // The value a change in every picture changes: "the subject "sea"" or "the location "Bay"".
    [[nodiscard]] static QString gardenedValue(const GardenChange &change);
    // What a change in every picture does: "Renaming the subject "sea" to "ocean"".
    [[nodiscard]] static QString gardening(const GardenChange &change);
    // What an undo (`back`) or redo of a step of many renames does.
    [[nodiscard]] static QString steppingThrough(bool back);
    // A step of many renames refused before its first rename: its journal, `failure`, could not
    // be written; for gardening and for an undo or redo.
    [[nodiscard]] static QString nothingRenamed(const QString &failure);
    [[nodiscard]] static QString notWrittenDown(const QString &failure);

    // A rename of a step that was cut off, to `name`, which another program made impossible.
    [[nodiscard]] static QString bothNamesTaken(const QString &name);
    [[nodiscard]] static QString neitherNameThere(const QString &name);
    // The question about the step of `entry`, cut off after `made` renames, and its answers.
    [[nodiscard]] static QString interruptedQuestion(const JournalEntry &entry, qsizetype made);
    // The step of `entry` cannot be finished now: another program took it over, or its folder
    // cannot be read, as `failure` says.
    [[nodiscard]] static QString takenByAnother(const JournalEntry &entry);
    [[nodiscard]] static QString folderNotReachable(const JournalEntry &entry,
                                                    const QString &failure);
    [[nodiscard]] static QString askAgainLater();
    [[nodiscard]] static QString finishIt();
    [[nodiscard]] static QString putThemBack();
    [[nodiscard]] static QString leaveAsIs();
};
