#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <optional>

class FolderModel;
class FolderWatcher;
class QTimer;

// Follows the folder shown on disk: the watcher's notices of the folder the model opened are
// gathered until a short calm, so that a camera import of a thousand pictures reads the folder
// once, and the model then places what came and went. The program's own renames, which the model
// takes as they are made, are marked so that their notices read nothing.
class DiskFollower : public QObject
{
    Q_OBJECT

public:
    DiskFollower(FolderWatcher &watcher, FolderModel &folder, QObject *parent = nullptr);
    ~DiskFollower() override;

    // The watcher's mark of the folder before the program renames files; give it back to
    // ownRenamesTaken once the renames are made and told.
    [[nodiscard]] std::optional<qint64> markBeforeRenames() const;
    // The program renamed files in `folder`, and the model took them where it lists that folder.
    // Where the model held the whole folder before the renames, it does after: the watcher's
    // notice of them then reads nothing.
    void ownRenamesTaken(const QString &folder, const std::optional<qint64> &before);

    // The program renames files, one after the other, until ownRenamesEnded: the folder is not
    // read meanwhile, which would list a step of many renames half made; the notices wait for
    // the end. A step that outlasts the calm has the folder read once after it, for what another
    // program may have changed meanwhile.
    void ownRenamesBegin();
    void ownRenamesEnded();

    // A notice of the watcher: the reading waits for a calm.
    void folderWatcher_Changed();
    // The end of the calm: the folder is read and its changes placed, unless only the program's
    // own renames, taken already, changed it.
    void followTimer_Timeout();

Q_SIGNALS:
    // The model is about to read the folder for another program's changes; followed() comes after
    // it did.
    void aboutToFollow();
    void followed();

private:
    // Watches the folder the model opened; not known to be shown whole until it is read.
    void watchOpenedFolder();

    FolderWatcher &m_watcher;
    FolderModel &m_folder;
    QTimer *m_followTimer;
    QElapsedTimer m_firstNotice;
    // The watcher's mark of the folder when the model last held all of it.
    std::optional<qint64> m_folderShown;
    // How many steps of the program's renames are under way, and whether the calm ended during
    // one: another program may have changed the folder meanwhile, so it is read once they end.
    int m_ownRenames = 0;
    bool m_followPutOff = false;
};
