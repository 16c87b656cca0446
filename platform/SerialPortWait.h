#pragma once
// Waiting for a descriptor to become readable within one fixed time bound,
// shared by the serial line and the gpsd stream. The bound is a deadline:
// interrupted waits resume with what is left of it, never with a fresh one.

#include <chrono>
#include <optional>

namespace platform {

class SerialWait {
public:
    // The wait ends after timeoutMs, or at limit when that comes first.
    explicit SerialWait(int timeoutMs, std::optional<std::chrono::steady_clock::time_point> limit = std::nullopt);
    // True when fd has input (or an end to report) before the deadline;
    // false on time-out or when the descriptor is broken.
    bool ForInput(int fd);
    // The same for room to write (a connection being made).
    bool ForOutput(int fd);

private:
    bool For(int fd, short events);
    std::chrono::steady_clock::time_point deadline;
};

} // namespace platform
