// The file list's listing: which files it shows, in what order, and how it reads a folder again.

#include "fakefileservice.h"
#include "filelist.h"
#include "filelistfixture.h"
#include "pathnames.h"
#include "qtfileservice.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Tests of FileList's listing. Most read through the shared fake service m_files; the ordering
// tests read through QtFileService, and each test builds its files in a QTemporaryDir of its own.
class tst_FileList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsMatchingFiles_data();
    void listsMatchingFiles();
    void ordersAsFileManager_data();
    void ordersAsFileManager();
    void ordersAsQtCollation_data();
    void ordersAsQtCollation();
    void refreshGivesTheOrderOfAFreshRead_data();
    void refreshGivesTheOrderOfAFreshRead();
    void changingPatternFiltersAgain();
    void pathIsFullAndCleaned();
    void unreadableFolderKeepsPreviousList();
    void refreshReadsNewFilesAndClearsSelection();
    void hiddenFilesAreShownOnRequest();
    void listsManyFiles();

private:
    // Shared by every test function in this object. unreadableFolderKeepsPreviousList sets its
    // failing flag and clears it again at once, so the tests after it see a service that works.
    FakeFileService m_files;
};

void tst_FileList::listsMatchingFiles_data()
{
    // The pattern is one or more wildcards split by semicolons, and each file name is matched
    // against every part.
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("expected");

    const QString pictures = QStringLiteral("*.jpg;*.gif;*.bmp;*.tif");
    QTest::newRow("extensions in either case")
        << pictures << QStringList{"a.JPG", "b.jpg", "c.Gif", "d.bmp", "e.TIF", "f.png", "g"}
        << QStringList{"a.JPG", "b.jpg", "c.Gif", "d.bmp", "e.TIF"};
    // A wildcard must reach the end of the name, so "b.tiff" does not match "*.tif" and "c.jpeg"
    // does not match "*.jpg".
    QTest::newRow("longer extension is another type")
        << pictures << QStringList{"a.tif", "b.tiff", "c.jpeg"} << QStringList{"a.tif"};
    // Only "b.txt.jpg" ends in ".jpg". "cjpg" has no dot before the extension, so "*.jpg" leaves
    // it out.
    QTest::newRow("extension only at the end")
        << pictures << QStringList{"a.jpg.txt", "b.txt.jpg", "cjpg"} << QStringList{"b.txt.jpg"};
    // "?" stands for exactly one character, so "IMG_10.jpg" with two digits is left out.
    // "img_2.JPG" shows that letter case is ignored over the whole name, not only the extension.
    QTest::newRow("wildcards inside the name")
        << QStringLiteral("IMG_?.jpg") << QStringList{"IMG_1.jpg", "img_2.JPG", "IMG_10.jpg"}
        << QStringList{"IMG_1.jpg", "img_2.JPG"};
    QTest::newRow("blanks around parts")
        << QStringLiteral(" *.jpg ; *.gif ") << QStringList{"a.jpg", "b.gif", "c.bmp"}
        << QStringList{"a.jpg", "b.gif"};
    QTest::newRow("star lists everything")
        << QStringLiteral("*") << QStringList{"a.jpg", "b", "c.txt"}
        << QStringList{"a.jpg", "b", "c.txt"};
    // A name that begins with a dot is hidden even when it matches, ".jpg" itself included.
    QTest::newRow("hidden files left out")
        << pictures << QStringList{"._IMG_1.JPG", ".jpg", "IMG_1.JPG"} << QStringList{"IMG_1.JPG"};
}

void tst_FileList::listsMatchingFiles()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, files);
    QFETCH(QStringList, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    createFiles(dir.path(), files);
    // A folder whose name matches the pattern; no row expects it, "*" included, so only files are
    // listed.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.jpg")));

    FolderModel model(m_files);
    FileList list(model);
    list.setPattern(pattern);
    QVERIFY(list.setPath(dir.path()).ok());
    // The pattern is given back as it was set, blanks included, as the row "blanks around parts"
    // checks.
    QCOMPARE(list.Pattern(), pattern);
    QCOMPARE(entries(list), expected);
    // A listing that has just been read has nothing selected.
    QCOMPARE(list.ListIndex(), -1);
}

void tst_FileList::ordersAsFileManager_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("expected");

    // Numbers compare by value, so IMG_2 comes before IMG_10. Plain text order would give IMG_1,
    // IMG_10, IMG_100, IMG_2.
    QTest::newRow("numbers by value")
        << QStringList{"IMG_10.jpg", "IMG_2.jpg", "IMG_1.jpg", "IMG_100.jpg"}
        << QStringList{"IMG_1.jpg", "IMG_2.jpg", "IMG_10.jpg", "IMG_100.jpg"};
    // With case ignored, "banana" falls between "Apple" and "cherry". An order by character code
    // would put both capitalised names first.
    QTest::newRow("letter case ignored")
        << QStringList{"cherry.jpg", "banana.jpg", "Apple.jpg", "Date.jpg"}
        << QStringList{"Apple.jpg", "banana.jpg", "cherry.jpg", "Date.jpg"};
    QTest::newRow("numbers and case together") << QStringList{"x100.jpg", "X20.jpg", "x9.jpg"}
                                               << QStringList{"x9.jpg", "X20.jpg", "x100.jpg"};
    // The names differ in case ("Sea" and "sea"), so the numbers decide: 4 is less than 14, so the
    // 7-4 record comes before the 7-14 one.
    QTest::newRow("records with dates")
        << QStringList{"Sea;2003-7-14;Tallinn.jpg", "sea;2003-7-4;Tallinn.jpg",
                       "Harbour;2001-12-1.jpg"}
        << QStringList{"Harbour;2001-12-1.jpg", "sea;2003-7-4;Tallinn.jpg",
                       "Sea;2003-7-14;Tallinn.jpg"};
}

void tst_FileList::ordersAsFileManager()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    createFiles(dir.path(), files);

    FolderModel model(m_files);
    FileList list(model);
    list.setPattern(QStringLiteral("*.jpg"));
    QVERIFY(list.setPath(dir.path()).ok());
    QCOMPARE(entries(list), expected);
}

namespace {

// The order a file manager shows, as Qt's own collation gives it: letter case ignored, numbers by
// value, names it holds equal kept apart by their characters.
QStringList collated(QStringList names)
{
    // A C locale is replaced by US English, so the expected order always comes from a language's
    // collation, whatever locale the test machine has.
    QLocale locale = QLocale().collation();
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Each name's sort key is worked out once and then compared, rather than collating the two
    // strings anew on every comparison.
    std::vector<std::pair<QCollatorSortKey, QString>> keyed;
    for (const QString &name : std::as_const(names))
        keyed.emplace_back(collator.sortKey(name), name);
    // When two keys are equal, the names are compared by QString's operator<, which makes the
    // order total. For example, "Zebra.jpg" and "zebra.JPG" are equal with case ignored, and 'Z'
    // is below 'z', so "Zebra.jpg" comes first.
    std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        const int byKey = a.first.compare(b.first);
        return byKey != 0 ? byKey < 0 : a.second < b.second;
    });
    names.clear();
    for (const auto &[key, name] : keyed)
        names.append(name);
    return names;
}

// Names much alike, as a photographer's folder holds them.
QStringList catalogueNames(int count, int from = 0)
{
    // The title cycles with i % 5. Two titles differ only in case, one has accented letters, and
    // one is a long title shared by many names.
    static const QStringList titles{
        QStringLiteral("Harbour at dawn"), QStringLiteral("harbour at Dawn"),
        QStringLiteral("Ärger im Café"), QStringLiteral("IMG_"),
        QStringLiteral("A very long title shared by many pictures of the same day")};
    QStringList names;
    for (int i = from; i < from + count; ++i) {
        const QString title = titles.at(i % titles.size());
        // Every third number is padded to six digits: i = 3 gives "000003" and i = 4 gives "4".
        // The collator therefore meets leading zeros.
        const QString number =
            i % 3 == 0 ? QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')) : QString::number(i);
        // For example, i = 1 gives "harbour at Dawn 1;2001-2-2;Place 1;;s.jpg" and i = 0 gives
        // "Harbour at dawn 000000;2000-1-1;Place 0;;s.JPG". The number makes each name unique.
        names.append(QStringLiteral("%1 %2;20%3-%4-%5;Place %6;;s.%7")
                         .arg(title, number)
                         .arg(i % 20, 2, 10, QLatin1Char('0'))
                         .arg(1 + i % 12)
                         .arg(1 + i % 28)
                         .arg(i % 7)
                         .arg(i % 2 ? QStringLiteral("jpg") : QStringLiteral("JPG")));
    }
    return names;
}

} // namespace

void tst_FileList::ordersAsQtCollation_data()
{
    // There is no expected column: the expected order is worked out by collated() from the names
    // themselves.
    QTest::addColumn<QStringList>("files");

    // Names that collations treat in different ways: ß against ss, Ø against O, leading zeros,
    // blank, dash and underscore between letters, CJK and emoji.
    QTest::newRow("accents, case and leading zeros") << QStringList{
        "Ärger.jpg",     "arger.jpg", "Zebra.jpg", "zebra.JPG",  "IMG_009.jpg", "IMG_9.jpg",
        "img_10.jpg",    "Øre.jpg",   "Ore.jpg",   "Straße.jpg", "Strasse.jpg", "résumé 2.jpg",
        "Résumé 10.jpg", "a b.jpg",   "a-b.jpg",   "a_b.jpg",    "ab.jpg",      "日本.jpg",
        "😀.jpg",         "1.jpg",     "01.jpg"};
    // These names differ only after a long shared beginning, so the order has to be judged from
    // the whole of each name.
    QTest::newRow("names alike far beyond their beginnings")
        << QStringList{"A very long title shared by many pictures of the same day 10.jpg",
                       "A very long title shared by many pictures of the same day 9.jpg",
                       "a very long title shared by many pictures of the same day 9.jpg",
                       "A very long title shared by many pictures of the same dáy 9.jpg",
                       "A very long title shared by many pictures of the same day 009.jpg",
                       "A very long title shared by many pictures of the same day.jpg"};
    QTest::newRow("a catalogue") << catalogueNames(600);
    // Large enough for the keys to be worked out on several threads.
    QTest::newRow("a large catalogue") << catalogueNames(10000);
}

void tst_FileList::ordersAsQtCollation()
{
    QFETCH(QStringList, files);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    createFiles(dir.path(), files);

    // The real QtFileService reads the folder here, not m_files.
    QtFileService service;
    FolderModel model(service);
    FileList list(model);
    list.setPattern(QStringLiteral("*.jpg"));
    QVERIFY(list.setPath(dir.path()).ok());
    // Both the listing and SortNames on its own must give collated()'s order, ties included.
    QCOMPARE(entries(list), collated(files));
    QCOMPARE(SortNames(files), collated(files));
}

void tst_FileList::refreshGivesTheOrderOfAFreshRead_data()
{
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QStringList>("added");

    // The same 2000 names that the test writes into the folder, so every name in "removed" exists
    // there.
    const QStringList names = catalogueNames(2000);
    QTest::newRow("nothing changed") << QStringList() << QStringList();
    // "Zebra" sorts after every catalogue title, so the renamed file moves from the middle of the
    // list to its end.
    QTest::newRow("one renamed to a name that sorts elsewhere")
        << QStringList{names.at(1000)} << QStringList{QStringLiteral("Zebra;2001-1-1;;.jpg")};
    // chopped(4) drops the ".jpg"; the new name only gains an "x" before its extension, so it
    // sorts next to where the old one stood.
    QTest::newRow("one renamed in place")
        << QStringList{names.at(7)}
        << QStringList{names.at(7).chopped(4) + QStringLiteral("x.jpg")};
    // Numbers 5000 to 5011 lie outside 0 to 1999, so no added name clashes with a name already in
    // the folder.
    QTest::newRow("a few added, a few removed") << names.mid(100, 12) << catalogueNames(12, 5000);
    // One file fails the pattern and the other is hidden, so the listing must show neither of
    // them.
    QTest::newRow("files that are not pictures")
        << QStringList{names.at(3)}
        << QStringList{QStringLiteral("notes.txt"), QStringLiteral(".hidden.jpg")};
    QTest::newRow("most of the folder changed") << names.mid(0, 1500) << catalogueNames(1700, 9000);
}

void tst_FileList::refreshGivesTheOrderOfAFreshRead()
{
    QFETCH(QStringList, removed);
    QFETCH(QStringList, added);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    createFiles(dir.path(), catalogueNames(2000));
    QtFileService service;
    FolderModel model(service);
    FileList list(model);
    list.setPattern(QStringLiteral("*.jpg;*.gif;*.bmp;*.tif"));
    QVERIFY(list.setPath(dir.path()).ok());

    for (const QString &name : std::as_const(removed))
        QVERIFY(QFile::remove(QDir(dir.path()).filePath(name)));
    createFiles(dir.path(), added);
    // The list that was already read is refreshed. "fresh" then reads the folder from scratch, and
    // its listing is the reference.
    QVERIFY(list.Refresh().ok());

    FolderModel freshModel(service);
    FileList fresh(freshModel);
    fresh.setPattern(list.Pattern());
    QVERIFY(fresh.setPath(dir.path()).ok());
    QCOMPARE(entries(list), entries(fresh));
    QCOMPARE(list.Names(), entries(fresh));
    // Each added name is listed exactly when it is neither hidden nor the one text file.
    for (const QString &name : std::as_const(added))
        QCOMPARE(entries(list).contains(name), !name.startsWith(u'.') && name != u"notes.txt");

    // Read again and again, as saving one record after another does.
    for (int round = 0; round < 5; ++round) {
        // Rows 0, 97, 194, 291 and 388 are renamed in turn, each one getting its round number as a
        // prefix. Both lists are refreshed after each rename and must still agree.
        const QString before = list.List(round * 97);
        QVERIFY(QFile::rename(
            QDir(dir.path()).filePath(before),
            QDir(dir.path())
                .filePath(QStringLiteral("%1 %2.jpg").arg(round).arg(before.chopped(4)))));
        QVERIFY(list.Refresh().ok());
        QVERIFY(fresh.Refresh().ok());
        QCOMPARE(entries(list), entries(fresh));
    }
    // After all the rounds, the order is still collation order.
    QCOMPARE(entries(list), collated(entries(list)));
}

void tst_FileList::changingPatternFiltersAgain()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    createFiles(dir.path(), {"a.jpg", "b.gif", "c.txt"});

    FolderModel model(m_files);
    FileList list(model);
    QVERIFY(list.setPath(dir.path()).ok());
    // With no pattern set, every file is listed.
    QCOMPARE(entries(list), (QStringList{"a.jpg", "b.gif", "c.txt"}));
    // Setting a pattern on a list that has already been read filters it again, without another
    // setPath.
    list.setPattern(QStringLiteral("*.gif"));
    QCOMPARE(entries(list), QStringList{"b.gif"});
    list.setPattern(QStringLiteral("*.jpg;*.txt"));
    QCOMPARE(entries(list), (QStringList{"a.jpg", "c.txt"}));
}

void tst_FileList::pathIsFullAndCleaned()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    // The folder is cleaned once, so Path() is compared with a path in the same form.
    const QString folder = QDir::cleanPath(dir.path());

    FolderModel model(m_files);
    FileList list(model);
    // The trailing "/sub/../" must be resolved, so Path() gives back the plain folder.
    QVERIFY(list.setPath(folder + QStringLiteral("/sub/../")).ok());
    QCOMPARE(list.Path(), folder);
}

void tst_FileList::unreadableFolderKeepsPreviousList()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    createFiles(dir.path(), {"a.jpg", "b.jpg"});
    const QString folder = QDir::cleanPath(dir.path());

    FolderModel model(m_files);
    FileList list(model);
    QVERIFY(list.setPath(folder).ok());
    // A selection is made so that the test can show it survives the failed read.
    list.setListIndex(1);

    const QString missing = folder + QStringLiteral("/missing");
    const Status failed = list.setPath(missing);
    QVERIFY(!failed.ok());
    // The error text names the folder that could not be read.
    QVERIFY(failed.error().contains(missing));
    QCOMPARE(list.Path(), folder);
    QCOMPARE(entries(list), (QStringList{"a.jpg", "b.jpg"}));
    QCOMPARE(list.ListIndex(), 1);

    // While failing is set, the fake service fails. It is cleared before the checks, so a failed
    // check cannot leave the shared service broken for later tests.
    m_files.failing = true;
    const Status refreshed = list.Refresh();
    m_files.failing = false;
    QVERIFY(!refreshed.ok());
    QCOMPARE(list.Path(), folder);
    QCOMPARE(entries(list), (QStringList{"a.jpg", "b.jpg"}));
}

void tst_FileList::refreshReadsNewFilesAndClearsSelection()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    createFiles(dir.path(), {"b.jpg", "d.jpg"});

    FolderModel model(m_files);
    FileList list(model);
    list.setPattern(QStringLiteral("*.jpg"));
    QVERIFY(list.setPath(dir.path()).ok());
    list.setListIndex(0);
    QCOMPARE(list.ListIndex(), 0);

    createFiles(dir.path(), {"c.jpg", "e.txt"});
    // The spy is made after setListIndex(0), so the Click that call raises is not counted.
    QSignalSpy clicks(&list, &FileList::Click);
    QVERIFY(list.Refresh().ok());
    // c.jpg takes its sorted place between b.jpg and d.jpg, and e.txt does not match the pattern.
    QCOMPARE(entries(list), (QStringList{"b.jpg", "c.jpg", "d.jpg"}));
    QCOMPARE(list.ListIndex(), -1);
    QCOMPARE(clicks.count(), 0);
}

void tst_FileList::hiddenFilesAreShownOnRequest()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    createFiles(dir.path(), {"._a.jpg", "a.jpg"});
    FolderModel model(m_files);
    FileList list(model);
    list.setPattern(QStringLiteral("*.jpg"));
    QVERIFY(list.setPath(dir.path()).ok());
    QCOMPARE(entries(list), QStringList{"a.jpg"});
    // Showing hidden files filters the entries already read again, without another setPath.
    list.setShowsHiddenFiles(true);
    QCOMPARE(entries(list), (QStringList{"._a.jpg", "a.jpg"}));
}

void tst_FileList::listsManyFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const int total = 40000;
    QStringList names;
    names.reserve(total + 2);
    // The names are written in falling order, so the rising order checked below can only come from
    // sorting.
    for (int i = total; i >= 1; --i)
        names.append(QStringLiteral("IMG_%1.jpg").arg(i));
    // Two files that "*.jpg" does not match: one text file and one PNG with the same kind of name.
    names << QStringLiteral("notes.txt") << QStringLiteral("IMG_5.png");
    createFiles(dir.path(), names);

    FolderModel model(m_files);
    FileList list(model);
    list.setPattern(QStringLiteral("*.jpg"));
    // showListing is used instead of setPath, because the last check reads the view's geometry.
    QVERIFY(showListing(list, dir.path()));

    QCOMPARE(list.ListCount(), total);
    QCOMPARE(list.List(0), QStringLiteral("IMG_1.jpg"));
    // Row 9 holds IMG_10 because IMG_1 to IMG_9 come before it by value.
    QCOMPARE(list.List(9), QStringLiteral("IMG_10.jpg"));
    QCOMPARE(list.List(total - 1), QStringLiteral("IMG_40000.jpg"));

    list.setListIndex(total - 1);
    QCOMPARE(list.ListIndex(), total - 1);
    // Selecting the last row must scroll it into the viewport.
    const QRect last = list.visualRect(list.model()->index(total - 1, 0));
    QVERIFY(list.viewport()->rect().intersects(last));
}

QTEST_MAIN(tst_FileList)
#include "tst_filelist.moc"
