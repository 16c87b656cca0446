/*
 * Turns arrow presses and the Up and Down keys into single steps of a position within a range.
 * Both end in Step, which works out the new position, announces it and only then moves there. A
 * held arrow adds a timer on the clock service that calls Step again until StopHolding runs, on
 * release, hiding or destruction.
 */
#include "toolkit/DialogSpin.h"

#include "platform/Clock.h"

#include <QKeyEvent>
#include <QToolButton>
#include <algorithm>
#include <climits>

CSpinButtonCtrl::CSpinButtonCtrl(QWidget* parent)
    : QWidget(parent), up(new QToolButton(this)), down(new QToolButton(this))
{
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    up->setObjectName(QStringLiteral("up"));
    down->setObjectName(QStringLiteral("down"));
    for (QToolButton* arrow : {up, down})
        arrow->setFocusPolicy(Qt::NoFocus); // the focus stays on the control itself
    for (QToolButton* arrow : {up, down}) {
        connect(arrow, &QToolButton::pressed, this, [this, arrow] { StartHolding(arrow); });
        // Qt also emits released when the pointer slides off a pressed button, and pressed again
        // when it slides back, which starts a new hold with a step at once.
        connect(arrow, &QToolButton::released, this, &CSpinButtonCtrl::StopHolding);
    }
}

CSpinButtonCtrl::~CSpinButtonCtrl()
{
    // The timer's callback captures this, so it must not outlive the control.
    StopHolding();
}

void CSpinButtonCtrl::StartHolding(QToolButton* arrow)
{
    StopHolding();
    // Set before the step, so that a handler hiding the control clears it through StopHolding and
    // no repeat starts.
    held = arrow;
    Step(arrow == up);
    // The step's handler may have disabled or hidden the arrow.
    if (held == arrow && arrow->isDown())
        RepeatEvery(arrow->autoRepeatDelay());
}

void CSpinButtonCtrl::RepeatEvery(int ms)
{
    if (repeatTimer != 0 && repeatClock == &platform::CurrentClock())
        repeatClock->StopTimer(repeatTimer);
    repeatClock = &platform::CurrentClock();
    repeatTimer = repeatClock->StartTimer(ms, [this] {
        if (!held)
            return;
        // The first firing swaps the delay for the shorter interval: with Qt's defaults of 300 and
        // 100 ms, steps come at 0, 300, 400 and 500 ms. The new timer starts before the step, so a
        // handler that ends the hold stops that one.
        if (!repeating) {
            repeating = true;
            RepeatEvery(held->autoRepeatInterval());
        }
        Step(held == up);
    });
}

void CSpinButtonCtrl::StopHolding()
{
    // A timer of a clock that has since been replaced is simply forgotten.
    if (repeatTimer != 0 && repeatClock == &platform::CurrentClock())
        repeatClock->StopTimer(repeatTimer);
    repeatTimer = 0;
    repeatClock = nullptr;
    repeating = false;
    held = nullptr;
}

void CSpinButtonCtrl::hideEvent(QHideEvent* event)
{
    StopHolding();
    QWidget::hideEvent(event);
}

int CSpinButtonCtrl::Clamped(int value) const
{
    // std::clamp needs its bounds in order, and a range may run from 100 down to 0.
    return std::clamp(value, std::min(lower, upper), std::max(lower, upper));
}

void CSpinButtonCtrl::SetRange(int newLower, int newUpper)
{
    lower = newLower;
    upper = newUpper;
    position = Clamped(position);
}

int CSpinButtonCtrl::SetPos(int newPosition)
{
    const int previous = position;
    position = Clamped(newPosition);
    return previous;
}

QAbstractButton& CSpinButtonCtrl::UpArrow() const
{
    return *up;
}

QAbstractButton& CSpinButtonCtrl::DownArrow() const
{
    return *down;
}

void CSpinButtonCtrl::Step(bool towardUpper)
{
    // With a range from 100 to 0 the sign is -1, so the up arrow takes 40 to 39.
    const int sign = upper >= lower ? 1 : -1;
    delta = towardUpper ? sign : -sign;
    // Computed in 64 bits: a position at the end of the int range must not wrap.
    pending = Clamped(static_cast<int>(std::clamp<long long>(static_cast<long long>(position) + delta, INT_MIN, INT_MAX)));
    emit stepRequested();
    // Handlers have run by now, so GetPos() gave them the old position; a SetPos made there is
    // replaced by pending.
    position = pending;
    delta = 0;
}

void CSpinButtonCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up)
        Step(true);
    else if (event->key() == Qt::Key_Down)
        Step(false);
    else
        QWidget::keyPressEvent(event);
}

void CSpinButtonCtrl::resizeEvent(QResizeEvent*)
{
    if (width() > height()) {
        const int half = width() / 2;
        down->setGeometry(0, 0, half, height());
        // The second button takes the odd pixel: a width of 101 gives 50 to down and 51 to up.
        up->setGeometry(half, 0, width() - half, height());
    } else {
        const int half = height() / 2;
        up->setGeometry(0, 0, width(), half);
        down->setGeometry(0, half, width(), height() - half);
    }
    // The arrow grows with its button.
    for (QToolButton* arrow : {up, down}) {
        const int side = std::min(arrow->width(), arrow->height()) / 2;
        arrow->setIconSize(QSize(side, side));
    }
}
