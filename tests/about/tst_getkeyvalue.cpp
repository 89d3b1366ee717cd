// Reading one registry value the way the About window does, from a registry held in memory.

#include "aboutfixture.h"
#include "frmabout.h"
#include "memoryregistry.h"

#include <QTest>

#include <memory>

class TestGetKeyValue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setApplicationMetadata(); }
    void readsOneValue_data();
    void readsOneValue();
};

namespace {

const QString storedKey = u"SOFTWARE\\Maker\\Tool"_s;
const QString storedValue = u"Location"_s;
const QString before = u"C:\\before"_s;

QByteArray bytes(const char *text, qsizetype size)
{
    return QByteArray(text, size);
}

} // namespace

void TestGetKeyValue::readsOneValue_data()
{
    QTest::addColumn<bool>("keyStored");
    QTest::addColumn<bool>("valueStored");
    QTest::addColumn<uint>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("writeRightsRefused");
    QTest::addColumn<QString>("keyAskedFor");
    QTest::addColumn<QString>("valueAskedFor");
    QTest::addColumn<bool>("expectedResult");
    QTest::addColumn<QString>("expectedText");

    const QByteArray path = "C:\\Program Files\\Tool\\tool.exe";
    QTest::newRow("string") << true << true << uint(registryString) << path + '\0' << false
                            << storedKey << storedValue << true
                            << u"C:\\Program Files\\Tool\\tool.exe"_s;
    QTest::newRow("names in another letter case")
        << true << true << uint(registryString) << path + '\0' << false
        << u"software\\MAKER\\tool"_s << u"LOCATION"_s << true
        << u"C:\\Program Files\\Tool\\tool.exe"_s;
    QTest::newRow("number") << true << true << uint(registryNumber) << bytes("\x2e\x1f\x00\x00", 4)
                            << false << storedKey << storedValue << true << u"&h1F2E"_s;
    QTest::newRow("number with all four bytes")
        << true << true << uint(registryNumber) << bytes("\x78\x56\x34\x12", 4) << false
        << storedKey << storedValue << true << u"&h12345678"_s;
    QTest::newRow("expandable string keeps the caller's text")
        << true << true << uint(registryExpandableString) << QByteArray("%SystemRoot%\\x.exe\0", 19)
        << false << storedKey << storedValue << true << before;
    QTest::newRow("missing key") << false << false << uint(registryString) << QByteArray() << false
                                 << storedKey << storedValue << false << QString();
    QTest::newRow("missing value") << true << false << uint(registryString) << QByteArray() << false
                                   << storedKey << storedValue << false << QString();
    QTest::newRow("value with no data keeps the caller's text")
        << true << true << uint(registryString) << QByteArray() << false << storedKey << storedValue
        << false << before;
    QTest::newRow("1024 bytes with the ending zero fit")
        << true << true << uint(registryString) << QByteArray(1023, 'a') + '\0' << false
        << storedKey << storedValue << true << QString(1023, u'a');
    QTest::newRow("1025 bytes with the ending zero are too long")
        << true << true << uint(registryString) << QByteArray(1024, 'a') + '\0' << false
        << storedKey << storedValue << false << QString();
    QTest::newRow("string without an ending zero")
        << true << true << uint(registryString) << QByteArray("D:\\info") << false << storedKey
        << storedValue << true << u"D:\\info"_s;
    QTest::newRow("write rights refused") << true << true << uint(registryString) << path + '\0'
                                          << true << storedKey << storedValue << false << QString();
}

void TestGetKeyValue::readsOneValue()
{
    QFETCH(bool, keyStored);
    QFETCH(bool, valueStored);
    QFETCH(uint, type);
    QFETCH(QByteArray, data);
    QFETCH(bool, writeRightsRefused);
    QFETCH(QString, keyAskedFor);
    QFETCH(QString, valueAskedFor);
    QFETCH(bool, expectedResult);
    QFETCH(QString, expectedText);

    MemoryRegistry registry;
    if (keyStored)
        registry.addKey(RegistryRoot::LocalMachine, storedKey);
    if (valueStored)
        registry.setValue(RegistryRoot::LocalMachine, storedKey, storedValue, type, data);
    // The same key below another root must not be found instead.
    registry.setString(RegistryRoot::CurrentUser, storedKey, storedValue, u"wrong root"_s);
    registry.setWriteRightsRefused(writeRightsRefused);
    RecordingLauncher launcher;
    RecordingReporter reporter;
    const auto about = std::make_unique<frmAbout>(AboutHost{registry, launcher, reporter});

    QString text = before;
    QCOMPARE(about->GetKeyValue(RegistryRoot::LocalMachine, keyAskedFor, valueAskedFor, text),
             expectedResult);
    QCOMPARE(text, expectedText);
    QCOMPARE(registry.openKeyCount(), 0);
    QCOMPARE(registry.requestedKeys(), QStringList{keyAskedFor});
    QVERIFY(reporter.messages.isEmpty());
    QVERIFY(launcher.started.isEmpty());
}

QTEST_MAIN(TestGetKeyValue)
#include "tst_getkeyvalue.moc"
