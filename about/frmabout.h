#pragma once

#include "abouthost.h"
#include "registry.h"
#include "systeminformationlookup.h"

#include <QDialog>
#include <QRect>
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

    // The rights a key is opened with: read control; query, set and create sub-key; enumerate;
    // notify; create link.
    static constexpr RegistryAccess keyAccess =
        registryReadControl | registryQueryValue | registrySetValue | registryCreateSubKey |
        registryEnumerateSubKeys | registryNotify | registryCreateLink;
    // The room for a value's data, in bytes.
    static constexpr int valueBufferSize = 1024;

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

    // Starts the system-information tool, found through the registry, or tells the user that it
    // is unavailable.
    void StartSysInfo();

    // Reads the value `SubKeyRef` of the key `KeyName` below `KeyRoot` into `KeyVal`: a string as
    // its text, a number as "&h" and its hexadecimal digits; a value of another type leaves
    // `KeyVal` as it is. True when the value was read. A missing key or value, or one too long,
    // empties `KeyVal` and gives False; a value without data gives False and leaves `KeyVal` as
    // it is.
    bool GetKeyValue(RegistryRoot KeyRoot, const QString &KeyName, const QString &SubKeyRef,
                     QString &KeyVal);

private:
    enum class KeyRead
    {
        // The value was read.
        Read,
        // The key or the value is missing or too long: the caller may look elsewhere.
        Missing,
        // The value has no data: the lookup ends here.
        Failed,
    };

    // GetKeyValue, telling a value without data apart from a missing one.
    KeyRead ReadKeyValue(RegistryRoot KeyRoot, const QString &KeyName, const QString &SubKeyRef,
                         QString &KeyVal);

    void createControls();
    void wireEvents();

    // Design measures in twips (1/1440 inch) as pixels of this window's screen.
    int horizontalPixels(int twips) const;
    int verticalPixels(int twips) const;
    QRect twipsRect(int left, int top, int width, int height) const;

    AboutHost m_host;
    SystemInformationLookup m_lookup;
};
