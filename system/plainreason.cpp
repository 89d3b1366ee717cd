/*
 * Lowers the text's first character and strips every trailing full stop.
 */
#include "plainreason.h"

QString PlainReason(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    while (text.endsWith(u'.'))
        text.chop(1);
    return text;
}
