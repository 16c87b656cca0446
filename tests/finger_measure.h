#pragma once
// Measures a shown screen against the finger rule (toolkit/FingerRule.h):
// walks the controls of the screen and of the dialogs inside it by id, and
// for each one a person taps takes the side of its touch area, for each
// text it shows the cap height of its font and whether the text fits its
// control. The menu's skinned buttons are the skin's and are left out.

#include <QRect>
#include <QString>
#include <vector>

class QWidget;

namespace finger {

struct Shortfall {
    QString control; // "1071 End Task" or "1071 tab 2"
    QString what;    // "touch", "caps", "cut"
    int have = 0;
    int need = 0;
    // How far below the rule, as a share of it: the worst is the largest.
    double Deficit() const { return need > 0 ? double(need - have) / need : 0; }
    QString Describe() const;
};

struct Measurement {
    std::vector<Shortfall> shortfalls;
    int controlsMeasured = 0;
    const Shortfall* Worst() const;
};

// The shown top-level screen; screenRect is where the screen lies.
Measurement MeasureScreen(QWidget& screen);

} // namespace finger
