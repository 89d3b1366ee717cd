#pragma once

// What the file service's implementations for each system share: paths and names as its messages
// show them. The sentences themselves are in systemmessages.h.

#include "nativename.h"
#include "pathnames.h"

#include <QDir>
#include <QString>

namespace FileServiceText {

inline QString shown(const QString &path)
{
    return QDir::toNativeSeparators(ReadableName(path));
}

// A name that stands for an entry of the folder itself, not for a path elsewhere. Names read from
// a folder are always plain; a backslash is an ordinary character outside Windows.
inline bool isPlainName(const QString &name)
{
#if defined(Q_OS_WIN)
    if (name.contains(u'\\'))
        return false;
#endif
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(QChar(0));
}

// A system error text as the end of one of our sentences: "No such file" -> "no such file".
inline QString plainReason(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    while (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace FileServiceText
