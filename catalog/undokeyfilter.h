#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QWidget;

// Watches a window and every control in it, for two things. The keys that undo and redo saves
// reach the window's shortcuts wherever the focus is, except in a text box that has typing of its
// own to undo or redo: there they undo the typing first, as in any text box. And the user's next
// action in the window, a key or a mouse button pressed, is told.
class UndoKeyFilter : public QObject
{
    Q_OBJECT

public:
    // Installs itself on `window` and on every widget in it; owned by `window`.
    explicit UndoKeyFilter(QWidget *window);

    // The keys that undo a save, and those that redo one.
    [[nodiscard]] static QKeySequence undoKey();
    [[nodiscard]] static QList<QKeySequence> redoKeys();

Q_SIGNALS:
    void userActed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
