/*
 * Works out the next volume or brightness from the current value and a direction of +1 or -1,
 * without touching a device. Brightness goes from device units to percent, is stepped there and
 * comes back in device units, held at or above the floor.
 */
#include "mainscreen/LevelSteps.h"

#include "core/DayNightSettings.h"

#include <algorithm>
#include <cmath>

int SteppedVolume(int percent, int direction)
{
    const int stepped = percent + direction * kVolumeStepPercent;
    // A step up from 98 gives 100, and from 120 it stays 120.
    if (direction > 0)
        return std::max(percent, std::min(stepped, 100));
    return std::clamp(stepped, 0, 100);
}

int BrightnessPercent(const platform::BacklightLevel& level)
{
    // Without a range there is nothing to divide by.
    if (level.maximum <= 0)
        return 0;
    return int(std::lround(100.0 * level.brightness / level.maximum));
}

namespace {

int LowestBrightness(int maximum)
{
    // Rounded up, so that the device value does not fall under the floor.
    return std::max(1, int(std::ceil(daynight::kBrightnessFloor * double(maximum) / 100.0)));
}

} // namespace

int BrightnessFor(int percent, int maximum)
{
    const int wanted = int(std::lround(std::clamp(percent, 0, 100) * double(maximum) / 100.0));
    // The inner min keeps the bounds in order, as std::clamp requires: with a maximum of 0 the
    // lowest brightness is 1, the lower bound becomes 0 and so does the result.
    return std::clamp(wanted, std::min(LowestBrightness(maximum), maximum), maximum);
}

int SteppedBrightness(const platform::BacklightLevel& level, int direction)
{
    const int percent = std::clamp(BrightnessPercent(level) + direction * kBrightnessStepPercent,
                                   daynight::kBrightnessFloor, 100);
    const int stepped = BrightnessFor(percent, level.maximum);
    if (stepped == level.brightness) {
        // Fewer levels than steps: one level in the step's direction.
        const int nudged = level.brightness + direction;
        // At level 3 of 4, a step up asks for 85%, which rounds back to 3, so the nudge gives 4.
        // The floor and the maximum still bound it.
        if (nudged >= BrightnessFor(0, level.maximum) && nudged <= level.maximum)
            return nudged;
    }
    return stepped;
}
