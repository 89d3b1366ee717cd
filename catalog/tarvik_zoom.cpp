// The zoom view: the thumbnail's picture as large as the screen allows, in a window of its own
// that lives until the catalog window closes.

#include "tarvik.h"

#include "form2.h"
#include "imagebox.h"
#include "messagereporter.h"

#include <QCloseEvent>
#include <QScreen>

void tarvik::Image1_Click()
{
    // Created on first use, and again after it was unloaded; hidden between zooms.
    if (!m_form2)
        m_form2 = new Form2;

    // The screen this window is on, which need not be the first.
    const QRect screenGeometry = screen()->geometry();
    if (const Status zoomed = ShowZoom(*m_form2, Image1->Picture(), screenGeometry); !zoomed)
        m_host.reporter.report(zoomed.error());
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
    Form_Unload();
    QWidget::closeEvent(event);
}
