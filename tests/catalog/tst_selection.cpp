// Selecting a picture in the file list: the thumbnail, the size and the record from the name.

#include "catalogfixture.h"

#include "combobox.h"
#include "datepicker.h"
#include "drivelist.h"
#include "folderlist.h"
#include "imagebox.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// Each test opens the window over a fresh temporary folder, drives the file list with clickFile or
// key presses, then reads the fields back; init and cleanup give every test and every data row its
// own folder and fixture.
class tst_Selection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void loadsTheRecordFromTheName_data();
    void loadsTheRecordFromTheName();
    void plainNameAfterARecordKeepsTheLocation();
    void nameThatFailsThePictureTestKeepsThumbnailAndExtension();
    void thumbnailShowsEveryFormatAndItsSize_data();
    void thumbnailShowsEveryFormatAndItsSize();
    void keyboardSelectionLoadsTheNextPicture();
    void selectionClosesTheBrowseLists();

    void brokenPictureSaysWhyInPlaceAndTheRecordStillLoads();
    void fileGoneSinceListingIsReported();
    void dateTheDateBoxCannotHoldIsReported();

private:
    QString folder() const { return m_folder->path(); }
    // Writes the named pictures with m_fileTime as their time, points the fixture at the folder
    // and opens the window, which the fixture owns and returns by reference.
    tarvik &openWith(const QStringList &names);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<CatalogFixture> m_fixture;
    QString m_startFolder;
    // The time every picture written by openWith carries; rows whose name holds no usable date
    // expect this date, 6 May 2004.
    const QDateTime m_fileTime{QDate(2004, 5, 6), QTime(14, 30)};
};

void tst_Selection::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // Saved so cleanup can put the current folder back, whatever the window changed it to.
    m_startFolder = QDir::currentPath();
    m_fixture = std::make_unique<CatalogFixture>();
}

void tst_Selection::cleanup()
{
    // The fixture, and with it the window, goes first, while the folder it shows still exists; the
    // temporary folder is removed last.
    m_fixture.reset();
    QDir::setCurrent(m_startFolder);
    m_folder.reset();
}

tarvik &tst_Selection::openWith(const QStringList &names)
{
    // A failed write only warns, so the test goes on and fails on the comparisons that follow.
    if (!writePictures(folder(), names, m_fileTime))
        qWarning("could not write the pictures");
    m_fixture->remember(folder());
    return m_fixture->open();
}

void tst_Selection::loadsTheRecordFromTheName_data()
{
    // Each row gives a file name and what the fields should show once it is selected: the name
    // splits at semicolons into title, date, location, description and subjects, and the extension
    // is the text from the last dot.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("subjects");
    QTest::addColumn<QString>("extension");

    const QDate fileDate = m_fileTime.date();
    // "sea.jpg" in the last field gives both the subject "sea" and the extension ".jpg", so the
    // subjects are boats and sea.
    QTest::newRow("full record") << u"Harbour at dawn;2003-7-4;Bay;Boats coming in;boats;sea.jpg"_s
                                 << u"Harbour at dawn"_s << QDate(2003, 7, 4) << u"Bay"_s
                                 << u"Boats coming in"_s << QStringList{u"boats"_s, u"sea"_s}
                                 << u".jpg"_s;
    // A name with no semicolons is all title; the date falls back to the file's, and the location
    // shows the placeholder on a first selection.
    QTest::newRow("camera name, first selection")
        << u"IMG_0042.JPG"_s << u"IMG_0042"_s << fileDate << u"<select below>"_s << QString()
        << QStringList() << u".JPG"_s;
    QTest::newRow("empty location shows the placeholder")
        << u"Garden;1999-12-31;;.gif"_s << u"Garden"_s << QDate(1999, 12, 31) << u"<select below>"_s
        << QString() << QStringList() << u".gif"_s;
    // "last spring" is no date, so the file's date is used, yet the next field still reads as the
    // location.
    QTest::newRow("no date in the name: the file's date")
        << u"Cat;last spring;Home.bmp"_s << u"Cat"_s << fileDate << u"Home"_s << QString()
        << QStringList() << u".bmp"_s;
    QTest::newRow("leading zeros")
        << u"Cat;2001-03-07.tif"_s << u"Cat"_s << QDate(2001, 3, 7) << u"<select below>"_s
        << QString() << QStringList() << u".tif"_s;
    // Two semicolons together make an empty subject, kept as an entry of its own; the repeated
    // subject in the next row is kept twice as well.
    QTest::newRow("empty subject kept")
        << u"t;2001-1-2;l;d;;s.jpg"_s << u"t"_s << QDate(2001, 1, 2) << u"l"_s << u"d"_s
        << QStringList{QString(), u"s"_s} << u".jpg"_s;
    QTest::newRow("same subject twice")
        << u"t;2001-1-2;l;d;s;s.jpg"_s << u"t"_s << QDate(2001, 1, 2) << u"l"_s << u"d"_s
        << QStringList{u"s"_s, u"s"_s} << u".jpg"_s;
    // Non-ASCII text and a character outside the basic plane pass through unchanged, and the
    // upper-case extension keeps its case.
    QTest::newRow("unicode") << u"Æblehave;2010-9-1;Ærø;Æbler på træet;frugt;りんご;🍎.JPG"_s
                             << u"Æblehave"_s << QDate(2010, 9, 1) << u"Ærø"_s
                             << u"Æbler på træet"_s << QStringList{u"frugt"_s, u"りんご"_s, u"🍎"_s}
                             << u".JPG"_s;
}

void tst_Selection::loadsTheRecordFromTheName()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QDate, date);
    QFETCH(QString, location);
    QFETCH(QString, description);
    QFETCH(QStringList, subjects);
    QFETCH(QString, extension);

    tarvik &window = openWith({name});
    QVERIFY(clickFile(*window.File1, name));
    QCOMPARE(window.filename->text(), title);
    QCOMPARE(window.dtpick->date(), date);
    QCOMPARE(window.piclocation->Text(), location);
    QCOMPARE(window.picdescription->text(), description);
    QCOMPARE(itemTexts(*window.subjects), subjects);
    QCOMPARE(window.filetype->text(), extension);
    // writePictures writes 80 by 60 pictures, shown as width x height.
    QCOMPARE(window.lblsize->text(), u"80 x 60"_s);
    QVERIFY(window.Image1->isVisible());
    // The thumbnail can come after the click, so its height is waited for: the 80 by 60 picture
    // fills the 201-wide box, 60 × 201 / 80 = 150.75.
    QTRY_COMPARE(window.Image1->Height(), 150.75f);
    QCOMPARE(window.Image1->Width(), 201.0f);
    // Selecting a readable name reports nothing.
    QVERIFY(m_fixture->reporter.messages.isEmpty());
    // Nothing on disk changes by looking.
    QCOMPARE(namesIn(folder()), QStringList{name});
}

void tst_Selection::plainNameAfterARecordKeepsTheLocation()
{
    const QString record = u"Harbour at dawn;2003-7-4;Bay;Boats coming in;boats;sea.jpg"_s;
    tarvik &window = openWith({record, u"IMG_0042.JPG"_s});
    QVERIFY(clickFile(*window.File1, record));
    QVERIFY(clickFile(*window.File1, u"IMG_0042.JPG"_s));
    // The plain name clears title, description and subjects and takes the file's date, yet the
    // location of the previous record stays, unlike the placeholder a first selection shows.
    QCOMPARE(window.filename->text(), u"IMG_0042"_s);
    QCOMPARE(window.picdescription->text(), QString());
    QCOMPARE(window.subjects->count(), 0);
    QCOMPARE(window.dtpick->date(), m_fileTime.date());
    QCOMPARE(window.filetype->text(), u".JPG"_s);
    QCOMPARE(window.piclocation->Text(), u"Bay"_s);
}

void tst_Selection::nameThatFailsThePictureTestKeepsThumbnailAndExtension()
{
    tarvik &window = openWith({u".jpg"_s, u"b;2001-1-1;;.gif"_s});
    // A name of an extension alone is hidden on Unix; the list shows it where it is not.
    window.File1->setShowsHiddenFiles(true);
    QVERIFY(clickFile(*window.File1, u"b;2001-1-1;;.gif"_s));
    // Waits until the GIF's thumbnail is shown, so the picture kept is the one from this
    // selection.
    QTRY_VERIFY(window.Image1->Picture());
    const PictureRef shown = window.Image1->Picture();

    // The name ".jpg" has no stem: the title becomes the whole name and the date the file's, while
    // extension, thumbnail and size stay as the GIF left them.
    QVERIFY(clickFile(*window.File1, u".jpg"_s));
    QCOMPARE(window.filename->text(), u".jpg"_s);
    QCOMPARE(window.filetype->text(), u".gif"_s);
    QCOMPARE(window.Image1->Picture(), shown);
    QCOMPARE(window.lblsize->text(), u"80 x 60"_s);
    QCOMPARE(window.dtpick->date(), m_fileTime.date());
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

void tst_Selection::thumbnailShowsEveryFormatAndItsSize_data()
{
    // Each row writes one picture of a format and size and gives where the thumbnail sits; the
    // values fit a 201 by 201 area at (8, 56), the picture scaled to fit and centred.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRectF>("placement");

    // 400 by 300 scales to 201 by 150.75; the 50.25 left over is split, so the top is 56 + 25.125
    // = 81.125.
    QTest::newRow("wide JPEG") << u"a.jpg"_s << QByteArray("JPEG") << QSize(400, 300)
                               << QRectF(8, 81.125, 201, 150.75);
    // Tall, so the width is 150.75, centred across at 8 + 25.125 = 33.125.
    QTest::newRow("tall GIF") << u"b.GIF"_s << QByteArray("GIF") << QSize(300, 400)
                              << QRectF(33.125, 56, 150.75, 201);
    QTest::newRow("square BMP") << u"c.bmp"_s << QByteArray("BMP") << QSize(50, 50)
                                << QRectF(8, 56, 201, 201);
    // 2 by 1 scales up to 201 by 100.5, top at 56 + 100.5 / 2 = 106.25; small pictures are
    // enlarged, as the 50 by 50 row shows too.
    QTest::newRow("wide TIFF") << u"d.TIF"_s << QByteArray("TIFF") << QSize(2, 1)
                               << QRectF(8, 106.25, 201, 100.5);
}

void tst_Selection::thumbnailShowsEveryFormatAndItsSize()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QFETCH(QRectF, placement);

    // Written here, not through openWith, so format and size vary by row; the name carries no
    // record, only the extension.
    QVERIFY(writePicture(QDir(folder()).filePath(name), size, format));
    m_fixture->remember(folder());
    tarvik &window = m_fixture->open();
    QVERIFY(clickFile(*window.File1, name));
    // The size label is set at once; the thumbnail is waited for below.
    QCOMPARE(window.lblsize->text(), u"%1 x %2"_s.arg(size.width()).arg(size.height()));
    QTRY_VERIFY(window.Image1->Picture());
    const QRectF shown(window.Image1->Left(), window.Image1->Top(), window.Image1->Width(),
                       window.Image1->Height());
    QCOMPARE(shown, placement);
    QVERIFY(window.Image1->isVisible());
    QVERIFY(window.Image1->message().isEmpty());
}

void tst_Selection::keyboardSelectionLoadsTheNextPicture()
{
    tarvik &window = openWith({u"a;2001-1-1;A;da.jpg"_s, u"b;2002-2-2;B;db.jpg"_s});
    QVERIFY(clickFile(*window.File1, u"a;2001-1-1;A;da.jpg"_s));
    // Down moves the current row from 0 to 1, and that alone loads the second record.
    QTest::keyClick(window.File1, Qt::Key_Down);
    QCOMPARE(window.File1->ListIndex(), 1);
    QCOMPARE(window.filename->text(), u"b"_s);
    QCOMPARE(window.dtpick->date(), QDate(2002, 2, 2));
    QCOMPARE(window.piclocation->Text(), u"B"_s);
    // In "b;2002-2-2;B;db.jpg" the last field before the extension is the description, so "db" and
    // no subjects.
    QCOMPARE(window.picdescription->text(), u"db"_s);
}

void tst_Selection::selectionClosesTheBrowseLists()
{
    tarvik &window = openWith({u"a.jpg"_s});
    // browse shows the folder list; choosing a file then hides it and the drive list.
    QTest::mouseClick(window.browse, Qt::LeftButton);
    QVERIFY(window.Dir1->isVisible());
    QVERIFY(clickFile(*window.File1, u"a.jpg"_s));
    QVERIFY(window.Dir1->isHidden());
    QVERIFY(window.Drive1->isHidden());
}

void tst_Selection::brokenPictureSaysWhyInPlaceAndTheRecordStillLoads()
{
    const QString broken = u"Broken;2005-6-7;Attic;half a file;dust.jpg"_s;
    // Plain text, so the name lists like a picture while its contents cannot be decoded; it exists
    // before openWith opens the window.
    QVERIFY(writeText(QDir(folder()).filePath(broken), "this is not a picture"));
    tarvik &window = openWith({u"good.jpg"_s});
    // A good picture is shown first, so the checks below see the broken one replacing it.
    QVERIFY(clickFile(*window.File1, u"good.jpg"_s));

    QVERIFY(clickFile(*window.File1, broken));
    // No report: the reason goes into the thumbnail box in place of the picture, waited for as it
    // comes after the decode.
    QVERIFY(m_fixture->reporter.messages.isEmpty());
    QTRY_COMPARE(window.Image1->message(),
                 u"Cannot show this picture: the file is not a JPEG, GIF, BMP or TIFF picture."_s);
    QCOMPARE(window.lblsize->text(), u"picture size unknown"_s);
    QVERIFY(!window.Image1->Picture());
    // The record comes from the name alone, so it loads in full.
    QCOMPARE(window.filename->text(), u"Broken"_s);
    QCOMPARE(window.dtpick->date(), QDate(2005, 6, 7));
    QCOMPARE(window.piclocation->Text(), u"Attic"_s);
    QCOMPARE(window.picdescription->text(), u"half a file"_s);
    QCOMPARE(itemTexts(*window.subjects), QStringList{u"dust"_s});
    QCOMPARE(window.filetype->text(), u".jpg"_s);
}

void tst_Selection::fileGoneSinceListingIsReported()
{
    tarvik &window = openWith({u"IMG_0001.JPG"_s, u"IMG_0002.JPG"_s});
    // Removed after the window listed it, so the list still shows the name.
    QVERIFY(QFile::remove(QDir(folder()).filePath(u"IMG_0002.JPG"_s)));

    QVERIFY(clickFile(*window.File1, u"IMG_0002.JPG"_s));
    // At least one report, and every one names the missing file.
    QVERIFY(!m_fixture->reporter.messages.isEmpty());
    for (const QString &message : std::as_const(m_fixture->reporter.messages))
        QVERIFY2(message.contains(u"IMG_0002.JPG"_s), qPrintable(message));
    // The title still comes from the name and nothing is written; only the other file remains.
    QCOMPARE(window.filename->text(), u"IMG_0002"_s);
    QCOMPARE(namesIn(folder()), QStringList{u"IMG_0001.JPG"_s});

    // The window goes on working.
    QVERIFY(clickFile(*window.File1, u"IMG_0001.JPG"_s));
    QCOMPARE(window.filename->text(), u"IMG_0001"_s);
}

void tst_Selection::dateTheDateBoxCannotHoldIsReported()
{
    // Selecting a name whose date has the year 50 gives exactly one report naming the file, while
    // the title still loads and the file keeps its name.
    const QString ancient = u"Coin;50-3-15;Rome;d.jpg"_s;
    tarvik &window = openWith({ancient});
    QVERIFY(clickFile(*window.File1, ancient));
    QCOMPARE(m_fixture->reporter.messages.size(), 1);
    QVERIFY2(m_fixture->reporter.messages.first().contains(ancient),
             qPrintable(m_fixture->reporter.messages.first()));
    QCOMPARE(window.filename->text(), u"Coin"_s);
    QCOMPARE(namesIn(folder()), QStringList{ancient});
}

// Builds the application object and runs every slot above, with init and cleanup around each test
// and data row.
QTEST_MAIN(tst_Selection)
#include "tst_selection.moc"
