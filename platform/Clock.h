#pragma once
// The clock service: local date and time, repeating timers and blocking
// waits. Window timers of the screens run on it, so tests install a
// ManualClock and move time forward without waiting.

#include <QDateTime>
#include <functional>
#include <map>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime LocalNow() const = 0;
    // Starts a repeating timer; returns a handle (> 0) for StopTimer.
    // Intervals below 10 ms are raised to 10 ms, as the device's timers are.
    virtual int StartTimer(int intervalMs, std::function<void()> onTick) = 0;
    virtual void StopTimer(int handle) = 0;
    // Blocks the calling thread; timers do not fire meanwhile.
    virtual void Wait(int ms) = 0;
};

Clock& CurrentClock();
// Installs a clock; nullptr restores the system clock. Not owned.
void SetClock(Clock* clock);

// Sets the system clock to a UTC time the way the device profile says:
// appended to <device>/clock.log as an ISO-8601 line, or the host's clock.
bool SetSystemTimeUtc(const QDateTime& utc);

constexpr int kMinimumTimerMs = 10;

// A clock that moves only when told to. Installs itself while it lives.
class ManualClock : public Clock {
public:
    explicit ManualClock(const QDateTime& start = QDateTime(QDate(2026, 1, 1), QTime(12, 0, 0)));
    ~ManualClock() override;

    QDateTime LocalNow() const override { return now_; }
    int StartTimer(int intervalMs, std::function<void()> onTick) override;
    void StopTimer(int handle) override;
    void Wait(int ms) override { now_ = now_.addMSecs(ms); }

    // Moves time forward by ms, firing every timer that falls due on the
    // way, in the order they fall due.
    void Advance(qint64 ms);
    void SetNow(const QDateTime& now) { now_ = now; }
    int ActiveTimers() const { return static_cast<int>(timers_.size()); }

private:
    struct Timer {
        qint64 intervalMs;
        QDateTime due;
        std::function<void()> onTick;
    };
    QDateTime now_;
    int nextHandle_ = 1;
    std::map<int, Timer> timers_;
};

} // namespace platform
