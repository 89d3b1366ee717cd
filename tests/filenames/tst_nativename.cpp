/*
 * Checks that a file name given as raw bytes decodes to a QString that encodes back to exactly
 * those bytes. Names holding bytes that are not valid UTF-8 must be flagged, and their readable
 * form must show each such byte as a replacement character.
 */
#include "nativename.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_NativeName : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
};

void tst_NativeName::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("stray");
    QTest::addColumn<QString>("readable");

    QTest::newRow("ascii") << QByteArray("IMG_0001.JPG") << false << u"IMG_0001.JPG"_s;
    QTest::newRow("utf-8") << QByteArray("Z\xc3\xbcrich;\xe5\xa4\x9c.jpg") << false
                           << u"Zürich;夜.jpg"_s;
    // A four-byte sequence is one character and is not flagged.
    QTest::newRow("emoji whose second half looks like a stray byte")
        << QByteArray("\xf0\x9f\x93\xb7.jpg") << false << u"📷.jpg"_s;
    QTest::newRow("latin-1 byte") << QByteArray("Z\xfcrich.jpg") << true << u"Z\uFFFDrich.jpg"_s;
    // Each byte of a cut-short sequence, an overlong form or an encoded surrogate becomes its own
    // replacement character: two, two and three here.
    QTest::newRow("sequence cut short") << QByteArray("a\xe5\xa4.jpg") << true
                                        << u"a\uFFFD\uFFFD.jpg"_s;
    QTest::newRow("overlong slash") << QByteArray("a\xc0\xaf" "b.jpg") << true
                                    << u"a\uFFFD\uFFFDb.jpg"_s;
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80.jpg") << true
                                       << u"\uFFFD\uFFFD\uFFFD.jpg"_s;
    // Only the stray byte after the valid emoji is replaced.
    QTest::newRow("stray byte after an emoji") << QByteArray("\xf0\x9f\x93\xb7\xff.gif") << true
                                               << u"📷\uFFFD.gif"_s;
    QTest::newRow("stray at the end") << QByteArray("x.jpg\x80") << true << u"x.jpg\uFFFD"_s;
}

void tst_NativeName::roundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, stray);
    QFETCH(QString, readable);

    const QString name = DecodeNativeName(bytes);
    // Decoding keeps every byte, so encoding restores them even where the readable form has lost
    // them.
    QCOMPARE(EncodeNativeName(name), bytes);
    QCOMPARE(HoldsStrayBytes(name), stray);
    QCOMPARE(ReadableName(name), readable);
    // Valid UTF-8 must decode just as QString::fromUtf8 does.
    if (!stray)
        QCOMPARE(name, QString::fromUtf8(bytes));
}

QTEST_APPLESS_MAIN(tst_NativeName)
#include "tst_nativename.moc"
