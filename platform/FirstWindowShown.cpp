/*
 * Filters the application's events until a window without a parent is exposed, then removes the
 * filter and runs the callback.
 */
#include "platform/FirstWindowShown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

namespace platform {

FirstWindowShown::FirstWindowShown(std::function<void()> onShown, QObject* parent)
    : QObject(parent), onShown_(std::move(onShown))
{
    QCoreApplication::instance()->installEventFilter(this);
}

FirstWindowShown::~FirstWindowShown()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool FirstWindowShown::eventFilter(QObject* watched, QEvent* event)
{
    if (onShown_ && event->type() == QEvent::Expose) {
        const auto* window = qobject_cast<QWindow*>(watched);
        if (window && !window->parent() && window->isExposed()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Emptied before the call, so a callback that handles events cannot run twice and sees
            // Happened() true; a move alone need not empty it.
            std::function<void()> onShown = std::move(onShown_);
            onShown_ = nullptr;
            onShown();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
