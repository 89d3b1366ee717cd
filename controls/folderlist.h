#pragma once

#include "result.h"

#include <QListWidget>
#include <QString>

class FileService;

// The folder list: the chain of folders from the root down to the current one, then the current
// folder's sub-folders. Double-click or Enter on an entry asks for that folder to be opened.
class FolderList : public QListWidget
{
    Q_OBJECT

public:
    // Starts empty, at no folder: setPath shows one.
    explicit FolderList(FileService &files, QWidget *parent = nullptr);

    // The folder shown, as a full path.
    QString Path() const;
    // Shows `path` (a folder path or a drive list entry's text). Raises Change when the path
    // changes; fails, keeping the previous folder, when the folder cannot be read.
    Status setPath(const QString &path);
    // Shows the folder of the current entry, as setPath does.
    Status openCurrent();

Q_SIGNALS:
    void Change();
    // Focus went to another control of the window (not when the whole window is deactivated).
    void LostFocus();
    // The user double-clicked an entry or pressed Enter on it; the entry is the current one.
    // Whoever handles this opens it with openCurrent and reports a failure.
    void Open();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    FileService &m_files;
    QString m_path;
};
