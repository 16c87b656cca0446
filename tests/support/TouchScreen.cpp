#include "TouchScreen.h"

#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <map>

namespace touch {

namespace {

struct Finger {
    QPointer<QWindow> window;
    QPoint at; // in the window
};

std::map<int, Finger>& Fingers()
{
    static std::map<int, Finger> fingers;
    return fingers;
}

// Whether a press may end a double tap.
enum class PressKind { Single, SecondOfDouble };

// Qt takes a press for the second tap of a double tap by the time since the
// press before and the distance from it; the tests' taps follow each other
// within milliseconds. For a press near the one before, the double-tap time
// is made nothing (a single tap) or ample (the second tap of a double tap on
// a slow machine) while Qt looks at it. Elsewhere it is left alone: Qt reads
// it during a press for other ends too (a drop-down list that opens under
// the finger ignores the lift that follows within that time).
class DoubleTapTime {
public:
    // Only a finger that lands on an empty panel makes a press of the mouse.
    DoubleTapTime(PressKind kind, QPoint global, bool firstFinger)
        : saved(QGuiApplication::styleHints()->mouseDoubleClickInterval())
    {
        if (!firstFinger)
            return;
        static QPoint lastPress(-100000, -100000);
        const int near = QGuiApplication::styleHints()->touchDoubleTapDistance();
        const bool nearLast = (global - lastPress).manhattanLength() <= 2 * near;
        lastPress = global;
        if (kind == PressKind::SecondOfDouble)
            QGuiApplication::styleHints()->setMouseDoubleClickInterval(5000);
        else if (nearLast)
            QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    }
    ~DoubleTapTime() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(saved); }

private:
    int saved;
};

QWindow* WindowOf(QWidget& widget)
{
    QWidget* top = widget.window();
    if (!top->windowHandle())
        top->winId();
    return top->windowHandle();
}

QPoint InWindow(QWidget& widget, QPoint at)
{
    return widget.mapTo(widget.window(), at);
}

// One event of the panel: `id` changes as `change` says, every other finger
// down on the same window is reported where it is.
enum class Change { Press, Move, Release };

void Send(int id, Change change, QWindow* window, QPoint at)
{
    QTest::QTouchEventSequence sequence = QTest::touchEvent(window, &Screen(), false);
    for (const auto& [other, finger] : Fingers()) {
        if (other != id && finger.window == window)
            sequence.move(other, finger.at, window);
    }
    switch (change) {
    case Change::Press: sequence.press(id, at, window); break;
    case Change::Move: sequence.move(id, at, window); break;
    case Change::Release: sequence.release(id, at, window); break;
    }
    sequence.commit();
}

void Press(QWidget& widget, QPoint at, int id, PressKind kind)
{
    Q_ASSERT(!IsDown(id));
    QWindow* window = WindowOf(widget);
    const QPoint point = InWindow(widget, at);
    {
        const DoubleTapTime time(kind, window->mapToGlobal(point), Fingers().empty());
        Send(id, Change::Press, window, point);
    }
    Fingers()[id] = Finger{window, point};
}

} // namespace

QPointingDevice& Screen()
{
    static QPointingDevice* device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return *device;
}

void Down(QWidget& widget, QPoint at, int id)
{
    Press(widget, at, id, PressKind::Single);
}

void MoveTo(QWidget& widget, QPoint at, int id)
{
    auto it = Fingers().find(id);
    Q_ASSERT(it != Fingers().end());
    if (!it->second.window)
        return;
    it->second.at = InWindow(widget, at);
    Send(id, Change::Move, it->second.window, it->second.at);
}

void Up(int id)
{
    auto it = Fingers().find(id);
    Q_ASSERT(it != Fingers().end());
    const Finger finger = it->second;
    Fingers().erase(it);
    // The window may have gone with the press (a screen ended by a tap).
    if (finger.window)
        Send(id, Change::Release, finger.window, finger.at);
}

bool IsDown(int id)
{
    return Fingers().count(id) != 0;
}

void Tap(QWidget& widget, QPoint at)
{
    Down(widget, at);
    Up();
}

void Tap(QWidget& widget)
{
    Tap(widget, widget.rect().center());
}

void DoubleTap(QWidget& widget, QPoint at)
{
    Tap(widget, at);
    Press(widget, at, 0, PressKind::SecondOfDouble);
    Up();
}

void Drag(QWidget& widget, QPoint from, QPoint to, int steps)
{
    Down(widget, from);
    for (int step = 1; step <= steps; ++step)
        MoveTo(widget, from + (to - from) * step / steps);
    Up();
}

} // namespace touch
