#pragma once
// A control's touch area: where a touch reaches it. Normally its own
// rectangle; a control whose rectangle is fixed smaller than a finger (an
// icon in a screen's corner) is given a larger area around it, in its
// parent's coordinates. A touch there that lands on no other control (on
// the dialog or on a text) is handed to the control: CDialog forwards the
// press, the moves and the lift as if they were made inside it.

#include <QRect>

class QWidget;

namespace platform {

void SetTouchArea(QWidget& control, const QRect& areaInParent);
// In the parent's coordinates; the control's geometry when none was set.
QRect TouchAreaOf(const QWidget& control);
// Grows the area of a control to the finger rule around its rectangle,
// inside its parent and clear of the parent's other visible controls.
void GrowTouchAreaForFinger(QWidget& control);

} // namespace platform
