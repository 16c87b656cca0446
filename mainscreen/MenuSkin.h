#pragma once
// The skin the menu shows: the skin description file in memory, its paths,
// the background list, the default layout, and the pictures of the
// background and of the 22 buttons. It gives the menu's buttons their looks
// and the menu's frame its background, and is what the skin screens see of
// the menu (IMenuSkinView). Timers, touches and the choice of skin stay
// with the menu.
//
// Button pictures are given to the buttons by file; the whole pictures are
// decoded into their slots only when a skin screen asks for them, or (a
// pressed picture) before another skin replaces them. The background is let
// go of while the frame holds it and the picture cache can give it back.

#include "controls/MenuFrame.h"
#include "controls/Picture.h"
#include "core/IniStore.h"
#include "mainscreen/MenuSkinView.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QWidget;
struct SkinButtonLook;

class CMenuSkin final : public IMenuSkinView, public IFrameBackground {
public:
    using SkinSlots = std::array<BitmapSlot, kSkinButtonCount>;

    // `screen` shows the skin and owns the buttons (the owner of the
    // skin's messages); `restartRotation` restarts its background rotation.
    CMenuSkin(QWidget& screen, std::function<void()> restartRotation);

    // Takes the screen's buttons as the template placed them, with no
    // picture; the paths of the shared folder and this screen size.
    void Attach(const SkinButtonArray& screenButtons);
    // Places the buttons by the default layout and keeps it.
    void LayOutByDefault();
    // Lets go of every picture: the screen closes.
    void Release();

    // The skin of a name: its folder and its file for this screen size.
    const QString& Name() const { return name; }
    void SetName(const QString& skinName);
    QString FileOf(const QString& skinName) const;
    const QString& ScreenSizeText() const { return screenSizeText; }
    // Shows another skin in place: paths, background list, layout and
    // pictures.
    void SwitchTo(const QString& skinName);
    void ShowSkinFileMissing();

    // The background list is read from the folders again when it is next
    // asked for: the menu's first frame never waits for a folder of
    // thousands of pictures.
    void RereadBackgroundList() { backgroundListRead = false; }
    void SetBackgroundList(const QStringList& names);
    QString CurrentBackground() const;
    // Shows a background of the list, records it in the skin file and
    // saves that; the rotation starts again. An unattended step shows a
    // failed save once a run only.
    void ShowBackground(const QString& backgroundName, bool unattended = false);
    // The entry before or after the current one, if any.
    void ShowPreviousBackground();
    void ShowNextBackground(bool unattended = false);

    // What the skin holds now, without reading anything back.
    const BitmapSlot& HeldBackground() const { return backgroundSlot; }
    SkinButtonPictures HeldPictures(int index) const { return {upSlots[index], downSlots[index]}; }

    // The buttons show their focus frames, and the hidden ones too.
    void BeginEditMode();

    // IMenuSkinView
    CIniStore& SkinStore() override { return store; }
    const QString& SkinFile() const override { return skinFile; }
    const QString& SkinFolder() const override { return skinFolder; }
    const QString& BackgroundFolder() const override { return backgroundFolder; }
    const QStringList& BackgroundList() const override;
    const SkinButtonArray& Buttons() const override { return buttons; }
    const SkinRects& DefaultRects() const override { return defaultRects; }
    BitmapSlot Background() override;
    void PreviewBackground(const QString& backgroundName) override;
    void PutBackBackground(BitmapSlot picture) override;
    SkinButtonPictures Pictures(int index) override;
    void PutBackPictures(int index, const SkinButtonPictures& pictures) override;
    bool SetButtonPicture(int index, SkinPicture which, const QString& fileName) override;
    bool SetSharedButtonPicture(int index, const QString& fileName) override;
    void ShareUpPicture(int index) override;
    bool InEditMode() const override { return editMode; }
    void EndEditMode() override;
    bool PositionEditing() const override { return positionEditing; }
    void SetPositionEditing(bool on) override { positionEditing = on; }
    bool IsLayoutEditing() const override { return layoutEditors > 0; }
    void ApplySkin() override;
    bool Save() override;
    bool WriteButtonPositions() override;
    void RestoreDefaultLayout() override;
    void RestartRotation() override { restartRotation(); }
    void Repaint() override;

    // IFrameBackground
    quint64 BackgroundGeneration() const override { return backgroundGeneration; }
    BitmapSlot BackgroundPicture() override;
    void BackgroundDrawn() override;

protected:
    void LayoutEditingBegins() override { ++layoutEditors; }
    void LayoutEditingEnds() override { --layoutEditors; }

private:
    QString FolderOf(const QString& skinName) const;
    // Every picture button's part of its up picture, all prepared at once
    // (none for a text button or one showing its built-in picture).
    std::vector<std::optional<PreparedButtonPicture>> PrepareUpPictures(const std::vector<SkinButtonLook>& looks) const;
    // The button placed where look says already.
    void ApplyButtonLook(int index, const SkinButtonLook& look, const std::optional<PreparedButtonPicture>& upPicture);
    void GiveButtonItsPictures(int index);
    // A pressed picture is decoded when its button is first pressed (or
    // when a skin screen asks for the pictures): the screen never shows it
    // before, and most are never shown at all.
    void DecodePendingUpPicture(int index);
    void DecodePendingDownPicture(int index);
    void DecodePendingDownPictures();
    void DecodePendingPictures();
    void BackgroundShown(bool decoded, const QString& path, const QByteArray& key);
    void TakeBackgroundBack();
    // From here on the skin keeps the background a skin screen gave.
    void KeepBackground();
    std::optional<QImage> KeptBackground() const;
    bool SaveBackgroundChoice(bool showFailure);

    QWidget& screen;
    std::function<void()> restartRotation;
    CIniStore store;
    QString name;
    QString skinFile;
    QString skinFolder;
    QString backgroundFolder;
    QString screenSizeText;
    mutable QStringList backgroundList;
    mutable bool backgroundListRead = false;
    SkinButtonArray buttons{};
    SkinRects defaultRects;
    bool editMode = false;
    bool positionEditing = false;
    int layoutEditors = 0;
    bool rotationSaveFailureShown = false; // once per run for the unattended steps

    BitmapSlot backgroundSlot;
    SkinSlots upSlots;
    SkinSlots downSlots;
    // The background can be read back from the picture cache under
    // backgroundKey while it is let go of.
    quint64 backgroundGeneration = 0;
    QString backgroundPath;
    QByteArray backgroundKey;
    bool backgroundLetGo = false;
    // Device paths of pictures still to decode, by skin index; a button
    // without a pressed picture of its own shows its up picture pressed.
    std::array<QString, kSkinButtonCount> pendingDown;
    std::array<QString, kSkinButtonCount> pendingUp;
    std::array<bool, kSkinButtonCount> downSharesUp{};
};
