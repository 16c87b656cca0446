/*
 * Turns SIGTERM and SIGINT into a Qt signal by way of a self-pipe. OnSignal writes the signal
 * number as one byte, the notifier wakes the event loop, and Drain emits requested for each byte
 * until the pipe is empty. The pipe is shared by the whole process, so a second object made while
 * one is active stays inert.
 */
#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

// The pipe the handler writes to: [0] read by the event loop, [1] written
// by the handler. Only async-signal-safe calls touch it there.
int wakePipe[2] = {-1, -1};

void OnSignal(int signalNumber)
{
    // The interrupted code may be about to read errno, which write can change.
    const int saved = errno;
    const char byte = char(signalNumber);
    [[maybe_unused]] const ssize_t ignored = ::write(wakePipe[1], &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent)
{
    if (wakePipe[0] >= 0 || ::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("vorndek: SIGTERM and SIGINT cannot be handled; they end the launcher at once.");
        return;
    }
    notifier_ = new QSocketNotifier(qintptr(wakePipe[0]), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Drain);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : kSignals)
        ::sigaction(s, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    // Without a notifier this object installed nothing, and the pipe may belong to another one.
    if (!notifier_)
        return;
    // The default actions return before the pipe closes, so a later signal cannot write to a
    // closed descriptor.
    for (const int s : kSignals)
        ::signal(s, SIG_DFL);
    delete notifier_;
    ::close(wakePipe[0]);
    ::close(wakePipe[1]);
    wakePipe[0] = wakePipe[1] = -1;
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

} // namespace platform
