#include "frmabout.h"

#include "designfont.h"
#include "messagereporter.h"
#include "programlauncher.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVersionNumber>
#include <QtEndian>

#include <span>

using namespace Qt::StringLiterals;

static_assert(frmAbout::keyAccess == 0x2003F);

namespace {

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

frmAbout::frmAbout(const AboutHost &host)
    : QDialog(nullptr), m_host(host), m_lookup(SystemInformationLookup::platform())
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

int frmAbout::horizontalPixels(int twips) const
{
    return qRound(twips * logicalDpiX() / 1440.0);
}

int frmAbout::verticalPixels(int twips) const
{
    return qRound(twips * logicalDpiY() / 1440.0);
}

QRect frmAbout::twipsRect(int left, int top, int width, int height) const
{
    return {horizontalPixels(left), verticalPixels(top), horizontalPixels(width),
            verticalPixels(height)};
}

void frmAbout::createControls()
{
    setFixedSize(horizontalPixels(5730), verticalPixels(3555));
    const QFont font = DesignFont();

    picIcon = label(this, u"picIcon"_s, twipsRect(240, 240, 540, 540), font);
    lblTitle = label(this, u"lblTitle"_s, twipsRect(1050, 240, 3885, 480), DesignFont(12, true));
    lblVersion = label(this, u"lblVersion"_s, twipsRect(1080, 840, 3885, 225), font);
    lblDescription = label(this, u"lblDescription"_s, twipsRect(1050, 1125, 3885, 1170), font);
    Picture1 = label(this, u"Picture1"_s, twipsRect(120, 1680, 615, 615), font);
    Picture1->setPixmap(cameraPicture());

    // The gray line runs from 90 to 5654 twips, the white one, 2 pixels wide, from 105 to 5654
    // and one pixel lower.
    const int lineEnd = horizontalPixels(5654);
    const int grayLeft = horizontalPixels(90);
    const int whiteLeft = horizontalPixels(105);
    Line1[0] = line(this, QRect(grayLeft, verticalPixels(2445), lineEnd - grayLeft, 1),
                    QColor(0x80, 0x80, 0x80));
    Line1[1] =
        line(this, QRect(whiteLeft, verticalPixels(2460), lineEnd - whiteLeft, 2), Qt::white);

    lblDisclaimer = label(this, u"lblDisclaimer"_s, twipsRect(255, 2625, 3870, 825), font);

    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName(u"cmdOK"_s);
    cmdOK->setGeometry(twipsRect(4245, 2625, 1260, 345));
    // The default button answers Enter; Escape closes the dialog as the cancel button would.
    cmdOK->setDefault(true);

    cmdSysInfo = new QPushButton(tr("&System Info..."), this);
    cmdSysInfo->setObjectName(u"cmdSysInfo"_s);
    cmdSysInfo->setGeometry(twipsRect(4260, 3075, 1245, 345));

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
    const QString title = QApplication::applicationDisplayName();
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
    // Every failure, of the registry, the file test or the launch, ends in the one message.
    const auto unavailable = [this] { m_host.reporter.report(unavailableMessage()); };

    QString SysInfoPath;
    switch (ReadKeyValue(m_lookup.root, m_lookup.pathKey, m_lookup.pathValue, SysInfoPath)) {
    case KeyRead::Read:
        // The full path is launched as read; the launch tells whether it names a program.
        break;
    case KeyRead::Failed:
        unavailable();
        return;
    case KeyRead::Missing: {
        if (ReadKeyValue(m_lookup.root, m_lookup.folderKey, m_lookup.folderValue, SysInfoPath) !=
            KeyRead::Read) {
            unavailable();
            return;
        }
        const QString candidate = SysInfoPath + m_lookup.programFile;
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

bool frmAbout::GetKeyValue(RegistryRoot KeyRoot, const QString &KeyName, const QString &SubKeyRef,
                           QString &KeyVal)
{
    return ReadKeyValue(KeyRoot, KeyName, SubKeyRef, KeyVal) == KeyRead::Read;
}

frmAbout::KeyRead frmAbout::ReadKeyValue(RegistryRoot KeyRoot, const QString &KeyName,
                                         const QString &SubKeyRef, QString &KeyVal)
{
    Registry &registry = m_host.registry;
    const RegistryOpenResult opened = registry.openKey(KeyRoot, KeyName, keyAccess);
    if (!opened.ok()) {
        KeyVal.clear();
        return KeyRead::Missing;
    }

    const auto readValue = [&]() -> KeyRead {
        QByteArray buffer(valueBufferSize, '\0');
        const RegistryValueResult value = registry.queryValue(
            opened.key, SubKeyRef,
            std::span<char>(buffer.data(), static_cast<std::size_t>(buffer.size())));
        if (!value.ok()) {
            KeyVal.clear();
            return KeyRead::Missing;
        }
        // A value without data gives no result at all; the caller's lookup ends here.
        if (value.size == 0)
            return KeyRead::Failed;
        // Cut the data at its size, leaving out the zero that ends a string.
        const qsizetype size = qMin<qsizetype>(value.size, buffer.size());
        const QByteArray text =
            buffer.at(size - 1) == '\0' ? buffer.left(size - 1) : buffer.left(size);
        switch (value.type) {
        case registryString:
            KeyVal = QString::fromLocal8Bit(text);
            break;
        case registryNumber:
            KeyVal = u"&h"_s +
                     QString::number(qFromLittleEndian<quint32>(buffer.constData()), 16).toUpper();
            break;
        default:
            // A value of another type leaves the caller's text as it was.
            break;
        }
        return KeyRead::Read;
    };

    const KeyRead result = readValue();
    // The key is closed on every way out; a failing close changes nothing of the result.
    registry.closeKey(opened.key);
    return result;
}
