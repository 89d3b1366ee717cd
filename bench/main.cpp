// tarvik-bench: the program's hot paths at a photographer's scale, each against what the hardware
// and the standard libraries do for the same work, measured in the same run.
//
//   tarvik-bench [--runs N] [--pictures N] [--data FOLDER] [--only CASE,...]
//
// It makes its data in a temporary folder (or in FOLDER, kept), runs each hot path in a process
// of its own on the offscreen platform with a 2560 x 1440 screen, and prints a table.

#include "benchdata.h"
#include "hotpaths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLibraryInfo>
#include <QList>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <tuple>

namespace {

constexpr int screenWidth = 2560;
constexpr int screenHeight = 1440;

// The command line as parsed. child is empty in the parent, which makes the data, starts one
// process per case and prints the table; it is set only when the program runs itself as a measured
// process with --child CASE.
struct Options
{
    int runs = 5;
    // The default folder size, used unless --pictures is given; at least 10 after parsing.
    int pictures = 100000;
    QString data;
    // Case names from --only; empty means every case is measured.
    QStringList only;
    QString child;
};

// Walks the arguments after the program's own name. Each known flag takes the next argument only
// if one exists; an unknown flag, or a known one left without its value, returns nullopt so main
// prints the usage. A repeated flag overwrites the earlier one. Runs are clamped to at least 1 and
// pictures to at least 10, and toInt gives 0 on text that is not a number, so "--runs x" gives 1
// run and "--pictures x" gives 10 pictures.
std::optional<Options> parse(const QStringList &arguments)
{
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        if (argument == u"--runs" && hasValue)
            options.runs = qMax(1, arguments.at(++i).toInt());
        else if (argument == u"--pictures" && hasValue)
            options.pictures = qMax(10, arguments.at(++i).toInt());
        else if (argument == u"--data" && hasValue)
            options.data = arguments.at(++i);
        else if (argument == u"--only" && hasValue)
            options.only = arguments.at(++i).split(u',', Qt::SkipEmptyParts);
        else if (argument == u"--child" && hasValue)
            options.child = arguments.at(++i);
        else
            return std::nullopt;
    }
    return options;
}

// What one measured process wrote.
struct Measured
{
    // False until runChild sees a normal exit with code zero; merge can only clear it, so a
    // Measured built by merging must be set true first.
    bool ok = false;
    QString failure;
    // Every sample of a series in the order the child wrote them; merging several processes
    // appends to the same list, so the median spans them all.
    QHash<QString, QList<double>> samples;
    // One number per name; within a process a later "value" line replaces an earlier one.
    QHash<QString, double> values;

    // Copies the series, sorts it and takes the middle; an even count averages the two middle
    // values, so 3, 1, 4, 2 sorts to 1, 2, 3, 4 and gives (2 + 3) / 2 = 2.5. A missing or empty
    // series gives 0, which seriesRow reads as "no baseline" and turns into a ratio of 0.
    double median(const QString &series) const
    {
        QList<double> all = samples.value(series);
        if (all.isEmpty())
            return 0;
        std::sort(all.begin(), all.end());
        const qsizetype middle = all.size() / 2;
        return all.size() % 2 ? all.at(middle) : (all.at(middle - 1) + all.at(middle)) / 2;
    }
    // Folds another process's result into this one, so several fresh processes make one row.
    // Samples are appended per series. Values keep the larger of the two, and a key not yet
    // present counts as 0, so the merged value is the maximum over all processes and never below
    // 0.
    void merge(const Measured &other)
    {
        for (auto it = other.samples.begin(); it != other.samples.end(); ++it)
            samples[it.key()] += it.value();
        for (auto it = other.values.begin(); it != other.values.end(); ++it)
            values[it.key()] = qMax(values.value(it.key()), it.value());
        // The other process's failure text is appended to this one's, and any failed process marks
        // the whole merge as failed.
        if (!other.ok) {
            ok = false;
            failure += other.failure;
        }
    }
};

// Starts the program with the offscreen platform pointed at screenFile, so the child sees the
// single screen described there. It waits at most 15 minutes (15 * 60 * 1000 ms). If the process
// does not start or does not finish in time, it returns ok false with QProcess's error text, and
// its output is not read at all.
Measured runChild(const QString &program, const QStringList &arguments, const QString &screenFile)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=") + screenFile);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Measured measured;
    if (!process.waitForStarted() || !process.waitForFinished(15 * 60 * 1000)) {
        measured.failure = QStringLiteral("did not run: ") + process.errorString();
        return measured;
    }
    // Each line is split on single spaces, and only lines of exactly three parts are kept. That
    // skips the empty piece after the last newline and any name that holds a space. A first word
    // other than "sample" or "value" is ignored, and a number that does not parse becomes 0.
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 3)
            continue;
        const QString name = QString::fromLatin1(parts.at(1));
        if (parts.at(0) == "sample")
            measured.samples[name].append(parts.at(2).toDouble());
        else if (parts.at(0) == "value")
            measured.values[name] = parts.at(2).toDouble();
    }
    // Standard error is read only when the run failed, and it becomes the failure text. On success
    // anything the child wrote there, such as progress, is dropped.
    measured.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!measured.ok)
        measured.failure = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return measured;
}

// Runs in the child. It only describes the data, because the parent has already made it. startup
// gets argc and argv untouched, since it times the creation of its own application object. export,
// taken and garden need only a QCoreApplication; every other case falls through to a QApplication,
// because those cases drive the real window.
int runAsChild(const Options &options, int argc, char **argv)
{
    const BenchData data = DescribeBenchData(options.data, options.pictures);
    if (options.child == u"startup")
        return RunStartup(data, argc, argv);
    if (options.child == u"export") {
        QCoreApplication app(argc, argv);
        return RunExport(data, options.runs);
    }
    if (options.child == u"taken") {
        QCoreApplication app(argc, argv);
        return RunTaken(data, options.runs);
    }
    if (options.child == u"garden") {
        QCoreApplication app(argc, argv);
        return RunGarden(data, options.runs);
    }

    // Created once, before any window case is dispatched, and alive until that case returns.
    QApplication app(argc, argv);
    if (options.child == u"open")
        return RunOpen(data, options.runs);
    if (options.child == u"save")
        return RunSave(data, options.runs);
    if (options.child == u"filter")
        return RunFilter(data, options.runs);
    if (options.child == u"several")
        return RunSeveral(data, options.runs);
    if (options.child == u"sheet")
        return RunSheet(data, options.runs, false);
    if (options.child == u"sheetcached")
        return RunSheet(data, options.runs, true);
    if (options.child == u"sheetscroll")
        return RunSheetScroll(data);
    if (options.child == u"live")
        return RunLive(data, options.runs);
    // The RunSelect cases differ only in which picture of the data they select and which baseline
    // they use; only jpeg100 and tifflzw100 pass zoom as true, so only they also measure
    // Image1_Click.
    if (options.child == u"jpeg24")
        return RunSelect(data, data.jpeg24, SelectBaseline::JpegEighth, false, options.runs);
    if (options.child == u"portrait")
        return RunPortrait(data, options.runs);
    if (options.child == u"jpeg100")
        return RunSelect(data, data.jpeg100, SelectBaseline::JpegEighth, true, options.runs);
    if (options.child == u"walk")
        return RunWalk(data, options.runs);
    if (options.child == u"progressive")
        return RunSelect(data, data.jpeg24Progressive, SelectBaseline::JpegEighth, false,
                         options.runs);
    if (options.child == u"tiff")
        return RunSelect(data, data.tiffPlain, SelectBaseline::TiffWhole, false, options.runs);
    if (options.child == u"tifflzw")
        return RunSelect(data, data.tiffLzw, SelectBaseline::TiffWhole, false, options.runs);
    if (options.child == u"tifflzw100")
        return RunSelect(data, data.tiffLzw100, SelectBaseline::TiffWhole, true, options.runs);
    if (options.child == u"tiffpaged")
        return RunSelect(data, data.tiffPaged, SelectBaseline::TiffSmallestPage, false,
                         options.runs);
    // A case name that matches none above ends the child with exit code 2. The parent then records
    // it as a failure, with this text as the failure message.
    std::fprintf(stderr, "unknown case %s\n", qPrintable(options.child));
    return 2;
}

// Returns the text after the first colon of the first "model name" line, with runs of spaces
// collapsed. A line without a colon gives indexOf -1 + 1 = 0 and so the whole line. A file that
// cannot be opened, or that has no such line, gives "unknown processor".
QString cpuModel()
{
    // A file of /proc has no size, so it is read to its end rather than up to it.
    QFile info(QStringLiteral("/proc/cpuinfo"));
    const QList<QByteArray> lines =
        info.open(QIODevice::ReadOnly) ? info.readAll().split('\n') : QList<QByteArray>();
    for (const QByteArray &line : lines) {
        if (line.startsWith("model name"))
            return QString::fromLatin1(line.mid(line.indexOf(':') + 1)).simplified();
    }
    return QStringLiteral("unknown processor");
}

// Values of 100 and up are shown without decimals and smaller ones with one: 123.4 becomes "123
// ms" and 12.34 becomes "12.3 ms".
QString ms(double value)
{
    return value >= 100 ? QString::number(value, 'f', 0) + QStringLiteral(" ms")
                        : QString::number(value, 'f', 1) + QStringLiteral(" ms");
}

QString mb(double value)
{
    return QString::number(value, 'f', 0) + QStringLiteral(" MB");
}

// Two decimals and a multiplication sign, so 1.5 prints as "1.50×"; used both for measured ratios
// and for targets.
QString ratioText(double ratio)
{
    return QString::number(ratio, 'f', 2) + QStringLiteral("×");
}

// One row of the printed table. Every column is already formatted text, in the order of the header
// that main prints.
struct Row
{
    QString hotPath;
    QString program;
    QString baseline;
    QString ratio;
    QString target;
    QString memory;
};

// One line of the Targets list: what was required, the figure that was measured and whether it was
// met. met is computed when the Verdict is appended.
struct Verdict
{
    QString target;
    QString figure;
    bool met = false;
};

} // namespace

int main(int argc, char **argv)
{
    // Converted with the local 8-bit encoding, the same encoding cpuModel's neighbours use to read
    // the child's error text.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const std::optional<Options> parsed = parse(arguments);
    if (!parsed) {
        std::fprintf(stderr,
                     "usage: %s [--runs N] [--pictures N] [--data FOLDER] [--only CASE,...]\n"
                     "cases: open save live filter jpeg24 portrait jpeg100 walk progressive "
                     "tiff tifflzw tifflzw100 tiffpaged startup export\n",
                     argv[0]);
        return 2;
    }
    Options options = *parsed;
    // In the child, argc is cut to 1 before it goes any further. The --child, --data, --pictures
    // and --runs flags are therefore never seen by Qt, and argv[0] stays as the program name.
    if (!options.child.isEmpty()) {
        // Only the child's own arguments reach its application object.
        int childArgc = 1;
        return runAsChild(options, childArgc, argv);
    }

    // The parent only starts processes and formats text, so it needs no windowing application.
    QCoreApplication app(argc, argv);
    // Made even when --data is given, but used only when it is not. It is removed when main
    // returns, so data made here does not outlive the run, while a folder given with --data keeps
    // its data for the next run.
    QTemporaryDir temporary;
    QString root = options.data;
    if (root.isEmpty()) {
        if (!temporary.isValid()) {
            std::fprintf(stderr, "cannot make a temporary folder\n");
            return 1;
        }
        root = temporary.path();
    }
    root = QDir(root).absolutePath();
    // An existing catalogue folder is taken as data already made, and is only topped up. When the
    // data is made fresh, neither Ensure step runs. The Ensure steps are chained, so the walk
    // folder is checked only after the later pictures were written, and either failure exits with
    // 1.
    BenchData data = DescribeBenchData(root, options.pictures);
    if (!QDir(data.catalogFolder).exists()) {
        QDir().mkpath(root);
        QString error;
        data = MakeBenchData(root, options.pictures, error);
        // MakeBenchData reports failure by leaving catalogFolder empty and filling error.
        if (data.catalogFolder.isEmpty()) {
            std::fprintf(stderr, "cannot make the data: %s\n", qPrintable(error));
            return 1;
        }
    } else if (!EnsureLaterPictures(data)) {
        std::fprintf(stderr, "cannot write the pictures added to the data in %s\n",
                     qPrintable(data.picturesFolder));
        return 1;
    } else if (!EnsureWalkFolder(data)) {
        std::fprintf(stderr, "cannot make the walk folder %s\n", qPrintable(data.walkFolder));
        return 1;
    }
    // Rewritten on every run in the data root. It describes one screen of screenWidth x
    // screenHeight at 96 dpi and a device pixel ratio of 1. The inner scope closes the file, so it
    // is complete on disk before the first child reads it. If it cannot be opened, main exits with
    // 1 and prints nothing.
    const QString screenFile = QDir(root).filePath(QStringLiteral("screen.json"));
    {
        QFile screen(screenFile);
        if (!screen.open(QIODevice::WriteOnly))
            return 1;
        screen.write(QStringLiteral("{\"screens\": [{\"name\": \"bench\", \"x\": 0, \"y\": 0, "
                                    "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, "
                                    "\"logicalBaseDpi\": 96, \"dpr\": 1}]}\n")
                         .arg(screenWidth)
                         .arg(screenHeight)
                         .toUtf8());
    }

    // Exact, case-sensitive match against the --only list; a name that is not a case is simply
    // never matched, and no case is reported for it.
    const auto wanted = [&options](const char *name) {
        return options.only.isEmpty() || options.only.contains(QLatin1String(name));
    };
    const QString self = QCoreApplication::applicationFilePath();
    // Every case runs this same executable with --child NAME and the parent's data folder, picture
    // count and run count. Cases run one after another, and their progress goes to standard error
    // so the table on standard output stays clean.
    const auto measure = [&](const char *name) {
        std::fprintf(stderr, "measuring %s...\n", name);
        return runChild(self,
                        {QStringLiteral("--child"), QLatin1String(name), QStringLiteral("--data"),
                         root, QStringLiteral("--pictures"), QString::number(options.pictures),
                         QStringLiteral("--runs"), QString::number(options.runs)},
                        screenFile);
    };

    QList<Row> rows;
    QList<Verdict> verdicts;
    QStringList failures;
    // Grouped in the English way for the row texts, so 100000 prints as "100,000".
    const QString count = QLocale(QLocale::English).toString(options.pictures);
    // Builds a row from the medians of two series. The ratio is program / baseline, so 30 ms
    // against 20 ms gives 1.50×. A baseline of 0 gives a ratio of 0. A target of 0 means "none":
    // the target column shows a dash and no verdict is added. A positive target adds a verdict
    // that needs both a successful process and a ratio at or below the target. Any failed process
    // is listed under FAILED whatever its target.
    const auto seriesRow = [&](const QString &hotPath, const Measured &m, const QString &series,
                               const QString &baselineSeries, const QString &baselineIs,
                               double target, const QString &memory) {
        const double program = m.median(series);
        const double baseline = m.median(baselineSeries);
        const double ratio = baseline > 0 ? program / baseline : 0;
        rows.append({hotPath, ms(program), ms(baseline) + QStringLiteral(" (") + baselineIs + u')',
                     ratioText(ratio),
                     target > 0 ? QStringLiteral("≤ ") + ratioText(target) : QStringLiteral("—"),
                     memory});
        if (target > 0)
            verdicts.append({hotPath + QStringLiteral(": at most ") + ratioText(target),
                             ratioText(ratio), m.ok && ratio <= target});
        if (!m.ok)
            failures.append(hotPath + QStringLiteral(": ") + m.failure);
        return ratio;
    };
    // Most rows set the program's series against the baseline's, measured in the same run.
    const auto ratioRow = [&](const QString &hotPath, const Measured &m, const QString &baselineIs,
                              double target, const QString &memory) {
        // ratioRow discards the ratio that seriesRow returns; it only fixes the two series names.
        seriesRow(hotPath, m, QStringLiteral("program"), QStringLiteral("baseline"), baselineIs,
                  target, memory);
    };

    // The open row's target is 2, at most twice the folder scan, and its memory column takes
    // resident_mb and peak_mb from the same child.
    if (wanted("open")) {
        const Measured m = measure("open");
        ratioRow(QStringLiteral("open a folder of %1 pictures (`directory_Change`)").arg(count), m,
                 QStringLiteral("readdir, extension test, split, hash sets"), 2,
                 mb(m.values.value(QStringLiteral("resident_mb"))) +
                     QStringLiteral(" resident with the folder open, peak ") +
                     mb(m.values.value(QStringLiteral("peak_mb"))));
    }
    if (wanted("save")) {
        const Measured m = measure("save");
        // A target of 0.1 means the save must take at most a tenth of the folder scan measured in
        // the same process.
        ratioRow(QStringLiteral("save a record and move on (`update_Click`)"), m,
                 QStringLiteral("the same folder scan"), 0.1,
                 QStringLiteral("peak ") + mb(m.values.value(QStringLiteral("peak_mb"))));
    }
    if (wanted("live")) {
        const Measured m = measure("live");
        ratioRow(QStringLiteral("another program adds 1,000 pictures to the folder shown, until "
                                "listed (`followTimer_Timeout`)"),
                 m, QStringLiteral("the same folder scan"), 1.5, QStringLiteral("—"));
    }
    if (wanted("filter")) {
        const Measured m = measure("filter");
        ratioRow(
            QStringLiteral("filter a folder of %1 pictures by a subject (`filterbox`)").arg(count),
            m, QStringLiteral("the same folder scan"), 0.5,
            QStringLiteral("first filter, records decoded: ") +
                ms(m.values.value(QStringLiteral("first_ms"))));
    }
    // One process gives two rows: "share" against "baseline" for selecting all, then "program"
    // against "renames" for the save to 5,000 pictures.
    if (wanted("several")) {
        const Measured m = measure("several");
        seriesRow(QStringLiteral("select all %1 pictures with Ctrl+A, until the fields show what "
                                 "they share (`File1_Click`)")
                      .arg(count),
                  m, QStringLiteral("share"), QStringLiteral("baseline"),
                  QStringLiteral("the folder scan"), 0.2,
                  QStringLiteral("first, records decoded: ") +
                      ms(m.values.value(QStringLiteral("first_share_ms"))) + QStringLiteral("; ") +
                      mb(m.values.value(QStringLiteral("resident_mb"))) +
                      QStringLiteral(" resident after"));
        seriesRow(QStringLiteral("add a subject to 5,000 of them selected together, one save "
                                 "(`update_Click`)"),
                  m, QStringLiteral("program"), QStringLiteral("renames"),
                  QStringLiteral("a bare loop of the same no-replace renames"), 1.5,
                  QStringLiteral("—"));
    }
    // The cold row comes from one process. The cached row needs one new process per run, so each
    // finds the desktop thumbnail cache left by the one before.
    if (wanted("sheet")) {
        const Measured m = measure("sheet");
        ratioRow(QStringLiteral("the contact sheet's first screen, 48 thumbnails of 24 MP JPEGs "
                                "(`showContactSheet`)"),
                 m, QStringLiteral("libjpeg-turbo decoding the 48 at 1/8 on every core"), 1.2,
                 QStringLiteral("—"));
        // Each sample a new process, finding the thumbnails the one before kept.
        Measured cached;
        // Set true before merging, because a default Measured is not ok and merge can only clear
        // ok.
        cached.ok = true;
        for (int run = 0; run < options.runs; ++run)
            cached.merge(measure("sheetcached"));
        ratioRow(QStringLiteral("the same screen again from the desktop's thumbnail cache, in a "
                                "new process"),
                 cached, QStringLiteral("the same decoding, same process"), 0.1,
                 QStringLiteral("—"));
    }
    // This case has no timing series, so its row shows dashes. The row shows both the resident and
    // the peak figures, but the verdict is judged on peak_mb alone, which must be at most 300 MB.
    if (wanted("sheetscroll")) {
        const Measured m = measure("sheetscroll");
        const double resident = m.values.value(QStringLiteral("resident_mb"));
        const double peak = m.values.value(QStringLiteral("peak_mb"));
        rows.append({QStringLiteral("scroll the contact sheet through 5,000 pictures, page by "
                                    "page"),
                     QStringLiteral("—"), QStringLiteral("—"), QStringLiteral("—"),
                     QStringLiteral("≤ 300 MB"),
                     mb(resident) + QStringLiteral(" resident after, peak ") + mb(peak) +
                         QStringLiteral(", ") + mb(m.values.value(QStringLiteral("rest_mb"))) +
                         QStringLiteral(" before")});
        verdicts.append({QStringLiteral("contact sheet scrolled through 5,000 pictures: under "
                                        "300 MB resident"),
                         mb(peak), m.ok && peak <= 300});
        if (!m.ok)
            failures.append(QStringLiteral("sheetscroll: ") + m.failure);
    }
    // A 24-megapixel JPEG selected, against libjpeg-turbo decoding it at 1/8.
    const auto jpegRow = [&](const char *name, const QString &what) {
        const Measured m = measure(name);
        ratioRow(what.arg(mb(m.values.value(QStringLiteral("file_mb")))), m,
                 QStringLiteral("libjpeg-turbo at 1/8"), 1.2,
                 mb(m.values.value(QStringLiteral("peak_above_rest_mb"))) +
                     QStringLiteral(" above rest"));
    };
    if (wanted("jpeg24"))
        jpegRow("jpeg24", QStringLiteral("select a 24 MP JPEG of %1 (`File1_Click`)"));
    if (wanted("portrait")) {
        const Measured m = measure("portrait");
        ratioRow(QStringLiteral("select a 24 MP portrait JPEG of %1, orientation tag 6 "
                                "(`File1_Click`)")
                     .arg(mb(m.values.value(QStringLiteral("file_mb")))),
                 m, QStringLiteral("the same file untagged, through the program"), 1.05,
                 QStringLiteral("—"));
    }
    // The select row shows select_peak_above_rest_mb, the memory after selecting only. The zoom
    // row and the verdict use peak_above_rest_mb, which covers select and zoom together and must
    // be at most 64 MB.
    if (wanted("jpeg100")) {
        const Measured m = measure("jpeg100");
        const QString memory = mb(m.values.value(QStringLiteral("peak_above_rest_mb"))) +
                               QStringLiteral(" above rest, select and zoom");
        ratioRow(QStringLiteral("select a 100 MP JPEG of %1 (`File1_Click`)")
                     .arg(mb(m.values.value(QStringLiteral("file_mb")))),
                 m, QStringLiteral("libjpeg-turbo at 1/8"), 1.3,
                 mb(m.values.value(QStringLiteral("select_peak_above_rest_mb"))) +
                     QStringLiteral(" above rest"));
        seriesRow(QStringLiteral("then zoom it (`Image1_Click`)"), m, QStringLiteral("zoom"),
                  QStringLiteral("zoom_baseline"),
                  QStringLiteral("libjpeg-turbo at %1/8, the scale the screen needs")
                      .arg(m.values.value(QStringLiteral("zoom_eighths"))),
                  1.5, memory);
        const double above = m.values.value(QStringLiteral("peak_above_rest_mb"));
        verdicts.append({QStringLiteral("100 MP JPEG selected and zoomed: at most 64 MB above the "
                                        "program at rest"),
                         mb(above), m.ok && above <= 64});
    }
    if (wanted("walk")) {
        const Measured m = measure("walk");
        ratioRow(QStringLiteral("hold Down through 30 pictures of 24 MP at 30 a second, then save "
                                "(until the save lands)"),
                 m,
                 QStringLiteral("the key presses, %1, and one thumbnail decode, %2")
                     .arg(ms(m.median(QStringLiteral("presses"))),
                          ms(m.median(QStringLiteral("decode")))),
                 1.2, QStringLiteral("—"));
    }
    if (wanted("progressive"))
        jpegRow("progressive",
                QStringLiteral("select a 24 MP progressive JPEG of %1 (`File1_Click`)"));
    // A TIFF without reduced pages is decoded a strip at a time and scaled down as it goes: in the
    // time libtiff takes to decode it whole, in a few megabytes.
    const QString tiffBaseline = QStringLiteral("libtiff decoding the whole picture");
    // Shared by every TIFF case. peak names the value that stands for memory above rest, because
    // the 100 MP case separates select from select-and-zoom. It returns the file size, the bytes
    // read and the figure above rest, for the verdicts.
    const auto tiffRow = [&](const Measured &m, const QString &what, const QString &baselineIs,
                             double target, const char *peak) {
        const double file = m.values.value(QStringLiteral("file_mb"));
        const double read = m.values.value(QStringLiteral("select_read_mb"));
        const double above = m.values.value(QLatin1String(peak));
        ratioRow(what.arg(mb(file)), m, baselineIs, target,
                 QStringLiteral("%1 read, %2 above rest").arg(mb(read), mb(above)));
        return std::tuple(file, read, above);
    };
    const auto boundedTiffRow = [&](const char *name, const QString &kind) {
        // arg(kind, "%1") fills %1 with kind and %2 with a literal "%1", leaving a fresh
        // placeholder for tiffRow to fill with the file size. For LZW it gives "select a 24 MP
        // TIFF, LZW, %1 (`File1_Click`)".
        const QString what = QStringLiteral("select a 24 MP TIFF, %1, %2 (`File1_Click`)")
                                 .arg(kind, QStringLiteral("%1"));
        const Measured m = measure(name);
        const auto [file, read, above] = tiffRow(m, what, tiffBaseline, 1.0, "peak_above_rest_mb");
        verdicts.append(
            {QStringLiteral("24 MP TIFF, %1: at most 16 MB above the program at rest").arg(kind),
             mb(above), m.ok && above <= 16});
    };
    if (wanted("tiff"))
        boundedTiffRow("tiff", QStringLiteral("uncompressed"));
    if (wanted("tifflzw"))
        boundedTiffRow("tifflzw", QStringLiteral("LZW"));
    // One process gives two rows with two memory limits: 16 MB above rest for selecting, judged on
    // select_peak_above_rest_mb, and 64 MB for selecting and zooming, judged on
    // peak_above_rest_mb.
    if (wanted("tifflzw100")) {
        const Measured m = measure("tifflzw100");
        const auto [file, read, above] =
            tiffRow(m, QStringLiteral("select a 100 MP TIFF, LZW, %1 (`File1_Click`)"),
                    tiffBaseline, 1.0, "select_peak_above_rest_mb");
        verdicts.append({QStringLiteral("100 MP LZW TIFF: at most 16 MB above the program at rest"),
                         mb(above), m.ok && above <= 16});
        const double zoomAbove = m.values.value(QStringLiteral("peak_above_rest_mb"));
        seriesRow(QStringLiteral("then zoom it (`Image1_Click`)"), m, QStringLiteral("zoom"),
                  QStringLiteral("zoom_baseline"), tiffBaseline, 1.0,
                  mb(zoomAbove) + QStringLiteral(" above rest, select and zoom"));
        verdicts.append({QStringLiteral("100 MP LZW TIFF selected and zoomed: at most 64 MB above "
                                        "the program at rest"),
                         mb(zoomAbove), m.ok && zoomAbove <= 64});
    }
    if (wanted("tiffpaged")) {
        const Measured m = measure("tiffpaged");
        // A target of 0 gives this row no ratio verdict. Its verdict instead needs fewer bytes
        // read than a tenth of the file: a 70 MB file must be thumbnailed from under 7 MB.
        const auto [file, read, above] = tiffRow(
            m, QStringLiteral("select a 24 MP TIFF, LZW with reduced pages, %1 (`File1_Click`)"),
            QStringLiteral("libtiff decoding its smallest page"), 0, "peak_above_rest_mb");
        verdicts.append({QStringLiteral("TIFF with reduced pages: the thumbnail reads a small "
                                        "page, not the full picture"),
                         QStringLiteral("%1 of %2 read").arg(mb(read), mb(file)),
                         read < file / 10});
    }
    // One sample per process, so runs fresh processes are started and merged. Because merge keeps
    // the largest value, resident is the highest resident set seen in any of them, and the verdict
    // needs it under 150 MB.
    if (wanted("startup")) {
        Measured all;
        all.ok = true;
        for (int run = 0; run < options.runs; ++run)
            all.merge(measure("startup"));
        const double resident = all.values.value(QStringLiteral("resident_mb"));
        ratioRow(
            QStringLiteral("start with a remembered folder of %1 pictures, until shown").arg(count),
            all, QStringLiteral("the folder scan"), 2.5,
            mb(resident) + QStringLiteral(" resident, peak ") +
                mb(all.values.value(QStringLiteral("peak_mb"))));
        verdicts.append({QStringLiteral("memory with the %1-picture folder open: under 150 MB "
                                        "resident")
                             .arg(count),
                         mb(resident), all.ok && resident < 150});
    }

    if (wanted("export")) {
        const Measured m = measure("export");
        ratioRow(
            QStringLiteral("export a folder of %1 pictures as CSV (`tarvik --export`)").arg(count),
            m, QStringLiteral("the folder scan"), 2,
            QStringLiteral("peak ") + mb(m.values.value(QStringLiteral("peak_mb"))));
        // JSON comes from the same process as CSV, against the same baseline series. It has no
        // target, and its memory column is left empty.
        seriesRow(QStringLiteral("the same as JSON (`--format json`)"), m, QStringLiteral("json"),
                  QStringLiteral("baseline"), QStringLiteral("the folder scan"), 0, QString());
    }
    if (wanted("taken")) {
        const Measured m = measure("taken");
        ratioRow(QStringLiteral("export 1,000 camera JPEGs, each one's date read from its EXIF "
                                "(`tarvik --export`)"),
                 m, QStringLiteral("a bare exiv2 loop reading each one's DateTimeOriginal"), 1.2,
                 QStringLiteral("—"));
    }
    if (wanted("garden")) {
        const Measured m = measure("garden");
        // Two rows from one process: the journalled pipeline against the pipeline without a
        // journal, with a 1.2 target, and against the bare renames, with no target.
        seriesRow(QStringLiteral("rename a subject in 3,000 pictures, written down in the journal "
                                 "first (`renameEverywhere`, `--rename-subject`)"),
                  m, QStringLiteral("program"), QStringLiteral("today"),
                  QStringLiteral("the same without a journal"), 1.2, QStringLiteral("—"));
        seriesRow(QStringLiteral("the same against the renames alone"), m,
                  QStringLiteral("program"), QStringLiteral("baseline"),
                  QStringLiteral("a bare loop of no-replace renames"), 0, QString());
    }

    // The header names the core count, the processor, the Qt version, the screen and the collation
    // in use. A C collation is printed as the fixed text shown here rather than by its name.
    QTextStream out(stdout);
    out << "Tarvik Catalog benchmarks: " << QThread::idealThreadCount() << " cores (" << cpuModel()
        << "), Qt " << QLibraryInfo::version().toString() << ", offscreen screen " << screenWidth
        << " x " << screenHeight << ", collation "
        << (QLocale().collation().language() == QLocale::C
                ? QStringLiteral("en_US (standing in for C)")
                : QLocale().collation().name())
        << "; median of " << options.runs << " runs after one warm-up (start-up: " << options.runs
        << " fresh processes).\n";
    out << "Data: " << count << " pictures and " << data.otherFiles
        << " other files in one folder, names with " << data.distinctLocations << " locations and "
        << data.distinctSubjects << " subjects; memory is the process's resident set.\n\n";
    out << "| hot path | program | baseline, same run | ratio | target | memory |\n";
    out << "|---|---|---|---|---|---|\n";
    for (const Row &row : std::as_const(rows))
        out << "| " << row.hotPath << " | " << row.program << " | " << row.baseline << " | "
            << row.ratio << " | " << row.target << " | " << row.memory << " |\n";
    out << "\nTargets:\n";
    for (const Verdict &verdict : std::as_const(verdicts))
        out << "- " << verdict.target << ": " << verdict.figure << ", "
            << (verdict.met ? "met" : "MISSED") << "\n";
    for (const QString &failure : std::as_const(failures))
        out << "\nFAILED " << failure << "\n";
    out.flush();
    // Only failed or unknown processes make the exit code 1; a MISSED target is reported in the
    // table but still exits with 0.
    return failures.isEmpty() ? 0 : 1;
}
