#pragma once

#include <QCoreApplication>
#include <QString>

// The texts the picture views show in place of what they cannot show, each through tr().
class DisplayMessages
{
    Q_DECLARE_TR_FUNCTIONS(DisplayMessages)

public:
    // Shown in the thumbnail's place.
    [[nodiscard]] static QString cannotShowPicture();
    // Shown in the place of the picture's size.
    [[nodiscard]] static QString pictureSizeUnknown();
};
