// The promise of the journal, kept the way it is made: the command line's renaming of a few
// thousand real files is killed at random moments, and after every kill each file exists exactly
// once, under its old name or its new one; finishing leaves every new name, putting back every old
// one. Also: two programs renaming in one folder at once, and a damaged journal.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

constexpr int pictureCount = 3000;
// How many times the renaming is killed.
constexpr int rounds = 16;

QString pictureName(int i, const QString &subject)
{
    return u"Harbour %1;2003-7-4;Bay;;boats;%2;sea.jpg"_s.arg(i, 4, 10, QChar(u'0')).arg(subject);
}

QSet<QString> allNamed(const QString &subject)
{
    QSet<QString> names;
    for (int i = 0; i < pictureCount; ++i)
        names.insert(pictureName(i, subject));
    return names;
}

} // namespace

class tst_InterruptedSteps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void killedAtRandomMomentsLosesNothing();
    void twoProgramsInOneFolder();
    void damagedJournalIsSetAsideAndNothingRenamed();

private:
    // Runs the program with `arguments` to its end; its exit status.
    int run(const QStringList &arguments, QByteArray *errors = nullptr);
    QProcess *start(const QStringList &arguments);
    [[nodiscard]] QSet<QString> names() const;
    void makePictures(const QString &subject);

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_folder;
    QString m_data;
};

void tst_InterruptedSteps::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_folder = m_root->filePath(u"pictures"_s);
    m_data = m_root->filePath(u"data"_s);
    QVERIFY(QDir().mkpath(m_folder));
}

QProcess *tst_InterruptedSteps::start(const QStringList &arguments)
{
    auto *process = new QProcess(this);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The journal lives in the user's data folder: here, one of the test's own.
    environment.insert(u"XDG_DATA_HOME"_s, m_data);
    process->setProcessEnvironment(environment);
    process->start(QStringLiteral(TARVIK_PROGRAM), arguments);
    return process;
}

int tst_InterruptedSteps::run(const QStringList &arguments, QByteArray *errors)
{
    std::unique_ptr<QProcess> process(start(arguments));
    if (!process->waitForFinished(120000))
        return -1;
    if (errors)
        *errors = process->readAllStandardError();
    return process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
}

QSet<QString> tst_InterruptedSteps::names() const
{
    const QStringList listed = QDir(m_folder).entryList(QDir::Files | QDir::Hidden);
    return QSet<QString>(listed.begin(), listed.end());
}

void tst_InterruptedSteps::makePictures(const QString &subject)
{
    for (const QString &name : allNamed(subject)) {
        QFile file(QDir(m_folder).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

void tst_InterruptedSteps::killedAtRandomMomentsLosesNothing()
{
    makePictures(u"rock"_s);
    const QSet<QString> rock = allNamed(u"rock"_s);
    const QSet<QString> stone = allNamed(u"stone"_s);

    // How long a whole run takes here, to kill within it.
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(run({u"--rename-subject"_s, u"rock"_s, u"stone"_s, m_folder}), 0);
    const qint64 whole = timer.elapsed();
    QCOMPARE(names(), stone);

    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("seed %u, a whole run %lld ms", seed, whole);
    QRandomGenerator random(seed);
    QString from = u"stone"_s;
    QString to = u"rock"_s;
    int cutHalfway = 0;
    for (int round = 0; round < rounds; ++round) {
        const QSet<QString> before = allNamed(from);
        const QSet<QString> after = allNamed(to);
        QCOMPARE(names(), before);

        std::unique_ptr<QProcess> process(start({u"--rename-subject"_s, from, to, m_folder}));
        QVERIFY(process->waitForStarted());
        QTest::qWait(int(random.bounded(qint64(whole * 11 / 10) + 1)));
        // A run over before the moment needs no kill; a process number of 0 would be this
        // test's own group.
        if (const qint64 pid = process->processId();
            process->state() != QProcess::NotRunning && pid > 0) {
            ::kill(pid_t(pid), SIGKILL);
            QVERIFY(process->waitForFinished());
        }

        // Every picture once, under one of its two names; nothing else in the folder.
        const QSet<QString> left = names();
        QCOMPARE(left.size(), pictureCount);
        QVERIFY((left - before - after).isEmpty());
        const bool halfway = !(left & after).isEmpty() && !(left & before).isEmpty();
        cutHalfway += halfway ? 1 : 0;

        // Finishing leaves every new name, putting back every old one. A kill before the first
        // rename or after the last may leave nothing to finish or put back: then the names stay
        // all old or all new.
        const bool finish = round % 2 == 0;
        QByteArray errors;
        QCOMPARE(run({finish ? u"--finish-interrupted"_s : u"--put-back-interrupted"_s}, &errors),
                 0);
        const QSet<QString> resolved = names();
        if (halfway)
            QCOMPARE(resolved, finish ? after : before);
        else
            QVERIFY2(resolved == before || resolved == after, errors.constData());
        // Nothing is left to finish.
        QCOMPARE(run({u"--finish-interrupted"_s}, &errors), 0);
        QVERIFY2(errors.contains("No step was cut off"), errors.constData());
        if (names() == after)
            std::swap(from, to);
    }
    qInfo("%d of %d kills cut a step halfway", cutHalfway, rounds);
}

void tst_InterruptedSteps::twoProgramsInOneFolder()
{
    makePictures(u"rock"_s);
    std::unique_ptr<QProcess> subject(
        start({u"--rename-subject"_s, u"rock"_s, u"stone"_s, m_folder}));
    std::unique_ptr<QProcess> location(
        start({u"--rename-location"_s, u"Bay"_s, u"Cove"_s, m_folder}));
    QVERIFY(subject->waitForFinished(120000));
    QVERIFY(location->waitForFinished(120000));
    // Each skips what the other renamed under it, and says so with the status 2; no picture is
    // lost.
    for (QProcess *program : {subject.get(), location.get()}) {
        QCOMPARE(program->exitStatus(), QProcess::NormalExit);
        const QByteArray said = program->readAllStandardError();
        QVERIFY2(program->exitCode() == (said.contains("skipped \"") ? 2 : 0), said.constData());
    }
    QCOMPARE(names().size(), pictureCount);
    for (const QString &name : names())
        QVERIFY2(name.startsWith(u"Harbour "_s) && name.endsWith(u";sea.jpg"_s), qPrintable(name));
    // Neither left a step to finish.
    QByteArray errors;
    QCOMPARE(run({u"--finish-interrupted"_s}, &errors), 0);
    QVERIFY2(errors.contains("No step was cut off"), errors.constData());
}

void tst_InterruptedSteps::damagedJournalIsSetAsideAndNothingRenamed()
{
    makePictures(u"rock"_s);
    const QString journal = m_data + u"/tarvik/journal.sqlite"_s;
    QVERIFY(QDir().mkpath(m_data + u"/tarvik"_s));
    {
        QFile garbage(journal);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(8192, '\x5a'));
    }
    QByteArray errors;
    QCOMPARE(run({u"--rename-subject"_s, u"rock"_s, u"stone"_s, m_folder}, &errors), 1);
    QVERIFY2(errors.contains("set aside"), errors.constData());
    QCOMPARE(names(), allNamed(u"rock"_s));
    // The damaged file is kept beside the new journal, which the next run uses.
    const QStringList aside =
        QDir(m_data + u"/tarvik"_s).entryList({u"journal.sqlite.damaged-*"_s}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(QFile(m_data + u"/tarvik/"_s + aside.first()).size(), 8192);
    QCOMPARE(run({u"--rename-subject"_s, u"rock"_s, u"stone"_s, m_folder}), 0);
    QCOMPARE(names(), allNamed(u"stone"_s));
}

QTEST_GUILESS_MAIN(tst_InterruptedSteps)
#include "tst_interruptedsteps.moc"
