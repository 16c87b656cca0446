/*
 * Loads a skin's description file into the store and gives the buttons their places and looks from
 * it, and writes places back the same way. Attach comes first, as it supplies the buttons and the
 * screen size that file names are built from; LayOutByDefault then fixes the rectangles that later
 * resets return to. SetName chooses the paths and ApplySkin reads from them. Edit mode changes
 * only what is shown on the buttons, not the store.
 */
#include "mainscreen/MenuSkin.h"

#include "controls/SkinButton.h"
#include "core/AppGlobals.h"
#include "core/SkinKeys.h"
#include "mainscreen/SkinLook.h"
#include "toolkit/MessageBox.h"
#include "resources/Texts.h"

#include <QWidget>

namespace {

QSize ScreenSize()
{
    return QSize(ScreenWidth(), ScreenHeight());
}

} // namespace

// The button pointers are null until Attach, so nothing that touches a button may run before it.
// The screen is held by reference and must outlive this object.
CMenuSkin::CMenuSkin(QWidget& screen, std::function<void()> restartRotation)
    : screen(screen), restartRotation(std::move(restartRotation))
{
}

void CMenuSkin::Attach(const SkinButtonArray& screenButtons)
{
    buttons = screenButtons;
    editMode = false;
    layoutEditors = 0;
    Release();
    screenSizeText = QString::asprintf("%dx%d", ScreenWidth(), ScreenHeight());
    backgroundFolder = CIniStore::FolderPath(kFolderData) + QStringLiteral("\\Skin\\_Background\\");
}

void CMenuSkin::LayOutByDefault()
{
    SkinRects templateRects;
    for (int i = 0; i < kSkinButtonCount; ++i)
        templateRects[i] = buttons[i]->geometry();
    const SkinRects layout = ComputeDefaultLayout(templateRects, ScreenWidth(), ScreenHeight());
    for (int i = 0; i < kSkinButtonCount; ++i) {
        buttons[i]->setGeometry(layout[i]);
        // Read back from the widget rather than copied from the layout, because Qt may adjust a
        // geometry to the widget's minimum or maximum size.
        defaultRects[i] = buttons[i]->geometry();
    }
}

// The paths still to decode go along with the slots; otherwise a later decode would bring back
// pictures of the skin just released.
void CMenuSkin::Release()
{
    pendingDown.fill(QString());
    pendingUp.fill(QString());
    backgroundSlot.reset();
    backgroundLetGo = false;
    backgroundKey.clear();
    upSlots.fill(nullptr);
    downSlots.fill(nullptr);
}

// ---- paths ----

QString CMenuSkin::FolderOf(const QString& skinName) const
{
    return CIniStore::FolderPath(kFolderData) + QStringLiteral("\\Skin\\") + skinName + QStringLiteral("\\");
}

// On an 800x480 screen the file is skin800x480.ini in the skin's folder. The size text is empty
// until Attach has run.
QString CMenuSkin::FileOf(const QString& skinName) const
{
    return FolderOf(skinName) + QStringLiteral("skin") + screenSizeText + QStringLiteral(".ini");
}

// Changes the paths only: the store and the buttons keep the former skin until ApplySkin.
void CMenuSkin::SetName(const QString& skinName)
{
    name = skinName;
    skinFolder = FolderOf(skinName);
    skinFile = FileOf(skinName);
}

void CMenuSkin::SwitchTo(const QString& skinName)
{
    SetName(skinName);
    RereadBackgroundList();
    // Must come before ApplySkin, which moves only buttons whose look has a rectangle. Without
    // this reset, the others would stay where the former skin put them.
    RestoreDefaultLayout();
    ApplySkin();
    screen.update();
}

void CMenuSkin::ShowSkinFileMissing()
{
    platform::ShowMessage(&screen, texts::kSkinFileMissing.arg(QStringLiteral("skin") + screenSizeText + QStringLiteral(".ini")),
                          texts::kNotice, platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
}

// ---- the skin file ----

void CMenuSkin::ApplySkin()
{
    // Pressed pictures a former skin left to decode reach their slots
    // first, as if decoded then (and the up pictures they share).
    DecodePendingDownPictures();
    SkinMainSettings main;
    bool decoded = false;
    QString backgroundFile;
    QByteArray key;
    if (CIniStore::Exists(skinFile)) {
        store.Load(&screen, skinFile);
        const QString background = CurrentBackground();
        // An empty value names the skin folder itself, which decodes nothing.
        if (!background.isEmpty()) {
            backgroundFile = BackgroundPicturePath(background, skinFolder, backgroundFolder);
            decoded = DecodePicture(ScreenSize(), backgroundSlot, backgroundFile, &key);
        }
        BackgroundShown(decoded, backgroundFile, key);
        main = ReadSkinMainSettings(store);
    } else {
        ShowSkinFileMissing();
        RestoreDefaultLayout();
        BackgroundShown(false, backgroundFile, key);
    }

    // Two passes: every button gets its final place first, because the up pictures are then
    // prepared for all of them at once and ApplyButtonLook relies on the placement being done.
    // Looks and prepared pictures are matched by skin index.
    std::vector<SkinButtonLook> looks;
    for (int i = 0; i < kSkinButtonCount; ++i) {
        looks.push_back(ReadSkinButtonLook(store, i, main, ScreenWidth(), ScreenHeight()));
        if (looks.back().rect)
            buttons[i]->setGeometry(*looks.back().rect);
    }
    const std::vector<std::optional<PreparedButtonPicture>> upPictures = PrepareUpPictures(looks);
    for (int i = 0; i < kSkinButtonCount; ++i)
        ApplyButtonLook(i, looks[i], upPictures[i]);
}

// The store itself refuses, with its message, to write over a skin file
// that it could not read.
bool CMenuSkin::Save()
{
    return store.Save(&screen, skinFile);
}

bool CMenuSkin::WriteButtonPositions()
{
    for (int i = 0; i < kSkinButtonCount; ++i) {
        const QRect r = buttons[i]->geometry();
        const QString section = SkinSection(i);
        // A button of 120 by 80 at x 10, y 20 is stored as position "10,20" and size "120,80". The
        // values stay in the store even when the save fails.
        store.Set(section, skinfile::kPosition, QString::asprintf("%d,%d", r.x(), r.y()));
        store.Set(section, skinfile::kSize, QString::asprintf("%d,%d", r.width(), r.height()));
    }
    return Save();
}

// Moves the widgets only; positions in the store are untouched until WriteButtonPositions. Needs
// the rectangles kept by LayOutByDefault.
void CMenuSkin::RestoreDefaultLayout()
{
    for (int i = 0; i < kSkinButtonCount; ++i) {
        buttons[i]->setGeometry(defaultRects[i]);
        buttons[i]->update();
    }
}

void CMenuSkin::Repaint()
{
    for (CSkinButton* button : buttons)
        button->update();
    screen.update();
}

// ---- edit mode ----

void CMenuSkin::BeginEditMode()
{
    editMode = true;
    for (int i = 0; i < kSkinButtonCount; ++i) {
        // These may be hidden in normal use, and have to be on screen to be edited.
        if (IsEtcButton(i) || i == kMessageIndex)
            buttons[i]->show();
        buttons[i]->SetFocusFrame(true);
        buttons[i]->update();
    }
    screen.update();
}

void CMenuSkin::EndEditMode()
{
    editMode = false;
    for (int i = 0; i < kSkinButtonCount; ++i) {
        CSkinButton& button = *buttons[i];
        // An Etc button goes by its flag as it is now, so a change made during editing counts. The
        // message line is hidden whatever its flag says.
        if ((IsEtcButton(i) && !button.GetVisibleFlag()) || i == kMessageIndex)
            button.hide();
        button.SetFocusFrame(false);
        button.update();
    }
}
