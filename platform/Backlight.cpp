#include "platform/Backlight.h"

#include "platform/Device.h"

#include <QDir>

namespace platform {

namespace {

Backlight*& Installed()
{
    static Backlight* backlight = nullptr;
    return backlight;
}

} // namespace

Backlight& CurrentBacklight()
{
    if (Backlight* installed = Installed())
        return *installed;
    // Chosen from the profile at the first use.
    static const std::unique_ptr<Backlight> profiles = [] {
        const Device& device = Device::Current();
        const QString standIn = device.profile().backlightFolder;
        if (standIn.isEmpty())
            return OpenSysfsBacklight(QString::fromLatin1(kBacklightClassFolder), device.profile().backlight, true);
        return OpenSysfsBacklight(QDir(device.root()).absoluteFilePath(standIn), device.profile().backlight, false);
    }();
    return *profiles;
}

void SetBacklight(Backlight* backlight)
{
    Installed() = backlight;
}

FakeBacklight::FakeBacklight(std::optional<BacklightLevel> level) : level(level), previous(Installed())
{
    SetBacklight(this);
}

FakeBacklight::~FakeBacklight()
{
    SetBacklight(previous);
}

bool FakeBacklight::Write(int brightness)
{
    if (!level || !writable)
        return false;
    ++writes;
    level->brightness = brightness;
    return true;
}

} // namespace platform
