#pragma once

#include <QPointer>
#include <QWidget>

// The window that the host services' message boxes and dialogs open over: the window the user
// works in (the About window, say), else the parent given, the main window. The parent is watched,
// so a window closed before the service is never used.
class DialogParent
{
public:
    explicit DialogParent(QWidget *parent = nullptr);

    void setParent(QWidget *parent);
    // The window to open over now.
    [[nodiscard]] QWidget *over() const;

private:
    QPointer<QWidget> m_parent;
};
