#pragma once
// Sizes of the platform's own touch dialogs (open file, colour): a row is
// one touch target high, and on a small screen (narrower than 640 or lower
// than 480 pixels) the dialog takes the whole screen.

#include <QRect>
#include <QSize>

namespace platform {

struct TouchLayout {
    QRect dialog;   // on the screen
    int row = 0;    // height of a button, a list line or a slider
    int margin = 0;
    int fontPixels = 0;
};

// The layout of a touch dialog that needs rows rows of controls.
TouchLayout TouchLayoutFor(QSize screen, int rows);

} // namespace platform
