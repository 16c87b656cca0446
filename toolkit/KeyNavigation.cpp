#include "toolkit/KeyNavigation.h"

#include <cstdlib>
#include <limits>

NavKey NavKeyOf(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad's arrows and Enter are the same keys.
    modifiers &= ~Qt::KeypadModifier;
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && modifiers == Qt::ShiftModifier))
        return NavKey::Previous;
    if (modifiers != Qt::NoModifier)
        return NavKey::None;
    switch (key) {
    case Qt::Key_Left: return NavKey::Left;
    case Qt::Key_Right: return NavKey::Right;
    case Qt::Key_Up: return NavKey::Up;
    case Qt::Key_Down: return NavKey::Down;
    case Qt::Key_Tab: return NavKey::Next;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select: return NavKey::Press;
    case Qt::Key_Escape:
    case Qt::Key_Back: return NavKey::Back;
    default: return NavKey::None;
    }
}

int WheelSteps::Add(int angleDelta)
{
    constexpr int kNotch = 120;
    // A turn the other way forgets what the last one left over.
    if ((pending > 0 && angleDelta < 0) || (pending < 0 && angleDelta > 0))
        pending = 0;
    pending += angleDelta;
    const int steps = pending / kNotch;
    pending -= steps * kNotch;
    return -steps;
}

namespace {

struct Gaps {
    long along;  // from the edge of `from` to the near edge of the other, never negative
    long across; // between the centres, across the direction
    bool overlaps;
    bool beyond;
    bool clear;
};

Gaps Measure(const QRect& from, const QRect& to, NavKey direction)
{
    // Doubled centres keep the arithmetic in whole numbers.
    const QPoint a = from.topLeft() + from.bottomRight(), b = to.topLeft() + to.bottomRight();
    Gaps gaps{};
    switch (direction) {
    case NavKey::Left:
        gaps.beyond = b.x() < a.x();
        gaps.along = from.left() - (to.right() + 1);
        break;
    case NavKey::Right:
        gaps.beyond = b.x() > a.x();
        gaps.along = to.left() - (from.right() + 1);
        break;
    case NavKey::Up:
        gaps.beyond = b.y() < a.y();
        gaps.along = from.top() - (to.bottom() + 1);
        break;
    case NavKey::Down:
        gaps.beyond = b.y() > a.y();
        gaps.along = to.top() - (from.bottom() + 1);
        break;
    default:
        return gaps;
    }
    const bool horizontal = direction == NavKey::Left || direction == NavKey::Right;
    // Off to the side, a place counts only when it lies wholly beyond the
    // edge of `from` (the logo above the left column is not left of it).
    gaps.clear = gaps.along >= 0;
    gaps.along = std::max(0L, gaps.along);
    gaps.across = std::labs(horizontal ? b.y() - a.y() : b.x() - a.x()) / 2;
    gaps.overlaps = horizontal ? to.top() <= from.bottom() && to.bottom() >= from.top()
                               : to.left() <= from.right() && to.right() >= from.left();
    return gaps;
}

} // namespace

int NearestInDirection(const std::vector<QRect>& places, int from, NavKey direction)
{
    if (from < 0 || from >= int(places.size()) || !IsArrow(direction))
        return -1;
    const QRect& origin = places[from];
    int best = -1;
    bool bestOverlaps = false;
    long bestScore = std::numeric_limits<long>::max();
    long bestAcross = 0;
    for (int i = 0; i < int(places.size()); ++i) {
        // A place that overlaps `from` (the tab control round the page the
        // focus is on) is no neighbour of it.
        if (i == from || places[i].isEmpty() || places[i].intersects(origin))
            continue;
        const Gaps gaps = Measure(origin, places[i], direction);
        if (!gaps.beyond || (!gaps.overlaps && !gaps.clear))
            continue;
        // In the same row (or column) the gap alone decides; elsewhere a
        // place straight ahead beats one as near but far off to the side.
        const long score = gaps.overlaps ? gaps.along : 13 * gaps.along * gaps.along + gaps.across * gaps.across;
        const bool better = best < 0 || (gaps.overlaps && !bestOverlaps)
                            || (gaps.overlaps == bestOverlaps
                                && (score < bestScore || (score == bestScore && gaps.across < bestAcross)));
        if (better) {
            best = i;
            bestOverlaps = gaps.overlaps;
            bestScore = score;
            bestAcross = gaps.across;
        }
    }
    return best;
}

int NextInOrder(const std::vector<QRect>& places, int from, int step)
{
    const int count = int(places.size());
    if (count == 0)
        return -1;
    int index = from < 0 ? (step > 0 ? -1 : count) : from;
    for (int tried = 0; tried < count; ++tried) {
        index = ((index + step) % count + count) % count;
        if (!places[index].isEmpty())
            return index;
    }
    return -1;
}

bool ControlKeepsKey(const QString& kind, NavKey key, const ControlKeyState& state)
{
    const bool vertical = key == NavKey::Up || key == NavKey::Down;
    const bool horizontal = key == NavKey::Left || key == NavKey::Right;
    // A list keeps its arrows until its first or last row, where the arrow
    // leaves it.
    // (Down in a list without a current row goes to its first row.)
    const bool forward = key == NavKey::Down || key == NavKey::Right;
    const bool leavesList = state.rows == 0 || (!forward && state.row <= 0)
                            || (forward && state.row >= 0 && state.row >= state.rows - 1);
    if (kind == QLatin1String("listbox"))
        return vertical && !leavesList;
    if (kind == QLatin1String("listview"))
        return (vertical || (horizontal && state.iconView)) && !leavesList;
    if (kind == QLatin1String("combobox"))
        return vertical || (horizontal && state.editable);
    if (kind == QLatin1String("edit"))
        return horizontal || (vertical && state.multiline);
    if (kind == QLatin1String("spin"))
        return vertical;
    if (kind == QLatin1String("tab"))
        return horizontal;
    if (kind == QLatin1String("slider"))
        return horizontal;
    if (kind == QLatin1String("monthcal"))
        return vertical || horizontal;
    return false;
}
