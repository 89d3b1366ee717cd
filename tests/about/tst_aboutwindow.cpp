// The About window itself: its captions, its layout, its frame and the ways it closes.

#include "aboutfixture.h"
#include "fakesysteminformation.h"
#include "frmabout.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

// Each test builds a fresh About window over a fake system-information tool, a recording launcher
// and a recording reporter.
class TestAboutWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void showsTitleVersionAndNotice();
    void versionLine_data();
    void versionLine();
    void controlsArePlaced_data();
    void controlsArePlaced();
    void separatorIsEtched();
    void isAFixedDialogWithoutOwner();
    void closes_data();
    void closes();
    void staysOpenWhenAnotherWindowCloses();

private:
    QPointer<frmAbout> openAbout();

    std::unique_ptr<FakeSystemInformation> m_systemInformation;
    std::unique_ptr<RecordingLauncher> m_launcher;
    std::unique_ptr<RecordingReporter> m_reporter;
    QPointer<frmAbout> m_about;
};

// The metadata is reset before every test because versionLine changes the application version. New
// fakes keep one test's records out of the next.
void TestAboutWindow::init()
{
    setApplicationMetadata();
    m_systemInformation = std::make_unique<FakeSystemInformation>();
    m_launcher = std::make_unique<RecordingLauncher>();
    m_reporter = std::make_unique<RecordingReporter>();
}

void TestAboutWindow::cleanup()
{
    // If the window already deleted itself, as in the closes tests, the QPointer is null and the
    // delete does nothing. Otherwise it removes the window the test left open.
    delete m_about;
}

QPointer<frmAbout> TestAboutWindow::openAbout()
{
    // The window is kept in m_about so that cleanup deletes it even when a check fails partway
    // through a test.
    m_about = new frmAbout({*m_systemInformation, *m_launcher, *m_reporter});
    m_about->show();
    // Returns null when the window never appears, so the caller's QVERIFY fails instead of
    // checking a window that was not shown.
    if (!QTest::qWaitForWindowExposed(m_about))
        return nullptr;
    return m_about;
}

void TestAboutWindow::showsTitleVersionAndNotice()
{
    const QPointer<frmAbout> about = openAbout();
    QVERIFY(about);

    QCOMPARE(about->windowTitle(), u"About Tarvik Catalog"_s);
    QCOMPARE(about->lblTitle->text(), u"Tarvik Catalog"_s);
    QCOMPARE(about->lblVersion->text(), u"Version 0.5.0"_s);
    const QString opening = u"Tarvik Catalog tool facilitates embedding of extended photo "
                            "information in the names of your files.  "_s;
    QVERIFY2(about->lblDescription->text().startsWith(opening),
             qPrintable(about->lblDescription->text()));
    // The description must go more than 20 characters past its opening, so a label cut after the
    // first sentence fails.
    QVERIFY(about->lblDescription->text().size() > opening.size() + 20);
    QVERIFY(!about->lblDisclaimer->text().isEmpty());
    QCOMPARE(about->cmdOK->text(), u"OK"_s);
    QCOMPARE(about->cmdSysInfo->text(), u"&System Info..."_s);
    QVERIFY(about->picIcon->pixmap().isNull());
    QCOMPARE(about->Picture1->pixmap().size(), QSize(40, 40));
    // Every text of the window fits its box.
    for (const QLabel *label :
         {about->lblTitle, about->lblVersion, about->lblDescription, about->lblDisclaimer}) {
        // heightForWidth at the label's own width is the height the wrapped text needs. Any more
        // than the label's height means the text is clipped.
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                 qPrintable(label->objectName()));
    }
}

void TestAboutWindow::versionLine_data()
{
    QTest::addColumn<QString>("applicationVersion");
    QTest::addColumn<QString>("expected");

    QTest::newRow("this release") << u"0.5.0"_s << u"Version 0.5.0"_s;
    QTest::newRow("numbers of two digits") << u"1.12.30"_s << u"Version 1.12.30"_s;
    // A version of two parts is shown with a third part of 0.
    QTest::newRow("no revision") << u"2.1"_s << u"Version 2.1.0"_s;
}

void TestAboutWindow::versionLine()
{
    QFETCH(QString, applicationVersion);
    QFETCH(QString, expected);

    // Set after init's metadata, so the window reads this row's version.
    QApplication::setApplicationVersion(applicationVersion);
    const QPointer<frmAbout> about = openAbout();
    QVERIFY(about);
    QCOMPARE(about->lblVersion->text(), expected);
}

void TestAboutWindow::controlsArePlaced_data()
{
    QTest::addColumn<QString>("name");
    // Left, top, width and height in pixels of a 96 dpi screen, 15 twips to the pixel.
    QTest::addColumn<QRect>("geometry");

    // For example, a left of 16 pixels is 240 twips at 15 twips to the pixel.
    QTest::newRow("picIcon") << u"picIcon"_s << QRect(16, 16, 36, 36);
    QTest::newRow("lblTitle") << u"lblTitle"_s << QRect(70, 16, 259, 32);
    QTest::newRow("lblVersion") << u"lblVersion"_s << QRect(72, 56, 259, 15);
    QTest::newRow("lblDescription") << u"lblDescription"_s << QRect(70, 75, 259, 78);
    QTest::newRow("Picture1") << u"Picture1"_s << QRect(8, 112, 41, 41);
    QTest::newRow("lblDisclaimer") << u"lblDisclaimer"_s << QRect(17, 175, 258, 55);
    QTest::newRow("cmdOK") << u"cmdOK"_s << QRect(283, 175, 84, 23);
    QTest::newRow("cmdSysInfo") << u"cmdSysInfo"_s << QRect(284, 205, 83, 23);
}

void TestAboutWindow::controlsArePlaced()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);

    const QPointer<frmAbout> about = openAbout();
    QVERIFY(about);
    // The expected rectangles hold only at 96 dpi, so the screen's logical dpi is checked first.
    QCOMPARE(about->logicalDpiX(), 96);
    QCOMPARE(about->logicalDpiY(), 96);
    const auto *control = about->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
}

void TestAboutWindow::separatorIsEtched()
{
    const QPointer<frmAbout> about = openAbout();
    QVERIFY(about);
    // The etched separator is made of two frames sharing the name Line1.
    QCOMPARE(about->findChildren<QFrame *>(u"Line1"_s).size(), 2);

    // A gray line from 6 to 376 pixels, with a white line two pixels wide below it.
    const QImage window = about->grab().toImage();
    // Row 163 is gray from x 6 to x 376, and rows 164 and 165 are white. The checks at row 162,
    // row 166 and x 378 pin the edges, so a thicker or longer line fails.
    QCOMPARE(window.pixelColor(6, 163), QColor(0x80, 0x80, 0x80));
    QCOMPARE(window.pixelColor(376, 163), QColor(0x80, 0x80, 0x80));
    QCOMPARE(window.pixelColor(200, 164), QColor(Qt::white));
    QCOMPARE(window.pixelColor(200, 165), QColor(Qt::white));
    QCOMPARE_NE(window.pixelColor(200, 162), QColor(0x80, 0x80, 0x80));
    QCOMPARE_NE(window.pixelColor(200, 166), QColor(Qt::white));
    QCOMPARE_NE(window.pixelColor(378, 163), QColor(0x80, 0x80, 0x80));
}

void TestAboutWindow::isAFixedDialogWithoutOwner()
{
    const QPointer<frmAbout> about = openAbout();
    QVERIFY(about);

    QCOMPARE(about->parentWidget(), nullptr);
    // Not modal, so other windows of the application still take input while it is open.
    QVERIFY(!about->isModal());
    QCOMPARE(about->size(), QSize(382, 237));
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(about->minimumSize(), about->maximumSize());
    const Qt::WindowFlags flags = about->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // A tool window is the one kind that a window without an owner keeps out of the task bar.
    QCOMPARE(about->windowType(), Qt::Tool);
}

void TestAboutWindow::closes_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("Return") << u"Return"_s;
    QTest::newRow("Enter") << u"Enter"_s;
    QTest::newRow("Escape") << u"Escape"_s;
    QTest::newRow("Escape from System Info") << u"Escape from System Info"_s;
    QTest::newRow("OK click") << u"OK click"_s;
    QTest::newRow("window closed") << u"window closed"_s;
}

void TestAboutWindow::closes()
{
    QFETCH(QString, how);

    const QPointer<frmAbout> about = openAbout();
    QVERIFY(about);
    about->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(about));
    // Focus starts on OK, so the keys below go to OK first.
    QCOMPARE(QApplication::focusWidget(), about->cmdOK);

    if (how == "Return"_L1) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else if (how == "Enter"_L1) {
        // The keypad Enter key is sent with KeypadModifier, as a real keypad press arrives.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    } else if (how == "Escape"_L1) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else if (how == "Escape from System Info"_L1) {
        // Tab moves focus from OK to System Info. Escape pressed there must still close the window
        // rather than press the focused button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), about->cmdSysInfo);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else if (how == "OK click"_L1) {
        QTest::mouseClick(about->cmdOK, Qt::LeftButton);
    } else {
        // close() returns true only when the window accepted the close.
        QVERIFY(about->close());
    }

    // The window must delete itself once closed. QTRY_VERIFY waits for the deferred deletion to
    // null the QPointer.
    QTRY_VERIFY(about.isNull());
    // No way of closing may report a message or start a program.
    QVERIFY(m_reporter->messages.isEmpty());
    QVERIFY(m_launcher->started.isEmpty());
}

void TestAboutWindow::staysOpenWhenAnotherWindowCloses()
{
    QWidget other;
    other.setWindowTitle(u"Tarvik Catalog"_s);
    other.resize(200, 100);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    const QPointer<frmAbout> about = openAbout();
    QVERIFY(about);

    QVERIFY(other.close());
    // Delivers the events that follow the other window's close before the About window is checked.
    QApplication::processEvents();

    QVERIFY(about);
    QVERIFY(about->isVisible());
    // Still answering: "System Info..." reports, OK closes.
    QTest::mouseClick(about->cmdSysInfo, Qt::LeftButton);
    // With init's fake tool, the click starts nothing and reports this text, which is also
    // frmAbout::unavailableMessage().
    QCOMPARE(m_reporter->messages,
             QStringList{u"System Information Is Unavailable At This Time"_s});
    QCOMPARE(frmAbout::unavailableMessage(), m_reporter->messages.first());
    QVERIFY(about->isVisible());
    QTest::mouseClick(about->cmdOK, Qt::LeftButton);
    QTRY_VERIFY(about.isNull());
}

// Creates the QApplication that widgets need and runs each slot, with init and cleanup around
// every test.
QTEST_MAIN(TestAboutWindow)
#include "tst_aboutwindow.moc"
