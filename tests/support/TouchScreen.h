#pragma once
// A finger on the test's screen: taps, holds and drags sent as the events of
// a touch screen registered with Qt (QTest::createTouchDevice), which reach
// the window system interface as a real panel's touches do. Qt turns the
// first finger of a touch that no widget takes into the press, moves and lift
// that the controls see; the other fingers stay touches.
//
// Positions are in the coordinates of the widget given; each event goes to
// that widget's window. Fingers that are down and not named in a step stay
// where they are, reported in the same event as a panel reports them.
//
// A tap is never taken for the second half of a double tap, however soon
// after the one before it comes (the tests do not wait for the double-tap
// time to pass); DoubleTap() taps twice within it.

#include <QPoint>

class QPointingDevice;
class QWidget;

namespace touch {

// The touch screen the fingers are on.
QPointingDevice& Screen();

// Puts finger `id` down at `at`; 0 is the first finger.
void Down(QWidget& widget, QPoint at, int id = 0);
// Slides a finger that is down to `at`.
void MoveTo(QWidget& widget, QPoint at, int id = 0);
// Lifts a finger where it is.
void Up(int id = 0);
bool IsDown(int id = 0);

void Tap(QWidget& widget, QPoint at);
// In the middle of the widget.
void Tap(QWidget& widget);
void DoubleTap(QWidget& widget, QPoint at);
// Down at `from`, through `steps` moves to `to`, lifted there.
void Drag(QWidget& widget, QPoint from, QPoint to, int steps = 5);

} // namespace touch
