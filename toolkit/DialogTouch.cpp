/*
 * Works out the geometry of a touch dialog from the screen size and row count, then applies it to
 * a widget. TouchLayoutFor only calculates; ApplyTouchLayout feeds it the shared dialog screen
 * size and the current finger rule.
 */
#include "toolkit/DialogTouch.h"

#include "toolkit/DialogUnits.h"
#include "toolkit/FingerRule.h"

#include <QWidget>

#include <algorithm>

namespace platform {

TouchLayout TouchLayoutFor(QSize screen, int rows, int leastRow)
{
    TouchLayout layout;
    const bool small = screen.width() < 640 || screen.height() < 480;
    const QSize size = small ? screen : QSize(screen.width() * 4 / 5, screen.height() * 9 / 10);
    layout.dialog = QRect(QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2), size);
    layout.margin = std::max(2, size.height() / 60);
    const int fitting = (size.height() - (rows + 1) * layout.margin) / std::max(1, rows);
    // The least height wins over what fits. With 8 rows on 800x480 the dialog is 640x432 and the
    // margin 7, so 46 fits, under the cap of 54, and rows are 46 high.
    layout.row = std::max(leastRow, std::min(fitting, size.height() / 8));
    // Rows a finger's touch high that the margins would push off the
    // screen take narrower margins.
    rows = std::max(1, rows);
    if (rows * layout.row + (rows + 1) * layout.margin > size.height())
        layout.margin = std::max(1, (size.height() - rows * layout.row) / (rows + 1));
    layout.fontPixels = std::max(10, layout.row * 9 / 20);
    return layout;
}

TouchLayout ApplyTouchLayout(QWidget& dialog, int rows)
{
    const TouchLayout layout = TouchLayoutFor(DialogScreenSize(), rows, CurrentFingerRule().TouchPixels());
    QFont font = dialog.font();
    font.setPixelSize(layout.fontPixels);
    dialog.setFont(font);
    // Only the small-screen case gives the full size.
    if (layout.dialog.size() == DialogScreenSize())
        dialog.setWindowFlag(Qt::FramelessWindowHint); // the whole screen: no title bar
    dialog.setGeometry(layout.dialog);
    return layout;
}

} // namespace platform
