/*
 * Converts dialog units to pixels and chooses the base units for it, with MulDiv doing the
 * rounding for each conversion. The screen size kept here is shared by all callers of
 * DialogScreenSize.
 */
#include "toolkit/DialogUnits.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
QSize dialogScreen(800, 480);
} // namespace

void SetDialogScreenSize(int width, int height)
{
    dialogScreen = QSize(width, height);
}

QSize DialogScreenSize()
{
    return dialogScreen;
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const qint64 product = qint64(a) * b;
    // Adding half the divisor before dividing rounds magnitudes up at a half: -7 * 6 / 4 becomes
    // (42 + 2) / 4 = 11, then -11.
    const qint64 half = std::abs(qint64(c)) / 2;
    const bool negative = (product < 0) != (c < 0);
    const qint64 magnitude = (std::abs(product) + half) / std::abs(qint64(c));
    return int(negative ? -magnitude : magnitude);
}

DialogUnits DialogUnits::ForScreen(int width, int height)
{
    const double byHeight = std::round(height / 80.0);
    const double byWidth = std::floor(width / 45.0);
    const int base = std::max(1, int(std::min(byHeight, byWidth)));
    return DialogUnits{base, 2 * base};
}

DialogUnits DialogUnits::ToFit(QSize dialogSize, QSize room, DialogUnits least)
{
    // An empty size would fit at nearly any base.
    if (dialogSize.width() <= 0 || dialogSize.height() <= 0)
        return least;
    // Both sides grow with the base, so the largest fitting one is found by
    // counting up; a base beyond the room's width cannot fit.
    DialogUnits fitting = least;
    for (int base = least.baseX + 1; base <= room.width(); ++base) {
        const DialogUnits next{base, 2 * base};
        // A 180x144 dialog takes 45 by 36 pixels per base step, so in 800x480 it stops at 13
        // (585x468). If least itself is too large, it is still returned.
        if (next.ToPixelsX(dialogSize.width()) > room.width() || next.ToPixelsY(dialogSize.height()) > room.height())
            break;
        fitting = next;
    }
    return fitting;
}

QRect DialogUnits::ToPixels(const QRect& du) const
{
    return QRect(ToPixelsX(du.x()), ToPixelsY(du.y()), ToPixelsX(du.width()), ToPixelsY(du.height()));
}

} // namespace platform
