// On a screen of two device pixels to the logical one (QT_SCALE_FACTOR=2, set for this test), the
// thumbnail and the zoom are decoded at the screen's real pixels, not at the window's logical ones
// and then enlarged.

#include "catalogfixture.h"

#include "form2.h"
#include "imagebox.h"
#include "thumbnail.h"

#include <QLabel>
#include <QtMath>

namespace {

// `size` made to fit `bound`, aspect ratio kept; never enlarged.
QSize fitWithin(QSize size, QSize bound)
{
    if (size.width() <= bound.width() && size.height() <= bound.height())
        return size;
    return size.scaled(bound, Qt::KeepAspectRatio);
}

} // namespace

class tst_HighDensity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void screenHasTwoPixelsToThePoint();
    void decodedAtTheScreensPixels_data();
    void decodedAtTheScreensPixels();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<CatalogFixture> m_fixture;
};

void tst_HighDensity::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_fixture = std::make_unique<CatalogFixture>();
}

void tst_HighDensity::cleanup()
{
    m_fixture.reset();
    m_folder.reset();
}

void tst_HighDensity::screenHasTwoPixelsToThePoint()
{
    QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
    tarvik &window = m_fixture->open();
    QCOMPARE(window.devicePixelRatioF(), 2.0);
    QCOMPARE(window.Image1->devicePixelRatioF(), 2.0);
}

void tst_HighDensity::decodedAtTheScreensPixels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");

    QTest::newRow("wide JPEG") << u"Harbour;2003-7-4;Bay;;.jpg"_s << QSize(1600, 1200);
    QTest::newRow("tall JPEG") << u"Tower;2003-7-5;;;.jpg"_s << QSize(900, 1500);
    QTest::newRow("TIFF") << u"Field;2003-7-6;;;.tif"_s << QSize(1200, 800);
    QTest::newRow("BMP") << u"Road;2003-7-7;;;.bmp"_s << QSize(1000, 1000);
    QTest::newRow("smaller than the box's pixels") << u"Stamp;2003-7-8;;;.jpg"_s << QSize(300, 200);
}

void tst_HighDensity::decodedAtTheScreensPixels()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);

    QVERIFY(writePicture(QDir(m_folder->path()).filePath(name), size));
    m_fixture->remember(m_folder->path());
    tarvik &window = m_fixture->open();
    QVERIFY(clickFile(*window.File1, name));
    QCOMPARE(m_fixture->reporter.messages, QStringList());

    // The thumbnail box is 201 points square: 402 pixels.
    const int side = qCeil(thumbnailSide * 2);
    QCOMPARE(side, 402);
    QCOMPARE(window.lblsize->text(), u"%1 x %2"_s.arg(size.width()).arg(size.height()));
    QTRY_COMPARE(window.Image1->image().size(), fitWithin(size, QSize(side, side)));

    // The zoom's image fills the view's pixels.
    QTest::mouseClick(window.Image1, Qt::LeftButton, {}, window.Image1->rect().center());
    Form2 *zoom = window.zoomView();
    QVERIFY(zoom);
    QTRY_VERIFY(zoom->isVisible());
    const QSize shown = zoom->Image1->size();
    const QSize pixels(qCeil(shown.width() * 2.0), qCeil(shown.height() * 2.0));
    QCOMPARE(zoom->Image1->image().size(), fitWithin(size, pixels));
    // Larger than the view's logical size wherever the picture is.
    if (size.width() > shown.width())
        QVERIFY(zoom->Image1->image().width() > shown.width());
}

QTEST_MAIN(tst_HighDensity)
#include "tst_highdensity.moc"
