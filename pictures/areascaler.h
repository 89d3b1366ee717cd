#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <vector>

// Scales a picture down as its rows arrive, top to bottom, so that the picture itself is never
// held: each pixel of the result is the mean of the source pixels its area covers, each weighted
// by how much of it is covered. The source rows that fall into a row of the result are summed
// column by column as they come, a plain addition for the rows it covers whole; when the row of
// the result is complete, its columns are summed across and it is written into the image.
class AreaScaler
{
public:
    // The pixels of a source row, a byte for each channel.
    enum class Pixels
    {
        Grey,              // one byte
        Rgb,               // red, green, blue
        PremultipliedRgba, // red, green, blue, alpha, the colours multiplied by the alpha
    };

    // `target` must be within `source` in both directions and neither may be empty; see fits().
    AreaScaler(QSize source, QSize target, Pixels pixels);

    // Whether `source` can be scaled to `target` with the sums of a column held in 32 bits: a
    // source of more than 16 million rows could overflow them.
    [[nodiscard]] static bool fits(QSize source, QSize target);

    [[nodiscard]] static int channelsOf(Pixels pixels);

    // Adds the next source row: source.width() pixels of channelsOf(pixels) bytes each.
    void addRow(const std::uint8_t *row);

    // Whether every source row has been added.
    [[nodiscard]] bool done() const { return m_sourceRow == m_source.height(); }

    // The result: grey, RGB32 or premultiplied ARGB32 as the source pixels are. Complete once
    // done().
    [[nodiscard]] const QImage &image() const { return m_image; }

private:
    // Where a column of the result takes its source pixels from: the first and the last one,
    // weighted by the part of them it covers; those between are covered whole.
    struct Span
    {
        int first = 0;
        int last = 0;
        std::uint64_t firstWeight = 0;
        std::uint64_t lastWeight = 0;
    };

    void addWhole(const std::uint8_t *row);
    void addPart(const std::uint8_t *row, std::uint32_t weight);
    template<int Channels> void writeTargetRow();

    QSize m_source;
    QSize m_target;
    int m_channels;
    std::vector<Span> m_spans;
    // For the row of the result in progress, column by column: the sum of the source rows it
    // covers whole, and of those it covers in part, each weighted by the part covered.
    std::vector<std::uint32_t> m_whole;
    std::vector<std::uint32_t> m_part;
    // The two summed when the row is complete, to be summed across.
    std::vector<std::uint32_t> m_columns;
    int m_sourceRow = 0;
    int m_targetRow = 0;
    // A pixel of the result is its sum over the source width times the source height.
    double m_toPixel;
    QImage m_image;
};
