#pragma once
// The device the launcher runs in: one host folder holding the device's file
// system (fs/), its registry file and the platform profile. Everything the
// system reads or writes goes through the current device, so a test points
// the whole program at a temporary folder by opening a device there.

#include <QLocale>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <map>

namespace platform {

// How setting the system clock is carried out.
enum class SystemClockMode { Record, Host };

// The platform settings of profile.ini. A missing file or key means defaults.
struct DeviceProfile {
    QString programPath = QStringLiteral("\\Storage Card\\VornDek\\VornDek.exe");
    QSize screen;                       // empty: the primary screen's size
    // The screen's diagonal in inches ("ScreenInches=7"); 0 when the profile
    // names none, and the toolkit assumes one from the screen's size.
    double screenInches = 0;
    int ansiCodePage = 949;
    // The device's locale name ("ko_KR"): weekday names and the like. Without
    // a Locale key it follows the code page (ko_KR for 949, else en_US);
    // the host's LANG never decides it.
    QString locale = QStringLiteral("ko_KR");
    SystemClockMode systemClock = SystemClockMode::Record;
    QMap<QString, QString> serialPorts; // "COM1" .. "COM8" -> host device path
    QString programsFolder = QStringLiteral("\\Windows\\Start Menu\\Programs");
    QString desktopFolder = QStringLiteral("\\Windows\\Desktop");
    // The screen's backlight device by name (empty: the platform chooses),
    // and a folder that stands in for the kernel's backlight class (a host
    // path, relative to the device folder; empty: the real one).
    QString backlight;
    QString backlightFolder;
    // [Keys]: a key (by Qt's portable name, "F5", "Ctrl+F5", "Volume Up")
    // and the name of the menu action it runs, so a car's own steering-wheel
    // keys need no rebuild. Keys as QKeyCombination::toCombined(); the
    // first line of a key wins. Names Qt does not know are kept apart.
    std::map<int, QString> keyActions;
    QStringList unknownKeyNames;
};

class Device {
public:
    // Opens the device rooted at hostRoot (creating fs/ when missing) and
    // makes it the current one. Reads profile.ini, and reports each key
    // name of its [Keys] that names no key on stderr, once. False when fs/
    // cannot be made or written; problem then says which folder and why
    // ("cannot make the folder /var/lib/vorndek: Permission denied").
    static bool Open(const QString& hostRoot, QString* problem = nullptr);
    // The device named by VORNDEK_DEVICE, else $XDG_DATA_HOME/vorndek/device.
    static QString DefaultRoot();
    static const Device& Current();

    QString root() const { return root_; }
    QString fsRoot() const { return root_ + QStringLiteral("/fs"); }
    QString registryFile() const { return root_ + QStringLiteral("/registry.reg"); }
    QString clockLog() const { return root_ + QStringLiteral("/clock.log"); }
    const DeviceProfile& profile() const { return profile_; }
    // The profile's locale as Qt's locale data.
    QLocale locale() const { return QLocale(profile_.locale); }

    static DeviceProfile ReadProfile(const QString& profileFile);

private:
    QString root_;
    DeviceProfile profile_;
};

} // namespace platform
