#include "screens/CalendarLayout.h"

QRect CalendarPlace(const QRect& templatePlace, int screenWidth, int screenHeight)
{
    const int margin = templatePlace.left();
    // Right and bottom are exclusive edges, as the platform's rectangles have them.
    const int right = screenWidth - margin;
    const int bottom = screenHeight - margin;
    return QRect(templatePlace.left(), templatePlace.top(), right - templatePlace.left(), bottom - templatePlace.top());
}
