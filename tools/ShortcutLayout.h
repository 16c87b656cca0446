#pragma once
// Where the shortcut browser puts its controls on a screen of a given size:
// Add, Del and the prompt along the top beside Return (on the menu's Return
// rectangle), two columns of six slots, and Prev, the page label and Next
// along the bottom. Where six rows a column cannot each take a finger
// between the top row and the arrows' touch areas (480 x 272), the twelve
// slots stand in three columns of four, or four of three, still filled
// column by column.

#include <QRect>
#include <QSize>
#include <array>

struct ShortcutListLayout {
    QRect add;
    QRect del;
    QRect prompt;
    QRect returnButton;
    std::array<QRect, 12> shortcutSlots; // slots 1-6 the left column, 7-12 the right
    QRect prev;
    QRect next;
    QRect pageLabel;
};

// width, height: the screen; returnRect: the menu's Return rectangle;
// arrowSize: the template size of Prev (Next takes it too); promptHeight and
// pageLabelHeight: the template heights of the two labels; touch: the side
// of a finger's touch area in pixels (0: the rows of the device's screens).
ShortcutListLayout LayOutShortcutList(int width, int height, const QRect& returnRect, QSize arrowSize,
                                      int promptHeight, int pageLabelHeight, int touch = 0);
