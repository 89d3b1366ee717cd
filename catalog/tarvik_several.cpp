// Several pictures selected together: the fields show what their records share, a field whose
// values differ empty with "various" in it, and each subject with how many hold it. One save
// writes only what the user changed into every picture, through the rename pipeline as one step
// of the undo history; the pictures stay selected under their new names. A picture's record copied
// (Ctrl+Shift+C) pastes onto the selection (Ctrl+Shift+V) as such a save.

#include "tarvik.h"

#include "catalogcontext.h"
#include "catalogmessages.h"
#include "combobox.h"
#include "datepicker.h"
#include "filelist.h"
#include "foldermodel.h"
#include "gardeningplan.h"
#include "imagebox.h"
#include "messagereporter.h"
#include "nativename.h"
#include "pathnames.h"
#include "picturerecord.h"
#include "questioner.h"
#include "recordedit.h"
#include "renamepipeline.h"
#include "sharedsubjectdelegate.h"
#include "thumbnail.h"
#include "thumbnaildecoder.h"
#include "titlenote.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>

using namespace Qt::StringLiterals;

namespace {

// The clipboard's format for a copied record: the file name that carries it, as UTF-8.
const QString recordFormat = u"application/x-tarvik-record"_s;

} // namespace

void tarvik::createRecordCopying()
{
    const auto action = [this](const QString &name, const QString &text, const QKeySequence &key) {
        auto *made = new QAction(text, this);
        made->setObjectName(name);
        made->setShortcut(key);
        made->setShortcutContext(Qt::WindowShortcut);
        addAction(made);
        return made;
    };
    copyRecord = action(u"copyRecord"_s, CatalogMessages::copyRecord(),
                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    pasteRecord = action(u"pasteRecord"_s, CatalogMessages::pasteRecord(),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    connect(copyRecord, &QAction::triggered, this, &tarvik::copyRecord_Triggered);
    connect(pasteRecord, &QAction::triggered, this, &tarvik::pasteRecord_Triggered);
}

void tarvik::showSelectedRecords(const QString &focused)
{
    // A step that left one picture selected, or none, shows it as one.
    const qsizetype count = File1->SelectedCount();
    if (count > 1) {
        const QStringList names = File1->SelectedNames();
        showSelectionRecord(names, focused,
                            m_context->shareRecords(names, File1->SelectedPositions()));
    } else if (count == 1) {
        clearSelectionMarks();
        showRecordOf(File1->List(File1->ListIndex()));
    } else {
        ShowEmptyRecord();
    }
}

void tarvik::showSelectionRecord(const QStringList &names, const QString &focused,
                                 const SharedRecord &shared)
{
    m_context->setShownRecord(QString(), std::nullopt);
    m_context->setRecordComplete(false);
    sublist->clearSelection();

    // The thumbnail is the focused picture's; its label counts the selection.
    if (IsPictureName(focused)) {
        const QString path = JoinPath(m_context->folder().path(), focused);
        m_zoomWhenDecoded = false;
        ShowThumbnailAwaited(*Image1);
        Image1->setPicturePath(path);
        m_thumbnails->request(path, ThumbnailBound(*Image1));
    }
    lblsize->setText(CatalogMessages::picturesSelected(names.size()));

    const QString various = CatalogMessages::various();
    filename->setText(shared.title.value_or(QString()));
    filename->setPlaceholderText(shared.title ? QString() : various);
    picdescription->setText(shared.description.value_or(QString()));
    picdescription->setPlaceholderText(shared.description ? QString() : various);
    piclocation->setFrontEntries({});
    if (!shared.location)
        piclocation->setText(QString());
    else
        piclocation->setText(shared.location->isEmpty() ? locationPlaceholder.toString()
                                                        : *shared.location);
    piclocation->lineEdit()->setPlaceholderText(shared.location ? QString() : various);
    const bool dateShown = !shared.datesDiffer && shared.date &&
                           *shared.date >= dtpick->minimumDate() &&
                           *shared.date <= dtpick->maximumDate();
    if (dateShown)
        dtpick->setDate(*shared.date);
    else
        dtpick->showNoDate(shared.datesDiffer ? various : QString());
    dtpick->setToolTip(CatalogMessages::selectionDateTip(dateShown, shared.datesDiffer));
    dtpick->setAccessibleDescription(dtpick->toolTip());

    subjects->clear();
    for (const auto &[subject, held] : shared.subjects) {
        auto *item = new QListWidgetItem(subject);
        if (held < shared.count) {
            const QString share = CatalogMessages::heldBy(held, shared.count);
            item->setData(SharedSubjectDelegate::shareRole, share);
            item->setToolTip(share);
            item->setData(Qt::AccessibleTextRole, subject + QStringLiteral(" \u2014 ") + share);
        }
        subjects->addItem(item);
    }
    m_context->setSelectionShown(names, focused, shared);
    m_changed = false;
    showEditState();
}

void tarvik::clearSelectionMarks()
{
    filename->setPlaceholderText(QString());
    picdescription->setPlaceholderText(QString());
    piclocation->lineEdit()->setPlaceholderText(QString());
}

RecordEdit tarvik::editFromFields() const
{
    const SharedRecord &shared = m_context->sharedRecord();
    RecordEdit edit;
    if (filename->text() != shared.title.value_or(QString()))
        edit.title = filename->text();
    if (picdescription->text() != shared.description.value_or(QString()))
        edit.description = picdescription->text();
    QString location = piclocation->Text();
    if (location == locationPlaceholder)
        location.clear();
    if (location != shared.location.value_or(QString()))
        edit.location = location;
    if (!dtpick->showsNoDate() && (shared.datesDiffer || shared.date != dtpick->date()))
        edit.date = dtpick->date();

    // A subject listed without a count is held by all: added where it was held by some or none;
    // a subject no longer listed is removed from all that hold it.
    QHash<QString, qsizetype> held;
    for (const auto &[subject, count] : shared.subjects)
        held.insert(subject, count);
    QHash<QString, bool> listed;
    for (int i = 0; i < subjects->count(); ++i) {
        const QListWidgetItem *item = subjects->item(i);
        const bool byAll = item->data(SharedSubjectDelegate::shareRole).toString().isEmpty();
        bool &whole = listed[item->text()];
        whole = whole || byAll;
    }
    for (const auto &[subject, count] : shared.subjects) {
        if (!listed.contains(subject))
            edit.removed.append(subject);
    }
    for (int i = 0; i < subjects->count(); ++i) {
        const QString subject = subjects->item(i)->text();
        if (listed.value(subject) && held.value(subject) < shared.count &&
            !edit.added.contains(subject))
            edit.added.append(subject);
    }
    return edit;
}

bool tarvik::saveSelection()
{
    const RecordEdit edit = editFromFields();
    if (edit.isEmpty())
        return true;
    return saveEditTo(m_context->selectionShown(), m_context->selectionFocus(), edit);
}

bool tarvik::saveEditTo(const QStringList &names, const QString &focused, const RecordEdit &edit)
{
    const QString folder = m_context->folder().path();
    const GardeningPlan plan = PlanRecordEdit(names, m_context->separator(), edit);
    const qsizetype count = plan.renames.size();
    const QString doing = CatalogMessages::savingRecords(names.size());

    // A picture saved out of the filter's reach stays in sight, under its old name or its new.
    QStringList kept = names;
    for (const auto &[before, after] : plan.renames)
        kept.append(after);
    File1->keepShown(kept);

    GardeningRun run;
    if (count > 0) {
        const Result<GardeningRun> ran = runRenames(
            doing, count, false,
            [this, &folder, &plan, &doing](const GardeningProgress &progress,
                                           const std::atomic<bool> &stopped) {
                return m_context->renames().garden(folder, plan, doing, progress, stopped);
            });
        if (!ran) {
            m_host.reporter.report(ran.error());
            return false;
        }
        run = *ran;
    }

    QHash<QString, QString> renamed;
    for (const SavedRename &rename : std::as_const(run.done))
        renamed.insert(rename.before, rename.after);
    QStringList now;
    now.reserve(names.size());
    for (const QString &name : names)
        now.append(renamed.value(name, name));
    const QString focusedNow = renamed.value(focused, focused);
    File1->keepShown(now);
    m_changed = false;
    if (now.size() == 1) {
        selectQuietly(focusedNow);
        clearSelectionMarks();
        showRecordOf(focusedNow);
    } else {
        // The list keeps its selection through the renames; a picture it no longer shows, or
        // one another program renamed meanwhile, is looked for again.
        if (File1->SelectedNames() != now)
            File1->selectQuietly(now, focusedNow);
        else if (const int row = File1->rowOf(focusedNow); row >= 0)
            File1->selectionModel()->setCurrentIndex(File1->model()->index(row, 0),
                                                     QItemSelectionModel::NoUpdate);
        showSelectedRecords(focusedNow);
    }

    const bool whole = run.failed.isEmpty() && run.tried == count && plan.leftAlone.isEmpty();
    if (whole)
        m_titleNote->show(CatalogMessages::savedRecords(run.done.size()));
    else
        m_host.reporter.report(CatalogMessages::gardenReport(doing, run.done.size(), run.failed,
                                                             count - run.tried, plan.leftAlone));
    return whole;
}

void tarvik::copyRecord_Triggered()
{
    const int focused = File1->ListIndex();
    if (focused < 0)
        return;
    const QString name = File1->List(focused);
    // The record on show as the fields hold it, edits included; another picture's as its name
    // holds it. A date the name does not hold yet (the camera's, or the file's time) is copied
    // only where the user set it.
    const PictureRecord named = ParseFileName(ReadableName(name), m_context->separator());
    PictureRecord record = named;
    if (name == m_context->shownName() && m_context->recordComplete()) {
        record = recordFromFields(name);
        const std::optional<PictureRecord> &loaded = m_context->loadedRecord();
        if (!named.date && (!loaded || loaded->date == record.date))
            record.date.reset();
    }
    const QString carried = ComposeFileName(record, m_context->separator());
    auto *data = new QMimeData;
    data->setData(recordFormat, carried.toUtf8());
    data->setText(SplitExtension(carried).first);
    QGuiApplication::clipboard()->setMimeData(data);
    m_titleNote->show(CatalogMessages::recordCopied(ReadableName(name)));
}

void tarvik::pasteRecord_Triggered()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(recordFormat)) {
        m_titleNote->show(CatalogMessages::nothingToPaste());
        return;
    }
    const QString carried = QString::fromUtf8(data->data(recordFormat));
    const PictureRecord copied = ParseFileName(carried, m_context->separator());

    // What the user typed is saved or let go first; a save of one record may move its entry,
    // which then lost the selection.
    const bool wasSelected = File1->ListIndex() >= 0;
    if (!settleUnsavedEdits())
        return;
    if (wasSelected && File1->ListIndex() < 0)
        selectShownQuietly();
    const QStringList names = File1->SelectedNames();
    if (names.isEmpty())
        return;
    const QString focused = File1->List(File1->ListIndex());

    const QStringList fields = CatalogMessages::recordFieldNames();
    const std::optional<QList<bool>> ticked = m_host.questioner.askChecks(
        CatalogMessages::pasteQuestion(SplitExtension(carried).first, names.size()),
        {{fields.at(0), false},
         {fields.at(1), copied.date.has_value()},
         {fields.at(2), true},
         {fields.at(3), true},
         {fields.at(4), true}},
        CatalogMessages::paste());
    if (!ticked || ticked->size() != fields.size())
        return;
    RecordEdit edit;
    if (ticked->at(0))
        edit.title = copied.title;
    if (ticked->at(1) && copied.date)
        edit.date = copied.date;
    if (ticked->at(2))
        edit.location = copied.location.value_or(QString());
    if (ticked->at(3))
        edit.description = copied.description;
    if (ticked->at(4))
        edit.added = copied.subjects;
    if (edit.isEmpty())
        return;
    saveEditTo(names, focused, edit);
}
