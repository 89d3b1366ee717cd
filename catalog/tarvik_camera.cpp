// What the camera, or another photo program, wrote into the picture: the date it was taken, the
// keywords, the camera and the exposure. Read only; nothing is ever written into a picture.

#include "tarvik.h"

#include "camerametadata.h"
#include "catalogcontext.h"
#include "catalogmessages.h"
#include "combobox.h"
#include "datepicker.h"
#include "filelist.h"
#include "foldermodel.h"
#include "imagebox.h"
#include "messagereporter.h"
#include "nativename.h"
#include "nearbylocations.h"
#include "pathnames.h"
#include "picturerecord.h"
#include "titlenote.h"

#include <QAction>
#include <QEvent>
#include <QHelpEvent>
#include <QListWidget>
#include <QMenu>
#include <QToolTip>

using namespace Qt::StringLiterals;

void tarvik::createCameraActions()
{
    takeSubjects = new QAction(CatalogMessages::takeSubjects(), this);
    takeSubjects->setObjectName(u"takeSubjects"_s);
    connect(takeSubjects, &QAction::triggered, this, &tarvik::takeSubjects_Triggered);

    // The record's subjects had no menu: it offers the picture's keywords.
    subjects->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(subjects, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        if (m_context->shownName().isEmpty() || !m_host.camera)
            return;
        auto *menu = new QMenu(this);
        menu->setObjectName(u"subjectsMenu"_s);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addAction(takeSubjects);
        menu->popup(subjects->viewport()->mapToGlobal(position));
    });
    // The thumbnail's tooltip is worked out when asked for: most pictures are never hovered.
    Image1->installEventFilter(this);
    if (NearbyLocations *nearby = m_context->nearby())
        connect(nearby, &NearbyLocations::surveyed, this, [this] { offerNearbyLocations({}); });
}

void tarvik::offerNearbyLocations(const std::optional<CameraMetadata> &read)
{
    QStringList offered;
    const QString name = m_context->shownName();
    NearbyLocations *nearby = m_context->nearby();
    // Read only where some picture of the folder has both a location and a position, and only
    // when the record on show was not read for its date already.
    if (nearby && nearby->hasPositions() && !name.isEmpty()) {
        const Result<CameraMetadata> metadata =
            read ? Result<CameraMetadata>(*read)
                 : m_host.camera->read(JoinPath(m_context->folder().path(), name));
        if (metadata && metadata->position)
            offered = nearby->near(*metadata->position);
    }
    piclocation->setFrontEntries(offered);
}

std::optional<CameraMetadata> tarvik::readCamera(const QString &path)
{
    if (!m_host.camera)
        return std::nullopt;
    // A picture whose metadata cannot be read holds none, as far as the record is concerned: its
    // file's time serves for its date, as for a picture without any.
    Result<CameraMetadata> metadata = m_host.camera->read(path);
    return metadata ? std::optional<CameraMetadata>(std::move(metadata).value())
                    : std::optional<CameraMetadata>(CameraMetadata{});
}

std::optional<QDate> tarvik::cameraDate(const std::optional<CameraMetadata> &metadata) const
{
    if (!metadata || !metadata->taken || !metadata->taken->date().isValid() ||
        metadata->taken->date() < dtpick->minimumDate() ||
        metadata->taken->date() > dtpick->maximumDate())
        return std::nullopt;
    return metadata->taken->date();
}

void tarvik::tellDateSource(std::optional<DateSource> source)
{
    dtpick->setToolTip(source ? CatalogMessages::dateSourceTip(*source) : QString());
    dtpick->setAccessibleDescription(dtpick->toolTip());
}

QString tarvik::cameraDescription()
{
    const QString name = m_context->shownName();
    if (name.isEmpty() || !m_host.camera)
        return QString();
    const Result<CameraMetadata> metadata =
        m_host.camera->read(JoinPath(m_context->folder().path(), name));
    if (!metadata)
        return CatalogMessages::cameraUnreadable(metadata.error());
    return CatalogMessages::cameraDescription(metadata->camera, metadata->lens, metadata->exposure,
                                              metadata->pixels);
}

void tarvik::takeSubjects_Triggered()
{
    // What the user typed is saved or let go first: the save below is the keywords' alone.
    if (!settleUnsavedEdits())
        return;
    const QString name = m_context->shownName();
    if (name.isEmpty() || !m_host.camera)
        return;
    const Result<CameraMetadata> metadata =
        m_host.camera->read(JoinPath(m_context->folder().path(), name));
    if (!metadata) {
        m_host.reporter.report(CatalogMessages::keywordsUnreadable(name, metadata.error()));
        return;
    }
    QStringList held;
    for (int i = 0; i < subjects->count(); ++i)
        held.append(subjects->item(i)->text());
    QStringList added;
    for (QString keyword : metadata->keywords) {
        // A keyword holding the record's separator would become two subjects.
        keyword.replace(fieldSeparator(), u","_s);
        if (!keyword.isEmpty() && !held.contains(keyword) && !added.contains(keyword))
            added.append(keyword);
    }
    if (added.isEmpty()) {
        m_titleNote->show(metadata->keywords.isEmpty() ? CatalogMessages::noKeywords()
                                                       : CatalogMessages::keywordsHeld());
        return;
    }
    subjects->addItems(added);
    m_changed = true;
    showEditState();
    // A date that only the file's time gave is for the user to check before it goes into the name:
    // the keywords wait, shown as edits, for "Save Changes".
    const bool dateFromFileTime =
        !ParseFileName(ReadableName(name), m_context->separator()).date && !cameraDate(*metadata);
    if (dateFromFileTime) {
        m_titleNote->show(CatalogMessages::keywordsAwaitSave());
        return;
    }
    // One save, as "Save Changes" makes it: undone by Ctrl+Z.
    update_Click();
}
