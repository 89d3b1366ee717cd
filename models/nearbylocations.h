#pragma once

#include "camerametadata.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <utility>

// A location of the records and where one of its pictures was taken.
using LocatedPosition = std::pair<QString, GeoPosition>;

// The distance in metres between two places on the earth (great circle, mean radius).
[[nodiscard]] double DistanceInMetres(GeoPosition a, GeoPosition b);

// The locations of `located` with a picture within `radius` metres of `position`, each once,
// nearest first.
[[nodiscard]] QStringList LocationsNear(const QList<LocatedPosition> &located, GeoPosition position,
                                        double radius);

// Where the pictures of the folder shown that carry a location were taken, read off the window's
// thread from what their cameras wrote, so that the location of a picture taken nearby can be
// offered for one without a location. A survey of another folder drops the one under way.
class NearbyLocations : public QObject
{
    Q_OBJECT

public:
    // How near counts: about the size of a harbour or a village square.
    static constexpr double radius = 200;

    // `reader` is used from a worker thread as well.
    explicit NearbyLocations(CameraMetadataReader &reader, QObject *parent = nullptr);
    ~NearbyLocations() override;

    // Reads anew the positions of the pictures `names` of `folder` whose records carry a
    // location, fields joined by `separator`.
    void survey(const QString &folder, const QStringList &names, QStringView separator);
    // The program renamed pictures of the folder surveyed: a picture keeps its position under its
    // new name, and one that gets a location is read, at once for a few, so that the location
    // just saved is offered for the next picture, in the worker for many.
    void takeRenames(const QList<std::pair<QString, QString>> &renames);
    // The locations with a picture near `position`, nearest first, of the last survey done.
    [[nodiscard]] QStringList near(GeoPosition position) const;
    // Whether the last survey done found any picture with both a location and a position.
    [[nodiscard]] bool hasPositions() const;

Q_SIGNALS:
    // A survey is done.
    void surveyed();

private:
    struct Survey;
    void stop();
    // Reads the positions of `names` of the folder surveyed in the worker; they replace those
    // known when `afresh`, else they are added to them.
    void read(const QStringList &names, bool afresh);

    // Above this many pictures to read for renames, they are read in the worker.
    static constexpr qsizetype mostReadAtOnce = 8;

    // The located positions again, from the names and positions known.
    void locate();

    CameraMetadataReader &m_reader;
    QThreadPool m_workers;
    std::shared_ptr<Survey> m_running;
    QString m_folder;
    QString m_separator;
    // Where each picture that carries a location was taken, by its name.
    QHash<QString, GeoPosition> m_positions;
    // The program's renames while a read is under way, taken once it is done.
    QList<std::pair<QString, QString>> m_pendingRenames;
    QList<LocatedPosition> m_located;
};
