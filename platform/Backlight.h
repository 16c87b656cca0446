#pragma once
// The screen's backlight, one virtual per call the menu makes. The real one
// is a device of the kernel's backlight class: the one the profile names
// ([Device] Backlight=NAME), else the first by name of the most direct kind
// there (firmware before platform before raw, as the desktop's own tools
// choose). On the real class folder a brightness is set through logind's
// SetBrightness on the caller's session, which an unprivileged kiosk may
// do; without a session (or where logind refuses) it is written to the
// device's "brightness" file, which the package's udev rule lets the
// service's group write. A profile may name a folder that stands in for
// /sys/class/backlight ([Device] BacklightFolder=, relative to the device
// folder); that one is only ever written directly.

#include <QString>
#include <memory>
#include <optional>

namespace platform {

struct BacklightLevel {
    int brightness = 0;
    int maximum = 0; // above 0
    bool operator==(const BacklightLevel&) const = default;
};

class Backlight {
public:
    virtual ~Backlight() = default;
    // The device's brightness and its maximum; none without a readable device.
    virtual std::optional<BacklightLevel> Read() = 0;
    // Sets a brightness between 0 and the maximum; false when it could not.
    virtual bool Write(int brightness) = 0;
};

// The installed backlight; by default the current device profile's.
Backlight& CurrentBacklight();
// Installs a backlight; nullptr restores the default. Not owned.
void SetBacklight(Backlight* backlight);
// The installed backlight, or nullptr for the default.
Backlight* InstalledBacklight();

// The device `name` (empty: chosen as above) of the class folder
// `classFolder`; logind is asked only when `throughLogind` is set.
std::unique_ptr<Backlight> OpenSysfsBacklight(const QString& classFolder, const QString& name, bool throughLogind);

inline constexpr char kBacklightClassFolder[] = "/sys/class/backlight";

// Holds a level in memory, or none for a missing device; `writable` false
// refuses every write. Installs itself while it lives.
class FakeBacklight : public Backlight {
public:
    explicit FakeBacklight(std::optional<BacklightLevel> level = BacklightLevel{50, 100});
    ~FakeBacklight() override;
    FakeBacklight(const FakeBacklight&) = delete;
    FakeBacklight& operator=(const FakeBacklight&) = delete;

    std::optional<BacklightLevel> Read() override { return level; }
    bool Write(int brightness) override;

    std::optional<BacklightLevel> level;
    bool writable = true;
    int writes = 0;

private:
    Backlight* previous;
};

} // namespace platform
