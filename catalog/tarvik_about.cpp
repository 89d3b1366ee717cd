// The About window, opened by a click on the "About?" label.

#include "tarvik.h"

#include "abouthost.h"
#include "frmabout.h"

void tarvik::Label8_Click()
{
    // One About window at a time, with no owner: it lives on when this window closes.
    if (!m_about) {
        m_about =
            new frmAbout(AboutHost{m_host.systemInformation, m_host.launcher, m_host.reporter});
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
