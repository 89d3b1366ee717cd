// The message box that reports a failure: a long file name wraps inside it, the box stays within
// the screen and every character of the message stays on show. Boxes are shown without exec(),
// as report() would show them, and closed again.

#include "applicationtitle.h"
#include "messageboxreporter.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A failure message as the file service words it, naming `name`.
QString renameFailure(const QString &name)
{
    return u"\"%1\" could not be renamed: a file of that name already exists."_s.arg(name);
}

// A record name of `bytes` UTF-8 bytes made of `unit` repeated, ending in ".jpg".
QString nameOfBytes(int bytes, const QString &unit)
{
    const int unitBytes = int(unit.toUtf8().size());
    return unit.repeated((bytes - 4) / unitBytes) + u".jpg"_s;
}

constexpr QChar zeroWidthSpace(0x200B);

} // namespace

class tst_MessageBoxReporter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineBreaks_data();
    void lineBreaks();
    void longNamesWrapInsideTheBox_data();
    void longNamesWrapInsideTheBox();
    void boxIsAWarningWithOk();
};

void tst_MessageBoxReporter::lineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const QString z(zeroWidthSpace);
    QTest::newRow("short words stay")
        << u"a short message, as most are"_s << u"a short message, as most are"_s;
    QTest::newRow("a run of 24 stays") << QString(24, u'x') << QString(24, u'x');
    QTest::newRow("a run of 25 breaks between every character")
        << u"a "_s + QString(25, u'x') + u" b"_s
        << u"a "_s + QStringList(25, u"x"_s).join(z) + u" b"_s;
    QTest::newRow("blanks and line ends are kept")
        << u"one\n"_s + QString(25, u'y') + u"\ttwo"_s
        << u"one\n"_s + QStringList(25, u"y"_s).join(z) + u"\ttwo"_s;
    // An accent and the letter it sits on, and a surrogate pair, are never parted.
    QTest::newRow("graphemes stay whole")
        << u"e\u0301"_s.repeated(25) << QStringList(25, u"e\u0301"_s).join(z);
    QTest::newRow("surrogate pairs stay whole")
        << u"\U0001F600"_s.repeated(25) << QStringList(25, u"\U0001F600"_s).join(z);
    QTest::newRow("empty") << QString() << QString();
}

void tst_MessageBoxReporter::lineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(WithLineBreaks(text), expected);
}

void tst_MessageBoxReporter::longNamesWrapInsideTheBox_data()
{
    QTest::addColumn<QString>("message");

    QTest::newRow("a short message") << renameFailure(u"IMG_0001.JPG"_s);
    QTest::newRow("a name of 255 bytes") << renameFailure(nameOfBytes(255, u"x"_s));
    QTest::newRow("a record name of 255 bytes")
        << renameFailure(nameOfBytes(255, u"Harbour;2003-7-4;Bay;Boats_coming_in;boats;sea;"_s));
    QTest::newRow("a name of 255 bytes in Japanese")
        << renameFailure(nameOfBytes(255, u"\u6E2F"_s));
    QTest::newRow("a run longer than any name") << renameFailure(QString(2000, u'w'));
}

void tst_MessageBoxReporter::longNamesWrapInsideTheBox()
{
    QFETCH(QString, message);
    QWidget window;
    window.resize(521, 550);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MessageBoxReporter reporter(&window);

    const std::unique_ptr<QMessageBox> box = reporter.messageBox(message);
    QVERIFY(box);
    // Shown as exec() shows it, without waiting for an answer.
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));

    const QRect screen = box->screen()->availableGeometry();
    QVERIFY2(
        box->frameGeometry().width() <= screen.width(),
        qPrintable(
            u"%1 wide on a screen of %2"_s.arg(box->frameGeometry().width()).arg(screen.width())));
    auto *label = box->findChild<QLabel *>(u"qt_msgbox_label"_s);
    QVERIFY(label);
    // Every line fits the label's width, and the label is tall enough for all of them.
    QVERIFY2(label->minimumSizeHint().width() <= label->width(),
             qPrintable(
                 u"the text needs %1, the label is %2 wide"_s.arg(label->minimumSizeHint().width())
                     .arg(label->width())));
    QVERIFY(label->heightForWidth(label->width()) <= label->height());
    QVERIFY(box->rect().contains(label->geometry()));
    // The words are the message's own; only invisible break opportunities were added.
    QCOMPARE(QString(label->text()).remove(zeroWidthSpace), message);
    box->close();
}

void tst_MessageBoxReporter::boxIsAWarningWithOk()
{
    MessageBoxReporter reporter;
    const std::unique_ptr<QMessageBox> box = reporter.messageBox(u"failed"_s);
    QCOMPARE(box->windowTitle(), ApplicationTitle());
    QCOMPARE(box->icon(), QMessageBox::Warning);
    QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box->text(), u"failed"_s);
}

QTEST_MAIN(tst_MessageBoxReporter)
#include "tst_messageboxreporter.moc"
