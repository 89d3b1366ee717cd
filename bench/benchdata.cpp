/*
 * Creates the folders and pictures the benchmarks run on, the same from run to run.
 * DescribeBenchData only names them under a root. MakeBenchData makes a catalogue of record-named
 * files hard-linked to a few generated small JPEGs, then large JPEGs and TIFFs built from
 * generated photograph-like rows, then the walk folder. The Ensure functions add what a later
 * benchmark needs and keep what exists. They need the 24-megapixel JPEG, and EnsureScrollFolder
 * needs the catalogue. NameMaker's fixed seed gives the same catalogue for the same picture count.
 */
#include "benchdata.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <tiffio.h>
#include <unistd.h>

namespace {

// The sizes of the pools NameMaker builds; DescribeBenchData reports them as the distinct counts.
constexpr int locationCount = 300;
constexpr int subjectCount = 400;

// A fast, reproducible source of noise for the picture contents.
class Noise
{
public:
    // A xorshift state of zero would stay zero, and setting the low bit keeps it from that.
    explicit Noise(quint64 seed) : m_state(seed | 1) {}
    quint32 next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        // Returns bits 16 to 47 of the state.
        return quint32(m_state >> 16);
    }

private:
    quint64 m_state;
};

// One row of a photograph-like picture: smooth gradients and broad shapes with grain on top, so
// that it compresses as a real photograph does rather than as a flat colour.
void photoRow(int y, int width, int height, int grain, Noise &noise, unsigned char *rgb)
{
    // fx and fy run from 0 towards 1 across the picture and make the gradients.
    const double fy = double(y) / height;
    for (int x = 0; x < width; ++x) {
        const double fx = double(x) / width;
        // Tiles of 97 x 89 pixels each get one of eight bands, the broad shapes: pixel (200, 100)
        // is in tile (2, 1), and 2 ^ 1 gives band 3.
        const int band = ((x / 97) ^ (y / 89)) & 7;
        const int base[3] = {int(60 + 150 * fx + band * 6), int(40 + 170 * fy + band * 4),
                             int(200 - 120 * fx * fy + band * 5)};
        const quint32 n = noise.next();
        for (int c = 0; c < 3; ++c) {
            // Each channel takes its own byte of one noise value and maps it to -grain..grain,
            // then is clamped to 0..255. With grain 22, a byte of 200 gives 200 % 45 - 22 = -2.
            const int jitter = int((n >> (c * 8)) & 0xFF) % (2 * grain + 1) - grain;
            rgb[x * 3 + c] = (unsigned char)qBound(0, base[c] + jitter, 255);
        }
    }
}

bool writeJpeg(const QString &path, int width, int height, int grain, int quality,
               bool progressive = false)
{
    // QFile::encodeName gives the path in the file system's encoding for fopen.
    FILE *out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out)
        return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(size_t(width) * 3);
    // Seeded from the size, so the same dimensions always give the same pixels.
    Noise noise(quint64(width) * 7919 + quint64(height));
    while (cinfo.next_scanline < cinfo.image_height) {
        photoRow(int(cinfo.next_scanline), width, height, grain, noise, row.data());
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Only a successful fclose confirms that the buffered bytes reached the file.
    return std::fclose(out) == 0;
}

// Writes one TIFF page of `width` x `height` into `tiff`; `reduced` marks it as a smaller
// version of the first page.
bool writeTiffPage(TIFF *tiff, int width, int height, int grain, quint16 compression, bool reduced)
{
    // Pages after the first are marked as reduced versions of it.
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, reduced ? FILETYPE_REDUCEDIMAGE : 0);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, quint32(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, quint32(height));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    // With LZW each row is stored as differences from the pixel before it, through the horizontal
    // predictor.
    if (compression == COMPRESSION_LZW)
        TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    // libtiff's default strip height for this page's row size.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    std::vector<unsigned char> row(size_t(width) * 3);
    // A seed of its own, fixed by the page size, so the same page is written each run.
    Noise noise(quint64(width) * 104729 + quint64(height));
    for (int y = 0; y < height; ++y) {
        photoRow(y, width, height, grain, noise, row.data());
        if (TIFFWriteScanline(tiff, row.data(), quint32(y), 0) < 0)
            return false;
    }
    // Ends this page; the next writeTiffPage on the same handle starts a new page in the file.
    return TIFFWriteDirectory(tiff) != 0;
}

bool writeTiff(const QString &path, int width, int height, int grain, quint16 compression,
               bool withReducedPages)
{
    TIFF *tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tiff)
        return false;
    // The reduced pages have sides a quarter and a sixteenth of the first: 6000 x 4000 gives 1500
    // x 1000 and 375 x 250. The && chain stops at the first page that fails.
    bool written = writeTiffPage(tiff, width, height, grain, compression, false);
    if (written && withReducedPages) {
        // The pyramid a raw converter or an archive tool writes: each page a quarter of the one
        // before, in the same chain of pages.
        for (int divisor : {4, 16})
            written = written && writeTiffPage(tiff, width / divisor, height / divisor, grain,
                                               compression, true);
    }
    TIFFClose(tiff);
    return written;
}

// The file at `source` copied to `target` with a camera's information block (EXIF, APP1) holding
// the orientation tag `tag` right after the start marker: the same picture data, marked to be
// turned.
bool writeTaggedCopy(const QString &source, const QString &target, quint16 tag)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray jpeg = in.readAll();
    // Only a file that starts with the JPEG start marker is copied.
    if (!jpeg.startsWith("\xFF\xD8"))
        return false;
    // Big-endian ("MM"): one directory of one field, Orientation (274), a SHORT.
    const unsigned char block[] = {
        0xFF, 0xE1, 0x00, 0x22, 'E',  'x',  'i', 'f', 0, 0, 'M', 'M', 0x00, 0x2A, 0, 0, 0, 8,
        0,    1,    0x01, 0x12, 0x00, 0x03, 0,   0,   0, 1, 0,   0,   0,    0,    0, 0, 0, 0};
    QByteArray exif(reinterpret_cast<const char *>(block), sizeof block);
    // The tag is written into one byte of the block, so only its low eight bits are kept.
    exif[29] = char(tag);
    QFile out(target);
    // The block goes between the start marker and the rest, and the picture data is left as it
    // was.
    const QByteArray bytes = jpeg.left(2) + exif + jpeg.mid(2);
    // True only when the whole file was written.
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

QStringList words(const char *text)
{
    // A run of spaces splits only once, and no empty words are kept.
    return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts);
}

// The names of the photographer's folder, reproducible from run to run.
struct NameMaker
{
    // A fixed seed gives the same draws, and so the same names, every run. Changing the order or
    // number of draws in name() changes every name after it.
    std::mt19937 random{5};
    QStringList titles =
        QString::fromUtf8("Harbour at dawn|Birthday cake|First steps|Old mill|Summer house|"
                          "Christmas eve|Market day|School play|Wedding dance|Snow on the "
                          "pines|Fishing boats|Grandmother's garden|Sunset over the bay|Night "
                          "train|Choir concert|Midsummer fire|Ferry crossing|Kitchen table|"
                          "Autumn leaves|Lighthouse|Song festival|Village church|Hay "
                          "harvest|Ice on the river|Café corner|Bicycle trip|Rain in "
                          "the city|Mushroom picking|Sauna evening|Graduation")
            .split(u'|');
    QStringList locations;
    QStringList subjects;
    QStringList descriptionWords =
        words("boats coming in the light was low over the water everyone sang while we waited "
              "for the bus a long walk along the shore with the children and the dog first snow "
              "of the year taken from the old bridge just before the rain started quiet morning "
              "after the party at home with friends and neighbours on the way back north");

    NameMaker()
    {
        const QStringList towns =
            words("Tallinn Tartu Pärnu Narva Viljandi Haapsalu Kuressaare Rakvere Võru Valga "
                  "Paide Jõhvi Rapla Kärdla Otepää Helsinki Turku Riga Stockholm Oslo Bergen "
                  "Gdańsk Lübeck Kraków Vienna Prague Lyon Porto Seville Dublin");
        const QStringList spots = words("harbour beach centre market station park museum "
                                        "castle river bridge");
        // 30 towns by 10 spots give the 300 locations the assertion checks.
        for (const QString &town : towns)
            for (const QString &spot : spots)
                locations.append(town + u' ' + spot);
        const QStringList topics =
            words("family friends sea boats birthday holiday winter summer autumn spring snow "
                  "church music dance garden forest lake river city street night sunset food "
                  "dog cat horse birds flowers sport school work party wedding children");
        const QStringList people =
            words("Anna Ben Carl Dora Erik Frida Gustav Helena Ivar Julia Karl Liis Mart Nora "
                  "Oskar Piret");
        for (const QString &topic : topics)
            subjects.append(topic);
        for (const QString &person : people)
            subjects.append(person);
        // After the 34 topics and 16 people, pairs of a person and a topic fill the list to 400: i
        // = 17 gives people 1 and topics 1, "Ben friends".
        for (int i = 0; subjects.size() < subjectCount; ++i)
            subjects.append(people.at(i % people.size()) + u' ' + topics.at(i / people.size()));
        Q_ASSERT(locations.size() == locationCount);
    }

    // A value from 0 to n - 1, each equally likely.
    int uniform(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    // Some values are far more common than others, as in a real catalogue.
    int skewed(int n)
    {
        // Squaring a uniform value crowds the draws towards 0: with n = 400, half of them fall
        // below 100.
        const double u = std::uniform_real_distribution<double>(0, 1)(random);
        return qMin(n - 1, int(n * u * u));
    }

    QString name(int serial)
    {
        QString title;
        // One name in four gets a camera title with a five-digit serial, DSC_00042 for 42. The
        // others get a listed title and the serial, "Old mill 42".
        if (uniform(4) == 0)
            title = QStringLiteral("DSC_%1").arg(serial, 5, 10, QLatin1Char('0'));
        else
            title = titles.at(uniform(int(titles.size()))) + u' ' + QString::number(serial);
        // Year 1990 to 2024, month 1 to 12 and day 1 to 28, without leading zeros: 2019-7-4.
        const QString date = QStringLiteral("%1-%2-%3")
                                 .arg(1990 + uniform(35))
                                 .arg(1 + uniform(12))
                                 .arg(1 + uniform(28));
        // One name in ten has an empty location field.
        const QString location = uniform(10) == 0 ? QString() : locations.at(skewed(locationCount));
        QStringList description;
        if (uniform(5) != 0) {
            // Four names in five take 2 to 8 consecutive words of the description text.
            const int count = 2 + uniform(7);
            const int start = uniform(int(descriptionWords.size()) - count);
            description = descriptionWords.mid(start, count);
        }
        QStringList fields{title, date, location, description.join(u' ')};
        // 1 to 5 subjects, drawn skewed, so the same subject may come twice in one name.
        const int subjectFields = 1 + uniform(5);
        for (int i = 0; i < subjectFields; ++i)
            fields.append(subjects.at(skewed(subjectCount)));
        // Each entry is equally likely: 7 names in 16 end in ".jpg" and 4 in ".JPG", and one each
        // ends in each of the five others.
        static const char *const extensions[] = {".jpg", ".jpg", ".jpg", ".jpg", ".jpg", ".jpg",
                                                 ".jpg", ".JPG", ".JPG", ".JPG", ".JPG", ".tif",
                                                 ".TIF", ".gif", ".bmp", ".Jpg"};
        return fields.join(u';') + QLatin1String(extensions[uniform(16)]);
    }
};

} // namespace

bool EnsureLaterPictures(const BenchData &data)
{
    const QDir pictures(data.picturesFolder);
    // Writes a file only when it is not there yet; the && chain below stops at the first failure.
    const auto made = [&pictures](const QString &name, const char *what, const auto &write) {
        if (pictures.exists(name))
            return true;
        std::fprintf(stderr, "writing %s...\n", what);
        return write(pictures.filePath(name));
    };
    return made(data.jpeg24Portrait, "the portrait JPEG",
                [&](const QString &path) {
                    // The portrait is a tagged copy of the 24-megapixel JPEG, which must already
                    // exist.
                    return writeTaggedCopy(pictures.filePath(data.jpeg24), path, 6);
                }) &&
           made(data.jpeg24Progressive, "a 24-megapixel progressive JPEG",
                [](const QString &path) { return writeJpeg(path, 6000, 4000, 22, 92, true); }) &&
           made(data.tiffLzw100, "a 100-megapixel LZW TIFF", [](const QString &path) {
               return writeTiff(path, 12240, 8160, 22, COMPRESSION_LZW, false);
           });
}

QString WalkName(int row)
{
    // The row, padded to two digits, goes into both the title and the description. Row 7 gives
    // "Walk 07;2019-7-4;Tallinn harbour;Frame 07;boats.jpg".
    return QStringLiteral("Walk %1;2019-7-4;Tallinn harbour;Frame %1;boats.jpg")
        .arg(row, 2, 10, QLatin1Char('0'));
}

bool EnsureWalkFolder(const BenchData &data)
{
    const QDir walk(data.walkFolder);
    if (!walk.exists() && !QDir().mkpath(data.walkFolder))
        return false;
    const QByteArray source = QFile::encodeName(QDir(data.picturesFolder).filePath(data.jpeg24));
    for (int row = 0; row < data.walkCount; ++row) {
        // A save in an earlier run may have marked the description: the picture is there.
        const QStringList present =
            walk.entryList({QStringLiteral("Walk %1;*").arg(row, 2, 10, QLatin1Char('0'))});
        if (!present.isEmpty())
            continue;
        // Each walk picture is a hard link to the 24-megapixel JPEG, so it takes no space of its
        // own but must be on the same file system. link fails on an existing name, which the check
        // above avoids.
        if (::link(source.constData(),
                   QFile::encodeName(walk.filePath(WalkName(row))).constData()) != 0)
            return false;
    }
    return true;
}

QString SheetName(int row)
{
    return QStringLiteral("Sheet %1;2019-7-4;Tallinn harbour;Frame %1;boats.jpg")
        .arg(row, 2, 10, QLatin1Char('0'));
}

namespace {

// Links `source` as `target` unless `target` is there.
bool linked(const QString &source, const QString &target)
{
    // A target that exists counts as linked, whatever file it is.
    return QFileInfo::exists(target) || ::link(QFile::encodeName(source).constData(),
                                               QFile::encodeName(target).constData()) == 0;
}

} // namespace

bool EnsureSheetFolder(const BenchData &data)
{
    if (!QDir().mkpath(data.sheetFolder))
        return false;
    const QString source = QDir(data.picturesFolder).filePath(data.jpeg24);
    for (int row = 0; row < data.sheetCount; ++row) {
        if (!linked(source, QDir(data.sheetFolder).filePath(SheetName(row))))
            return false;
    }
    return true;
}

bool EnsureScrollFolder(const BenchData &data)
{
    if (!QDir().mkpath(data.scrollFolder))
        return false;
    // Enough files are already there, so nothing is linked.
    if (QDir(data.scrollFolder).entryList(QDir::Files).size() >= data.scrollCount)
        return true;
    // The first scrollCount catalogue JPEGs by name are linked under the same names.
    const QStringList pictures =
        QDir(data.catalogFolder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    for (int i = 0; i < data.scrollCount && i < pictures.size(); ++i) {
        if (!linked(QDir(data.catalogFolder).filePath(pictures.at(i)),
                    QDir(data.scrollFolder).filePath(pictures.at(i))))
            return false;
    }
    // A catalogue with fewer matching pictures than scrollCount leaves this false.
    return QDir(data.scrollFolder).entryList(QDir::Files).size() >= data.scrollCount;
}

BenchData DescribeBenchData(const QString &root, int pictureCount)
{
    // Only names paths under root; nothing is made on disk.
    BenchData data;
    data.catalogFolder = QDir(root).filePath(QStringLiteral("catalog"));
    data.pictureCount = pictureCount;
    // An estimate of the sidecars; MakeBenchData replaces it with the number it made.
    data.otherFiles = pictureCount / 100;
    data.distinctLocations = locationCount;
    data.distinctSubjects = subjectCount;
    data.picturesFolder = QDir(root).filePath(QStringLiteral("large"));
    data.jpeg24 =
        QStringLiteral("Harbour at dawn;2019-7-4;Tallinn harbour;Boats coming in;boats;sea.jpg");
    data.jpeg24Portrait =
        QStringLiteral("Phone portrait;2020-6-21;Tallinn harbour;Held upright;people.jpg");
    data.jpeg100 =
        QStringLiteral("Old town panorama;2021-9-12;Tallinn centre;From the tower;city;autumn.JPG");
    data.tiffPlain =
        QStringLiteral("Scan of the family album;1968-5-1;Tartu;Uncompressed scan;family.tif");
    data.tiffLzw =
        QStringLiteral("Scan of the wedding;1972-6-24;Tartu;LZW scan;family;wedding.tif");
    data.tiffPaged =
        QStringLiteral("Archive master;1999-12-31;Pärnu beach;With reduced pages;sea;summer.TIF");
    data.walkFolder = QDir(root).filePath(QStringLiteral("walk"));
    data.sheetFolder = QDir(root).filePath(QStringLiteral("sheet"));
    data.scrollFolder = QDir(root).filePath(QStringLiteral("scroll"));
    data.jpeg24Progressive = QStringLiteral(
        "Harbour at dusk;2019-7-4;Tallinn harbour;Exported for the web;boats;sea.jpg");
    data.tiffLzw100 =
        QStringLiteral("Scan of the town plan;1938-1-1;Tartu;LZW scan of a large print;maps.tif");
    data.emptyFolder = QDir(root).filePath(QStringLiteral("empty"));
    return data;
}

BenchData MakeBenchData(const QString &root, int pictureCount, QString &error)
{
    BenchData data = DescribeBenchData(root, pictureCount);
    const QDir rootDir(root);
    for (const QString &folder : {data.catalogFolder, data.picturesFolder, data.emptyFolder}) {
        if (!rootDir.mkpath(folder)) {
            error = QStringLiteral("cannot make %1").arg(folder);
            return {};
        }
    }

    // Every file of the catalogue is a real picture: a hard link to one of a few small JPEGs (a
    // file system allows a limited number of links to one file), so that selecting any of them
    // shows a thumbnail, and making 100,000 of them takes seconds.
    std::fprintf(stderr, "making %d record-named pictures...\n", pictureCount);
    constexpr int linksPerSource = 20000;
    std::vector<QByteArray> sources;
    // Enough sources that none takes more than 20,000 links: 100,000 pictures and an estimate of
    // 1,000 others need 6.
    for (int i = 0; i * linksPerSource < pictureCount + data.otherFiles; ++i) {
        const QString source = rootDir.filePath(QStringLiteral("small-%1.jpg").arg(i));
        if (!writeJpeg(source, 640, 427, 12, 85)) {
            error = QStringLiteral("cannot write %1").arg(source);
            return {};
        }
        sources.push_back(QFile::encodeName(source));
    }
    NameMaker maker;
    QSet<QString> made;
    int linked = 0;
    const auto link = [&](const QString &name) {
        const QByteArray target = QFile::encodeName(QDir(data.catalogFolder).filePath(name));
        // The link count picks the source: links 0 to 19,999 go to small-0.jpg and the next 20,000
        // to small-1.jpg.
        if (::link(sources[size_t(linked / linksPerSource)].constData(), target.constData()) != 0)
            return false;
        ++linked;
        return true;
    };
    // Serials keep rising past duplicate names until pictureCount distinct names exist. Every
    // hundredth serial also links a .xmp sidecar named like the picture without its four-character
    // extension. Any failed link stops with error set and an empty result.
    for (int serial = 1; made.size() < pictureCount; ++serial) {
        const QString name = maker.name(serial);
        if (made.contains(name))
            continue;
        made.insert(name);
        if (!link(name)) {
            error = QStringLiteral("cannot make %1 in %2").arg(name, data.catalogFolder);
            return {};
        }
        // Some pictures carry a sidecar of another program beside them.
        if ((serial % 100) == 0 && !link(name.chopped(4) + QStringLiteral(".xmp"))) {
            error = QStringLiteral("cannot make a sidecar in %1").arg(data.catalogFolder);
            return {};
        }
    }
    // The files made beyond the pictures, the sidecars, replace the estimate.
    data.otherFiles = linked - pictureCount;

    const QDir pictures(data.picturesFolder);
    std::fprintf(stderr, "writing a 24-megapixel JPEG...\n");
    // The 24-megapixel JPEG comes first, because the walk folder and the portrait copy are made
    // from it.
    bool written = writeJpeg(pictures.filePath(data.jpeg24), 6000, 4000, 22, 92);
    written = written && EnsureWalkFolder(data);
    std::fprintf(stderr, "writing a 100-megapixel JPEG...\n");
    // 12240 x 8160 is about 99.9 megapixels.
    written = written && writeJpeg(pictures.filePath(data.jpeg100), 12240, 8160, 22, 92);
    std::fprintf(stderr, "writing 24-megapixel TIFFs...\n");
    written = written &&
              writeTiff(pictures.filePath(data.tiffPlain), 6000, 4000, 22, COMPRESSION_NONE, false);
    written = written &&
              writeTiff(pictures.filePath(data.tiffLzw), 6000, 4000, 22, COMPRESSION_LZW, false);
    written = written &&
              writeTiff(pictures.filePath(data.tiffPaged), 6000, 4000, 22, COMPRESSION_LZW, true);
    written = written && EnsureLaterPictures(data);
    // A failure anywhere among the large pictures gives one error naming the folder and an empty
    // result.
    if (!written) {
        error = QStringLiteral("cannot write the large pictures in %1").arg(data.picturesFolder);
        return {};
    }
    return data;
}
