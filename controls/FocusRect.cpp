#include "controls/FocusRect.h"

#include <QPainter>
#include <QPolygon>
#include <QRect>

void DrawFocusRect(QPainter& painter, const QRect& rect)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // The dots follow the edge round the rectangle, one pixel on, one off;
    // each edge pixel is visited once, so corners are not inverted twice.
    QPolygon dots;
    int step = 0;
    auto visit = [&](int x, int y) {
        if (step++ % 2 == 0)
            dots << QPoint(x, y);
    };
    const int left = rect.left(), top = rect.top(), right = rect.right(), bottom = rect.bottom();
    for (int x = left; x <= right; ++x)
        visit(x, top);
    for (int y = top + 1; y <= bottom; ++y)
        visit(right, y);
    if (bottom > top)
        for (int x = right - 1; x >= left; --x)
            visit(x, bottom);
    if (right > left)
        for (int y = bottom - 1; y > top; --y)
            visit(left, y);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::white, 0));
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.drawPoints(dots);
    painter.restore();
}
