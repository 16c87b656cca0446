#include "screens/CalendarLayout.h"

#include <algorithm>

QRect CalendarPlace(const QRect& templatePlace, int screenWidth, int screenHeight, int topAtLeast)
{
    const int margin = templatePlace.left();
    const int top = std::max(templatePlace.top(), topAtLeast);
    // Right and bottom are exclusive edges, as the platform's rectangles have them.
    const int right = screenWidth - margin;
    const int bottom = screenHeight - margin;
    return QRect(templatePlace.left(), top, right - templatePlace.left(), bottom - top);
}
