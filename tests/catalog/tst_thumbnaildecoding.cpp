// Walking through a folder while thumbnails decode on a thread of their own: the record and the
// size come at once, and the thumbnail box shows the selected picture or nothing, however the
// decodes of the pictures passed over end.

#include "catalogfixture.h"
#include "heldpictureloader.h"

#include "displaymessages.h"
#include "form2.h"
#include "imagebox.h"
#include "picturemessages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <thread>

namespace {

const QString first = u"alpha;2001-1-1;Hill;first.jpg"_s;
const QString second = u"beta;2002-2-2;Lake;second.jpg"_s;
const QString third = u"gamma;2003-3-3;Wood;third.jpg"_s;

// The names of the files whose pictures the thumbnail box held, and the reasons it gave for those
// it could not show, looked at before every event the application delivers: what was there even
// between two events is seen.
class ShownPictures : public QObject
{
public:
    ShownPictures(const ImageBox &box, const HeldPictureLoader &loader)
        : m_box(box), m_loader(loader)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~ShownPictures() override { QCoreApplication::instance()->removeEventFilter(this); }

    QStringList names()
    {
        look();
        QStringList sorted(m_names.cbegin(), m_names.cend());
        sorted.sort();
        return sorted;
    }

    bool eventFilter(QObject *, QEvent *) override
    {
        look();
        return false;
    }

private:
    void look()
    {
        if (const PictureRef picture = m_box.Picture())
            m_names.insert(m_loader.nameOf(picture.get()));
        // What a picture that cannot be shown says in its place counts as shown as well.
        if (!m_box.message().isEmpty())
            m_names.insert(m_box.message());
    }

    const ImageBox &m_box;
    const HeldPictureLoader &m_loader;
    QSet<QString> m_names;
};

} // namespace

class tst_ThumbnailDecoding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void onlyTheSelectedPictureIsShown_data();
    void onlyTheSelectedPictureIsShown();
    void aPictureSelectedAgainIsDecodedOnceMore();
    void aBrokenPictureSaysWhyWhenItsDecodeEnds();
    void theSizeComesAtOnceAsThePictureIsSeen_data();
    void theSizeComesAtOnceAsThePictureIsSeen();
    void savingWhileDecodingShowsTheNextPicture();
    void zoomingWhileDecodingZoomsTheSelectedPicture();
    void closingWhileDecodingOpensNoZoom();
    void destroyingWhileDecoding();

private:
    QString folder() const { return m_folder->path(); }
    QString nameShown() const
    {
        return m_loader->nameOf(m_fixture->window->Image1->Picture().get());
    }
    // The window over the three pictures, the file list with the focus and nothing selected.
    tarvik &open();
    // Selects the first picture with a click, as a walk through the folder begins.
    void selectFirst();
    // The window with the first picture selected, its decode begun and held.
    tarvik &openDecodingFirst();
    // Selects the next picture with the Down key, as a user walking the folder does.
    void pressDown();

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<CatalogFixture> m_fixture;
    std::unique_ptr<HeldPictureLoader> m_loader;
};

void tst_ThumbnailDecoding::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_fixture = std::make_unique<CatalogFixture>();
    m_loader = std::make_unique<HeldPictureLoader>(m_fixture->pictures);
    m_fixture->loader = m_loader.get();
    // Each of its own shape, so that the size label tells them apart.
    QVERIFY(writePicture(QDir(folder()).filePath(first), QSize(80, 60)));
    QVERIFY(writePicture(QDir(folder()).filePath(second), QSize(60, 90)));
    QVERIFY(writePicture(QDir(folder()).filePath(third), QSize(70, 70)));
}

void tst_ThumbnailDecoding::cleanup()
{
    // A decode still held would keep the window from closing.
    m_loader->releaseAll();
    m_fixture.reset();
    m_loader.reset();
    m_folder.reset();
}

tarvik &tst_ThumbnailDecoding::open()
{
    m_fixture->remember(folder());
    tarvik &window = m_fixture->open();
    window.File1->setFocus(Qt::OtherFocusReason);
    return window;
}

void tst_ThumbnailDecoding::selectFirst()
{
    QVERIFY(clickFile(*m_fixture->window->File1, first));
}

tarvik &tst_ThumbnailDecoding::openDecodingFirst()
{
    m_loader->hold(first);
    tarvik &window = open();
    selectFirst();
    if (!QTest::qWaitFor([this] { return m_loader->started(first) == 1; }))
        qWarning("the first picture's decode did not begin");
    return window;
}

void tst_ThumbnailDecoding::pressDown()
{
    QTest::keyClick(m_fixture->window->File1, Qt::Key_Down);
}

void tst_ThumbnailDecoding::onlyTheSelectedPictureIsShown_data()
{
    QTest::addColumn<bool>("passedOverEndsFirst");
    QTest::newRow("the picture passed over ends first") << true;
    QTest::newRow("the selected picture ends first") << false;
}

void tst_ThumbnailDecoding::onlyTheSelectedPictureIsShown()
{
    QFETCH(bool, passedOverEndsFirst);
    m_loader->hold(second);
    tarvik &window = openDecodingFirst();
    ShownPictures shown(*window.Image1, *m_loader);
    pressDown();
    // The record and the size at once, and nothing of the picture passed over.
    QCOMPARE(window.File1->List(window.File1->ListIndex()), second);
    QCOMPARE(window.filename->text(), u"beta"_s);
    QCOMPARE(window.lblsize->text(), u"60 x 90"_s);
    QVERIFY(!window.Image1->Picture());
    QVERIFY(window.Image1->message().isEmpty());

    if (passedOverEndsFirst) {
        m_loader->release(first);
        QTRY_COMPARE(m_loader->finished(first), 1);
        m_loader->release(second);
    } else {
        m_loader->release(second);
        m_loader->release(first);
    }
    QTRY_COMPARE(nameShown(), second);
    QCOMPARE(m_loader->finished(first), 1);
    QCOMPARE(shown.names(), QStringList{second});
    QCOMPARE(window.lblsize->text(), u"60 x 90"_s);
    QCOMPARE(window.Image1->image().size(), QSize(60, 90));
}

void tst_ThumbnailDecoding::aPictureSelectedAgainIsDecodedOnceMore()
{
    tarvik &window = openDecodingFirst();
    ShownPictures shown(*window.Image1, *m_loader);
    pressDown();
    QTest::keyClick(window.File1, Qt::Key_Up);
    QCOMPARE(window.filename->text(), u"alpha"_s);
    QCOMPARE(window.lblsize->text(), u"80 x 60"_s);
    QVERIFY(!window.Image1->Picture());

    m_loader->release(first);
    QTRY_COMPARE(nameShown(), first);
    QTRY_VERIFY(!window.thumbnailDecoding());
    // The picture passed over waited behind the first decode and was never started.
    QCOMPARE(m_loader->started(second), 0);
    QCOMPARE(m_loader->finished(first), 2);
    QCOMPARE(shown.names(), QStringList{first});
}

void tst_ThumbnailDecoding::aBrokenPictureSaysWhyWhenItsDecodeEnds()
{
    const QString broken = u"broken;2004-4-4;Cellar;no picture.jpg"_s;
    QVERIFY(writeText(QDir(folder()).filePath(broken), "this is not a picture"));
    m_loader->hold(broken);
    tarvik &window = open();
    QVERIFY(clickFile(*window.File1, broken));
    // The record at once, the size the header cannot give, and no reason before the decode ends.
    QCOMPARE(window.filename->text(), u"broken"_s);
    QCOMPARE(window.lblsize->text(), DisplayMessages::pictureSizeUnknown());
    QVERIFY(window.Image1->message().isEmpty());

    m_loader->release(broken);
    QTRY_COMPARE(window.Image1->message(),
                 DisplayMessages::cannotShowPicture(PictureMessages::notAPicture()));
    QVERIFY(!window.Image1->Picture());
    QCOMPARE(window.lblsize->text(), DisplayMessages::pictureSizeUnknown());
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

void tst_ThumbnailDecoding::theSizeComesAtOnceAsThePictureIsSeen_data()
{
    TestPictures::addOrientationRows();
}

void tst_ThumbnailDecoding::theSizeComesAtOnceAsThePictureIsSeen()
{
    QFETCH(QByteArray, format);
    QFETCH(int, tag);
    const QString name =
        u"turned;2006-6-6;Shore;%1.%2"_s.arg(tag).arg(format == "tiff" ? u"tif"_s : u"jpg"_s);
    // Seen upright at 300 x 450, whichever way it is stored.
    QVERIFY(
        TestPictures::writeOriented(QDir(folder()).filePath(name), QSize(300, 450), tag, format));
    m_loader->hold(name);
    tarvik &window = open();
    QVERIFY(clickFile(*window.File1, name));
    QCOMPARE(window.lblsize->text(), u"300 x 450"_s);
    QVERIFY(!window.Image1->Picture());

    m_loader->release(name);
    QTRY_COMPARE(nameShown(), name);
    QCOMPARE(window.lblsize->text(), u"300 x 450"_s);
    QVERIFY(window.Image1->Width() < window.Image1->Height());
}

void tst_ThumbnailDecoding::savingWhileDecodingShowsTheNextPicture()
{
    tarvik &window = openDecodingFirst();
    ShownPictures shown(*window.Image1, *m_loader);
    window.picdescription->setFocus(Qt::OtherFocusReason);
    window.picdescription->selectAll();
    typeText(window.picdescription, u"at noon"_s);
    QTest::keyClick(window.picdescription, Qt::Key_Return);

    // Saved while the thumbnail was still decoding; the next picture is selected.
    const QString saved = u"alpha;2001-1-1;Hill;at noon.jpg"_s;
    QCOMPARE(namesIn(folder()), (QStringList{saved, second, third}));
    QCOMPARE(window.File1->List(window.File1->ListIndex()), second);
    QCOMPARE(window.filename->text(), u"beta"_s);
    QVERIFY(m_fixture->reporter.messages.isEmpty());

    m_loader->release(first);
    QTRY_COMPARE(nameShown(), second);
    QCOMPARE(m_loader->finished(first), 1);
    QCOMPARE(shown.names(), QStringList{second});
}

void tst_ThumbnailDecoding::zoomingWhileDecodingZoomsTheSelectedPicture()
{
    tarvik &window = open();
    selectFirst();
    QTRY_COMPARE(nameShown(), first);

    m_loader->hold(second);
    pressDown();
    QTRY_COMPARE(m_loader->started(second), 1);
    QTest::mouseClick(window.Image1, Qt::LeftButton, {}, window.Image1->rect().center());
    QVERIFY(!window.zoomView() || !window.zoomView()->isVisible());

    m_loader->release(second);
    QTRY_VERIFY(window.zoomView() && window.zoomView()->isVisible());
    QCOMPARE(m_loader->nameOf(window.zoomView()->Image1->Picture().get()), second);
    QCOMPARE(nameShown(), second);
}

void tst_ThumbnailDecoding::closingWhileDecodingOpensNoZoom()
{
    tarvik &window = openDecodingFirst();
    QTest::mouseClick(window.Image1, Qt::LeftButton, {}, window.Image1->rect().center());
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());

    m_loader->release(first);
    QTRY_VERIFY(!window.thumbnailDecoding());
    QVERIFY(!window.zoomView());
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

void tst_ThumbnailDecoding::destroyingWhileDecoding()
{
    openDecodingFirst();

    // Let go from another thread, while or before the window waits for the decode it started.
    std::thread releaser([this] { m_loader->release(first); });
    m_fixture->window.reset();
    releaser.join();
    QCOMPARE(m_loader->finished(first), 1);
}

QTEST_MAIN(tst_ThumbnailDecoding)
#include "tst_thumbnaildecoding.moc"
