/*
 * Sends synthetic key and wheel events to widgets for tests and reports where the focus landed, so
 * a test can press, then compare Focused with the control it expects.
 */
#include "KeyPad.h"

#include "toolkit/Dialog.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

namespace keys {

void Press(QWidget& window, int key, Qt::KeyboardModifiers modifiers)
{
    QWidget* top = window.window();
    QWidget* target = top->focusWidget() ? top->focusWidget() : top;
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

void Turn(QWidget& widget, int notches)
{
    // The event is delivered before Turn returns, aimed at the widget's middle; one notch forward
    // gives an angle delta of -120.
    const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
    // Away from the driver is back, as a wheel scrolls a list up.
    QWheelEvent wheel(at, widget.mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &wheel);
}

QString Focused(const CDialog& screen)
{
    const QWidget* focused = screen.focusWidget();
    // Climbs from the focus widget until a dialog knows an ancestor by a nonzero id, so focus
    // inside a compound control still reports that control.
    for (const QWidget* w = focused; w && w != &screen; w = w->parentWidget()) {
        const auto* owner = qobject_cast<const CDialog*>(w->parentWidget());
        if (!owner)
            continue;
        if (const int id = owner->ControlId(w))
            return owner == &screen ? QString::number(id)
                                    : QStringLiteral("%1/%2").arg(owner->TemplateId()).arg(id);
    }
    return QString();
}

} // namespace keys
