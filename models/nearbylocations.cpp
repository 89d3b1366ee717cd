/*
 * Offers the locations of pictures taken near a position by reading the camera positions of the
 * pictures whose names carry a location and pairing each position with that location. survey()
 * starts a reading on a single worker thread and hands the result back on the object's own thread,
 * where locate() rebuilds the pairs and surveyed() is emitted. A shared Survey flag lets stop() or
 * a newer reading cancel one under way, and renames taken while one runs are held and applied once
 * it lands.
 */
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
    // Haversine distance on a sphere of mean Earth radius; the clamp keeps rounding from pushing
    // asin past 1. One degree of latitude apart gives 2 × 6371000 × asin(sin 0.5°), about 111,195
    // m.
    return 2 * earthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

QStringList LocationsNear(const QList<LocatedPosition> &located, GeoPosition position,
                          double radius)
{
    QList<std::pair<double, QString>> near;
    for (const auto &[location, where] : located) {
        const double distance = DistanceInMetres(position, where);
        // A distance equal to the radius still counts.
        if (distance > radius)
            continue;
        const auto known = std::find_if(
            near.begin(), near.end(), [&](const auto &entry) { return entry.second == location; });
        // A location seen at several positions is kept once, at its closest distance.
        if (known == near.end())
            near.append({distance, location});
        else
            known->first = std::min(known->first, distance);
    }
    // Stable, so locations at equal distances keep the order in which `located` first gave them.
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
    // Renames held for the stopped reading are dropped with it.
    m_pendingRenames.clear();
    if (m_running)
        m_running->stopped = true;
    m_running.reset();
}

void NearbyLocations::survey(const QString &folder, const QStringList &names, QStringView separator)
{
    stop();
    m_folder = folder;
    m_separator = separator.toString();
    m_positions.clear();
    m_located.clear();
    // Only the names that carry a location are read: a record's location is what is offered.
    QStringList carriers;
    for (const QString &name : names) {
        const PictureRecord record = ParseFileName(name, separator);
        if (record.location && !record.location->isEmpty())
            carriers.append(name);
    }
    if (carriers.isEmpty()) {
        // With nothing to read, surveyed() comes at once, within this call.
        Q_EMIT surveyed();
        return;
    }
    read(carriers, true);
}

void NearbyLocations::read(const QStringList &names, bool afresh)
{
    auto survey = std::make_shared<Survey>();
    m_running = survey;
    QPointer<NearbyLocations> self(this);
    CameraMetadataReader &reader = m_reader;
    // The worker copies the folder and names and holds the Survey by shared pointer, so the flag
    // outlives stop() resetting m_running.
    m_workers.start([survey, self, &reader, folder = m_folder, names, afresh] {
        QHash<QString, GeoPosition> positions;
        for (const QString &name : names) {
            if (survey->stopped)
                return;
            const Result<CameraMetadata> metadata = reader.read(QDir(folder).filePath(name));
            if (metadata && metadata->position)
                positions.insert(name, *metadata->position);
        }
        // The surveyor waits for this worker before it goes, so it is there while not stopped.
        if (survey->stopped)
            return;
        QMetaObject::invokeMethod(
            self.data(),
            [survey, self, positions, afresh] {
                // The result is dropped if the object is gone, the reading was stopped, or a newer
                // reading replaced it.
                if (!self || survey->stopped || self->m_running != survey)
                    return;
                // A survey replaces every position; a reading of renamed pictures merges into the
                // known ones, a name read again taking its new position.
                if (afresh)
                    self->m_positions = positions;
                else
                    self->m_positions.insert(positions);
                self->locate();
                self->m_running.reset();
                // m_running was just reset, so takeRenames applies the held renames now instead of
                // holding them again.
                if (!self->m_pendingRenames.isEmpty())
                    self->takeRenames(std::exchange(self->m_pendingRenames, {}));
                Q_EMIT self->surveyed();
            },
            Qt::QueuedConnection);
    });
}

void NearbyLocations::takeRenames(const QList<std::pair<QString, QString>> &renames)
{
    if (m_folder.isEmpty())
        return;
    if (m_running) {
        m_pendingRenames.append(renames);
        return;
    }
    QStringList unread;
    for (const auto &[before, after] : renames) {
        if (const auto known = m_positions.constFind(before); known != m_positions.cend()) {
            const GeoPosition position = *known;
            // A known position moves to the new name without reading the file again; a new name
            // without a known position is read only if it carries a location.
            m_positions.erase(known);
            m_positions.insert(after, position);
        } else if (const std::optional<QString> location =
                       ParseFileName(after, m_separator).location;
                   location && !location->isEmpty()) {
            unread.append(after);
        }
    }
    // A save or two is read at once, so that the location just saved is offered for the next
    // picture; the pictures of a save of many are read off the window's thread.
    if (unread.size() > mostReadAtOnce) {
        // The moved positions are located at once; the rest arrive when the worker's result lands,
        // followed by surveyed().
        locate();
        read(unread, false);
        return;
    }
    for (const QString &name : std::as_const(unread)) {
        const Result<CameraMetadata> metadata = m_reader.read(QDir(m_folder).filePath(name));
        if (metadata && metadata->position)
            m_positions.insert(name, *metadata->position);
    }
    locate();
}

void NearbyLocations::locate()
{
    m_located.clear();
    for (auto it = m_positions.cbegin(); it != m_positions.cend(); ++it) {
        const std::optional<QString> location = ParseFileName(it.key(), m_separator).location;
        // Names whose location is absent or empty are left out, so a picture renamed without its
        // location is no longer offered though its position is kept.
        if (location && !location->isEmpty())
            m_located.append({*location, it.value()});
    }
}

QStringList NearbyLocations::near(GeoPosition position) const
{
    return LocationsNear(m_located, position, radius);
}

bool NearbyLocations::hasPositions() const
{
    // True only when some read position carries a location, not merely when positions were read.
    return !m_located.isEmpty();
}
