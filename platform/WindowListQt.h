#pragma once
// The window list without a window system to ask: the launcher's own
// top-level windows. There is no task bar to find.

#include "platform/WindowList.h"

class QWidget;

namespace platform {

class WindowListQt : public WindowList {
public:
    std::vector<WindowId> TopLevelWindows() override;
    bool IsVisible(WindowId window) override;
    QString Title(WindowId window) override;
    QString ClassName(WindowId window) override;
    bool IsDesktop(WindowId window) override;
    QImage Icon(WindowId window, int size) override;
    bool Activate(WindowId window) override;
    bool Close(WindowId window) override;
    bool SetAlwaysOnTop(WindowId window, bool onTop) override;
    WindowId FindTaskBar() override;
    bool ShowAndRaise(WindowId window) override;
    bool SendRightButtonDown(WindowId window) override;

    static WindowId IdOf(const QWidget* widget);

private:
    // The widget of an id while it is still one of the application's
    // top-level widgets; null for a window that has gone.
    static QWidget* Widget(WindowId window);
};

} // namespace platform
