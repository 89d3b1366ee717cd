#include "namecheck.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <array>

namespace {

constexpr qsizetype maxNameBytes = 255;

// Characters that no name may hold besides the control characters: on Linux and macOS the path
// separator; on Windows both path separators and the characters Windows refuses.
constexpr QStringView unixRefused = u"/";
constexpr QStringView windowsRefused = u"/\\<>:\"|?*";

// The device names of Windows. A file whose name is one of them, before its first dot, opens the
// device instead of the file. The superscript digits count as digits there.
constexpr std::array<QStringView, 30> deviceNames = {
    u"CON",  u"PRN",  u"AUX",  u"NUL", //
    u"COM0", u"COM1", u"COM2", u"COM3", u"COM4", u"COM5", u"COM6",
    u"COM7", u"COM8", u"COM9", u"COM¹", u"COM²", u"COM³", //
    u"LPT0", u"LPT1", u"LPT2", u"LPT3", u"LPT4", u"LPT5", u"LPT6",
    u"LPT7", u"LPT8", u"LPT9", u"LPT¹", u"LPT²", u"LPT³",
};

// The reasons are words for the user: translated in this context.
class NameCheck
{
    Q_DECLARE_TR_FUNCTIONS(NameCheck)
};

Status contains(QChar c)
{
    return Status::failure(NameCheck::tr("the name contains \"%1\"").arg(c));
}

bool isControl(QChar c)
{
    return c.unicode() < 0x20;
}

// The empty name and the names of the folder itself and of the folder above.
Status checkFolderNames(QStringView name)
{
    if (name.isEmpty())
        return Status::failure(NameCheck::tr("the name is empty"));
    if (name == u"." || name == u"..")
        return Status::failure(NameCheck::tr("the name \"%1\" stands for a folder").arg(name));
    return {};
}

// Fails with the first character that is a control character or one of `refused`.
Status checkCharacters(QStringView name, QStringView refused)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (isControl(c))
            return Status::failure(NameCheck::tr("the name contains a control character"));
        if (refused.contains(c))
            return contains(c);
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            return Status::failure(
                NameCheck::tr("the name contains a broken character (a lone surrogate)"));
    }
    return {};
}

// Whether the system can store the name as it is, in at most 255 bytes.
Status checkStorable(QStringView name)
{
    const QString text = name.toString();
    const QByteArray encoded = QFile::encodeName(text);
    // Where file names are UTF-8, as everywhere the program runs, the stored bytes are the UTF-8
    // bytes. A UTF-8 byte count is never below the UTF-16 count, so this also keeps the name within
    // the 255 UTF-16 units that Windows allows.
    if (std::max(encoded.size(), text.toUtf8().size()) > maxNameBytes)
        return Status::failure(NameCheck::tr("the name is longer than %1 bytes").arg(maxNameBytes));
    if (QFile::decodeName(encoded) != text)
        return Status::failure(
            NameCheck::tr("the name holds characters that this system cannot store in a "
                          "file name"));
    return {};
}

bool isDeviceName(QStringView name)
{
    // Windows reads "con.jpg" and "con .jpg" as the device CON as well.
    QStringView base = name.left(name.indexOf(u'.'));
    while (base.endsWith(u' '))
        base.chop(1);
    const auto same = [base](QStringView device) {
        return base.compare(device, Qt::CaseInsensitive) == 0;
    };
    return std::any_of(deviceNames.begin(), deviceNames.end(), same);
}

} // namespace

Status CheckNewName(QStringView name)
{
#if defined(Q_OS_WIN)
    return CheckNewNameForWindows(name);
#else
    return CheckNewNameForUnix(name);
#endif
}

Status CheckNewNameForUnix(QStringView name)
{
    if (Status folder = checkFolderNames(name); !folder)
        return folder;
    if (Status characters = checkCharacters(name, unixRefused); !characters)
        return characters;
    return checkStorable(name);
}

Status CheckNewNameForWindows(QStringView name)
{
    if (Status folder = checkFolderNames(name); !folder)
        return folder;

    if (Status characters = checkCharacters(name, windowsRefused); !characters)
        return characters;

    // Windows drops a trailing blank or dot, so the file would not keep the name it was given.
    if (name.endsWith(u' '))
        return Status::failure(NameCheck::tr("the name ends with a blank"));
    if (name.endsWith(u'.'))
        return Status::failure(NameCheck::tr("the name ends with a dot"));

    if (isDeviceName(name))
        return Status::failure(NameCheck::tr("the name \"%1\" is reserved by Windows for a device")
                                   .arg(name.left(name.indexOf(u'.')).trimmed()));

    return checkStorable(name);
}

QString CharactersRefusedOnWindowsFileSystems(QStringView name)
{
    QString found;
    for (const QChar c : name) {
        // A "/" never reaches a file system as part of a name.
        const bool refused = isControl(c) || (c != u'/' && windowsRefused.contains(c));
        if (refused && !found.contains(c))
            found.append(c);
    }
    return found;
}
