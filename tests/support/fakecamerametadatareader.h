#pragma once

// What the camera wrote into each picture, given by the test by file name; a picture not given
// holds nothing, and `failing` makes every read fail. Read from the window's thread and from
// workers: set what it gives before the window reads.

#include "camerametadata.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>

class FakeCameraMetadataReader : public CameraMetadataReader
{
public:
    QHash<QString, CameraMetadata> pictures;
    bool failing = false;
    QStringList asked;

    Result<CameraMetadata> read(const QString &path) override
    {
        const QMutexLocker locked(&m_mutex);
        asked.append(path);
        if (failing)
            return Result<CameraMetadata>::failure(QStringLiteral("the metadata is damaged"));
        return pictures.value(QFileInfo(path).fileName());
    }

private:
    QMutex m_mutex;
};
