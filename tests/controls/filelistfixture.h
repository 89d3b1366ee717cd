#pragma once

// What the file list tests share: real files in a folder, the list's entries, and a list shown
// on screen for the user's clicks and keys.

#include "filelist.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTest>

inline void createFiles(const QString &folder, const QStringList &names)
{
    for (const QString &name : names) {
        QFile file(QDir(folder).filePath(name));
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.fileName()));
    }
}

inline QStringList entries(const FileList &list)
{
    QStringList names;
    for (int i = 0; i < list.ListCount(); ++i)
        names.append(list.List(i));
    return names;
}

// Lists `folder` in `list` and shows it, ready for the user's clicks and keys.
inline bool showListing(FileList &list, const QString &folder)
{
    if (!list.setPath(folder).ok())
        return false;
    list.resize(200, 200);
    list.show();
    return QTest::qWaitForWindowActive(&list);
}
