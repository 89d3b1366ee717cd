#pragma once

#include <QString>

#include <tiffio.h>

class QIODevice;

// A TIFF read through libtiff from a device that is already open, such as the file a picture
// keeps open. libtiff's complaints about the file are kept rather than written to standard error:
// they describe the file, not a fault of the program, and say nothing to the user. The device is
// read from where libtiff asks; it is not closed.
class TiffFile
{
public:
    // The largest allocation libtiff may make for one strip, tile or table of this file: more than
    // a picture of the largest size accepted needs for a row, less than would hurt the machine.
    static constexpr qint64 maxSingleAllocation = 512 * 1024 * 1024;

    explicit TiffFile(QIODevice &device);
    ~TiffFile();
    TiffFile(const TiffFile &) = delete;
    TiffFile &operator=(const TiffFile &) = delete;

    // The handle, or null when the device holds no TIFF that libtiff can open.
    [[nodiscard]] TIFF *handle() const { return m_tiff; }

    // The first error libtiff met in this file, empty when none.
    [[nodiscard]] const QString &error() const { return m_error; }

private:
    static int keepError(TIFF *, void *file, const char *module, const char *format, va_list);
    static int dropWarning(TIFF *, void *, const char *, const char *, va_list);

    QString m_error;
    TIFF *m_tiff = nullptr;
};
