#pragma once

#include <QCoreApplication>
#include <QString>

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
};
