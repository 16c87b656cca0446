#pragma once
// The home screen: dialog 102, full screen, 22 skin buttons over a
// background picture. It owns the skin (store, paths, pictures), shows the
// date and time, counts down to the automatic start, rotates the
// background, and hands every button touch to the action dispatcher, whose
// entries open the other screens modally on top of it.
//
// The screens of other parts are reached through the Run... entry functions
// (MainMenuScreens.cpp); they are virtual so that a test can watch them.

#include "controls/Picture.h"
#include "core/ConfigKeys.h"
#include "core/IniStore.h"
#include "mainscreen/DefaultLayout.h"
#include "mainscreen/MenuActions.h"
#include "mainscreen/SkinOrder.h"
#include "platform/Dialog.h"

#include <QStringList>
#include <array>
#include <functional>

class CSkinButton;
struct SkinButtonLook;

// Timer ids of the main screen.
enum MainMenuTimer {
    kAutoStartTimer = 1,
    kCountdownTickTimer = 2,
    kStartupTimer = 3,
    kClockTimer = 4,
    kExitGuardTimer = 5,
    kRotationTimer = 6,
};

// How the settings sheet was closed.
struct SettingsSheetOutcome {
    bool saved = false;         // Save; otherwise Return
    bool editRequested = false; // the skin page's edit box was ticked
};

class CMainMenuDlg : public CDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 102;
    static constexpr int kGuardMs = 3000;
    static constexpr int kStartupDelayMs = 500;
    static constexpr int kClockPeriodMs = 1000;

    explicit CMainMenuDlg(QWidget* parent = nullptr);
    ~CMainMenuDlg() override;

    // Fields, as the other screens use them.
    QStringList backgroundList;
    int positionEditing = 0;
    int layoutEditorOpen = 0;
    QString backgroundFolder;
    QString skinFile;
    QString skinFolder;
    QString skinName;
    int editMode = 0;
    SkinRects defaultRects;
    std::array<CSkinButton*, kSkinButtonCount> buttons{};
    QString screenSizeText;
    CIniStore skinStore;
    BitmapSlot backgroundSlot;
    std::array<BitmapSlot, kSkinButtonCount> upSlots;
    std::array<BitmapSlot, kSkinButtonCount> downSlots;
    int countdownSeconds = 0;

    // Kills timers 1 and 2 and hides the message line.
    void StopCountdown();
    void RestoreDefaultLayout();
    // Skin file (MainMenuSkin.cpp).
    void ApplySkin();
    void WriteButtonPositions();
    // Actions (MainMenuActions.cpp).
    void DispatchAction(const QString& section);
    void RunAction(MenuAction action);
    // Runs a full-screen modal screen with the EXIT button dead until 3 s
    // after it closed, where the screen had its Return button.
    void RunGuarded(const std::function<void()>& screen);
    // Background rotation (MainMenuBackground.cpp).
    void BuildBackgroundList();
    void ShowBackground(const QString& name);
    void ShowPreviousBackground();
    void ShowNextBackground();
    void RestartRotation();

    // The skin folder and file of a skin name (the shared folder stays).
    void SetSkinPaths(const QString& name);

protected:
    QWidget* CreateControl(const platform::ControlTemplate& control) override;
    bool OnInitDialog() override;
    void OnCommand(int id, int notification) override;
    // Only EXIT and RETURN end the menu; Enter and Escape do nothing.
    void OnOK() override {}
    void OnCancel() override {}
    void OnTimer(int id) override;
    void OnPaint(QPainter& painter) override;
    ControlColours OnCtlColor(QWidget* control, int ctlType) override;
    void OnDestroy() override;

    // Entries of the screens and steps of other parts (MainMenuScreens.cpp).
    virtual void RunImageViewer();
    virtual void RunMediaSelection();
    virtual void RunShortcutBrowser();
    virtual void RunTaskManager();
    virtual void RestoreTaskBar();
    virtual void RunCalendar();
    virtual void RunClockScreen();
    virtual SettingsSheetOutcome RunSettingsSheet();
    virtual bool CreateSkinPropertiesEditor();
    virtual void RunGpsTime();
    virtual void RunBackgroundChooser();
    virtual void OpenLayoutEditor(const QString& section);
    // Shell integration at start-up.
    virtual void MirrorSettingsToRegistry();
    virtual void EnsureDesktopShell();
    virtual void StartToolbar();
    virtual void EnsureSelfShortcut();

private:
    void ApplyDefaultLayout();
    void StartupContinuation();
    void StartCountdown(config::AutoRunChoice autoRun);
    void AutoStart(config::AutoRunChoice autoRun);
    void UpdateClock();
    void RunConfig();
    void BeginEditMode();
    void ExitMenu();
    void ApplyButtonLook(int index, const SkinButtonLook& look);
    // Timer 6: the next background, unattended.
    void RotateBackground();
    void SaveBackgroundChoice();

    bool rotating = false;                 // inside an unattended step of timer 6
    bool rotationSaveFailureShown = false; // once per run for the unattended steps
};
