// Which locations lie near a picture: distances on the earth, the locations within the radius,
// each once, nearest first, and the positions following the program's renames.

#include "fakecamerametadatareader.h"
#include "nearbylocations.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(GeoPosition)

class tst_NearbyLocations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void distance_data();
    void distance();
    void locationsNear();
    void renamesAreFollowed_data();
    void renamesAreFollowed();
    void renamesDuringASurveyAreTakenAfterIt();
};

void tst_NearbyLocations::distance_data()
{
    QTest::addColumn<GeoPosition>("a");
    QTest::addColumn<GeoPosition>("b");
    QTest::addColumn<double>("metres");

    // A degree of latitude is 111.195 km on a sphere of the earth's mean radius; a degree of
    // longitude as much on the equator and half of it at 60 degrees.
    QTest::newRow("same place") << GeoPosition{48.85, 2.35} << GeoPosition{48.85, 2.35} << 0.0;
    QTest::newRow("a degree north") << GeoPosition{10, 20} << GeoPosition{11, 20} << 111195.0;
    QTest::newRow("a degree east on the equator")
        << GeoPosition{0, 179.5} << GeoPosition{0, -179.5} << 111195.0;
    QTest::newRow("a degree east at 60 degrees")
        << GeoPosition{60, 5} << GeoPosition{60, 6} << 55596.0;
    QTest::newRow("south and west")
        << GeoPosition{-33.8568, 151.2153} << GeoPosition{-33.8568 - 0.0018, 151.2153} << 200.15;
}

void tst_NearbyLocations::distance()
{
    QFETCH(GeoPosition, a);
    QFETCH(GeoPosition, b);
    QFETCH(double, metres);
    QVERIFY2(std::abs(DistanceInMetres(a, b) - metres) < 1.0 + metres * 1e-4,
             qPrintable(QString::number(DistanceInMetres(a, b))));
}

void tst_NearbyLocations::locationsNear()
{
    const GeoPosition here{59.9, 10.7};
    const auto north = [&here](double metres) {
        return GeoPosition{here.latitude + metres / 111195.0, here.longitude};
    };
    const QList<LocatedPosition> located{{u"Pier"_s, north(150)}, {u"Bay"_s, north(400)},
                                         {u"Bay"_s, north(30)},   {u"Fjord"_s, north(201)},
                                         {u"Quay"_s, north(-80)}, {u"Pier"_s, north(10)}};
    // Each location once, by its nearest picture.
    QCOMPARE(LocationsNear(located, here, 200), (QStringList{u"Pier"_s, u"Bay"_s, u"Quay"_s}));
    QCOMPARE(LocationsNear(located, north(5000), 200), QStringList());
    QCOMPARE(LocationsNear({}, here, 200), QStringList());
}

namespace {

// A reader that tells from which thread it was asked.
class ThreadNotingReader : public FakeCameraMetadataReader
{
public:
    Result<CameraMetadata> read(const QString &path) override
    {
        if (QThread::currentThread() == thread)
            ++readHere;
        return FakeCameraMetadataReader::read(path);
    }
    QThread *thread = QThread::currentThread();
    std::atomic<int> readHere = 0;
};

} // namespace

void tst_NearbyLocations::renamesAreFollowed_data()
{
    QTest::addColumn<int>("located");
    QTest::addColumn<bool>("readHere");

    QTest::newRow("a save reads at once") << 1 << true;
    QTest::newRow("a save of many reads in the worker") << 40 << false;
}

void tst_NearbyLocations::renamesAreFollowed()
{
    QFETCH(int, located);
    QFETCH(bool, readHere);

    // The pictures were taken at the harbour; one carried its location when surveyed.
    const GeoPosition harbour{59.91, 10.75};
    ThreadNotingReader reader;
    QList<std::pair<QString, QString>> renames;
    QStringList names{u"first;2003-7-4;Harbour;;boats.jpg"_s};
    reader.pictures.insert(names.first(), CameraMetadata{.position = harbour});
    for (int i = 0; i < located; ++i) {
        const QString before = u"p%1;2003-7-4;;;boats.jpg"_s.arg(i);
        const QString after = u"p%1;2003-7-4;Quay;;boats.jpg"_s.arg(i);
        names.append(before);
        renames.append({before, after});
        reader.pictures.insert(after, CameraMetadata{.position = GeoPosition{59.9101, 10.7501}});
    }
    renames.append({names.first(), u"first;2003-7-4;Harbour;;sea.jpg"_s});
    NearbyLocations nearby(reader);
    QSignalSpy surveyed(&nearby, &NearbyLocations::surveyed);
    nearby.survey(u"/pictures"_s, names, u";");
    QVERIFY(surveyed.wait());

    nearby.takeRenames(renames);
    if (!readHere)
        QVERIFY(surveyed.wait());
    QCOMPARE(reader.readHere > 0, readHere);
    // The picture known kept its position under its new name; those that got a location are
    // offered.
    QCOMPARE(nearby.near(harbour), QStringList({u"Harbour"_s, u"Quay"_s}));
}

void tst_NearbyLocations::renamesDuringASurveyAreTakenAfterIt()
{
    const GeoPosition harbour{59.91, 10.75};
    FakeCameraMetadataReader reader;
    const QString before = u"first;2003-7-4;Harbour;;boats.jpg"_s;
    const QString after = u"first;2003-7-4;Pier;;boats.jpg"_s;
    reader.pictures.insert(before, CameraMetadata{.position = harbour});
    NearbyLocations nearby(reader);
    QSignalSpy surveyed(&nearby, &NearbyLocations::surveyed);

    // The survey's result comes through the event loop: the rename is made before it lands.
    nearby.survey(u"/pictures"_s, {before}, u";");
    nearby.takeRenames({{before, after}});
    QVERIFY(surveyed.wait());
    QCOMPARE(nearby.near(harbour), QStringList{u"Pier"_s});
}

QTEST_GUILESS_MAIN(tst_NearbyLocations)
#include "tst_nearbylocations.moc"
