/*
 * Works out sunrise and sunset with libnova, turning QDateTime into Julian days on the way in and
 * back on the way out. NextChange walks UTC days from the one that holds the moment asked, taking
 * their events from RiseAndSet, until one lies after that moment. IsUp goes another way and
 * compares the altitude at one instant with the same horizon constant.
 */
#include "core/SunTimes.h"

#include "platform/DerivedData.h"

#include <libnova/julian_day.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

#include <vector>

namespace sun {

namespace {

constexpr double kUnixEpochJulianDay = 2440587.5;
constexpr double kMsPerDay = 86400000.0;

double ToJulianDay(const QDateTime& when)
{
    return kUnixEpochJulianDay + double(when.toMSecsSinceEpoch()) / kMsPerDay;
}

QDateTime FromJulianDay(double julianDay)
{
    return QDateTime::fromMSecsSinceEpoch(qint64((julianDay - kUnixEpochJulianDay) * kMsPerDay), Qt::UTC);
}

ln_lnlat_posn Observer(const Place& place)
{
    ln_lnlat_posn observer;
    observer.lat = place.latitude;
    observer.lng = place.longitude;
    return observer;
}

double Altitude(double julianDay, const Place& place)
{
    ln_equ_posn equatorial;
    ln_get_solar_equ_coords(julianDay, &equatorial);
    ln_lnlat_posn observer = Observer(place);
    ln_hrz_posn horizontal;
    ln_get_hrz_from_equ(&equatorial, &observer, julianDay, &horizontal);
    return horizontal.alt;
}

} // namespace

bool IsUp(const QDateTime& when, const Place& place)
{
    return Altitude(ToJulianDay(when), place) > LN_SOLAR_STANDART_HORIZON;
}

Day RiseAndSet(const QDate& day, const Place& place)
{
    Day result;
    const QDateTime dayStart(day, QTime(0, 0), Qt::UTC);
    const QDateTime dayEnd = dayStart.addDays(1);
    // libnova answers for the events around the given day; the neighbours'
    // answers catch events that it files under an adjacent day.
    for (int offset = -1; offset <= 1; ++offset) {
        ln_lnlat_posn observer = Observer(place);
        ln_rst_time rst;
        // Midnight UTC is a half in Julian days (1970-01-01 gives 2440587.5), so adding 0.5 asks
        // for noon of the day, a whole number.
        const double julianDay = ToJulianDay(dayStart.addDays(offset)) + 0.5;
        if (ln_get_solar_rst_horizon(julianDay, &observer, LN_SOLAR_STANDART_HORIZON, &rst) != 0)
            continue; // the sun stays above or below the horizon
        const QDateTime rise = FromJulianDay(rst.rise);
        const QDateTime set = FromJulianDay(rst.set);
        // The first answer that falls within the day is kept. The end is left out, so an event at
        // midnight belongs to the day it begins and not to two.
        if (!result.rise && rise >= dayStart && rise < dayEnd)
            result.rise = rise;
        if (!result.set && set >= dayStart && set < dayEnd)
            result.set = set;
    }
    return result;
}

std::optional<Change> NextChange(const QDateTime& after, const Place& place, int searchDays)
{
    const QDate first = after.toUTC().date();
    std::optional<Change> next;
    // Both ends count: with searchDays 3, up to four UTC days are looked at, the first one
    // included.
    for (int d = 0; d <= searchDays && !next; ++d) {
        const Day day = RiseAndSet(first.addDays(d), place);
        const auto consider = [&](const std::optional<QDateTime>& event, bool rise) {
            // The set can come before the rise within a UTC day: asked at 03:00, a rise at 20:00
            // is taken first and then gives way to a set at 07:00.
            if (event && *event > after && (!next || *event < next->when))
                next = Change{*event, rise};
        };
        consider(day.rise, true);
        consider(day.set, false);
    }
    return next;
}

QByteArray ComputationIdentity()
{
    return platform::CodeIdentity(reinterpret_cast<const void*>(&ln_get_solar_rst_horizon));
}

} // namespace sun
