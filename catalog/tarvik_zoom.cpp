// The zoom view: the thumbnail's picture as large as the screen allows, in a window of its own
// that lives until the catalog window closes.

#include "tarvik.h"

#include "form2.h"
#include "imagebox.h"

#include <QCloseEvent>
#include <QScreen>

void tarvik::Image1_Click()
{
    // Created on first use, and again after it was unloaded; hidden between zooms.
    if (!m_form2)
        m_form2 = new Form2;

    // The thumbnail shown is the selected picture's or none: one still being decoded is zoomed
    // once it is shown, never the picture shown before it.
    if (thumbnailDecoding()) {
        m_zoomWhenDecoded = true;
        return;
    }

    // A picture that cannot be shown already says why in the thumbnail box: there is nothing to
    // zoom, and the zoom view keeps what it showed.
    if (!Image1->Picture())
        return;

    // The screen this window is on, which need not be the first. What cannot be decoded again is
    // said in the zoom view itself.
    ShowZoom(*m_form2, Image1->Picture(), screen()->geometry());
}

Form2 *tarvik::zoomView() const
{
    return m_form2;
}

void tarvik::Form_Unload()
{
    delete m_form2;
}

void tarvik::closeEvent(QCloseEvent *event)
{
    // Edits not saved yet are saved or let go first; Cancel, or a save that failed, keeps the
    // window open.
    if (!settleUnsavedEdits()) {
        event->ignore();
        return;
    }
    // A thumbnail that lands after the window closed opens no zoom view.
    m_zoomWhenDecoded = false;
    Form_Unload();
    QWidget::closeEvent(event);
}
