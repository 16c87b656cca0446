#include "platform/WindowList.h"

#include "platform/WindowListQt.h"

#include <QGuiApplication>

namespace platform {

namespace {

WindowList*& InstalledList()
{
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
        if (!chosen)
            chosen = std::make_unique<WindowListQt>();
        return chosen;
    }();
    return *list;
}

} // namespace

WindowList& CurrentWindowList()
{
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
