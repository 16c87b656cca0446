/*
 * Serves window queries and requests from the application's own Qt top-level widgets. A window's
 * id is its widget's address as a number. Calls that act on a window scan the current top-level
 * widgets for that id first, and go on only when a match is found. Without one, queries give
 * false, an empty string or a null image, and requests return false. The desktop and task bar
 * calls have fixed answers: no window, or false.
 */
#include "platform/WindowListQt.h"

#include <QApplication>
#include <QIcon>
#include <QWidget>

namespace platform {

WindowId WindowListQt::IdOf(const QWidget* widget)
{
    return static_cast<WindowId>(reinterpret_cast<quintptr>(widget));
}

QWidget* WindowListQt::Widget(WindowId window)
{
    // An id is only turned back into a widget that still exists.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // The ids are compared as numbers, so the address of a destroyed widget is not
        // dereferenced here.
        if (IdOf(widget) == window)
            return widget;
    }
    return nullptr;
}

std::vector<WindowId> WindowListQt::TopLevelWindows()
{
    std::vector<WindowId> ids;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        ids.push_back(IdOf(widget));
    return ids;
}

bool WindowListQt::IsVisible(WindowId window)
{
    const QWidget* widget = Widget(window);
    return widget && widget->isVisible();
}

QString WindowListQt::Title(WindowId window)
{
    const QWidget* widget = Widget(window);
    return widget ? widget->windowTitle() : QString();
}

QString WindowListQt::ClassName(WindowId window)
{
    const QWidget* widget = Widget(window);
    return widget ? QString::fromLatin1(widget->metaObject()->className()) : QString();
}

bool WindowListQt::IsDesktop(WindowId)
{
    return false;
}

QImage WindowListQt::Icon(WindowId window, int size)
{
    const QWidget* widget = Widget(window);
    // Only an icon the window was given itself, not the application's.
    if (!widget || !widget->testAttribute(Qt::WA_SetWindowIcon))
        return QImage();
    // QIcon may hand back a smaller picture than asked for, say 16 x 16 for a size of 32; the last
    // scaling makes the result exactly size x size.
    return widget->windowIcon().pixmap(size, size).toImage().scaled(size, size);
}

bool WindowListQt::Activate(WindowId window)
{
    QWidget* widget = Widget(window);
    if (!widget)
        return false;
    // Raising alone does not bring a minimised window back, so it is restored first.
    if (widget->isMinimized())
        widget->showNormal();
    widget->raise();
    widget->activateWindow();
    return true;
}

bool WindowListQt::Close(WindowId window)
{
    QWidget* widget = Widget(window);
    if (!widget)
        return false;
    // The widget may refuse its close event; true only means that it was asked.
    widget->close();
    return true;
}

bool WindowListQt::SetAlwaysOnTop(WindowId window, bool onTop)
{
    QWidget* widget = Widget(window);
    if (!widget)
        return false;
    // Changing a window flag hides the window; it is shown again as it was.
    const bool shown = widget->isVisible();
    widget->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (shown)
        widget->show();
    return true;
}

WindowId WindowListQt::FindTaskBar()
{
    return 0;
}

bool WindowListQt::ShowAndRaise(WindowId)
{
    return false;
}

bool WindowListQt::SendRightButtonDown(WindowId)
{
    return false;
}

} // namespace platform
