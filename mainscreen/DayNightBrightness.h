#pragma once
// When the screen takes its day or night brightness ("DayBrightness",
// "NightBrightness"): at the start and at each switch between day and
// night, and when the value for the time of day was changed in the
// settings. A brightness the driver set by hand in between stays until
// then. No window and no service: the menu asks and sets what is due.

#include "core/DayNightSettings.h"

#include <optional>

class DayNightBrightness {
public:
    // The percent to set now, if any. `day` is none while the skins do not
    // follow the sun; then nothing is due, and the next decision counts as
    // a switch.
    std::optional<int> Due(std::optional<bool> day, const daynight::Settings& settings);

private:
    struct Applied {
        bool day = true;
        std::optional<int> percent;
        bool operator==(const Applied&) const = default;
    };
    std::optional<Applied> applied;
};
