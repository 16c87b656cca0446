// The skin's pictures: the buttons' looks, the pictures decoded when asked
// for, the background shown, previewed, let go of and read back, and the
// background list.

#include "mainscreen/MenuSkin.h"

#include "controls/BuiltinPictures.h"
#include "controls/SkinButton.h"
#include "core/AppGlobals.h"
#include "core/SkinKeys.h"
#include "mainscreen/BackgroundList.h"
#include "mainscreen/SkinLook.h"
#include "platform/DeviceFs.h"
#include "platform/PictureCache.h"
#include "resources/Texts.h"

#include <QWidget>

namespace {

QSize ScreenSize()
{
    return QSize(ScreenWidth(), ScreenHeight());
}

BitmapSlot BuiltinPictureOf(int index)
{
    return std::make_shared<const QImage>(BuiltinBitmap(SkinButtons()[index].builtinPicture));
}

} // namespace

// ---- the buttons ----

std::vector<std::optional<PreparedButtonPicture>> CMenuSkin::PrepareUpPictures(const std::vector<SkinButtonLook>& looks) const
{
    std::vector<ButtonPictureRequest> requests;
    std::vector<int> buttonOf;
    for (int i = 0; i < kSkinButtonCount; ++i) {
        if (IsTextButton(i) || looks[i].upFile.isEmpty())
            continue;
        requests.push_back({PictureFile{skinFolder + looks[i].upFile, ScreenSize()}, looks[i].keyColour, buttons[i]->size()});
        buttonOf.push_back(i);
    }
    std::vector<PreparedButtonPicture> prepared = PrepareFilesForButtons(requests);
    std::vector<std::optional<PreparedButtonPicture>> pictures(kSkinButtonCount);
    for (size_t r = 0; r < prepared.size(); ++r)
        pictures[buttonOf[r]] = std::move(prepared[r]);
    return pictures;
}

void CMenuSkin::ApplyButtonLook(int i, const SkinButtonLook& look, const std::optional<PreparedButtonPicture>& upPicture)
{
    CSkinButton& button = *buttons[i];
    if (!IsTextButton(i)) {
        button.SetTextMode(false);
        button.SetKeyColour(look.keyColour);
        button.SetCaptionHidden(true);
        // The button prepares its part of each picture from the file (read
        // back from the picture cache when prepared before); the whole
        // pictures are decoded only when a skin screen asks for them.
        const PictureFile up{skinFolder + look.upFile, ScreenSize()};
        if (upPicture && upPicture->picture) {
            upSlots[i].reset();
            pendingUp[i] = up.devicePath;
            button.SetUpPicture(up, upPicture->picture, upPicture->inCache, upPicture->cacheKey);
        } else {
            // A picture that cannot be opened leaves the built-in one in
            // its slot, which is decoded only then.
            pendingUp[i].clear();
            upSlots[i] = BuiltinPictureOf(i);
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

void CMenuSkin::DecodePendingUpPicture(int i)
{
    if (pendingUp[i].isEmpty())
        return;
    if (!DecodePicture(ScreenSize(), upSlots[i], pendingUp[i]))
        upSlots[i] = BuiltinPictureOf(i);
    pendingUp[i].clear();
    if (downSharesUp[i])
        downSlots[i] = upSlots[i];
}

void CMenuSkin::DecodePendingDownPicture(int i)
{
    if (pendingDown[i].isEmpty())
        return;
    // A picture that cannot be opened leaves the slot as it was.
    DecodePicture(ScreenSize(), downSlots[i], pendingDown[i]);
    pendingDown[i].clear();
}

void CMenuSkin::DecodePendingDownPictures()
{
    for (int i = 0; i < kSkinButtonCount; ++i) {
        if (downSharesUp[i])
            DecodePendingUpPicture(i);
        DecodePendingDownPicture(i);
    }
}

void CMenuSkin::DecodePendingPictures()
{
    for (int i = 0; i < kSkinButtonCount; ++i)
        DecodePendingUpPicture(i);
    DecodePendingDownPictures();
}

void CMenuSkin::GiveButtonItsPictures(int index)
{
    buttons[index]->SetUpPicture(upSlots[index]);
    buttons[index]->SetDownPicture(downSlots[index]);
    buttons[index]->update();
}

SkinButtonPictures CMenuSkin::Pictures(int index)
{
    DecodePendingPictures();
    return HeldPictures(index);
}

void CMenuSkin::PutBackPictures(int index, const SkinButtonPictures& pictures)
{
    DecodePendingPictures();
    upSlots[index] = pictures.up;
    downSlots[index] = pictures.down;
    GiveButtonItsPictures(index);
}

bool CMenuSkin::SetButtonPicture(int index, SkinPicture which, const QString& fileName)
{
    CSkinButton& button = *buttons[index];
    bool decoded = false;
    if (which == SkinPicture::Up) {
        for (int i = 0; i < kSkinButtonCount; ++i)
            DecodePendingUpPicture(i);
        decoded = DecodePicture(ScreenSize(), upSlots[index], skinFolder + fileName);
        button.SetUpPicture(upSlots[index]);
    } else {
        DecodePendingDownPictures();
        decoded = DecodePicture(ScreenSize(), downSlots[index], skinFolder + fileName);
        button.SetDownPicture(downSlots[index]);
    }
    button.update();
    return decoded;
}

bool CMenuSkin::SetSharedButtonPicture(int index, const QString& fileName)
{
    for (int i = 0; i < kSkinButtonCount; ++i)
        DecodePendingUpPicture(i);
    if (!DecodePicture(ScreenSize(), upSlots[index], skinFolder + fileName))
        return false;
    DecodePendingDownPictures();
    downSlots[index] = upSlots[index];
    GiveButtonItsPictures(index);
    return true;
}

void CMenuSkin::ShareUpPicture(int index)
{
    DecodePendingPictures();
    downSlots[index] = upSlots[index];
    buttons[index]->SetDownPicture(downSlots[index]);
    buttons[index]->update();
}

// ---- the background ----

void CMenuSkin::BackgroundShown(bool decoded, const QString& path, const QByteArray& key)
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

// The background let go of, as its cache entry holds it. While its file is
// the one the entry was made from, the cache weighs reading the entry
// against decoding the file (after a boot the entry's 1.5 MiB would come
// from the card, the file's few KiB cost less); nullopt then means: decode.
std::optional<QImage> CMenuSkin::KeptBackground() const
{
    if (const std::unique_ptr<QIODevice> file = platform::fs::OpenForReading(backgroundPath)) {
        if (platform::PictureCacheKey(*file, ScreenSize()) == backgroundKey)
            return platform::FindCachedPicture(*file, ScreenSize());
    }
    return platform::FindCachedPictureByKey(backgroundKey, ScreenSize());
}

void CMenuSkin::TakeBackgroundBack()
{
    if (!backgroundLetGo)
        return;
    backgroundLetGo = false;
    if (std::optional<QImage> kept = KeptBackground())
        backgroundSlot = std::make_shared<const QImage>(std::move(*kept));
    else if (!DecodePicture(ScreenSize(), backgroundSlot, backgroundPath, &backgroundKey))
        backgroundKey.clear();
    FitBitmapToSize(backgroundSlot, ScreenWidth(), ScreenHeight());
}

void CMenuSkin::KeepBackground()
{
    TakeBackgroundBack();
    backgroundKey.clear();
    ++backgroundGeneration;
}

BitmapSlot CMenuSkin::BackgroundPicture()
{
    TakeBackgroundBack();
    return backgroundSlot;
}

void CMenuSkin::BackgroundDrawn()
{
    if (!backgroundKey.isEmpty() && backgroundSlot && !backgroundLetGo) {
        backgroundSlot.reset();
        backgroundLetGo = true;
    }
}

BitmapSlot CMenuSkin::Background()
{
    return BackgroundPicture();
}

void CMenuSkin::PreviewBackground(const QString& backgroundName)
{
    KeepBackground();
    DecodePicture(ScreenSize(), backgroundSlot, BackgroundPicturePath(backgroundName, skinFolder, backgroundFolder));
    FitBitmapToSize(backgroundSlot, ScreenWidth(), ScreenHeight());
    // The menu's buttons draw their pieces from the menu's own background.
    Repaint();
}

void CMenuSkin::PutBackBackground(BitmapSlot picture)
{
    KeepBackground();
    backgroundSlot = std::move(picture);
    Repaint();
}

// ---- the background list ----

const QStringList& CMenuSkin::BackgroundList() const
{
    if (!backgroundListRead) {
        const QString all = QStringLiteral("*.*");
        backgroundList = MakeBackgroundList(platform::fs::Find(skinFolder + all), platform::fs::Find(backgroundFolder + all));
        backgroundListRead = true;
    }
    return backgroundList;
}

void CMenuSkin::SetBackgroundList(const QStringList& names)
{
    backgroundList = names;
    backgroundListRead = true;
}

QString CMenuSkin::CurrentBackground() const
{
    return store.Get(skinfile::kBackground, skinfile::kImageFile, QString());
}

void CMenuSkin::ShowBackground(const QString& backgroundName, bool unattended)
{
    const QString path = BackgroundPicturePath(backgroundName, skinFolder, backgroundFolder);
    QByteArray key;
    const bool decoded = DecodePicture(ScreenSize(), backgroundSlot, path, &key);
    BackgroundShown(decoded, path, key);
    for (CSkinButton* button : buttons)
        button->update();
    // The new frame goes to the screen first; the record, whose save waits
    // for the disk, follows it.
    screen.repaint();
    // Recorded even when the picture could not be shown.
    store.Set(skinfile::kBackground, skinfile::kImageFile, backgroundName);
    // An unattended step's failed save is shown once a run, so its message
    // does not cover the menu at every step.
    if (!SaveBackgroundChoice(!unattended || !rotationSaveFailureShown) && unattended)
        rotationSaveFailureShown = true;
    RestartRotation();
}

// A background change never makes a skin file where the skin has none for
// this screen size, which would hide the missing-skin notice at every later
// start (and the store refuses a file that it could not read).
bool CMenuSkin::SaveBackgroundChoice(bool showFailure)
{
    return store.Save(&screen, skinFile, MissingFile::Refuse, showFailure ? SaveMessage::Show : SaveMessage::Leave);
}

void CMenuSkin::ShowPreviousBackground()
{
    if (const auto previous = PreviousBackground(BackgroundList(), CurrentBackground()))
        ShowBackground(*previous);
}

void CMenuSkin::ShowNextBackground(bool unattended)
{
    if (const auto next = NextBackground(BackgroundList(), CurrentBackground()))
        ShowBackground(*next, unattended);
}
