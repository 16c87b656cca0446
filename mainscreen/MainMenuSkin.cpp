// The main screen's side of the skin description file: applying a skin to
// the 22 buttons and writing their positions back.

#include "mainscreen/MainMenuDlg.h"

#include "controls/BuiltinPictures.h"
#include "controls/SkinButton.h"
#include "core/AppGlobals.h"
#include "core/SkinKeys.h"
#include "mainscreen/SkinLook.h"
#include "toolkit/MessageBox.h"
#include "platform/PictureCache.h"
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
    // first, as if decoded then (and the up pictures they share).
    DecodePendingDownPictures();
    SkinMainSettings main;
    bool decoded = false;
    QString backgroundFile;
    QByteArray key;
    if (CIniStore::Exists(skinFile)) {
        skinStore.Load(this, skinFile);
        const QString background = skinStore.Get(skinfile::kBackground, skinfile::kImageFile, QString());
        // An empty value names the skin folder itself, which decodes nothing.
        if (!background.isEmpty()) {
            backgroundFile = BackgroundPicturePath(background, skinFolder, backgroundFolder);
            decoded = DecodePicture(ScreenSize(), backgroundSlot, backgroundFile, &key);
        }
        BackgroundShown(decoded, backgroundFile, key);
        main = ReadSkinMainSettings(skinStore);
    } else {
        ShowSkinFileMissing();
        RestoreDefaultLayout();
        BackgroundShown(false, backgroundFile, key);
    }

    for (int i = 0; i < kSkinButtonCount; ++i)
        ApplyButtonLook(i, ReadSkinButtonLook(skinStore, i, main, ScreenWidth(), ScreenHeight()));
}

void CMainMenuDlg::BackgroundShown(bool decoded, const QString& path, const QByteArray& key)
{
    if (decoded) {
        backgroundLetGo = false;
        backgroundPath = path;
        backgroundKey = key;
    } else {
        // The background stays as it was.
        TakeBackgroundBack();
    }
    FitBitmapToSize(backgroundSlot, ScreenWidth(), ScreenHeight());
    ++backgroundGeneration;
}

void CMainMenuDlg::TakeBackgroundBack()
{
    if (!backgroundLetGo)
        return;
    backgroundLetGo = false;
    if (std::optional<QImage> kept = platform::FindCachedPictureByKey(backgroundKey, ScreenSize()))
        backgroundSlot = std::make_shared<const QImage>(std::move(*kept));
    else if (!DecodePicture(ScreenSize(), backgroundSlot, backgroundPath, &backgroundKey))
        backgroundKey.clear();
    FitBitmapToSize(backgroundSlot, ScreenWidth(), ScreenHeight());
}

BitmapSlot CMainMenuDlg::BackgroundPicture()
{
    TakeBackgroundBack();
    return backgroundSlot;
}

void CMainMenuDlg::BackgroundDrawn()
{
    if (!backgroundKey.isEmpty() && backgroundSlot && !backgroundLetGo) {
        backgroundSlot.reset();
        backgroundLetGo = true;
    }
}

BitmapSlot& CMainMenuDlg::BackgroundSlot()
{
    TakeBackgroundBack();
    // From here on the menu keeps whatever the screen puts there.
    backgroundKey.clear();
    ++backgroundGeneration;
    return backgroundSlot;
}

void CMainMenuDlg::ShowSkinFileMissing()
{
    platform::ShowMessage(this, texts::kSkinFileMissing.arg(QStringLiteral("skin") + screenSizeText + QStringLiteral(".ini")),
                          texts::kNotice, platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
}

void CMainMenuDlg::ApplyButtonLook(int i, const SkinButtonLook& look)
{
    CSkinButton& button = *buttons[i];
    if (look.rect)
        button.setGeometry(*look.rect);
    if (!IsTextButton(i)) {
        button.SetTextMode(false);
        button.SetKeyColour(look.keyColour);
        button.SetCaptionHidden(true);
        // The button prepares its part of each picture from the file (read
        // back from the picture cache when prepared before); the whole
        // pictures are decoded only when a skin screen asks for them.
        const PictureFile up{skinFolder + look.upFile, ScreenSize()};
        std::optional<ButtonPicture> prepared;
        bool readBack = false;
        QByteArray key;
        if (!look.upFile.isEmpty())
            prepared = PrepareFileForButton(up, look.keyColour, button.size(), &readBack, &key);
        if (prepared) {
            upSlots[i].reset();
            pendingUp[i] = up.devicePath;
            button.SetUpPicture(up, std::move(prepared), readBack, key);
        } else {
            // A picture that cannot be opened leaves the built-in one in
            // its slot, which is decoded only then.
            pendingUp[i].clear();
            upSlots[i] = std::make_shared<const QImage>(BuiltinBitmap(SkinButtons()[i].builtinPicture));
            button.SetUpPicture(upSlots[i]);
        }
        downSharesUp[i] = look.downFile.isEmpty();
        if (!downSharesUp[i]) {
            pendingDown[i] = skinFolder + look.downFile;
            button.SetDownPicture(PictureFile{pendingDown[i], ScreenSize()}, downSlots[i]);
        } else {
            downSlots[i] = upSlots[i];
            button.SetDownPicture(downSlots[i]);
        }
    } else {
        button.SetTextMode(true);
        button.SetTextColour(look.textColour);
        button.SetCaptionFont(texts::kCaptionFace, look.textHeight, 0);
        button.SetCaptionHidden(false);
    }
    if (IsEtcButton(i)) {
        button.SetVisibleFlag(look.visible);
        button.setVisible(look.visible);
    }
    button.update();
}

void CMainMenuDlg::DecodePendingUpPicture(int i)
{
    if (pendingUp[i].isEmpty())
        return;
    if (!DecodePicture(ScreenSize(), upSlots[i], pendingUp[i]))
        upSlots[i] = std::make_shared<const QImage>(BuiltinBitmap(SkinButtons()[i].builtinPicture));
    pendingUp[i].clear();
    if (downSharesUp[i])
        downSlots[i] = upSlots[i];
}

void CMainMenuDlg::DecodePendingDownPicture(int i)
{
    if (pendingDown[i].isEmpty())
        return;
    // A picture that cannot be opened leaves the slot as it was.
    DecodePicture(ScreenSize(), downSlots[i], pendingDown[i]);
    pendingDown[i].clear();
}

void CMainMenuDlg::DecodePendingDownPictures()
{
    for (int i = 0; i < kSkinButtonCount; ++i) {
        if (downSharesUp[i])
            DecodePendingUpPicture(i);
        DecodePendingDownPicture(i);
    }
}

SkinSlots& CMainMenuDlg::UpSlots()
{
    for (int i = 0; i < kSkinButtonCount; ++i)
        DecodePendingUpPicture(i);
    return upSlots;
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
