#pragma once

#include "abouthost.h"
#include "systeminformationtool.h"

#include <QDialog>
#include <QString>

#include <array>

class QFrame;
class QLabel;
class QPushButton;

// The About window: the application's title, version and description, the maker's notice, and a
// button that starts the system's information tool. It is shown modeless, with no owner, and is
// destroyed when closed.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(const AboutHost &host);
    ~frmAbout() override;

    // The message shown when the system-information tool cannot be started.
    [[nodiscard]] static QString unavailableMessage();

    // Controls, named as the window's handlers refer to them.
    QLabel *picIcon = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblDescription = nullptr;
    QLabel *Picture1 = nullptr;
    // The etched separator: a gray line with a white one below it.
    std::array<QFrame *, 2> Line1{};
    QLabel *lblDisclaimer = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSysInfo = nullptr;

    // Fills the captions from the application's title and version.
    void Form_Load();

    void cmdOK_Click();
    void cmdSysInfo_Click();

    // Starts the system-information tool, found where the system records it, or tells the user
    // that it is unavailable.
    void StartSysInfo();

    // Reads where the system records the system-information tool at `KeyPlace` into `KeyVal`. True
    // when the place is recorded: `KeyVal` becomes its text, or stays as it is when the place
    // holds no text. A place not recorded empties `KeyVal` and gives False; one recorded with
    // nothing in it gives False and leaves `KeyVal` as it is.
    bool GetKeyValue(SystemInformationTool::Place KeyPlace, QString &KeyVal);

private:
    // GetKeyValue, telling a place recorded with nothing in it apart from a missing one.
    SystemInformationTool::Outcome ReadKeyValue(SystemInformationTool::Place KeyPlace,
                                                QString &KeyVal);

    void createControls();
    void wireEvents();

    AboutHost m_host;
};
