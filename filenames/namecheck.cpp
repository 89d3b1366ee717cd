#include "namecheck.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <array>

namespace {

constexpr qsizetype maxNameBytes = 255;

// Characters that Windows refuses in a file name, besides the path separators and control
// characters.
constexpr QStringView windowsRefused = u"<>:\"|?*";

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

// Fails with the first character that no name may hold.
Status checkCharacters(QStringView name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c == u'/' || c == u'\\')
            return contains(c);
        if (c.unicode() < 0x20)
            return Status::failure(NameCheck::tr("the name contains a control character"));
        if (windowsRefused.contains(c))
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
    if (name.isEmpty())
        return Status::failure(NameCheck::tr("the name is empty"));
    if (name == u"." || name == u"..")
        return Status::failure(NameCheck::tr("the name \"%1\" stands for a folder").arg(name));

    if (Status characters = checkCharacters(name); !characters)
        return characters;

    // Windows drops a trailing blank or dot, so the file would not keep the name it was given.
    if (name.endsWith(u' '))
        return Status::failure(NameCheck::tr("the name ends with a blank"));
    if (name.endsWith(u'.'))
        return Status::failure(NameCheck::tr("the name ends with a dot"));

    if (isDeviceName(name))
        return Status::failure(NameCheck::tr("the name \"%1\" is reserved by Windows for a device")
                                   .arg(name.left(name.indexOf(u'.')).trimmed()));

    // A UTF-8 byte count is never below the UTF-16 count, so this also keeps the name within the
    // 255 UTF-16 units that Windows allows.
    if (name.toUtf8().size() > maxNameBytes)
        return Status::failure(NameCheck::tr("the name is longer than %1 bytes").arg(maxNameBytes));

    const QString text = name.toString();
    const QByteArray encoded = QFile::encodeName(text);
    if (QFile::decodeName(encoded) != text)
        return Status::failure(
            NameCheck::tr("the name holds characters that this system cannot store in a "
                          "file name"));

    return {};
}
