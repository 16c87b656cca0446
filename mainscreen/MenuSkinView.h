#pragma once
// What the skin-editing screens (background chooser, layout editor,
// properties editor, the settings sheet's follow-up) may do with the skin
// the menu shows: read its store, paths, buttons and default layout, and
// change what is shown only through these operations, which keep the
// menu's pictures, frame and flags consistent. The menu's skin implements
// it; a screen holds it only while the menu lives.

#include "controls/Picture.h"
#include "mainscreen/DefaultLayout.h"
#include "mainscreen/SkinOrder.h"

#include <QStringList>
#include <array>

class CIniStore;
class CSkinButton;

using SkinButtonArray = std::array<CSkinButton*, kSkinButtonCount>;

// A button's up and pressed pictures as the skin holds them.
struct SkinButtonPictures {
    BitmapSlot up;
    BitmapSlot down;
};

enum class SkinPicture { Up, Down };

class IMenuSkinView {
public:
    virtual ~IMenuSkinView() = default;

    // The current skin description file, in memory.
    virtual CIniStore& SkinStore() = 0;
    // Device paths: the skin's file and folder (ending in "\"), and the
    // backgrounds shared by all skins (ending in "\").
    virtual const QString& SkinFile() const = 0;
    virtual const QString& SkinFolder() const = 0;
    virtual const QString& BackgroundFolder() const = 0;
    // The pictures the menu rotates through, by file name.
    virtual const QStringList& BackgroundList() const = 0;
    virtual const SkinButtonArray& Buttons() const = 0;
    // The button rectangles of the default layout, before any skin.
    virtual const SkinRects& DefaultRects() const = 0;

    // The background the menu shows (null where none could be shown).
    virtual BitmapSlot Background() = 0;
    // Shows a background of the list on the menu, screen-sized, without
    // recording it; one that cannot be opened leaves the one shown.
    virtual void PreviewBackground(const QString& name) = 0;
    // Shows a background had from Background() again.
    virtual void PutBackBackground(BitmapSlot picture) = 0;
    // A button's whole pictures; the skin screens always see them decoded.
    virtual SkinButtonPictures Pictures(int index) = 0;
    // Gives the button pictures had from Pictures() again.
    virtual void PutBackPictures(int index, const SkinButtonPictures& pictures) = 0;
    // Decodes a picture of the skin folder into the button's up or pressed
    // slot and shows the slot on the button; a file that cannot be opened
    // leaves the slot as it was. False then.
    virtual bool SetButtonPicture(int index, SkinPicture which, const QString& fileName) = 0;
    // One picture of the skin folder for both looks of the button; a file
    // that cannot be opened changes nothing and gives false.
    virtual bool SetSharedButtonPicture(int index, const QString& fileName) = 0;
    // The button shows its up picture when pressed, too.
    virtual void ShareUpPicture(int index) = 0;

    // Skin edit mode: begun by the menu for the properties editor, ended by
    // the editor. The buttons lose their focus frames; the message line and
    // the extra buttons marked invisible are hidden again.
    virtual bool InEditMode() const = 0;
    virtual void EndEditMode() = 0;
    // Whether the layout editor may move and resize buttons.
    virtual bool PositionEditing() const = 0;
    virtual void SetPositionEditing(bool on) = 0;

    // Held while a layout editor is open.
    class LayoutEditing {
    public:
        explicit LayoutEditing(IMenuSkinView& skin) : skin(skin) { skin.LayoutEditingBegins(); }
        ~LayoutEditing() { skin.LayoutEditingEnds(); }
        LayoutEditing(const LayoutEditing&) = delete;
        LayoutEditing& operator=(const LayoutEditing&) = delete;

    private:
        IMenuSkinView& skin;
    };
    virtual bool IsLayoutEditing() const = 0;

    // Reloads the skin file and gives every button its pictures again.
    virtual void ApplySkin() = 0;
    // Saves the store into the skin file; false (and said) when it failed.
    virtual bool Save() = 0;
    // Writes every button's position and size into the store and saves it.
    virtual bool WriteButtonPositions() = 0;
    virtual void RestoreDefaultLayout() = 0;
    virtual void RestartRotation() = 0;
    // Repaints the menu and its buttons.
    virtual void Repaint() = 0;

protected:
    virtual void LayoutEditingBegins() = 0;
    virtual void LayoutEditingEnds() = 0;
};
