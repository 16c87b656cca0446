#pragma once
// The service manager's notify protocol (systemd's, one datagram per
// message on the socket named by NOTIFY_SOCKET): READY=1 once the launcher
// is on the screen, WATCHDOG=1 from the user-interface thread's timers at
// half the interval the manager watches, STOPPING=1 when it ends. A hung
// event loop sends no more pings, so the manager restarts the launcher.
// Without NOTIFY_SOCKET nothing is sent and no timer runs.

#include <QByteArray>
#include <QString>

#include <chrono>

namespace platform {

// What the service manager asked for through the environment.
struct ServiceManagerLink {
    QByteArray socket;                       // empty: no service manager listens
    std::chrono::microseconds watchdog{0};   // zero: no watchdog

    // Reads NOTIFY_SOCKET, WATCHDOG_USEC and WATCHDOG_PID (a watchdog meant
    // for another process is not ours) and removes them from the
    // environment, so the programs the launcher starts cannot speak for it.
    static ServiceManagerLink TakeFromEnvironment();
};

class ServiceNotifier {
public:
    // Pings start at once when a watchdog is asked for.
    explicit ServiceNotifier(const ServiceManagerLink& link);
    ~ServiceNotifier();
    ServiceNotifier(const ServiceNotifier&) = delete;
    ServiceNotifier& operator=(const ServiceNotifier&) = delete;

    bool Active() const { return fd_ >= 0; }
    // Half the watchdog interval (at least 10 ms); 0 without a watchdog.
    int PingIntervalMs() const { return pingMs_; }

    // READY=1, the first time only.
    void Ready();
    // STOPPING=1; the pings end.
    void Stopping();

    // Parses NOTIFY_SOCKET: an absolute path, or "@name" for an abstract
    // socket. Anything else is no address.
    static bool IsUsableAddress(const QByteArray& address);

private:
    bool Send(const QByteArray& message);
    void StopPings();

    QByteArray address_;
    int fd_ = -1;
    int pingMs_ = 0;
    int timer_ = 0;
    bool ready_ = false;
};

} // namespace platform
