#pragma once
// The "DayNight" section of the main configuration: whether the menu's skin
// follows the sun, the two skins, and the place whose sunrise and sunset
// count. Read from the store when needed, like every other setting; with
// "Mode" "Off" (the default) nothing beyond "Mode" is read.
//
// The place is the last position the GPS time screen recorded, or before
// any fix the fallback place; a position that is not two numbers within
// the range of latitudes and longitudes counts as missing.

#include "core/SunTimes.h"

#include <QString>
#include <optional>

class CIniStore;

namespace daynight {

enum class Mode { Off, Auto, Day, Night };

// "Off", "Auto", "Day" or "Night" without regard to case; anything else,
// empty text included, is Off.
Mode ParseMode(const QString& value);
QString ModeWord(Mode mode);

struct Settings {
    Mode mode = Mode::Off;
    QString daySkin;   // empty: the stored skin ("SkinName")
    QString nightSkin; // likewise
    std::optional<sun::Place> place;
    // The screen's brightness by day and by night, in percent; none leaves
    // the brightness as it is.
    std::optional<int> dayBrightness;
    std::optional<int> nightBrightness;
};

// The least brightness, in percent, at which the screen can still be read;
// no setting and no press takes it lower.
constexpr int kBrightnessFloor = 5;
// A brightness setting: a whole number of percent, raised to the floor and
// cut to 100; none for an empty value or other text.
std::optional<int> ParseBrightness(const QString& text);

Mode ReadMode(const CIniStore& config);
Settings ReadSettings(const CIniStore& config);

// Decimal degrees, latitude within -90..90 and longitude within -180..180.
std::optional<sun::Place> ParsePlace(const QString& latitude, const QString& longitude);
// The text a position is stored as: fixed point, five decimals (about a metre).
QString DegreesText(double degrees);

// Great-circle distance on a sphere of the earth's mean radius.
double DistanceKm(const sun::Place& a, const sun::Place& b);

// A position the GPS time screen read from a valid fix is recorded only
// while the mode is not Off, and only when it lies more than this far from
// the recorded one, so the file is not rewritten on every attempt.
constexpr double kRecordDistanceKm = 10.0;
// Sets "LastLatitude" and "LastLongitude" in the store when the fix is to
// be recorded; true when it did, and the caller saves the file.
bool RecordPosition(CIniStore& config, const sun::Place& fix);

// The settings sheet's save: a skin name other than the one it loaded (in
// any letter case) is the driver's choice and wins over the sun, so "Mode"
// becomes "Off". True when it changed the mode; nothing is written while
// the mode is Off already.
bool ChosenSkinWins(CIniStore& config, const QString& loadedSkinName);

} // namespace daynight
