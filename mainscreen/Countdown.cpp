/*
 * Judges the delay text and turns seconds into message text and a timer length.
 */
#include "mainscreen/Countdown.h"

#include "resources/Texts.h"

#include <algorithm>
#include <climits>

bool DelayStartsCountdown(const QString& delayText)
{
    return !delayText.isEmpty() && delayText.compare(QLatin1String("0")) >= 0;
}

QString CountdownText(config::AutoRunChoice autoRun, int seconds)
{
    if (autoRun == config::AutoRunChoice::Navigation)
        return texts::kNavigationCountdown.arg(seconds);
    return texts::kImageViewerCountdown.arg(seconds);
}

int CountdownTimerMs(int seconds)
{
    // Clamped before multiplying, so the product fits an int: at most 2147483 seconds.
    return std::clamp(seconds, 0, INT_MAX / 1000) * 1000;
}
