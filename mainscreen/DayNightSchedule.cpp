#include "mainscreen/DayNightSchedule.h"

namespace {

struct SunState {
    bool day = true;
    std::optional<QDateTime> nextChange;
};

// Where the sun is at `now` for the settings' place. Without a place the
// sun cannot be asked and it counts as day. The kind of the next change
// tells the state, so the very instant of a change already counts as the
// new state.
SunState SunAt(const daynight::Settings& settings, const QDateTime& now, const sun::NextChangeQuery& nextChange)
{
    SunState state;
    if (!settings.place)
        return state;
    if (const std::optional<sun::Change> next = nextChange(now, *settings.place)) {
        state.day = !next->rise;
        state.nextChange = next->when;
    } else {
        state.day = sun::IsUp(now, *settings.place);
    }
    return state;
}

} // namespace

DayNightSchedule::Decision DayNightSchedule::Decide(const daynight::Settings& settings, const QString& storedSkin,
                                                    const QDateTime& now, const sun::NextChangeQuery& nextChange)
{
    const SunState sun = SunAt(settings, now, nextChange);
    Decision decision;
    switch (settings.mode) {
    case daynight::Mode::Auto:
        decision.day = sun.day;
        decision.nextChange = sun.nextChange;
        break;
    case daynight::Mode::Night:
        decision.day = false;
        break;
    case daynight::Mode::Day:
    case daynight::Mode::Off:
        break;
    }
    if (turnedToDay && now < turnEnds) {
        decision.day = *turnedToDay;
        if (!decision.nextChange || turnEnds < *decision.nextChange)
            decision.nextChange = turnEnds;
    } else {
        turnedToDay.reset();
    }
    const QString& chosen = decision.day ? settings.daySkin : settings.nightSkin;
    decision.skin = chosen.isEmpty() ? storedSkin : chosen;
    return decision;
}

void DayNightSchedule::Turn(const daynight::Settings& settings, const QDateTime& now,
                            const sun::NextChangeQuery& nextChange)
{
    const bool dayNow = Decide(settings, QString(), now, nextChange).day;
    const SunState sun = SunAt(settings, now, nextChange);
    turnedToDay = !dayNow;
    turnEnds = sun.nextChange ? *sun.nextChange : now.date().addDays(1).startOfDay();
}
