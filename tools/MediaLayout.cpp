#include "tools/MediaLayout.h"

MediaSelectLayout LayOutMediaSelect(int width, int height, const QRect& returnRect, QSize playSize, int touch)
{
    const double W = width;
    const double H = height;
    const int w = playSize.width();
    const int h = playSize.height();
    // The device's right edge lies one past the last column.
    const int right = returnRect.left() + returnRect.width();

    MediaSelectLayout layout;
    layout.returnButton = returnRect;
    const int o = int((H - 2 * h) - 0.03 * H);
    layout.play = QRect(right - w, o / 2, w, h);
    layout.play2 = QRect(right - w, h + o / 2 + int(0.03 * H), w, h);

    // Small screens: rows touch; large ones: a gap under each row.
    const double k = (width < 640 || height < 480) ? 0.09 : 0.08;
    const int x = int(0.03 * W);
    const int slotsRight = right - w - int(0.03 * W);
    const int pitch = int(0.09 * H);
    if (pitch >= touch) {
        for (int i = 0; i < MediaSelectLayout::kSlots; ++i) {
            const int y = int(0.05 * H) + i * pitch;
            layout.checkSlots[i] = QRect(x, y, slotsRight - x, int(k * H + y) - y);
        }
        return layout;
    }
    // Two columns of five: each row twice as high, the columns as far apart
    // as the slots are from the screen's edge.
    constexpr int kRows = MediaSelectLayout::kSlots / 2;
    const int gap = x;
    const int columnWidth = (slotsRight - x - gap) / 2;
    for (int i = 0; i < MediaSelectLayout::kSlots; ++i) {
        const int left = x + (i / kRows) * (columnWidth + gap);
        const int y = int(0.05 * H) + (i % kRows) * 2 * pitch;
        layout.checkSlots[i] = QRect(left, y, columnWidth, int(2 * k * H + y) - y);
    }
    return layout;
}
