#pragma once
// What a skin button sees of the picture it is composed into (the menu's
// CMenuFrame): the button tells it when its look changed, and paints its
// part by copying from it. The button knows nothing else of the frame, so
// the frame may know the button without the two including each other.

#include <QImage>
#include <QRegion>

class CSkinButton;

class IButtonFrame {
public:
    virtual ~IButtonFrame() = default;
    // The button's look, place, visibility or stacking changed.
    virtual void ButtonChanged() = 0;
    // True when the screen has just copied `region` (screen coordinates) of
    // the frame, so the button need not paint it again.
    virtual bool TakeCover(const CSkinButton& button, const QRegion& region) = 0;
    // The frame, up to date, for `painting` to copy its part from.
    virtual const QImage& Current(const CSkinButton* painting) = 0;
};
