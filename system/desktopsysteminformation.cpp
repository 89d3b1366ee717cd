#include "desktopsysteminformation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

#include <utility>

using namespace Qt::StringLiterals;

const QStringList DesktopSystemInformation::knownTools{
    u"hardinfo.desktop"_s,
    u"hardinfo2.desktop"_s,
    u"org.gnome.SystemMonitor.desktop"_s,
    u"gnome-system-monitor.desktop"_s,
    u"org.kde.plasma-systemmonitor.desktop"_s,
    u"org.kde.ksysguard.desktop"_s,
    u"ksysguard.desktop"_s,
    u"xfce4-taskmanager.desktop"_s,
    u"mate-system-monitor.desktop"_s,
    u"lxtask.desktop"_s,
};

namespace {

// The keys of an entry's [Desktop Entry] group that matter here, their escapes undone.
struct DesktopEntry
{
    QString exec;
    QString tryExec;
    bool hidden = false;
};

// What the character after a backslash stands for in a desktop entry value: \s, \n, \t and \r
// for a space, a new line, a tab and a carriage return; any other, the backslash among them, for
// itself.
QChar unescaped(QChar escaped)
{
    switch (escaped.unicode()) {
    case u's':
        return u' ';
    case u'n':
        return u'\n';
    case u't':
        return u'\t';
    case u'r':
        return u'\r';
    default:
        return escaped;
    }
}

// Undoes the escapes of a desktop entry value: \s, \n, \t, \r and \\.
QString unescapeValue(const QString &value)
{
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != u'\\' || i + 1 == value.size()) {
            text += c;
            continue;
        }
        text += unescaped(value.at(++i));
    }
    return text;
}

DesktopEntry readEntry(const QString &path)
{
    DesktopEntry entry;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return entry;
    QTextStream in(&file);
    bool inMainGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inMainGroup = line == "[Desktop Entry]"_L1;
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = unescapeValue(line.mid(equals + 1).trimmed());
        if (key == "Exec"_L1)
            entry.exec = value;
        else if (key == "TryExec"_L1)
            entry.tryExec = value;
        else if (key == "Hidden"_L1)
            entry.hidden = value == "true"_L1;
    }
    return entry;
}

// Splits an Exec line into its arguments: blanks separate them, double quotes enclose one, and
// inside quotes a backslash takes the next character as it is.
QStringList splitExec(const QString &exec)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (quoted) {
            if (c == u'\\' && i + 1 < exec.size())
                current += exec.at(++i);
            else if (c == u'"')
                quoted = false;
            else
                current += c;
        } else if (c == u'"') {
            quoted = true;
            inArgument = true;
        } else if (c.isSpace()) {
            if (inArgument)
                arguments.append(current);
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments.append(current);
    return arguments;
}

// A field code such as %U, which the desktop replaces by files or addresses given to a program;
// the tool is started with none.
bool isFieldCode(const QString &argument)
{
    return argument.size() == 2 && argument.at(0) == u'%';
}

} // namespace

DesktopSystemInformation::DesktopSystemInformation() = default;

DesktopSystemInformation::DesktopSystemInformation(Places places) : m_places(std::move(places)) {}

QStringList DesktopSystemInformation::applicationFolders() const
{
    if (!m_places.applicationFolders.isEmpty())
        return m_places.applicationFolders;
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

QString DesktopSystemInformation::findProgram(const QString &program) const
{
    if (program.isEmpty())
        return {};
    if (QDir::isAbsolutePath(program)) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? program : QString();
    }
    return QStandardPaths::findExecutable(program, m_places.searchPath);
}

QString DesktopSystemInformation::entryProgram(const QString &entryPath) const
{
    const DesktopEntry entry = readEntry(entryPath);
    if (entry.hidden)
        return {};
    if (!entry.tryExec.isEmpty() && findProgram(entry.tryExec).isEmpty())
        return {};
    const QStringList arguments = splitExec(entry.exec);
    if (arguments.isEmpty())
        return {};
    // The value is a program alone: an entry that needs arguments of its own to show the tool
    // (a launcher of sandboxed applications, say) cannot be started from it.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (!isFieldCode(arguments.at(i)))
            return {};
    }
    return findProgram(arguments.constFirst());
}

QString DesktopSystemInformation::systemInformationProgram() const
{
    const QStringList folders = applicationFolders();
    for (const QString &tool : knownTools) {
        for (const QString &folder : folders) {
            const QString entryPath = QDir(folder).filePath(tool);
            if (!QFileInfo(entryPath).isFile())
                continue;
            // The first folder holding the entry decides, so that a user's own copy can hide or
            // replace the system's.
            const QString program = entryProgram(entryPath);
            if (!program.isEmpty())
                return program;
            break;
        }
    }
    return {};
}

SystemInformationTool::Answer DesktopSystemInformation::find(Place place)
{
    const QString text =
        place == Place::ProgramPath ? systemInformationProgram() : m_places.programFolder;
    return text.isEmpty() ? Answer::missing() : Answer::found(text);
}

QString DesktopSystemInformation::programFile() const
{
    return u"/gnome-system-monitor"_s;
}
