#include "tifffile.h"

#include <QIODevice>

#include <cstdarg>
#include <cstdio>

namespace {

QIODevice &deviceOf(thandle_t handle)
{
    return *static_cast<QIODevice *>(handle);
}

tmsize_t readBytes(thandle_t handle, void *buffer, tmsize_t size)
{
    return tmsize_t(deviceOf(handle).read(static_cast<char *>(buffer), qint64(size)));
}

tmsize_t refuseWriting(thandle_t, void *, tmsize_t)
{
    return -1;
}

toff_t seekTo(thandle_t handle, toff_t offset, int whence)
{
    QIODevice &device = deviceOf(handle);
    qint64 base = 0;
    if (whence == SEEK_CUR)
        base = device.pos();
    else if (whence == SEEK_END)
        base = device.size();
    const qint64 position = base + qint64(offset);
    // Nothing is read past the end; a seek there is damage, not a place to read from.
    if (position < 0 || position > device.size() || !device.seek(position))
        return toff_t(-1);
    return toff_t(position);
}

int keepOpen(thandle_t)
{
    return 0;
}

toff_t sizeOf(thandle_t handle)
{
    return toff_t(deviceOf(handle).size());
}

// No mapping: the file is read, never mapped, so a file cut while it is read fails its reads
// instead of faulting the process.
int noMapping(thandle_t, void **, toff_t *)
{
    return 0;
}

void noUnmapping(thandle_t, void *, toff_t) {}

} // namespace

TiffFile::TiffFile(QIODevice &device)
{
    TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
    if (!options)
        return;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(maxSingleAllocation));
    TIFFOpenOptionsSetErrorHandlerExtR(options, &TiffFile::keepError, this);
    TIFFOpenOptionsSetWarningHandlerExtR(options, &TiffFile::dropWarning, nullptr);
    if (device.seek(0)) {
        // "m": never mapped. Strips of an uncompressed picture stored as one are read as many.
        m_tiff = TIFFClientOpenExt("picture", "rm", &device, readBytes, refuseWriting, seekTo,
                                   keepOpen, sizeOf, noMapping, noUnmapping, options);
    }
    TIFFOpenOptionsFree(options);
}

TiffFile::~TiffFile()
{
    if (m_tiff)
        TIFFClose(m_tiff);
}

int TiffFile::keepError(TIFF *, void *file, const char *module, const char *format, va_list list)
{
    auto *self = static_cast<TiffFile *>(file);
    if (self->m_error.isEmpty()) {
        char text[512];
        std::vsnprintf(text, sizeof text, format, list);
        self->m_error =
            (module ? QString::fromLocal8Bit(module) + QStringLiteral(": ") : QString()) +
            QString::fromLocal8Bit(text);
    }
    return 1; // handled: nothing reaches standard error
}

int TiffFile::dropWarning(TIFF *, void *, const char *, const char *, va_list)
{
    return 1;
}
