#pragma once

#include "result.h"

#include <QComboBox>
#include <QString>

class FileService;

// The drive list: the volumes a user browses. Choosing one raises Change. The mouse wheel picks
// another volume only while the list has the focus.
class DriveList : public QComboBox
{
    Q_OBJECT

public:
    // Reads the volumes once (an empty list when they cannot be read) and chooses the one that
    // holds the process's current folder.
    explicit DriveList(FileService &files, QWidget *parent = nullptr);

    // Reads the volumes again, keeping the chosen one where it is still there.
    Status Refresh();

    QString List(int index) const;
    int ListCount() const;
    int ListIndex() const;
    // Chooses the entry at `index`; raises Change when the choice changes.
    void setListIndex(int index);

Q_SIGNALS:
    void Change();

private:
    FileService &m_files;
};
