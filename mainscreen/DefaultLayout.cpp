#include "mainscreen/DefaultLayout.h"

namespace {

// The left edge of the place just right of a rectangle (QRect::right() is
// the last pixel inside it).
int RightEdge(const QRect& r)
{
    return r.x() + r.width();
}

QRect Spanning(const QRect& from, const QRect& to, const QRect& keepVertical)
{
    return QRect(from.x(), keepVertical.y(), RightEdge(to) - from.x(), keepVertical.height());
}

} // namespace

SkinRects ComputeDefaultLayout(const SkinRects& templateRects, int W, int H)
{
    SkinRects r = templateRects;

    // Small buttons, placed from the right.
    const QRect small1 = templateRects[kFirstSmallIndex];
    const int w1 = small1.width();
    const int h1 = small1.height();
    const int logoLeft = templateRects[kLogoIndex].x();
    int gap = (int(0.35 * W) - 6 * w1) / 6;
    if (gap < 0)
        gap = 1;
    int x = W - w1 - logoLeft;
    for (int i = kExitIndex; i >= kFirstSmallIndex; --i) {
        r[i] = QRect(x, small1.y(), w1, h1);
        x -= gap + w1;
    }

    // Date over the first three small buttons, time over the last three.
    r[kDateIndex] = Spanning(r[kFirstSmallIndex], r[kFirstSmallIndex + 2], templateRects[kDateIndex]);
    r[kTimeIndex] = Spanning(r[kFirstSmallIndex + 3], r[kExitIndex], templateRects[kTimeIndex]);

    // Large buttons in two rows of three. The vertical gap uses the width:
    // the template's large buttons are square.
    const QRect large1 = templateRects[kFirstLargeIndex];
    const int wL = large1.width();
    const int hL = large1.height();
    const int gapL = int(0.7 * W - 3 * wL) / 2;
    const int x0 = (W - 2 * gapL - 3 * wL) / 2;
    const int y0 = int(0.25 * H);
    const int gapV = int(0.68 * H - 2 * wL);
    for (int k = 0; k < 6; ++k) {
        const int column = k % 3;
        const int top = k < 3 ? y0 : y0 + hL + gapV;
        r[kFirstLargeIndex + k] = QRect(x0 + column * (wL + gapL), top, wL, hL);
    }

    // The message line across the whole screen between the rows.
    const int hM = templateRects[kMessageIndex].height();
    r[kMessageIndex] = QRect(0, y0 + hL + (gapV - hM) / 3, W, hM);
    return r;
}
