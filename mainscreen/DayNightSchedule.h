#pragma once
// Which skin the menu shows by the sun, and when it must look again: the
// day skin from sunrise to sunset and the night skin otherwise ("Auto"),
// or always one of them ("Day", "Night"). The DAYNIGHT action turns to the
// other skin until the next sunrise or sunset; that is the only state kept
// here. No window and no timer: the menu asks at the moments it chooses.

#include "core/DayNightSettings.h"
#include "core/SunChangeCache.h"

#include <QDateTime>
#include <QString>
#include <optional>

class DayNightSchedule {
public:
    struct Decision {
        bool day = true;
        // The skin to show; the stored skin where the mode's one is not set.
        QString skin;
        // When the answer changes next: a sunrise or sunset, or the end of
        // the DAYNIGHT turn; none when nothing is due (the mode shows one
        // skin, or the sun neither rises nor sets within days).
        std::optional<QDateTime> nextChange;
    };

    // For a mode other than Off. A DAYNIGHT turn that has run out is
    // forgotten. The sun's next change comes from nextChange: worked out
    // each time unless the caller keeps answers (sun::CachedNextChange).
    Decision Decide(const daynight::Settings& settings, const QString& storedSkin, const QDateTime& now,
                    const sun::NextChangeQuery& nextChange = sun::ComputedNextChange);
    // The DAYNIGHT action: the other skin from now until the next sunrise or
    // sunset, or without a known place or change until the day ends.
    void Turn(const daynight::Settings& settings, const QDateTime& now,
              const sun::NextChangeQuery& nextChange = sun::ComputedNextChange);
    void Forget() { turnedToDay.reset(); }

private:
    std::optional<bool> turnedToDay;
    QDateTime turnEnds;
};
