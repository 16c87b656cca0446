#pragma once
// The home screen: dialog 102, full screen, 22 skin buttons over a
// background picture. It shows its skin (CMenuSkin), the date and time,
// counts down to the automatic start, rotates the background, follows the
// sun with the day and night skins, and hands every button touch to the
// action dispatcher, whose entries open the other screens modally on top
// of it.
//
// The keys (MainMenuKeys.cpp): the first key shows a ring on a button,
// the arrows move it to the nearest button in their direction, Tab,
// Shift+Tab and a knob's steps through the buttons in skin order, Enter
// or Select runs the button's action as its touch does; a touch hides the
// ring again. The first key stops the countdown. The keys bound to actions
// (CKeyActions) run them here, and the volume ones over every screen.
//
// The other screens and the programs it starts are reached through the
// IMenuScreens given at construction; the skin-editing screens are given
// the skin.

#include "controls/MenuFrame.h"
#include "core/ConfigKeys.h"
#include "core/IniStore.h"
#include "mainscreen/DayNightBrightness.h"
#include "mainscreen/DayNightSkins.h"
#include "mainscreen/MenuLevels.h"
#include "mainscreen/KeyActions.h"
#include "mainscreen/MenuActions.h"
#include "mainscreen/MenuScreens.h"
#include "mainscreen/MenuSkin.h"
#include "toolkit/Dialog.h"

#include <QSet>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class ScopedKeyCommands;
}

// Timer ids of the main screen.
enum MainMenuTimer {
    kAutoStartTimer = 1,
    kCountdownTickTimer = 2,
    kStartupTimer = 3,
    kClockTimer = 4,
    kExitGuardTimer = 5,
    kRotationTimer = 6,
    kDayNightTimer = 7, // the next sunrise or sunset, while the skins follow the sun
    kLevelTimer = 8,    // the end of the level shown after a volume or brightness press
};

class CMainMenuDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 102;
    static constexpr int kGuardMs = 3000;
    static constexpr int kStartupDelayMs = 500;
    static constexpr int kClockPeriodMs = 1000;
    static constexpr int kLevelShownMs = 1500;

    // `screens` outlives the menu.
    explicit CMainMenuDlg(IMenuScreens& screens, QWidget* parent = nullptr);
    ~CMainMenuDlg() override;

    // The skin the menu shows.
    CMenuSkin& Skin() { return skin; }
    const CMenuSkin& Skin() const { return skin; }
    // Runs an action's entry as a touch of its button does.
    void RunAction(MenuAction action);
    // The level shown over the menu after a volume or brightness press,
    // while it lasts.
    std::optional<LevelShown> ShownLevel() const { return shownLevel; }

protected:
    QWidget* CreateControl(const platform::ControlTemplate& control) override;
    bool OnInitDialog() override;
    void OnCommand(int id, int notification) override;
    // Only EXIT and RETURN end the menu; Enter and Escape do nothing.
    void OnOK() override {}
    void OnCancel() override {}
    void OnTimer(int id) override;
    void OnPaint(QPainter& painter) override;
    void paintEvent(QPaintEvent* event) override;
    ControlColours OnCtlColor(QWidget* control, int ctlType) override;
    void OnDestroy() override;
    bool OnNavigationKey(NavKey key, QWidget* focused) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Kills timers 1 and 2 and hides the message line.
    void StopCountdown();
    void RestartRotation();
    // Actions (MainMenuActions.cpp). The day and night skins look again
    // once the touch's work has ended.
    void DispatchAction(const QString& section);
    void DispatchTouch(const QString& section);
    // Runs a full-screen modal screen with the EXIT button dead until 3 s
    // after it closed, where the screen had its Return button.
    void RunGuarded(const std::function<void()>& screen);
    void RunConfig();
    void ExitMenu();
    void StartupContinuation();
    void StartCountdown(config::AutoRunChoice autoRun);
    void AutoStart(config::AutoRunChoice autoRun);
    void UpdateClock();
    // An action name of a skin or a key as the dispatcher knows it now.
    std::optional<MenuAction> NamedAction(const QString& action) const;

    // Keys (MainMenuKeys.cpp).
    void StartKeys();
    bool RunKeyCommand(QKeyCombination key, QWidget* window);
    // Each button's place, empty for one the keys cannot reach now.
    std::vector<QRect> KeyFocusPlaces() const;
    void ShowKeyFocus(int index);
    void HideKeyFocus();

    // Day and night skins (MainMenuDayNight.cpp). The menu looks again at
    // the next sunrise or sunset (timer 7), when the date changes, and when
    // the work of a touch or a start-up screen ends (the GPS time screen may
    // have set the clock or read a new position, the settings sheet may have
    // changed the mode). While a screen is open or skin edit mode runs, a
    // due change waits for them to end.
    void UpdateDayNight();
    void ArmDayNight(const std::optional<QDateTime>& nextChange);
    bool DayNightWaits() const;
    // Runs work that may open screens; the day and night skins look again
    // when the outermost such work ends.
    void AroundScreens(const std::function<void()>& work);
    // The day or night brightness, where one is due (at the start, and
    // when the skins have looked again).
    void FollowBrightness();

    // Lays the level over the menu for kLevelShownMs; none leaves it be.
    void ShowLevel(const std::optional<LevelShown>& level);
    void HideLevel();

    IMenuScreens& screens;
    CMenuSkin skin{*this, [this] { RestartRotation(); }};
    // The screen as it is painted: one picture, redrawn where it changed.
    CMenuFrame frame{*this, skin};
    CDayNightSkins dayNight{skin};
    DayNightBrightness dayNightBrightness;
    CSoundLevel sound;
    CScreenBrightness brightness;
    std::optional<LevelShown> shownLevel;
    int countdownSeconds = 0;
    int screenDepth = 0;
    bool dayNightDue = false; // a change waits for a screen or edit mode to end
    bool closing = false;
    int keyFocus = -1; // the skin index of the button with the ring, -1: none shown
    CKeyActions keyActions;
    QSet<QString> reportedKeyActions;
    std::unique_ptr<platform::ScopedKeyCommands> keyCommands;
};
