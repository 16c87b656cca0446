#pragma once
// The top-level windows of the window system, one virtual per call the
// device tools make. On X11 these are the display's real windows through
// EWMH (WindowListX11); without X11 only the launcher's own windows are
// seen (WindowListQt). Tests install a FakeWindowList or a list over a
// private X server.
//
// A window is named by a WindowId, 0 standing for none. Asking about a
// window that has gone gives empty answers and false, never a crash.

#include <QImage>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace platform {

using WindowId = quint64;

// The size of the large icons the task manager shows (the system's
// standard icon size).
constexpr int kStandardIconSize = 32;

// What a list of programs needs to know of a window.
struct WindowFacts {
    bool visible = false; // as IsVisible
    QString title;
    bool desktop = false; // as IsDesktop
};

class WindowList {
public:
    virtual ~WindowList() = default;

    // Every top-level window, in the window system's order.
    virtual std::vector<WindowId> TopLevelWindows() = 0;
    // Shown on screen (a minimised window counts as shown, as on the device).
    virtual bool IsVisible(WindowId window) = 0;
    virtual QString Title(WindowId window) = 0;
    virtual QString ClassName(WindowId window) = 0;
    // The desktop's own window, never listed as a program.
    virtual bool IsDesktop(WindowId window) = 0;
    // The window's own large icon at size x size pixels; null when it has none.
    virtual QImage Icon(WindowId window, int size) = 0;
    // The same of many windows at once, in the order given. A list whose
    // every question is a round trip to the window system asks all of them
    // before it waits for the first answer; by default one window after
    // another.
    virtual std::vector<WindowFacts> Facts(const std::vector<WindowId>& windows);
    virtual std::vector<QImage> Icons(const std::vector<WindowId>& windows, int size);

    // Brings the window to the front and gives it the input.
    virtual bool Activate(WindowId window) = 0;
    // Asks the window to close; a window may refuse and stay.
    virtual bool Close(WindowId window) = 0;
    // Places the window in the band above all others, or back in the normal one.
    virtual bool SetAlwaysOnTop(WindowId window, bool onTop) = 0;

    // The system task bar: the window of class kTaskBarClass, else the first
    // dock (a panel); 0 when there is none.
    virtual WindowId FindTaskBar() = 0;
    // Shows a window that may be hidden and raises it above the others.
    virtual bool ShowAndRaise(WindowId window) = 0;
    // Sends the window a press of the right mouse button at (0, 0).
    virtual bool SendRightButtonDown(WindowId window) = 0;
};

inline constexpr char kDesktopClass[] = "DesktopExplorerWindow";
inline constexpr char kTaskBarClass[] = "HHTaskBar";

// The installed list; by default the X11 one when the launcher's display is
// an X11 display that can be reached, else the launcher's own windows.
WindowList& CurrentWindowList();
// Installs a list; nullptr restores the default. Not owned.
void SetWindowList(WindowList* list);
// The installed list, or nullptr for the default.
WindowList* InstalledWindowList();

// The window list of an X11 display ("" for $DISPLAY); null when the display
// cannot be opened.
std::unique_ptr<WindowList> OpenX11WindowList(const QString& displayName);

} // namespace platform
