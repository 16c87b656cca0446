#pragma once
// The home screen: dialog 102, full screen, 22 skin buttons over a
// background picture. It owns the skin (store, paths, pictures), shows the
// date and time, counts down to the automatic start, rotates the
// background, and hands every button touch to the action dispatcher, whose
// entries open the other screens modally on top of it.
//
// The other screens and the programs it starts are reached through the
// IMenuScreens given at construction; the skin-editing screens see the
// menu through its IMenuSkinView.

#include "controls/MenuFrame.h"
#include "controls/Picture.h"
#include "core/ConfigKeys.h"
#include "core/IniStore.h"
#include "mainscreen/DayNightSchedule.h"
#include "mainscreen/DefaultLayout.h"
#include "mainscreen/MenuActions.h"
#include "mainscreen/MenuScreens.h"
#include "mainscreen/MenuSkinView.h"
#include "mainscreen/SkinOrder.h"
#include "toolkit/Dialog.h"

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
    kDayNightTimer = 7, // the next sunrise or sunset, while the skins follow the sun
};

class CMainMenuDlg : public CDialog, public IMenuSkinView, private IFrameBackground {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 102;
    static constexpr int kGuardMs = 3000;
    static constexpr int kStartupDelayMs = 500;
    static constexpr int kClockPeriodMs = 1000;

    // `screens` outlives the menu.
    explicit CMainMenuDlg(IMenuScreens& screens, QWidget* parent = nullptr);
    ~CMainMenuDlg() override;

    // Fields; the other screens reach them through IMenuSkinView.
    QStringList backgroundList;
    int positionEditing = 0;
    int layoutEditorOpen = 0;
    QString backgroundFolder;
    QString skinFile;
    QString skinFolder;
    QString skinName;
    int editMode = 0;
    SkinRects defaultRects;
    SkinButtonArray buttons{};
    QString screenSizeText;
    CIniStore skinStore;
    BitmapSlot backgroundSlot;
    SkinSlots upSlots;
    SkinSlots downSlots;
    int countdownSeconds = 0;

    // Kills timers 1 and 2 and hides the message line.
    void StopCountdown() override;
    void RestoreDefaultLayout() override;
    // Skin file (MainMenuSkin.cpp).
    void ApplySkin() override;
    void WriteButtonPositions() override;
    // Actions (MainMenuActions.cpp).
    // The day and night skins look again once the touch's work has ended.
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
    void RestartRotation() override;

    // The skin folder and file of a skin name (the shared folder stays).
    void SetSkinPaths(const QString& name);
    QString SkinFolderOf(const QString& name) const;
    QString SkinFileOf(const QString& name) const;

    // Day and night skins (MainMenuDayNight.cpp). The menu looks again at
    // the next sunrise or sunset (timer 7), when the date changes, and when
    // the work of a touch or a start-up screen ends (the GPS time screen may
    // have set the clock or read a new position, the settings sheet may have
    // changed the mode). While a screen is open or skin edit mode runs, a
    // due change waits for them to end.
    void UpdateDayNight();
    // The DAYNIGHT entry: the other skin until the next sunrise or sunset.
    void TurnDayNight();
    // After the settings sheet saved: shows the skin the day and night
    // skins want when they are on or were; false when they have no say and
    // the stored skin is followed as before.
    bool ShowDayNightSkinAfterSettings();

    // The view of the skin state (IMenuSkinView).
    CIniStore& SkinStore() override { return skinStore; }
    const QString& SkinFile() const override { return skinFile; }
    const QString& SkinFolder() const override { return skinFolder; }
    const QString& BackgroundFolder() const override { return backgroundFolder; }
    QStringList& BackgroundList() override { return backgroundList; }
    // The skin screens may change the background they are given.
    BitmapSlot& BackgroundSlot() override;
    SkinSlots& UpSlots() override;
    SkinSlots& DownSlots() override;
    const SkinButtonArray& Buttons() const override { return buttons; }
    const SkinRects& DefaultRects() const override { return defaultRects; }
    int& EditMode() override { return editMode; }
    int& LayoutEditorOpen() override { return layoutEditorOpen; }
    int& PositionEditing() override { return positionEditing; }
    void Repaint() override;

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

private:
    void ApplyDefaultLayout();
    void DispatchTouch(const QString& section);
    void StartupContinuation();
    void StartCountdown(config::AutoRunChoice autoRun);
    void AutoStart(config::AutoRunChoice autoRun);
    void UpdateClock();
    void RunConfig();
    void BeginEditMode();
    void ExitMenu();
    void ApplyButtonLook(int index, const SkinButtonLook& look);
    // A pressed picture is decoded when its button is first pressed (or
    // when another screen asks for the pictures): the screen never shows it
    // before, and most are never shown at all.
    void DecodePendingUpPicture(int index);
    void DecodePendingDownPicture(int index);
    void DecodePendingDownPictures();
    void ShowSkinFileMissing();

    // The skin to show now: the stored one with the mode Off, else the
    // sun's choice, with the moment that choice changes next.
    struct WantedSkin {
        QString name;
        bool byDayNight = false;
        std::optional<QDateTime> nextChange;
    };
    WantedSkin DecideSkin();
    // Shows another skin in place: paths, background list, layout and
    // pictures. The countdown and the rotation go on; "SkinName" stays.
    // A skin without a file for this screen size is reported and not used.
    void ShowWantedSkin(const WantedSkin& wanted);
    bool SwitchSkin(const QString& name);
    void ReportMissingSkin(const QString& name);
    void ArmDayNight(const std::optional<QDateTime>& nextChange);
    bool DayNightWaits() const;
    // Runs work that may open screens; the day and night skins look again
    // when the outermost such work ends.
    void AroundScreens(const std::function<void()>& work);
    // Timer 6: the next background, unattended.
    void RotateBackground();
    void SaveBackgroundChoice();

    bool rotating = false;                 // inside an unattended step of timer 6
    bool rotationSaveFailureShown = false; // once per run for the unattended steps

    IMenuScreens& screens;
    // The screen as it is painted: one picture, redrawn where it changed.
    CMenuFrame frame{*this, *this};
    // The background is let go of while the frame holds it and it can be
    // read back from the picture cache under backgroundKey
    // (IFrameBackground).
    quint64 BackgroundGeneration() const override { return backgroundGeneration; }
    BitmapSlot BackgroundPicture() override;
    void BackgroundDrawn() override;
    void TakeBackgroundBack();
    void BackgroundShown(bool decoded, const QString& path, const QByteArray& key);
    quint64 backgroundGeneration = 0;
    QString backgroundPath;
    QByteArray backgroundKey;
    bool backgroundLetGo = false;
    // Device paths of pressed pictures still to decode, by skin index.
    std::array<QString, kSkinButtonCount> pendingDown;
    // Up pictures the buttons prepare from their files, decoded whole only
    // when asked for; a button without a pressed picture of its own shows
    // its up picture pressed, too.
    std::array<QString, kSkinButtonCount> pendingUp;
    std::array<bool, kSkinButtonCount> downSharesUp{};
    DayNightSchedule dayNight;
    int screenDepth = 0;
    bool dayNightDue = false;   // a change waits for a screen or edit mode to end
    bool shownByDayNight = false;
    bool closing = false;
    QString missingSkin;        // a day or night skin already reported missing
};
