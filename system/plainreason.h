#pragma once

#include <QString>

// A system error text as the end of one of our sentences: "No such file." -> "no such file". The
// system's texts are sentences of their own; ours quote them after a colon or in brackets.
[[nodiscard]] QString PlainReason(QString text);
