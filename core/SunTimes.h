#pragma once
// Sunrise and sunset at a place, for the day and night skins: the instants
// the sun's centre passes the standard altitude of -0.833 degrees (its
// upper limb at the horizon, with the usual refraction), found on the sun's
// altitude from libnova to within a second; near the poles a day may have
// no rise or no set at all.

#include <QByteArray>
#include <QDateTime>
#include <optional>

namespace sun {

struct Place {
    double latitude = 0;  // degrees, north positive
    double longitude = 0; // degrees, east positive
};

// True while the sun is above the standard altitude at that instant.
bool IsUp(const QDateTime& when, const Place& place);

// A sunrise (rise true) or a sunset.
struct Change {
    QDateTime when;
    bool rise = false;
};

// The first sunrise or sunset strictly after `after`, searched over the
// next `searchDays` days; none when the sun neither rises nor sets in that
// time (polar day or night). Its kind tells whether the sun is up until
// then, which stays right at the very instant of a change, where the
// altitude is too close to the horizon to ask.
std::optional<Change> NextChange(const QDateTime& after, const Place& place, int searchDays = 3);

// The first rise and the first set of the UTC day `day`, each missing when
// it does not happen on that day.
struct Day {
    std::optional<QDateTime> rise;
    std::optional<QDateTime> set;
};
Day RiseAndSet(const QDate& day, const Place& place);

// Names the code that works the times out (the libnova library file), so
// that an answer kept from an earlier start holds only while it is the
// same. Empty when it cannot be told.
QByteArray ComputationIdentity();

} // namespace sun
