#pragma once

#include <QObject>
#include <QString>

class QTimer;
class QWidget;

// A window's title that tells a short note, such as what an undo did, until the user acts or a
// few seconds have passed, and then shows the window's own title again.
class TitleNote : public QObject
{
    Q_OBJECT

public:
    // Keeps the title `window` has now as its own.
    explicit TitleNote(QWidget &window);

    void show(const QString &note);
    void restore();

private:
    QWidget &m_window;
    QString m_title;
    QTimer *m_timer;
};
