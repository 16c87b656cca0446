// When the main screen's day and night skins look again: the one timer to
// the next sunrise or sunset, and the wait for screens and edit mode.

#include "mainscreen/MainMenuDlg.h"

#include "core/AppGlobals.h"
#include "core/DayNightSettings.h"
#include "platform/Clock.h"

#include <algorithm>
#include <limits>

bool CMainMenuDlg::DayNightWaits() const
{
    return screenDepth > 0 || skin.InEditMode() || skin.IsLayoutEditing();
}

void CMainMenuDlg::AroundScreens(const std::function<void()>& work)
{
    ++screenDepth;
    work();
    if (--screenDepth == 0)
        UpdateDayNight();
}

void CMainMenuDlg::UpdateDayNight()
{
    KillTimer(kDayNightTimer);
    dayNightDue = false;
    if (closing)
        return;
    if (DayNightWaits()) {
        dayNightDue = daynight::ReadMode(MainConfig()) != daynight::Mode::Off;
        return;
    }
    ArmDayNight(dayNight.Follow());
    FollowBrightness();
}

void CMainMenuDlg::FollowBrightness()
{
    if (const std::optional<int> due =
            dayNightBrightness.Due(dayNight.DayNow(), daynight::ReadSettings(MainConfig())))
        brightness.Apply(this, *due);
}

void CMainMenuDlg::ArmDayNight(const std::optional<QDateTime>& nextChange)
{
    KillTimer(kDayNightTimer);
    if (!nextChange)
        return;
    const qint64 ms = platform::CurrentClock().LocalNow().msecsTo(*nextChange);
    SetTimer(kDayNightTimer, int(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max())));
}
