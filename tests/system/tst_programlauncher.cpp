// Starting a program by its path, and the test for a program file, on real files.

#include "markerprogram.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Each test function here runs against real files in its own temporary folder, which QTemporaryDir
// removes with its contents when the function ends. The two `_data` functions feed rows by name of
// kind, and `create` turns each kind into a path.
class TestProgramLauncher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recognisesProgramFiles_data();
    void recognisesProgramFiles();
    void refusesWhatIsNoProgram_data();
    void refusesWhatIsNoProgram();
    void startsWithoutWaiting();

private:
    // Creates in `dir` the file system entry `kind` names and gives its path.
    static QString create(const QTemporaryDir &dir, const QString &kind);
};

// `kind` selects the entry: "program" and "hidden program" go through `writeMarkerProgram` with
// the marker path "ran" in the same folder, "plain file" gets the four bytes "text", and "folder"
// is made with `mkpath`. "missing" gives a path that is never created. Any other kind, and any
// failed creation, gives an empty QString, so the test then asks the launcher about an empty path.
QString TestProgramLauncher::create(const QTemporaryDir &dir, const QString &kind)
{
    const QString marker = dir.filePath(u"ran"_s);
    if (kind == "program"_L1) {
        const QString path = dir.filePath(u"tool"_s);
        return writeMarkerProgram(path, marker) ? path : QString();
    }
    if (kind == "plain file"_L1) {
        const QString path = dir.filePath(u"notes.txt"_s);
        QFile file(path);
        // The path is given only if the file opened and all four bytes were written.
        return file.open(QIODevice::WriteOnly) && file.write("text") == 4 ? path : QString();
    }
    if (kind == "hidden program"_L1) {
        const QString path = dir.filePath(u".tool"_s);
        return writeMarkerProgram(path, marker) ? path : QString();
    }
    if (kind == "folder"_L1) {
        const QString path = dir.filePath(u"tools"_s);
        return QDir().mkpath(path) ? path : QString();
    }
    if (kind == "missing"_L1)
        return dir.filePath(u"absent"_s);
    return {};
}

void TestProgramLauncher::recognisesProgramFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("expected");

    QTest::newRow("program") << u"program"_s << true;
    QTest::newRow("plain file") << u"plain file"_s << true;
    // The hidden program is written the same way as "program"; only its leading dot differs, and
    // the row expects false.
    QTest::newRow("hidden program") << u"hidden program"_s << false;
    QTest::newRow("folder") << u"folder"_s << false;
    QTest::newRow("missing") << u"missing"_s << false;
    // "no name" is not a kind `create` knows, so this row checks the answer for an empty path.
    QTest::newRow("no name") << u"no name"_s << false;
}

void TestProgramLauncher::recognisesProgramFiles()
{
    QFETCH(QString, kind);
    QFETCH(bool, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = create(dir, kind);
    QtProgramLauncher launcher;
    QCOMPARE(launcher.isProgramFile(path), expected);
}

void TestProgramLauncher::refusesWhatIsNoProgram_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing") << u"missing"_s << u"it does not exist"_s;
    QTest::newRow("folder") << u"folder"_s << u"it is a folder, not a program"_s;
    QTest::newRow("plain file") << u"plain file"_s << u"it is not a program"_s;
}

void TestProgramLauncher::refusesWhatIsNoProgram()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = create(dir, kind);
    QtProgramLauncher launcher;
    const Status status = launcher.launch(path);
    QVERIFY(!status.ok());
    // The expected text puts the path in native separators, so on Windows the message shows
    // backslashes even though `QTemporaryDir` gives forward slashes.
    QCOMPARE(status.error(), u"The program \"%1\" cannot be started: %2."_s.arg(
                                 QDir::toNativeSeparators(path), reason));
}

void TestProgramLauncher::startsWithoutWaiting()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The program runs until its marker is removed with the folder (a minute at most), so a
    // launcher that waited for it would not come back.
    const QString path = dir.filePath(u"tool"_s);
    // `encodeName` gives the path in the local file-name encoding, which is what the shell script
    // must contain.
    const QByteArray started = QFile::encodeName(dir.filePath(u"started"_s));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The script writes the marker and then polls for it every 0.1 s. It stops after 600 rounds,
    // which is 60 s, or sooner once the marker is gone, as it is when the folder is removed.
    file.write("#!/bin/sh\necho started > '" + started + "'\ni=0\nwhile [ -e '" + started +
               "' ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done\n");
    file.close();
    // Execute permission for the owner, so the launcher can start the script directly.
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QtProgramLauncher launcher;
    QVERIFY(launcher.launch(path).ok());
    // `QTRY_VERIFY` polls until the marker appears, which shows that the program really ran.
    // Reaching this line at all shows that `launch` returned while the script was still looping.
    QTRY_VERIFY(QFile::exists(QFile::decodeName(started)));
}

QTEST_MAIN(TestProgramLauncher)
#include "tst_programlauncher.moc"
