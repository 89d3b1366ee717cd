/*
 * Places file names in a locale-aware order that is numeric and ignores case, matching
 * QCollator's. When ICU collation is built in and its collator agrees with QCollator on a sample
 * set, each key keeps only the first 24 bytes of the ICU sort key, packed into three big-endian
 * words. sorted orders names by those words and then settles each run that shares them through
 * whole ICU keys or a full comparison. Without ICU, every key holds a QCollatorSortKey. The locale
 * is fixed at construction, and isCurrent reports when it no longer matches the application's.
 */
#include "nameorder.h"

#include <QtEndian>

#include <QThreadPool>
#include <QtConcurrentMap>

#include <algorithm>
#include <utility>

#if TARVIK_ICU_COLLATION
#include <unicode/ucol.h>
#include <unicode/uiter.h>
#endif

namespace {

// The locale whose collation a file manager uses. The "C" locale collates by code point alone,
// without numeric runs or case folding, so it gives way to English there.
QLocale fileManagerLocale()
{
    QLocale locale = QLocale().collation();
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

QCollator fileManagerCollator(const QLocale &locale)
{
    QCollator collator(locale);
    // Numeric mode compares digit runs by value, so "IMG_9" comes before "IMG_10".
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

// m_locale is declared before m_collator, so it is already set when the collator is built from it;
// openIcu runs last because its check compares against m_collator.
NameOrder::NameOrder() : m_locale(fileManagerLocale()), m_collator(fileManagerCollator(m_locale))
{
    openIcu();
}

NameOrder::~NameOrder()
{
#if TARVIK_ICU_COLLATION
    if (m_icu)
        ucol_close(m_icu);
#endif
}

bool NameOrder::isCurrent() const
{
    // False once the application's collation locale differs from the one this order was built
    // with.
    return m_locale == fileManagerLocale();
}

bool NameOrder::keyPrefix(UCollator *icu, const QString &name, NameKey &key)
{
#if TARVIK_ICU_COLLATION
    UCharIterator text;
    uiter_setString(&text, reinterpret_cast<const UChar *>(name.utf16()), int32_t(name.size()));
    // A zeroed state starts the key from its first byte.
    uint32_t state[2] = {0, 0};
    UErrorCode status = U_ZERO_ERROR;
    std::array<uint8_t, keyPrefixLength> prefix{};
    const int32_t written =
        ucol_nextSortKeyPart(icu, &text, state, prefix.data(), keyPrefixLength, &status);
    if (U_FAILURE(status))
        return false;
    for (int i = 0; i < keyWords; ++i)
        key.words[size_t(i)] = qFromBigEndian<quint64>(prefix.data() + 8 * i);
    // If fewer than 24 bytes were written, the key ended inside the prefix: 17 bytes gives
    // Complete, with the remaining bytes zero from prefix{}. Exactly 24 gives Partial, even when
    // the key is exactly that long, which only costs a fuller comparison later.
    key.kind = written < keyPrefixLength ? NameKey::Complete : NameKey::Partial;
    return true;
#else
    Q_UNUSED(icu);
    Q_UNUSED(name);
    Q_UNUSED(key);
    return false;
#endif
}

NameKey NameOrder::key(const QString &name) const
{
    NameKey key;
    // When keyPrefix fails, the key stays Whole and gets Qt's sort key instead.
    if (m_icu && keyPrefix(m_icu, name, key))
        return key;
    key.whole = m_collator.sortKey(name);
    return key;
}

namespace {

// Below this many names the threads would cost more than they save.
constexpr qsizetype namesWorthThreads = 8192;

// A collator of its own for a thread; null when ICU cannot make one.
UCollator *cloneCollator(const UCollator *icu)
{
#if TARVIK_ICU_COLLATION
    UErrorCode status = U_ZERO_ERROR;
#if U_ICU_VERSION_MAJOR_NUM >= 71
    UCollator *clone = ucol_clone(icu, &status);
#else
    UCollator *clone = ucol_safeClone(icu, nullptr, nullptr, &status);
#endif
    if (U_FAILURE(status)) {
        if (clone)
            ucol_close(clone);
        return nullptr;
    }
    return clone;
#else
    Q_UNUSED(icu);
    return nullptr;
#endif
}

void closeCollator(UCollator *icu)
{
#if TARVIK_ICU_COLLATION
    if (icu)
        ucol_close(icu);
#else
    Q_UNUSED(icu);
#endif
}

} // namespace

std::vector<NameKey> NameOrder::keys(const QStringList &names) const
{
    std::vector<NameKey> keys(size_t(names.size()));
    if (m_icu && names.size() >= namesWorthThreads) {
        // A large folder's parts get their keys at once, each from a collator of its own: ICU's
        // collators are not to be shared between threads.
        const qsizetype parts = std::max(1, QThreadPool::globalInstance()->maxThreadCount());
        // Ceiling division: 10001 names over 8 threads gives parts of 1251 names, starting at 0,
        // 1251, … 8757; the last part holds 1244.
        const qsizetype part = (names.size() + parts - 1) / parts;
        QList<qsizetype> starts;
        for (qsizetype begin = 0; begin < names.size(); begin += part)
            starts.append(begin);
        // blockingMap returns only after every part is done, and each part writes its own indices,
        // so all keys are filled before the loop below.
        QtConcurrent::blockingMap(starts, [&](qsizetype begin) {
            UCollator *icu = cloneCollator(m_icu);
            // If cloning fails, that part's keys stay Whole and are filled from QCollator below.
            if (!icu)
                return;
            for (qsizetype i = begin; i < std::min(names.size(), begin + part); ++i)
                keyPrefix(icu, names.at(i), keys[size_t(i)]);
            closeCollator(icu);
        });
    } else if (m_icu) {
        for (qsizetype i = 0; i < names.size(); ++i)
            keyPrefix(m_icu, names.at(i), keys[size_t(i)]);
    }

    // Names ICU gave no key for, and every name where Qt collates without ICU.
    for (qsizetype i = 0; i < names.size(); ++i) {
        NameKey &key = keys[size_t(i)];
        // Keys that ICU filled are Partial or Complete, so only Whole keys without a sort key get
        // one here.
        if (key.kind == NameKey::Whole && !key.whole)
            key.whole = m_collator.sortKey(names.at(i));
    }
    return keys;
}

bool NameOrder::less(const QString &a, const NameKey &aKey, const QString &b,
                     const NameKey &bKey) const
{
    const int byKey = compare(a, aKey, b, bKey);
    if (byKey != 0)
        return byKey < 0;
    // For names that collate equal, such as "A.jpg" and "a.jpg", QString's code-unit order settles
    // the tie ('A' 0x41 before 'a' 0x61), so the order is total.
    return a < b;
}

std::vector<qsizetype> NameOrder::sorted(const QStringList &names,
                                         const std::vector<NameKey> &keys) const
{
    // Sorted by the leading bytes of the keys, held side by side; then each run of names
    // that share them is put in order by their whole keys.
    struct Entry
    {
        std::array<quint64, keyWords> words;
        qsizetype index;
    };
    std::vector<Entry> entries;
    entries.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        entries.push_back({keys[size_t(i)].words, i});
    // std::array compares word by word. Whole keys have all-zero words, so they fall into one run
    // and sortRun orders them through compare.
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return a.words < b.words; });

    std::vector<qsizetype> order;
    order.reserve(entries.size());
    // Each pass gathers one run of entries with identical words and appends their indices to
    // order.
    for (size_t first = 0; first < entries.size();) {
        size_t end = first + 1;
        while (end < entries.size() && entries[end].words == entries[first].words)
            ++end;
        const size_t runStart = order.size();
        for (size_t i = first; i < end; ++i)
            order.push_back(entries[i].index);
        if (end - first > 1)
            sortRun(names, keys, order.begin() + qsizetype(runStart), order.end());
        first = end;
    }
    return order;
}

void NameOrder::sortRun(const QStringList &names, const std::vector<NameKey> &keys,
                        std::vector<qsizetype>::iterator begin,
                        std::vector<qsizetype>::iterator end) const
{
    std::vector<std::pair<QByteArray, qsizetype>> run;
    for (auto at = begin; at != end; ++at)
        run.emplace_back(wholeKey(names.at(*at), keys[size_t(*at)]), *at);
    std::sort(run.begin(), run.end(), [&](const auto &a, const auto &b) {
        // Two Complete keys with equal words compare as 0 here, leaving the names' characters to
        // decide.
        const int byKey = a.first.isNull() || b.first.isNull()
                              ? compare(names.at(a.second), keys[size_t(a.second)],
                                        names.at(b.second), keys[size_t(b.second)])
                              : qstrcmp(a.first, b.first);
        if (byKey != 0)
            return byKey < 0;
        return names.at(a.second) < names.at(b.second);
    });
    for (const auto &entry : run)
        *begin++ = entry.second;
}

QByteArray NameOrder::wholeKey(const QString &name, const NameKey &key) const
{
#if TARVIK_ICU_COLLATION
    if (m_icu && key.kind == NameKey::Partial) {
        // The first guess is 4 bytes per UTF-16 unit plus 32, so a 10-unit name gets 72 bytes.
        // ucol_getSortKey reports the length it needs when the buffer is short, so the second call
        // uses that exact size.
        QByteArray bytes(int(name.size()) * 4 + 32, Qt::Uninitialized);
        int32_t size = ucol_getSortKey(
            m_icu, reinterpret_cast<const UChar *>(name.utf16()), int32_t(name.size()),
            reinterpret_cast<uint8_t *>(bytes.data()), int32_t(bytes.size()));
        if (size > bytes.size()) {
            bytes.resize(size);
            size = ucol_getSortKey(m_icu, reinterpret_cast<const UChar *>(name.utf16()),
                                   int32_t(name.size()), reinterpret_cast<uint8_t *>(bytes.data()),
                                   int32_t(bytes.size()));
        }
        // A size of 0 means ICU gave no key, and the null result sends the caller to compare.
        if (size > 0) {
            bytes.truncate(size);
            return bytes;
        }
    }
#else
    Q_UNUSED(name);
#endif
    Q_UNUSED(key);
    return {};
}

int NameOrder::compare(const QString &a, const NameKey &aKey, const QString &b,
                       const NameKey &bKey) const
{
    // When both keys carry prefix words, differing words decide. Equal words with both keys
    // Complete mean identical whole keys.
    if (aKey.kind != NameKey::Whole && bKey.kind != NameKey::Whole) {
        if (aKey.words != bKey.words)
            return aKey.words < bKey.words ? -1 : 1;
        if (aKey.kind == NameKey::Complete && bKey.kind == NameKey::Complete)
            return 0;
    }
#if TARVIK_ICU_COLLATION
    // Otherwise ICU compares the full strings with the same collator that made the prefixes.
    if (m_icu)
        return ucol_strcoll(m_icu, reinterpret_cast<const UChar *>(a.utf16()), int32_t(a.size()),
                            reinterpret_cast<const UChar *>(b.utf16()), int32_t(b.size()));
#endif
    // Two Qt sort keys are compared directly; any other mix goes through QCollator::compare on the
    // strings.
    if (aKey.whole && bKey.whole)
        return aKey.whole->compare(*bKey.whole);
    return m_collator.compare(a, b);
}

// The collator Qt makes for the same settings, opened directly so that it can give the first
// bytes of a key alone. Kept only when it orders a set of awkward names as QCollator does.
void NameOrder::openIcu()
{
#if TARVIK_ICU_COLLATION
    if (m_locale.language() == QLocale::C)
        return;
    UErrorCode status = U_ZERO_ERROR;
    // ICU locale ids use underscores, so a BCP 47 name such as "de-DE" becomes "de_DE".
    const QByteArray name = m_locale.bcp47Name().replace(u'-', u'_').toLatin1();
    m_icu = ucol_open(name.constData(), &status);
    if (U_FAILURE(status)) {
        m_icu = nullptr;
        return;
    }
    ucol_setAttribute(m_icu, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    // Secondary strength leaves out differences of letter case while keeping accents.
    ucol_setAttribute(m_icu, UCOL_STRENGTH, UCOL_SECONDARY, &status);
    ucol_setAttribute(m_icu, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
    ucol_setAttribute(m_icu, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    // status accumulates across the attribute calls, so any failure among them leaves it failed
    // and the collator is dropped.
    if (U_FAILURE(status) || !ordersAsQCollator()) {
        ucol_close(m_icu);
        m_icu = nullptr;
    }
#endif
}

bool NameOrder::ordersAsQCollator() const
{
    static const char16_t *const samples[] = {
        u"IMG_10.jpg",
        u"img_9.JPG",
        u"IMG_009.jpg",
        u"IMG_9.jpg",
        u"Ärger.jpg",
        u"arger.jpg",
        u"Zebra.jpg",
        u"zebra.JPG",
        u"Øre.tif",
        u"Ore.tif",
        u"ß.gif",
        u"ss.gif",
        u"st.gif",
        u"ch.bmp",
        u"cz.bmp",
        u"h.bmp",
        u"a b.jpg",
        u"a-b.jpg",
        u"a_b.jpg",
        u"ab.jpg",
        u"Résumé 2.jpg",
        u"resume 10.jpg",
        u"Ω.jpg",
        u"日本.jpg",
        u"Straße;2003-7-4.jpg",
        u"Strasse;2003-7-14.jpg",
        u"x.jpg",
        u"X1.jpg",
        u"😀.jpg",
        u"1.jpg",
        u"01.jpg",
        u"A very long title that goes on beyond the first bytes of its key 2.jpg",
        u"A very long title that goes on beyond the first bytes of its key 10.jpg"};
    // The samples cover case, digit runs with leading zeros, accents, locale-specific letters,
    // punctuation, scripts outside Latin, a surrogate pair, and long names whose keys outrun the
    // 24-byte prefix.
    QStringList names;
    for (const char16_t *sample : samples)
        names.append(QString::fromUtf16(sample));
    std::vector<NameKey> keys;
    std::vector<NameKey> qtKeys;
    for (const QString &name : std::as_const(names)) {
        // m_icu is already set here, so key() and compare() take the ICU path under test.
        keys.push_back(key(name));
        NameKey qtKey;
        qtKey.whole = m_collator.sortKey(name);
        qtKeys.push_back(std::move(qtKey));
    }
    for (qsizetype a = 0; a < names.size(); ++a) {
        for (qsizetype b = 0; b < names.size(); ++b) {
            // Every ordered pair is checked, including each name with itself: 33 names give 1089
            // comparisons, and any pair whose sign differs from Qt's sort keys rejects ICU.
            const int ours = compare(names.at(a), keys[a], names.at(b), keys[b]);
            const int qts = qtKeys[a].whole->compare(*qtKeys[b].whole);
            if ((ours < 0) != (qts < 0) || (ours > 0) != (qts > 0))
                return false;
        }
    }
    return true;
}
