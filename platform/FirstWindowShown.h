#pragma once
// Calls a function once, when the first top-level window of the program is
// on the screen (exposed by the window system): the moment a service manager
// may count the launcher as started. A box shown during start-up counts too:
// the launcher is up and waits for the driver.

#include <QObject>
#include <functional>

namespace platform {

class FirstWindowShown : public QObject {
public:
    explicit FirstWindowShown(std::function<void()> onShown, QObject* parent = nullptr);
    ~FirstWindowShown() override;

    bool Happened() const { return !onShown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onShown_;
};

} // namespace platform
