#pragma once
// The up-down (spin) control of the templates' "spin" kind: two arrow
// buttons and a position within a range, without a buddy window. It never
// writes into an edit by itself; a screen that shows the position does so
// on the notification.
//
// A press on an arrow (or the Up and Down keys) first reports the step:
// during stepRequested() Delta() is +1 or -1 and PendingPos() is the
// position the step produces, kept within the range; the position moves
// there once the signal returns. At an end of the range the step is still
// reported, with PendingPos() equal to the position.
//
// An arrow steps as the finger (or pen) lands on it, not as it lifts, and
// an arrow held down steps again and again: after Qt's auto-repeat delay,
// then at its interval, on the clock service, until the finger is lifted or
// slides off the arrow.
//
// The arrows are stacked, the up arrow on top; a control wider than high
// puts them side by side, the down arrow on the left, each a square that
// a finger can hit.

#include <QWidget>

class QAbstractButton;
class QToolButton;

namespace platform {
class Clock;
}

class CSpinButtonCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CSpinButtonCtrl(QWidget* parent = nullptr);
    ~CSpinButtonCtrl() override;

    // The up arrow steps toward upper, so a range given high to low turns
    // the arrows round. The position is kept within the new range.
    void SetRange(int lower, int upper);
    int Lower() const { return lower; }
    int Upper() const { return upper; }
    // Sets the position, kept within the range; returns the previous one.
    int SetPos(int position);
    int GetPos() const { return position; }

    // Valid while stepRequested() is being delivered; 0 otherwise.
    int Delta() const { return delta; }
    int PendingPos() const { return pending; }

    QAbstractButton& UpArrow() const;
    QAbstractButton& DownArrow() const;

signals:
    void stepRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Step(bool up);
    int Clamped(int value) const;
    void StartHolding(QToolButton* arrow);
    void StopHolding();
    void RepeatEvery(int ms);

    QToolButton* up;
    QToolButton* down;
    int lower = 0;
    int upper = 100;
    int position = 0;
    int delta = 0;
    int pending = 0;
    // The arrow held down and its repeat timer on the clock service.
    QToolButton* held = nullptr;
    platform::Clock* repeatClock = nullptr;
    int repeatTimer = 0;
    bool repeating = false;
};
