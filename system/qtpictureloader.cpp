#include "qtpictureloader.h"

#include "nativename.h"
#include "systemmessages.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#if defined(Q_OS_WIN)
#include <QDir>
#include <fcntl.h>
#include <io.h>
#include <qt_windows.h>
#elif defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Pages of a multi-page TIFF looked at when choosing the one to decode; a file with more pages
// still loads, its further pages are simply not offered.
constexpr int maxPagesConsidered = 64;

struct Page
{
    int index = 0;
    QSize size;
};

QString nameOf(const QString &path)
{
    return ReadableName(QFileInfo(path).fileName());
}

// The message for a file at `path` that cannot be opened for `reason`.
QString openFailure(const QString &path, const QString &reason)
{
    return SystemMessages::cannotOpenPicture(nameOf(path), reason);
}

// Opens `path` for reading. A name that is not UTF-8 is opened by its very bytes. The picture
// keeps the file open, so it must not keep the file from being renamed: on Windows that takes
// sharing the right to delete.
Result<std::unique_ptr<QFile>> openForReading(const QString &path)
{
    using Opened = Result<std::unique_ptr<QFile>>;
    auto file = std::make_unique<QFile>();
#if defined(Q_OS_WIN)
    const HANDLE handle =
        ::CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(path).utf16()),
                      GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return Opened::failure(openFailure(path, qt_error_string(int(::GetLastError()))));
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(handle);
        return Opened::failure(openFailure(path, SystemMessages::fileCannotBeOpened()));
    }
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::_close(fd);
        return Opened::failure(openFailure(path, file->errorString()));
    }
#elif defined(Q_OS_UNIX)
    const int fd = ::open(EncodeNativeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Opened::failure(openFailure(path, QString::fromLocal8Bit(std::strerror(errno))));
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Opened::failure(openFailure(path, file->errorString()));
    }
#else
    file->setFileName(path);
    if (!file->open(QIODevice::ReadOnly))
        return Opened::failure(openFailure(path, file->errorString()));
#endif
    return Opened(std::move(file));
}

// The format given by the file's first bytes: "jpeg", "gif", "bmp", "tiff", or empty for
// anything else.
QByteArray formatOf(QFile &file)
{
    if (!file.seek(0))
        return {};
    const QByteArray head = file.peek(8);
    if (head.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return "gif";
    if (head.startsWith("BM"))
        return "bmp";
    if (head.startsWith(QByteArrayLiteral("II*\0")) || head.startsWith(QByteArrayLiteral("MM\0*")))
        return "tiff";
    return {};
}

// Sets `reader` to decode `file` from its start with the plugin of `format` only. A file that
// cannot seek back fails the reading that follows, which reports it.
void pin(QImageReader &reader, QFile &file, const QByteArray &format)
{
    file.seek(0);
    reader.setDevice(&file);
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    reader.setAllocationLimit(QtPictureLoader::allocationLimitMB);
}

bool acceptable(QSize size)
{
    return size.isValid() && !size.isEmpty() &&
           qint64(size.width()) * size.height() <= QtPictureLoader::maxPixels;
}

// Whether `page` shows the picture of size `full` at another scale rather than something else,
// such as the next page of a document.
bool sameShape(QSize page, QSize full)
{
    const double ratio =
        double(page.width()) * full.height() / (double(page.height()) * full.width());
    return ratio > 0.98 && ratio < 1.02;
}

// `size` made to fit `bound` with its aspect ratio kept; never enlarged.
QSize fitWithin(QSize size, QSize bound)
{
    if (bound.isEmpty() || (size.width() <= bound.width() && size.height() <= bound.height()))
        return size;
    return size.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// A picture decoded from the file it keeps open.
class QtPicture : public Picture
{
public:
    QtPicture(QString name, std::unique_ptr<QFile> file, QByteArray format, std::vector<Page> pages)
        : m_name(std::move(name)), m_file(std::move(file)), m_format(std::move(format)),
          m_pages(std::move(pages))
    {
    }

    void setThumbnail(QImage thumbnail) { m_thumbnail = std::move(thumbnail); }

    QSize size() const override { return m_pages.front().size; }
    QImage thumbnail() const override { return m_thumbnail; }

    Result<QImage> render(QSize bound) const override
    {
        const Page &page = pageFor(bound);
        QImageReader reader;
        pin(reader, *m_file, m_format);
        if (page.index != 0 && !reader.jumpToImage(page.index))
            return failure(reader);
        const QSize target = fitWithin(page.size, bound);
        if (target != page.size)
            reader.setScaledSize(target);
        QImage image = reader.read();
        if (image.isNull())
            return failure(reader);
        return image;
    }

private:
    // The page decoded for `bound`: the smallest one that still covers the full picture fitted
    // into `bound`, else the largest one.
    const Page &pageFor(QSize bound) const
    {
        const QSize wanted = fitWithin(size(), bound);
        const Page *best = nullptr;
        const Page *largest = &m_pages.front();
        for (const Page &page : m_pages) {
            const qint64 area = qint64(page.size.width()) * page.size.height();
            if (area > qint64(largest->size.width()) * largest->size.height())
                largest = &page;
            if (page.size.width() >= wanted.width() && page.size.height() >= wanted.height() &&
                (!best || area < qint64(best->size.width()) * best->size.height()))
                best = &page;
        }
        return best ? *best : *largest;
    }

    Result<QImage> failure(const QImageReader &reader) const
    {
        return Result<QImage>::failure(
            SystemMessages::pictureCannotBeDecoded(m_name, reader.errorString()));
    }

    QString m_name;
    std::unique_ptr<QFile> m_file;
    QByteArray m_format;
    std::vector<Page> m_pages; // the first one is the full picture
    QImage m_thumbnail;
};

} // namespace

Result<PictureRef> QtPictureLoader::load(const QString &path, QSize thumbnailBound)
{
    using Loaded = Result<PictureRef>;
    const QString name = nameOf(path);

    Result<std::unique_ptr<QFile>> opened = openForReading(path);
    if (!opened)
        return Loaded::failure(opened.error());
    std::unique_ptr<QFile> file = std::move(opened).value();
    if (file->size() == 0)
        return Loaded::failure(SystemMessages::pictureFileEmpty(name));

    const QByteArray format = formatOf(*file);
    if (format.isEmpty())
        return Loaded::failure(SystemMessages::notAPicture(name));

    std::vector<Page> pages;
    {
        QImageReader reader;
        pin(reader, *file, format);
        const QSize size = reader.size();
        if (!size.isValid() || size.isEmpty())
            return Loaded::failure(
                SystemMessages::pictureSizeUnreadable(name, reader.errorString()));
        if (!acceptable(size))
            return Loaded::failure(
                SystemMessages::pictureTooLarge(name, size.width(), size.height()));
        pages.push_back({0, size});
    }

    // The further pages of a TIFF may hold the same picture at smaller sizes. The TIFF reader
    // answers each question reliably only when asked first on a fresh reader.
    if (format == "tiff") {
        int count = 0;
        {
            QImageReader reader;
            pin(reader, *file, format);
            count = qMin(reader.imageCount(), maxPagesConsidered);
        }
        for (int index = 1; index < count; ++index) {
            QImageReader reader;
            pin(reader, *file, format);
            // A page that cannot be reached ends the search: the full picture, page 0, serves
            // every size, only more slowly.
            if (!reader.jumpToImage(index))
                break;
            const QSize pageSize = reader.size();
            if (acceptable(pageSize) && sameShape(pageSize, pages.front().size))
                pages.push_back({index, pageSize});
        }
    }

    auto picture = std::make_shared<QtPicture>(name, std::move(file), format, std::move(pages));
    Result<QImage> thumbnail = picture->render(thumbnailBound);
    if (!thumbnail)
        return Loaded::failure(thumbnail.error());
    picture->setThumbnail(std::move(thumbnail).value());
    return PictureRef(std::move(picture));
}
