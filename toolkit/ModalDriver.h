#pragma once
// Driving modal screens without an event loop. While a driver is installed,
// every CDialog::DoModal builds and initialises its dialog, shows it and
// calls the driver with it instead of waiting for a person; the driver
// presses controls, reads texts, moves the clock and ends the dialog, and
// DoModal then returns the dialog's result. A screen opened by the driver
// (a nested modal) is handed to the driver installed at that moment, so a
// driver may install another one for the inner screen.

#include <QString>
#include <functional>

class CDialog;
class QWidget;

namespace platform {

using ModalDriver = std::function<void(CDialog&)>;

// An empty driver restores the real modal loop.
void SetModalDriver(ModalDriver driver);
ModalDriver CurrentModalDriver();

// Installs a driver for its own lifetime, then puts the previous one back.
class ScopedModalDriver {
public:
    explicit ScopedModalDriver(ModalDriver driver);
    ~ScopedModalDriver();
    ScopedModalDriver(const ScopedModalDriver&) = delete;
    ScopedModalDriver& operator=(const ScopedModalDriver&) = delete;

private:
    ModalDriver previous;
};

// Touches a control as a finger would: pen down and pen up in its middle.
// A hidden or disabled control takes no touch; false then.
bool PressControl(QWidget& control);
// The same on a dialog's control by id.
bool PressControl(CDialog& dialog, int id);

} // namespace platform
