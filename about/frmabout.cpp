#include "frmabout.h"

#include "applicationtitle.h"
#include "designfont.h"
#include "messagereporter.h"
#include "programlauncher.h"
#include "twips.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVersionNumber>

using namespace Qt::StringLiterals;

namespace {

// The window as designed, in twips: its client area, each control's left, top, width and height,
// and the etched separator's two lines from their left to their right end. The gray line is one
// pixel high, the white one below it two.
namespace design {
constexpr QSizeF client(5730, 3555);
constexpr QRectF picIcon(240, 240, 540, 540);
constexpr QRectF lblTitle(1050, 240, 3885, 480);
constexpr QRectF lblVersion(1080, 840, 3885, 225);
constexpr QRectF lblDescription(1050, 1125, 3885, 1170);
constexpr QRectF Picture1(120, 1680, 615, 615);
constexpr QLineF grayLine(90, 2445, 5654, 2445);
constexpr QLineF whiteLine(105, 2460, 5654, 2460);
constexpr QRectF lblDisclaimer(255, 2625, 3870, 825);
constexpr QRectF cmdOK(4245, 2625, 1260, 345);
constexpr QRectF cmdSysInfo(4260, 3075, 1245, 345);
} // namespace design

// Whole pixels for a fractional rectangle: its left, top, width and height each rounded alone.
QRect wholePixels(const QRectF &rect)
{
    return {qRound(rect.left()), qRound(rect.top()), qRound(rect.width()), qRound(rect.height())};
}

QLabel *label(QWidget *parent, const QString &name, const QRect &geometry, const QFont &font)
{
    auto *control = new QLabel(parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    control->setFont(font);
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    control->setWordWrap(true);
    return control;
}

QFrame *line(QWidget *parent, const QRect &geometry, const QColor &colour)
{
    auto *control = new QFrame(parent);
    control->setObjectName(u"Line1"_s);
    control->setFrameShape(QFrame::NoFrame);
    control->setGeometry(geometry);
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, colour);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
    return control;
}

// The 40 × 40 picture beside the notice: a camera in front of a photograph.
QPixmap cameraPicture()
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // The photograph: a white print with a hill under a sky, turned a little.
    painter.save();
    painter.translate(15, 13);
    painter.rotate(-8);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(-12, -10, 24, 19));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x87, 0xce, 0xeb));
    painter.drawRect(QRectF(-10, -8, 20, 15));
    painter.setBrush(QColor(0x3c, 0x9a, 0x3c));
    QPainterPath hill;
    hill.moveTo(-10, 7);
    hill.quadTo(-2, -4, 10, 3);
    hill.lineTo(10, 7);
    hill.closeSubpath();
    painter.drawPath(hill);
    painter.setBrush(QColor(0xff, 0xd7, 0x00));
    painter.drawEllipse(QPointF(5, -4), 2.2, 2.2);
    painter.restore();

    // The camera: body, viewfinder hump, lens, flash and shutter button.
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    painter.setBrush(QColor(0x50, 0x50, 0x58));
    painter.drawRoundedRect(QRectF(9.5, 19.5, 29, 18), 3, 3);
    painter.drawRect(QRectF(18.5, 15.5, 10, 4));
    painter.setBrush(QColor(0xc0, 0x20, 0x20));
    painter.drawRect(QRectF(12.5, 17.5, 4, 2));
    painter.setBrush(QColor(0x20, 0x20, 0x20));
    painter.drawEllipse(QPointF(24, 28.5), 7, 7);
    painter.setBrush(QColor(0x30, 0x50, 0x90));
    painter.drawEllipse(QPointF(24, 28.5), 4, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xff, 0xff, 0xc0));
    painter.drawEllipse(QPointF(22.5, 27), 1.3, 1.3);
    painter.setBrush(QColor(0xf0, 0xf0, 0xe0));
    painter.drawRect(QRectF(33, 22, 4, 3));
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

frmAbout::frmAbout(const AboutHost &host) : QDialog(nullptr), m_host(host)
{
    // A fixed dialog frame with a close button only. A tool window is what keeps a window
    // without an owner out of the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_MacAlwaysShowToolWindow);
    // Qt lets a tool window end with the others; this one keeps the program running on its own.
    setAttribute(Qt::WA_QuitOnClose);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setSizeGripEnabled(false);
    setFont(DesignFont());

    createControls();
    wireEvents();
    Form_Load();
}

frmAbout::~frmAbout() = default;

void frmAbout::createControls()
{
    // The design in twips becomes pixels of this window's screen here, once.
    const QSizeF dotsPerInch(logicalDpiX(), logicalDpiY());
    const auto pixels = [&](const QRectF &twips) {
        return wholePixels(TwipsToPixels(twips, dotsPerInch));
    };
    const auto linePixels = [&](const QLineF &twips, int thickness) {
        const QPoint start = TwipsToPixels(twips.p1(), dotsPerInch).toPoint();
        const QPoint end = TwipsToPixels(twips.p2(), dotsPerInch).toPoint();
        return QRect(start, QSize(end.x() - start.x(), thickness));
    };

    setFixedSize(TwipsToPixels(design::client, dotsPerInch).toSize());
    const QFont font = DesignFont();

    picIcon = label(this, u"picIcon"_s, pixels(design::picIcon), font);
    lblTitle = label(this, u"lblTitle"_s, pixels(design::lblTitle), DesignFont(12, true));
    lblVersion = label(this, u"lblVersion"_s, pixels(design::lblVersion), font);
    lblDescription = label(this, u"lblDescription"_s, pixels(design::lblDescription), font);
    Picture1 = label(this, u"Picture1"_s, pixels(design::Picture1), font);
    Picture1->setPixmap(cameraPicture());

    Line1[0] = line(this, linePixels(design::grayLine, 1), QColor(0x80, 0x80, 0x80));
    Line1[1] = line(this, linePixels(design::whiteLine, 2), Qt::white);

    lblDisclaimer = label(this, u"lblDisclaimer"_s, pixels(design::lblDisclaimer), font);

    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName(u"cmdOK"_s);
    cmdOK->setGeometry(pixels(design::cmdOK));
    // The default button answers Enter; Escape closes the dialog as the cancel button would.
    cmdOK->setDefault(true);

    cmdSysInfo = new QPushButton(tr("&System Info..."), this);
    cmdSysInfo->setObjectName(u"cmdSysInfo"_s);
    cmdSysInfo->setGeometry(pixels(design::cmdSysInfo));

    setTabOrder(cmdOK, cmdSysInfo);
    cmdOK->setFocus();
}

void frmAbout::wireEvents()
{
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

void frmAbout::Form_Load()
{
    const QString title = ApplicationTitle();
    setWindowTitle(tr("About %1").arg(title));
    const QVersionNumber version = QVersionNumber::fromString(QApplication::applicationVersion());
    lblVersion->setText(tr("Version %1.%2.%3")
                            .arg(version.majorVersion())
                            .arg(version.minorVersion())
                            .arg(version.microVersion()));
    lblTitle->setText(title);
    lblDescription->setText(tr("Tarvik Catalog tool facilitates embedding of extended photo "
                               "information in the names of your files.  Its companion viewer by "
                               "the same maker shows the catalogued pictures with their records; "
                               "more about both comes with the program's documentation."));
    lblDisclaimer->setText(tr("All rights reserved by the maker. You may copy and give away this "
                              "program freely, whole and unchanged. Suggestions are welcome at "
                              "the address given in the documentation."));
}

void frmAbout::cmdOK_Click()
{
    close();
}

void frmAbout::cmdSysInfo_Click()
{
    StartSysInfo();
}

QString frmAbout::unavailableMessage()
{
    return tr("System Information Is Unavailable At This Time");
}

void frmAbout::StartSysInfo()
{
    using Place = SystemInformationTool::Place;
    using Outcome = SystemInformationTool::Outcome;
    // Every failure, of the lookup, the file test or the launch, ends in the one message.
    const auto unavailable = [this] { m_host.reporter.report(unavailableMessage()); };

    QString SysInfoPath;
    switch (ReadKeyValue(Place::ProgramPath, SysInfoPath)) {
    case Outcome::Found:
        // The full path is launched as read; the launch tells whether it names a program.
        break;
    case Outcome::Failed:
        unavailable();
        return;
    case Outcome::Missing: {
        if (!GetKeyValue(Place::ProgramFolder, SysInfoPath)) {
            unavailable();
            return;
        }
        const QString candidate = SysInfoPath + m_host.systemInformation.programFile();
        if (!m_host.launcher.isProgramFile(candidate)) {
            unavailable();
            return;
        }
        SysInfoPath = candidate;
        break;
    }
    }
    if (!m_host.launcher.launch(SysInfoPath).ok())
        unavailable();
}

bool frmAbout::GetKeyValue(SystemInformationTool::Place KeyPlace, QString &KeyVal)
{
    return ReadKeyValue(KeyPlace, KeyVal) == SystemInformationTool::Outcome::Found;
}

SystemInformationTool::Outcome frmAbout::ReadKeyValue(SystemInformationTool::Place KeyPlace,
                                                      QString &KeyVal)
{
    const SystemInformationTool::Answer answer = m_host.systemInformation.find(KeyPlace);
    switch (answer.outcome) {
    case SystemInformationTool::Outcome::Found:
        // A place holding something other than text leaves the caller's text as it was.
        if (answer.text)
            KeyVal = *answer.text;
        break;
    case SystemInformationTool::Outcome::Missing:
        KeyVal.clear();
        break;
    case SystemInformationTool::Outcome::Failed:
        break;
    }
    return answer.outcome;
}
