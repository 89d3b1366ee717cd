/*
 * Converts raw file-name bytes to a QString and back without loss. Outside Windows, valid UTF-8
 * runs decode normally, while each byte that starts no valid sequence becomes a lone low surrogate
 * at 0xDC00 plus the byte. Bytes below 0x80 are always valid, so these units fall in
 * 0xDC80–0xDCFF, which isStray recognises when encoding, testing for stray bytes, or making a name
 * readable. On Windows both directions are plain UTF-8 conversion.
 */
#include "nativename.h"

namespace {

constexpr char16_t strayBase = 0xDC00;

// Whether the unit at `at` stands for a stray byte: a low surrogate in the range, not the second
// half of a pair (📷, U+1F4F7, is D83D DCF7).
bool isStray(QStringView name, qsizetype at)
{
    const char16_t unit = name[at].unicode();
    return unit >= 0xDC80 && unit <= 0xDCFF && (at == 0 || !name[at - 1].isHighSurrogate());
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at `at`, or 0 when the byte there starts none.
qsizetype validSequence(const QByteArray &bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[at + i]); };
    const qsizetype left = bytes.size() - at;
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    // Lead bytes 0xC0 and 0xC1 are left out because they could only give overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF)
        return left >= 2 && isContinuation(byte(1)) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3 || !isContinuation(byte(1)) || !isContinuation(byte(2)))
            return 0;
        // Neither an overlong form nor a surrogate.
        if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F))
            return 0;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !isContinuation(byte(1)) || !isContinuation(byte(2)) ||
            !isContinuation(byte(3)))
            return 0;
        // 0xF0 with a second byte below 0x90 would be overlong, and 0xF4 above 0x8F would pass
        // U+10FFFF.
        if ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F))
            return 0;
        return 4;
    }
    return 0;
}

} // namespace

QString DecodeNativeName(const QByteArray &bytes)
{
#ifdef Q_OS_WIN
    return QString::fromUtf8(bytes);
#else
    QString name;
    name.reserve(bytes.size());
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype run = at;
        qsizetype length = 0;
        // run extends over consecutive valid sequences, so each valid stretch is decoded in one
        // call.
        while (run < bytes.size() && (length = validSequence(bytes, run)) > 0)
            run += length;
        if (run > at)
            name += QString::fromUtf8(bytes.constData() + at, run - at);
        if (run < bytes.size()) {
            // A lone byte 0xE9 becomes U+DCE9, one unit per invalid byte.
            name += QChar(char16_t(strayBase + static_cast<unsigned char>(bytes[run])));
            ++run;
        }
        at = run;
    }
    return name;
#endif
}

QByteArray EncodeNativeName(QStringView name)
{
#ifdef Q_OS_WIN
    return name.toUtf8();
#else
    // Names with no stray units need nothing beyond plain UTF-8 encoding.
    if (!HoldsStrayBytes(name))
        return name.toUtf8();
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype at = 0;
    while (at < name.size()) {
        qsizetype run = at;
        while (run < name.size() && !isStray(name, run))
            ++run;
        bytes += name.mid(at, run - at).toUtf8();
        if (run < name.size()) {
            // U+DCE9 minus 0xDC00 gives back the byte 0xE9.
            bytes += char(name[run].unicode() - strayBase);
            ++run;
        }
        at = run;
    }
    return bytes;
#endif
}

bool HoldsStrayBytes(QStringView name)
{
    for (qsizetype at = 0; at < name.size(); ++at) {
        if (isStray(name, at))
            return true;
    }
    return false;
}

QString ReadableName(QStringView name)
{
    QString readable = name.toString();
    for (qsizetype at = 0; at < name.size(); ++at) {
        if (isStray(name, at))
            readable[at] = QChar::ReplacementCharacter;
    }
    return readable;
}
