#pragma once

#include <QMimeData>

#include <memory>

// A widget that offers drags (the file list, the image box) with the drag caught where it would
// start: the window system's drag loop would wait for a drop.
template<typename Widget> class CaughtDrag : public Widget
{
public:
    using Widget::Widget;

    std::unique_ptr<QMimeData> offered;
    int drags = 0;

protected:
    void offerDrag(std::unique_ptr<QMimeData> data) override
    {
        ++drags;
        offered = std::move(data);
    }
};
