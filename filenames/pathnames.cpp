/*
 * Helpers for the paths and names the lists show: absolute cleaned folder paths, a folder joined
 * to an entry name, the platform's hidden-name test, and names sorted through NameOrder.
 */
#include "pathnames.h"

#include "nameorder.h"

#include <QDir>

QString FullFolderPath(const QString &path)
{
    if (path.isEmpty())
        return {};
    // A relative path is resolved against the process's current folder before "." and ".." are
    // folded away.
    return QDir::cleanPath(QDir(path).absolutePath());
}

QString JoinPath(const QString &folder, const QString &name)
{
#ifdef Q_OS_WIN
    const bool endsWithSeparator = folder.endsWith(u'/') || folder.endsWith(u'\\');
#else
    const bool endsWithSeparator = folder.endsWith(u'/');
#endif
    return endsWithSeparator ? folder + name : folder + u'/' + name;
}

bool IsHiddenName(const QString &name)
{
#ifdef Q_OS_WIN
    Q_UNUSED(name);
    return false;
#else
    return name.startsWith(u'.');
#endif
}

QStringList SortNames(QStringList names)
{
    const NameOrder order;
    const std::vector<NameKey> keys = order.keys(names);
    QStringList sorted;
    sorted.reserve(names.size());
    // Each index from sorted() picks the name that is moved into the next place of the result.
    for (const qsizetype i : order.sorted(names, keys))
        sorted.append(std::move(names[i]));
    return sorted;
}
