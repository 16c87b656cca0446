/*
 * Runs the menu from its first frame to its end, mostly on timers. OnInitDialog ties the buttons
 * to the skin, loads the settings, shows the skin and starts the clock and start-up timers; half a
 * second later the start-up step begins the background rotation and the countdown. From then on
 * OnTimer hands each timer to its method, and OnCommand passes button clicks to the action
 * dispatcher. Painting goes through one frame for the whole screen, which also carries the level
 * overlay.
 */
#include "mainscreen/MainMenuDlg.h"

#include "controls/SkinButton.h"
#include "core/AppGlobals.h"
#include "mainscreen/BackgroundList.h"
#include "mainscreen/ClockText.h"
#include "mainscreen/Countdown.h"
#include "platform/Clock.h"
#include "platform/PictureMemory.h"
#include "platform/Device.h"
#include "toolkit/KeyCommands.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

const QString kTitle = QStringLiteral("Vorn Dek Ver 2.0");

QString MainValue(QLatin1String key)
{
    return MainConfig().Get(config::kMain, key, QString());
}

} // namespace

CMainMenuDlg::CMainMenuDlg(IMenuScreens& screens, QWidget* parent)
    : CDialog(kTemplateId, parent), screens(screens), keyActions(platform::Device::Current().profile().keyActions)
{
}

// Defined here because the header only declares ScopedKeyCommands, and the unique_ptr needs the
// full type to delete it.
CMainMenuDlg::~CMainMenuDlg() = default;

QWidget* CMainMenuDlg::CreateControl(const platform::ControlTemplate& control)
{
    // Each control in the skin order must be made as a CSkinButton, since OnInitDialog fetches it
    // as one.
    return SkinIndexOfControl(control.id) >= 0 ? new CSkinButton : nullptr;
}

bool CMainMenuDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    setWindowTitle(kTitle);
    setGeometry(0, 0, ScreenWidth(), ScreenHeight());

    SkinButtonArray buttons;
    for (int i = 0; i < kSkinButtonCount; ++i) {
        buttons[i] = &ControlAs<CSkinButton>(SkinButtons()[i].controlId);
        // The menu's frame holds every button's look.
        buttons[i]->SetComposedInto(&frame);
    }
    // The skin gets its buttons before the calls below choose, lay out and apply a skin.
    skin.Attach(buttons);
    StartKeys();
    // The frame covers the whole screen: nothing is filled under it.
    setAttribute(Qt::WA_OpaquePaintEvent);

    // Loaded ahead of everything below that reads a setting: the day and night choice, the
    // brightness and the automatic starts.
    MainConfig().Load(this, config::FilePath());
    screens.MirrorSettingsToRegistry(this);

    // The moment is kept until the other timers start at the end, where ArmDayNight() uses it.
    const std::optional<QDateTime> nextChange = dayNight.Start();
    FollowBrightness();
    skin.RereadBackgroundList();
    skin.LayOutByDefault();
    // Taken from the default layout, so a skin that moves EXIT does not change this place.
    SetReturnRect(skin.DefaultRects()[kExitIndex]);
    skin.ApplySkin();

    if (config::IsFlagOn(MainValue(config::kAutoWindow)))
        screens.EnsureDesktopShell(this);
    if (config::IsFlagOn(MainValue(config::kAutoToolbar)))
        screens.StartToolbar(this);
    screens.EnsureSelfShortcut(this);

    // An empty date marks the clock's first run, which UpdateClock() does not take for a new day.
    SetDlgItemText(kDateControl, QString());
    SetDlgItemText(kTimeControl, QString());
    SetTimer(kStartupTimer, kStartupDelayMs);
    SetTimer(kClockTimer, kClockPeriodMs);
    ArmDayNight(nextChange);
    // The keys' focus is the menu's own ring, not a button's.
    setFocus();
    // By the usual dialog convention, false says that the focus has already been set here.
    return false;
}

void CMainMenuDlg::OnCommand(int id, int notification)
{
    const int index = SkinIndexOfControl(id);
    // Only clicks on skin buttons are taken; other notifications and controls go to the base
    // class.
    if (notification == BN_CLICKED && index >= 0) {
        DispatchAction(SkinSection(index));
        return;
    }
    CDialog::OnCommand(id, notification);
}

void CMainMenuDlg::StopCountdown()
{
    KillTimer(kAutoStartTimer);
    KillTimer(kCountdownTickTimer);
    ShowControl(kMessageControl, false);
}

void CMainMenuDlg::OnTimer(int id)
{
    // Read again at each timer event, so the countdown's text and its final start follow the
    // setting as it is then.
    const config::AutoRunChoice autoRun = config::ParseAutoRun(MainValue(config::kAutoRun));
    switch (id) {
    case kAutoStartTimer:
        AutoStart(autoRun);
        break;
    case kCountdownTickTimer:
        --countdownSeconds;
        SetDlgItemText(kMessageControl, CountdownText(autoRun, countdownSeconds));
        break;
    case kStartupTimer:
        StartupContinuation();
        break;
    case kClockTimer:
        UpdateClock();
        break;
    case kExitGuardTimer:
        // Timers repeat until killed, so the guard has to end itself after its one use.
        KillTimer(kExitGuardTimer);
        EnableControl(kExitControl, true);
        break;
    case kRotationTimer:
        skin.ShowNextBackground(true);
        break;
    case kDayNightTimer:
        UpdateDayNight();
        break;
    case kLevelTimer:
        HideLevel();
        break;
    default:
        break;
    }
    CDialog::OnTimer(id);
}

void CMainMenuDlg::StartupContinuation()
{
    // This step runs once. It is ended before the GPS time screen opens, during which it could
    // otherwise fire again.
    KillTimer(kStartupTimer);
    // Read once the first frame is out, not at the first touch that needs it.
    skin.BackgroundList();
    // The pictures of the first frame are decoded and their cache entries
    // written by now.
    platform::ReturnFreedPictureMemory();
    // The screen is run to its end before the rotation and the countdown begin, so neither goes on
    // beneath it.
    if (config::IsFlagOn(MainValue(config::kAutoGpsTime)))
        AroundScreens([this] { screens.RunGpsTime(this); });
    RestartRotation();
    StartCountdown(config::ParseAutoRun(MainValue(config::kAutoRun)));
}

void CMainMenuDlg::StartCountdown(config::AutoRunChoice autoRun)
{
    if (autoRun == config::AutoRunChoice::None || !DelayStartsCountdown(MainValue(config::kAutoRunDelay)))
        return;
    countdownSeconds = MainConfig().GetInt(config::kMain, config::kAutoRunDelay, 0);
    // Two timers run side by side: the tick only lowers the number shown, and the other one makes
    // the start. With a delay of 10 the message begins at 10 and shows 9 after a second.
    SetTimer(kCountdownTickTimer, 1000);
    SetTimer(kAutoStartTimer, CountdownTimerMs(countdownSeconds));
    SetDlgItemText(kMessageControl, CountdownText(autoRun, countdownSeconds));
    ShowControl(kMessageControl, true);
}

void CMainMenuDlg::AutoStart(config::AutoRunChoice autoRun)
{
    // Stopped first, so that neither timer fires again while the screen opened below is up.
    StopCountdown();
    AroundScreens([this, autoRun] {
        // Navigation takes the way of a button's action, with that action's countdown and guard
        // settings; the image viewer is opened directly.
        if (autoRun == config::AutoRunChoice::Navigation)
            RunAction(MenuAction::Navigation);
        else
            screens.RunImageViewer(this);
    });
}

void CMainMenuDlg::UpdateClock()
{
    // One reading serves both texts, so date and time agree at midnight.
    const QDateTime now = platform::CurrentClock().LocalNow();
    const QString date = MenuDateText(now.date());
    const QString shownDate = GetDlgItemText(kDateControl);
    // The time is written at each tick, the date only when it differs, which spares the button a
    // needless change.
    if (shownDate != date)
        SetDlgItemText(kDateControl, date);
    SetDlgItemText(kTimeControl, MenuTimeText(now.time()));
    // A new day (or a clock set to another one) moves the sun's times; a
    // change that waited for skin edit mode happens once it has ended.
    if ((shownDate != date && !shownDate.isEmpty()) || (dayNightDue && !DayNightWaits()))
        UpdateDayNight();
}

void CMainMenuDlg::OnPaint(QPainter& painter)
{
    frame.Paint(painter);
}

void CMainMenuDlg::paintEvent(QPaintEvent* event)
{
    CDialog::paintEvent(event);
    // The buttons painted next in this pass find their parts there.
    frame.ScreenPainted(event->region());
}

ControlColours CMainMenuDlg::OnCtlColor(QWidget*, int)
{
    // No control paints a background of its own: the buttons show the
    // menu background themselves.
    ControlColours colours;
    colours.brush = ControlColours::Brush::Hollow;
    return colours;
}

void CMainMenuDlg::OnDestroy()
{
    // The key commands go first, so that none can reach the skin after its release.
    keyCommands.reset();
    skin.Release();
}

void CMainMenuDlg::ShowLevel(const std::optional<LevelShown>& level)
{
    if (!level)
        return;
    // A further press while a level is showing replaces it and sets the timer again for 1500 ms.
    // SetOverlay() gives the area to repaint, so the rest of the menu is left alone.
    shownLevel = level;
    const QSize screen = size();
    update(frame.SetOverlay(LevelOverlayPicture(*level, screen), LevelOverlayPlace(screen).topLeft()));
    SetTimer(kLevelTimer, kLevelShownMs);
}

void CMainMenuDlg::HideLevel()
{
    // The timer would repeat, so it ends with the level it was set for.
    KillTimer(kLevelTimer);
    shownLevel.reset();
    update(frame.ClearOverlay());
}

void CMainMenuDlg::RestartRotation()
{
    // Killed before the setting is read: with the automatic change switched off no timer is left,
    // and with it on the full interval starts anew.
    KillTimer(kRotationTimer);
    if (!config::IsFlagOn(MainConfig().Get(config::kSkin, config::kBgndAutoChange, QString())))
        return;
    SetTimer(kRotationTimer, RotationIntervalMs(MainConfig().GetInt(config::kSkin, config::kBgndChangeTime,
                                                                    config::kDefaultBgndChangeTime)));
}
