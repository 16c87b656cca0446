#include "tools/ShortcutLayout.h"

#include <algorithm>

namespace {

// The twelve slots in columns of `rows` between `top` and `bottom` (the
// first pixel row below them), spanning the two columns' outer edges; the
// rows touch and the columns keep half the gap of the two columns apart.
void ArrangeSlots(ShortcutListLayout& layout, int rows, int top, int bottom)
{
    const int columns = int(layout.shortcutSlots.size()) / rows;
    const int left = layout.shortcutSlots[0].left();
    const int right = layout.shortcutSlots[6].right() + 1;
    const int gap = std::max(1, (layout.shortcutSlots[6].left() - layout.shortcutSlots[0].right() - 1) / 2);
    const int columnWidth = (right - left - (columns - 1) * gap) / columns;
    const int pitch = (bottom - top) / rows;
    for (int slot = 0; slot < int(layout.shortcutSlots.size()); ++slot) {
        const int column = slot / rows;
        const int row = slot % rows;
        layout.shortcutSlots[slot] = QRect(left + column * (columnWidth + gap), top + row * pitch, columnWidth, pitch);
    }
}

} // namespace

ShortcutListLayout LayOutShortcutList(int width, int height, const QRect& returnRect, QSize arrowSize,
                                      int promptHeight, int pageLabelHeight, int touch)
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
    const int d = int(0.38 * W + x);
    for (int row = 0; row < 6; ++row) {
        const int y = int(0.15 * H) + row * int(0.11 * H);
        const int rowHeight = int(k * H + y) - y;
        layout.shortcutSlots[row] = QRect(x, y, d - x, rowHeight);
        layout.shortcutSlots[row + 6] = QRect(width - d, y, int(0.38 * W + (width - d)) - (width - d), rowHeight);
    }

    const int bw = arrowSize.width();
    const int bh = arrowSize.height();
    const int e = int((width - 2 * bw) - 0.08 * W);
    const int g = int(0.82 * H);
    layout.prev = QRect(e / 2, g, bw, bh);
    layout.next = QRect(width - bw - e / 2, g, bw, bh);
    // Between the arrows; the device's right edges lie one past the last column.
    const int prevRight = layout.prev.left() + bw;
    layout.pageLabel = QRect(prevRight, g + (bh - pageLabelHeight) / 2, layout.next.left() - prevRight, pageLabelHeight);

    // A finger's touch area around each slot must fit the row pitch; the
    // arrows' areas reach above them by half of what they grow.
    if (touch > int(0.11 * H)) {
        const int top = int(0.15 * H);
        const int bottom = g - std::max(0, touch - bh) / 2;
        const int rows = (bottom - top) / 4 >= touch ? 4 : 3;
        ArrangeSlots(layout, rows, top, bottom);
    }
    return layout;
}
