// The main screen's day and night skins: choosing the skin by the sun,
// switching it in place, and the one timer to the next sunrise or sunset.

#include "mainscreen/MainMenuDlg.h"

#include "core/AppGlobals.h"
#include "core/DayNightSettings.h"
#include "core/SunChangeCache.h"
#include "platform/Clock.h"

#include <algorithm>
#include <limits>

namespace {

QString StoredSkin()
{
    return MainConfig().Get(config::kSkin, config::kSkinName, config::kDefaultSkinName);
}

bool SameSkin(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

CMainMenuDlg::WantedSkin CMainMenuDlg::DecideSkin()
{
    const daynight::Settings settings = daynight::ReadSettings(MainConfig());
    if (settings.mode == daynight::Mode::Off) {
        dayNight.Forget();
        return WantedSkin{StoredSkin(), false, std::nullopt};
    }
    // The answer kept from the last start saves working the sun out again.
    const DayNightSchedule::Decision decision =
        dayNight.Decide(settings, StoredSkin(), platform::CurrentClock().LocalNow(), sun::CachedNextChange);
    return WantedSkin{decision.skin, true, decision.nextChange};
}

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
    const WantedSkin wanted = DecideSkin();
    // With the mode Off, only a skin that the sun chose is taken back.
    if (wanted.byDayNight || shownByDayNight)
        ShowWantedSkin(wanted);
    ArmDayNight(wanted.nextChange);
}

bool CMainMenuDlg::ShowDayNightSkinAfterSettings()
{
    const WantedSkin wanted = DecideSkin();
    if (!wanted.byDayNight && !shownByDayNight)
        return false;
    // The sheet may have named another skin, or the same one after its
    // file was put in place: a missing file is told again.
    missingSkin.clear();
    ShowWantedSkin(wanted);
    return true;
}

void CMainMenuDlg::ShowWantedSkin(const WantedSkin& wanted)
{
    if (SameSkin(wanted.name, skin.Name())) {
        shownByDayNight = wanted.byDayNight;
        missingSkin.clear();
    } else if (!SameSkin(wanted.name, missingSkin) && SwitchSkin(wanted.name)) {
        shownByDayNight = wanted.byDayNight;
    }
}

void CMainMenuDlg::ArmDayNight(const std::optional<QDateTime>& nextChange)
{
    KillTimer(kDayNightTimer);
    if (!nextChange)
        return;
    const qint64 ms = platform::CurrentClock().LocalNow().msecsTo(*nextChange);
    SetTimer(kDayNightTimer, int(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max())));
}

bool CMainMenuDlg::SwitchSkin(const QString& name)
{
    if (!CIniStore::Exists(skin.FileOf(name))) {
        // Applying it would give the buttons the entries that the store
        // still holds of the old skin, under the new skin's name; the menu
        // keeps the skin it shows.
        ReportMissingSkin(name);
        return false;
    }
    missingSkin.clear();
    skin.SwitchTo(name);
    return true;
}

void CMainMenuDlg::ReportMissingSkin(const QString& name)
{
    missingSkin = name;
    skin.ShowSkinFileMissing();
}

void CMainMenuDlg::TurnDayNight()
{
    dayNight.Turn(daynight::ReadSettings(MainConfig()), platform::CurrentClock().LocalNow(), sun::CachedNextChange);
    // A touch asks again for a skin whose file was found missing before.
    missingSkin.clear();
    UpdateDayNight();
}
