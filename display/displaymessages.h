#pragma once

#include <QCoreApplication>
#include <QString>

// The texts the picture views show in place of what they cannot show, each through tr(). A
// `reason` is the end of a sentence, as the picture loader gives it.
class DisplayMessages
{
    Q_DECLARE_TR_FUNCTIONS(DisplayMessages)

public:
    // Shown in the thumbnail's place.
    [[nodiscard]] static QString cannotShowPicture(const QString &reason);
    // Shown over the foot of a picture of which only a part can be shown.
    [[nodiscard]] static QString shownInPart(const QString &reason);
    // Shown over the foot of the zoom view's picture when only its thumbnail can be shown.
    [[nodiscard]] static QString thumbnailOnly(const QString &reason);
    // The reason given for a picture whose decoding stopped on an error of its own, such as memory
    // run out.
    [[nodiscard]] static QString decodingFailed();
    // Shown in the place of the picture's size.
    [[nodiscard]] static QString pictureSizeUnknown();
    // The contact sheet's title, and what it shows under a picture whose name holds no record.
    [[nodiscard]] static QString contactSheetTitle();
    [[nodiscard]] static QString noRecord();
};
