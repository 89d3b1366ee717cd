#pragma once

// What the file service's implementations for each system share: paths and the words of its
// messages.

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

inline QString renameFailure(const QString &path, const QString &newName, const QString &reason)
{
    return QStringLiteral("The file \"%1\" cannot be renamed to \"%2\": %3.")
        .arg(shown(path), newName, reason);
}

inline QString alreadyExists(const QString &newName)
{
    return QStringLiteral("a file named \"%1\" already exists").arg(newName);
}

inline QString goneElsewhere()
{
    return QStringLiteral("it was deleted or renamed by another program");
}

} // namespace FileServiceText
