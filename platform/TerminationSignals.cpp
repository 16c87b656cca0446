#include "platform/TerminationSignals.h"

#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

// The pipes the handler writes to: [0] read by the event loop or the watch
// thread, [1] written by the handler. Only async-signal-safe calls touch
// them there.
int wakePipe[2] = {-1, -1};
int watchPipe[2] = {-1, -1};

// What the object's end writes to the watch thread; signal numbers are
// never 0.
constexpr char kStopWatching = 0;

void OnSignal(int signalNumber)
{
    const int saved = errno;
    const char byte = char(signalNumber);
    [[maybe_unused]] ssize_t ignored = ::write(wakePipe[1], &byte, 1);
    ignored = ::write(watchPipe[1], &byte, 1);
    errno = saved;
}

// One byte from fd, waiting at most timeoutMs (-1: without end); -1 when
// none came.
int ReadByte(int fd, int timeoutMs)
{
    pollfd p {fd, POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&p, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    char byte = 0;
    if (ready <= 0 || ::read(fd, &byte, 1) != 1)
        return -1;
    return byte;
}

void ClosePipe(int (&pipe)[2])
{
    for (int& fd : pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    if (wakePipe[0] >= 0 || ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0
        || ::pipe2(watchPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        ClosePipe(wakePipe);
        qWarning("vorndek: SIGTERM and SIGINT cannot be handled; they end the launcher at once.");
        return;
    }
    notifier_ = new QSocketNotifier(qintptr(wakePipe[0]), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Drain);
    watcher_ = std::thread([this] { Watch(); });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : kSignals)
        ::sigaction(s, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier_)
        return;
    for (const int s : kSignals)
        ::signal(s, SIG_DFL);
    [[maybe_unused]] const ssize_t ignored = ::write(watchPipe[1], &kStopWatching, 1);
    watcher_.join();
    delete notifier_;
    ClosePipe(wakePipe);
    ClosePipe(watchPipe);
}

void TerminationSignals::RemoveOnForcedEnd(const QString& hostPath)
{
    const std::lock_guard<std::mutex> hold(filesMutex_);
    filesToRemove_.push_back(QFile::encodeName(hostPath));
}

void TerminationSignals::Watch()
{
    for (;;) {
        const int first = ReadByte(watchPipe[0], -1);
        if (first == kStopWatching)
            return;
        if (first < 0)
            continue;
        // An end was asked for; the next byte is the object's end, unless
        // the user-interface thread is held somewhere. Further signals
        // meanwhile do not put the end off.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kForcedEndMs);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            const int next = ReadByte(watchPipe[0], int(std::max<qint64>(left.count(), 0)));
            if (next == kStopWatching)
                return;
            if (next < 0)
                break;
        }
        {
            const std::lock_guard<std::mutex> hold(filesMutex_);
            for (const QByteArray& file : filesToRemove_)
                ::unlink(file.constData());
        }
        std::fprintf(stderr, "vorndek: still busy %d ms after the signal to end; ended at once.\n", kForcedEndMs);
        std::fflush(stderr);
        // Ended by the signal itself, as without a handler: a service
        // manager counts that as a stop, and a caller can tell it from the
        // launcher's own end.
        ::signal(first, SIG_DFL);
        ::raise(first);
        ::_exit(128 + first);
    }
}

void TerminationSignals::Drain()
{
    char bytes[16];
    for (;;) {
        const ssize_t n = ::read(wakePipe[0], bytes, sizeof bytes);
        if (n <= 0)
            return;
        for (ssize_t i = 0; i < n; ++i)
            emit requested(int(bytes[i]));
    }
}

void IgnoreFileSizeSignal()
{
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        ::signal(SIGXFSZ, SIG_IGN);
}

} // namespace platform
