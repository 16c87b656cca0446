#pragma once
// Keys that run a command on every screen of the program, whichever window
// is in front: the media volume keys and the keys the device's profile
// binds to actions. The menu installs the handler while it runs; the key
// routing (RouteKeysToScreens) asks it first for every key pressed, before
// the screens' own key handling.

#include <QKeyCombination>
#include <functional>

class QWidget;

namespace platform {

// True when it took the key; `window` is the window the key was pressed in.
using KeyCommandHandler = std::function<bool(QKeyCombination key, QWidget* window)>;

// Installs a handler for its own lifetime, then puts the previous one back.
class ScopedKeyCommands {
public:
    explicit ScopedKeyCommands(KeyCommandHandler handler);
    ~ScopedKeyCommands();
    ScopedKeyCommands(const ScopedKeyCommands&) = delete;
    ScopedKeyCommands& operator=(const ScopedKeyCommands&) = delete;

private:
    KeyCommandHandler previous;
};

// Sends the keys and the wheel steps of the program's windows to the
// screens (CDialog::TakeNavigationKey) and to the key commands; once is
// enough, more calls do nothing. Needs the application object. In a
// window that is not a screen (a message box, the open-file dialog) Select
// works as Enter and Back as Escape; everything else there is Qt's own.
void RouteKeysToScreens();

} // namespace platform
