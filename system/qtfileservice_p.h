#pragma once

// What the file service's implementations for each system share: paths and names as its messages
// show them, and the start of a rename. The sentences themselves are in systemmessages.h.

#include "namecheck.h"
#include "nativename.h"
#include "pathnames.h"
#include "result.h"
#include "systemmessages.h"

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

// How a rename of `name` in `folder` to `newName` is refused for a reason: the sentence names the
// file as shown and the new name as typed.
inline auto renameRefusal(const QString &folder, const QString &name, const QString &newName)
{
    return [path = JoinPath(folder, name), newName](const QString &reason) {
        return Status::failure(SystemMessages::cannotRename(shown(path), newName, reason));
    };
}

// The checks of a rename of `name` to `newName` made before the system is asked: the new name must
// be one a file may take, and the old one must name an entry of the folder itself. A failure gives
// the reason, the end of the sentence renameRefusal() makes.
inline Status checkBeforeRename(const QString &name, const QString &newName)
{
    if (const Status checked = CheckNewName(newName); !checked)
        return checked;
    if (!isPlainName(name))
        return Status::failure(SystemMessages::notAFileOfTheFolder());
    return {};
}

} // namespace FileServiceText
