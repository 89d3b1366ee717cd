/*
 * Converts twips to pixels on each axis separately: the coordinate times that axis's dots per
 * inch, over 1440.
 */
#include "twips.h"

namespace {

constexpr double twipsPerInch = 1440;

} // namespace

QPointF TwipsToPixels(QPointF twips, QSizeF dotsPerInch)
{
    // For example, x = 480 at 96 dpi gives 480 × 96 / 1440 = 32 pixels.
    return {twips.x() * dotsPerInch.width() / twipsPerInch,
            twips.y() * dotsPerInch.height() / twipsPerInch};
}

QSizeF TwipsToPixels(QSizeF twips, QSizeF dotsPerInch)
{
    return {twips.width() * dotsPerInch.width() / twipsPerInch,
            twips.height() * dotsPerInch.height() / twipsPerInch};
}

QRectF TwipsToPixels(const QRectF &twips, QSizeF dotsPerInch)
{
    // The corner and the size convert separately.
    return {TwipsToPixels(twips.topLeft(), dotsPerInch), TwipsToPixels(twips.size(), dotsPerInch)};
}
