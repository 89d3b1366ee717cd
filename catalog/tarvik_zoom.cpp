// The windows the catalog window opens: the zoom view, the thumbnail's picture as large as the
// screen allows, and the About window.

#include "tarvik.h"

#include "abouthost.h"
#include "form2.h"
#include "frmabout.h"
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
    const QRect shown = screen()->geometry();
    const double twips = m_form2->twipsPerPixel();
    const float SW = float(shown.width() * twips);
    const float SH = float(shown.height() * twips);
    const QPointF origin(shown.left() * twips, shown.top() * twips);
    if (const Status zoomed = ShowZoom(*m_form2, Image1->Picture(), SW, SH, origin); !zoomed)
        m_host.reporter.report(zoomed.error());
}

Form2 *tarvik::zoomView() const
{
    return m_form2;
}

void tarvik::Label8_Click()
{
    // One About window at a time, with no owner: it lives on when this window closes.
    if (!m_about) {
        m_about = new frmAbout(AboutHost{m_host.registry, m_host.launcher, m_host.reporter});
        m_about->show();
        return;
    }
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

frmAbout *tarvik::aboutWindow() const
{
    return m_about;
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
