#include "mainscreen/DayNightSkins.h"

#include "core/AppGlobals.h"
#include "core/ConfigKeys.h"
#include "core/DayNightSettings.h"
#include "core/IniStore.h"
#include "core/SunChangeCache.h"
#include "mainscreen/MenuSkin.h"
#include "platform/Clock.h"
#include "toolkit/NightLook.h"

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

CDayNightSkins::Wanted CDayNightSkins::Decide()
{
    const daynight::Settings settings = daynight::ReadSettings(MainConfig());
    if (settings.mode == daynight::Mode::Off) {
        schedule.Forget();
        dayNow.reset();
        return Wanted{StoredSkin(), false, std::nullopt};
    }
    // The answer kept from the last start saves working the sun out again.
    const DayNightSchedule::Decision decision =
        schedule.Decide(settings, StoredSkin(), platform::CurrentClock().LocalNow(), sun::CachedNextChange);
    dayNow = decision.day;
    return Wanted{decision.skin, true, decision.nextChange, decision.day};
}

std::optional<QDateTime> CDayNightSkins::Start()
{
    const Wanted wanted = Decide();
    if (wanted.byDayNight && !CIniStore::Exists(skin.FileOf(wanted.name))) {
        ReportMissing(wanted.name);
        skin.SetName(StoredSkin());
        platform::SetNightLook(false);
    } else {
        skin.SetName(wanted.name);
        Shown(wanted);
    }
    return wanted.nextChange;
}

std::optional<QDateTime> CDayNightSkins::Follow()
{
    const Wanted wanted = Decide();
    // With the mode Off, only a skin that the sun chose is taken back.
    if (wanted.byDayNight || shownByDayNight)
        Show(wanted);
    return wanted.nextChange;
}

bool CDayNightSkins::ShowAfterSettings()
{
    const Wanted wanted = Decide();
    if (!wanted.byDayNight && !shownByDayNight)
        return false;
    // The sheet may have named another skin, or the same one after its
    // file was put in place: a missing file is told again.
    missingSkin.clear();
    Show(wanted);
    return true;
}

void CDayNightSkins::Turn()
{
    schedule.Turn(daynight::ReadSettings(MainConfig()), platform::CurrentClock().LocalNow(), sun::CachedNextChange);
    // A touch asks again for a skin whose file was found missing before.
    missingSkin.clear();
}

void CDayNightSkins::Show(const Wanted& wanted)
{
    if (SameSkin(wanted.name, skin.Name())) {
        Shown(wanted);
        missingSkin.clear();
    } else if (!SameSkin(wanted.name, missingSkin) && Switch(wanted.name)) {
        Shown(wanted);
    }
}

void CDayNightSkins::Shown(const Wanted& wanted)
{
    shownByDayNight = wanted.byDayNight;
    platform::SetNightLook(wanted.byDayNight && !wanted.day);
}

bool CDayNightSkins::Switch(const QString& name)
{
    if (!CIniStore::Exists(skin.FileOf(name))) {
        // Applying it would give the buttons the entries that the store
        // still holds of the old skin, under the new skin's name; the menu
        // keeps the skin it shows.
        ReportMissing(name);
        return false;
    }
    missingSkin.clear();
    skin.SwitchTo(name);
    return true;
}

void CDayNightSkins::ReportMissing(const QString& name)
{
    missingSkin = name;
    skin.ShowSkinFileMissing();
}
