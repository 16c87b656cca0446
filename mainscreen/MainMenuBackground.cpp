// The main screen's background rotation: the list of backgrounds, showing
// one and recording it in the skin file, stepping, and timer 6.

#include "mainscreen/MainMenuDlg.h"

#include "controls/SkinButton.h"
#include "core/AppGlobals.h"
#include "core/SkinKeys.h"
#include "mainscreen/BackgroundList.h"
#include "mainscreen/SkinLook.h"
#include "platform/DeviceFs.h"

void CMainMenuDlg::BuildBackgroundList()
{
    const QString all = QStringLiteral("*.*");
    backgroundList = MakeBackgroundList(platform::fs::Find(skinFolder + all), platform::fs::Find(backgroundFolder + all));
}

void CMainMenuDlg::ShowBackground(const QString& name)
{
    const QString path = BackgroundPicturePath(name, skinFolder, backgroundFolder);
    QByteArray key;
    const bool decoded = DecodePicture(QSize(ScreenWidth(), ScreenHeight()), backgroundSlot, path, &key);
    BackgroundShown(decoded, path, key);
    for (CSkinButton* button : buttons)
        button->update();
    // The new frame goes to the screen first; the record, whose save waits
    // for the disk, follows it.
    repaint();
    // Recorded even when the picture could not be shown.
    skinStore.Set(skinfile::kBackground, skinfile::kImageFile, name);
    SaveBackgroundChoice();
    RestartRotation();
}

// A background change never makes a skin file where the skin has none for
// this screen size, which would hide the missing-skin notice at every later
// start (and the store refuses a file that it could not read). A failed
// save is shown every time the driver asks for a change, but only once per
// run for the unattended rotation, so its message does not cover the menu
// at every step.
void CMainMenuDlg::SaveBackgroundChoice()
{
    const bool showFailure = !rotating || !rotationSaveFailureShown;
    if (!skinStore.Save(this, skinFile, MissingFile::Refuse, showFailure ? SaveMessage::Show : SaveMessage::Leave)
        && rotating)
        rotationSaveFailureShown = true;
}

void CMainMenuDlg::RotateBackground()
{
    rotating = true;
    ShowNextBackground();
    rotating = false;
}

void CMainMenuDlg::ShowPreviousBackground()
{
    const auto name = PreviousBackground(backgroundList, skinStore.Get(skinfile::kBackground, skinfile::kImageFile, QString()));
    if (name)
        ShowBackground(*name);
}

void CMainMenuDlg::ShowNextBackground()
{
    const auto name = NextBackground(backgroundList, skinStore.Get(skinfile::kBackground, skinfile::kImageFile, QString()));
    if (name)
        ShowBackground(*name);
}

void CMainMenuDlg::RestartRotation()
{
    KillTimer(kRotationTimer);
    if (!config::IsFlagOn(MainConfig().Get(config::kSkin, config::kBgndAutoChange, QString())))
        return;
    SetTimer(kRotationTimer, RotationIntervalMs(MainConfig().GetInt(config::kSkin, config::kBgndChangeTime,
                                                                    config::kDefaultBgndChangeTime)));
}
