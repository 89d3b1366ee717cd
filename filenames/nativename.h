#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// File names on Unix are bytes, and not every name is valid UTF-8. Such a name is carried as text
// with each byte that is not part of a valid UTF-8 sequence held as one lone surrogate, U+DC80 to
// U+DCFF; turned back into bytes it is the very same name. Valid UTF-8 never yields a lone
// surrogate, so the two kinds of names cannot be confused. Elsewhere names are text already and
// pass through unchanged.

// A name or path as the file system gives it, as text.
[[nodiscard]] QString DecodeNativeName(const QByteArray &bytes);

// A name or path as text, as the file system takes it: the inverse of DecodeNativeName.
[[nodiscard]] QByteArray EncodeNativeName(QStringView name);

// Whether the name holds bytes that are not UTF-8 text.
[[nodiscard]] bool HoldsStrayBytes(QStringView name);

// The name as it can be shown: each stray byte as the replacement character U+FFFD.
[[nodiscard]] QString ReadableName(QStringView name);
