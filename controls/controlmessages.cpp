#include "controlmessages.h"

QString ControlMessages::noFolderToList()
{
    return tr("No folder was given to list.");
}

QString ControlMessages::noFolderToOpen()
{
    return tr("No folder was given to open.");
}

QString ControlMessages::noFolderToReadAgain()
{
    return tr("No folder is listed, so there is nothing to read again.");
}
