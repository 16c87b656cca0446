/*
 * Drives a clock whose time moves when a test tells it to: Advance runs due timers in order of due
 * time, while Wait moves the time on and leaves them overdue.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>
#include <vector>

using platform::ManualClock;

TEST(ManualClock, FiresTimersInDueOrderAndRepeats)
{
    ManualClock clock;
    std::vector<int> fired;
    clock.StartTimer(300, [&] { fired.push_back(300); });
    clock.StartTimer(200, [&] { fired.push_back(200); });
    // The due times are 200, 300, 400, then 600 for both, where the 300 timer, started first, wins
    // the tie; 800 and 900 lie past 650.
    clock.Advance(650);
    EXPECT_EQ(fired, (std::vector<int>{200, 300, 200, 300, 200})); // a tie goes to the older timer
}

TEST(ManualClock, TimerStoppedFromItsOwnTickDoesNotFireAgain)
{
    ManualClock clock;
    int ticks = 0;
    int handle = 0;
    handle = clock.StartTimer(100, [&] {
        ++ticks;
        clock.StopTimer(handle);
    });
    clock.Advance(1000);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(clock.ActiveTimers(), 0);
}

TEST(ManualClock, TimerStartedDuringATickFallsDueFromThatMoment)
{
    ManualClock clock;
    const QDateTime start = clock.LocalNow();
    QDateTime innerAt;
    clock.StartTimer(1000, [&] {
        if (innerAt.isNull())
            clock.StartTimer(500, [&] { if (innerAt.isNull()) innerAt = clock.LocalNow(); });
    });
    clock.Advance(2000);
    EXPECT_EQ(start.msecsTo(innerAt), 1500);
}

TEST(ManualClock, ShortIntervalsAreRaisedToTheMinimumAndWaitFiresNothing)
{
    ManualClock clock;
    int ticks = 0;
    clock.StartTimer(0, [&] { ++ticks; });
    clock.Wait(1000);
    EXPECT_EQ(ticks, 0);
    clock.Advance(0);
    EXPECT_EQ(ticks, 1); // overdue after the wait: fires once, no catching up
    // The interval of 0 was raised to 10, so 100 more gives ten ticks, 1 + 10 = 11.
    clock.Advance(100);
    EXPECT_EQ(ticks, 11);
}
