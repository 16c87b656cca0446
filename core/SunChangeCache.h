#pragma once
// The next sunrise or sunset kept from one start to the next, so that a
// start of the menu need not work it out again (following the sun's
// altitude over the days takes a few milliseconds, and much of libnova's
// code and tables).
//
// An answer asked at T0 for a place names the first change T1 after T0.
// It holds for the very same place (the same coordinates to the last bit)
// at every moment from T0 until just before T1: nothing changes in between,
// so NextChange would name the same change for each of those moments. At
// any other moment or place, or once the library that worked it out is
// another one, the change is worked out afresh and kept in its place. No
// change within the days searched (polar day or night) is never kept. The
// answer is derived data (platform/DerivedData.h): a damaged file is
// ignored, and nothing is synced.

#include "core/SunTimes.h"

#include <functional>
#include <optional>

namespace sun {

using NextChangeQuery = std::function<std::optional<Change>(const QDateTime& after, const Place& place)>;

// NextChange over its usual days: the schedule's plain way to ask.
std::optional<Change> ComputedNextChange(const QDateTime& after, const Place& place);

// NextChange answered from the kept answer when it holds, else worked out
// by ComputedNextChange and kept.
std::optional<Change> CachedNextChange(const QDateTime& after, const Place& place);
// The same with the work given (tests count the times it is asked).
std::optional<Change> CachedNextChangeOf(const NextChangeQuery& compute, const QDateTime& after, const Place& place);

// The file the answer is kept in, among the device's derived data.
inline constexpr char kNextChangeFile[] = "sun";

} // namespace sun
