// Saves that fail: a name taken or refused, a read-only folder, a picture gone since the listing,
// a record that did not load in full and each host step failing. Nothing on disk changes and the
// fields stay as the user left them.

#include "savingfixture.h"

#include "combobox.h"
#include "protectedfolder.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// Every slot makes one save fail, then checks that the folder is unchanged, that exactly one
// message is reported, and, in most slots, that the record is still marked to be saved.
class tst_SavingFailures : public SavingTest
{
    Q_OBJECT

private Q_SLOTS:
    void failedSaveChangesNothing_data();
    void failedSaveChangesNothing();
    void failedSaveKeepsThePlaceholderAndCanBeRetried();
    void readOnlyFolder();
    void pictureGoneSinceListing();
    void recordThatDidNotLoadInFullIsNotSaved();
    void failingHostStepsStopTheSave_data();
    void failingHostStepsStopTheSave();
};

// The description typed, together with the subject kept, composes the new name. reason is text the
// single error message has to contain.
void tst_SavingFailures::failedSaveChangesNothing_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("reason");

    // "taken" composes IMG_0001;2004-5-6;;taken;kept.JPG, which is exactly the second file's name,
    // so the save runs into an existing file.
    QTest::newRow("a file of that name exists") << u"taken"_s << u"already exists"_s;
    QTest::newRow("path separator") << u"a/b"_s << u"/"_s;
    QTest::newRow("going up a folder") << u"../x"_s << u"/"_s;
#if defined(Q_OS_WIN)
    QTest::newRow("a character Windows refuses") << u"why?"_s << u"?"_s;
#endif
    // Three hundred characters push the name beyond the usual name length limit of common file
    // systems.
    QTest::newRow("too long") << QString(300, u'x') << u"long"_s;
}

void tst_SavingFailures::failedSaveChangesNothing()
{
    QFETCH(QString, description);
    QFETCH(QString, reason);

    const QString taken = u"IMG_0001;2004-5-6;;taken;kept.JPG"_s;
    tarvik &window = openWith({u"IMG_0001.JPG"_s, taken});
    // The contents of the existing file are read first so the test can show it was not overwritten
    // by the failed rename.
    QFile takenFile(QDir(folder()).filePath(taken));
    QVERIFY(takenFile.open(QIODevice::ReadOnly));
    const QByteArray takenBytes = takenFile.readAll();
    takenFile.close();

    select(window, u"IMG_0001.JPG"_s);
    QTest::mouseClick(window.picdescription, Qt::LeftButton);
    QTest::keyClicks(window.picdescription, description);
    QTest::mouseClick(window.newsubj, Qt::LeftButton);
    QTest::keyClicks(window.newsubj, u"kept"_s);
    QTest::mouseClick(window.update, Qt::LeftButton);

    QCOMPARE(namesIn(folder()), (QStringList{u"IMG_0001.JPG"_s, taken}));
    QVERIFY(takenFile.open(QIODevice::ReadOnly));
    QCOMPARE(takenFile.readAll(), takenBytes);
    QCOMPARE(m_fixture->reporter.messages.size(), 1);
    const QString message = m_fixture->reporter.messages.first();
    QVERIFY2(message.contains(u"IMG_0001.JPG"_s), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    // The fields stay as the user left them, still to be saved.
    QCOMPARE(window.picdescription->text(), description);
    QCOMPARE(itemTexts(*window.subjects), QStringList{u"kept"_s});
    QCOMPARE(window.isChanged(), true);
    // The selection stays on the original entry and does not move on.
    QCOMPARE(window.File1->List(window.File1->ListIndex()), u"IMG_0001.JPG"_s);
}

// The name IMG_0001 composes with no edits is already taken, so the first click fails. The
// location box then still shows the placeholder.
void tst_SavingFailures::failedSaveKeepsThePlaceholderAndCanBeRetried()
{
    const QString taken = u"IMG_0001;2004-5-6;;.JPG"_s;
    tarvik &window = openWith({u"IMG_0001.JPG"_s, taken});
    select(window, u"IMG_0001.JPG"_s);
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(m_fixture->reporter.messages.size(), 1);
    QCOMPARE(window.piclocation->Text(), u"<select below>"_s);

    // Corrected, the same record saves.
    QTest::mouseClick(window.picdescription, Qt::LeftButton);
    // Adding a description yields a different name, which saves. The message count stays at one,
    // so the successful save reports nothing.
    QTest::keyClicks(window.picdescription, u"second"_s);
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(folder()),
             (QStringList{u"IMG_0001;2004-5-6;;.JPG"_s, u"IMG_0001;2004-5-6;;second.JPG"_s}));
    QCOMPARE(m_fixture->reporter.messages.size(), 1);
}

void tst_SavingFailures::readOnlyFolder()
{
    tarvik &window = openWith({u"IMG_0001.JPG"_s});
    select(window, u"IMG_0001.JPG"_s);
    // The folder is protected only after the record has loaded, so just the rename meets the
    // read-only folder.
    const ProtectedFolder protection(folder());
    if (!protection.isProtected())
        QSKIP("this user cannot be kept from renaming in a folder here");
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(folder()), QStringList{u"IMG_0001.JPG"_s});
    QCOMPARE(m_fixture->reporter.messages.size(), 1);
    QVERIFY(m_fixture->reporter.messages.first().contains(u"IMG_0001.JPG"_s));
    QCOMPARE(window.isChanged(), true);
}

void tst_SavingFailures::pictureGoneSinceListing()
{
    tarvik &window = openWith({u"IMG_0001.JPG"_s, u"IMG_0002.JPG"_s});
    select(window, u"IMG_0001.JPG"_s);
    QTest::mouseClick(window.picdescription, Qt::LeftButton);
    QTest::keyClicks(window.picdescription, u"quay"_s);
    // The file is renamed behind the window's back after it was listed and loaded, so the save's
    // source name no longer exists.
    QVERIFY(QFile::rename(QDir(folder()).filePath(u"IMG_0001.JPG"_s),
                          QDir(folder()).filePath(u"moved away.JPG"_s)));

    QTest::mouseClick(window.update, Qt::LeftButton);
    // The moved file is not touched, and the single message names the file as it was listed.
    QCOMPARE(namesIn(folder()), (QStringList{u"IMG_0002.JPG"_s, u"moved away.JPG"_s}));
    QCOMPARE(m_fixture->reporter.messages.size(), 1);
    QVERIFY2(m_fixture->reporter.messages.first().contains(u"IMG_0001.JPG"_s),
             qPrintable(m_fixture->reporter.messages.first()));
    QCOMPARE(window.picdescription->text(), u"quay"_s);
    QCOMPARE(window.isChanged(), true);
}

void tst_SavingFailures::recordThatDidNotLoadInFullIsNotSaved()
{
    // The date box cannot show this date, so saving would write another one into the name.
    const QString ancient = u"Coin;50-3-15;Rome;d.jpg"_s;
    tarvik &window = openWith({ancient});
    select(window, ancient);
    // Loading alone already reported one message; the refused save adds a second one that names
    // the file.
    QCOMPARE(m_fixture->reporter.messages.size(), 1);
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(folder()), QStringList{ancient});
    QCOMPARE(m_fixture->reporter.messages.size(), 2);
    QVERIFY(m_fixture->reporter.messages.last().contains(ancient));
}

void tst_SavingFailures::failingHostStepsStopTheSave_data()
{
    // The Operation value is stored as an int for the test column and turned back into the enum
    // when it is set to fail.
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("renamed");

    QTest::newRow("file gone") << int(SwitchableFileService::CurrentName) << false;
    QTest::newRow("rename refused") << int(SwitchableFileService::Rename) << false;
    // The list takes the save's rename without reading the folder: a folder that cannot be listed
    // just then does not stop the save, which moves on to the next picture.
    QTest::newRow("folder unreadable") << int(SwitchableFileService::ListFiles) << true;
}

void tst_SavingFailures::failingHostStepsStopTheSave()
{
    QFETCH(int, operation);
    QFETCH(bool, renamed);

    tarvik &window = openWith({u"IMG_0001.JPG"_s, u"IMG_0002.JPG"_s});
    select(window, u"IMG_0001.JPG"_s);
    // Every call of this file-service step fails from now on, until failing is cleared.
    m_fixture->files.failing.insert(SwitchableFileService::Operation(operation));
    QTest::mouseClick(window.update, Qt::LeftButton);

    // Only the failing folder listing lets the rename go through.
    QCOMPARE(namesIn(folder()).contains(u"IMG_0001;2004-5-6;;.JPG"_s), renamed);
    if (renamed) {
        QCOMPARE(m_fixture->reporter.messages.size(), 0);
        QCOMPARE(window.File1->List(window.File1->ListIndex()), u"IMG_0002.JPG"_s);
    } else {
        QCOMPARE(m_fixture->reporter.messages.size(), 1);
        QCOMPARE(window.File1->ListIndex(), 0);
    }
    // Still to be saved, or the next record loaded, which marks it.
    QCOMPARE(window.isChanged(), true);

    // The window goes on working once the file service does.
    m_fixture->files.failing.clear();
    // Selecting index 1 afterwards shows that selection and loading work again.
    select(window, window.File1->List(1));
    QCOMPARE(window.File1->ListIndex(), 1);
}

QTEST_MAIN(tst_SavingFailures)
#include "tst_savingfailures.moc"
