// Saving: the selected picture is renamed to the name composed from the fields and the next
// picture is loaded. Every check reads the names on disk afterwards.

#include "catalogfixture.h"

#include "combobox.h"
#include "datepicker.h"
#include "protectedfolder.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

class tst_Saving : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void nothingHappensWithoutASelectionOrAChange();
    void unchangedPictureIsSavedWithItsFileDate();
    void editedRecordIsWritten();
    void separatorsInLocationDescriptionAndSubjects();
    void nameUnchangedMeansNoRenameButTheListMovesOn();
    void caseOnlyRename();
    void movesByPosition_data();
    void movesByPosition();
    void extensionAloneKeepsItsOwnExtension();
    void enterSavesFromAnyField_data();
    void enterSavesFromAnyField();
    void enterAddsTheSubjectAndTheEmptyBoxSaves_data();
    void enterAddsTheSubjectAndTheEmptyBoxSaves();
    void clickOnSaveKeepsTheSubjectBeingTyped();
    void enterOnAFocusedButtonPressesThatButton();

    void textTheFieldsCannotShowIsAskedAbout_data();
    void textTheFieldsCannotShowIsAskedAbout();
    void noQuestionWhenNothingIsDropped();
    void charactersThisSystemTakesAreSaved_data();
    void charactersThisSystemTakesAreSaved();

    void failedSaveChangesNothing_data();
    void failedSaveChangesNothing();
    void failedSaveKeepsThePlaceholderAndCanBeRetried();
    void readOnlyFolder();
    void pictureGoneSinceListing();
    void recordThatDidNotLoadInFullIsNotSaved();
    void failingHostStepsStopTheSave_data();
    void failingHostStepsStopTheSave();

    void catalogueTenPicturesWithTheKeyboard();

private:
    QString folder() const { return m_folder->path(); }
    tarvik &openWith(const QStringList &names);
    void select(tarvik &window, const QString &name);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<CatalogFixture> m_fixture;
    const QDateTime m_fileTime{QDate(2004, 5, 6), QTime(9, 15)};
};

void tst_Saving::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_fixture = std::make_unique<CatalogFixture>();
}

void tst_Saving::cleanup()
{
    m_fixture.reset();
    m_folder.reset();
}

tarvik &tst_Saving::openWith(const QStringList &names)
{
    if (!writePictures(folder(), names, m_fileTime))
        qWarning("could not write the pictures");
    m_fixture->remember(folder());
    return m_fixture->open();
}

void tst_Saving::select(tarvik &window, const QString &name)
{
    QVERIFY2(clickFile(*window.File1, name), qPrintable(name));
}

void tst_Saving::nothingHappensWithoutASelectionOrAChange()
{
    tarvik &window = openWith({u"IMG_0042.JPG"_s});
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(folder()), QStringList{u"IMG_0042.JPG"_s});

    select(window, u"IMG_0042.JPG"_s);
    window.setChanged(false);
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(folder()), QStringList{u"IMG_0042.JPG"_s});
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

void tst_Saving::unchangedPictureIsSavedWithItsFileDate()
{
    tarvik &window = openWith({u"IMG_0042.JPG"_s});
    select(window, u"IMG_0042.JPG"_s);
    QCOMPARE(window.piclocation->Text(), u"<select below>"_s);
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(folder()), QStringList{u"IMG_0042;2004-5-6;;.JPG"_s});
    // The only entry is selected again and loaded.
    QCOMPARE(window.File1->ListIndex(), 0);
    QCOMPARE(window.filename->text(), u"IMG_0042"_s);
    QCOMPARE(window.isChanged(), true);
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

void tst_Saving::editedRecordIsWritten()
{
    tarvik &window = openWith({u"IMG_0001.jpg"_s, u"x;2001-1-1;Bay;d;boats;sea.jpg"_s});
    select(window, u"IMG_0001.jpg"_s);

    window.dtpick->setDate(QDate(2003, 7, 4));
    window.piclocation->setFocus();
    window.piclocation->lineEdit()->selectAll();
    QTest::keyClicks(window.piclocation->lineEdit(), u"Bay"_s);
    QTest::mouseClick(window.picdescription, Qt::LeftButton);
    QTest::keyClicks(window.picdescription, u"Boats coming in"_s);
    clickRow(*window.sublist, 0);
    QTest::mouseClick(window.addcommand, Qt::LeftButton);
    clickRow(*window.sublist, 1);
    QTest::mouseClick(window.addcommand, Qt::LeftButton);
    QTest::mouseClick(window.update, Qt::LeftButton);

    QCOMPARE(namesIn(folder()),
             (QStringList{u"IMG_0001;2003-7-4;Bay;Boats coming in;boats;sea.jpg"_s,
                          u"x;2001-1-1;Bay;d;boats;sea.jpg"_s}));
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

void tst_Saving::separatorsInLocationDescriptionAndSubjects()
{
    tarvik &window = openWith({u"Pier;2010-01-09;;.BMP"_s});
    select(window, u"Pier;2010-01-09;;.BMP"_s);
    window.piclocation->setFocus();
    window.piclocation->lineEdit()->selectAll();
    QTest::keyClicks(window.piclocation->lineEdit(), u"North;east"_s);
    QTest::mouseClick(window.picdescription, Qt::LeftButton);
    QTest::keyClicks(window.picdescription, u"one;two"_s);
    QTest::mouseClick(window.newsubj, Qt::LeftButton);
    QTest::keyClicks(window.newsubj, u"x;y"_s);
    QTest::mouseClick(window.update, Qt::LeftButton);

    const QString saved = u"Pier;2010-1-9;North east;one two;x;y.BMP"_s;
    QCOMPARE(namesIn(folder()), QStringList{saved});
    // Read back, the subject with a separator is two subjects.
    QCOMPARE(itemTexts(*window.subjects), (QStringList{u"x"_s, u"y"_s}));
    QCOMPARE(window.piclocation->Text(), u"North east"_s);
}

void tst_Saving::nameUnchangedMeansNoRenameButTheListMovesOn()
{
    const QString a = u"a;2001-1-1;l;d.jpg"_s;
    const QString b = u"b;2001-1-1;l;d.jpg"_s;
    tarvik &window = openWith({a, b});
    select(window, a);
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(folder()), (QStringList{a, b}));
    QCOMPARE(m_fixture->files.calls.value(SwitchableFileService::Rename), 0);
    QCOMPARE(window.File1->ListIndex(), 1);
    QCOMPARE(window.filename->text(), u"b"_s);
}

void tst_Saving::caseOnlyRename()
{
    tarvik &window = openWith({u"Cat;2001-3-7;;.bmp"_s});
    select(window, u"Cat;2001-3-7;;.bmp"_s);
    QTest::mouseClick(window.picdescription, Qt::LeftButton);
    QTest::keyClicks(window.picdescription, u"x"_s);
    QTest::keyClick(window.picdescription, Qt::Key_Backspace);
    // The same record, but the extension box says otherwise: the file's own extension wins, so
    // the name stays; a title can only change by code, so change the case through the subjects.
    QTest::mouseClick(window.newsubj, Qt::LeftButton);
    QTest::keyClicks(window.newsubj, u"Tom"_s);
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(folder()), QStringList{u"Cat;2001-3-7;;;Tom.bmp"_s});

    select(window, u"Cat;2001-3-7;;;Tom.bmp"_s);
    clickRow(*window.subjects, 0);
    QTest::mouseClick(window.removecommand, Qt::LeftButton);
    QTest::mouseClick(window.newsubj, Qt::LeftButton);
    QTest::keyClicks(window.newsubj, u"tom"_s);
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(folder()), QStringList{u"Cat;2001-3-7;;;tom.bmp"_s});
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

void tst_Saving::movesByPosition_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("namesAfter");
    QTest::addColumn<int>("selectedAfter");

    QTest::newRow("middle entry, still second")
        << u"b.jpg"_s << QString() << QStringList{u"a.jpg"_s, u"b;2004-5-6;;.jpg"_s, u"c.jpg"_s}
        << 2;
    QTest::newRow("last entry wraps to the first")
        << u"c.jpg"_s << QString() << QStringList{u"a.jpg"_s, u"b.jpg"_s, u"c;2004-5-6;;.jpg"_s}
        << 0;
    QTest::newRow("saved entry sorts last and is selected again")
        << u"b.jpg"_s << u"zz"_s << QStringList{u"a.jpg"_s, u"b;2004-5-6;;zz.jpg"_s, u"c.jpg"_s}
        << 2;
}

void tst_Saving::movesByPosition()
{
    QFETCH(QString, saved);
    QFETCH(QString, description);
    QFETCH(QStringList, namesAfter);
    QFETCH(int, selectedAfter);

    tarvik &window = openWith({u"a.jpg"_s, u"b.jpg"_s, u"c.jpg"_s});
    select(window, saved);
    if (!description.isEmpty()) {
        QTest::mouseClick(window.picdescription, Qt::LeftButton);
        QTest::keyClicks(window.picdescription, description);
    }
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(folder()), namesAfter);
    QCOMPARE(window.File1->ListIndex(), selectedAfter);
    QCOMPARE(window.filename->text(),
             window.File1->List(selectedAfter).section(u';', 0, 0).section(u'.', 0, 0));
}

void tst_Saving::extensionAloneKeepsItsOwnExtension()
{
    tarvik &window = openWith({u".jpg"_s, u"b;2001-1-1;;.gif"_s});
    // A name of an extension alone is hidden on Unix; the list shows it where it is not.
    window.File1->setShowsHiddenFiles(true);
    // The extension box shows the other file's extension after this.
    select(window, u"b;2001-1-1;;.gif"_s);
    select(window, u".jpg"_s);
    QCOMPARE(window.filetype->text(), u".gif"_s);
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(folder()), (QStringList{u".jpg;2004-5-6;;.jpg"_s, u"b;2001-1-1;;.gif"_s}));
}

void tst_Saving::enterSavesFromAnyField_data()
{
    QTest::addColumn<QString>("field");
    for (const char *field :
         {"File1", "dtpick", "piclocation", "picdescription", "newsubj", "sublist", "subjects"})
        QTest::newRow(field) << QString::fromLatin1(field);
}

void tst_Saving::enterSavesFromAnyField()
{
    QFETCH(QString, field);
    tarvik &window = openWith({u"IMG_0001.JPG"_s, u"IMG_0002.JPG"_s});
    select(window, u"IMG_0001.JPG"_s);
    auto *control = window.findChild<QWidget *>(field);
    QVERIFY(control);
    control->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(control->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(namesIn(folder()), (QStringList{u"IMG_0001;2004-5-6;;.JPG"_s, u"IMG_0002.JPG"_s}));
    QCOMPARE(window.filename->text(), u"IMG_0002"_s);
}

void tst_Saving::enterAddsTheSubjectAndTheEmptyBoxSaves_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("saved");

    QTest::newRow("one subject") << QStringList{u"harbour"_s}
                                 << u"IMG_0001;2004-5-6;;;harbour.JPG"_s;
    QTest::newRow("three subjects") << QStringList{u"harbour"_s, u"boats"_s, u"dawn"_s}
                                    << u"IMG_0001;2004-5-6;;;harbour;boats;dawn.JPG"_s;
    QTest::newRow("as typed, blanks included")
        << QStringList{u" Old Town "_s, u"x;y"_s} << u"IMG_0001;2004-5-6;;; Old Town ;x;y.JPG"_s;
}

void tst_Saving::enterAddsTheSubjectAndTheEmptyBoxSaves()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, saved);
    tarvik &window = openWith({u"IMG_0001.JPG"_s, u"IMG_0002.JPG"_s});
    select(window, u"IMG_0001.JPG"_s);
    QTest::mouseClick(window.newsubj, Qt::LeftButton);

    QStringList added;
    for (const QString &subject : typed) {
        QTest::keyClicks(window.newsubj, subject);
        QTest::keyClick(window.newsubj, Qt::Key_Return);
        added.append(subject);
        // Added, nothing saved yet, and the emptied box still takes the typing.
        QCOMPARE(itemTexts(*window.subjects), added);
        QCOMPARE(window.newsubj->text(), QString());
        QCOMPARE(QApplication::focusWidget(), window.newsubj);
        QCOMPARE(namesIn(folder()), (QStringList{u"IMG_0001.JPG"_s, u"IMG_0002.JPG"_s}));
    }
    QTest::keyClick(window.newsubj, Qt::Key_Enter);
    QCOMPARE(namesIn(folder()), (QStringList{saved, u"IMG_0002.JPG"_s}));
    QCOMPARE(window.filename->text(), u"IMG_0002"_s);
    // The box says so.
    QVERIFY(window.newsubj->toolTip().contains(u"Enter adds it"_s));
    QVERIFY(window.newsubj->toolTip().contains(u"Enter in the empty box saves"_s));
}

void tst_Saving::clickOnSaveKeepsTheSubjectBeingTyped()
{
    tarvik &window = openWith({u"IMG_0001.JPG"_s});
    select(window, u"IMG_0001.JPG"_s);
    QTest::mouseClick(window.newsubj, Qt::LeftButton);
    QTest::keyClicks(window.newsubj, u"harbour"_s);
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(folder()), QStringList{u"IMG_0001;2004-5-6;;;harbour.JPG"_s});
}

void tst_Saving::enterOnAFocusedButtonPressesThatButton()
{
    tarvik &window = openWith({u"IMG_0001.JPG"_s});
    select(window, u"IMG_0001.JPG"_s);
    window.newsub->setFocus();
    QTRY_VERIFY(window.newsub->hasFocus());
    QTest::keyClick(window.newsub, Qt::Key_Return);
    QCOMPARE(namesIn(folder()), QStringList{u"IMG_0001.JPG"_s});
}

void tst_Saving::textTheFieldsCannotShowIsAskedAbout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("composed");
    QTest::addColumn<bool>("saveAnyway");

    const struct
    {
        const char *row;
        QString name;
        QString dropped;
        QString composed;
    } cases[] = {
        {"second field not a date", u"Cat;last spring;Home.bmp"_s, u"last spring"_s,
         u"Cat;2004-5-6;Home;.bmp"_s},
        {"impossible date", u"x;2021-02-29;y.jpg"_s, u"2021-02-29"_s, u"x;2004-5-6;y;.jpg"_s},
        {"title holding the separator", u"a;b;2001-1-2;;.tif"_s, u"b"_s,
         u"a;2004-5-6;2001-1-2;;.tif"_s},
    };
    for (const auto &c : cases) {
        QTest::addRow("%s, kept", c.row) << c.name << c.dropped << c.composed << false;
        QTest::addRow("%s, saved anyway", c.row) << c.name << c.dropped << c.composed << true;
    }
}

void tst_Saving::textTheFieldsCannotShowIsAskedAbout()
{
    QFETCH(QString, name);
    QFETCH(QString, dropped);
    QFETCH(QString, composed);
    QFETCH(bool, saveAnyway);

    const QString other = u"z;2001-1-1;;.jpg"_s;
    tarvik &window = openWith({name, other});
    select(window, name);
    const QString title = window.filename->text();
    const QDate date = window.dtpick->date();
    const QString location = window.piclocation->Text();
    const QString description = window.picdescription->text();
    const QStringList subjects = itemTexts(*window.subjects);
    m_fixture->questioner.answers = {saveAnyway};

    window.dtpick->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(window.dtpick->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(m_fixture->questioner.asked.size(), 1);
    const ScriptedQuestioner::Question &asked = m_fixture->questioner.asked.first();
    QVERIFY2(asked.text.contains(u'"' + dropped + u'"'), qPrintable(asked.text));
    QVERIFY2(asked.text.contains(u'"' + composed + u'"'), qPrintable(asked.text));
    QCOMPARE(asked.proceed, u"Save anyway"_s);
    QCOMPARE(asked.keep, u"Keep the name"_s);
    QVERIFY(m_fixture->reporter.messages.isEmpty());

    QStringList expected{saveAnyway ? composed : name, other};
    expected.sort();
    QCOMPARE(namesIn(folder()), expected);
    if (saveAnyway)
        return;
    // Kept: every field and the selection as they were, the record still to be saved.
    QCOMPARE(window.File1->List(window.File1->ListIndex()), name);
    QCOMPARE(window.filename->text(), title);
    QCOMPARE(window.dtpick->date(), date);
    QCOMPARE(window.piclocation->Text(), location);
    QCOMPARE(window.picdescription->text(), description);
    QCOMPARE(itemTexts(*window.subjects), subjects);
    QCOMPARE(window.isChanged(), true);
}

void tst_Saving::noQuestionWhenNothingIsDropped()
{
    const QStringList names{u"IMG_0001.JPG"_s, u"Cat;2001-03-07;;.tif"_s, u"x;;Bay;d.jpg"_s,
                            u"Dog;2001-1-2;<Select below>;.gif"_s,
                            u"Harbour;2003-7-4;Bay;Boats;boats;sea.jpg"_s};
    tarvik &window = openWith(names);
    // Each name stays until its own save.
    for (const QString &name : names) {
        select(window, name);
        QTest::keyClick(window.File1, Qt::Key_Return);
    }
    QCOMPARE(m_fixture->questioner.asked.size(), 0);
    QVERIFY(m_fixture->reporter.messages.isEmpty());
    QStringList expected{u"IMG_0001;2004-5-6;;.JPG"_s, u"Cat;2001-3-7;;.tif"_s,
                         u"x;2004-5-6;Bay;d.jpg"_s, u"Dog;2001-1-2;<Select below>;.gif"_s,
                         u"Harbour;2003-7-4;Bay;Boats;boats;sea.jpg"_s};
    expected.sort();
    QCOMPARE(namesIn(folder()), expected);
}

void tst_Saving::charactersThisSystemTakesAreSaved_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("saved");

#if defined(Q_OS_WIN)
    QSKIP("Windows refuses these characters in a name");
#else
    QTest::newRow("question mark")
        << QString() << u"Who is this?"_s << u"IMG_0001;2004-5-6;;Who is this?.JPG"_s;
    QTest::newRow("colons") << QString() << u"Time: 10:30"_s
                            << u"IMG_0001;2004-5-6;;Time: 10:30.JPG"_s;
    QTest::newRow("angle brackets")
        << u"<Select below>"_s << QString() << u"IMG_0001;2004-5-6;<Select below>;.JPG"_s;
    QTest::newRow("quote, bar, star and backslash")
        << u"a\\b"_s << u"\"x\" | y*"_s << u"IMG_0001;2004-5-6;a\\b;\"x\" | y*.JPG"_s;
#endif
}

void tst_Saving::charactersThisSystemTakesAreSaved()
{
    QFETCH(QString, location);
    QFETCH(QString, description);
    QFETCH(QString, saved);

    tarvik &window = openWith({u"IMG_0001.JPG"_s});
    select(window, u"IMG_0001.JPG"_s);
    if (!location.isEmpty()) {
        window.piclocation->setFocus();
        window.piclocation->lineEdit()->selectAll();
        QTest::keyClicks(window.piclocation->lineEdit(), location);
    }
    QTest::mouseClick(window.picdescription, Qt::LeftButton);
    QTest::keyClicks(window.picdescription, description);
    QTest::keyClick(window.picdescription, Qt::Key_Return);

    QCOMPARE(namesIn(folder()), QStringList{saved});
    QVERIFY2(m_fixture->reporter.messages.isEmpty(),
             qPrintable(m_fixture->reporter.messages.join(u'\n')));
    // Read back, the record holds the characters as typed.
    QCOMPARE(window.File1->List(window.File1->ListIndex()), saved);
    QCOMPARE(window.picdescription->text(), description);
    if (!location.isEmpty())
        QCOMPARE(window.piclocation->Text(), location);
}

void tst_Saving::failedSaveChangesNothing_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("reason");

    QTest::newRow("a file of that name exists") << u"taken"_s << u"already exists"_s;
    QTest::newRow("path separator") << u"a/b"_s << u"/"_s;
    QTest::newRow("going up a folder") << u"../x"_s << u"/"_s;
#if defined(Q_OS_WIN)
    QTest::newRow("a character Windows refuses") << u"why?"_s << u"?"_s;
#endif
    QTest::newRow("too long") << QString(300, u'x') << u"long"_s;
}

void tst_Saving::failedSaveChangesNothing()
{
    QFETCH(QString, description);
    QFETCH(QString, reason);

    const QString taken = u"IMG_0001;2004-5-6;;taken;kept.JPG"_s;
    tarvik &window = openWith({u"IMG_0001.JPG"_s, taken});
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
    QCOMPARE(window.File1->List(window.File1->ListIndex()), u"IMG_0001.JPG"_s);
}

void tst_Saving::failedSaveKeepsThePlaceholderAndCanBeRetried()
{
    const QString taken = u"IMG_0001;2004-5-6;;.JPG"_s;
    tarvik &window = openWith({u"IMG_0001.JPG"_s, taken});
    select(window, u"IMG_0001.JPG"_s);
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(m_fixture->reporter.messages.size(), 1);
    QCOMPARE(window.piclocation->Text(), u"<select below>"_s);

    // Corrected, the same record saves.
    QTest::mouseClick(window.picdescription, Qt::LeftButton);
    QTest::keyClicks(window.picdescription, u"second"_s);
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(folder()),
             (QStringList{u"IMG_0001;2004-5-6;;.JPG"_s, u"IMG_0001;2004-5-6;;second.JPG"_s}));
    QCOMPARE(m_fixture->reporter.messages.size(), 1);
}

void tst_Saving::readOnlyFolder()
{
    tarvik &window = openWith({u"IMG_0001.JPG"_s});
    select(window, u"IMG_0001.JPG"_s);
    const ProtectedFolder protection(folder());
    if (!protection.isProtected())
        QSKIP("this user cannot be kept from renaming in a folder here");
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(folder()), QStringList{u"IMG_0001.JPG"_s});
    QCOMPARE(m_fixture->reporter.messages.size(), 1);
    QVERIFY(m_fixture->reporter.messages.first().contains(u"IMG_0001.JPG"_s));
    QCOMPARE(window.isChanged(), true);
}

void tst_Saving::pictureGoneSinceListing()
{
    tarvik &window = openWith({u"IMG_0001.JPG"_s, u"IMG_0002.JPG"_s});
    select(window, u"IMG_0001.JPG"_s);
    QTest::mouseClick(window.picdescription, Qt::LeftButton);
    QTest::keyClicks(window.picdescription, u"quay"_s);
    QVERIFY(QFile::rename(QDir(folder()).filePath(u"IMG_0001.JPG"_s),
                          QDir(folder()).filePath(u"moved away.JPG"_s)));

    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(folder()), (QStringList{u"IMG_0002.JPG"_s, u"moved away.JPG"_s}));
    QCOMPARE(m_fixture->reporter.messages.size(), 1);
    QVERIFY2(m_fixture->reporter.messages.first().contains(u"IMG_0001.JPG"_s),
             qPrintable(m_fixture->reporter.messages.first()));
    QCOMPARE(window.picdescription->text(), u"quay"_s);
    QCOMPARE(window.isChanged(), true);
}

void tst_Saving::recordThatDidNotLoadInFullIsNotSaved()
{
    // The date box cannot show this date, so saving would write another one into the name.
    const QString ancient = u"Coin;50-3-15;Rome;d.jpg"_s;
    tarvik &window = openWith({ancient});
    select(window, ancient);
    QCOMPARE(m_fixture->reporter.messages.size(), 1);
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(folder()), QStringList{ancient});
    QCOMPARE(m_fixture->reporter.messages.size(), 2);
    QVERIFY(m_fixture->reporter.messages.last().contains(ancient));
}

void tst_Saving::failingHostStepsStopTheSave_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("renamed");

    QTest::newRow("file gone") << int(SwitchableFileService::CurrentName) << false;
    QTest::newRow("rename refused") << int(SwitchableFileService::Rename) << false;
    QTest::newRow("list not read again") << int(SwitchableFileService::ListFiles) << true;
}

void tst_Saving::failingHostStepsStopTheSave()
{
    QFETCH(int, operation);
    QFETCH(bool, renamed);

    tarvik &window = openWith({u"IMG_0001.JPG"_s, u"IMG_0002.JPG"_s});
    select(window, u"IMG_0001.JPG"_s);
    m_fixture->files.failing.insert(SwitchableFileService::Operation(operation));
    QTest::mouseClick(window.update, Qt::LeftButton);

    QCOMPARE(m_fixture->reporter.messages.size(), 1);
    QCOMPARE(namesIn(folder()).contains(u"IMG_0001;2004-5-6;;.JPG"_s), renamed);
    QCOMPARE(window.File1->ListIndex(), 0);
    // Still to be saved; after a rename, emptying the title marks the record again.
    QCOMPARE(window.isChanged(), true);

    // The window goes on working once the file service does.
    m_fixture->files.failing.clear();
    select(window, window.File1->List(1));
    QCOMPARE(window.File1->ListIndex(), 1);
}

void tst_Saving::catalogueTenPicturesWithTheKeyboard()
{
    QStringList cameraNames;
    for (int i = 1; i <= 10; ++i)
        cameraNames.append(u"IMG_%1.JPG"_s.arg(i, 4, 10, QLatin1Char('0')));
    tarvik &window = openWith(cameraNames);
    QWindow *keyboard = window.windowHandle();

    // The file list has the focus when the window opens.
    QTRY_COMPARE(QApplication::focusWidget(), window.File1);
    QTest::keyClick(keyboard, Qt::Key_Home);
    QTest::keyClick(keyboard, Qt::Key_Tab);

    QStringList expected;
    for (int i = 1; i <= 10; ++i) {
        const QString title = window.filename->text();
        QCOMPARE(title, u"IMG_%1"_s.arg(i, 4, 10, QLatin1Char('0')));
        const QString place = u"Place %1"_s.arg(i % 3);
        const QString text = u"Picture %1"_s.arg(i);
        QStringList subjects{u"first"_s, u"second %1"_s.arg(i)};
        if (i % 2 == 0)
            subjects.append(u"third"_s);

        // Date → location → description → new subject, by Tab alone.
        QTRY_VERIFY(window.dtpick->hasFocus());
        QTest::keyClick(keyboard, Qt::Key_Tab);
        QTest::keyClick(keyboard, Qt::Key_A, Qt::ControlModifier);
        typeInto(*keyboard, place);
        QTest::keyClick(keyboard, Qt::Key_Tab);
        typeInto(*keyboard, text);
        QTest::keyClick(keyboard, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.newsubj);
        // Each subject is added with Enter; Enter in the emptied box saves.
        for (const QString &subject : std::as_const(subjects)) {
            typeInto(*keyboard, subject);
            QTest::keyClick(keyboard, Qt::Key_Return);
        }
        QTest::keyClick(keyboard, Qt::Key_Return);

        expected.append(u"%1;2004-5-6;%2;%3;%4.JPG"_s.arg(title, place, text, subjects.join(u';')));
    }
    expected.sort();
    QStringList onDisk = namesIn(folder());
    onDisk.sort();
    QCOMPARE(onDisk, expected);
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

QTEST_MAIN(tst_Saving)
#include "tst_saving.moc"
