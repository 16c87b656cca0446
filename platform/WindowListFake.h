#pragma once
// A window list held in memory, for tests: windows are plain records, and
// every request a tool makes is kept so a test can read what was asked.
// Installs itself while it lives and then puts back the list it replaced.

#include "platform/WindowList.h"

#include <map>

namespace platform {

struct FakeWindow {
    QString title;
    QString className;
    bool visible = true;
    bool desktop = false;
    bool dock = false;
    QImage icon;
    bool refusesClose = false; // stays when asked to close
    bool onTop = false;
};

class FakeWindowList : public WindowList {
public:
    FakeWindowList();
    ~FakeWindowList() override;
    FakeWindowList(const FakeWindowList&) = delete;
    FakeWindowList& operator=(const FakeWindowList&) = delete;

    // Adds a window after the others; returns its id.
    WindowId Add(const FakeWindow& window);
    void Remove(WindowId window);
    FakeWindow* Find(WindowId window);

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

    // What was asked, in order.
    std::vector<WindowId> activated;
    std::vector<WindowId> closeRequests;
    std::vector<WindowId> shownAndRaised;
    std::vector<WindowId> rightButtonDowns;
    int iconRequests = 0;

private:
    WindowList* previous_;
    WindowId nextId_ = 0x1000;
    std::map<WindowId, FakeWindow> windows_; // ids grow, so this is the order of adding
};

} // namespace platform
