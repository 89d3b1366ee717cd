/*
 * Times plain reference work with the C libraries alone. It covers a readdir scan that counts
 * picture names and their distinct locations and subjects, libjpeg decoding at a chosen scale, and
 * libtiff decoding of one page. The JPEG functions share JpegFile, which opens the file, reads its
 * header, and frees both when it leaves scope. The TIFF functions open with libtiff and close
 * before returning. Each gives an empty DecodedSize when the file cannot be opened.
 */
#include "baselines.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <dirent.h>
#include <jpeglib.h>
#include <tiffio.h>

namespace {

bool isPictureExtension(std::string_view name)
{
    // A name shorter than four characters cannot hold a four-character extension.
    if (name.size() < 4)
        return false;
    // The last four characters are lower-cased by hand, ASCII letters only: "IMG.JPG" gives
    // ".jpg".
    char extension[4];
    for (int i = 0; i < 4; ++i) {
        const char c = name[name.size() - 4 + size_t(i)];
        extension[i] = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    const std::string_view e(extension, 4);
    return e == ".jpg" || e == ".gif" || e == ".bmp" || e == ".tif";
}

} // namespace

FolderScan ScanFolderPlain(const std::string &folder)
{
    FolderScan scan;
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return scan;
    std::vector<std::string> names;
    while (const dirent *entry = ::readdir(dir)) {
        // Only entries readdir reports as regular files count; folders and links are passed over.
        if (entry->d_type != DT_REG)
            continue;
        const std::string_view name(entry->d_name);
        if (isPictureExtension(name))
            names.emplace_back(name);
    }
    ::closedir(dir);

    // The sets hold views into names, which is filled completely before them and not changed
    // after, so the views stay valid.
    std::unordered_set<std::string_view> locations;
    std::unordered_set<std::string_view> subjects;
    for (const std::string &name : names) {
        // The four-character extension is cut off and the rest split at ';'. "Harbour at
        // dawn;2019-7-4;Tallinn harbour;Boats coming in;boats;sea.jpg" gives the location "Tallinn
        // harbour" at position 2 and the subjects "boats" and "sea" at 4 and 5.
        const std::string_view base = std::string_view(name).substr(0, name.size() - 4);
        size_t start = 0;
        for (int position = 0;; ++position) {
            const size_t end = base.find(';', start);
            const std::string_view field = base.substr(
                start, end == std::string_view::npos ? std::string_view::npos : end - start);
            // An empty location is not counted, but an empty field at position 4 or later is
            // gathered as a subject.
            if (position == 2 && !field.empty())
                locations.insert(field);
            else if (position >= 4)
                subjects.insert(field);
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
    }
    scan.pictures = names.size();
    scan.locations = locations.size();
    scan.subjects = subjects.size();
    return scan;
}

namespace {

// A JPEG file opened and its header read; closed again when it goes.
struct JpegFile
{
    // in is null when the file cannot be opened; the libjpeg objects are then never created and
    // the destructor does nothing.
    explicit JpegFile(const std::string &path) : in(std::fopen(path.c_str(), "rb"))
    {
        if (!in)
            return;
        cinfo.err = jpeg_std_error(&jerr);
        jpeg_create_decompress(&cinfo);
        jpeg_stdio_src(&cinfo, in);
        jpeg_read_header(&cinfo, TRUE);
    }
    ~JpegFile()
    {
        if (!in)
            return;
        jpeg_destroy_decompress(&cinfo);
        std::fclose(in);
    }
    JpegFile(const JpegFile &) = delete;
    JpegFile &operator=(const JpegFile &) = delete;

    FILE *in;
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
};

} // namespace

DecodedSize JpegSize(const std::string &path)
{
    JpegFile file(path);
    if (!file.in)
        return {};
    return {int(file.cinfo.image_width), int(file.cinfo.image_height)};
}

DecodedSize DecodeJpeg(const std::string &path, int eighths)
{
    JpegFile file(path);
    if (!file.in)
        return {};
    jpeg_decompress_struct &cinfo = file.cinfo;
    // Scales by eighths/8: 2 on a 6000 x 4000 picture gives 1500 x 1000.
    cinfo.scale_num = unsigned(eighths);
    cinfo.scale_denom = 8;
    jpeg_start_decompress(&cinfo);
    // The output size and components are known only after jpeg_start_decompress.
    const size_t stride = size_t(cinfo.output_width) * size_t(cinfo.output_components);
    std::unique_ptr<unsigned char[]> pixels(new unsigned char[stride * cinfo.output_height]);
    while (cinfo.output_scanline < cinfo.output_height) {
        // Each call reads one row into the buffer at the offset of its own scanline.
        JSAMPROW row = pixels.get() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    const DecodedSize size{int(cinfo.output_width), int(cinfo.output_height)};
    jpeg_finish_decompress(&cinfo);
    return size;
}

int JpegEighthsFor(DecodedSize picture, int width, int height)
{
    // Picks the smallest numerator from 1 to 15 whose rounded-up size covers the target, otherwise
    // 16, twice the size. For 6000 x 4000 and 1500 x 1000, 1 gives 750 x 500 and 2 gives 1500 x
    // 1000, so the result is 2.
    for (int eighths = 1; eighths < 16; ++eighths) {
        const long long w = (static_cast<long long>(picture.width) * eighths + 7) / 8;
        const long long h = (static_cast<long long>(picture.height) * eighths + 7) / 8;
        if (w >= width && h >= height)
            return eighths;
    }
    return 16;
}

namespace {

// libtiff decoding the current page of `tiff` whole, as RGBA, upright.
DecodedSize decodeTiffPage(TIFF *tiff)
{
    uint32_t width = 0;
    uint32_t height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    // One 32-bit RGBA value per pixel, so the whole page is held in memory at once.
    std::vector<uint32_t> pixels(size_t(width) * height);
    if (!TIFFReadRGBAImageOriented(tiff, width, height, pixels.data(), ORIENTATION_TOPLEFT, 0))
        return {};
    return {int(width), int(height)};
}

} // namespace

DecodedSize DecodeSmallestTiffPage(const std::string &path)
{
    TIFF *tiff = TIFFOpen(path.c_str(), "rm"); // "m": read through read(), not a mapping
    if (!tiff)
        return {};
    tdir_t smallest = 0;
    // The largest value, so the first page always becomes the smallest so far.
    unsigned long long smallestArea = ~0ULL;
    for (tdir_t page = 0;; ++page) {
        uint32_t width = 0;
        uint32_t height = 0;
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
        // Strict <, so of pages with equal areas the first one is kept.
        if (static_cast<unsigned long long>(width) * height < smallestArea) {
            smallestArea = static_cast<unsigned long long>(width) * height;
            smallest = page;
        }
        // Moves to the next page, and is false after the last one.
        if (!TIFFReadDirectory(tiff))
            break;
    }
    // Goes back along the chain to the chosen page before decoding: with pages of 6000 x 4000,
    // 1500 x 1000 and 375 x 250, that is page 2.
    const DecodedSize size =
        TIFFSetDirectory(tiff, smallest) ? decodeTiffPage(tiff) : DecodedSize();
    TIFFClose(tiff);
    return size;
}

DecodedSize DecodeWholeTiff(const std::string &path)
{
    TIFF *tiff = TIFFOpen(path.c_str(), "rm");
    if (!tiff)
        return {};
    const DecodedSize size = decodeTiffPage(tiff);
    TIFFClose(tiff);
    return size;
}
