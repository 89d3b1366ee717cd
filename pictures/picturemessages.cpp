/*
 * Each message is translated through tr() in the PictureMessages context, and a reason or a count
 * fills the %1 of its text. For example, pictureTooLarge(250) gives "the picture is larger than
 * 250 megapixels".
 */
#include "picturemessages.h"

QString PictureMessages::pictureCannotBeOpened(const QString &reason)
{
    return tr("the file cannot be opened (%1)").arg(reason);
}

// Used when there is no system text to give, such as when an opened Windows handle cannot become a
// descriptor.
QString PictureMessages::fileCannotBeOpened()
{
    return tr("the file cannot be opened");
}

QString PictureMessages::pictureFileEmpty()
{
    return tr("the file is empty");
}

QString PictureMessages::pictureEndsEarly()
{
    return tr("the file ends before the picture does");
}

QString PictureMessages::noPictureData()
{
    return tr("the file holds no picture data");
}

QString PictureMessages::pictureHeaderDamaged()
{
    return tr("the picture's header is damaged");
}

QString PictureMessages::pictureTooLarge(qint64 megapixels)
{
    return tr("the picture is larger than %1 megapixels").arg(megapixels);
}

QString PictureMessages::pictureDataDamaged()
{
    return tr("the picture data is damaged");
}

QString PictureMessages::notAPicture()
{
    return tr("the file is not a JPEG, GIF, BMP or TIFF picture");
}

QString PictureMessages::fileCannotBeRead(const QString &reason)
{
    return tr("the file cannot be read (%1)").arg(reason);
}
