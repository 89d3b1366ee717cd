/*
 * Checks the zoom view: the window a picture gets on a 1024 x 768 screen, where its image sits
 * inside, and what ShowZoom does to a Form2 for real pictures, pictures with no size, files that
 * vanish or break after loading, pictures stored turned, and clicks or keys that hide it.
 * ZoomWindowSize and ZoomImagePlacement are checked alone as pure functions. The other cases write
 * a filled picture to a temporary folder, load it through the shared QtPictureLoader with a 201 x
 * 201 thumbnail bound, and call ShowZoom on a fresh Form2. Expected places are written in twips,
 * which initTestCase makes sure convert at 15 to the pixel.
 */
#include "form2.h"
#include "imagebox.h"
#include "qtpictureloader.h"
#include "testpictures.h"
#include "zoom.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Registers ImagePlacement as a metatype so it can be a QTest data column and be fetched with
// QFETCH in the layout rows.
Q_DECLARE_METATYPE(ImagePlacement)

using namespace Qt::StringLiterals;

namespace {

// The screen the cases below lay their windows out on: 1024 x 768 pixels, the first in the
// desktop.
constexpr QRect screen(0, 0, 1024, 768);

// The window's design is measured in twips, 15 to the pixel at 96 pixels an inch. Converted in
// double precision and kept in single precision, as the zoom keeps its results.
float fromTwips(double twips)
{
    // For example 13824 twips gives 921.6 pixels, and 230.4 twips gives 15.36.
    return float(twips / 15);
}

// Reads the image box's geometry in the order Left, Top, Width, Height, the order every expected
// ImagePlacement below is written in.
ImagePlacement placementOf(const ImageBox &image)
{
    return {image.Left(), image.Top(), image.Width(), image.Height()};
}

// A picture that reports the size it is given and has nothing to draw.
class SizeOnlyPicture : public Picture
{
public:
    // Stands in for a picture in noSizeShowsNothing: its size can be zero in one dimension, and
    // since its thumbnail and render are both null it also covers a picture that has a size but
    // nothing to draw.
    explicit SizeOnlyPicture(QSize size) : m_size(size) {}
    QSize size() const override { return m_size; }
    QImage thumbnail() const override { return {}; }
    Result<QImage> render(QSize) const override { return QImage(); }
    QString problem() const override { return {}; }

private:
    QSize m_size;
};

} // namespace

class tst_Zoom : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void zoomLayout_data();
    void zoomLayout();

    void designTimeWindow();
    void toldToScreenReaders();
    void showZoom_data();
    void showZoom();
    void centredOnASecondScreen();
    void decodesAtShownSize();
    void clickOrKeyHides_data();
    void clickOrKeyHides();
    void showsAgainForNewPicture();
    void noSizeShowsNothing_data();
    void noSizeShowsNothing();
    void fileGoneAfterLoading_data();
    void fileGoneAfterLoading();
    void failedDecodingShowsThumbnail();
    void pictureShownInPartSaysWhatIsMissing();
    void showsThePictureUpright_data();
    void showsThePictureUpright();

private:
    QString writePicture(const QString &name, QSize size);
    PictureRef loadPicture(const QString &name, QSize size);

    // The folder every case writes its pictures into, shared by all cases of the run; each case
    // uses a different file name.
    QTemporaryDir m_dir;
    // Shared by all cases so that every picture is loaded the same way, with a 201 x 201 thumbnail
    // bound.
    QtPictureLoader m_loader;
};

void tst_Zoom::initTestCase()
{
    // Without a usable folder writePicture returns an empty path and no case could load a picture.
    QVERIFY(m_dir.isValid());
    // The sizes and places below count 15 twips to a pixel, as a screen of 96 pixels an inch does.
    Form2 form;
    QCOMPARE(form.logicalDpiX(), 96);
    QCOMPARE(form.logicalDpiY(), 96);
}

// Writes a dark cyan picture of the given size in the format its name's extension chooses; returns
// an empty path if saving fails, so callers must check isEmpty before loading.
QString tst_Zoom::writePicture(const QString &name, QSize size)
{
    const QString path = m_dir.filePath(name);
    if (!TestPictures::save(TestPictures::filled(size, Qt::darkCyan), path,
                            TestPictures::formatFor(name)))
        return {};
    return path;
}

PictureRef tst_Zoom::loadPicture(const QString &name, QSize size)
{
    const QString path = writePicture(name, size);
    if (path.isEmpty())
        return {};
    // The 201 x 201 bound limits the thumbnail; decodesAtShownSize relies on it when it checks
    // that a 4000 x 3000 picture keeps a 201-wide thumbnail.
    Result<PictureRef> loaded = m_loader.load(path, QSize(201, 201));
    // A failed load becomes a null PictureRef, which each caller's QVERIFY(picture) stops on.
    return loaded ? loaded.value() : PictureRef();
}

// Each row gives the expected window size, its offset from the screen's corner, and the image
// inside it, all converted from twips.
void tst_Zoom::zoomLayout_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<float>("left");
    QTest::addColumn<float>("top");
    QTest::addColumn<ImagePlacement>("image");

    // A picture of the screen's ratio, a taller one, a wider one, and a small one enlarged.
    QTest::newRow("4000 x 3000, the screen's ratio")
        << QSize(4000, 3000) << QSizeF(fromTwips(15360), fromTwips(11520)) << 0.0f << 0.0f
        << ImagePlacement{fromTwips(768), fromTwips(230.4), fromTwips(13824), fromTwips(10368)};
    // Height-bound: 768 high, so 768 * 3000 / 4000 = 576 wide, 8640 twips, and (1024 - 576) / 2 =
    // 224 pixels to the left, 3360 twips.
    QTest::newRow("3000 x 4000, taller")
        << QSize(3000, 4000) << QSizeF(fromTwips(8640), fromTwips(11520)) << fromTwips(3360) << 0.0f
        << ImagePlacement{fromTwips(432), fromTwips(230.4), fromTwips(7776), fromTwips(10368)};
    // Width-bound: 1024 * 2000 / 8000 = 256 high, centred at (768 - 256) / 2 = 256 from the top;
    // the image is 0.9 of 256 = 230.4 high and 2% of 256 = 5.12 down.
    QTest::newRow("8000 x 2000, wider")
        << QSize(8000, 2000) << QSizeF(fromTwips(15360), fromTwips(3840)) << 0.0f << fromTwips(3840)
        << ImagePlacement{fromTwips(768), fromTwips(76.8), fromTwips(13824), fromTwips(3456)};
    // A picture smaller than the screen is still enlarged to fill the height: 768 x 768, centred
    // at 128.
    QTest::newRow("100 x 100, enlarged")
        << QSize(100, 100) << QSizeF(fromTwips(11520), fromTwips(11520)) << fromTwips(1920) << 0.0f
        << ImagePlacement{fromTwips(576), fromTwips(230.4), fromTwips(10368), fromTwips(10368)};
    // Ratios a little off the screen's.
    QTest::newRow("4001 x 3000, just wider")
        << QSize(4001, 3000) << QSizeF(1024, 767.80804f) << 0.0f << 0.09597778f
        << ImagePlacement{51.2f, 15.356161f, 921.6f, 691.02722f};
    // 768 * 3999 / 3000 = 1023.744 wide, leaving (1024 - 1023.744) / 2 = 0.128 on each side; the
    // image is 0.9 of that width at 5% of it from the left.
    QTest::newRow("3999 x 3000, just taller")
        << QSize(3999, 3000) << QSizeF(1023.744f, 768) << 0.12799072f << 0.0f
        << ImagePlacement{51.187202f, 15.36f, 921.36963f, 691.2f};
}

void tst_Zoom::zoomLayout()
{
    QFETCH(QSize, pictureSize);
    QFETCH(QSizeF, window);
    QFETCH(float, left);
    QFETCH(float, top);
    QFETCH(ImagePlacement, image);

    // Both calls are pure: the window size comes from the picture and screen size alone, and the
    // image placement from the window size alone.
    const QSizeF size = ZoomWindowSize(pictureSize, screen.size());
    const ImagePlacement placement = ZoomImagePlacement(size);

    QCOMPARE(size, window);
    // Centring is computed here from the window size, not by the code under test, so the rows
    // check that the size leaves an even margin on each side.
    QCOMPARE(float((screen.width() - size.width()) / 2), left);
    QCOMPARE(float((screen.height() - size.height()) / 2), top);
    QCOMPARE(placement.Left, image.Left);
    QCOMPARE(placement.Top, image.Top);
    QCOMPARE(placement.Width, image.Width);
    QCOMPARE(placement.Height, image.Height);
}

// Checks the form as designed, before ShowZoom ever touches it.
void tst_Zoom::designTimeWindow()
{
    Form2 form;

    QCOMPARE(form.windowTitle(), u"Click on image to close"_s);
    QCOMPARE(form.windowType(), Qt::Tool);
    QVERIFY(!(form.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    // The background takes the text colour of the application's menu palette, not a window colour.
    QCOMPARE(form.palette().color(QPalette::Window),
             QApplication::palette("QMenu").color(QPalette::WindowText));
    // Designed in twips: a client area of 4890 x 4410, the image at 480, 360, 3255 x 3375.
    QCOMPARE(form.size(), QSize(326, 294));
    // The Image1 member must be the child named Image1, so code that looks it up by name reaches
    // the same box.
    QCOMPARE(form.Image1, form.findChild<ImageBox *>(u"Image1"_s));
    QCOMPARE(placementOf(*form.Image1), (ImagePlacement{32, 24, 217, 225}));
    QVERIFY(!form.Image1->Stretch());
    QVERIFY(!form.Image1->Picture());
    // A new form is hidden until ShowZoom shows it.
    QVERIFY(!form.isVisible());
}

// A screen reader names the view and says how it closes: the ways clickOrKeyHides goes through.
void tst_Zoom::toldToScreenReaders()
{
    Form2 form;
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&form);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), u"Zoom view"_s);
    QCOMPARE(accessible->text(QAccessible::Description),
             u"The picture, enlarged. A click on the picture, Escape, Enter or Space closes the "
             "view."_s);
}

// These rows use pictures small enough to decode quickly; each has the same shape as a zoomLayout
// row, so it expects the same window and image.
void tst_Zoom::showZoom_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<ImagePlacement>("image");

    // Windows of whole pixels, images in fractions of them.
    QTest::newRow("4000 x 3000 JPEG")
        << u"wide.jpg"_s << QSize(4000, 3000) << QRect(0, 0, 1024, 768)
        << ImagePlacement{fromTwips(768), fromTwips(230.4), fromTwips(13824), fromTwips(10368)};
    // Same ratio as the 3000 x 4000 layout row: 576 x 768 at 224, 0.
    QTest::newRow("300 x 400 BMP")
        << u"tall.bmp"_s << QSize(300, 400) << QRect(224, 0, 576, 768)
        << ImagePlacement{fromTwips(432), fromTwips(230.4), fromTwips(7776), fromTwips(10368)};
    QTest::newRow("800 x 200 TIFF")
        << u"strip.tif"_s << QSize(800, 200) << QRect(0, 256, 1024, 256)
        << ImagePlacement{fromTwips(768), fromTwips(76.8), fromTwips(13824), fromTwips(3456)};
    QTest::newRow("100 x 100 GIF")
        << u"tiny.gif"_s << QSize(100, 100) << QRect(128, 0, 768, 768)
        << ImagePlacement{fromTwips(576), fromTwips(230.4), fromTwips(10368), fromTwips(10368)};
}

// The offscreen platform reports a frame of 2 pixels around a window once it is shown: the rows
// check that the outer frame, not the client area, takes the size.
void tst_Zoom::showZoom()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QRect, window);
    QFETCH(ImagePlacement, image);
    const PictureRef picture = loadPicture(name, size);
    QVERIFY(picture);
    Form2 form;

    ShowZoom(form, picture, screen);

    // An empty message means the picture was drawn in full, with no problem to report.
    QVERIFY(form.Image1->message().isEmpty());
    QVERIFY(form.isVisible());
    QCOMPARE(form.frameGeometry(), window);
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(placementOf(*form.Image1), image);
    // Stretch is off at design time and on once shown, so the decoded image fills the fractional
    // placement.
    QVERIFY(form.Image1->Stretch());
    QCOMPARE(form.Image1->Picture(), picture);
    // The shown picture is also decoded into the box, not only remembered.
    QVERIFY(!form.Image1->image().isNull());
}

void tst_Zoom::centredOnASecondScreen()
{
    // The name holds a semicolon and a date, as the catalogue's file names do, to check that such
    // a name loads and shows like any other.
    const PictureRef picture = loadPicture(u"Tall;2003-7-4.jpg"_s, QSize(3000, 4000));
    QVERIFY(picture);
    Form2 form;
    // A second screen of the same size to the right of the first.
    ShowZoom(form, picture, screen.translated(screen.width(), 0));
    QVERIFY(form.Image1->message().isEmpty());
    // The same 576 x 768 window as on the first screen, moved right by the second screen's 1024
    // pixels.
    QCOMPARE(form.frameGeometry(), QRect(1024 + 224, 0, 576, 768));
}

void tst_Zoom::decodesAtShownSize()
{
    const PictureRef picture = loadPicture(u"Harbour;2003-7-4.jpg"_s, QSize(4000, 3000));
    QVERIFY(picture);
    Form2 form;

    ShowZoom(form, picture, screen);
    QVERIFY(form.Image1->message().isEmpty());

    // The image is 921.6 x 691.2 pixels; the picture is decoded to fit them.
    QCOMPARE(form.Image1->size(), QSize(922, 691));
    const QSize drawn = form.Image1->image().size();
    // The width may land anywhere from 920 to 922, depending on how decoding rounds the 4:3 shape
    // at 691 high; the height must match the box exactly.
    QVERIFY2(drawn.width() >= 920 && drawn.width() <= 922 && drawn.height() == 691,
             qPrintable(u"drawn at %1 x %2"_s.arg(drawn.width()).arg(drawn.height())));
    // Decoding at the shown size leaves the picture's 201-wide thumbnail as it was.
    QCOMPARE(picture->thumbnail().width(), 201);
}

void tst_Zoom::clickOrKeyHides_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("hides");

    QTest::newRow("a click on the picture") << u"click picture"_s << 0 << true;
    // The margin around the picture does not answer a click.
    QTest::newRow("a click on the margin") << u"click margin"_s << 0 << false;
    QTest::newRow("Escape") << u"key"_s << int(Qt::Key_Escape) << true;
    QTest::newRow("Return") << u"key"_s << int(Qt::Key_Return) << true;
    QTest::newRow("Enter on the keypad") << u"key"_s << int(Qt::Key_Enter) << true;
    QTest::newRow("Space") << u"key"_s << int(Qt::Key_Space) << true;
    // Keys other than Escape, Return, Enter and Space leave the view open.
    QTest::newRow("a letter") << u"key"_s << int(Qt::Key_A) << false;
    QTest::newRow("an arrow") << u"key"_s << int(Qt::Key_Down) << false;
}

void tst_Zoom::clickOrKeyHides()
{
    QFETCH(QString, action);
    QFETCH(int, key);
    QFETCH(bool, hides);
    // 640 x 480 has the screen's ratio, so the view fills the screen and the image sits at the
    // 768, 230.4 twips placement checked at the end.
    const PictureRef picture = loadPicture(u"click.jpg"_s, QSize(640, 480));
    QVERIFY(picture);
    Form2 form;
    ShowZoom(form, picture, screen);
    QVERIFY(form.Image1->message().isEmpty());
    // The view takes the keyboard when it opens.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Kept so the check after the action can show that hiding does not move or resize the window.
    const QRect layout = form.frameGeometry();

    if (action == u"click picture")
        QTest::mouseClick(form.Image1, Qt::LeftButton, {}, form.Image1->rect().center());
    else if (action == u"click margin")
        QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(3, 3));
    else // through the window system, as a key pressed on the keyboard arrives
        QTest::keyClick(form.windowHandle(), Qt::Key(key));
    QCOMPARE(form.isVisible(), !hides);
    // Hidden, not gone: it keeps its picture and layout.
    QCOMPARE(form.Image1->Picture(), picture);
    QCOMPARE(form.frameGeometry(), layout);
    QCOMPARE(placementOf(*form.Image1), (ImagePlacement{fromTwips(768), fromTwips(230.4),
                                                        fromTwips(13824), fromTwips(10368)}));
}

// The form is reused: hidden by a click, shown for a second picture, then shown again for the
// first while still open.
void tst_Zoom::showsAgainForNewPicture()
{
    const PictureRef first = loadPicture(u"first.jpg"_s, QSize(4000, 3000));
    const PictureRef second = loadPicture(u"second.tif"_s, QSize(300, 400));
    QVERIFY(first && second);
    Form2 form;
    ShowZoom(form, first, screen);
    QVERIFY(form.Image1->message().isEmpty());
    // The click is sent only once the window is on screen, so it reaches the image box.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.Image1, Qt::LeftButton, {}, form.Image1->rect().center());
    QVERIFY(!form.isVisible());

    ShowZoom(form, second, screen);
    QVERIFY(form.Image1->message().isEmpty());

    QVERIFY(form.isVisible());
    QCOMPARE(form.Image1->Picture(), second);
    QCOMPARE(form.frameGeometry(), QRect(224, 0, 576, 768));
    QCOMPARE(placementOf(*form.Image1),
             (ImagePlacement{fromTwips(432), fromTwips(230.4), fromTwips(7776), fromTwips(10368)}));
    // A 300 x 400 picture decodes at its own size even though it is shown at 518.4 x 691.2;
    // Stretch enlarges it.
    QCOMPARE(form.Image1->image().size(), QSize(300, 400));

    // Shown again while open: laid out afresh for the picture given.
    ShowZoom(form, first, screen);
    QVERIFY(form.Image1->message().isEmpty());
    QVERIFY(form.isVisible());
    // The earlier 576-wide layout is replaced by the full-screen one for the 4000 x 3000 picture.
    QCOMPARE(form.frameGeometry(), QRect(0, 0, 1024, 768));
    QCOMPARE(form.Image1->Picture(), first);
}

void tst_Zoom::noSizeShowsNothing_data()
{
    QTest::addColumn<PictureRef>("picture");
    QTest::addColumn<bool>("shownBefore");

    const auto sized = [](QSize size) {
        return PictureRef(std::make_shared<SizeOnlyPicture>(size));
    };
    // Rows with shownBefore true check that an unusable picture leaves an open view showing the
    // earlier one; the others check that a never-shown form stays hidden.
    QTest::newRow("no picture, first use") << PictureRef() << false;
    QTest::newRow("no width") << sized(QSize(0, 300)) << false;
    QTest::newRow("no height") << sized(QSize(300, 0)) << false;
    QTest::newRow("no picture, window open") << PictureRef() << true;
    QTest::newRow("no size, window open") << sized(QSize(0, 0)) << true;
    // A picture that cannot be shown has a size but no thumbnail.
    QTest::newRow("nothing to draw") << sized(QSize(300, 400)) << false;
    QTest::newRow("nothing to draw, window open") << sized(QSize(300, 400)) << true;
}

void tst_Zoom::noSizeShowsNothing()
{
    QFETCH(PictureRef, picture);
    QFETCH(bool, shownBefore);
    Form2 form;
    if (shownBefore) {
        const PictureRef earlier = loadPicture(u"earlier.jpg"_s, QSize(300, 400));
        QVERIFY(earlier);
        ShowZoom(form, earlier, screen);
        QVERIFY(form.Image1->message().isEmpty());
    }
    // Taken after any earlier ShowZoom, so the comparison below shows that the second call moved
    // nothing.
    const QRect before = form.frameGeometry();

    ShowZoom(form, picture, screen);

    // No message either: an unusable picture is ignored, not reported in the box.
    QVERIFY(form.Image1->message().isEmpty());
    QCOMPARE(form.isVisible(), shownBefore);
    QCOMPARE(form.frameGeometry(), before);
}

void tst_Zoom::fileGoneAfterLoading_data()
{
    QTest::addColumn<bool>("deleted");

    QTest::newRow("renamed") << false;
    QTest::newRow("deleted") << true;
}

void tst_Zoom::fileGoneAfterLoading()
{
    QFETCH(bool, deleted);
    const QString path = writePicture(u"Old title;2003-7-4.jpg"_s, QSize(2000, 1500));
    QVERIFY(!path.isEmpty());
    // Loaded directly rather than through loadPicture, so that the path is known and the file can
    // be removed or renamed afterwards.
    const Result<PictureRef> picture = m_loader.load(path, QSize(201, 201));
    QVERIFY2(picture.ok(), qPrintable(picture.error()));
    if (deleted)
        QVERIFY(QFile::remove(path));
    else
        QVERIFY(QFile::rename(path, m_dir.filePath(u"New title;2003-7-4.jpg"_s)));
    Form2 form;

    ShowZoom(form, *picture, screen);

    QVERIFY(form.Image1->message().isEmpty());
    QVERIFY(form.isVisible());
    // The full-size image is shown even though the file is gone: 2000 x 1500 fills the screen, so
    // the image is 691 high, where the thumbnail would be only 151.
    QCOMPARE(form.Image1->image().height(), form.Image1->height());
}

void tst_Zoom::failedDecodingShowsThumbnail()
{
    const QString path = writePicture(u"Broken later;2003-7-4.jpg"_s, QSize(2000, 1500));
    QVERIFY(!path.isEmpty());
    const Result<PictureRef> picture = m_loader.load(path, QSize(201, 201));
    QVERIFY2(picture.ok(), qPrintable(picture.error()));
    // The file the picture keeps open loses its contents.
    QFile file(path);
    // Truncating to zero bytes leaves the path in place but empty, so decoding at the shown size
    // fails after loading has already succeeded.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.close();
    Form2 form;

    ShowZoom(form, *picture, screen);

    QCOMPARE(form.Image1->message(), u"Only the thumbnail can be shown: the file is empty."_s);
    QVERIFY(form.isVisible());
    QCOMPARE(form.frameGeometry(), QRect(0, 0, 1024, 768));
    // The thumbnail is shown in place of the picture, and the message gives the reason.
    QCOMPARE(form.Image1->image(), (*picture)->thumbnail());
    // The box keeps the full-screen layout for the picture's 2000 x 1500 size, so the small
    // thumbnail is stretched to 922 x 691.
    QCOMPARE(form.Image1->size(), QSize(922, 691));
}

void tst_Zoom::pictureShownInPartSaysWhatIsMissing()
{
    const QByteArray jpeg =
        TestPictures::bytesOf(TestPictures::filled(QSize(400, 300), Qt::red), "jpeg");
    // The file keeps everything before the picture data and half of the data itself, so loading
    // succeeds and decoding runs out partway.
    const qsizetype dataStarts = TestPictures::jpegBeforeItsData(jpeg).size();
    const QString path = m_dir.filePath(u"cut.jpg"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(jpeg.left(dataStarts + (jpeg.size() - dataStarts) / 2));
    file.close();
    const Result<PictureRef> picture = m_loader.load(path, QSize(201, 201));
    QVERIFY2(picture.ok(), qPrintable(picture.error()));
    Form2 form;

    ShowZoom(form, *picture, screen);

    QVERIFY(form.isVisible());
    QCOMPARE(form.frameGeometry(), QRect(0, 0, 1024, 768));
    QCOMPARE(form.Image1->message(), u"Shown in part: the file ends before the picture does."_s);
    // The decoded image keeps the picture's full 400 x 300 size, although only part of it could be
    // read.
    QCOMPARE(form.Image1->image().size(), QSize(400, 300));
}

void tst_Zoom::showsThePictureUpright_data()
{
    // The shared rows give a format column and an orientation tag column, read by the test below.
    TestPictures::addOrientationRows();
}

// Whichever way it was stored, the picture is drawn upright, in a window of its upright shape.
void tst_Zoom::showsThePictureUpright()
{
    QFETCH(QByteArray, format);
    QFETCH(int, tag);
    const QString path = m_dir.filePath(u"turned."_s + QString::fromLatin1(format));
    QVERIFY(TestPictures::writeOriented(path, QSize(300, 450), tag, format));
    const Result<PictureRef> picture = m_loader.load(path, QSize(201, 201));
    QVERIFY2(picture.ok(), qPrintable(picture.error()));
    Form2 form;

    ShowZoom(form, *picture, screen);

    QVERIFY(form.Image1->message().isEmpty());
    // Upright, the picture is 300 x 450, so the window is 768 * 300 / 450 = 512 wide and centred
    // at (1024 - 512) / 2 = 256.
    QCOMPARE(form.frameGeometry(), QRect(256, 0, 512, 768));
    QCOMPARE(placementOf(*form.Image1),
             (ImagePlacement{fromTwips(384), fromTwips(230.4), fromTwips(6912), fromTwips(10368)}));
    // The decoded image has the upright shape, 300 x 450, whatever shape it was stored in.
    QCOMPARE(form.Image1->image().size(), QSize(300, 450));
    // The colour of each corner shows which way round the picture was drawn.
    QCOMPARE(TestPictures::cornerColours(form.Image1->grab().toImage()), u"red blue green white"_s);
}

QTEST_MAIN(tst_Zoom)
#include "tst_zoom.moc"
