#pragma once

#include <QFont>

// The windows' design font, "MS Sans Serif" 8.25 pt, or the nearest the platform has: Liberation
// Sans has the metrics of its successors, so texts fit the boxes drawn for it.
[[nodiscard]] QFont DesignFont(qreal pointSize = 8.25, bool bold = false);
