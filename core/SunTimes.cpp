#include "core/SunTimes.h"

#include "platform/DerivedData.h"

#include <libnova/precession.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

#include <cstdint>
#include <vector>

namespace sun {

namespace {

constexpr double kUnixEpochJulianDay = 2440587.5;
constexpr qint64 kMsPerDay = 86400000;
// The altitude is sampled on a fixed grid of instants (whole multiples of
// this step since the epoch), so every question finds the very same events
// whatever instant it starts from. The sun crosses the horizon only once
// between two samples except on the few days it merely grazes it near the
// polar circles.
constexpr qint64 kSampleStepMs = 20 * 60 * 1000;
// Bisection stops once an event is bracketed this closely.
constexpr qint64 kEventPrecisionMs = 500;

double ToJulianDay(qint64 msSinceEpoch)
{
    return kUnixEpochJulianDay + double(msSinceEpoch) / double(kMsPerDay);
}

// The sun's centre above (positive) or below the standard altitude, in
// degrees. libnova gives the sun's place referred to the equator and
// equinox of J2000, while the horizontal transform turns with the
// sidereal time of the date: left alone, the 26 years of precession
// between them put every rise and set one to three minutes early. So the
// place is precessed to the date first.
double AboveHorizon(qint64 msSinceEpoch, const Place& place)
{
    const double julianDay = ToJulianDay(msSinceEpoch);
    ln_equ_posn j2000;
    ln_get_solar_equ_coords(julianDay, &j2000);
    ln_equ_posn ofDate;
    ln_get_equ_prec(&j2000, julianDay, &ofDate);
    ln_lnlat_posn observer;
    observer.lat = place.latitude;
    observer.lng = place.longitude;
    ln_hrz_posn horizontal;
    ln_get_hrz_from_equ(&ofDate, &observer, julianDay, &horizontal);
    return horizontal.alt - LN_SOLAR_STANDART_HORIZON;
}

qint64 GridAtOrBefore(qint64 ms)
{
    const qint64 steps = ms / kSampleStepMs - (ms % kSampleStepMs < 0 ? 1 : 0);
    return steps * kSampleStepMs;
}

// The instant of the crossing between two samples on either side of it.
qint64 Crossing(qint64 before, qint64 after, bool upBefore, const Place& place)
{
    while (after - before > kEventPrecisionMs) {
        const qint64 middle = before + (after - before) / 2;
        if ((AboveHorizon(middle, place) > 0) == upBefore)
            before = middle;
        else
            after = middle;
    }
    return before + (after - before) / 2;
}

// The rises and sets in [from, until) in order, at most `limit` of them.
std::vector<Change> Events(qint64 from, qint64 until, const Place& place, size_t limit = SIZE_MAX)
{
    std::vector<Change> events;
    qint64 sample = GridAtOrBefore(from);
    bool up = AboveHorizon(sample, place) > 0;
    while (sample < until && events.size() < limit) {
        const qint64 next = sample + kSampleStepMs;
        const bool upNext = AboveHorizon(next, place) > 0;
        if (upNext != up) {
            const qint64 when = Crossing(sample, next, up, place);
            if (when >= from && when < until)
                events.push_back(Change{QDateTime::fromMSecsSinceEpoch(when, Qt::UTC), upNext});
        }
        sample = next;
        up = upNext;
    }
    return events;
}

} // namespace

bool IsUp(const QDateTime& when, const Place& place)
{
    return AboveHorizon(when.toMSecsSinceEpoch(), place) > 0;
}

Day RiseAndSet(const QDate& day, const Place& place)
{
    const qint64 dayStart = QDateTime(day, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    Day result;
    for (const Change& event : Events(dayStart, dayStart + kMsPerDay, place)) {
        std::optional<QDateTime>& slot = event.rise ? result.rise : result.set;
        if (!slot)
            slot = event.when;
    }
    return result;
}

std::optional<Change> NextChange(const QDateTime& after, const Place& place, int searchDays)
{
    // Up to the end of the searchDays-th UTC day after the one of `after`.
    const QDate first = after.toUTC().date();
    const qint64 until = QDateTime(first.addDays(searchDays + 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    // Strictly after: an event at the very instant asked is not the next one.
    const std::vector<Change> next = Events(after.toMSecsSinceEpoch() + 1, until, place, 1);
    if (next.empty())
        return std::nullopt;
    return next.front();
}

QByteArray ComputationIdentity()
{
    return platform::CodeIdentity(reinterpret_cast<const void*>(&ln_get_solar_equ_coords));
}

} // namespace sun
