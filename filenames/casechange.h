#pragma once

#include <QByteArray>
#include <QString>

// A change of letter case alone on a file system that ignores case moves the file through a
// temporary name first. The name follows from the new name, so that a step cut off between the
// two renames finds the file again: `attempt` 0 first, then others while one is taken.
constexpr int caseChangeAttempts = 16;

[[nodiscard]] QString CaseChangeTemporaryName(const QString &newName, int attempt);
