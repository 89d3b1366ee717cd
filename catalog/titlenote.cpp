/*
 * Shows a note in a window's title for a few seconds. The title kept at construction comes back
 * when the single-shot timer fires or `restore` is called earlier. Each new note restarts the
 * timer.
 */
#include "titlenote.h"

#include "catalogmessages.h"

#include <QTimer>
#include <QWidget>

namespace {

// How long the title tells a note, unless the user acts before.
constexpr int noteMilliseconds = 4000;

} // namespace

TitleNote::TitleNote(QWidget &window)
    : QObject(&window), m_window(window), m_title(window.windowTitle()), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(noteMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &TitleNote::restore);
}

void TitleNote::show(const QString &note)
{
    m_window.setWindowTitle(CatalogMessages::titleNote(m_title, note));
    m_timer->start();
}

void TitleNote::restore()
{
    m_timer->stop();
    // Compared first, so a restore with no note showing sets nothing.
    if (m_window.windowTitle() != m_title)
        m_window.setWindowTitle(m_title);
}
