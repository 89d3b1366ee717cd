#pragma once

#include <QPoint>
#include <QString>

#include <memory>

class QMimeData;
class QPixmap;
class QWidget;

// A picture dragged out of the window is offered to other programs as its file: a file manager,
// an image editor or a mail being written takes it as a file URL and copies it.

// The data the drag carries for the file at `path`, a full path: its file URL. A name that is
// not UTF-8 text keeps its bytes in the URL.
[[nodiscard]] std::unique_ptr<QMimeData> FileDragData(const QString &path);

// Whether the mouse, pressed at `pressed` and now at `now`, moved as far as a drag needs: the
// application's start-drag distance.
[[nodiscard]] bool IsDragDistance(QPoint pressed, QPoint now);

// Drags `data` from `source`, showing `image` under the pointer when it is given, until it is
// dropped or given up; the program that takes the drop copies the file. The window system runs
// its own loop meanwhile, and the release of the button goes to it.
void RunFileDrag(QWidget &source, std::unique_ptr<QMimeData> data, const QPixmap &image);
