/*
 * Sends state messages to the service manager as single datagrams over an unconnected Unix socket.
 * TakeFromEnvironment gathers the manager's wishes into a ServiceManagerLink, from which the
 * constructor opens the socket and, for a nonzero watchdog, starts the ping timer. An open
 * descriptor marks the notifier as active; without one, Ready and Stopping do nothing. The
 * manager's address is kept as text and turned into a socket address again for each message.
 */
#include "platform/ServiceNotifier.h"

#include "platform/Clock.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// The length counts just the bytes of the name, because an abstract name is delimited by its
// length alone and trailing zeros would belong to it: "@abc" gives the offset of sun_path plus 4.
// The address must have passed IsUsableAddress, or the copy could overrun sun_path.
sockaddr_un SocketAddress(const QByteArray& address, socklen_t* length)
{
    sockaddr_un result{};
    result.sun_family = AF_UNIX;
    std::memcpy(result.sun_path, address.constData(), size_t(address.size()));
    if (result.sun_path[0] == '@')
        result.sun_path[0] = '\0'; // an abstract socket: its name has no file
    *length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(address.size()));
    return result;
}

} // namespace

ServiceManagerLink ServiceManagerLink::TakeFromEnvironment()
{
    ServiceManagerLink link;
    link.socket = qgetenv("NOTIFY_SOCKET");
    const QByteArray usec = qgetenv("WATCHDOG_USEC");
    const QByteArray pid = qgetenv("WATCHDOG_PID");
    bool forUs = true;
    if (!pid.isEmpty()) {
        bool ok = false;
        // Text that is no number leaves ok false, so the watchdog counts as another process's; an
        // absent or empty WATCHDOG_PID leaves it ours.
        forUs = pid.toLongLong(&ok) == ::getpid() && ok;
    }
    bool ok = false;
    const qulonglong value = usec.toULongLong(&ok);
    if (ok && forUs)
        link.watchdog = std::chrono::microseconds(value);
    for (const char* name : {"NOTIFY_SOCKET", "WATCHDOG_USEC", "WATCHDOG_PID"})
        ::unsetenv(name);
    return link;
}

bool ServiceNotifier::IsUsableAddress(const QByteArray& address)
{
    const bool shaped = address.startsWith('/') || (address.startsWith('@') && address.size() > 1);
    return shaped && size_t(address.size()) <= sizeof(sockaddr_un::sun_path) && !address.contains('\0');
}

ServiceNotifier::ServiceNotifier(const ServiceManagerLink& link)
{
    if (link.socket.isEmpty())
        return;
    if (!IsUsableAddress(link.socket)) {
        std::fprintf(stderr, "vorndek: NOTIFY_SOCKET \"%s\" is no socket address; the service manager is not told.\n",
                     link.socket.constData());
        return;
    }
    fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        std::fprintf(stderr, "vorndek: no socket to the service manager: %s\n", std::strerror(errno));
        return;
    }
    address_ = link.socket;
    // A WATCHDOG_USEC of 30000000 gives a ping every 15000 ms; the upper clamp of one day keeps
    // the value within int.
    const auto halfMs = std::chrono::duration_cast<std::chrono::milliseconds>(link.watchdog / 2).count();
    if (link.watchdog.count() > 0) {
        pingMs_ = int(std::clamp<long long>(halfMs, kMinimumTimerMs, 24LL * 3600 * 1000));
        // The clock's timers run in the user-interface thread's event loop:
        // a loop that stops turning stops the pings.
        timer_ = CurrentClock().StartTimer(pingMs_, [this] { Send("WATCHDOG=1"); });
    }
}

ServiceNotifier::~ServiceNotifier()
{
    StopPings();
    if (fd_ >= 0)
        ::close(fd_);
}

void ServiceNotifier::Ready()
{
    if (ready_ || !Active())
        return;
    ready_ = true;
    Send("READY=1");
}

void ServiceNotifier::Stopping()
{
    if (!Active())
        return;
    StopPings();
    Send("STOPPING=1");
}

void ServiceNotifier::StopPings()
{
    // Zero stands for no timer, so the destructor may call this again after Stopping.
    if (timer_ != 0)
        CurrentClock().StopTimer(timer_);
    timer_ = 0;
}

bool ServiceNotifier::Send(const QByteArray& message)
{
    socklen_t length = 0;
    const sockaddr_un address = SocketAddress(address_, &length);
    const ssize_t sent = ::sendto(fd_, message.constData(), size_t(message.size()), MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&address), length);
    if (sent == message.size())
        return true;
    static bool told = false; // once: a watchdog ping failing every few seconds would flood the journal
    if (!told)
        std::fprintf(stderr, "vorndek: the service manager at %s was not told %s: %s\n", address_.constData(),
                     message.constData(), std::strerror(errno));
    told = true;
    return false;
}

} // namespace platform
