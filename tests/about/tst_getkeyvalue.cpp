// Reading one place of the system-information tool the way the About window does, from answers
// a test gives.

#include "aboutfixture.h"
#include "fakesysteminformation.h"
#include "frmabout.h"

#include <QTest>

#include <memory>

using Place = SystemInformationTool::Place;
using Answer = SystemInformationTool::Answer;
// Both types must be known to the metatype system to serve as QTest data columns.
Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(Answer)

class TestGetKeyValue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setApplicationMetadata(); }
    void readsOnePlace_data();
    void readsOnePlace();
};

void TestGetKeyValue::readsOnePlace_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("expectedResult");
    // The caller's text after the call; it is "C:\before" before it.
    QTest::addColumn<QString>("expectedText");

    const QString before = u"C:\\before"_s;
    for (const Place place : {Place::ProgramPath, Place::ProgramFolder}) {
        // Prefixes each row name with "path" or "folder" and puts the place first, so the five
        // cases below run once for each place.
        const auto row = [place](const char *name) -> QTestData & {
            return QTest::addRow("%s: %s", place == Place::ProgramPath ? "path" : "folder", name)
                   << place;
        };
        row("text") << Answer::found(u"C:\\Tool\\tool.exe"_s) << true << u"C:\\Tool\\tool.exe"_s;
        row("empty text") << Answer::found(QString()) << true << QString();
        // The lookup succeeds but hands back no text, so the caller's string stays "C:\before".
        row("found without text keeps the caller's text")
            << Answer::foundWithoutText() << true << before;
        // A missing value returns false and clears the caller's string, unlike a failure, which
        // leaves it.
        row("missing empties the caller's text") << Answer::missing() << false << QString();
        row("failed keeps the caller's text") << Answer::failed() << false << before;
    }
}

// Besides the result and the text, the test checks that the tool was asked for exactly this one
// place, and that nothing was reported or started.
void TestGetKeyValue::readsOnePlace()
{
    QFETCH(Place, place);
    QFETCH(Answer, answer);
    QFETCH(bool, expectedResult);
    QFETCH(QString, expectedText);

    FakeSystemInformation tool;
    tool.answers.insert(place, answer);
    RecordingLauncher launcher;
    RecordingReporter reporter;
    const auto about = std::make_unique<frmAbout>(AboutHost{tool, launcher, reporter});

    QString text = u"C:\\before"_s;
    QCOMPARE(about->GetKeyValue(place, text), expectedResult);
    QCOMPARE(text, expectedText);
    QCOMPARE(tool.asked, QList<Place>{place});
    QVERIFY(reporter.messages.isEmpty());
    QVERIFY(launcher.started.isEmpty());
}

QTEST_MAIN(TestGetKeyValue)
#include "tst_getkeyvalue.moc"
