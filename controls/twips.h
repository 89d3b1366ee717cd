#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// The windows' designs give positions and sizes in twips, 1440 to the inch. A window converts its
// design to pixels once, where it builds its controls, and measures in pixels from then on.
// `dotsPerInch` is the screen's logical resolution across and down.
[[nodiscard]] QPointF TwipsToPixels(QPointF twips, QSizeF dotsPerInch);
[[nodiscard]] QSizeF TwipsToPixels(QSizeF twips, QSizeF dotsPerInch);
[[nodiscard]] QRectF TwipsToPixels(const QRectF &twips, QSizeF dotsPerInch);
