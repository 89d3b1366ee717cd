#pragma once

#include "result.h"

#include <QComboBox>
#include <QString>

class FileService;

// The drive list: the volumes a user browses. Choosing one raises Change; the focus leaving it
// for another control of the window raises LostFocus. The mouse wheel picks another volume only
// while the list has the focus.
class DriveList : public QComboBox
{
    Q_OBJECT

public:
    // Starts empty: Refresh reads the volumes.
    explicit DriveList(FileService &files, QWidget *parent = nullptr);

    // Reads the volumes. The first reading chooses the one that holds the process's current
    // folder; a later one keeps the chosen volume where it is still there. Fails, keeping the
    // entries as they were, when the volumes cannot be read.
    Status Refresh();

    QString List(int index) const;
    int ListCount() const;
    int ListIndex() const;
    // Chooses the entry at `index`; raises Change when the choice changes.
    void setListIndex(int index);

Q_SIGNALS:
    void Change();
    // Focus went to another control of the window (not to the list's own drop-down, and not
    // when the whole window is deactivated).
    void LostFocus();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    FileService &m_files;
};
