#pragma once

#include <QString>

// A running program told apart from every other, also from a later one given the same process
// number: what marks the steps a program has begun, so that another can tell they were cut off.
[[nodiscard]] QString ThisProcessIdentity();

// Whether the program of `identity` (as ThisProcessIdentity gave it) still runs. An identity that
// cannot be read is taken as of a program that still runs: its steps are left to it.
[[nodiscard]] bool ProcessRuns(const QString &identity);
