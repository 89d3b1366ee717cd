// A step of many renames cut off in an earlier run, offered when the window is up: finished, put
// back or left as is, the list following, a file another program changed since left alone.

#include "catalogfixture.h"

#include "sqlitejournal.h"

#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>

Q_DECLARE_METATYPE(QList<int>)

class tst_CutOffSteps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void offeredOnceTheWindowIsUp_data();
    void offeredOnceTheWindowIsUp();
    void damagedJournalIsReportedAndSetAside();
    void unusableJournalRenamesNothing();

private:
    QString folder() const { return m_folder->path(); }

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<CatalogFixture> m_fixture;
};

namespace {

QString picture(int i, const QString &subject)
{
    return u"p%1;2004-5-6;Bay;;%2.jpg"_s.arg(i).arg(subject);
}

QStringList pictures(const QString &subject)
{
    return {picture(1, subject), picture(2, subject), picture(3, subject), picture(4, subject)};
}

// Marks every step of the journal at `path` as begun by a program that has ended.
bool endTheirProgram(const QString &path)
{
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"ended"_s);
        db.setDatabaseName(path);
        QSqlQuery query(db);
        done = db.open() && query.exec(u"UPDATE steps SET owner = '999999999 1 gone'"_s);
    }
    QSqlDatabase::removeDatabase(u"ended"_s);
    return done;
}

} // namespace

void tst_CutOffSteps::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_data = std::make_unique<QTemporaryDir>();
    m_fixture = std::make_unique<CatalogFixture>();
}

void tst_CutOffSteps::cleanup()
{
    m_fixture.reset();
    m_folder.reset();
    m_data.reset();
}

void tst_CutOffSteps::offeredOnceTheWindowIsUp_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("reported");

    // Two of four renames were made; the fourth file was taken away by another program since.
    const QStringList rock = pictures(u"rock"_s);
    const QStringList stone = pictures(u"stone"_s);
    QTest::newRow("finish it") << 0 << QStringList{stone.at(0), stone.at(1), stone.at(2)} << true;
    QTest::newRow("put them back") << 1 << QStringList{rock.at(0), rock.at(1), rock.at(2)} << true;
    QTest::newRow("leave as is") << 2 << QStringList{stone.at(0), stone.at(1), rock.at(2)} << false;
}

void tst_CutOffSteps::offeredOnceTheWindowIsUp()
{
    QFETCH(int, answer);
    QFETCH(QStringList, after);
    QFETCH(bool, reported);

    const QStringList rock = pictures(u"rock"_s);
    const QStringList stone = pictures(u"stone"_s);
    QVERIFY(writePictures(folder(), {stone.at(0), stone.at(1), rock.at(2)},
                          QDateTime(QDate(2004, 5, 6), QTime(9, 15))));
    const QString path = m_data->filePath(u"journal.sqlite"_s);
    RenamePairs renames;
    for (int i = 0; i < 4; ++i)
        renames.append({rock.at(i), stone.at(i)});
    {
        SqliteJournal earlier(path);
        QVERIFY(earlier.begin(JournalEntry::Kind::Renames, folder(),
                              u"Renaming the subject \"rock\" to \"stone\""_s, renames));
    }
    QVERIFY(endTheirProgram(path));

    SqliteJournal journal(path);
    m_fixture->journal = &journal;
    m_fixture->questioner.choices = {answer};
    m_fixture->remember(folder());
    tarvik &window = m_fixture->open();
    QVERIFY(clickFile(*window.File1, rock.at(2)));
    window.offerCutOffSteps();

    QCOMPARE(m_fixture->questioner.asked.size(), 1);
    QCOMPARE(m_fixture->questioner.asked.first().text,
             u"Renaming the subject \"rock\" to \"stone\" in 4 pictures of \"%1\" stopped after "
             "2."_s.arg(QDir::toNativeSeparators(folder())));
    QCOMPARE(namesIn(folder()), after);
    // The list follows, and the picture selected stays selected under its name now.
    QCOMPARE(listed(*window.File1), after);
    const QString third = after.contains(stone.at(2)) ? stone.at(2) : rock.at(2);
    QCOMPARE(window.File1->List(window.File1->ListIndex()), third);
    QCOMPARE(window.filename->text(), third.section(u';', 0, 0));
    // The file another program took away is named with the reason.
    QCOMPARE(m_fixture->reporter.messages.size(), reported ? 1 : 0);
    if (reported)
        QVERIFY2(m_fixture->reporter.messages.first().contains(rock.at(3)),
                 qPrintable(m_fixture->reporter.messages.first()));
    // Answered, the next start asks nothing; put off, it asks again.
    window.offerCutOffSteps();
    QCOMPARE(m_fixture->questioner.asked.size(), answer == 3 ? 2 : 1);
}

void tst_CutOffSteps::damagedJournalIsReportedAndSetAside()
{
    const QString path = m_data->filePath(u"journal.sqlite"_s);
    QVERIFY(writeText(path, QByteArray(4096, '\x7f')));
    QVERIFY(writePictures(folder(), {u"a.jpg"_s}, QDateTime(QDate(2004, 5, 6), QTime(9, 15))));
    SqliteJournal journal(path);
    m_fixture->journal = &journal;
    m_fixture->remember(folder());
    tarvik &window = m_fixture->open();
    window.offerCutOffSteps();
    QCOMPARE(m_fixture->reporter.messages.size(), 1);
    QVERIFY2(m_fixture->reporter.messages.first().contains(u"set aside"_s),
             qPrintable(m_fixture->reporter.messages.first()));
    QVERIFY(m_fixture->questioner.asked.isEmpty());
    QCOMPARE(namesIn(folder()), QStringList{u"a.jpg"_s});
}

void tst_CutOffSteps::unusableJournalRenamesNothing()
{
    // The journal's folder cannot be made: a file stands where it would be.
    QVERIFY(writeText(m_data->filePath(u"taken"_s), "x"));
    SqliteJournal journal(m_data->filePath(u"taken/journal.sqlite"_s));
    const QStringList rock = pictures(u"rock"_s);
    QVERIFY(writePictures(folder(), rock, QDateTime(QDate(2004, 5, 6), QTime(9, 15))));
    m_fixture->journal = &journal;
    m_fixture->remember(folder());
    tarvik &window = m_fixture->open();
    window.offerCutOffSteps();
    QCOMPARE(m_fixture->reporter.messages.size(), 1);
    QVERIFY2(m_fixture->reporter.messages.first().startsWith(
                 u"Steps of many renames cannot be written down: the journal"_s),
             qPrintable(m_fixture->reporter.messages.first()));

    // Renaming in every picture is refused before any file is touched.
    m_fixture->questioner.answers = {true};
    window.renameEverywhere(
        {.field = GardenChange::Field::Subject, .from = u"rock"_s, .to = u"stone"_s});
    QCOMPARE(m_fixture->reporter.messages.size(), 2);
    QVERIFY2(m_fixture->reporter.messages.last().startsWith(u"Nothing was renamed: "_s),
             qPrintable(m_fixture->reporter.messages.last()));
    QCOMPARE(namesIn(folder()), rock);
    QCOMPARE(listed(*window.File1), rock);
}

QTEST_MAIN(tst_CutOffSteps)
#include "tst_cutoffsteps.moc"
