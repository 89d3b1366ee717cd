#include "displaymessages.h"

QString DisplayMessages::cannotShowPicture()
{
    return tr("Cannot show this picture");
}

QString DisplayMessages::pictureSizeUnknown()
{
    return tr("picture size unknown");
}
