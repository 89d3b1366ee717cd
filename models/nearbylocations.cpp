#include "nearbylocations.h"

#include "picturerecord.h"

#include <QDir>
#include <QMetaObject>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <numbers>

double DistanceInMetres(GeoPosition a, GeoPosition b)
{
    constexpr double earthRadius = 6371000;
    const auto radians = [](double degrees) { return degrees * std::numbers::pi / 180; };
    const double dLatitude = radians(b.latitude - a.latitude);
    const double dLongitude = radians(b.longitude - a.longitude);
    const double h = std::sin(dLatitude / 2) * std::sin(dLatitude / 2) +
                     std::cos(radians(a.latitude)) * std::cos(radians(b.latitude)) *
                         std::sin(dLongitude / 2) * std::sin(dLongitude / 2);
    return 2 * earthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

QStringList LocationsNear(const QList<LocatedPosition> &located, GeoPosition position,
                          double radius)
{
    QList<std::pair<double, QString>> near;
    for (const auto &[location, where] : located) {
        const double distance = DistanceInMetres(position, where);
        if (distance > radius)
            continue;
        const auto known = std::find_if(
            near.begin(), near.end(), [&](const auto &entry) { return entry.second == location; });
        if (known == near.end())
            near.append({distance, location});
        else
            known->first = std::min(known->first, distance);
    }
    std::stable_sort(near.begin(), near.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList locations;
    for (const auto &entry : std::as_const(near))
        locations.append(entry.second);
    return locations;
}

// One survey under way: stopped when another begins or the surveyor goes.
struct NearbyLocations::Survey
{
    std::atomic<bool> stopped = false;
};

NearbyLocations::NearbyLocations(CameraMetadataReader &reader, QObject *parent)
    : QObject(parent), m_reader(reader)
{
    // One survey reads at a time, beside the window: the disk, not the processor, bounds it.
    m_workers.setMaxThreadCount(1);
}

NearbyLocations::~NearbyLocations()
{
    stop();
    // The worker uses the reader until it sees the stop: wait for it.
    m_workers.waitForDone();
}

void NearbyLocations::stop()
{
    if (m_running)
        m_running->stopped = true;
    m_running.reset();
}

void NearbyLocations::survey(const QString &folder, const QStringList &names, QStringView separator)
{
    stop();
    m_located.clear();
    // Only the names that carry a location are read: a record's location is what is offered.
    QList<std::pair<QString, QString>> carriers;
    for (const QString &name : names) {
        const PictureRecord record = ParseFileName(name, separator);
        if (record.location && !record.location->isEmpty())
            carriers.append({name, *record.location});
    }
    if (carriers.isEmpty()) {
        Q_EMIT surveyed();
        return;
    }
    auto survey = std::make_shared<Survey>();
    m_running = survey;
    QPointer<NearbyLocations> self(this);
    CameraMetadataReader &reader = m_reader;
    m_workers.start([survey, self, &reader, folder, carriers] {
        QList<LocatedPosition> located;
        for (const auto &[name, location] : carriers) {
            if (survey->stopped)
                return;
            const Result<CameraMetadata> metadata = reader.read(QDir(folder).filePath(name));
            if (metadata && metadata->position)
                located.append({location, *metadata->position});
        }
        // The surveyor waits for this worker before it goes, so it is there while not stopped.
        if (survey->stopped)
            return;
        QMetaObject::invokeMethod(
            self.data(),
            [survey, self, located] {
                if (!self || survey->stopped || self->m_running != survey)
                    return;
                self->m_located = located;
                self->m_running.reset();
                Q_EMIT self->surveyed();
            },
            Qt::QueuedConnection);
    });
}

QStringList NearbyLocations::near(GeoPosition position) const
{
    return LocationsNear(m_located, position, radius);
}

bool NearbyLocations::hasPositions() const
{
    return !m_located.isEmpty();
}
