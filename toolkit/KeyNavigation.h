#pragma once
// What the keys of a steering wheel or a rotary knob mean to the screens,
// apart from any window: the arrows move the focus to the nearest control
// in their direction, Tab and Shift+Tab (and a knob's steps) move it
// through the screen's order, Enter or Select presses, Escape or Back
// leaves. Which control keeps which arrow for itself (a list its rows, a
// tab control its tabs) is decided here too, so the rule is tested
// without a window.

#include <QRect>
#include <QString>
#include <Qt>
#include <vector>

enum class NavKey { None, Left, Right, Up, Down, Next, Previous, Press, Back };

// The meaning of a pressed key; None for every other key (letters, Space,
// the media keys), which the screens and the key map handle as before.
NavKey NavKeyOf(int key, Qt::KeyboardModifiers modifiers);

inline bool IsArrow(NavKey key)
{
    return key == NavKey::Left || key == NavKey::Right || key == NavKey::Up || key == NavKey::Down;
}

// Turns a wheel's (a rotary knob's) angle into whole steps: one step per
// 120 units (one notch), a knob with finer steps adds up to one. A turn
// away from the user (positive) is a step back, as on a list.
class WheelSteps {
public:
    // The steps made by this turn: negative back, positive forward.
    int Add(int angleDelta);

private:
    int pending = 0;
};

// The nearest place in an arrow's direction from places[from]: among the
// places whose centre lies beyond the centre of `from` in that direction,
// those that overlap it across the direction (in the same row for Left and
// Right, the same column for Up and Down) come first, the nearest by the
// gap between the edges; without such a place, among those wholly beyond
// its edge, the nearest by a distance that weighs the gap along the
// direction more than the offset across it.
// Empty places (hidden controls) and places that overlap `from` (a control
// round it) are never chosen. -1 when there is none:
// the focus stays where it is, it does not wrap round.
int NearestInDirection(const std::vector<QRect>& places, int from, NavKey direction);

// The next index from `from` in steps of +1 or -1, round the end, whose
// place is not empty; `from` itself when it is the only one, -1 when none.
// A `from` of -1 starts before the first (or after the last).
int NextInOrder(const std::vector<QRect>& places, int from, int step);

// What a control of a template kind still does with an arrow itself; the
// screen moves the focus for every other arrow. A screen's own horizontal
// slider (a "custom" control) counts as the kind "slider".
struct ControlKeyState {
    bool editable = false;  // a combo box with an edit
    bool multiline = false; // an edit of several lines
    bool iconView = false;  // a list view of large icons
    int row = -1;           // lists: the current row
    int rows = 0;
};
bool ControlKeepsKey(const QString& kind, NavKey key, const ControlKeyState& state);
