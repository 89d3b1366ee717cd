/*
 * Each text passes through tr(), so a loaded translation replaces it. Each reason is put into %1,
 * ahead of the full stop.
 */
#include "displaymessages.h"

QString DisplayMessages::cannotShowPicture(const QString &reason)
{
    return tr("Cannot show this picture: %1.").arg(reason);
}

QString DisplayMessages::shownInPart(const QString &reason)
{
    return tr("Shown in part: %1.").arg(reason);
}

QString DisplayMessages::thumbnailOnly(const QString &reason)
{
    return tr("Only the thumbnail can be shown: %1.").arg(reason);
}

QString DisplayMessages::pictureSizeUnknown()
{
    return tr("picture size unknown");
}

QString DisplayMessages::decodingFailed()
{
    // A reason ends another message's sentence, so it is lower case and has no full stop.
    return tr("its decoding failed");
}

QString DisplayMessages::contactSheetTitle()
{
    return tr("Contact Sheet");
}

QString DisplayMessages::noRecord()
{
    return tr("no record");
}
