#include "mainscreen/Countdown.h"

#include <algorithm>
#include <climits>

bool DelayStartsCountdown(const QString& delayText)
{
    return !delayText.isEmpty() && delayText.compare(QLatin1String("0")) >= 0;
}

QString CountdownText(config::AutoRunChoice autoRun, int seconds)
{
    if (autoRun == config::AutoRunChoice::Navigation)
        return QString::asprintf("네비게이션이 %d초 후 자동 실행됩니다.", seconds);
    return QString::asprintf("이미지 뷰어가 %d초 후 자동 실행됩니다.", seconds);
}

int CountdownTimerMs(int seconds)
{
    return std::clamp(seconds, 0, INT_MAX / 1000) * 1000;
}
