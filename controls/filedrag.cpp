#include "filedrag.h"

#include "nativename.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QPixmap>
#include <QUrl>
#include <QWidget>

std::unique_ptr<QMimeData> FileDragData(const QString &path)
{
    // QUrl::fromLocalFile would write each stray byte as U+FFFD, naming another file: the URL is
    // built from the bytes themselves, which QUrl keeps percent-encoded.
    const QUrl url =
        HoldsStrayBytes(path)
            ? QUrl::fromEncoded("file://" + EncodeNativeName(path).toPercentEncoding("/"))
            : QUrl::fromLocalFile(path);
    auto data = std::make_unique<QMimeData>();
    data->setUrls({url});
    return data;
}

bool IsDragDistance(QPoint pressed, QPoint now)
{
    return (now - pressed).manhattanLength() >= QApplication::startDragDistance();
}

void RunFileDrag(QWidget &source, std::unique_ptr<QMimeData> data, const QPixmap &image)
{
    // Owned by the source until the drag ends; Qt deletes it then.
    auto *drag = new QDrag(&source);
    drag->setMimeData(data.release());
    if (!image.isNull()) {
        drag->setPixmap(image);
        drag->setHotSpot(QPoint(image.width() / 2, image.height() / 2));
    }
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}
