// Renaming on memory cards and USB disks as Linux mounts them through FUSE: a FAT and an exFAT
// file system made in image files and mounted for the run. Their drivers can neither refuse to
// replace in a rename nor make a second link, give each spelling of a name its own file number,
// and refuse the characters Windows does not take.

#include "casechange.h"
#include "fileservicefixture.h"
#include "processidentity.h"
#include "qtfileservice.h"
#include "renamepipeline.h"
#include "sqlitejournal.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The kinds of file system MountedImage makes.
QStringList fileSystems()
{
    return {QStringLiteral("FAT"), QStringLiteral("exFAT")};
}

// A program of the system, also where only the administrator's path would find it.
QString program(const QString &name)
{
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? QStandardPaths::findExecutable(
                                 name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                           : found;
}

// Runs `name` with `arguments` to its end. Empty when it succeeded, and then what it wrote is in
// `output`; else what it said.
QString run(const QString &name, const QStringList &arguments, QString *output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program(name), arguments);
    if (!process.waitForFinished())
        return name + QStringLiteral(" did not run: ") + process.errorString();
    const QString said = QString::fromLocal8Bit(process.readAll()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return name + QStringLiteral(" failed: ") + said;
    if (output)
        *output = said;
    return {};
}

// A file system of the kind "FAT" or "exFAT" made in an image file in `folder` and mounted
// through FUSE, unmounted again when this goes, whatever the test did meanwhile.
class MountedImage
{
public:
    MountedImage(const QString &kind, const QString &folder) { m_whyNot = mount(kind, folder); }
    ~MountedImage()
    {
        if (m_mounted)
            run(QStringLiteral("fusermount"), {QStringLiteral("-u"), m_mountPoint});
        if (!m_loopDevice.isEmpty())
            run(QStringLiteral("losetup"), {QStringLiteral("-d"), m_loopDevice});
    }
    MountedImage(const MountedImage &) = delete;
    MountedImage &operator=(const MountedImage &) = delete;

    QString mountPoint() const { return m_mounted ? m_mountPoint : QString(); }
    // Why it could not be mounted, when it could not.
    QString whyNot() const { return m_whyNot; }

private:
    QString mount(const QString &kind, const QString &folder)
    {
        const bool fat = kind == u"FAT";
        const QString makeFileSystem =
            fat ? QStringLiteral("mkfs.vfat") : QStringLiteral("mkfs.exfat");
        const QString driver = fat ? QStringLiteral("fusefat") : QStringLiteral("mount.exfat-fuse");
        for (const QString &tool : {makeFileSystem, driver, QStringLiteral("fusermount")}) {
            if (program(tool).isEmpty())
                return tool + QStringLiteral(" is not installed");
        }
        const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
        if (fuse < 0)
            return QStringLiteral("/dev/fuse cannot be opened: ") +
                   QString::fromLocal8Bit(std::strerror(errno));
        ::close(fuse);

        const QString image = pathOf(folder, kind + QStringLiteral(".img"));
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(32 * 1024 * 1024))
            return QStringLiteral("the image cannot be made: ") + file.errorString();
        file.close();
        if (const QString failed = run(makeFileSystem, {image}); !failed.isEmpty())
            return failed;
        m_mountPoint = pathOf(folder, kind);
        if (!QDir(folder).mkdir(kind))
            return QStringLiteral("the mount point cannot be made");

        // The drivers go into the background once the file system is mounted.
        QString failed =
            fat ? run(driver, {QStringLiteral("-o"), QStringLiteral("rw+"), image, m_mountPoint})
                : run(driver, {image, m_mountPoint});
        // Run by the administrator, the exFAT driver mounts block devices only.
        if (!failed.isEmpty() && !fat && !program(QStringLiteral("losetup")).isEmpty() &&
            run(QStringLiteral("losetup"),
                {QStringLiteral("--find"), QStringLiteral("--show"), image}, &m_loopDevice)
                .isEmpty())
            failed = run(driver, {m_loopDevice, m_mountPoint});
        if (!failed.isEmpty())
            return failed;

        struct stat mounted;
        struct stat above;
        m_mounted = ::stat(QFile::encodeName(m_mountPoint).constData(), &mounted) == 0 &&
                    ::stat(QFile::encodeName(folder).constData(), &above) == 0 &&
                    mounted.st_dev != above.st_dev;
        return m_mounted ? QString() : driver + QStringLiteral(" mounted nothing");
    }

    QString m_mountPoint;
    QString m_loopDevice;
    QString m_whyNot;
    bool m_mounted = false;
};

} // namespace

class TestRenameOnFat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void rename_data();
    void rename();
    void renameRefused_data();
    void renameRefused();
    void cutOffCaseChangesAreFinished_data();
    void cutOffCaseChangesAreFinished();

private:
    // A new empty folder on the file system of `kind`, or the reason the test is skipped.
    QString folderOn(const QString &kind, std::unique_ptr<QTemporaryDir> &folder);

    QtFileService m_files;
    QTemporaryDir m_images;
    std::map<QString, std::unique_ptr<MountedImage>> m_mounts;
};

void TestRenameOnFat::initTestCase()
{
    QVERIFY(m_images.isValid());
    for (const QString &kind : fileSystems())
        m_mounts[kind] = std::make_unique<MountedImage>(kind, m_images.path());
}

void TestRenameOnFat::cleanupTestCase()
{
    m_mounts.clear();
}

QString TestRenameOnFat::folderOn(const QString &kind, std::unique_ptr<QTemporaryDir> &folder)
{
    const MountedImage &mount = *m_mounts.at(kind);
    if (mount.mountPoint().isEmpty())
        return kind + QStringLiteral(" cannot be mounted through FUSE here: ") + mount.whyNot();
    folder = std::make_unique<QTemporaryDir>(pathOf(mount.mountPoint(), QStringLiteral("XXXXXX")));
    return folder->isValid() ? QString() : folder->errorString();
}

void TestRenameOnFat::rename_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("newName");

    for (const QString &kind : fileSystems()) {
        QTest::addRow("%s, record", qPrintable(kind))
            << kind << QStringLiteral("IMG_0042.JPG")
            << QStringLiteral("Harbour at dawn;2003-7-4;Bay;Boats coming in;boats.jpg");
        QTest::addRow("%s, letter case only", qPrintable(kind))
            << kind << QStringLiteral("boats.jpg") << QStringLiteral("Boats.jpg");
    }
}

void TestRenameOnFat::rename()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, newName);

    std::unique_ptr<QTemporaryDir> dir;
    if (const QString whyNot = folderOn(kind, dir); !whyNot.isEmpty())
        QSKIP(qPrintable(whyNot));
    const QByteArray contents = QByteArrayLiteral("the picture's bytes\n\x00\xff");
    QVERIFY(writeFile(pathOf(dir->path(), name), contents));

    const Status renamed = m_files.rename(dir->path(), name, newName);
    QVERIFY2(renamed.ok(), qPrintable(renamed.error()));
    // The file under its new spelling only: no reservation, no temporary name left behind.
    QCOMPARE(entriesOf(dir->path()), QStringList{newName});
    QCOMPARE(readFile(pathOf(dir->path(), newName)), contents);
}

void TestRenameOnFat::renameRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("reason");

    const auto taken = [](const QString &newName) {
        return QStringLiteral("a file named \"%1\" already exists").arg(newName);
    };
    for (const QString &kind : fileSystems()) {
        QTest::addRow("%s, taken", qPrintable(kind))
            << kind << QStringLiteral("b.jpg") << taken(QStringLiteral("b.jpg"));
        QTest::addRow("%s, taken in another letter case", qPrintable(kind))
            << kind << QStringLiteral("B.jpg") << taken(QStringLiteral("B.jpg"));
        QTest::addRow("%s, characters Windows refuses", qPrintable(kind))
            << kind << QStringLiteral("x;2001-1-2;;Who is this? 10:30.jpg")
            << QStringLiteral("the folder's file system does not take these characters in a "
                              "name: ? :");
    }
}

void TestRenameOnFat::renameRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, newName);
    QFETCH(QString, reason);

    std::unique_ptr<QTemporaryDir> dir;
    if (const QString whyNot = folderOn(kind, dir); !whyNot.isEmpty())
        QSKIP(qPrintable(whyNot));
    const QString name = QStringLiteral("a.jpg");
    const QString other = QStringLiteral("b.jpg");
    QVERIFY(writeFile(pathOf(dir->path(), name), "the picture being saved"));
    QVERIFY(writeFile(pathOf(dir->path(), other), "another picture"));

    const Status renamed = m_files.rename(dir->path(), name, newName);
    QVERIFY(!renamed.ok());
    QCOMPARE(renamed.error(), renameMessage(dir->path(), name, newName, reason));
    // Both files as they were, and nothing else.
    QCOMPARE(entriesOf(dir->path()), sorted({name, other}));
    QCOMPARE(readFile(pathOf(dir->path(), name)), QByteArray("the picture being saved"));
    QCOMPARE(readFile(pathOf(dir->path(), other)), QByteArray("another picture"));
}

void TestRenameOnFat::cutOffCaseChangesAreFinished_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString &kind : fileSystems())
        QTest::newRow(qPrintable(kind)) << kind;
}

void TestRenameOnFat::cutOffCaseChangesAreFinished()
{
    QFETCH(QString, kind);
    std::unique_ptr<QTemporaryDir> dir;
    if (const QString whyNot = folderOn(kind, dir); !whyNot.isEmpty())
        QSKIP(qPrintable(whyNot));
    const QString folder = dir->path();
    // A renaming of three subjects' letter case, cut off: the first made, the second between
    // its two steps (under its temporary name), the third not begun.
    const RenamePairs renames{{QStringLiteral("a;;;;boats.jpg"), QStringLiteral("a;;;;Boats.jpg")},
                              {QStringLiteral("b;;;;boats.jpg"), QStringLiteral("b;;;;Boats.jpg")},
                              {QStringLiteral("c;;;;boats.jpg"), QStringLiteral("c;;;;Boats.jpg")}};
    for (const QString &name :
         {renames.at(0).second, CaseChangeTemporaryName(renames.at(1).second, 0),
          renames.at(2).first})
        QVERIFY(writeFile(pathOf(folder, name), name.toUtf8()));

    QTemporaryDir journalFolder;
    SqliteJournal journal(pathOf(journalFolder.path(), QStringLiteral("journal.sqlite")));
    const Result<qint64> begun =
        journal.begin(JournalEntry::Kind::Renames, folder, QStringLiteral("case"), renames);
    QVERIFY(begun);
    const JournalEntry entry{.id = *begun,
                             .kind = JournalEntry::Kind::Renames,
                             .folder = folder,
                             .description = QStringLiteral("case"),
                             .renames = renames,
                             .tried = 0,
                             .owner = ThisProcessIdentity()};
    // Each spelling reaches the file here under a number of its own: only the folder's listing
    // tells which spelling the file has.
    const Result<QList<RenameStanding>> standings = AssessInterrupted(m_files, entry);
    QVERIFY(standings);
    QCOMPARE(standings->at(0).stand, RenameStanding::Stand::Made);
    QCOMPARE(standings->at(1).stand, RenameStanding::Stand::Halfway);
    QCOMPARE(standings->at(2).stand, RenameStanding::Stand::NotMade);

    // Finished: every file under its new spelling with its own contents, nothing else left.
    RenamePipeline pipeline(m_files, nullptr, &journal);
    const Result<GardeningRun> run =
        pipeline.resolveInterrupted(entry, InterruptedChoice::Finish, {}, false);
    QVERIFY2(run && run->failed.isEmpty(), run ? "" : qPrintable(run.error()));
    QCOMPARE(entriesOf(folder),
             sorted({renames.at(0).second, renames.at(1).second, renames.at(2).second}));
    QCOMPARE(readFile(pathOf(folder, renames.at(1).second)),
             CaseChangeTemporaryName(renames.at(1).second, 0).toUtf8());
    QCOMPARE(readFile(pathOf(folder, renames.at(2).second)), renames.at(2).first.toUtf8());
}

QTEST_GUILESS_MAIN(TestRenameOnFat)
#include "tst_renameonfat.moc"
