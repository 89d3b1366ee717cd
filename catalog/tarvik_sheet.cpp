// The contact sheet: the pictures the list shows as a grid of thumbnails, in a window of its own
// over the list's own names and selection, so that choosing in either shows in both. Choosing in
// the sheet goes through File1_Click as a choice in the list does; Enter or a double click zooms
// the picture; the size of the thumbnails is remembered.

#include "tarvik.h"

#include "catalogcontext.h"
#include "catalogmessages.h"
#include "contactsheet.h"
#include "filelist.h"
#include "foldermodel.h"
#include "pathnames.h"
#include "renamepipeline.h"
#include "settingsstore.h"
#include "thumbnailcache.h"
#include "thumbnailpool.h"

#include <QAction>
#include <QKeySequence>
#include <QSet>
#include <QThreadPool>

using namespace Qt::StringLiterals;

namespace {

// Where the size of the thumbnails is remembered.
const QString sheetSizeKey = u"sheetsize"_s;

} // namespace

void tarvik::createContactSheet()
{
    showContactSheet = new QAction(CatalogMessages::contactSheet(), this);
    showContactSheet->setObjectName(u"showContactSheet"_s);
    showContactSheet->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    showContactSheet->setShortcutContext(Qt::WindowShortcut);
    addAction(showContactSheet);
    connect(showContactSheet, &QAction::triggered, this, &tarvik::showContactSheet_Triggered);

    // The desktop's thumbnails of a picture follow its renames, off the window's thread, so that a
    // save costs no decode anywhere on the desktop. One that cannot follow is made again when
    // next shown: nothing of the user's is lost.
    if (ThumbnailCache *desktop = m_host.thumbnails) {
        m_thumbnailMoves = new QThreadPool(this);
        m_thumbnailMoves->setMaxThreadCount(1);
        connect(&m_context->renames(), &RenamePipeline::renamed, this,
                [this, desktop](const QString &folder,
                                const QList<std::pair<QString, QString>> &renames) {
                    m_thumbnailMoves->start([desktop, folder, renames] {
                        for (const auto &[before, after] : renames)
                            (void)desktop->follow(JoinPath(folder, before),
                                                  JoinPath(folder, after));
                    });
                });
    }
}

void tarvik::showContactSheet_Triggered()
{
    if (m_sheet) {
        m_sheet->raise();
        m_sheet->activateWindow();
        return;
    }
    if (!m_sheetThumbnails)
        m_sheetThumbnails = new ThumbnailPool(m_host.pictures, m_host.thumbnails, this);
    m_sheet = new ContactSheet(
        *File1->model(), *File1->selectionModel(), *m_sheetThumbnails,
        [this](const QString &name) { return JoinPath(m_context->folder().path(), name); }, this);
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    if (const Result<QString> size =
            m_host.settings.read(settingsApplication, settingsSection, sheetSizeKey, QString());
        size && size->toInt() > 0)
        m_sheet->setThumbnailSize(size->toInt());
    connect(m_sheet, &ContactSheet::chosen, File1, &FileList::chooseSelected);
    connect(m_sheet, &ContactSheet::opened, this, &tarvik::Image1_Click);
    connect(m_sheet, &ContactSheet::thumbnailSizeChanged, this, [this](int size) {
        // A size that cannot be remembered is only this run's.
        (void)m_host.settings.write(settingsApplication, settingsSection, sheetSizeKey,
                                    QString::number(size));
    });
    // A rename placed in the list moves its name in place, which the grid does not hear of.
    connect(&m_context->folder(), &FolderModel::changed, m_sheet->grid()->viewport(),
            qOverload<>(&QWidget::update));
    // A picture the program renamed keeps its thumbnail under its new name; any other name that
    // came or went may be another file now, decoded anew when shown.
    auto renamedNow = std::make_shared<QSet<QString>>();
    connect(&m_context->folder(), &FolderModel::renamesTaken, m_sheet,
            [this, renamedNow](const QList<std::pair<QString, QString>> &renames) {
                const QString folder = m_context->folder().path();
                for (const auto &[before, after] : renames) {
                    m_sheetThumbnails->rename(JoinPath(folder, before), JoinPath(folder, after));
                    renamedNow->insert(after);
                }
            });
    connect(&m_context->folder(), &FolderModel::changed, m_sheet,
            [this, renamedNow](const ListedChange &change) {
                const QString folder = m_context->folder().path();
                for (const QString &name : change.gone)
                    m_sheetThumbnails->forget(JoinPath(folder, name));
                for (const QString &name : change.came) {
                    if (!renamedNow->contains(name))
                        m_sheetThumbnails->forget(JoinPath(folder, name));
                }
                renamedNow->clear();
            });
    m_sheet->show();
    if (File1->ListIndex() >= 0)
        m_sheet->grid()->scrollTo(File1->model()->index(File1->ListIndex(), 0));
}

ContactSheet *tarvik::contactSheet() const
{
    return m_sheet;
}
