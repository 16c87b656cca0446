/*
 * Keeps the one driver for modal dialogs in a function-local static, and sends controls a mouse
 * press and release. A ScopedModalDriver saves the current driver before it installs its own, so
 * nested ones must end in reverse order.
 */
#include "toolkit/ModalDriver.h"

#include "toolkit/Dialog.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace platform {

namespace {
ModalDriver& InstalledDriver()
{
    static ModalDriver driver;
    return driver;
}
} // namespace

void SetModalDriver(ModalDriver driver)
{
    InstalledDriver() = std::move(driver);
}

ModalDriver CurrentModalDriver()
{
    return InstalledDriver();
}

ScopedModalDriver::ScopedModalDriver(ModalDriver driver) : previous(CurrentModalDriver())
{
    SetModalDriver(std::move(driver));
}

ScopedModalDriver::~ScopedModalDriver()
{
    SetModalDriver(std::move(previous));
}

bool PressControl(QWidget& control)
{
    if (!control.isVisible() || !control.isEnabled())
        return false;
    const QPointF local = QRectF(control.rect()).center();
    const QPointF global = control.mapToGlobal(local);
    QMouseEvent down(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, so the control's handlers have run by the time it returns.
    QCoreApplication::sendEvent(&control, &down);
    // The left button caused this event but is no longer held, hence LeftButton followed by
    // NoButton.
    QMouseEvent up(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&control, &up);
    return true;
}

bool PressControl(CDialog& dialog, int id)
{
    return PressControl(dialog.Control(id));
}

} // namespace platform
