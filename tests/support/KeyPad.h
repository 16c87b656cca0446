#pragma once
// The steering wheel's keys for tests: each key goes where the window
// system sends it, to the focus widget of the widget's window (the window
// itself when nothing there has the focus), as a press and a release.

#include <QString>
#include <Qt>

class CDialog;
class QWidget;

namespace keys {

void Press(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// One notch of a knob (or a mouse wheel) over the widget: +1 forward, -1 back.
void Turn(QWidget& widget, int notches);

// The control that has the focus in the screen (or one of its pages), as
// "<id>", or "<page template id>/<id>" for a page's control; empty when
// none of them has it.
QString Focused(const CDialog& screen);

} // namespace keys
