// The windows the catalog window opens: the zoom view from its thumbnail and the About window
// from "About?".

#include "catalogfixture.h"

#include "form2.h"
#include "frmabout.h"
#include "imagebox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

namespace {

// Counts the requests to end the program that reach the application.
class QuitRequests : public QObject
{
public:
    QuitRequests() { QCoreApplication::instance()->installEventFilter(this); }

    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit)
            ++count;
        return false;
    }
};

} // namespace

class tst_OpenedWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void clickBeforeAnyPictureOpensNoWindow();
    void openHideReopen();
    void escapeClosesTheZoomAndGivesTheKeyboardBack();
    void zoomFollowsTheThumbnailOnlyWhenClicked();
    void zoomAfterTheFileWasRenamedBySaving();
    void zoomAfterAnotherProgramRenamedTheFile();
    void closingTheCatalogUnloadsTheZoom();

    void aboutOpensOnceAndComesForward();
    void aboutOutlivesTheCatalogWindow();

private:
    tarvik &openWith(const QStringList &names);
    void clickThumbnail(tarvik &window);
    void clickZoomedPicture(Form2 &zoom);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<CatalogFixture> m_fixture;
};

void tst_OpenedWindows::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_fixture = std::make_unique<CatalogFixture>();
}

void tst_OpenedWindows::cleanup()
{
    m_fixture.reset();
    m_folder.reset();
}

tarvik &tst_OpenedWindows::openWith(const QStringList &names)
{
    for (const QString &name : names) {
        const QSize size = name.startsWith(u"tall") ? QSize(300, 400) : QSize(400, 300);
        if (!writePicture(QDir(m_folder->path()).filePath(name), size))
            qWarning("could not write %s", qPrintable(name));
    }
    m_fixture->remember(m_folder->path());
    return m_fixture->open();
}

void tst_OpenedWindows::clickThumbnail(tarvik &window)
{
    QTest::mouseClick(window.Image1, Qt::LeftButton, {}, window.Image1->rect().center());
}

void tst_OpenedWindows::clickZoomedPicture(Form2 &zoom)
{
    QTest::mouseClick(zoom.Image1, Qt::LeftButton, {}, zoom.Image1->rect().center());
}

void tst_OpenedWindows::clickBeforeAnyPictureOpensNoWindow()
{
    tarvik &window = openWith({u"wide.jpg"_s});
    clickThumbnail(window);
    QVERIFY(window.zoomView());
    QVERIFY(!window.zoomView()->isVisible());
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

void tst_OpenedWindows::openHideReopen()
{
    tarvik &window = openWith({u"wide.jpg"_s});
    QVERIFY(clickFile(*window.File1, u"wide.jpg"_s));
    clickThumbnail(window);
    QPointer<Form2> zoom = window.zoomView();
    QVERIFY(zoom);
    QTRY_VERIFY(zoom->isVisible());
    QCOMPARE(zoom->windowTitle(), u"Click on image to close"_s);
    QCOMPARE(zoom->Image1->Picture(), window.Image1->Picture());
    // As wide as the screen, centred on it.
    const QRect screen = window.screen()->geometry();
    QCOMPARE(zoom->frameGeometry().width(), screen.width());
    QVERIFY(qAbs(zoom->frameGeometry().center().y() - screen.center().y()) <= 1);
    // The catalog window stays usable while the zoom is shown.
    QVERIFY(clickFile(*window.File1, u"wide.jpg"_s));

    clickZoomedPicture(*zoom);
    QTRY_VERIFY(!zoom->isVisible());
    clickThumbnail(window);
    QCOMPARE(window.zoomView(), zoom.data());
    QTRY_VERIFY(zoom->isVisible());
}

void tst_OpenedWindows::escapeClosesTheZoomAndGivesTheKeyboardBack()
{
    tarvik &window = openWith({u"a.jpg"_s, u"b.jpg"_s});
    QVERIFY(clickFile(*window.File1, u"a.jpg"_s));
    QTRY_VERIFY(window.Image1->Picture());
    clickThumbnail(window);
    QPointer<Form2> zoom = window.zoomView();
    QVERIFY(zoom);
    QVERIFY(QTest::qWaitForWindowActive(zoom));

    QTest::keyClick(zoom->windowHandle(), Qt::Key_Escape);
    QVERIFY(!zoom->isVisible());
    // The catalog window has the keyboard again, in the list it was clicked in.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), window.File1);
    QTest::keyClick(window.windowHandle(), Qt::Key_Down);
    QCOMPARE(window.filename->text(), u"b"_s);
}

void tst_OpenedWindows::zoomFollowsTheThumbnailOnlyWhenClicked()
{
    tarvik &window = openWith({u"tall.jpg"_s, u"wide.jpg"_s});
    QVERIFY(clickFile(*window.File1, u"wide.jpg"_s));
    clickThumbnail(window);
    Form2 *zoom = window.zoomView();
    QTRY_VERIFY(zoom && zoom->isVisible());
    const PictureRef wide = zoom->Image1->Picture();

    QVERIFY(clickFile(*window.File1, u"tall.jpg"_s));
    QTRY_VERIFY(window.Image1->Picture());
    QCOMPARE(zoom->Image1->Picture(), wide);
    clickThumbnail(window);
    QCOMPARE(zoom->Image1->Picture(), window.Image1->Picture());
    QVERIFY(zoom->Image1->Picture() != wide);
    // Laid out afresh: as high as the screen now.
    QCOMPARE(zoom->frameGeometry().height(), window.screen()->geometry().height());
}

void tst_OpenedWindows::zoomAfterTheFileWasRenamedBySaving()
{
    tarvik &window = openWith({u"wide.jpg"_s});
    QVERIFY(clickFile(*window.File1, u"wide.jpg"_s));
    clickThumbnail(window);
    Form2 *zoom = window.zoomView();
    QTRY_VERIFY(zoom && zoom->isVisible());

    // Saved while zoomed: the file gets its record name and is selected again, being the only one.
    QTest::mouseClick(window.update, Qt::LeftButton);
    QCOMPARE(namesIn(m_folder->path()).size(), 1);
    QVERIFY(namesIn(m_folder->path()).first().startsWith(u"wide;"_s));
    QTRY_VERIFY(window.Image1->Picture());
    clickThumbnail(window);
    QCOMPARE(zoom->Image1->Picture(), window.Image1->Picture());
    QVERIFY(zoom->Image1->image().width() > 201);
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

void tst_OpenedWindows::zoomAfterAnotherProgramRenamedTheFile()
{
    tarvik &window = openWith({u"wide.jpg"_s});
    QVERIFY(clickFile(*window.File1, u"wide.jpg"_s));
    // Shown before the other program renames it.
    QTRY_VERIFY(window.Image1->Picture());
    QVERIFY(QFile::rename(QDir(m_folder->path()).filePath(u"wide.jpg"_s),
                          QDir(m_folder->path()).filePath(u"elsewhere.jpg"_s)));
    clickThumbnail(window);
    Form2 *zoom = window.zoomView();
    QTRY_VERIFY(zoom && zoom->isVisible());
    // Decoded anew for the screen from the file as it was opened.
    QVERIFY(zoom->Image1->image().width() > 201);
    QVERIFY(m_fixture->reporter.messages.isEmpty());
}

void tst_OpenedWindows::closingTheCatalogUnloadsTheZoom()
{
    tarvik &window = openWith({u"wide.jpg"_s});
    QVERIFY(clickFile(*window.File1, u"wide.jpg"_s));
    clickThumbnail(window);
    QPointer<Form2> zoom = window.zoomView();
    QTRY_VERIFY(zoom && zoom->isVisible());
    clickZoomedPicture(*zoom);
    QTRY_VERIFY(!zoom->isVisible());

    QVERIFY(window.close());
    QVERIFY(!zoom);
    QVERIFY(!window.zoomView());
}

void tst_OpenedWindows::aboutOpensOnceAndComesForward()
{
    tarvik &window = openWith({u"wide.jpg"_s});
    QTest::mouseClick(window.Label8, Qt::LeftButton, {}, window.Label8->rect().center());
    QPointer<frmAbout> about = window.aboutWindow();
    QVERIFY(about);
    QTRY_VERIFY(about->isVisible());
    QCOMPARE(about->lblVersion->text(), u"Version 0.5.0"_s);
    QCOMPARE(about->parentWidget(), nullptr);

    QTest::mouseClick(window.Label8, Qt::LeftButton, {}, window.Label8->rect().center());
    QCOMPARE(window.aboutWindow(), about.data());
    QCOMPARE(window.findChildren<frmAbout *>().size(), 0);
    int aboutWindows = 0;
    for (QWidget *topLevel : QApplication::topLevelWidgets())
        aboutWindows += qobject_cast<frmAbout *>(topLevel) != nullptr;
    QCOMPARE(aboutWindows, 1);

    // The catalog window stays usable meanwhile.
    QVERIFY(clickFile(*window.File1, u"wide.jpg"_s));

    // Closed with Escape; the next click opens a new one.
    QTest::keyClick(about, Qt::Key_Escape);
    QTRY_VERIFY(!about);
    QTest::mouseClick(window.Label8, Qt::LeftButton, {}, window.Label8->rect().center());
    QVERIFY(window.aboutWindow());
}

void tst_OpenedWindows::aboutOutlivesTheCatalogWindow()
{
    tarvik &window = openWith({u"wide.jpg"_s});
    QTest::mouseClick(window.Label8, Qt::LeftButton, {}, window.Label8->rect().center());
    QPointer<frmAbout> about = window.aboutWindow();
    QTRY_VERIFY(about && about->isVisible());

    // The program ends with its last window: not with the catalog window while About is open.
    // Qt ends a program with its last window only in the application's event loop, so the steps
    // run there, as in the program.
    QuitRequests quitRequests;
    bool aboutOpenAfterTheCatalogClosed = false;
    QTimer::singleShot(0, &window, [&] {
        // Should the program not end by itself, the loop is left anyway, and the checks fail.
        const auto leave = qScopeGuard([&quitRequests] {
            if (quitRequests.count == 0)
                QCoreApplication::exit(1);
        });
        window.close();
        // Closing the last window posts the request: delivered here, if there is one.
        QCoreApplication::sendPostedEvents();
        aboutOpenAfterTheCatalogClosed = quitRequests.count == 0 && about && about->isVisible();
        if (about)
            QTest::mouseClick(about->cmdOK, Qt::LeftButton);
        QTRY_COMPARE(quitRequests.count, 1);
    });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(aboutOpenAfterTheCatalogClosed);
    QCOMPARE(quitRequests.count, 1);
    QTRY_VERIFY(!about);
}

QTEST_MAIN(tst_OpenedWindows)
#include "tst_openedwindows.moc"
