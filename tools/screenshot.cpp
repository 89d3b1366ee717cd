// Takes the README's picture of the catalog window: the real window over a folder of pictures,
// one of them selected, drawn without a display.
//
//   QT_QPA_PLATFORM=offscreen tarvik-screenshot <output.png> [folder]
//
// Without a folder, it paints a few pictures with catalogue names into a temporary one.

#include "filelist.h"
#include "messageboxquestioner.h"
#include "messagereporter.h"
#include "platformsysteminformation.h"
#include "qtfileservice.h"
#include "qtfolderwatcher.h"
#include "qtpictureloader.h"
#include "qtprogramlauncher.h"
#include "qtsettingsstore.h"
#include "tarvik.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

class PrintingReporter : public MessageReporter
{
public:
    void report(const QString &message) override { QTextStream(stderr) << message << '\n'; }
};

// A landscape of sky, hills and sun in the given colours.
QImage landscape(QSize size, QColor sky, QColor hills, QPointF sun)
{
    // RGB32 has no alpha channel, which is fine here because the gradient that follows covers
    // every pixel.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, sky.darker(130));
    gradient.setColorAt(1, sky.lighter(150));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 240, 170));
    // The sun is placed by fractions of the image size, with a radius of a tenth of the height:
    // {0.7, 0.35} on 1200x800 puts its centre at (840, 280) with radius 80.
    painter.drawEllipse(QPointF(sun.x() * size.width(), sun.y() * size.height()),
                        size.height() / 10.0, size.height() / 10.0);
    QPainterPath ground;
    ground.moveTo(0, size.height());
    // Points are spaced an eighth of the width apart, and every third one (index 1, 4, 7) drops
    // from 0.6 to 0.75 of the height because y grows downward. For 1200x800 the step is 150, so
    // x=150 sits at y=600 and its neighbours at y=480.
    for (int x = 0; x <= size.width(); x += size.width() / 8)
        ground.lineTo(x, size.height() * (0.6 + 0.15 * ((x / (size.width() / 8)) % 3 == 1)));
    ground.lineTo(size.width(), size.height());
    painter.setBrush(hills);
    painter.drawPath(ground);
    return image;
}

// Writes each sample as a JPEG at quality 90 and stops with false at the first save that fails, so
// a partial folder can remain.
bool paintSamples(const QString &folder)
{
    struct Sample
    {
        const char *name;
        QSize size;
        QColor sky;
        QColor hills;
        QPointF sun;
    };
    // The names mix semicolon-separated fields with one plain camera-style name, so the folder
    // holds both kinds.
    const Sample samples[] = {
        {"Harbour at dawn;2003-7-4;Bay;Boats coming in;boats;sea.jpg",
         {1200, 800},
         QColor(230, 140, 90),
         QColor(40, 70, 110),
         {0.7, 0.35}},
        {"Garden;1999-12-31;;.jpg",
         {800, 1000},
         QColor(90, 150, 220),
         QColor(60, 140, 70),
         {0.3, 0.2}},
        {"IMG_0042.JPG", {1024, 768}, QColor(120, 170, 230), QColor(110, 120, 60), {0.8, 0.25}},
        {"Pier;2010-1-9;North east;one two;sea;winter.jpg",
         {1000, 600},
         QColor(160, 180, 200),
         QColor(70, 80, 90),
         {0.2, 0.3}},
        {"Summit;2012-8-15;Alps;Morning on the ridge;mountains;snow.jpg",
         {1200, 900},
         QColor(70, 130, 210),
         QColor(230, 235, 240),
         {0.5, 0.2}},
    };
    for (const Sample &sample : samples) {
        const QString path = QDir(folder).filePath(QString::fromUtf8(sample.name));
        if (!landscape(sample.size, sample.sky, sample.hills, sample.sun).save(path, "JPEG", 90))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    // A missing output path exits with 2; every later failure exits with 1.
    if (arguments.size() < 2) {
        std::fputs("usage: tarvik-screenshot <output.png> [folder]\n", stderr);
        return 2;
    }

    // The scratch directory lives until main returns and holds both the generated pictures and the
    // settings store.
    QTemporaryDir scratch;
    QString folder = arguments.value(2);
    if (folder.isEmpty()) {
        folder = scratch.filePath(QStringLiteral("Holidays"));
        if (!QDir().mkpath(folder) || !paintSamples(folder)) {
            std::fputs("cannot write the sample pictures\n", stderr);
            return 1;
        }
    }

    QtFileService files;
    QtPictureLoader pictures;
    // The settings store is rooted in the scratch directory rather than in a location the tool
    // does not create.
    QtSettingsStore settings(scratch.path());
    PrintingReporter reporter;
    PlatformSystemInformation systemInformation;
    QtProgramLauncher launcher;
    // Nothing is saved here, so nothing is asked.
    MessageBoxQuestioner questioner;
    QtFolderWatcher watcher;
    // The folder is stored under the window's own settings key before the window is constructed,
    // so this must come first.
    if (!settings.write(tarvik::settingsApplication, tarvik::settingsSection, tarvik::settingsKey,
                        folder)) {
        std::fputs("cannot write the settings\n", stderr);
        return 1;
    }

    tarvik window(
        {files, pictures, settings, reporter, systemInformation, launcher, questioner, watcher});
    window.show();
    // The second sample carries a whole record.
    if (window.File1->ListCount() > 0)
        window.File1->setListIndex(std::min(1, window.File1->ListCount() - 1));
    // The thumbnail is decoded beside the window; the picture waits until it is shown.
    while (window.thumbnailDecoding())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // One more pass handles events still pending after decoding, such as repaints, before the
    // grab.
    QApplication::processEvents();

    // grab renders the widget offscreen, and save picks the image format from the output file's
    // extension.
    if (!window.grab().save(arguments.at(1))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    return 0;
}
