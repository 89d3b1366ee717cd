#pragma once

#include "questioner.h"

#include <QList>
#include <QString>

// A questioner that answers from a script and keeps every question it was asked, so that a test
// can read what the user would have been asked.
class ScriptedQuestioner : public Questioner
{
public:
    struct Question
    {
        QString text;
        QString proceed;
        QString keep;
    };

    bool confirm(const QString &question, const QString &proceed, const QString &keep) override
    {
        asked.append({question, proceed, keep});
        return !answers.isEmpty() && answers.takeFirst();
    }

    SaveAnswer askToSave(const QString &question) override
    {
        savesAsked.append(question);
        return saveAnswers.isEmpty() ? unscriptedSave : saveAnswers.takeFirst();
    }

    qsizetype choose(const QString &question, const QStringList &offered) override
    {
        asked.append({question, offered.join(u'|'), offered.value(offered.size() - 1)});
        return choices.isEmpty() ? offered.size() - 1 : choices.takeFirst();
    }

    std::optional<QString> askText(const QString &question, const QString &initial) override
    {
        asked.append({question, initial, QString()});
        if (texts.isEmpty())
            return std::nullopt;
        return texts.takeFirst();
    }

    std::optional<QList<bool>> askChecks(const QString &question, const QList<Check> &offered,
                                         const QString &proceed) override
    {
        QStringList texts;
        for (const Check &check : offered)
            texts.append((check.ticked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) +
                         check.text);
        asked.append({question, texts.join(u'|'), proceed});
        if (ticks.isEmpty())
            return std::nullopt;
        return ticks.takeFirst();
    }

    // The boxes to tick, first question to last; once they run out, the user keeps things as
    // they are.
    QList<QList<bool>> ticks;

    // The texts to enter, first to last; once they run out, nothing is entered.
    QList<QString> texts;

    // The answers to give, first to last: true takes `proceed`. Once they run out, every question
    // is answered with `keep`, as Enter or Escape would answer it.
    QList<bool> answers;
    QList<Question> asked;
    // The places of the answers to choose, first to last; once they run out, the last answer.
    QList<qsizetype> choices;

    // The answers to the questions about unsaved edits, first to last, and the one given once
    // they run out: Discard, as the program did before it asked.
    QList<SaveAnswer> saveAnswers;
    SaveAnswer unscriptedSave = SaveAnswer::Discard;
    QList<QString> savesAsked;
};
