#pragma once

// What the About window tests share: the application's metadata, a reporter that keeps the
// messages, the real launcher with a record of what it started, and small real programs that
// leave a marker file when they run.

#include "markerprogram.h"
#include "recordingreporter.h"

#include <QApplication>

using namespace Qt::StringLiterals;

inline void setApplicationMetadata()
{
    QApplication::setApplicationName(u"tarvik"_s);
    QApplication::setApplicationVersion(u"0.5.0"_s);
}
