// Fuzzes the name check made before a rename. Whatever the name, the check never fails, and a name
// it accepts is one the system the program runs on can hold: no "/" and no NUL, neither "." nor
// "..", at most 255 bytes in UTF-8 and 255 UTF-16 units, and unchanged through the encoding of file
// names. An accepted name is also given to a real file in a scratch folder, which must list it back
// exactly. The rules of Windows, checked on every system, accept no name that Windows refuses and
// none that the rules of Linux and macOS refuse.
//
// Each input is read twice: as UTF-8 and as raw UTF-16 code units, which reach lone surrogates.

#include "namecheck.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Ends the run, and libFuzzer keeps the input that led here.
void require(bool condition, const char *property, const QString &name)
{
    if (condition)
        return;
    std::fprintf(stderr, "broken: %s\nname (UTF-16 units): ", property);
    for (const QChar c : name)
        std::fprintf(stderr, "%04x ", unsigned(c.unicode()));
    std::fprintf(stderr, "\n");
    std::abort();
}

// Creates a file under the accepted `name` in an empty scratch folder, checks that the folder
// lists exactly that name, and removes the file again.
void checkOnDisk(const QString &name)
{
    static QTemporaryDir scratch;
    require(scratch.isValid(), "the scratch folder exists", name);
    const QDir folder(scratch.path());
    const QDir::Filters all =
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

    // Joined by hand: QDir::filePath takes a name that begins with ":" for a resource path.
    QFile file(folder.path() + u'/' + name);
    require(file.open(QIODevice::WriteOnly | QIODevice::NewOnly),
            "an accepted name can be given to a new file", name);
    file.close();
    require(folder.entryList(all) == QStringList{name},
            "the folder lists the accepted name unchanged", name);
    require(file.remove(), "the file under the accepted name can be removed", name);
    require(folder.entryList(all).isEmpty(), "the scratch folder is empty again", name);
}

// A name the rules of Windows accept holds none of the characters Windows refuses, does not end in
// a blank or a dot, and is accepted by the rules of Linux and macOS as well.
void checkWindowsRules(const QString &name)
{
    if (!CheckNewNameForWindows(name).ok())
        return;

    require(CharactersRefusedOnWindowsFileSystems(name).isEmpty(),
            "a name Windows accepts holds none of the characters Windows refuses", name);
    require(!name.contains(u'/'), "a name Windows accepts holds no \"/\"", name);
    require(!name.endsWith(u' ') && !name.endsWith(u'.'),
            "a name Windows accepts does not end in a blank or a dot", name);
    require(CheckNewNameForUnix(name).ok(), "a name Windows accepts is accepted on Linux and macOS",
            name);
}

void checkName(const QString &name)
{
    checkWindowsRules(name);
    if (!CheckNewName(name).ok())
        return;

    require(!name.isEmpty(), "an accepted name is not empty", name);
    require(name != u"." && name != u"..", "an accepted name is neither \".\" nor \"..\"", name);
    require(!name.contains(u'/'), "an accepted name holds no \"/\"", name);
    require(!name.contains(QChar(0)), "an accepted name holds no NUL", name);
    require(name.toUtf8().size() <= 255, "an accepted name is at most 255 UTF-8 bytes", name);
    require(name.size() <= 255, "an accepted name is at most 255 UTF-16 units", name);
    require(QFile::decodeName(QFile::encodeName(name)) == name,
            "an accepted name round-trips through the file-name encoding", name);
    checkOnDisk(name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    checkName(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));

    QString units(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(units.data(), data, size_t(units.size()) * sizeof(char16_t));
    checkName(units);
    return 0;
}
