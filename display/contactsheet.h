#pragma once

#include <QListView>
#include <QWidget>

#include <functional>

class QAbstractItemModel;
class QItemSelectionModel;
class ThumbnailPool;
class SheetView;

// The pictures of a list as a grid of thumbnails, each with its record's title under it: a window
// of its own, over the same list and the same selection, so that choosing in either shows in both.
// Thumbnails are decoded by the pool, the rows in sight first, and drawn upright; a picture that
// cannot be shown is a placeholder that tells why in its tooltip. Arrow keys, Home, End, Page Up
// and Page Down move; Enter or a double click opens the picture; Escape closes the window;
// Ctrl+plus, Ctrl+minus and Ctrl with the wheel change the size of the thumbnails.
class ContactSheet : public QWidget
{
    Q_OBJECT

public:
    // The sizes a thumbnail may take, the side of its square in pixels.
    static constexpr int smallest = 64;
    static constexpr int largest = 512;

    // `pictures` lists the names, `selection` is the list's selection; `pathOf` gives the file of
    // a name. All must outlive the window.
    ContactSheet(QAbstractItemModel &pictures, QItemSelectionModel &selection, ThumbnailPool &pool,
                 std::function<QString(const QString &name)> pathOf, QWidget *parent = nullptr);

    [[nodiscard]] int thumbnailSize() const;
    void setThumbnailSize(int size);
    // The grid itself, for tests and for the window that opens it.
    [[nodiscard]] QListView *grid() const;

Q_SIGNALS:
    // The user changed the selection in the sheet.
    void chosen();
    // The user asked to open the picture chosen (Enter, a double click): the window zooms the
    // record shown.
    void opened();
    // The user changed the size of the thumbnails.
    void thumbnailSizeChanged(int size);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Escape, Enter and the keys of the sizes; false for any other key.
    bool takeKey(const QKeyEvent &key);
    // Steps the size up (`larger`) or down.
    void stepSize(bool larger);
    // The grid lays its cells out again for the size.
    void layOut();

    ThumbnailPool &m_pool;
    SheetView *m_grid;
    int m_size = 160;
    // The picture at the top of the grid while the list is shown afresh.
    QString m_topName;
    // The wheel's turn with Ctrl held, short of a step.
    int m_wheel = 0;
};
