/*
 * Builds a sans-serif QFont at the given point size and weight.
 */
#include "designfont.h"

#include <QStringList>

QFont DesignFont(qreal pointSize, bool bold)
{
    QFont font;
    // Qt uses the first family in this list that the platform has.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}
