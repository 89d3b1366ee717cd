// What the camera wrote into the picture, in the window: the date box takes the date the picture
// was taken where the name holds none and says where its date comes from; the keywords become
// subjects in one save; the thumbnail's tooltip tells the camera.

#include "catalogfixture.h"

#include "combobox.h"
#include "datepicker.h"
#include "fakecamerametadatareader.h"
#include "imagebox.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolTip>

class tst_CameraData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void dateWhereTheNameHasNone_data();
    void dateWhereTheNameHasNone();
    void keywordsBecomeSubjectsInOneSave();
    void thumbnailTellsTheCamera();
    void locationsTakenNearbyComeFirst();
    void nearbyLocationFollowsSavesAndIsTaken();
    void keywordsWaitForACheckedDate();

private:
    QString folder() const { return m_folder->path(); }
    tarvik &openWith(const QStringList &names);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<CatalogFixture> m_fixture;
    std::unique_ptr<FakeCameraMetadataReader> m_reader;
    FakeCameraMetadataReader &m_camera() { return *m_reader; }
    const QDateTime m_fileTime{QDate(2019, 8, 30), QTime(18, 5)};
};

void tst_CameraData::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_fixture = std::make_unique<CatalogFixture>();
    m_reader = std::make_unique<FakeCameraMetadataReader>();
    m_fixture->camera = m_reader.get();
}

void tst_CameraData::cleanup()
{
    m_fixture.reset();
    m_folder.reset();
    m_reader.reset();
}

tarvik &tst_CameraData::openWith(const QStringList &names)
{
    if (!writePictures(folder(), names, m_fileTime))
        qWarning("could not write the pictures");
    m_fixture->remember(folder());
    return m_fixture->open();
}

void tst_CameraData::dateWhereTheNameHasNone_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hasTaken");
    QTest::addColumn<bool>("failing");
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QString>("tipStart");

    const QDate taken(2017, 3, 12);
    QTest::newRow("the name's date first")
        << u"Harbour;2003-7-4;Bay;;.jpg"_s << true << false << QDate(2003, 7, 4)
        << u"The picture's date, from its name."_s;
    QTest::newRow("taken by the camera")
        << u"IMG_0042.JPG"_s << true << false << taken << u"Taken:"_s;
    QTest::newRow("no camera date: the file's time")
        << u"IMG_0042.JPG"_s << false << false << m_fileTime.date() << u"File time:"_s;
    QTest::newRow("metadata that cannot be read: the file's time")
        << u"IMG_0042.JPG"_s << true << true << m_fileTime.date() << u"File time:"_s;
}

void tst_CameraData::dateWhereTheNameHasNone()
{
    QFETCH(QString, name);
    QFETCH(bool, hasTaken);
    QFETCH(bool, failing);
    QFETCH(QDate, shown);
    QFETCH(QString, tipStart);

    if (hasTaken)
        m_camera().pictures.insert(name, {.taken = QDateTime(QDate(2017, 3, 12), QTime(14, 30)),
                                          .takenFrom = CameraMetadata::TakenFrom::Original});
    m_camera().failing = failing;
    tarvik &window = openWith({name});
    QVERIFY(clickFile(*window.File1, name));
    QCOMPARE(window.dtpick->date(), shown);
    QVERIFY2(window.dtpick->toolTip().startsWith(tipStart), qPrintable(window.dtpick->toolTip()));
    // Nothing to report: a picture's metadata is only shown.
    QVERIFY(m_fixture->reporter.messages.isEmpty());

    // Saved, the date shown is the one the name gets.
    QTest::keyClick(window.File1, Qt::Key_Return);
    const QString saved = namesIn(folder()).value(0);
    QVERIFY2(saved.contains(u";%1-%2-%3;"_s.arg(shown.year()).arg(shown.month()).arg(shown.day())),
             qPrintable(saved));
}

void tst_CameraData::keywordsBecomeSubjectsInOneSave()
{
    const QString name = u"Harbour;2003-7-4;Bay;;sea.jpg"_s;
    m_camera().pictures.insert(name, {.keywords = {u"sea"_s, u"Boats"_s, u"sky;clouds"_s}});
    tarvik &window = openWith({name, u"later.jpg"_s});
    QVERIFY(clickFile(*window.File1, name));

    window.takeSubjects->trigger();
    // Each keyword once, the record's own first; a separator in a keyword would split it.
    QCOMPARE(namesIn(folder()),
             (QStringList{u"Harbour;2003-7-4;Bay;;sea;Boats;sky,clouds.jpg"_s, u"later.jpg"_s}));
    // One save: one undo gives the name back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(namesIn(folder()), (QStringList{name, u"later.jpg"_s}));

    // Nothing to take: the title says so and the name stays.
    QVERIFY(clickFile(*window.File1, name));
    m_camera().pictures.insert(name, {});
    window.takeSubjects->trigger();
    QCOMPARE(namesIn(folder()), (QStringList{name, u"later.jpg"_s}));
    QVERIFY2(window.windowTitle().contains(u"no keywords"_s), qPrintable(window.windowTitle()));
}

void tst_CameraData::thumbnailTellsTheCamera()
{
    const QString name = u"IMG_0042.JPG"_s;
    m_camera().pictures.insert(name, {.camera = u"Canon EOS 5D"_s,
                                      .lens = u"EF50mm f/1.4 USM"_s,
                                      .exposure = u"1/250 s, f/8, ISO 200, 50 mm"_s,
                                      .pixels = QSize(4368, 2912)});
    tarvik &window = openWith({name});
    QVERIFY(clickFile(*window.File1, name));
    const QPoint middle = window.Image1->rect().center();
    QHelpEvent help(QEvent::ToolTip, middle, window.Image1->mapToGlobal(middle));
    QApplication::sendEvent(window.Image1, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), u"Camera: Canon EOS 5D\nLens: EF50mm f/1.4 USM\nExposure: 1/250 s, "
                               "f/8, ISO 200, 50 mm\n4368 \u00d7 2912 pixels"_s);
}

void tst_CameraData::locationsTakenNearbyComeFirst()
{
    // About 111 m a thousandth of a degree of latitude.
    const GeoPosition harbour{59.9000, 10.7000};
    const auto north = [&harbour](double metres) {
        return GeoPosition{harbour.latitude + metres / 111195.0, harbour.longitude};
    };
    const QString shown = u"IMG_0042.JPG"_s;
    m_camera().pictures.insert(u"a;2003-7-4;Pier;;.jpg"_s, {.position = north(150)});
    m_camera().pictures.insert(u"b;2003-7-4;Bay;;.jpg"_s, {.position = north(30)});
    m_camera().pictures.insert(u"c;2003-7-4;Fjord;;.jpg"_s, {.position = north(5000)});
    m_camera().pictures.insert(u"d;2003-7-4;Bay;;.jpg"_s, {.position = north(400)});
    m_camera().pictures.insert(shown, {.position = harbour});
    tarvik &window = openWith({u"a;2003-7-4;Pier;;.jpg"_s, u"b;2003-7-4;Bay;;.jpg"_s,
                               u"c;2003-7-4;Fjord;;.jpg"_s, u"d;2003-7-4;Bay;;.jpg"_s, shown});
    // The folder's positions are read beside the window; the picture shown then gets its offer.
    QVERIFY(clickFile(*window.File1, shown));
    QTRY_COMPARE(window.piclocation->frontEntries(), (QStringList{u"Bay"_s, u"Pier"_s}));
    // Offered, never filled in.
    QCOMPARE(window.piclocation->Text(), locationPlaceholder.toString());
    QVERIFY(!window.unsavedmark->isVisible());
    // Far from the others, a picture is offered its own location alone.
    QVERIFY(clickFile(*window.File1, u"c;2003-7-4;Fjord;;.jpg"_s));
    QCOMPARE(window.piclocation->frontEntries(), QStringList{u"Fjord"_s});
    // Nearest first: its own location, then Bay's picture 120 m away.
    QVERIFY(clickFile(*window.File1, u"a;2003-7-4;Pier;;.jpg"_s));
    QCOMPARE(window.piclocation->frontEntries(), (QStringList{u"Pier"_s, u"Bay"_s}));
    // A picture without a position is offered nothing.
    m_camera().pictures.remove(shown);
    QVERIFY(clickFile(*window.File1, shown));
    QCOMPARE(window.piclocation->frontEntries(), QStringList());
}

void tst_CameraData::nearbyLocationFollowsSavesAndIsTaken()
{
    const GeoPosition harbour{59.9000, 10.7000};
    const auto north = [&harbour](double metres) {
        return GeoPosition{harbour.latitude + metres / 111195.0, harbour.longitude};
    };
    m_camera().pictures.insert(u"IMG_0001.JPG"_s, {.position = harbour});
    m_camera().pictures.insert(u"IMG_0002.JPG"_s, {.position = north(20)});
    m_camera().pictures.insert(u"a;2003-7-4;Pier;;.jpg"_s, {.position = north(150)});
    tarvik &window = openWith({u"IMG_0001.JPG"_s, u"IMG_0002.JPG"_s, u"a;2003-7-4;Pier;;.jpg"_s});
    QVERIFY(clickFile(*window.File1, u"IMG_0001.JPG"_s));
    QTRY_COMPARE(window.piclocation->frontEntries(), QStringList{u"Pier"_s});

    // A location typed and saved is offered at once for the next picture, taken 20 m away. (The
    // reader here knows files by name: the renamed file holds what it held.)
    m_camera().pictures.insert(u"IMG_0001;2019-8-30;Quay;.JPG"_s, {.position = harbour});
    window.piclocation->lineEdit()->selectAll();
    QTest::keyClicks(window.piclocation->lineEdit(), u"Quay"_s);
    QTest::keyClick(window.piclocation->lineEdit(), Qt::Key_Escape);
    QTest::keyClick(window.picdescription, Qt::Key_Return);
    QVERIFY(namesIn(folder()).contains(u"IMG_0001;2019-8-30;Quay;.JPG"_s));
    QCOMPARE(window.File1->List(window.File1->ListIndex()), u"IMG_0002.JPG"_s);
    QCOMPARE(window.piclocation->frontEntries(), (QStringList{u"Quay"_s, u"Pier"_s}));

    // Taken from the list, the nearby location is the record's, saved with it.
    window.piclocation->setFocus();
    QTest::keyClick(window.piclocation, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(window.piclocation->view()->isVisible());
    QTest::keyClick(window.piclocation->view(), Qt::Key_Return);
    QCOMPARE(window.piclocation->Text(), u"Quay"_s);
    QVERIFY(window.unsavedmark->isVisible());
    QTest::keyClick(window.picdescription, Qt::Key_Return);
    QVERIFY2(namesIn(folder()).contains(u"IMG_0002;2019-8-30;Quay;.JPG"_s),
             qPrintable(namesIn(folder()).join(u'|')));
}

void tst_CameraData::keywordsWaitForACheckedDate()
{
    // No date in the name and none from the camera: the file's time is for the user to check.
    const QString name = u"IMG_0042.JPG"_s;
    m_camera().pictures.insert(name, {.keywords = {u"boats"_s}});
    tarvik &window = openWith({name});
    QVERIFY(clickFile(*window.File1, name));
    window.takeSubjects->trigger();
    QCOMPARE(namesIn(folder()), QStringList{name});
    QCOMPARE(window.subjects->count(), 1);
    QVERIFY(window.unsavedmark->isVisible());
    QTest::keyClick(window.picdescription, Qt::Key_Return);
    QCOMPARE(namesIn(folder()), QStringList{u"IMG_0042;2019-8-30;;;boats.JPG"_s});
}

QTEST_MAIN(tst_CameraData)
#include "tst_cameradata.moc"
