// The action dispatcher of the menu buttons and the entries that belong to
// the main screen itself (CONFIG, EXIT and RETURN).

#include "mainscreen/MainMenuDlg.h"

#include "core/AppGlobals.h"
#include "core/DayNightSettings.h"
#include "core/FileLauncher.h"
#include "core/SkinKeys.h"
#include "toolkit/MessageBox.h"
#include "resources/Texts.h"

void CMainMenuDlg::DispatchAction(const QString& section)
{
    // The section is captured by reference, which holds because AroundScreens runs the work before
    // it returns.
    AroundScreens([this, &section] { DispatchTouch(section); });
}

void CMainMenuDlg::DispatchTouch(const QString& section)
{
    // In edit mode a touch runs no action; the touched section goes to the layout editor instead.
    if (skin.InEditMode()) {
        screens.OpenLayoutEditor(this, skin, section);
        return;
    }
    // An action stored in the skin wins over the built-in one. With neither, the touch does
    // nothing.
    const QString action = skin.SkinStore().Get(section, skinfile::kAction, QString());
    if (action.isEmpty()) {
        if (const auto builtIn = BuiltinAction(section))
            RunAction(*builtIn);
        return;
    }
    // Names are tried before paths. What is neither a known name nor begins with a backslash ends
    // in the message below, as DAYNIGHT does while the mode is Off.
    if (const auto named = NamedAction(action)) {
        RunAction(*named);
        return;
    }
    // A program path keeps a running countdown going.
    if (action.startsWith(QLatin1Char('\\'))) {
        LaunchFile(this, action);
        return;
    }
    platform::ShowMessage(this, texts::kUnknownCommand.arg(action), texts::kNotice.Text() + QLatin1Char('-') + section, platform::MsgIcon::None, platform::MsgButtons::Ok);
}

std::optional<MenuAction> CMainMenuDlg::NamedAction(const QString& action) const
{
    // The mode is read at each call, so a change made in the settings counts from the next touch.
    const auto named = LookupAction(action);
    // DAYNIGHT is unknown while the skins do not follow the sun.
    if (named && *named == MenuAction::DayNight && daynight::ReadMode(MainConfig()) == daynight::Mode::Off)
        return std::nullopt;
    return named;
}

void CMainMenuDlg::RunGuarded(const std::function<void()>& screen)
{
    // A guard still running from an earlier screen must go first, or it could enable EXIT while
    // this screen is open. The new one is set only after the screen has returned, so the 3000 ms
    // count from its closing; OnTimer then enables EXIT again.
    KillTimer(kExitGuardTimer);
    EnableControl(kExitControl, false);
    screen();
    SetTimer(kExitGuardTimer, kGuardMs);
}

void CMainMenuDlg::RunAction(MenuAction action)
{
    const MenuActionInfo& info = InfoOf(action);
    // Stopped before the entry runs: a countdown left going could end while a modal screen is open
    // and start something over it.
    if (info.stopsCountdown)
        StopCountdown();
    const auto entry = [this, action] {
        switch (action) {
        case MenuAction::ImageView: screens.RunImageViewer(this); break;
        case MenuAction::Navigation: screens.LaunchNavigation(this); break;
        case MenuAction::Movie:
            // The guard is chosen here by the setting: the selection screen runs under it, while
            // the direct launch adds none of its own.
            if (config::IsFlagOn(MainConfig().Get(config::kMedia, config::kMovieSelect, QString())))
                RunGuarded([this] { screens.RunMediaSelection(this); });
            else
                screens.LaunchMoviePlayerDirect(this);
            break;
        case MenuAction::Mp3: screens.LaunchMusicPlayer(this); break;
        case MenuAction::Program: screens.RunShortcutBrowser(this, QStringLiteral("Programs")); break;
        case MenuAction::Game: screens.RunShortcutBrowser(this, QStringLiteral("Games")); break;
        case MenuAction::System: screens.RunShortcutBrowser(this, QStringLiteral("System")); break;
        case MenuAction::TaskMan: screens.RunTaskManager(this); break;
        case MenuAction::TaskBar: screens.RestoreTaskBar(this); break;
        case MenuAction::Calendar: screens.RunCalendar(this); break;
        case MenuAction::Clock: screens.RunClockScreen(this); break;
        case MenuAction::Config: RunConfig(); break;
        case MenuAction::Return:
        case MenuAction::Exit: ExitMenu(); break;
        case MenuAction::GpsTime: screens.RunGpsTime(this); break;
        case MenuAction::ChgBgnd: screens.RunBackgroundChooser(this, skin); break;
        case MenuAction::PrevBgnd: skin.ShowPreviousBackground(); break;
        case MenuAction::NextBgnd: skin.ShowNextBackground(); break;
        case MenuAction::DayNight:
            // Turn() only prepares the change. Within a touch, screenDepth is above 0, so
            // UpdateDayNight() just marks it as due, and AroundScreens() shows the other skin when
            // the touch's work ends.
            dayNight.Turn();
            UpdateDayNight();
            break;
        case MenuAction::VolUp: ShowLevel(sound.Step(this, +1)); break;
        case MenuAction::VolDown: ShowLevel(sound.Step(this, -1)); break;
        case MenuAction::Mute: ShowLevel(sound.ToggleMute(this)); break;
        case MenuAction::BrightUp: ShowLevel(brightness.Step(this, +1)); break;
        case MenuAction::BrightDown: ShowLevel(brightness.Step(this, -1)); break;
        }
    };
    if (info.guarded)
        RunGuarded(entry);
    else
        entry();
}

void CMainMenuDlg::ExitMenu()
{
    StopCountdown();
    KillTimer(kStartupTimer);
    KillTimer(kClockTimer);
    KillTimer(kDayNightTimer);
    // Set before the touch's work ends, because AroundScreens() then calls UpdateDayNight(), which
    // would otherwise arm timer 7 again on a menu that is closing.
    closing = true;
    EndDialog(0);
}

void CMainMenuDlg::RunConfig()
{
    StopCountdown();
    // No background change comes while the sheet is open. Each way out of this method starts the
    // rotation again, except the one into edit mode.
    KillTimer(kRotationTimer);
    // Taken before the sheet opens, since the sheet may store another name; the comparison below
    // needs the old one.
    const QString remembered = MainConfig().Get(config::kSkin, config::kSkinName, config::kDefaultSkinName);
    const SettingsSheetOutcome outcome = screens.RunSettingsSheet(this, skin);
    if (!outcome.saved) {
        RestartRotation();
        return;
    }
    // When the day and night skins have a say, they have already shown their choice, and applying
    // the stored name here would override it.
    if (!dayNight.ShowAfterSettings()) {
        skin.SetName(MainConfig().Get(config::kSkin, config::kSkinName, config::kDefaultSkinName));
        // A name that differs only in case is the same skin, and its layout is left alone.
        if (skin.Name().compare(remembered, Qt::CaseInsensitive) != 0) {
            // The default places come back first, so that the new skin is applied to them and not
            // to the old skin's places.
            skin.RestoreDefaultLayout();
            skin.ApplySkin();
            update();
        }
    }
    if (!outcome.editRequested) {
        RestartRotation();
        return;
    }
    // Rotation stays stopped in edit mode; the editor restarts it at the end.
    // Without an editor there is no edit mode to end, so it restarts now.
    if (screens.CreateSkinPropertiesEditor(this, skin))
        skin.BeginEditMode();
    else
        RestartRotation();
}
