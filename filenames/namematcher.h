#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// A file list's pattern, compiled once per listing: semicolon-separated wildcards matched ignoring
// letter case, e.g. "*.jpg;*.gif". "*.ext" parts become suffix tests, other parts wildcard
// expressions; a pattern with no part matches every name.
class NameMatcher
{
public:
    explicit NameMatcher(const QString &pattern);

    [[nodiscard]] bool matches(const QString &name) const;

private:
    bool m_all = false;
    QStringList m_suffixes;
    QList<QRegularExpression> m_expressions;
};
