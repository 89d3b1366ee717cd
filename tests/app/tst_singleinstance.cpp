// One window per user: the program started while another runs hands its folder to that one and
// ends. Real programs on the offscreen platform, each test with a home, settings and runtime
// folder of its own, so that neither the user's programs nor other tests' are met.

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

class tst_SingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void laterStartHandsItsFolderToTheRunningOne();
    void socketOfACrashedProgramIsTakenOver();
    void programsStartedTogetherShareOneWindow();

private:
    // The program started with `arguments` from `workingFolder`.
    std::unique_ptr<QProcess> start(const QStringList &arguments,
                                    const QString &workingFolder = {});
    // The folder the programs remember, as the window stores it on opening a folder.
    QString rememberedFolder() const;
    // A folder for the programs to open.
    QString folder(const QString &name) const;

    std::unique_ptr<QTemporaryDir> m_root;
    QProcessEnvironment m_environment;
    std::vector<std::unique_ptr<QProcess>> m_programs;
};

void tst_SingleInstance::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    const QDir root(m_root->path());
    for (const QString &name : {u"home"_s, u"config"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s})
        QVERIFY(root.mkdir(name));
    // Qt takes a runtime folder only if the user alone may enter it.
    QVERIFY(root.mkdir(u"runtime"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    m_environment = QProcessEnvironment::systemEnvironment();
    for (const QString &variable : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s})
        m_environment.remove(variable);
    m_environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    m_environment.insert(u"HOME"_s, root.filePath(u"home"_s));
    m_environment.insert(u"XDG_CONFIG_HOME"_s, root.filePath(u"config"_s));
    m_environment.insert(u"XDG_CACHE_HOME"_s, root.filePath(u"home"_s));
    m_environment.insert(u"XDG_RUNTIME_DIR"_s, root.filePath(u"runtime"_s));
}

void tst_SingleInstance::cleanup()
{
    for (const std::unique_ptr<QProcess> &program : m_programs) {
        program->kill();
        program->waitForFinished();
    }
    m_programs.clear();
    m_root.reset();
}

std::unique_ptr<QProcess> tst_SingleInstance::start(const QStringList &arguments,
                                                    const QString &workingFolder)
{
    auto program = std::make_unique<QProcess>();
    program->setProcessEnvironment(m_environment);
    program->setWorkingDirectory(workingFolder.isEmpty() ? m_root->path() : workingFolder);
    program->start(QString::fromUtf8(TARVIK_PROGRAM), arguments);
    return program;
}

QString tst_SingleInstance::rememberedFolder() const
{
    QSettings settings(QDir(m_root->path()).filePath(u"config/vuzivured.conf"_s),
                       QSettings::IniFormat);
    return settings.value(u"Settings/tarvikpath"_s).toString();
}

QString tst_SingleInstance::folder(const QString &name) const
{
    return QDir(m_root->path()).filePath(name);
}

void tst_SingleInstance::laterStartHandsItsFolderToTheRunningOne()
{
    QProcess &first = *m_programs.emplace_back(start({folder(u"A"_s)}));
    QTRY_COMPARE_WITH_TIMEOUT(rememberedFolder(), folder(u"A"_s), 20000);

    // A relative folder is the later program's: it names B from the folders' parent.
    const std::unique_ptr<QProcess> second = start({u"B"_s}, m_root->path());
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(second->readAllStandardError(), QByteArray());
    QTRY_COMPARE_WITH_TIMEOUT(rememberedFolder(), folder(u"B"_s), 10000);

    // Without a folder it only brings the window forward, which stays on its folder.
    const std::unique_ptr<QProcess> third = start({});
    QVERIFY(third->waitForFinished(10000));
    QCOMPARE(third->exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);
    QCOMPARE(rememberedFolder(), folder(u"B"_s));

    // And the first still takes the folders of those started after.
    const std::unique_ptr<QProcess> fourth = start({folder(u"C"_s)});
    QVERIFY(fourth->waitForFinished(10000));
    QCOMPARE(fourth->exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(rememberedFolder(), folder(u"C"_s), 10000);
}

void tst_SingleInstance::socketOfACrashedProgramIsTakenOver()
{
    {
        QProcess &crashing = *m_programs.emplace_back(start({folder(u"A"_s)}));
        QTRY_COMPARE_WITH_TIMEOUT(rememberedFolder(), folder(u"A"_s), 20000);
        crashing.kill();
        QVERIFY(crashing.waitForFinished(10000));
    }
    // What it listened on is left behind.
    QVERIFY(!QDir(folder(u"runtime"_s)).entryList(QDir::System).isEmpty());

    QProcess &second = *m_programs.emplace_back(start({folder(u"B"_s)}));
    QTRY_COMPARE_WITH_TIMEOUT(rememberedFolder(), folder(u"B"_s), 20000);
    QCOMPARE(second.state(), QProcess::Running);

    const std::unique_ptr<QProcess> third = start({folder(u"C"_s)});
    QVERIFY(third->waitForFinished(10000));
    QCOMPARE(third->exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(rememberedFolder(), folder(u"C"_s), 10000);
    QCOMPARE(second.state(), QProcess::Running);
}

// As a file manager opens several pictures: one program each, all at once.
void tst_SingleInstance::programsStartedTogetherShareOneWindow()
{
    for (const QString &name : {u"A"_s, u"B"_s, u"C"_s})
        m_programs.push_back(start({folder(name)}));

    const auto ended = [this] {
        int count = 0;
        for (const std::unique_ptr<QProcess> &program : m_programs) {
            if (program->state() == QProcess::NotRunning) {
                ++count;
                if (program->exitStatus() != QProcess::NormalExit || program->exitCode() != 0)
                    return -1;
            }
        }
        return count;
    };
    QTRY_COMPARE_WITH_TIMEOUT(ended(), 2, 20000);

    // The one left listens, and takes a fourth.
    const std::unique_ptr<QProcess> fourth = start({folder(u"D"_s)});
    QVERIFY(fourth->waitForFinished(10000));
    QCOMPARE(fourth->exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(rememberedFolder(), folder(u"D"_s), 10000);
    QCOMPARE(ended(), 2);
}

QTEST_GUILESS_MAIN(tst_SingleInstance)
#include "tst_singleinstance.moc"
