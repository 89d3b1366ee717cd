#pragma once

// The order the list controls show names in; shared by the file list and the folder list, not
// part of the host interfaces.

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// ICU's collator, where Qt collates with ICU (see nameorder.cpp).
struct UCollator;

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
    NameOrder();
    ~NameOrder();

    NameOrder(const NameOrder &) = delete;
    NameOrder &operator=(const NameOrder &) = delete;

    // Whether the order still follows the application's locale.
    [[nodiscard]] bool isCurrent() const;

    [[nodiscard]] NameKey key(const QString &name) const;
    // The keys of `names`, one for each in the same order. A large folder's keys are worked out
    // on several threads at once, each with a collator of its own.
    [[nodiscard]] std::vector<NameKey> keys(const QStringList &names) const;

    // Whether `a` (with its key) comes before `b`.
    [[nodiscard]] bool less(const QString &a, const NameKey &aKey, const QString &b,
                            const NameKey &bKey) const;

    // The positions of `names` in order.
    [[nodiscard]] std::vector<qsizetype> sorted(const QStringList &names,
                                                const std::vector<NameKey> &keys) const;

private:
    // The first bytes of `name`'s key through `icu`; false when ICU gave none.
    static bool keyPrefix(UCollator *icu, const QString &name, NameKey &key);
    // Orders names whose keys begin alike: by their whole keys, then by their characters.
    void sortRun(const QStringList &names, const std::vector<NameKey> &keys,
                 std::vector<qsizetype>::iterator begin,
                 std::vector<qsizetype>::iterator end) const;
    // The whole ICU key of a name whose leading bytes did not hold it all; null where there is
    // none to give (the name is then compared through its key object).
    QByteArray wholeKey(const QString &name, const NameKey &key) const;
    int compare(const QString &a, const NameKey &aKey, const QString &b, const NameKey &bKey) const;

    // Opens the ICU collator where Qt collates with ICU and it orders as QCollator does.
    void openIcu();
    bool ordersAsQCollator() const;

    // Null where the names are ordered through QCollator alone.
    UCollator *m_icu = nullptr;
    QLocale m_locale;
    QCollator m_collator;
};
