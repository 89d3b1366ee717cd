// The catalogue of a real folder: the pictures the window lists, in its order, each with the record
// its name carries, the camera's date or the file's date; and what fails, in the file service's
// words.

#include "cataloguereader.h"
#include "fakecamerametadatareader.h"
#include "fakefileservice.h"
#include "qtfileservice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// Writes the seven bytes "picture" and flushes them before setting the modification time, so no
// buffered write reaches the file after the time is set; returns false if any step fails.
bool writeFile(const QString &path, const QDateTime &modified)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("picture") == 7 && file.flush() &&
           file.setFileTime(modified, QFileDevice::FileModificationTime);
}

// What the camera reader of a case does: there is none, it reads the picture, or it fails.
enum class Camera
{
    None,
    Reads,
    Fails,
};

// The rows of the folder, or the failure.
Result<QList<CatalogueRow>> readRows(FileService &files, const QString &folder,
                                     CameraMetadataReader *camera = nullptr)
{
    // ReadCatalogue hands each row to the callback as it is read; on failure the rows gathered so
    // far are dropped and only the error is returned.
    QList<CatalogueRow> rows;
    const Status read = ReadCatalogue(
        files, folder, [&rows](const CatalogueRow &row) { rows.append(row); }, camera);
    if (!read)
        return Result<QList<CatalogueRow>>::failure(read.error());
    return rows;
}

QStringList fileNames(const QList<CatalogueRow> &rows)
{
    QStringList names;
    for (const CatalogueRow &row : rows)
        names.append(row.fileName);
    return names;
}

// The time of day is fixed at 14:05; the rows below compare only the date.
CameraMetadata takenOn(QDate date)
{
    return {.taken = QDateTime(date, QTime(14, 5)),
            .takenFrom = CameraMetadata::TakenFrom::Original};
}

} // namespace

class tst_CatalogueReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and replaces the folder, so every case starts in an empty
    // folder of its own.
    void init();

    void listsPicturesInTheWindowsOrder();
    void rowsCarryTheRecordOrTheFilesDate();
    void cameraDates_data();
    void cameraDates();
    void manyPicturesKeepTheWindowsOrder();
    void nameThatIsNotUtf8IsShownAndMarked();
    void exportsAsTheFormatAsks();
    void folderThatCannotBeReadFails();
    void dateThatCannotBeReadFails();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    // Set on every file written with writeFile; rows that take the file's date expect its date, 24
    // December 2011.
    const QDateTime m_modified{QDate(2011, 12, 24), QTime(10, 30)};
};

void tst_CatalogueReader::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void tst_CatalogueReader::listsPicturesInTheWindowsOrder()
{
    for (const QString &name :
         {u"IMG_10.jpg"_s, u"img_2.JPG"_s, u"Beach;2001-1-1;;.tif"_s, u"notes.txt"_s,
          u".hidden.jpg"_s, u"apple.gif"_s, u"Zebra.bmp"_s, u"movie.mp4"_s})
        QVERIFY(writeFile(m_folder->filePath(name), m_modified));
    // A folder named like a picture, which must not be listed.
    QVERIFY(QDir().mkdir(m_folder->filePath(u"folder.jpg"_s)));

    QtFileService files;
    const Result<QList<CatalogueRow>> rows = readRows(files, m_folder->path());
    QVERIFY2(rows, qPrintable(rows.error()));
    // The text, hidden, video and folder entries are left out; the rest sort without regard to
    // case, with numbers in order, so img_2 comes before IMG_10.
    QCOMPARE(fileNames(rows.value()),
             (QStringList{u"apple.gif"_s, u"Beach;2001-1-1;;.tif"_s, u"img_2.JPG"_s,
                          u"IMG_10.jpg"_s, u"Zebra.bmp"_s}));
}

void tst_CatalogueReader::rowsCarryTheRecordOrTheFilesDate()
{
    const QString harbour = u"Harbour;2003-7-4;Bay;Boats coming in;boats;sea.jpg"_s;
    const QString garden = u"Garden;1999-12-31;;.gif"_s;
    const QString camera = u"IMG_0042.JPG"_s;
    for (const QString &name : {harbour, garden, camera})
        QVERIFY(writeFile(m_folder->filePath(name), m_modified));

    QtFileService files;
    const Result<QList<CatalogueRow>> rows = readRows(files, m_folder->path());
    QVERIFY2(rows, qPrintable(rows.error()));
    QCOMPARE(rows->size(), 3);
    // An empty location and description give empty fields, and nothing after the last semicolon
    // gives no subjects.
    QCOMPARE(rows->at(0),
             (CatalogueRow{.fileName = garden, .title = u"Garden"_s, .date = QDate(1999, 12, 31)}));
    QCOMPARE(rows->at(1), (CatalogueRow{.fileName = harbour,
                                        .title = u"Harbour"_s,
                                        .date = QDate(2003, 7, 4),
                                        .location = u"Bay"_s,
                                        .description = u"Boats coming in"_s,
                                        .subjects = {u"boats"_s, u"sea"_s}}));
    // A name without semicolons gives its base name as the title and no date, so the date comes
    // from the file, marked as such.
    QCOMPARE(rows->at(2), (CatalogueRow{.fileName = camera,
                                        .title = u"IMG_0042"_s,
                                        .date = m_modified.date(),
                                        .dateSource = CatalogueRow::DateSource::File}));
}

void tst_CatalogueReader::cameraDates_data()
{
    QTest::addColumn<QString>("name");
    // The Camera value is stored as an int, and the date source likewise, so that plain columns
    // can carry them.
    QTest::addColumn<int>("reader");
    // None where the picture holds no date.
    QTest::addColumn<QDate>("cameraDate");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("source");
    QTest::addColumn<QDate>("taken");

    const QString harbour = u"Harbour;2003-7-4;;.jpg"_s;
    const QString camera = u"IMG_0042.JPG"_s;
    const QDate holiday(2010, 5, 6);
    const QDate fileDate = m_modified.date();
    const int name = int(CatalogueRow::DateSource::Name);
    const int file = int(CatalogueRow::DateSource::File);
    const int taken = int(CatalogueRow::DateSource::Taken);

    QTest::newRow("name with a date")
        << harbour << int(Camera::Reads) << holiday << QDate(2003, 7, 4) << name << holiday;
    QTest::newRow("name without a date")
        << camera << int(Camera::Reads) << holiday << holiday << taken << holiday;
    QTest::newRow("picture without a camera date")
        << camera << int(Camera::Reads) << QDate() << fileDate << file << QDate();
    // A year 50 date is held by the picture but cannot be shown in the date box, so the file's
    // date is used and the taken column stays empty.
    QTest::newRow("camera date the date box cannot show")
        << camera << int(Camera::Reads) << QDate(50, 1, 1) << fileDate << file << QDate();
    QTest::newRow("metadata that cannot be read")
        << camera << int(Camera::Fails) << holiday << fileDate << file << QDate();
    QTest::newRow("no reader") << camera << int(Camera::None) << holiday << fileDate << file
                               << QDate();
    // Without a reader nothing is read from the camera, so the taken column stays empty even when
    // the name gives the date.
    QTest::newRow("no reader, name with a date")
        << harbour << int(Camera::None) << holiday << QDate(2003, 7, 4) << name << QDate();
}

// A name's date comes first, then the camera's, then the file's time, as in the window; the
// camera's date is in its own column whatever the name holds.
void tst_CatalogueReader::cameraDates()
{
    QFETCH(QString, name);
    QFETCH(int, reader);
    QFETCH(QDate, cameraDate);
    QFETCH(QDate, date);
    QFETCH(int, source);
    QFETCH(QDate, taken);

    QVERIFY(writeFile(m_folder->filePath(name), m_modified));
    FakeCameraMetadataReader camera;
    camera.failing = Camera(reader) == Camera::Fails;
    // A picture without a camera date still gets an entry, an empty CameraMetadata, so the reader
    // is asked and answers with nothing.
    camera.pictures.insert(name, cameraDate.isValid() ? takenOn(cameraDate) : CameraMetadata{});

    QtFileService files;
    const Result<QList<CatalogueRow>> rows =
        readRows(files, m_folder->path(), Camera(reader) == Camera::None ? nullptr : &camera);
    QVERIFY2(rows, qPrintable(rows.error()));
    QCOMPARE(rows->size(), 1);
    QCOMPARE(rows->at(0).date, date);
    QCOMPARE(int(rows->at(0).dateSource), source);
    QCOMPARE(rows->at(0).taken, taken.isValid() ? std::optional(taken) : std::nullopt);
}

// More pictures than are read at a time: the rows come in the window's order all the same, each
// with its own camera's date, every picture read once.
void tst_CatalogueReader::manyPicturesKeepTheWindowsOrder()
{
    FakeCameraMetadataReader camera;
    for (int i = 0; i < 3000; ++i) {
        // Every fourth name carries a date; the rest must get theirs from the camera or the file.
        const QString name = i % 4 == 0 ? u"Walk %1;2001-2-%2;;.jpg"_s.arg(i).arg(1 + i % 28)
                                        : u"IMG_%1.jpg"_s.arg(i);
        QFile file(m_folder->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Two pictures in three get a camera date, 2000 of the 3000, so both kinds of row appear
        // throughout the folder.
        if (i % 3 != 0)
            camera.pictures.insert(name, takenOn(QDate(1990 + i % 30, 1 + i % 12, 1 + i % 28)));
    }

    QtFileService files;
    const Result<QList<CatalogueRow>> without = readRows(files, m_folder->path());
    QVERIFY2(without, qPrintable(without.error()));
    const Result<QList<CatalogueRow>> with = readRows(files, m_folder->path(), &camera);
    QVERIFY2(with, qPrintable(with.error()));

    // The expected rows start from a read without the camera and add the camera's date by hand: it
    // always fills the taken column but replaces the date only where the date had come from the
    // file.
    QList<CatalogueRow> expected = without.value();
    for (CatalogueRow &row : expected) {
        const auto given = camera.pictures.constFind(row.fileName);
        if (given == camera.pictures.cend())
            continue;
        row.taken = given->taken->date();
        if (row.dateSource == CatalogueRow::DateSource::File) {
            row.date = *row.taken;
            row.dateSource = CatalogueRow::DateSource::Taken;
        }
    }
    QCOMPARE(with->size(), 3000);
    QCOMPARE(with.value(), expected);
    // The reader is asked for every picture, those without a camera date included, and for each
    // only once.
    QCOMPARE(camera.asked.size(), 3000);
}

void tst_CatalogueReader::nameThatIsNotUtf8IsShownAndMarked()
{
#if defined(Q_OS_UNIX)
    // "Zürich" written by a system that used Latin-1: ü is the single byte FC.
    const QByteArray path =
        QFile::encodeName(m_folder->path()) + "/Lake;2001-7-1;Z\xfcrich;calm;water.jpg";
    // Created with the raw bytes of the name through the system call, since a QString path would
    // be re-encoded; O_EXCL makes the call fail if the name already exists.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(fd >= 0);
    ::close(fd);

    QtFileService files;
    const Result<QList<CatalogueRow>> rows = readRows(files, m_folder->path());
    QVERIFY2(rows, qPrintable(rows.error()));
    // The stray byte becomes the replacement character U+FFFD in the file name and in the location
    // taken from it, and the row is marked with strayBytes.
    QCOMPARE(rows.value(), (QList<CatalogueRow>{{
                               .fileName = u"Lake;2001-7-1;Z\uFFFDrich;calm;water.jpg"_s,
                               .strayBytes = true,
                               .title = u"Lake"_s,
                               .date = QDate(2001, 7, 1),
                               .location = u"Z\uFFFDrich"_s,
                               .description = u"calm"_s,
                               .subjects = {u"water"_s},
                           }}));
#else
    QSKIP("File names are text on this system.");
#endif
}

void tst_CatalogueReader::exportsAsTheFormatAsks()
{
    QVERIFY(writeFile(m_folder->filePath(u"Harbour;2003-7-4;Bay;;boats.jpg"_s), m_modified));

    QtFileService files;
    const QByteArray csvText =
        "file_name,title,date,date_source,location,description,subjects,name_not_utf8,taken\r\n"
        "Harbour;2003-7-4;Bay;;boats.jpg,Harbour,2003-07-04,name,Bay,,boats,no,\r\n";
    const Result<QByteArray> csv = ExportCatalogue(files, m_folder->path(), ExportFormat::Csv);
    QVERIFY2(csv, qPrintable(csv.error()));
    // The plain CSV export starts with the UTF-8 byte order mark; the Raw style gives the same
    // text without it.
    QCOMPARE(csv.value(), "\xef\xbb\xbf" + csvText);
    const Result<QByteArray> raw =
        ExportCatalogue(files, m_folder->path(), ExportFormat::Csv, CsvStyle::Raw);
    QVERIFY2(raw, qPrintable(raw.error()));
    QCOMPARE(raw.value(), csvText);
    const Result<QByteArray> json = ExportCatalogue(files, m_folder->path(), ExportFormat::Json);
    QVERIFY2(json, qPrintable(json.error()));
    QVERIFY(json->startsWith("[\n  {\"file_name\": \"Harbour;2003-7-4;Bay;;boats.jpg\""));

    FakeCameraMetadataReader camera;
    camera.pictures.insert(u"Harbour;2003-7-4;Bay;;boats.jpg"_s, takenOn(QDate(2003, 7, 5)));
    const Result<QByteArray> taken =
        ExportCatalogue(files, m_folder->path(), ExportFormat::Csv, CsvStyle::Raw, &camera);
    QVERIFY2(taken, qPrintable(taken.error()));
    // chopped(2) drops the closing CRLF so the camera's date fills the last, taken column; the
    // date column keeps the name's 2003-07-04.
    QCOMPARE(taken.value(), csvText.chopped(2) + "2003-07-05\r\n");
}

void tst_CatalogueReader::folderThatCannotBeReadFails()
{
    QtFileService files;
    const QString missing = m_folder->filePath(u"gone"_s);
    const Result<QByteArray> exported = ExportCatalogue(files, missing, ExportFormat::Csv);
    QVERIFY(!exported);
    QCOMPARE(exported.error(),
             u"The folder \"%1\" cannot be read: it does not exist."_s.arg(missing));

    FakeFileService failing;
    failing.failing = true;
    // The fake service's failure comes back in the service's own words, not as a reason.
    QCOMPARE(readRows(failing, m_folder->path()).error(),
             u"Cannot read the folder %1."_s.arg(m_folder->path()));
}

// The fake service lists the folder but cannot read a file's time.
void tst_CatalogueReader::dateThatCannotBeReadFails()
{
    QVERIFY(writeFile(m_folder->filePath(u"Dated;2003-7-4;;.jpg"_s), m_modified));
    FakeFileService files;
    // A date in the name needs no file time, so this read succeeds even though the fake cannot
    // give one.
    QVERIFY(readRows(files, m_folder->path()));

    QVERIFY(writeFile(m_folder->filePath(u"IMG_0042.JPG"_s), m_modified));
    const Result<QList<CatalogueRow>> rows = readRows(files, m_folder->path());
    QVERIFY(!rows);
    // A name without a date needs the file's time; the fake cannot read it, so the whole read
    // fails with the fake's text for that path.
    QCOMPARE(rows.error(), u"Not used: %1"_s.arg(m_folder->filePath(u"IMG_0042.JPG"_s)));

    // The camera's date needs no file time.
    FakeCameraMetadataReader camera;
    camera.pictures.insert(u"IMG_0042.JPG"_s, takenOn(QDate(2010, 5, 6)));
    QVERIFY(readRows(files, m_folder->path(), &camera));
}

QTEST_GUILESS_MAIN(tst_CatalogueReader)
#include "tst_cataloguereader.moc"
