/*
 * Remembers the last day state and percent, so Due hands out a percent only when either differs
 * from that memory.
 */
#include "mainscreen/DayNightBrightness.h"

std::optional<int> DayNightBrightness::Due(std::optional<bool> day, const daynight::Settings& settings)
{
    if (!day) {
        applied.reset();
        return std::nullopt;
    }
    const Applied now{*day, *day ? settings.dayBrightness : settings.nightBrightness};
    if (applied == now)
        return std::nullopt;
    applied = now;
    return now.percent;
}
