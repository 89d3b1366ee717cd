/*
 * Turns the program's arguments into one CommandLine: the window with an optional folder or
 * picture, help, the version, a catalogue export, a subject or location changed across a folder,
 * cut-off renames finished or put back, or a refusal with its reason. Each call builds a fresh
 * Parser, whose constructor registers every option and the positional argument, and reads the
 * arguments with parse. ParseCommandLine checks in a fixed order: help and version first, then
 * parse errors, then forbidden combinations, then each action's own arguments. AsksForWindow uses
 * the same Parser and only asks whether an answering option is present.
 */
#include "commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The texts of the command line, for the translations.
class CommandLineTexts
{
    // Gives the class a static tr() with CommandLineTexts as its translation context without
    // making it a QObject; each text is looked up when its function is called.
    Q_DECLARE_TR_FUNCTIONS(CommandLineTexts)

public:
    static QString description() { return tr("Catalogues photographs in their own file names."); }
    static QString help() { return tr("Shows this help."); }
    static QString version() { return tr("Shows the program's version."); }
    static QString pathName() { return tr("folder"); }
    static QString pathSyntax() { return tr("[folder | picture]"); }
    static QString pathDescription()
    {
        return tr("The folder to open; or a picture, to open its folder with it selected.");
    }
    static QString oneFolder() { return tr("Give one folder or picture, not several."); }
    static QString exportFolder() { return tr("folder"); }
    static QString exportDescription()
    {
        return tr("Writes the catalogue of <folder> to standard output, one picture a row, in "
                  "the order the window lists them; opens no window.");
    }
    static QString formatName() { return tr("format"); }
    static QString formatDescription()
    {
        return tr("The format of --export: csv (the default) or json.");
    }
    static QString rawDescription()
    {
        return tr("With --export: writes every CSV cell exactly as the record has it, for other "
                  "programs: no apostrophe before a cell a spreadsheet would take for a formula, "
                  "and no byte-order mark. JSON is always exact.");
    }
    static QString unknownFormat(const QString &format)
    {
        return tr("There is no export format \"%1\"; give csv or json.").arg(format);
    }
    static QString exportWithoutFolder() { return tr("--export needs the folder to export."); }
    static QString formatWithoutExport() { return tr("--format goes with --export."); }
    static QString rawWithoutExport() { return tr("--raw goes with --export."); }
    static QString exportAndOpen()
    {
        return tr("--export takes its folder as its value; give no other folder or picture.");
    }
    static QString renameSubjectDescription()
    {
        return tr("Renames the subject <old> to <new> in every picture of <folder>: tarvik "
                  "--rename-subject <old> <new> <folder>. Opens no window.");
    }
    static QString removeSubjectDescription()
    {
        return tr("Removes the subject <subject> from every picture of <folder>: tarvik "
                  "--remove-subject <subject> <folder>. Opens no window.");
    }
    static QString renameLocationDescription()
    {
        return tr("Renames the location <old> to <new> in every picture of <folder>: tarvik "
                  "--rename-location <old> <new> <folder>. Opens no window.");
    }
    static QString finishDescription()
    {
        return tr("Finishes the steps of many renames that were cut off (the program killed, "
                  "the power lost). Opens no window.");
    }
    static QString putBackDescription()
    {
        return tr("Gives back their old names to the files renamed by steps of many renames "
                  "that were cut off. Opens no window.");
    }
    // With "--remove-subject" and "<value> <folder>" this reads "--remove-subject needs <value>
    // <folder>."
    static QString tidyArguments(const QString &option, const QString &syntax)
    {
        return tr("%1 needs %2.").arg(option, syntax);
    }
    static QString oneThingAtATime()
    {
        return tr("Give one of --export, --rename-subject, --remove-subject, --rename-location, "
                  "--finish-interrupted and --put-back-interrupted at a time.");
    }
    static QString nothingBeside(const QString &option)
    {
        return tr("%1 takes no folder or picture.").arg(option);
    }
    static QString emptyValue() { return tr("A subject or location cannot be empty."); }
};

// The parser every use of the command line shares: the options, their texts and the argument.
struct Parser
{
    // isSet is asked with the same option objects that the constructor registers, so each option
    // is a member.
    QCommandLineParser parser;
    // Three names, so -h, --help and -? all ask for help.
    QCommandLineOption help{{u"h"_s, u"help"_s, u"?"_s}, CommandLineTexts::help()};
    QCommandLineOption version{{u"v"_s, u"version"_s}, CommandLineTexts::version()};
    QCommandLineOption exportFolder{u"export"_s, CommandLineTexts::exportDescription(),
                                    CommandLineTexts::exportFolder()};
    // Its default "csv" is what value() gives when --format is absent; a default does not make
    // isSet true, so the checks on --format see only one the user typed.
    QCommandLineOption format{u"format"_s, CommandLineTexts::formatDescription(),
                              CommandLineTexts::formatName(), u"csv"_s};
    // This option and the four below take no value; whatever they need arrives as positional
    // arguments.
    QCommandLineOption renameSubject{u"rename-subject"_s,
                                     CommandLineTexts::renameSubjectDescription()};
    QCommandLineOption removeSubject{u"remove-subject"_s,
                                     CommandLineTexts::removeSubjectDescription()};
    QCommandLineOption renameLocation{u"rename-location"_s,
                                      CommandLineTexts::renameLocationDescription()};
    QCommandLineOption finishInterrupted{u"finish-interrupted"_s,
                                         CommandLineTexts::finishDescription()};
    QCommandLineOption putBackInterrupted{u"put-back-interrupted"_s,
                                          CommandLineTexts::putBackDescription()};

    // The options that act without a window, each alone.
    QList<const QCommandLineOption *> actions() const
    {
        // ParseCommandLine counts these to refuse two at once, and asksForAnswer searches them;
        // --format and --raw are not here because they only modify --export.
        return {&exportFolder,   &renameSubject,     &removeSubject,
                &renameLocation, &finishInterrupted, &putBackInterrupted};
    }
    QCommandLineOption raw{u"raw"_s, CommandLineTexts::rawDescription()};

    Parser()
    {
        parser.setApplicationDescription(CommandLineTexts::description());
        // Options are added in the order --help lists them; the positional argument's syntax text
        // is what the usage line shows.
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(exportFolder);
        parser.addOption(format);
        for (const QCommandLineOption *option : {&renameSubject, &removeSubject, &renameLocation,
                                                 &finishInterrupted, &putBackInterrupted})
            parser.addOption(*option);
        parser.addOption(raw);
        parser.addPositionalArgument(CommandLineTexts::pathName(),
                                     CommandLineTexts::pathDescription(),
                                     CommandLineTexts::pathSyntax());
    }

    // Whether an answer on the standard streams was asked for, whatever else the line holds.
    bool asksForAnswer() const
    {
        const QList<const QCommandLineOption *> answering = actions();
        // --format and --raw count too: a line holding them cannot open the window, so whatever
        // refusal they lead to is written to the standard streams.
        return parser.isSet(help) || parser.isSet(version) || parser.isSet(format) ||
               parser.isSet(raw) ||
               std::any_of(
                   answering.begin(), answering.end(),
                   [this](const QCommandLineOption *option) { return parser.isSet(*option); });
    }
};

} // namespace

CommandLine ParseCommandLine(const QStringList &arguments)
{
    Parser parser;
    // parse, unlike QCommandLineParser::process, neither prints nor exits; its failure, such as an
    // unknown option or --format without a value, is held until help and version have been
    // checked.
    const bool parsed = parser.parser.parse(arguments);
    // Help and version win even over an error: "tarvik --help --nope" gives ShowHelp.
    if (parser.parser.isSet(parser.help))
        return {.action = CommandLine::Action::ShowHelp};
    if (parser.parser.isSet(parser.version))
        return {.action = CommandLine::Action::ShowVersion};
    if (!parsed)
        return {.action = CommandLine::Action::Refuse, .error = parser.parser.errorText()};

    const QStringList paths = parser.parser.positionalArguments();
    const QList<const QCommandLineOption *> actions = parser.actions();
    // For example "--export pics --finish-interrupted" sets two actions and is refused before
    // either is looked at.
    if (std::count_if(actions.begin(), actions.end(), [&parser](const QCommandLineOption *option) {
            return parser.parser.isSet(*option);
        }) > 1)
        return {.action = CommandLine::Action::Refuse,
                .error = CommandLineTexts::oneThingAtATime()};
    const auto refuse = [](const QString &error) {
        return CommandLine{.action = CommandLine::Action::Refuse, .error = error};
    };
    // Without --export, "--format json pics" or "--raw pics" is refused rather than ignored.
    if (!parser.parser.isSet(parser.exportFolder)) {
        if (parser.parser.isSet(parser.format))
            return refuse(CommandLineTexts::formatWithoutExport());
        if (parser.parser.isSet(parser.raw))
            return refuse(CommandLineTexts::rawWithoutExport());
    }
    // A subject or location changed everywhere: its values, then the folder.
    const auto tidy = [&](const QString &option, GardenChange::Field field,
                          bool renames) -> CommandLine {
        const QString syntax = renames ? u"<old> <new> <folder>"_s : u"<value> <folder>"_s;
        // Exactly three values for a rename and two for a removal. "--rename-subject Anna Ann
        // pics" gives from Anna, to Ann and the folder pics; "--rename-subject Anna pics" is
        // refused.
        if (paths.size() != (renames ? 3 : 2))
            return refuse(CommandLineTexts::tidyArguments(u"--"_s + option, syntax));
        // A removal never assigns `to`, so only a rename's new name is tested for emptiness below.
        GardenChange change{.field = field, .from = paths.at(0)};
        if (renames)
            change.to = paths.at(1);
        // An empty old or new value, as "" on the command line gives, is refused; the folder is
        // always the last argument.
        if (change.from.isEmpty() || (change.to && change.to->isEmpty()))
            return refuse(CommandLineTexts::emptyValue());
        return {.action = CommandLine::Action::Tidy, .path = paths.last(), .change = change};
    };
    // At most one of these can be set here, since a line with two actions was refused above.
    if (parser.parser.isSet(parser.renameSubject))
        return tidy(u"rename-subject"_s, GardenChange::Field::Subject, true);
    if (parser.parser.isSet(parser.removeSubject))
        return tidy(u"remove-subject"_s, GardenChange::Field::Subject, false);
    if (parser.parser.isSet(parser.renameLocation))
        return tidy(u"rename-location"_s, GardenChange::Field::Location, true);
    for (const auto &[option, action] :
         {std::pair{&parser.finishInterrupted, CommandLine::Action::FinishInterrupted},
          std::pair{&parser.putBackInterrupted, CommandLine::Action::PutBackInterrupted}}) {
        // The two options that take nothing share this path. The message names the option by its
        // first name, e.g. "--finish-interrupted takes no folder or picture."
        if (!parser.parser.isSet(*option))
            continue;
        if (!paths.isEmpty())
            return refuse(CommandLineTexts::nothingBeside(u"--"_s + option->names().constFirst()));
        return {.action = action};
    }
    if (parser.parser.isSet(parser.exportFolder)) {
        // The value of --export is the folder, so any positional argument beside it is refused.
        if (!paths.isEmpty())
            return {.action = CommandLine::Action::Refuse,
                    .error = CommandLineTexts::exportAndOpen()};
        const QString folder = parser.parser.value(parser.exportFolder);
        // A missing value already fails parse; this catches one given empty, as in --export="".
        if (folder.isEmpty())
            return {.action = CommandLine::Action::Refuse,
                    .error = CommandLineTexts::exportWithoutFolder()};
        const QString formatName = parser.parser.value(parser.format);
        // An absent --format gives its default csv; an unknown name such as "xml" is refused by
        // name.
        const std::optional<ExportFormat> format = ExportFormatNamed(formatName);
        if (!format)
            return {.action = CommandLine::Action::Refuse,
                    .error = CommandLineTexts::unknownFormat(formatName)};
        return {.action = CommandLine::Action::Export,
                .path = folder,
                .format = *format,
                .csvStyle =
                    parser.parser.isSet(parser.raw) ? CsvStyle::Raw : CsvStyle::Spreadsheet};
    }
    // Only the window is left. Two paths are refused; with none, value(0) gives an empty path,
    // which opens the window with no folder.
    if (paths.size() > 1)
        return {.action = CommandLine::Action::Refuse, .error = CommandLineTexts::oneFolder()};
    return {.action = CommandLine::Action::OpenWindow, .path = paths.value(0)};
}

bool AsksForWindow(const QStringList &arguments)
{
    Parser parser;
    (void)parser.parser.parse(arguments);
    // The parse result is discarded: an option unknown here may be one of Qt's, so only a known
    // answering option sends the run to the standard streams.
    return !parser.asksForAnswer();
}

QString CommandLineHelp()
{
    // A fresh Parser, so the texts are translated with whatever translator is installed by the
    // time of the call.
    return Parser().parser.helpText();
}

QString CommandLineVersion()
{
    // The name, one space, the version and a line end, as NameApplication set them.
    return QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() +
           u'\n';
}
