/*
 * Hands out the backlight in use: an installed one comes first, else the current profile's sysfs
 * device, opened on first need and kept until its folder or name changes.
 */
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
    // The current device's, opened again when another device is opened.
    static std::unique_ptr<Backlight> profiles;
    static QString openedFor;
    const Device& device = Device::Current();
    const QString standIn = device.profile().backlightFolder;
    const QString classFolder =
        standIn.isEmpty() ? QString::fromLatin1(kBacklightClassFolder) : QDir(device.root()).absoluteFilePath(standIn);
    const QString key = classFolder + QLatin1Char('\n') + device.profile().backlight;
    if (!profiles || key != openedFor) {
        // Replacing the old object destroys it, so a reference from an earlier call must not be
        // kept across a device change.
        profiles = OpenSysfsBacklight(classFolder, device.profile().backlight, standIn.isEmpty());
        openedFor = key;
    }
    return *profiles;
}

void SetBacklight(Backlight* backlight)
{
    Installed() = backlight;
}

Backlight* InstalledBacklight()
{
    return Installed();
}

FakeBacklight::FakeBacklight(std::optional<BacklightLevel> level) : level(level), previous(Installed())
{
    SetBacklight(this);
}

FakeBacklight::~FakeBacklight()
{
    // Puts back whatever was installed at construction, so nested fakes must end in reverse order.
    SetBacklight(previous);
}

bool FakeBacklight::Write(int brightness)
{
    // A refused write changes neither the level nor the count.
    if (!level || !writable)
        return false;
    ++writes;
    level->brightness = brightness;
    return true;
}

} // namespace platform
