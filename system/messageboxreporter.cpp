/*
 * Shows failures in modal warning boxes and prepares their text. WithLineBreaks cuts the text into
 * runs between whitespace characters and hands each run to breakableRun. breakableRun puts
 * zero-width spaces between the graphemes of any run longer than the limit. messageBox() builds
 * the box with the broken text, and report() shows it and waits.
 */
#include "messageboxreporter.h"

#include "applicationtitle.h"

#include <QMessageBox>
#include <QTextBoundaryFinder>

namespace {

// A break opportunity that takes no room: the line may end here, and nothing is drawn.
constexpr QChar zeroWidthSpace(0x200B);

// One run without blanks, with a break opportunity between its characters when it is long.
QString breakableRun(const QString &run, qsizetype longestRun)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, run);
    QList<qsizetype> boundaries;
    // boundaries holds the end offset of each grapheme, so its size counts graphemes, not QChars.
    for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary())
        boundaries.append(at);
    // With longestRun 24, a run of 24 graphemes stays as it is, while a run of 25 gets 24
    // zero-width spaces.
    if (boundaries.size() <= longestRun)
        return run;

    QString broken;
    broken.reserve(run.size() * 2);
    qsizetype start = 0;
    for (const qsizetype end : std::as_const(boundaries)) {
        if (start > 0)
            broken.append(zeroWidthSpace);
        broken.append(QStringView(run).mid(start, end - start));
        start = end;
    }
    return broken;
}

} // namespace

QString WithLineBreaks(const QString &text, qsizetype longestRun)
{
    QString result;
    result.reserve(text.size());
    qsizetype runStart = 0;
    // i goes one past the end so that the last run is flushed. Each whitespace character is copied
    // as it stands, and adjacent blanks yield empty runs that add nothing.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !text.at(i).isSpace())
            continue;
        result.append(breakableRun(text.mid(runStart, i - runStart), longestRun));
        if (i < text.size())
            result.append(text.at(i));
        runStart = i + 1;
    }
    return result;
}

std::unique_ptr<QMessageBox> MessageBoxReporter::messageBox(const QString &message) const
{
    return std::make_unique<QMessageBox>(QMessageBox::Warning, ApplicationTitle(),
                                         WithLineBreaks(message), QMessageBox::Ok, over());
}

void MessageBoxReporter::report(const QString &message)
{
    messageBox(message)->exec();
}
