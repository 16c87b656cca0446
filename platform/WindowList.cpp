/*
 * Picks the window list that callers work with: an installed pointer wins, and otherwise a default
 * is built on first need and kept. The batch queries here are fallbacks that call the
 * single-window virtuals in turn.
 */
#include "platform/WindowList.h"

#include "platform/WindowListQt.h"

#include <QGuiApplication>

namespace platform {

namespace {

WindowList*& InstalledList()
{
    // Returned by reference so that SetWindowList can assign through it; null means the default
    // applies.
    static WindowList* list = nullptr;
    return list;
}

// The display's own list when the launcher runs on X11, else the launcher's
// windows; chosen once, at the first use.
WindowList& DefaultList()
{
    static const std::unique_ptr<WindowList> list = [] {
        std::unique_ptr<WindowList> chosen;
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            chosen = OpenX11WindowList(QString());
        // Reached with null both off X11 and when the X11 list could not be opened.
        if (!chosen)
            chosen = std::make_unique<WindowListQt>();
        return chosen;
    }();
    return *list;
}

} // namespace

std::vector<WindowFacts> WindowList::Facts(const std::vector<WindowId>& windows)
{
    std::vector<WindowFacts> facts;
    facts.reserve(windows.size());
    // The values follow the field order of WindowFacts: visible, title, desktop.
    for (WindowId window : windows)
        facts.push_back({IsVisible(window), Title(window), IsDesktop(window)});
    return facts;
}

std::vector<QImage> WindowList::Icons(const std::vector<WindowId>& windows, int size)
{
    std::vector<QImage> icons;
    icons.reserve(windows.size());
    for (WindowId window : windows)
        icons.push_back(Icon(window, size));
    return icons;
}

WindowList& CurrentWindowList()
{
    // With a list installed, the default is not even built, so no display is opened.
    WindowList* installed = InstalledList();
    return installed ? *installed : DefaultList();
}

void SetWindowList(WindowList* list)
{
    InstalledList() = list;
}

WindowList* InstalledWindowList()
{
    return InstalledList();
}

} // namespace platform
