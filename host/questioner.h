#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Where the program asks the user before a step that would lose something the user may want to
// keep. The program shows a question box; tests answer from a script.
class Questioner
{
public:
    // The answers to the question about edits not saved yet.
    enum class SaveAnswer
    {
        Save,
        Discard,
        Cancel,
    };

    virtual ~Questioner() = default;

    // Asks `question` with two answers and gives true when the user takes `proceed`. `keep`, which
    // leaves everything as it is, is the default answer: Enter and Escape give it.
    [[nodiscard]] virtual bool confirm(const QString &question, const QString &proceed,
                                       const QString &keep) = 0;

    // Asks `question` about edits not saved yet, before a step that would drop them. Save is the
    // default answer (Enter), Cancel the Escape answer; Cancel leaves everything as it is.
    [[nodiscard]] virtual SaveAnswer askToSave(const QString &question) = 0;

    // Asks `question` with the answers `answers` and gives the place of the one the user takes.
    // The last answer leaves everything as it is: it is the default answer, which Enter and
    // Escape give.
    [[nodiscard]] virtual qsizetype choose(const QString &question, const QStringList &answers) = 0;

    // Asks for a text with `question`, offering `initial`, and gives what the user entered, or
    // nothing when the user keeps things as they are. A questioner that cannot ask enters nothing.
    [[nodiscard]] virtual std::optional<QString> askText(const QString &question,
                                                         const QString &initial)
    {
        Q_UNUSED(question)
        Q_UNUSED(initial)
        return std::nullopt;
    }

    // One choice of several the user may tick: its text, and whether it is ticked at first.
    struct Check
    {
        QString text;
        bool ticked = false;
    };
    // Asks `question` with a box to tick for each of `checks`, and gives whether each is ticked
    // once the user goes on with `proceed`; nothing when the user keeps things as they are. A
    // questioner that cannot ask goes on with nothing.
    [[nodiscard]] virtual std::optional<QList<bool>>
    askChecks(const QString &question, const QList<Check> &checks, const QString &proceed)
    {
        Q_UNUSED(question)
        Q_UNUSED(checks)
        Q_UNUSED(proceed)
        return std::nullopt;
    }
};
