#include "scaledtiff.h"

#include "areascaler.h"
#include "tifffile.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Strips up to this size are decoded one whole strip at a time; larger ones a row at a time.
constexpr std::uint64_t maxStripBytes = 4 * 1024 * 1024;
// The most a row of tiles may take, decoded; a page of larger tiles is left to the other decoder.
constexpr std::uint64_t maxBandBytes = 32 * 1024 * 1024;
// The most a stored row may take.
constexpr std::uint64_t maxRowBytes = 16 * 1024 * 1024;
// The most bytes a row made ready for scaling may have: the scaler keeps twelve for each, so that
// a picture of more than 700,000 pixels across is left to the other decoder.
constexpr std::uint64_t maxReadyBytes = 2 * 1024 * 1024;

enum class Samples
{
    Bilevel,
    Palette,
    Grey,
    Rgb,
    Rgba,
};

// How the rows of a page are stored and read: what decoding them here needs to know.
struct Layout
{
    Samples samples = Samples::Grey;
    int bits = 8;
    bool whiteIsZero = false;
    bool associatedAlpha = false;
    // The palette's colours, red, green and blue, for a picture of palette colours.
    std::vector<std::array<std::uint8_t, 3>> palette;

    int width = 0;
    int height = 0;
    // The bytes of a stored row.
    std::uint64_t rowBytes = 0;
    bool tiled = false;
    // Stored as it is, and with the bits of each byte in reverse order.
    bool uncompressed = false;
    bool bitsReversed = false;
    // Rows in a strip, or the size of a tile.
    std::uint32_t rowsPerStrip = 0;
    std::uint32_t tileWidth = 0;
    std::uint32_t tileLength = 0;

    AreaScaler::Pixels pixels() const
    {
        switch (samples) {
        case Samples::Bilevel:
        case Samples::Grey:
            return AreaScaler::Pixels::Grey;
        case Samples::Palette:
        case Samples::Rgb:
            return AreaScaler::Pixels::Rgb;
        case Samples::Rgba:
            return AreaScaler::Pixels::PremultipliedRgba;
        }
        return AreaScaler::Pixels::Rgb;
    }
    // Whether a stored row is what the scaler takes as it is.
    bool readyAsStored() const
    {
        return bits == 8 &&
               ((samples == Samples::Grey && !whiteIsZero) || samples == Samples::Rgb ||
                (samples == Samples::Rgba && associatedAlpha));
    }
};

// The fax codings, which only bilevel pages use: how scanners store documents.
bool isFax(std::uint16_t compression)
{
    return compression == COMPRESSION_CCITTRLE || compression == COMPRESSION_CCITTFAX3 ||
           compression == COMPRESSION_CCITTFAX4;
}

bool compressionFollowed(std::uint16_t compression)
{
    switch (compression) {
    case COMPRESSION_NONE:
    case COMPRESSION_LZW:
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
    case COMPRESSION_PACKBITS:
        return TIFFIsCODECConfigured(compression) != 0;
    default:
        return isFax(compression) && TIFFIsCODECConfigured(compression) != 0;
    }
}

// A 16-bit value as 8 bits, rounded.
std::uint8_t narrow(std::uint16_t value)
{
    return std::uint8_t((value - (value >> 8) + 0x80) >> 8);
}

// A palette's colours. Its entries are 16 bits wide; a palette whose entries all stay below 256
// was written with 8-bit values by mistake, as some programs do, and is read as such.
std::optional<std::vector<std::array<std::uint8_t, 3>>> paletteOf(TIFF *tiff, int bits)
{
    std::uint16_t *red = nullptr;
    std::uint16_t *green = nullptr;
    std::uint16_t *blue = nullptr;
    if (!TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) || !red || !green || !blue)
        return std::nullopt;
    const size_t count = size_t(1) << bits;
    bool wide = false;
    for (size_t i = 0; i < count; ++i)
        wide = wide || red[i] > 255 || green[i] > 255 || blue[i] > 255;
    const auto eight = [wide](std::uint16_t value) {
        return wide ? narrow(value) : std::uint8_t(value);
    };
    std::vector<std::array<std::uint8_t, 3>> palette(count);
    for (size_t i = 0; i < count; ++i)
        palette[i] = {eight(red[i]), eight(green[i]), eight(blue[i])};
    // An entry for every index the bits can hold: no index of a row falls outside it.
    return palette;
}

// How the samples of the current directory are stored; none when they are of a kind left to the
// other decoder.
std::optional<Layout> samplesOf(TIFF *tiff)
{
    std::uint16_t bits = 0;
    std::uint16_t samplesPerPixel = 0;
    std::uint16_t photometric = 0;
    std::uint16_t planar = 0;
    std::uint16_t compression = 0;
    std::uint16_t sampleFormat = 0;
    std::uint16_t predictor = PREDICTOR_NONE;
    if (!TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits) ||
        !TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel) ||
        !TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric) ||
        !TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar) ||
        !TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression) ||
        !TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &sampleFormat))
        return std::nullopt;
    if (planar != PLANARCONFIG_CONTIG || sampleFormat != SAMPLEFORMAT_UINT ||
        !compressionFollowed(compression))
        return std::nullopt;
    if (isFax(compression) && (bits != 1 || samplesPerPixel != 1))
        return std::nullopt;
    if (compression == COMPRESSION_LZW || compression == COMPRESSION_ADOBE_DEFLATE ||
        compression == COMPRESSION_DEFLATE) {
        TIFFGetFieldDefaulted(tiff, TIFFTAG_PREDICTOR, &predictor);
        if (predictor != PREDICTOR_NONE && predictor != PREDICTOR_HORIZONTAL)
            return std::nullopt;
    }

    std::uint16_t extraCount = 0;
    std::uint16_t *extra = nullptr;
    if (!TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra))
        extraCount = 0;

    std::uint16_t fillOrder = FILLORDER_MSB2LSB;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_FILLORDER, &fillOrder);

    Layout layout;
    layout.bits = bits;
    layout.uncompressed = compression == COMPRESSION_NONE;
    layout.bitsReversed = fillOrder == FILLORDER_LSB2MSB;
    switch (photometric) {
    case PHOTOMETRIC_MINISBLACK:
    case PHOTOMETRIC_MINISWHITE:
        if (samplesPerPixel != 1 || (bits != 1 && bits != 8 && bits != 16))
            return std::nullopt;
        layout.samples = bits == 1 ? Samples::Bilevel : Samples::Grey;
        layout.whiteIsZero = photometric == PHOTOMETRIC_MINISWHITE;
        break;
    case PHOTOMETRIC_PALETTE: {
        if (samplesPerPixel != 1 || (bits != 1 && bits != 2 && bits != 4 && bits != 8))
            return std::nullopt;
        auto palette = paletteOf(tiff, bits);
        if (!palette)
            return std::nullopt;
        layout.samples = Samples::Palette;
        layout.palette = std::move(*palette);
        break;
    }
    case PHOTOMETRIC_RGB:
        if (bits != 8 && bits != 16)
            return std::nullopt;
        if (samplesPerPixel == 3) {
            layout.samples = Samples::Rgb;
        } else if (samplesPerPixel == 4 && extraCount == 1 && extra) {
            // An extra sample of no stated meaning is taken for an alpha not multiplied in.
            layout.samples = Samples::Rgba;
            layout.associatedAlpha = extra[0] == EXTRASAMPLE_ASSOCALPHA;
        } else {
            return std::nullopt;
        }
        break;
    default:
        return std::nullopt;
    }
    if (predictor == PREDICTOR_HORIZONTAL && bits != 8 && bits != 16)
        return std::nullopt;
    return layout;
}

// The layout of the current directory, a page of `size`; none when it is left to the other
// decoder.
std::optional<Layout> layoutOf(TIFF *tiff, QSize size)
{
    std::optional<Layout> layout = samplesOf(tiff);
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (!layout || !TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) ||
        !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) || qint64(width) != size.width() ||
        qint64(height) != size.height())
        return std::nullopt;
    layout->width = size.width();
    layout->height = size.height();
    layout->rowBytes = TIFFScanlineSize64(tiff);
    const int samples = layout->samples == Samples::Rgba  ? 4
                        : layout->samples == Samples::Rgb ? 3
                                                          : 1;
    const std::uint64_t bitsInRow = std::uint64_t(width) * std::uint64_t(samples) * layout->bits;
    const std::uint64_t readyBytes =
        std::uint64_t(width) * std::uint64_t(AreaScaler::channelsOf(layout->pixels()));
    if (layout->rowBytes < (bitsInRow + 7) / 8 || layout->rowBytes > maxRowBytes ||
        readyBytes > maxReadyBytes)
        return std::nullopt;

    layout->tiled = TIFFIsTiled(tiff) != 0;
    if (layout->tiled) {
        if (!TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &layout->tileWidth) ||
            !TIFFGetField(tiff, TIFFTAG_TILELENGTH, &layout->tileLength) ||
            layout->tileWidth == 0 || layout->tileLength == 0)
            return std::nullopt;
        // Tiles are placed side by side a whole byte each: a tile's row must end on a byte.
        const std::uint64_t tileRowBits = std::uint64_t(layout->tileWidth) * samples * layout->bits;
        if (tileRowBits % 8 != 0 || TIFFTileRowSize64(tiff) != tileRowBits / 8 ||
            TIFFTileSize64(tiff) > maxBandBytes ||
            layout->rowBytes * std::min<std::uint64_t>(layout->tileLength, height) > maxBandBytes)
            return std::nullopt;
    } else {
        std::uint32_t rowsPerStrip = 0;
        if (!TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip))
            return std::nullopt;
        layout->rowsPerStrip = std::clamp<std::uint32_t>(rowsPerStrip, 1, height);
    }
    return layout;
}

std::uint16_t sample16(const std::uint8_t *row, size_t index)
{
    std::uint16_t value;
    std::memcpy(&value, row + index * 2, 2);
    return value;
}

std::uint8_t premultiplied(int colour, int alpha)
{
    return std::uint8_t((colour * alpha + 127) / 255);
}

// The stored `row` as the scaler takes it: `ready` holds it when it must be converted.
const std::uint8_t *prepare(const Layout &layout, const std::uint8_t *row,
                            std::vector<std::uint8_t> &ready)
{
    if (layout.readyAsStored())
        return row;
    const size_t width = size_t(layout.width);
    std::uint8_t *out = ready.data();
    switch (layout.samples) {
    case Samples::Bilevel: {
        const std::uint8_t one = layout.whiteIsZero ? 0 : 255;
        for (size_t x = 0; x < width; ++x)
            out[x] = (row[x >> 3] >> (7 - (x & 7))) & 1 ? one : std::uint8_t(255 - one);
        break;
    }
    case Samples::Palette: {
        const int bits = layout.bits;
        const int perByte = 8 / bits;
        const int mask = (1 << bits) - 1;
        for (size_t x = 0; x < width; ++x) {
            const int shift = 8 - bits * (int(x % size_t(perByte)) + 1);
            const auto &colour = layout.palette[size_t((row[x / size_t(perByte)] >> shift) & mask)];
            std::memcpy(out + x * 3, colour.data(), 3);
        }
        break;
    }
    case Samples::Grey:
        for (size_t x = 0; x < width; ++x) {
            const std::uint8_t value = layout.bits == 8 ? row[x] : narrow(sample16(row, x));
            out[x] = layout.whiteIsZero ? std::uint8_t(255 - value) : value;
        }
        break;
    case Samples::Rgb:
        for (size_t i = 0; i < width * 3; ++i)
            out[i] = narrow(sample16(row, i));
        break;
    case Samples::Rgba:
        for (size_t x = 0; x < width; ++x) {
            std::uint8_t pixel[4];
            for (size_t c = 0; c < 4; ++c)
                pixel[c] = layout.bits == 8 ? row[x * 4 + c] : narrow(sample16(row, x * 4 + c));
            if (!layout.associatedAlpha) {
                for (size_t c = 0; c < 3; ++c)
                    pixel[c] = premultiplied(pixel[c], pixel[3]);
            }
            std::memcpy(out + x * 4, pixel, 4);
        }
        break;
    }
    return out;
}

// Hands the rows of uncompressed strips to `take` as they are stored in `device`, a row at a time,
// as libtiff would give them: libtiff would read each strip whole first.
template<typename Take>
bool readStoredRows(TIFF *tiff, QIODevice &device, const Layout &layout, Take take)
{
    std::vector<std::uint8_t> row(layout.rowBytes);
    const qint64 rowBytes = qint64(layout.rowBytes);
    const bool swapped = layout.bits == 16 && TIFFIsByteSwapped(tiff);
    std::uint32_t index = 0;
    for (int y = 0; y < layout.height; ++index) {
        const int rows = int(std::min<std::uint64_t>(layout.rowsPerStrip, layout.height - y));
        int failed = 0;
        const std::uint64_t offset = TIFFGetStrileOffsetWithErr(tiff, index, &failed);
        const std::uint64_t bytes = TIFFGetStrileByteCountWithErr(tiff, index, &failed);
        if (failed || offset > std::uint64_t(device.size()) ||
            bytes < layout.rowBytes * std::uint64_t(rows))
            return false;
        for (int at = 0; at < rows; ++at) {
            char *data = reinterpret_cast<char *>(row.data());
            if (!device.seek(qint64(offset) + rowBytes * at) ||
                device.read(data, rowBytes) != rowBytes)
                return false;
            if (layout.bitsReversed)
                TIFFReverseBits(row.data(), tmsize_t(rowBytes));
            if (swapped)
                TIFFSwabArrayOfShort(reinterpret_cast<std::uint16_t *>(data), rowBytes / 2);
            take(row.data());
        }
        y += rows;
    }
    return true;
}

// Hands the stored rows of a page in strips to `take`, top to bottom; false when a strip cannot be
// read whole.
template<typename Take>
bool readStrips(TIFF *tiff, QIODevice &device, const Layout &layout, Take take)
{
    const std::uint64_t stripBytes = layout.rowBytes * layout.rowsPerStrip;
    if (stripBytes > maxStripBytes && layout.uncompressed)
        return readStoredRows(tiff, device, layout, take);
    if (stripBytes > maxStripBytes) {
        // A long strip is decoded a row at a time; libtiff keeps its stored bytes, not its rows.
        std::vector<std::uint8_t> row(layout.rowBytes);
        for (int y = 0; y < layout.height; ++y) {
            if (TIFFReadScanline(tiff, row.data(), std::uint32_t(y), 0) < 0)
                return false;
            take(row.data());
        }
        return true;
    }
    std::vector<std::uint8_t> strip(stripBytes);
    std::uint32_t index = 0;
    for (int y = 0; y < layout.height; ++index) {
        const int rows = int(std::min<std::uint64_t>(layout.rowsPerStrip, layout.height - y));
        const tmsize_t bytes = tmsize_t(layout.rowBytes * std::uint64_t(rows));
        if (TIFFReadEncodedStrip(tiff, index, strip.data(), bytes) != bytes)
            return false;
        for (int row = 0; row < rows; ++row)
            take(strip.data() + layout.rowBytes * std::uint64_t(row));
        y += rows;
    }
    return true;
}

// The same for a page in tiles: a row of tiles is put together, then its rows handed on.
template<typename Take> bool readTiles(TIFF *tiff, const Layout &layout, Take take)
{
    const tmsize_t tileBytes = tmsize_t(TIFFTileSize64(tiff));
    const std::uint64_t tileRowBytes = TIFFTileRowSize64(tiff);
    std::vector<std::uint8_t> tile(static_cast<size_t>(tileBytes));
    std::vector<std::uint8_t> band(layout.rowBytes *
                                   std::min(layout.tileLength, std::uint32_t(layout.height)));
    for (std::uint32_t y = 0; y < std::uint32_t(layout.height); y += layout.tileLength) {
        const std::uint32_t rows = std::min(layout.tileLength, std::uint32_t(layout.height) - y);
        std::uint64_t at = 0;
        for (std::uint32_t x = 0; x < std::uint32_t(layout.width); x += layout.tileWidth) {
            const std::uint32_t index = TIFFComputeTile(tiff, x, y, 0, 0);
            if (TIFFReadEncodedTile(tiff, index, tile.data(), tileBytes) != tileBytes)
                return false;
            const std::uint64_t part = std::min(tileRowBytes, layout.rowBytes - at);
            for (std::uint32_t row = 0; row < rows; ++row)
                std::memcpy(band.data() + layout.rowBytes * row + at,
                            tile.data() + tileRowBytes * row, part);
            at += part;
        }
        for (std::uint32_t row = 0; row < rows; ++row)
            take(band.data() + layout.rowBytes * row);
    }
    return true;
}

} // namespace

ScaledTiff DecodeScaledTiff(QIODevice &device, int page, QSize size, QSize target)
{
    ScaledTiff result;
    if (page < 0 || !AreaScaler::fits(size, target))
        return result;
    const TiffFile file(device);
    TIFF *tiff = file.handle();
    if (!tiff || (page > 0 && !TIFFSetDirectory(tiff, tdir_t(page))))
        return result;
    const std::optional<Layout> layout = layoutOf(tiff, size);
    if (!layout)
        return result;

    result.followed = true;
    AreaScaler scaler(size, target, layout->pixels());
    if (scaler.image().isNull())
        return result;
    std::vector<std::uint8_t> ready(layout->readyAsStored()
                                        ? 0
                                        : size_t(layout->width) *
                                              size_t(AreaScaler::channelsOf(layout->pixels())));
    const auto take = [&](const std::uint8_t *row) { scaler.addRow(prepare(*layout, row, ready)); };
    const bool read =
        layout->tiled ? readTiles(tiff, *layout, take) : readStrips(tiff, device, *layout, take);
    if (!read || !scaler.done()) {
        result.failure = file.error();
        return result;
    }
    result.image = scaler.image();
    return result;
}
