#pragma once

#include <QString>
#include <QStringList>

// Folder paths and names as the lists show them.

// The absolute, cleaned form of a folder path, with "/" as separator; empty for an empty path.
[[nodiscard]] QString FullFolderPath(const QString &path);

// The path of the entry `name` of `folder`: one "/" between them, none when the folder ends with a
// separator already (a root folder). A backslash separates only on Windows; elsewhere it is an
// ordinary character of a name.
[[nodiscard]] QString JoinPath(const QString &folder, const QString &name);

// Whether a file or folder is hidden by the platform's convention: on Unix, a name that begins
// with a dot.
[[nodiscard]] bool IsHiddenName(const QString &name);

// `names` in the order a file manager shows them: letter case ignored, runs of digits compared
// by their value (IMG_2 before IMG_10), names equal in that order kept apart by their characters.
[[nodiscard]] QStringList SortNames(QStringList names);
