#pragma once

// What the file service tests share: real files written and read back in a folder, the folder's
// entries, names of a given length in bytes, and the sentence a failed rename reads as.

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

inline QString pathOf(const QString &folder, const QString &name)
{
    return folder + u'/' + name;
}

inline bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything in `folder`, hidden entries included, sorted.
inline QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

inline QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// A name of exactly `bytes` UTF-8 bytes ending in ".jpg", made of `unit` repeated.
inline QString nameOfBytes(int bytes, const QString &unit = QStringLiteral("a"))
{
    const int unitBytes = int(unit.toUtf8().size());
    const int repeats = (bytes - 4) / unitBytes;
    return unit.repeated(repeats) + QStringLiteral("a").repeated(bytes - 4 - repeats * unitBytes) +
           QStringLiteral(".jpg");
}

inline QString renameMessage(const QString &folder, const QString &name, const QString &newName,
                             const QString &reason)
{
    return QStringLiteral("The file \"%1\" cannot be renamed to \"%2\": %3.")
        .arg(QDir::toNativeSeparators(pathOf(folder, name)), newName, reason);
}
