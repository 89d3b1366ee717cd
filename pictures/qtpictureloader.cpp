#include "qtpictureloader.h"

#include "picturecontents.h"
#include "picturefile.h"
#include "picturemessages.h"
#include "scaledtiff.h"

#include <QFile>
#include <QImageReader>
#include <QTransform>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Pages of a multi-page TIFF looked at when choosing the one to decode; a file with more pages
// still loads, its further pages are simply not offered.
constexpr int maxPagesConsidered = 64;

using Transformations = QImageIOHandler::Transformations;

struct Page
{
    int index = 0;
    // As stored in the file.
    QSize size;
    // What turns the stored pixels upright, as the file's orientation tag says.
    Transformations transformation = QImageIOHandler::TransformationNone;

    bool onItsSide() const { return transformation & QImageIOHandler::TransformationRotate90; }
    // The size as the page is seen.
    QSize shown() const { return onItsSide() ? size.transposed() : size; }
};

// The format given by the file's first bytes (PictureFormatOf).
QByteArray formatOf(QFile &file)
{
    return file.seek(0) ? PictureFormatOf(file.peek(8)) : QByteArray();
}

// The decoders that give what they read of a file that ends early, the rest filled in plain (a
// JPEG's grey, a GIF's background). The others would give nothing or leave the rest undefined.
bool decodesInPart(const QByteArray &format)
{
    return format == "jpeg" || format == "gif";
}

// Why the picture in `file` cannot be decoded, as far as the file tells.
QString decodingFailure(QFile &file, const QByteArray &format)
{
    if (file.size() == 0)
        return PictureMessages::pictureFileEmpty();
    switch (ContentsOf(format, file)) {
    case PictureContents::NoPictureData:
        return PictureMessages::noPictureData();
    case PictureContents::EndsInHeader:
    case PictureContents::EndsInData:
        return PictureMessages::pictureEndsEarly();
    case PictureContents::Whole:
        break;
    }
    return PictureMessages::pictureDataDamaged();
}

// Sets `reader` to decode `file` from its start with the plugin of `format` only. A file that
// cannot seek back fails the reading that follows, which reports it. The orientation is applied
// by the picture itself, to the image decoded at the size needed.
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

// The page `index` of the picture in `file`, or none when the page cannot be reached. Its size is
// invalid when its header cannot be read. Each page is asked on a fresh reader: the TIFF reader
// answers reliably only there.
std::optional<Page> readPage(QFile &file, const QByteArray &format, int index)
{
    QImageReader reader;
    pin(reader, file, format);
    if (index != 0 && !reader.jumpToImage(index))
        return std::nullopt;
    const QSize size = reader.size();
    return Page{index, size, reader.transformation()};
}

// `image`, decoded as stored, turned upright by `transformation`: mirrored first, then turned a
// quarter clockwise, as the orientation tags are defined.
QImage upright(QImage image, Transformations transformation)
{
    const bool mirror = transformation & QImageIOHandler::TransformationMirror;
    const bool flip = transformation & QImageIOHandler::TransformationFlip;
    if (mirror || flip)
        image = std::move(image).mirrored(mirror, flip);
    if (transformation & QImageIOHandler::TransformationRotate90)
        image = image.transformed(QTransform().rotate(90));
    return image;
}

bool acceptable(QSize size)
{
    return qint64(size.width()) * size.height() <= QtPictureLoader::maxPixels;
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
    QtPicture(std::unique_ptr<QFile> file, QByteArray format, std::vector<Page> pages,
              QString problem)
        : m_file(std::move(file)), m_format(std::move(format)), m_pages(std::move(pages)),
          m_problem(std::move(problem))
    {
    }

    void setThumbnail(QImage thumbnail) { m_thumbnail = std::move(thumbnail); }

    QSize size() const override { return m_pages.front().shown(); }
    QImage thumbnail() const override { return m_thumbnail; }
    QString problem() const override { return m_problem; }

    // Decoded at the size needed as stored, then turned upright: turning costs only the pixels
    // of the result.
    Result<QImage> render(QSize bound) const override
    {
        const Page &page = pageFor(bound);
        const QSize target = fitWithin(page.shown(), bound);
        const QSize stored = page.onItsSide() ? target.transposed() : target;
        if (m_format == "tiff") {
            // Scaled down as its strips are decoded, so that the page is never held whole; a kind
            // of TIFF not decoded that way is left to Qt's reader, which decodes it whole.
            ScaledTiff scaled = DecodeScaledTiff(*m_file, page.index, page.size, stored);
            if (scaled.followed && scaled.image.isNull())
                return failure();
            if (scaled.followed)
                return upright(std::move(scaled.image), page.transformation);
        }
        QImageReader reader;
        pin(reader, *m_file, m_format);
        if (page.index != 0 && !reader.jumpToImage(page.index))
            return failure();
        if (target != page.shown())
            reader.setScaledSize(stored);
        QImage image = reader.read();
        if (image.isNull())
            return failure();
        return upright(std::move(image), page.transformation);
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
            const QSize shown = page.shown();
            if (area > qint64(largest->size.width()) * largest->size.height())
                largest = &page;
            if (shown.width() >= wanted.width() && shown.height() >= wanted.height() &&
                (!best || area < qint64(best->size.width()) * best->size.height()))
                best = &page;
        }
        return best ? *best : *largest;
    }

    Result<QImage> failure() const
    {
        return Result<QImage>::failure(decodingFailure(*m_file, m_format));
    }

    std::unique_ptr<QFile> m_file;
    QByteArray m_format;
    std::vector<Page> m_pages; // the first one is the full picture
    QString m_problem;
    QImage m_thumbnail;
};

// A picture whose header gives its size but that cannot be shown.
class UnshownPicture : public Picture
{
public:
    UnshownPicture(QSize size, QString problem) : m_size(size), m_problem(std::move(problem)) {}

    QSize size() const override { return m_size; }
    QImage thumbnail() const override { return {}; }
    QString problem() const override { return m_problem; }
    Result<QImage> render(QSize) const override { return Result<QImage>::failure(m_problem); }

private:
    QSize m_size;
    QString m_problem;
};

Result<PictureRef> unshown(QSize size, const QString &problem)
{
    return PictureRef(std::make_shared<UnshownPicture>(size, problem));
}

// A picture file opened, its format known and the header of its first page read.
struct Header
{
    std::unique_ptr<QFile> file;
    QByteArray format;
    Page first;
};

// Opens the picture at `path` and reads the header of its first page; fails with the reason when
// the file cannot be read or its header gives no size. Each call has a file and readers of its
// own, so that pictures load on several threads at once.
Result<Header> readHeader(const QString &path)
{
    using Read = Result<Header>;

    Result<std::unique_ptr<QFile>> opened = OpenPictureFile(path);
    if (!opened)
        return Read::failure(opened.error());
    std::unique_ptr<QFile> file = std::move(opened).value();
    if (file->size() == 0)
        return Read::failure(PictureMessages::pictureFileEmpty());

    QByteArray format = formatOf(*file);
    if (format.isEmpty())
        return Read::failure(PictureMessages::notAPicture());

    const Page first = *readPage(*file, format, 0);
    if (!first.size.isValid() || first.size.isEmpty()) {
        const PictureContents contents = ContentsOf(format, *file);
        return Read::failure(
            contents == PictureContents::NoPictureData ? PictureMessages::noPictureData()
            : contents == PictureContents::Whole       ? PictureMessages::pictureHeaderDamaged()
                                                       : PictureMessages::pictureEndsEarly());
    }
    return Header{std::move(file), std::move(format), first};
}

} // namespace

Result<QSize> QtPictureLoader::readSize(const QString &path)
{
    const Result<Header> header = readHeader(path);
    if (!header)
        return Result<QSize>::failure(header.error());
    return header->first.shown();
}

Result<PictureRef> QtPictureLoader::load(const QString &path, QSize thumbnailBound)
{
    using Loaded = Result<PictureRef>;

    Result<Header> header = readHeader(path);
    if (!header)
        return Loaded::failure(header.error());
    auto [file, format, firstPage] = std::move(header).value();
    const PictureContents contents = ContentsOf(format, *file);
    std::vector<Page> pages{firstPage};
    const Page &first = pages.front();
    // Refused before any decoding.
    if (!acceptable(first.size))
        return unshown(first.shown(), PictureMessages::pictureTooLarge(maxPixels / 1'000'000));
    if (contents == PictureContents::NoPictureData)
        return unshown(first.shown(), PictureMessages::noPictureData());
    if (contents == PictureContents::EndsInHeader ||
        (contents == PictureContents::EndsInData && !decodesInPart(format)))
        return unshown(first.shown(), PictureMessages::pictureEndsEarly());

    // The further pages of a TIFF may hold the same picture at smaller sizes.
    if (format == "tiff") {
        int count = 0;
        {
            QImageReader reader;
            pin(reader, *file, format);
            count = qMin(reader.imageCount(), maxPagesConsidered);
        }
        for (int index = 1; index < count; ++index) {
            const std::optional<Page> page = readPage(*file, format, index);
            // A page that cannot be reached ends the search: the full picture, page 0, serves
            // every size, only more slowly.
            if (!page)
                break;
            if (page->size.isValid() && !page->size.isEmpty() && acceptable(page->size) &&
                page->onItsSide() == pages.front().onItsSide() &&
                sameShape(page->size, pages.front().size))
                pages.push_back(*page);
        }
    }

    const QSize shown = pages.front().shown();
    const QString problem =
        contents == PictureContents::EndsInData ? PictureMessages::pictureEndsEarly() : QString();
    auto picture = std::make_shared<QtPicture>(std::move(file), format, std::move(pages), problem);
    Result<QImage> thumbnail = picture->render(thumbnailBound);
    if (!thumbnail)
        return unshown(shown, thumbnail.error());
    picture->setThumbnail(std::move(thumbnail).value());
    return PictureRef(std::move(picture));
}
