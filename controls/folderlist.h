#pragma once

#include "result.h"

#include <QListWidget>
#include <QString>

class FileService;

// The folder list: the chain of folders from the root down to the current one, then the current
// folder's sub-folders. Double-click or Enter on an entry opens that folder.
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

Q_SIGNALS:
    void Change();
    // Focus went to another control of the window (not when the whole window is deactivated).
    void LostFocus();
    // The user opened a folder that could not be read.
    void Failure(const QString &message);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void open(const QListWidgetItem *item);

    FileService &m_files;
    QString m_path;
};
