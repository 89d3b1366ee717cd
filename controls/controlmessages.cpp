/*
 * Gives the controls' own failure sentence, translated through tr().
 */
#include "controlmessages.h"

QString ControlMessages::noFolderToOpen()
{
    return tr("No folder was given to open.");
}
