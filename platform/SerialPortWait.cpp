#include "platform/SerialPortWait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>

namespace platform {

SerialWait::SerialWait(int timeoutMs, std::optional<std::chrono::steady_clock::time_point> limit)
    : deadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0)))
{
    if (limit && *limit < deadline)
        deadline = *limit;
}

bool SerialWait::ForInput(int fd)
{
    return For(fd, POLLIN);
}

bool SerialWait::ForOutput(int fd)
{
    return For(fd, POLLOUT);
}

bool SerialWait::For(int fd, short events)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd, events, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        if (ready > 0) {
            // Input still waiting beside a hang-up is read first; a hang-up
            // or error alone ends the wait as a failure.
            return (p.revents & events) != 0;
        }
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace platform
