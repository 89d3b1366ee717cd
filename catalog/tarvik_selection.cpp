// Selecting a picture: its thumbnail, and the record its file name carries.

#include "tarvik.h"

#include "catalogcontext.h"
#include "catalogmessages.h"
#include "combobox.h"
#include "datepicker.h"
#include "drivelist.h"
#include "filelist.h"
#include "fileservice.h"
#include "folderlist.h"
#include "foldermodel.h"
#include "imagebox.h"
#include "messagereporter.h"
#include "nativename.h"
#include "nearbylocations.h"
#include "pathnames.h"
#include "picturerecord.h"
#include "renamepipeline.h"
#include "thumbnail.h"
#include "thumbnaildecoder.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>

void tarvik::File1_Click()
{
    Dir1->setVisible(false);
    Drive1->setVisible(false);

    // What the user typed into the record on show is kept unless the user lets it go; a save of
    // it may rename entries chosen, which are found again by their names.
    if (File1->ListIndex() >= 0 && hasUnsavedEdits()) {
        QStringList chosen = File1->SelectedNames();
        QString focused = File1->List(File1->ListIndex());
        QHash<QString, QString> renamed;
        const QMetaObject::Connection following =
            connect(&m_context->renames(), &RenamePipeline::renamed, this,
                    [&renamed](const QString &, const QList<std::pair<QString, QString>> &renames) {
                        for (const auto &[before, after] : renames)
                            renamed.insert(before, after);
                    });
        const bool settled = settleUnsavedEdits();
        disconnect(following);
        if (!settled) {
            selectShownQuietly();
            return;
        }
        for (QString &name : chosen)
            name = renamed.value(name, name);
        focused = renamed.value(focused, focused);
        if (chosen.size() == 1)
            selectQuietly(chosen.first());
        else
            File1->selectQuietly(chosen, focused);
    }

    // Pictures kept in sight of the filter after a save go once others are chosen.
    File1->releaseKeptShown();
    m_context->setRecordComplete(false);
    m_context->setGoneOnShow(QString());
    if (File1->ListIndex() < 0)
        return;
    if (File1->SelectedCount() > 1)
        showSelectedRecords(File1->List(File1->ListIndex()));
    else
        showRecordOf(File1->List(File1->ListIndex()));
}

void tarvik::showRecordOf(const QString &name)
{
    m_context->setShownRecord(name, std::nullopt);
    m_context->setRecordComplete(false);
    clearSelectionMarks();
    // One picture's record ends the blank date of no record or of several, also when its date
    // is the earliest the box holds, which is no change of date.
    dtpick->showDate();
    const auto stateShown = qScopeGuard([this] { showEditState(); });
    // A choice in the available subjects belongs to the record it was made for.
    sublist->clearSelection();
    const QString path = JoinPath(m_context->folder().path(), name);

    // A name that fails the picture test keeps the previous thumbnail and extension; its whole
    // name is the title.
    const bool isPicture = IsPictureName(name);
    if (isPicture) {
        filetype->setText(SplitExtension(name).second);
        // The size comes from the header at once and the record from the name; the thumbnail
        // follows once decoded off this thread, so that holding a key down walks the folder at
        // the key's pace. A picture that cannot be shown says why in the thumbnail box, never in
        // a message that would stop the walk.
        m_zoomWhenDecoded = false;
        ShowThumbnailAwaited(*Image1);
        // Dragged out of the thumbnail, the picture goes as its file.
        Image1->setPicturePath(path);
        ShowPictureSize(m_host.pictures.readSize(path), *lblsize);
        m_thumbnails->request(path, ThumbnailBound(*Image1));
    }

    filename->setText(QString());
    picdescription->setText(QString());
    subjects->clear();

    // A name that is not UTF-8 text shows its stray bytes as replacement characters.
    const PictureRecord record = ParseFileName(ReadableName(name), m_context->separator());
    filename->setText(record.title);
    if (record.date) {
        if (*record.date < dtpick->minimumDate() || *record.date > dtpick->maximumDate()) {
            m_host.reporter.report(CatalogMessages::dateCannotBeShown(
                FormatRecordDate(*record.date), ReadableName(name),
                FormatRecordDate(dtpick->minimumDate()), FormatRecordDate(dtpick->maximumDate())));
            return;
        }
        dtpick->setDate(*record.date);
    }
    if (record.location)
        piclocation->setText(*record.location);
    picdescription->setText(record.description);
    subjects->addItems(record.subjects);

    // Without a date in the name, the date the camera took the picture; then the file's time,
    // which for many copies is the time of the copy.
    // Read once for the record: for its date, and for the locations taken near it.
    std::optional<CameraMetadata> camera;
    if (!record.date || (m_context->nearby() && m_context->nearby()->hasPositions()))
        camera = readCamera(path);
    if (record.date) {
        tellDateSource(DateSource::Name);
    } else if (const std::optional<QDate> taken = cameraDate(camera); taken) {
        dtpick->setDate(*taken);
        tellDateSource(DateSource::Taken);
    } else {
        const Result<QDateTime> modified = m_host.files.lastModified(path);
        if (!modified) {
            m_host.reporter.report(modified.error());
            return;
        }
        dtpick->setDate(modified->date());
        tellDateSource(DateSource::FileTime);
    }

    if (piclocation->Text().isEmpty())
        piclocation->setText(locationPlaceholder.toString());
    m_context->setRecordComplete(true);
    m_context->setShownRecord(name, recordFromFields(name));
    offerNearbyLocations(camera);
}

void tarvik::thumbnails_Decoded(const Result<PictureRef> &loaded)
{
    ShowLoadedThumbnail(loaded, *Image1, *lblsize);
    // Of several pictures selected, the label counts them rather than sizing the one shown.
    if (!m_context->selectionShown().isEmpty())
        lblsize->setText(CatalogMessages::picturesSelected(m_context->selectionShown().size()));
    if (m_zoomWhenDecoded) {
        m_zoomWhenDecoded = false;
        Image1_Click();
    }
}

bool tarvik::thumbnailDecoding() const
{
    return m_thumbnails->pending();
}

void tarvik::ShowEmptyRecord()
{
    m_context->setRecordComplete(false);
    m_context->setShownRecord(QString(), std::nullopt);
    clearSelectionMarks();
    m_thumbnails->withdraw();
    m_zoomWhenDecoded = false;
    m_context->setGoneOnShow(QString());
    Image1->setPicture({});
    Image1->setPicturePath(QString());
    lblsize->setText(QString());
    filename->setText(QString());
    // The extension box keeps what the known lists left in it: the last listed file's extension.
    dtpick->showNoDate();
    piclocation->setText(QString());
    piclocation->setFrontEntries({});
    tellDateSource(std::nullopt);
    picdescription->setText(QString());
    subjects->clear();
    showEditState();
}
