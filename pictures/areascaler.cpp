#include "areascaler.h"

#include <QtGlobal>

#include <algorithm>

// Positions are counted in units that make both grids whole: across, a source pixel is the
// target's width in units and a target pixel the source's width; down, likewise with the heights.
AreaScaler::AreaScaler(QSize source, QSize target, Pixels pixels)
    : m_source(source), m_target(target), m_channels(channelsOf(pixels)),
      m_spans(size_t(target.width())), m_whole(size_t(source.width()) * size_t(m_channels)),
      m_part(m_whole.size()), m_columns(m_whole.size()),
      m_toPixel(1.0 / (double(source.width()) * double(source.height()))),
      m_image(target, pixels == Pixels::Grey                ? QImage::Format_Grayscale8
                      : pixels == Pixels::PremultipliedRgba ? QImage::Format_ARGB32_Premultiplied
                                                            : QImage::Format_RGB32)
{
    Q_ASSERT(fits(source, target));
    const std::uint64_t sourcePixel = std::uint64_t(target.width());
    const std::uint64_t targetPixel = std::uint64_t(source.width());
    for (int x = 0; x < target.width(); ++x) {
        const std::uint64_t start = std::uint64_t(x) * targetPixel;
        const std::uint64_t end = start + targetPixel;
        Span &span = m_spans[size_t(x)];
        span.first = int(start / sourcePixel);
        span.last = int((end - 1) / sourcePixel);
        if (span.first == span.last) {
            span.firstWeight = targetPixel;
        } else {
            span.firstWeight = std::uint64_t(span.first + 1) * sourcePixel - start;
            span.lastWeight = end - std::uint64_t(span.last) * sourcePixel;
        }
    }
}

bool AreaScaler::fits(QSize source, QSize target)
{
    if (source.isEmpty() || target.isEmpty() || target.width() > source.width() ||
        target.height() > source.height())
        return false;
    // A column of a row of the result sums at most 255 for each source row, weighted by parts of
    // the target's height.
    return source.height() < (1 << 24) && target.height() <= 0xFFFF;
}

int AreaScaler::channelsOf(Pixels pixels)
{
    switch (pixels) {
    case Pixels::Grey:
        return 1;
    case Pixels::Rgb:
        return 3;
    case Pixels::PremultipliedRgba:
        return 4;
    }
    return 1;
}

void AreaScaler::addRow(const std::uint8_t *row)
{
    if (done())
        return;
    const std::uint32_t sourcePixel = std::uint32_t(m_target.height());
    const std::uint64_t targetPixel = std::uint64_t(m_source.height());
    const std::uint64_t rowStart = std::uint64_t(m_sourceRow) * sourcePixel;
    const std::uint64_t rowEnd = rowStart + sourcePixel;
    const std::uint64_t targetEnd = std::uint64_t(m_targetRow + 1) * targetPixel;
    ++m_sourceRow;
    if (rowEnd < targetEnd) {
        addWhole(row);
        return;
    }
    // The row ends the row of the result, and may reach into the next one: a source row is never
    // taller than a target row.
    const std::uint32_t inThis = std::uint32_t(targetEnd - rowStart);
    if (inThis == sourcePixel)
        addWhole(row);
    else
        addPart(row, inThis);
    switch (m_channels) {
    case 1:
        writeTargetRow<1>();
        break;
    case 3:
        writeTargetRow<3>();
        break;
    default:
        writeTargetRow<4>();
        break;
    }
    if (rowEnd > targetEnd)
        addPart(row, std::uint32_t(rowEnd - targetEnd));
}

void AreaScaler::addWhole(const std::uint8_t *row)
{
    std::uint32_t *sums = m_whole.data();
    const size_t count = m_whole.size();
    for (size_t i = 0; i < count; ++i)
        sums[i] += row[i];
}

void AreaScaler::addPart(const std::uint8_t *row, std::uint32_t weight)
{
    // Sixteen bits by sixteen, which processors without 32-bit vector multiplication still do
    // eight at a time.
    const std::uint16_t part = std::uint16_t(weight);
    std::uint32_t *sums = m_part.data();
    const size_t count = m_part.size();
    for (size_t i = 0; i < count; ++i)
        sums[i] += std::uint32_t(std::uint16_t(row[i]) * part);
}

template<int Channels> void AreaScaler::writeTargetRow()
{
    if (m_targetRow >= m_target.height())
        return;
    // The column sums of the row, in the units of a source pixel: the rows covered whole count the
    // height of a source row. The sums of the next row start from nothing.
    const std::uint32_t rowHeight = std::uint32_t(m_target.height());
    std::uint32_t *columns = m_columns.data();
    for (size_t i = 0; i < m_columns.size(); ++i) {
        columns[i] = m_whole[i] * rowHeight + m_part[i];
        m_whole[i] = 0;
        m_part[i] = 0;
    }
    const std::uint64_t whole = std::uint64_t(m_target.width());
    const auto value = [this](std::uint64_t sum) {
        return std::min(255, int(double(sum) * m_toPixel + 0.5));
    };
    uchar *line = m_image.scanLine(m_targetRow);
    for (size_t x = 0; x < m_spans.size(); ++x) {
        const Span &span = m_spans[x];
        const std::uint32_t *first = columns + size_t(span.first) * Channels;
        const std::uint32_t *last = columns + size_t(span.last) * Channels;
        std::uint64_t between[Channels] = {};
        for (const std::uint32_t *column = first + Channels; column < last; column += Channels) {
            for (int c = 0; c < Channels; ++c)
                between[c] += column[c];
        }
        std::uint64_t sums[Channels];
        for (int c = 0; c < Channels; ++c) {
            sums[c] = first[c] * span.firstWeight + between[c] * whole;
            if (span.last != span.first)
                sums[c] += last[c] * span.lastWeight;
        }
        if constexpr (Channels == 1) {
            line[x] = uchar(value(sums[0]));
        } else {
            const int alpha = Channels == 4 ? value(sums[Channels - 1]) : 255;
            reinterpret_cast<QRgb *>(line)[x] =
                qRgba(std::min(alpha, value(sums[0])), std::min(alpha, value(sums[1])),
                      std::min(alpha, value(sums[2])), alpha);
        }
    }
    ++m_targetRow;
}
