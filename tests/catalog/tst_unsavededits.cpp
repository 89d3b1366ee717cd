// What the user typed is never dropped without a word: another picture, another folder, closing
// and a step of many renames ask first; the fields always belong to the picture shown; the keys
// and the drop that reach the window's features.

#include "savingfixture.h"

#include "combobox.h"
#include "frmabout.h"
#include "recordgardening.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

using SaveAnswer = Questioner::SaveAnswer;

// Needed so that Questioner::SaveAnswer can be a column type for QTest::addColumn.
Q_DECLARE_METATYPE(Questioner::SaveAnswer)

class tst_UnsavedEdits : public SavingTest
{
    Q_OBJECT

private Q_SLOTS:
    void movingWithoutEditsAsksNothing();
    void anotherPictureAsksFirst_data();
    void anotherPictureAsksFirst();
    void cancelKeepsAPictureTheFilterHides();
    void closingAsksFirst();
    void anotherFolderAsksFirst();
    void gardeningKeepsTheRecordThatAFilterHides();
    void gardeningAsksFirstAndDiscardShowsTheRecordAsLoaded();
    void undoReadsTheRecordWithoutAsking();
    void noSubjectStaysChosenForTheNextPicture();
    void f2EditsTheTitle();
    void windowKeys();
    void dropOpensAFolder();

private:
    // Types `text` at the end of the description, as the user would.
    void typeDescription(tarvik &window, const QString &text)
    {
        QTest::mouseClick(window.picdescription, Qt::LeftButton);
        // End puts the cursor after any existing description, so the text is appended. For
        // example, a description of "y" plus " typed" gives "y typed".
        QTest::keyClick(window.picdescription, Qt::Key_End);
        QTest::keyClicks(window.picdescription, text);
    }
};

void tst_UnsavedEdits::movingWithoutEditsAsksNothing()
{
    // Moving with the arrow key and with clicks, without typing anything, must ask no question and
    // leave the unsaved mark hidden.
    tarvik &window = openWith({u"IMG_0001.JPG"_s, u"IMG_0002.JPG"_s, u"IMG_0003.JPG"_s});
    select(window, u"IMG_0001.JPG"_s);
    QTest::keyClick(window.File1, Qt::Key_Down);
    select(window, u"IMG_0003.JPG"_s);
    QVERIFY(m_fixture->questioner.savesAsked.isEmpty());
    QVERIFY(window.unsavedmark->isHidden());
    QCOMPARE(window.filename->text(), u"IMG_0003"_s);
}

void tst_UnsavedEdits::anotherPictureAsksFirst_data()
{
    QTest::addColumn<SaveAnswer>("answer");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("description");

    // The Save answer renames IMG_0001.JPG to IMG_0001;2004-5-6;;harbour.JPG and moves on to
    // IMG_0002. Discard moves on without renaming. Cancel keeps IMG_0001 shown with the typed
    // "harbour".
    QTest::newRow("save") << SaveAnswer::Save
                          << QStringList{u"IMG_0001;2004-5-6;;harbour.JPG"_s, u"IMG_0002.JPG"_s}
                          << u"IMG_0002"_s << QString();
    QTest::newRow("discard") << SaveAnswer::Discard
                             << QStringList{u"IMG_0001.JPG"_s, u"IMG_0002.JPG"_s} << u"IMG_0002"_s
                             << QString();
    QTest::newRow("cancel") << SaveAnswer::Cancel
                            << QStringList{u"IMG_0001.JPG"_s, u"IMG_0002.JPG"_s} << u"IMG_0001"_s
                            << u"harbour"_s;
}

void tst_UnsavedEdits::anotherPictureAsksFirst()
{
    QFETCH(SaveAnswer, answer);
    QFETCH(QStringList, names);
    QFETCH(QString, shown);
    QFETCH(QString, description);

    tarvik &window = openWith({u"IMG_0001.JPG"_s, u"IMG_0002.JPG"_s});
    select(window, u"IMG_0001.JPG"_s);
    typeDescription(window, u"harbour"_s);
    QVERIFY(window.unsavedmark->isVisible());

    // One scripted answer, used by the single question the click should raise.
    m_fixture->questioner.saveAnswers = {answer};
    // For Cancel the click must be refused. For Save and Discard its result is not checked here;
    // the checks below show where the selection ended.
    QVERIFY(!clickFile(*window.File1, u"IMG_0002.JPG"_s) || answer != SaveAnswer::Cancel);
    QCOMPARE(m_fixture->questioner.savesAsked.size(), 1);
    // The question names the picture being left, under its current name.
    QVERIFY2(m_fixture->questioner.savesAsked.first().contains(u"IMG_0001.JPG"_s),
             qPrintable(m_fixture->questioner.savesAsked.first()));
    QCOMPARE(namesIn(folder()), names);
    QCOMPARE(window.filename->text(), shown);
    QCOMPARE(window.picdescription->text(), description);
    // The selected entry starts with the title shown, which also covers an entry renamed by Save.
    QCOMPARE(window.File1->List(window.File1->ListIndex()).startsWith(shown), true);
    QCOMPARE(window.unsavedmark->isVisible(), answer == SaveAnswer::Cancel);
}

void tst_UnsavedEdits::cancelKeepsAPictureTheFilterHides()
{
    tarvik &window = openWith({u"A;2004-5-6;;;sea.JPG"_s, u"B;2004-5-6;;;sky.JPG"_s});
    select(window, u"A;2004-5-6;;;sea.JPG"_s);
    typeDescription(window, u"harbour"_s);
    // The filter "subject:sky" leaves only B listed, so the picture being edited is hidden.
    window.filterbox->setText(u"subject:sky"_s);
    QCOMPARE(listed(*window.File1), QStringList{u"B;2004-5-6;;;sky.JPG"_s});

    m_fixture->questioner.saveAnswers = {SaveAnswer::Cancel};
    // Cancel refuses the click, and A's record with the typed description stays on show although A
    // is not listed.
    QVERIFY(!clickFile(*window.File1, u"B;2004-5-6;;;sky.JPG"_s));
    QCOMPARE(window.filename->text(), u"A"_s);
    QCOMPARE(window.picdescription->text(), u"harbour"_s);

    // Shown again, the picture whose record is on show is the one selected.
    window.filterbox->clear();
    QCOMPARE(window.File1->List(window.File1->ListIndex()), u"A;2004-5-6;;;sea.JPG"_s);
}

void tst_UnsavedEdits::closingAsksFirst()
{
    tarvik &window = openWith({u"IMG_0001.JPG"_s});
    select(window, u"IMG_0001.JPG"_s);
    typeDescription(window, u"harbour"_s);

    // The first close is cancelled; the second answer saves before the window closes.
    m_fixture->questioner.saveAnswers = {SaveAnswer::Cancel, SaveAnswer::Save};
    // QWidget::close returns false when the close was refused.
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
    QCOMPARE(window.picdescription->text(), u"harbour"_s);
    QVERIFY(window.close());
    QCOMPARE(namesIn(folder()), QStringList{u"IMG_0001;2004-5-6;;harbour.JPG"_s});
}

void tst_UnsavedEdits::anotherFolderAsksFirst()
{
    QTemporaryDir other;
    QVERIFY(writePictures(other.path(), {u"elsewhere.jpg"_s}, m_fileTime));
    tarvik &window = openWith({u"IMG_0001.JPG"_s});
    select(window, u"IMG_0001.JPG"_s);
    typeDescription(window, u"harbour"_s);

    m_fixture->questioner.saveAnswers = {SaveAnswer::Cancel};
    // Cancel leaves both the listed folder and the folder box where they were.
    window.openFromCommandLine(other.path());
    QCOMPARE(window.File1->Path(), folder());
    QCOMPARE(window.directory->text(), folder());
    QCOMPARE(window.picdescription->text(), u"harbour"_s);

    m_fixture->questioner.saveAnswers = {SaveAnswer::Save};
    window.openFromCommandLine(other.path());
    // The folder is compared in cleaned form, the same form used in the checks above.
    QCOMPARE(window.File1->Path(), QDir::cleanPath(other.path()));
    QCOMPARE(namesIn(folder()), QStringList{u"IMG_0001;2004-5-6;;harbour.JPG"_s});
}

void tst_UnsavedEdits::gardeningKeepsTheRecordThatAFilterHides()
{
    tarvik &window = openWith({u"DSC_212;2019-7-6;Botanic Garden;Pink petals;flower.jpg"_s,
                               u"A;2019-7-6;Bay;x;sea.jpg"_s, u"B;2019-7-6;Bay;y;sea.jpg"_s});
    select(window, u"DSC_212;2019-7-6;Botanic Garden;Pink petals;flower.jpg"_s);
    window.filterbox->setText(u"subject:sea"_s);
    // The filter hides the selected flower picture and leaves the two sea pictures listed.
    QCOMPARE(window.File1->ListCount(), 2);

    // The true answer confirms the rename run.
    m_fixture->questioner.answers = {true};
    window.renameEverywhere({.from = u"sea"_s, .to = u"coast"_s});
    // The rename changed names in place; no file was added or lost.
    QCOMPARE(namesIn(folder()).size(), 3);
    QVERIFY(namesIn(folder()).contains(u"A;2019-7-6;Bay;x;coast.jpg"_s));
    // The record on show is still the hidden picture's, its location included.
    QCOMPARE(window.filename->text(), u"DSC_212"_s);
    QCOMPARE(window.piclocation->Text(), u"Botanic Garden"_s);
    QCOMPARE(window.picdescription->text(), u"Pink petals"_s);
    QVERIFY(window.unsavedmark->isHidden());
}

void tst_UnsavedEdits::gardeningAsksFirstAndDiscardShowsTheRecordAsLoaded()
{
    tarvik &window = openWith({u"A;2019-7-6;Bay;x;sea.jpg"_s, u"B;2019-7-6;Bay;y;sky.jpg"_s});
    select(window, u"B;2019-7-6;Bay;y;sky.jpg"_s);
    typeDescription(window, u" typed"_s);

    // Cancel: nothing renamed, the typed text kept.
    m_fixture->questioner.saveAnswers = {SaveAnswer::Cancel};
    window.renameEverywhere({.from = u"sea"_s, .to = u"coast"_s});
    // No confirmation was asked, because Cancel on the save question stops before the rename run
    // is reached.
    QVERIFY(m_fixture->questioner.asked.isEmpty());
    QVERIFY(namesIn(folder()).contains(u"A;2019-7-6;Bay;x;sea.jpg"_s));
    QCOMPARE(window.picdescription->text(), u"y typed"_s);

    // Discard: the record on show as loaded, then the renames.
    m_fixture->questioner.saveAnswers = {SaveAnswer::Discard};
    m_fixture->questioner.answers = {true};
    window.renameEverywhere({.from = u"sea"_s, .to = u"coast"_s});
    QVERIFY(namesIn(folder()).contains(u"A;2019-7-6;Bay;x;coast.jpg"_s));
    QCOMPARE(window.picdescription->text(), u"y"_s);
    QVERIFY(window.unsavedmark->isHidden());
    // Asked once each time: reading the record anew after the run asks nothing more.
    QCOMPARE(m_fixture->questioner.savesAsked.size(), 2);
}

void tst_UnsavedEdits::undoReadsTheRecordWithoutAsking()
{
    tarvik &window = openWith({u"A.JPG"_s, u"B;2004-5-6;Bay;;.JPG"_s});
    select(window, u"A.JPG"_s);
    typeDescription(window, u"harbour"_s);
    // Clicking update saves A, and the window then shows B, whose location is Bay.
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(window.piclocation->Text(), u"Bay"_s);

    // The record of the picture selected by the undo is read anew: nothing was edited, nothing is
    // asked, and no location is carried into it.
    m_fixture->questioner.unscriptedSave = SaveAnswer::Save;
    window.undoSave->trigger();
    QVERIFY(m_fixture->questioner.savesAsked.isEmpty());
    // Both names are as they were before A's save.
    QCOMPARE(namesIn(folder()), (QStringList{u"A.JPG"_s, u"B;2004-5-6;Bay;;.JPG"_s}));
    QCOMPARE(window.filename->text(), u"A"_s);
    QCOMPARE(window.picdescription->text(), QString());
    QVERIFY(window.unsavedmark->isHidden());
}

void tst_UnsavedEdits::noSubjectStaysChosenForTheNextPicture()
{
    tarvik &window = openWith({u"A;2004-5-6;;;sea;sky.JPG"_s, u"B.JPG"_s});
    select(window, u"A;2004-5-6;;;sea;sky.JPG"_s);
    // A subject of A is selected in the subject list before the save moves on to B.
    clickRow(*window.sublist, 0);
    QVERIFY(!window.sublist->selectedItems().isEmpty());
    typeDescription(window, u"d"_s);
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(window.filename->text(), u"B"_s);

    // The selection is cleared for B, so Add puts nothing into B's subjects.
    QVERIFY(window.sublist->selectedItems().isEmpty());
    QTest::mouseClick(window.addcommand, Qt::LeftButton);
    QCOMPARE(itemTexts(*window.subjects), QStringList());
}

void tst_UnsavedEdits::f2EditsTheTitle()
{
    tarvik &window = openWith({u"IMG_4110.JPG"_s});
    select(window, u"IMG_4110.JPG"_s);
    // The title field cannot be typed in directly; F2 on the file list is the way to edit it.
    QVERIFY(!window.filename->isEnabled());

    // The scripted text is the answer the questioner gives when F2 asks for a title.
    m_fixture->questioner.texts = {u"Harbour at dawn"_s};
    QTest::keyClick(window.File1, Qt::Key_F2);
    QCOMPARE(window.filename->text(), u"Harbour at dawn"_s);
    QVERIFY(window.unsavedmark->isVisible());
    QTest::mouseClick(window.update, Qt::LeftButton);
    // The new title replaces the name's first field and keeps the date; the description is empty.
    QCOMPARE(namesIn(folder()), QStringList{u"Harbour at dawn;2004-5-6;;.JPG"_s});

    // Undone like any save.
    window.undoSave->trigger();
    QCOMPARE(namesIn(folder()), QStringList{u"IMG_4110.JPG"_s});
}

void tst_UnsavedEdits::windowKeys()
{
    tarvik &window = openWith({u"A;2004-5-6;;;sea.JPG"_s});
    // F1 on the file list opens the About window.
    QTest::keyClick(window.File1, Qt::Key_F1);
    QTRY_VERIFY(window.aboutWindow() && window.aboutWindow()->isVisible());
    window.aboutWindow()->close();
    // Waits until the main window is active again, so the keys that follow reach it and not the
    // closed About window.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Shift+F10 opens the context menu of the control with the focus, at its current entry.
    window.sublist->setFocus(Qt::OtherFocusReason);
    window.sublist->setCurrentRow(0);
    QTest::keyClick(window.sublist, Qt::Key_F10, Qt::ShiftModifier);
    // The context menu is found by its object name and is waited for, because it may appear only
    // after the event loop runs.
    QTRY_VERIFY(window.findChild<QMenu *>(u"gardeningMenu"_s) &&
                window.findChild<QMenu *>(u"gardeningMenu"_s)->isVisible());
    // Closed so the open menu does not outlast the test.
    window.findChild<QMenu *>(u"gardeningMenu"_s)->close();
}

void tst_UnsavedEdits::dropOpensAFolder()
{
    QTemporaryDir other;
    QVERIFY(writePictures(other.path(), {u"elsewhere.jpg"_s}, m_fileTime));
    tarvik &window = openWith({u"IMG_0001.JPG"_s});

    QMimeData dropped;
    // The drop carries the folder as a local file URL.
    dropped.setUrls({QUrl::fromLocalFile(other.path())});
    const QPoint at = window.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    // The window must accept the drag-enter event, the first event a drag sends, for a folder URL.
    QVERIFY(enter.isAccepted());
    // The drop event is built at the same point, given as a QPointF.
    QDropEvent drop(QPointF(at), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    QCOMPARE(window.File1->Path(), QDir::cleanPath(other.path()));
    // The dropped folder's only picture is listed, so the folder was opened rather than just
    // named.
    QCOMPARE(listed(*window.File1), QStringList{u"elsewhere.jpg"_s});
}

QTEST_MAIN(tst_UnsavedEdits)
#include "tst_unsavededits.moc"
