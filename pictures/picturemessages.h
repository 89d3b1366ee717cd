#pragma once

#include <QCoreApplication>
#include <QString>

// Why a picture cannot be shown, or is shown only in part, each through tr() and each the end of a
// sentence that the picture views begin. A `reason` is a system error text made plain.
class PictureMessages
{
    Q_DECLARE_TR_FUNCTIONS(PictureMessages)

public:
    [[nodiscard]] static QString pictureCannotBeOpened(const QString &reason);
    [[nodiscard]] static QString fileCannotBeOpened();
    // A file opened that then fails to give its bytes.
    [[nodiscard]] static QString fileCannotBeRead(const QString &reason);
    [[nodiscard]] static QString pictureFileEmpty();
    [[nodiscard]] static QString pictureEndsEarly();
    [[nodiscard]] static QString noPictureData();
    [[nodiscard]] static QString pictureHeaderDamaged();
    [[nodiscard]] static QString pictureTooLarge(qint64 megapixels);
    [[nodiscard]] static QString pictureDataDamaged();
    // A file that is not a picture of a format the loader reads.
    [[nodiscard]] static QString notAPicture();
};
