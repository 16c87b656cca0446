/*
 * Derives the shortcut browser's rectangles from fractions of the screen, cut to whole pixels.
 * Many depend on earlier ones: Del follows Add, the prompt fills what is left before Return, and
 * the page label spans the arrows.
 */
#include "tools/ShortcutLayout.h"

ShortcutListLayout LayOutShortcutList(int width, int height, const QRect& returnRect, QSize arrowSize,
                                      int promptHeight, int pageLabelHeight)
{
    const double W = width;
    const double H = height;
    const QRect& R = returnRect;
    const int rw = R.width();
    const int rh = R.height();

    ShortcutListLayout layout;
    const int a = int(0.09 * W);
    layout.add = QRect(a, R.top(), rw, rh);
    layout.del = QRect(a + rw + 3, R.top(), rw, rh);
    const int p = a + 2 * rw + 8; // 5 to the right of Del
    layout.prompt = QRect(p, R.top() + (rh - promptHeight) / 2, (R.left() - 5) - p, promptHeight);
    layout.returnButton = R;

    // Small screens: rows touch; large ones: a gap under each row.
    const double k = (width < 640 || height < 480) ? 0.11 : 0.09;
    const int x = int(0.09 * W);
    // The left column's right edge. At width 800, x is 72 and d is 376; the right column runs from
    // 424 to 728, mirroring the left.
    const int d = int(0.38 * W + x);
    for (int row = 0; row < 6; ++row) {
        const int y = int(0.15 * H) + row * int(0.11 * H);
        const int rowHeight = int(k * H + y) - y;
        layout.shortcutSlots[row] = QRect(x, y, d - x, rowHeight);
        layout.shortcutSlots[row + 6] = QRect(width - d, y, int(0.38 * W + (width - d)) - (width - d), rowHeight);
    }

    const int bw = arrowSize.width();
    const int bh = arrowSize.height();
    // Half of e is the margin outside each arrow. At width 800 with arrows 100 wide, e is 536,
    // leaving 64 pixels between them for the label.
    const int e = int((width - 2 * bw) - 0.08 * W);
    const int g = int(0.82 * H);
    layout.prev = QRect(e / 2, g, bw, bh);
    layout.next = QRect(width - bw - e / 2, g, bw, bh);
    // Between the arrows; the device's right edges lie one past the last column.
    const int prevRight = layout.prev.left() + bw;
    layout.pageLabel = QRect(prevRight, g + (bh - pageLabelHeight) / 2, layout.next.left() - prevRight, pageLabelHeight);
    return layout;
}
