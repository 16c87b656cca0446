// The main screen's side of the skin description file: applying a skin to
// the 22 buttons and writing their positions back.

#include "mainscreen/MainMenuDlg.h"

#include "controls/BuiltinPictures.h"
#include "controls/SkinButton.h"
#include "core/AppGlobals.h"
#include "core/SkinKeys.h"
#include "mainscreen/SkinLook.h"
#include "platform/MessageBox.h"
#include "resources/Texts.h"

namespace {

QSize ScreenSize()
{
    return QSize(ScreenWidth(), ScreenHeight());
}

} // namespace

void CMainMenuDlg::ApplySkin()
{
    // Pressed pictures a former skin left to decode reach their slots
    // first, as if decoded then.
    DecodePendingDownPictures();
    SkinMainSettings main;
    if (CIniStore::Exists(skinFile)) {
        skinStore.Load(this, skinFile);
        const QString background = skinStore.Get(skinfile::kBackground, skinfile::kImageFile, QString());
        // An empty value names the skin folder itself, which decodes nothing.
        if (!background.isEmpty())
            DecodePicture(ScreenSize(), backgroundSlot, BackgroundPicturePath(background, skinFolder, backgroundFolder));
        FitBitmapToSize(backgroundSlot, ScreenWidth(), ScreenHeight());
        main = ReadSkinMainSettings(skinStore);
    } else {
        ShowSkinFileMissing();
        RestoreDefaultLayout();
        FitBitmapToSize(backgroundSlot, ScreenWidth(), ScreenHeight());
    }

    for (int i = 0; i < kSkinButtonCount; ++i)
        ApplyButtonLook(i, ReadSkinButtonLook(skinStore, i, main, ScreenWidth(), ScreenHeight()));
}

void CMainMenuDlg::ShowSkinFileMissing()
{
    platform::ShowMessage(this, texts::kSkinFileMissing.arg(QStringLiteral("skin") + screenSizeText + QStringLiteral(".ini")),
                          texts::kNotice, platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
}

void CMainMenuDlg::ApplyButtonLook(int i, const SkinButtonLook& look)
{
    CSkinButton& button = *buttons[i];
    button.SetBackgroundPicture(backgroundSlot);
    if (!IsTextButton(i)) {
        // A picture that cannot be opened leaves the built-in one in its
        // slot, which is decoded only then.
        BitmapSlot up;
        if (!look.upFile.isEmpty() && DecodePicture(ScreenSize(), up, skinFolder + look.upFile))
            upSlots[i] = std::move(up);
        else
            upSlots[i] = std::make_shared<const QImage>(BuiltinBitmap(SkinButtons()[i].builtinPicture));
        // The pressed picture is decoded at the button's first press.
        if (!look.downFile.isEmpty())
            pendingDown[i] = skinFolder + look.downFile;
        else
            downSlots[i] = upSlots[i];
        button.SetUpPicture(upSlots[i]);
        button.SetDownPicture(downSlots[i]);
        button.SetTextMode(false);
        button.SetKeyColour(look.keyColour);
        button.SetCaptionHidden(true);
    } else {
        button.SetTextMode(true);
        button.SetTextColour(look.textColour);
        button.SetCaptionFont(texts::kCaptionFace, look.textHeight, 0);
        button.SetCaptionHidden(false);
    }
    if (look.rect)
        button.setGeometry(*look.rect);
    if (IsEtcButton(i)) {
        button.SetVisibleFlag(look.visible);
        button.setVisible(look.visible);
    }
    button.update();
}

void CMainMenuDlg::DecodePendingDownPicture(int i)
{
    if (pendingDown[i].isEmpty())
        return;
    // A picture that cannot be opened leaves the slot as it was.
    DecodePicture(ScreenSize(), downSlots[i], pendingDown[i]);
    pendingDown[i].clear();
    buttons[i]->SetDownPicture(downSlots[i]);
}

void CMainMenuDlg::DecodePendingDownPictures()
{
    for (int i = 0; i < kSkinButtonCount; ++i)
        DecodePendingDownPicture(i);
}

SkinSlots& CMainMenuDlg::DownSlots()
{
    DecodePendingDownPictures();
    return downSlots;
}

void CMainMenuDlg::WriteButtonPositions()
{
    for (int i = 0; i < kSkinButtonCount; ++i) {
        const QRect r = buttons[i]->geometry();
        const QString section = SkinSection(i);
        skinStore.Set(section, skinfile::kPosition, QString::asprintf("%d,%d", r.x(), r.y()));
        skinStore.Set(section, skinfile::kSize, QString::asprintf("%d,%d", r.width(), r.height()));
    }
    // A skin file that could not be read is not in the store; saving the
    // store over it would leave only what was set since.
    if (skinStore.LoadFailed()) {
        CIniStore::ReportCannotOpen(this, skinFile, texts::kSave);
        return;
    }
    skinStore.Save(this, skinFile);
}
