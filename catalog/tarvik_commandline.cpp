// Opening what the command line names: a folder, or a picture whose folder opens with it selected.
// Both go through the folder box, as a folder picked in the lists does, so the folder is listed
// and remembered as usual.

#include "tarvik.h"

#include "catalogcontext.h"
#include "catalogmessages.h"
#include "filelist.h"
#include "fileservice.h"
#include "foldermodel.h"
#include "messagereporter.h"
#include "nativename.h"
#include "pathnames.h"
#include "picturerecord.h"

#include <QDir>
#include <QLineEdit>
#include <QSignalBlocker>

void tarvik::openFromCommandLine(const QString &path)
{
    const QString full = FullFolderPath(path);
    if (full.isEmpty())
        return;
    const qsizetype separator = full.lastIndexOf(u'/');
    const QString name = full.mid(separator + 1);
    const QString folder = separator == 0 ? full.left(1) : full.left(separator);

    if (name.isEmpty() || !IsPictureName(name)) {
        (void)openThroughFolderBox(full);
        return;
    }
    // A name that looks like a picture's may still be a folder's.
    const Result<QStringList> folders = m_host.files.listFolders(folder);
    if (!folders) {
        m_host.reporter.report(folders.error());
        return;
    }
    if (folders->contains(name)) {
        (void)openThroughFolderBox(full);
        return;
    }

    // A picture that is not there leaves the folder shown as it was. The file service would say
    // the file was renamed by another program, which suits a picture listed before; here the
    // user named one that the folder does not hold.
    const Result<QString> stored = m_host.files.currentName(folder, name);
    if (!stored) {
        m_host.reporter.report(
            CatalogMessages::noSuchPicture(ReadableName(QDir::toNativeSeparators(full))));
        return;
    }
    if (!openThroughFolderBox(folder))
        return;
    // A picture the list leaves out (a hidden one) opens its folder with nothing selected.
    if (const qsizetype row = File1->Names().indexOf(stored.value()); row >= 0)
        File1->setListIndex(int(row));
}

bool tarvik::openThroughFolderBox(const QString &folder)
{
    const QString shown = directory->text();
    directory->setText(folder);
    if (m_context->folder().path() == folder)
        return true;
    // The folder box's change reported the failure and the file list kept its folder: the box
    // shows that folder again, without listing it anew.
    const QSignalBlocker blocker(directory);
    directory->setText(shown);
    return false;
}
