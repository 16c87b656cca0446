#pragma once
// What the skin-editing screens (background chooser, layout editor,
// properties editor, the settings sheet's follow-up) see of the menu: its
// skin store and paths, the picture slots, the buttons, the default layout,
// the edit flags, and the few operations that redo the skin on screen.
// The menu implements it; a screen holds it only while the menu lives.

#include "controls/Picture.h"
#include "mainscreen/DefaultLayout.h"
#include "mainscreen/SkinOrder.h"

#include <QStringList>
#include <array>

class CIniStore;
class CSkinButton;

using SkinSlots = std::array<BitmapSlot, kSkinButtonCount>;
using SkinButtonArray = std::array<CSkinButton*, kSkinButtonCount>;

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
    virtual QStringList& BackgroundList() = 0;

    virtual BitmapSlot& BackgroundSlot() = 0;
    virtual SkinSlots& UpSlots() = 0;
    virtual SkinSlots& DownSlots() = 0;
    virtual const SkinButtonArray& Buttons() const = 0;
    // The button rectangles of the default layout, before any skin.
    virtual const SkinRects& DefaultRects() const = 0;

    // Flags as plain integers: 1 on, 0 off.
    virtual int& EditMode() = 0;
    virtual int& LayoutEditorOpen() = 0;
    virtual int& PositionEditing() = 0;

    // Reloads the skin file and gives every button its pictures again.
    virtual void ApplySkin() = 0;
    // Writes every button's position and size into the skin file and saves it.
    virtual void WriteButtonPositions() = 0;
    virtual void RestoreDefaultLayout() = 0;
    virtual void RestartRotation() = 0;
    virtual void StopCountdown() = 0;
    // Repaints the menu and its buttons.
    virtual void Repaint() = 0;
};
