#include "commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

using namespace Qt::StringLiterals;

namespace {

// The texts of the command line, for the translations.
class CommandLineTexts
{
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
};

// The parser every use of the command line shares: the options, their texts and the argument.
struct Parser
{
    QCommandLineParser parser;
    QCommandLineOption help{{u"h"_s, u"help"_s, u"?"_s}, CommandLineTexts::help()};
    QCommandLineOption version{{u"v"_s, u"version"_s}, CommandLineTexts::version()};
    QCommandLineOption exportFolder{u"export"_s, CommandLineTexts::exportDescription(),
                                    CommandLineTexts::exportFolder()};
    QCommandLineOption format{u"format"_s, CommandLineTexts::formatDescription(),
                              CommandLineTexts::formatName(), u"csv"_s};
    QCommandLineOption raw{u"raw"_s, CommandLineTexts::rawDescription()};

    Parser()
    {
        parser.setApplicationDescription(CommandLineTexts::description());
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(exportFolder);
        parser.addOption(format);
        parser.addOption(raw);
        parser.addPositionalArgument(CommandLineTexts::pathName(),
                                     CommandLineTexts::pathDescription(),
                                     CommandLineTexts::pathSyntax());
    }

    // Whether an answer on the standard streams was asked for, whatever else the line holds.
    bool asksForAnswer() const
    {
        return parser.isSet(help) || parser.isSet(version) || parser.isSet(exportFolder) ||
               parser.isSet(format) || parser.isSet(raw);
    }
};

} // namespace

CommandLine ParseCommandLine(const QStringList &arguments)
{
    Parser parser;
    const bool parsed = parser.parser.parse(arguments);
    if (parser.parser.isSet(parser.help))
        return {.action = CommandLine::Action::ShowHelp};
    if (parser.parser.isSet(parser.version))
        return {.action = CommandLine::Action::ShowVersion};
    if (!parsed)
        return {.action = CommandLine::Action::Refuse, .error = parser.parser.errorText()};

    const QStringList paths = parser.parser.positionalArguments();
    if (parser.parser.isSet(parser.exportFolder)) {
        if (!paths.isEmpty())
            return {.action = CommandLine::Action::Refuse,
                    .error = CommandLineTexts::exportAndOpen()};
        const QString folder = parser.parser.value(parser.exportFolder);
        if (folder.isEmpty())
            return {.action = CommandLine::Action::Refuse,
                    .error = CommandLineTexts::exportWithoutFolder()};
        const QString formatName = parser.parser.value(parser.format);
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
    if (parser.parser.isSet(parser.format))
        return {.action = CommandLine::Action::Refuse,
                .error = CommandLineTexts::formatWithoutExport()};
    if (parser.parser.isSet(parser.raw))
        return {.action = CommandLine::Action::Refuse,
                .error = CommandLineTexts::rawWithoutExport()};
    if (paths.size() > 1)
        return {.action = CommandLine::Action::Refuse, .error = CommandLineTexts::oneFolder()};
    return {.action = CommandLine::Action::OpenWindow, .path = paths.value(0)};
}

bool AsksForWindow(const QStringList &arguments)
{
    Parser parser;
    (void)parser.parser.parse(arguments);
    return !parser.asksForAnswer();
}

QString CommandLineHelp()
{
    return Parser().parser.helpText();
}

QString CommandLineVersion()
{
    return QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion() +
           u'\n';
}
