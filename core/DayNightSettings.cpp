/*
 * Reads the day and night settings from the configuration store and updates the last position and
 * the mode there. Stored text passes through the Parse functions, so malformed values have become
 * Off or no value before a caller sees them. RecordPosition and ChosenSkinWins change only the
 * store's entries; a true result means there is something to save.
 */
#include "core/DayNightSettings.h"

#include "core/ConfigKeys.h"
#include "core/IniStore.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace daynight {

namespace {

constexpr double kEarthRadiusKm = 6371.0;

QString Value(const CIniStore& config, QLatin1String key)
{
    return config.Get(config::kDayNight, key, QString());
}

std::optional<double> Degrees(const QString& text, double limit)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > limit)
        return std::nullopt;
    return value;
}

} // namespace

Mode ParseMode(const QString& value)
{
    for (Mode mode : {Mode::Auto, Mode::Day, Mode::Night}) {
        if (value.compare(ModeWord(mode), Qt::CaseInsensitive) == 0)
            return mode;
    }
    return Mode::Off;
}

QString ModeWord(Mode mode)
{
    switch (mode) {
    case Mode::Auto: return config::kModeAuto;
    case Mode::Day: return config::kModeDay;
    case Mode::Night: return config::kModeNight;
    case Mode::Off: break;
    }
    return config::kModeOff;
}

std::optional<int> ParseBrightness(const QString& text)
{
    bool ok = false;
    // The 64-bit parse lets "5000000000" reach the clamp and give 100, and "-3" give 5; "12.5" is
    // no whole number and gives none.
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return int(std::clamp<qlonglong>(value, kBrightnessFloor, 100));
}

Mode ReadMode(const CIniStore& config)
{
    return ParseMode(Value(config, config::kDayNightMode));
}

Settings ReadSettings(const CIniStore& config)
{
    Settings settings;
    settings.mode = ReadMode(config);
    if (settings.mode == Mode::Off)
        return settings;
    settings.daySkin = Value(config, config::kDaySkin);
    settings.nightSkin = Value(config, config::kNightSkin);
    settings.dayBrightness = ParseBrightness(Value(config, config::kDayBrightness));
    settings.nightBrightness = ParseBrightness(Value(config, config::kNightBrightness));
    settings.place = ParsePlace(Value(config, config::kLastLatitude), Value(config, config::kLastLongitude));
    // The two coordinates stand or fall together: a good LastLatitude beside a bad LastLongitude
    // is dropped, and the fallback pair is used whole.
    if (!settings.place)
        settings.place = ParsePlace(Value(config, config::kLatitude), Value(config, config::kLongitude));
    return settings;
}

std::optional<sun::Place> ParsePlace(const QString& latitude, const QString& longitude)
{
    const std::optional<double> lat = Degrees(latitude, 90.0);
    const std::optional<double> lon = Degrees(longitude, 180.0);
    if (!lat || !lon)
        return std::nullopt;
    return sun::Place{*lat, *lon};
}

QString DegreesText(double degrees)
{
    return QString::number(degrees, 'f', 5);
}

double DistanceKm(const sun::Place& a, const sun::Place& b)
{
    const double lat1 = qDegreesToRadians(a.latitude);
    const double lat2 = qDegreesToRadians(b.latitude);
    const double dLat = lat2 - lat1;
    const double dLon = qDegreesToRadians(b.longitude - a.longitude);
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1) * std::cos(lat2) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // For opposite points rounding can lift the root just above 1, where asin would return NaN.
    return 2 * kEarthRadiusKm * std::asin(std::min(1.0, std::sqrt(h)));
}

bool RecordPosition(CIniStore& config, const sun::Place& fix)
{
    if (ReadMode(config) == Mode::Off)
        return false;
    const std::optional<sun::Place> recorded =
        ParsePlace(Value(config, config::kLastLatitude), Value(config, config::kLastLongitude));
    // The distance runs from the recorded position, not from the previous fix, so short moves add
    // up until they pass the limit.
    if (recorded && DistanceKm(*recorded, fix) <= kRecordDistanceKm)
        return false;
    config.Set(config::kDayNight, config::kLastLatitude, DegreesText(fix.latitude));
    config.Set(config::kDayNight, config::kLastLongitude, DegreesText(fix.longitude));
    return true;
}

bool ChosenSkinWins(CIniStore& config, const QString& loadedSkinName)
{
    // The new name comes from the store, so SkinName has to be set there before this call;
    // otherwise the old name compares equal and the mode stays.
    const QString chosen = config.Get(config::kSkin, config::kSkinName, config::kDefaultSkinName);
    if (chosen.compare(loadedSkinName, Qt::CaseInsensitive) == 0 || ReadMode(config) == Mode::Off)
        return false;
    config.Set(config::kDayNight, config::kDayNightMode, ModeWord(Mode::Off));
    return true;
}

} // namespace daynight
