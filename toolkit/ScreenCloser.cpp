/*
 * Closes modal windows other than the main one: Start deals with those already visible and
 * installs an application-wide event filter for those shown later.
 */
#include "toolkit/ScreenCloser.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>

namespace platform {

namespace {

// Queued: a screen being shown enters its own loop only afterwards.
void EndLater(QWidget* widget)
{
    // The widget is the call's context object, so Qt drops the queued call if the widget is
    // destroyed first.
    QMetaObject::invokeMethod(
        widget,
        [widget] {
            if (auto* dialog = qobject_cast<QDialog*>(widget))
                dialog->done(QDialog::Rejected);
            else
                widget->close();
        },
        Qt::QueuedConnection);
}

} // namespace

ScreenCloser::ScreenCloser(QWidget* mainWindow)
    : mainWindow_(mainWindow)
{
}

void ScreenCloser::Start()
{
    if (active_)
        return;
    active_ = true;
    qApp->installEventFilter(this);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != mainWindow_ && widget->isVisible() && widget->isModal())
            EndLater(widget);
    }
}

bool ScreenCloser::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched != mainWindow_ && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->isModal())
            EndLater(widget);
    }
    // The filter only watches; returning false lets the event go on to its widget.
    return false;
}

} // namespace platform
