// The windows' captions as the window system shows them. X11 and Wayland append the application's
// display name to a window's title; the program's own setup sets none, so every caption reads as
// its window sets it.

#include "applicationsetup.h"
#include "catalogfixture.h"

#include "form2.h"
#include "frmabout.h"
#include "imagebox.h"

#include <QGuiApplication>
#include <QLabel>
#include <QWindow>

namespace {

enum class Opened
{
    Catalog,
    Zoom,
    About,
};

// Whether the application has a display name of its own; without one Qt gives the application's
// name in its place.
bool hasOwnDisplayName()
{
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(u"another name"_s);
    const bool own =
        QGuiApplication::applicationDisplayName() != QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(name);
    return own;
}

// The caption X11 and Wayland show for `widget`: the title its window hands the platform, followed
// by the display name when the application has one and the title does not end with it already.
QString shownCaption(const QWidget &widget)
{
    const QString title = widget.windowHandle()->title();
    const QString displayName = QGuiApplication::applicationDisplayName();
    if (!hasOwnDisplayName() || title.endsWith(displayName))
        return title;
    return title + u" \u2014 "_s + displayName;
}

} // namespace

Q_DECLARE_METATYPE(Opened)

class tst_WindowTitles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void noDisplayNameToAppend();
    void iconTravelsWithTheProgram();
    void captions_data();
    void captions();
};

void tst_WindowTitles::initTestCase()
{
    DescribeApplication();
}

void tst_WindowTitles::noDisplayNameToAppend()
{
    QVERIFY(!hasOwnDisplayName());
    QCOMPARE(QGuiApplication::applicationDisplayName(), u"tarvik"_s);
}

void tst_WindowTitles::iconTravelsWithTheProgram()
{
    QVERIFY(!QGuiApplication::windowIcon().pixmap(QSize(32, 32)).isNull());
}

void tst_WindowTitles::captions_data()
{
    QTest::addColumn<Opened>("opened");
    QTest::addColumn<QString>("caption");

    QTest::newRow("catalog window") << Opened::Catalog << u"Tarvik tool"_s;
    QTest::newRow("zoom view") << Opened::Zoom << u"Click on image to close"_s;
    QTest::newRow("About window") << Opened::About << u"About Tarvik Catalog"_s;
}

void tst_WindowTitles::captions()
{
    QFETCH(Opened, opened);
    QFETCH(QString, caption);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(writePicture(QDir(folder.path()).filePath(u"wide.jpg"_s), QSize(400, 300)));
    CatalogFixture fixture;
    fixture.remember(folder.path());
    tarvik &window = fixture.open();
    QWidget *shown = &window;
    if (opened == Opened::Zoom) {
        QVERIFY(clickFile(*window.File1, u"wide.jpg"_s));
        QTest::mouseClick(window.Image1, Qt::LeftButton, {}, window.Image1->rect().center());
        shown = window.zoomView();
    } else if (opened == Opened::About) {
        QTest::mouseClick(window.Label8, Qt::LeftButton, {}, window.Label8->rect().center());
        shown = window.aboutWindow();
    }
    QVERIFY(shown);
    QTRY_VERIFY(shown->isVisible() && shown->windowHandle());

    QCOMPARE(shown->windowTitle(), caption);
    QCOMPARE(shownCaption(*shown), caption);
}

QTEST_MAIN(tst_WindowTitles)
#include "tst_windowtitles.moc"
