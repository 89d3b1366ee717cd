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
};

// The parser every use of the command line shares: the options, their texts and the argument.
struct Parser
{
    QCommandLineParser parser;
    QCommandLineOption help{{u"h"_s, u"help"_s, u"?"_s}, CommandLineTexts::help()};
    QCommandLineOption version{{u"v"_s, u"version"_s}, CommandLineTexts::version()};

    Parser()
    {
        parser.setApplicationDescription(CommandLineTexts::description());
        parser.addOption(help);
        parser.addOption(version);
        parser.addPositionalArgument(CommandLineTexts::pathName(),
                                     CommandLineTexts::pathDescription(),
                                     CommandLineTexts::pathSyntax());
    }

    // Whether an answer on the standard streams was asked for, whatever else the line holds.
    bool asksForAnswer() const { return parser.isSet(help) || parser.isSet(version); }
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
