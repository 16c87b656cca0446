/*
 * Gives callers one current clock through a replaceable pointer: the installed clock or, when none
 * is set, a system clock built on Qt timers. A ManualClock installs itself when constructed and
 * fires its timers only inside Advance, so due times alone settle the order of ticks. Handles are
 * numbered by each clock separately, so a timer must be stopped on the clock that started it.
 * Setting the system time follows the device profile and bypasses the installed clock.
 */
#include "platform/Clock.h"

#include "platform/Device.h"

#include <QFile>
#include <QSaveFile>
#include <QThread>
#include <QTimer>

#include <sys/time.h>
#include <algorithm>
#include <memory>

namespace platform {

namespace {

class SystemClock : public Clock {
public:
    QDateTime LocalNow() const override { return QDateTime::currentDateTime(); }

    int StartTimer(int intervalMs, std::function<void()> onTick) override
    {
        const int handle = nextHandle_++;
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(std::max(intervalMs, kMinimumTimerMs));
        QObject::connect(timer.get(), &QTimer::timeout, std::move(onTick));
        // A QTimer ticks only while the thread that started it runs an event loop.
        timer->start();
        timers_[handle] = std::move(timer);
        return handle;
    }

    void StopTimer(int handle) override
    {
        auto it = timers_.find(handle);
        if (it == timers_.end())
            return;
        // The timer may be stopped from its own tick: let Qt delete it later.
        it->second->stop();
        // Ownership is released first, or erasing the entry would delete the timer at once.
        it->second.release()->deleteLater();
        timers_.erase(it);
    }

    // A negative wait becomes 0; cast to unsigned it would be an enormous sleep.
    void Wait(int ms) override { QThread::msleep(static_cast<unsigned long>(std::max(ms, 0))); }

private:
    int nextHandle_ = 1;
    std::map<int, std::unique_ptr<QTimer>> timers_;
};

Clock*& InstalledClock()
{
    static Clock* clock = nullptr;
    return clock;
}

} // namespace

Clock& CurrentClock()
{
    static SystemClock system;
    return InstalledClock() ? *InstalledClock() : system;
}

void SetClock(Clock* clock)
{
    InstalledClock() = clock;
}

bool SetSystemTimeUtc(const QDateTime& utc)
{
    const Device& device = Device::Current();
    if (device.profile().systemClock == SystemClockMode::Host) {
        timeval tv{};
        tv.tv_sec = static_cast<time_t>(utc.toSecsSinceEpoch());
        // Only the part below a second goes here: 1500 ms gives 1 second and 500000 microseconds.
        tv.tv_usec = static_cast<suseconds_t>((utc.toMSecsSinceEpoch() % 1000) * 1000);
        return settimeofday(&tv, nullptr) == 0;
    }
    QFile log(device.clockLog());
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray line = utc.toUTC().toString(Qt::ISODate).toUtf8() + '\n';
    // The flush brings a failed write of buffered data into the result.
    return log.write(line) == line.size() && log.flush();
}

ManualClock::ManualClock(const QDateTime& start) : now_(start)
{
    SetClock(this);
}

ManualClock::~ManualClock()
{
    // A clock installed later stays in place when this one goes.
    if (&CurrentClock() == this)
        SetClock(nullptr);
}

int ManualClock::StartTimer(int intervalMs, std::function<void()> onTick)
{
    const int handle = nextHandle_++;
    const qint64 interval = std::max(intervalMs, kMinimumTimerMs);
    timers_[handle] = Timer{interval, now_.addMSecs(interval), std::move(onTick)};
    return handle;
}

void ManualClock::StopTimer(int handle)
{
    timers_.erase(handle);
}

void ManualClock::Advance(qint64 ms)
{
    // A timer that fell due during a blocking wait fires once, as a window
    // timer does, instead of catching up on every missed period.
    for (auto& [handle, timer] : timers_) {
        if (timer.due < now_)
            timer.due = now_;
    }
    const QDateTime target = now_.addMSecs(ms);
    for (;;) {
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            // The search starts afresh each round because a tick may add or remove timers. The
            // strict comparison lets the lower handle go first when two are due together.
            if (it->second.due <= target && (next == timers_.end() || it->second.due < next->second.due))
                next = it;
        }
        if (next == timers_.end())
            break;
        now_ = next->second.due;
        // The next due time is set before the tick, which may erase this entry. A 100 ms timer
        // started just before Advance(250) ticks at 100 and 200.
        next->second.due = now_.addMSecs(next->second.intervalMs);
        // Copy the callback: the tick may stop or restart its own timer.
        const std::function<void()> tick = next->second.onTick;
        tick();
    }
    now_ = target;
}

} // namespace platform
