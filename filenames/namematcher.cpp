/*
 * Turns a semicolon-separated wildcard pattern into three tests and checks a name against them in
 * order: a match-everything flag, plain suffixes, then case-insensitive regular expressions. A
 * part that is exactly "*" sets the flag. A part of the form "*.ext" with no further wildcard
 * becomes a cheap suffix test through endsWithIgnoringCase. Every other part is compiled through
 * QRegularExpression::wildcardToRegularExpression.
 */
#include "namematcher.h"

namespace {

// QString::endsWith ignoring case, with the folding of plain ASCII done in place.
bool endsWithIgnoringCase(QStringView name, QStringView suffix)
{
    // A suffix longer than the name cannot end it.
    if (name.size() < suffix.size())
        return false;
    const QStringView end = name.last(suffix.size());
    for (qsizetype i = 0; i < suffix.size(); ++i) {
        const char16_t a = end[i].unicode();
        const char16_t b = suffix[i].unicode();
        if (a == b)
            continue;
        // Two differing ASCII units are equal only if folding A–Z makes them so: 'J' (0x4A) and
        // 'j' (0x6A) differ by 0x20 and fold equal.
        if (a < 0x80 && b < 0x80) {
            const auto lower = [](char16_t c) {
                return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
            };
            if (lower(a) != lower(b))
                return false;
            continue;
        }
        // Once a differing unit lies outside ASCII, the whole test goes to Qt's case-insensitive
        // endsWith, which folds beyond ASCII.
        return name.endsWith(suffix, Qt::CaseInsensitive);
    }
    return true;
}

} // namespace

NameMatcher::NameMatcher(const QString &pattern)
{
    static const QRegularExpression wildcard(QStringLiteral("[*?\\[]"));
    const QStringList parts = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &rawPart : parts) {
        const QString part = rawPart.trimmed();
        if (part.isEmpty())
            continue;
        if (part == QLatin1String("*")) {
            m_all = true;
        } else if (part.startsWith(QLatin1String("*.")) && !part.mid(2).contains(wildcard)) {
            // The star is dropped, so "*.jpg" keeps ".jpg": "photo.JPG" matches it, but a name
            // that is just "jpg" does not.
            m_suffixes.append(part.mid(1));
        } else {
            m_expressions.append(
                QRegularExpression(QRegularExpression::wildcardToRegularExpression(part),
                                   QRegularExpression::CaseInsensitiveOption));
        }
    }
    // A pattern of only separators or blanks, such as ";;", matches every name.
    if (m_suffixes.isEmpty() && m_expressions.isEmpty())
        m_all = true;
}

bool NameMatcher::matches(const QString &name) const
{
    if (m_all)
        return true;
    for (const QString &suffix : m_suffixes) {
        if (endsWithIgnoringCase(name, suffix))
            return true;
    }
    for (const QRegularExpression &expression : m_expressions) {
        if (expression.match(name).hasMatch())
            return true;
    }
    return false;
}
