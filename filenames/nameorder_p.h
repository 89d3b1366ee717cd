#pragma once

// The order the list controls show names in; shared by the file list and the folder list, not
// part of the host interfaces.

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <vector>

#if TARVIK_ICU_COLLATION
#include <unicode/ucol.h>
#include <unicode/uiter.h>
#endif

// The locale whose collation a file manager uses. The "C" locale collates by code point alone,
// without numeric runs or case folding, so it gives way to English there.
inline QLocale fileManagerLocale()
{
    QLocale locale = QLocale().collation();
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

inline QCollator fileManagerCollator(const QLocale &locale)
{
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// How many leading bytes of a name's collation key are kept: enough to tell apart nearly all names
// of a folder; names that share them are placed by their whole keys.
constexpr int keyWords = 3;
constexpr int keyPrefixLength = keyWords * 8;

// A name's place in the file manager's order.
struct NameKey
{
    enum Kind : quint8
    {
        // `words` hold the first bytes of a longer key.
        Partial,
        // `words` hold the whole key, padded with zeros (a key never holds a zero byte).
        Complete,
        // Only `whole` says where the name goes.
        Whole,
    };
    // The first bytes of the key, most significant first, so that they compare as numbers.
    std::array<quint64, keyWords> words{};
    Kind kind = Whole;
    std::optional<QCollatorSortKey> whole;
};

// The order a file manager shows names in: letter case ignored, runs of digits compared by their
// value, names equal in that order kept apart by their characters. Where Qt collates with ICU the
// first bytes of each ICU key are enough to place nearly every name, which spares computing whole
// keys; the same collator as Qt's decides the rest, so the order is the one QCollator gives.
class NameOrder
{
public:
    NameOrder() : m_locale(fileManagerLocale()), m_collator(fileManagerCollator(m_locale))
    {
#if TARVIK_ICU_COLLATION
        openIcu();
#endif
    }

    ~NameOrder()
    {
#if TARVIK_ICU_COLLATION
        if (m_icu)
            ucol_close(m_icu);
#endif
    }

    NameOrder(const NameOrder &) = delete;
    NameOrder &operator=(const NameOrder &) = delete;

    // Whether the order still follows the application's locale.
    bool isCurrent() const
    {
        return m_locale == fileManagerLocale();
    }

    NameKey key(const QString &name) const
    {
        NameKey key;
#if TARVIK_ICU_COLLATION
        if (m_icu) {
            UCharIterator text;
            uiter_setString(&text, reinterpret_cast<const UChar *>(name.utf16()),
                            int32_t(name.size()));
            uint32_t state[2] = {0, 0};
            UErrorCode status = U_ZERO_ERROR;
            std::array<uint8_t, keyPrefixLength> prefix{};
            const int32_t written =
                ucol_nextSortKeyPart(m_icu, &text, state, prefix.data(), keyPrefixLength, &status);
            if (U_SUCCESS(status)) {
                for (int i = 0; i < keyWords; ++i)
                    key.words[size_t(i)] = qFromBigEndian<quint64>(prefix.data() + 8 * i);
                key.kind = written < keyPrefixLength ? NameKey::Complete : NameKey::Partial;
                return key;
            }
        }
#endif
        key.whole = m_collator.sortKey(name);
        return key;
    }

    // Whether `a` (with its key) comes before `b`.
    bool less(const QString &a, const NameKey &aKey, const QString &b, const NameKey &bKey) const
    {
        const int byKey = compare(a, aKey, b, bKey);
        if (byKey != 0)
            return byKey < 0;
        return a < b;
    }

    // The positions of `names` in order.
    std::vector<qsizetype> sorted(const QStringList &names, const std::vector<NameKey> &keys) const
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
        std::sort(entries.begin(), entries.end(),
                  [](const Entry &a, const Entry &b) { return a.words < b.words; });

        std::vector<qsizetype> order;
        order.reserve(entries.size());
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

private:
    // Orders names whose keys begin alike: by their whole keys, then by their characters.
    void sortRun(const QStringList &names, const std::vector<NameKey> &keys,
                 std::vector<qsizetype>::iterator begin, std::vector<qsizetype>::iterator end) const
    {
        std::vector<std::pair<QByteArray, qsizetype>> run;
        for (auto at = begin; at != end; ++at)
            run.emplace_back(wholeKey(names.at(*at), keys[size_t(*at)]), *at);
        std::sort(run.begin(), run.end(), [&](const auto &a, const auto &b) {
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

    // The whole ICU key of a name whose leading bytes did not hold it all; null where there is
    // none to give (the name is then compared through its key object).
    QByteArray wholeKey(const QString &name, const NameKey &key) const
    {
#if TARVIK_ICU_COLLATION
        if (m_icu && key.kind == NameKey::Partial) {
            QByteArray bytes(int(name.size()) * 4 + 32, Qt::Uninitialized);
            int32_t size = ucol_getSortKey(
                m_icu, reinterpret_cast<const UChar *>(name.utf16()), int32_t(name.size()),
                reinterpret_cast<uint8_t *>(bytes.data()), int32_t(bytes.size()));
            if (size > bytes.size()) {
                bytes.resize(size);
                size = ucol_getSortKey(
                    m_icu, reinterpret_cast<const UChar *>(name.utf16()), int32_t(name.size()),
                    reinterpret_cast<uint8_t *>(bytes.data()), int32_t(bytes.size()));
            }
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

    int compare(const QString &a, const NameKey &aKey, const QString &b, const NameKey &bKey) const
    {
        if (aKey.kind != NameKey::Whole && bKey.kind != NameKey::Whole) {
            if (aKey.words != bKey.words)
                return aKey.words < bKey.words ? -1 : 1;
            if (aKey.kind == NameKey::Complete && bKey.kind == NameKey::Complete)
                return 0;
        }
#if TARVIK_ICU_COLLATION
        if (m_icu)
            return ucol_strcoll(m_icu, reinterpret_cast<const UChar *>(a.utf16()),
                                int32_t(a.size()), reinterpret_cast<const UChar *>(b.utf16()),
                                int32_t(b.size()));
#endif
        if (aKey.whole && bKey.whole)
            return aKey.whole->compare(*bKey.whole);
        return m_collator.compare(a, b);
    }

#if TARVIK_ICU_COLLATION
    // The collator Qt makes for the same settings, opened directly so that it can give the first
    // bytes of a key alone. Kept only when it orders a set of awkward names as QCollator does.
    void openIcu()
    {
        if (m_locale.language() == QLocale::C)
            return;
        UErrorCode status = U_ZERO_ERROR;
        const QByteArray name = m_locale.bcp47Name().replace(u'-', u'_').toLatin1();
        m_icu = ucol_open(name.constData(), &status);
        if (U_FAILURE(status)) {
            m_icu = nullptr;
            return;
        }
        ucol_setAttribute(m_icu, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
        ucol_setAttribute(m_icu, UCOL_STRENGTH, UCOL_SECONDARY, &status);
        ucol_setAttribute(m_icu, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
        ucol_setAttribute(m_icu, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
        if (U_FAILURE(status) || !ordersAsQCollator()) {
            ucol_close(m_icu);
            m_icu = nullptr;
        }
    }

    bool ordersAsQCollator() const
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
        QStringList names;
        for (const char16_t *sample : samples)
            names.append(QString::fromUtf16(sample));
        std::vector<NameKey> keys;
        std::vector<NameKey> qtKeys;
        for (const QString &name : std::as_const(names)) {
            keys.push_back(key(name));
            NameKey qtKey;
            qtKey.whole = m_collator.sortKey(name);
            qtKeys.push_back(std::move(qtKey));
        }
        for (qsizetype a = 0; a < names.size(); ++a) {
            for (qsizetype b = 0; b < names.size(); ++b) {
                const int ours = compare(names.at(a), keys[a], names.at(b), keys[b]);
                const int qts = qtKeys[a].whole->compare(*qtKeys[b].whole);
                if ((ours < 0) != (qts < 0) || (ours > 0) != (qts > 0))
                    return false;
            }
        }
        return true;
    }

    UCollator *m_icu = nullptr;
#endif

    QLocale m_locale;
    QCollator m_collator;
};
