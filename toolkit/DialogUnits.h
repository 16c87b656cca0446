#pragma once
// Dialog units to pixels. A template gives its rectangles in dialog units;
// the base units chosen for the screen turn them into pixels the way the
// device's dialog manager does: x * baseX / 4 and y * baseY / 8, each value
// (left, top, width, height) converted on its own and rounded half away from
// zero (MulDiv).
//
// The base units follow the screen height: baseX = round(height / 80), never
// more than width / 45 (so the 180-unit-wide menu template fits across the
// screen) and never less than 1; baseY = 2 * baseX, so square controls stay
// square. That gives baseX 6 on 800x480 and 640x480 (a 14-unit button is 21
// pixels, a 41-unit one 62) and 3 on 480x272 and 320x240 (11 and 31 pixels).

#include <QRect>
#include <QSize>

namespace platform {

// The screen the dialogs are laid out on, in pixels. The platform keeps its
// own copy, set at start-up together with the system's screen size (tests set
// it for themselves); 800 x 480 until then.
void SetDialogScreenSize(int width, int height);
QSize DialogScreenSize();

// a * b / c rounded half away from zero, computed in 64 bits.
int MulDiv(int a, int b, int c);

struct DialogUnits {
    int baseX = 6;
    int baseY = 12;

    static DialogUnits ForScreen(int width, int height);
    // The largest base units (baseY = 2 * baseX) at which a dialog of the
    // given size in dialog units fits into room pixels, never smaller than
    // least: the layout of a small dialog sized for a finger.
    static DialogUnits ToFit(QSize dialogSize, QSize room, DialogUnits least);

    int ToPixelsX(int du) const { return MulDiv(du, baseX, 4); }
    int ToPixelsY(int du) const { return MulDiv(du, baseY, 8); }
    // Converts left, top, width and height each on its own.
    QRect ToPixels(const QRect& du) const;
    // Pixel height of a template font of the given point size: a 12-point
    // font is one vertical base unit high.
    int FontPixelHeight(int points) const { return MulDiv(points, baseY, 12); }
};

} // namespace platform
