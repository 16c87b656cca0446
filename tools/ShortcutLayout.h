#pragma once
// Where the shortcut browser puts its controls on a screen of a given size:
// Add, Del and the prompt along the top beside Return (on the menu's Return
// rectangle), two columns of six slots, and Prev, the page label and Next
// along the bottom.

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
// pageLabelHeight: the template heights of the two labels.
ShortcutListLayout LayOutShortcutList(int width, int height, const QRect& returnRect, QSize arrowSize,
                                      int promptHeight, int pageLabelHeight);
