#pragma once
// The automatic-start countdown's rules, apart from the screen: which
// "AutoRun" values start something, whether an "AutoRunDelay" text starts a
// countdown, and the text the message line shows.

#include "core/ConfigKeys.h"

#include <QString>

// The delay text starts a countdown when it is not empty and, compared as
// text, not less than "0" ("-5" and " 5" do not; "abc" does, with the
// integer value 0). The seconds are that integer value of the text.
bool DelayStartsCountdown(const QString& delayText);

// The message line: the navigation text for "NAVI", the image viewer's
// text otherwise.
QString CountdownText(config::AutoRunChoice autoRun, int seconds);

// The length of timer 1 for a countdown of so many seconds, never beyond
// what a timer can hold.
int CountdownTimerMs(int seconds);
