/*
 * Keeps windows as records in a map and answers the WindowList calls from it. Queries about one
 * window go through Find, so an unknown id gives an empty answer or false. Where a request is
 * logged, that happens before the lookup, so a test also sees requests for windows that are gone.
 * Each object restores the list it found, so nested fakes must end in reverse order.
 */
#include "platform/WindowListFake.h"

namespace platform {

FakeWindowList::FakeWindowList() : previous_(InstalledWindowList())
{
    SetWindowList(this);
}

FakeWindowList::~FakeWindowList()
{
    SetWindowList(previous_);
}

WindowId FakeWindowList::Add(const FakeWindow& window)
{
    const WindowId id = nextId_++;
    windows_[id] = window;
    return id;
}

void FakeWindowList::Remove(WindowId window)
{
    windows_.erase(window);
}

// The pointer leads into the map: adding windows leaves it valid, removing this window does not.
FakeWindow* FakeWindowList::Find(WindowId window)
{
    const auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

std::vector<WindowId> FakeWindowList::TopLevelWindows()
{
    std::vector<WindowId> ids;
    for (const auto& [id, window] : windows_)
        ids.push_back(id);
    return ids;
}

bool FakeWindowList::IsVisible(WindowId window)
{
    const FakeWindow* w = Find(window);
    return w && w->visible;
}

QString FakeWindowList::Title(WindowId window)
{
    const FakeWindow* w = Find(window);
    return w ? w->title : QString();
}

QString FakeWindowList::ClassName(WindowId window)
{
    const FakeWindow* w = Find(window);
    return w ? w->className : QString();
}

bool FakeWindowList::IsDesktop(WindowId window)
{
    const FakeWindow* w = Find(window);
    return w && (w->desktop || w->className == QLatin1String(kDesktopClass));
}

QImage FakeWindowList::Icon(WindowId window, int size)
{
    ++iconRequests;
    const FakeWindow* w = Find(window);
    if (!w || w->icon.isNull())
        return QImage();
    // The aspect ratio is not kept: a 16 x 32 icon asked for at 32 comes back 32 x 32.
    return w->icon.scaled(size, size);
}

bool FakeWindowList::Activate(WindowId window)
{
    activated.push_back(window);
    return Find(window) != nullptr;
}

bool FakeWindowList::Close(WindowId window)
{
    closeRequests.push_back(window);
    const FakeWindow* w = Find(window);
    if (!w)
        return false;
    // A refusing window stays listed, yet the result is still true: it means the request arrived,
    // not that the window closed.
    if (!w->refusesClose)
        Remove(window);
    return true;
}

bool FakeWindowList::SetAlwaysOnTop(WindowId window, bool onTop)
{
    FakeWindow* w = Find(window);
    if (!w)
        return false;
    w->onTop = onTop;
    return true;
}

WindowId FakeWindowList::FindTaskBar()
{
    // Class goes before order: a dock with id 0x1000 loses to a kTaskBarClass window with id
    // 0x1001.
    for (const auto& [id, window] : windows_) {
        if (window.className == QLatin1String(kTaskBarClass))
            return id;
    }
    for (const auto& [id, window] : windows_) {
        if (window.dock)
            return id;
    }
    return 0;
}

bool FakeWindowList::ShowAndRaise(WindowId window)
{
    shownAndRaised.push_back(window);
    FakeWindow* w = Find(window);
    if (!w)
        return false;
    w->visible = true;
    w->onTop = true;
    return true;
}

bool FakeWindowList::SendRightButtonDown(WindowId window)
{
    rightButtonDowns.push_back(window);
    return Find(window) != nullptr;
}

} // namespace platform
