#pragma once
// Sizes of the platform's own touch dialogs (open file, colour): a row is
// one touch target high, and on a small screen (narrower than 640 or lower
// than 480 pixels) the dialog takes the whole screen.

#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

struct TouchLayout {
    QRect dialog;   // on the screen
    int row = 0;    // height of a button, a list line or a slider
    int margin = 0;
    int fontPixels = 0;
};

// About 7 mm on the devices' 5 to 7 inch screens.
inline constexpr int kLeastTouchRow = 28;

// The layout of a touch dialog that needs rows rows of controls, each at
// least leastRow high (the finger rule's touch on the dialog screen).
TouchLayout TouchLayoutFor(QSize screen, int rows, int leastRow = kLeastTouchRow);

// Lays a touch dialog out on the dialog screen, its rows at the finger
// rule's touch (toolkit/FingerRule.h): its font, its place and,
// when it takes the whole screen, no title bar. Returns the layout used.
TouchLayout ApplyTouchLayout(QWidget& dialog, int rows);

} // namespace platform
