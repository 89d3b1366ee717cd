#pragma once

// What the About window tests share: the application's metadata, a reporter that keeps the
// messages, the real launcher with a record of what it started, small real programs that leave a
// marker file when they run, and a click on "System Info..." in a real window.

#include "frmabout.h"
#include "markerprogram.h"
#include "recordingreporter.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

inline void setApplicationMetadata()
{
    QApplication::setApplicationName(u"tarvik"_s);
    QApplication::setApplicationVersion(u"0.5.0"_s);
}

// The file the program at `path` written by writeProgram leaves when it runs.
inline QString ranMarker(const QString &path)
{
    return path + u".ran"_s;
}

// Writes at `path` a real program that leaves ranMarker(path) when it runs.
inline bool writeProgram(const QString &path)
{
    return writeMarkerProgram(path, ranMarker(path));
}

// What a click on "System Info..." did.
struct SystemInfoClick
{
    bool shown = false;
    QStringList started;
    QStringList messages;
    // The window was still open after the click.
    bool stayedOpen = false;
};

// Clicks "System Info..." in a real About window over `tool`, with the real launcher.
inline SystemInfoClick clickSystemInfo(SystemInformationTool &tool)
{
    RecordingLauncher launcher;
    RecordingReporter reporter;
    QPointer<frmAbout> about = new frmAbout({tool, launcher, reporter});
    about->show();
    SystemInfoClick click;
    click.shown = QTest::qWaitForWindowExposed(about);
    if (click.shown)
        QTest::mouseClick(about->cmdSysInfo, Qt::LeftButton);
    click.started = launcher.started;
    click.messages = reporter.messages;
    click.stayedOpen = about && about->isVisible();
    delete about;
    return click;
}

// Checks that the click started `program` alone and that it ran or, when `program` is empty,
// that it started nothing and told the user the tool is unavailable; and that nothing closed the
// window.
inline void verifyStarted(const SystemInfoClick &click, const QString &program)
{
    QVERIFY(click.shown);
    if (program.isEmpty()) {
        QCOMPARE(click.started, QStringList());
        QCOMPARE(click.messages, QStringList{frmAbout::unavailableMessage()});
    } else {
        QCOMPARE(click.started, QStringList{program});
        QTRY_VERIFY(QFile::exists(ranMarker(program)));
        QCOMPARE(click.messages, QStringList());
    }
    QVERIFY(click.stayedOpen);
}
