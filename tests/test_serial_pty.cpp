/*
 * Stands in for a serial device by means of a pseudo-terminal: bytes written to the master arrive
 * at the slave, which a reader opens by its path. The object keeps a slave descriptor of its own,
 * through which it asks how many bytes are unread and how the line is set. At most one background
 * thread feeds the master; starting another, unplugging or destroying the object first stops and
 * joins it. Closing the master is the unplugging, and the slave descriptor stays open until
 * destruction.
 */
#include "test_serial_pty.h"

#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

PtyReceiver::PtyReceiver()
{
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        return;
    slavePath = QString::fromLocal8Bit(::ptsname(master));
    slave = ::open(slavePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave < 0)
        return;
    termios2 t{};
    ::ioctl(slave, TCGETS2, &t);
    t.c_iflag = 0;
    t.c_oflag = 0;
    t.c_lflag = 0;
    // The old speed, size, stop and parity bits are cleared first. BOTHER, set for output and,
    // shifted, for input, makes the kernel take the speeds from the two fields below.
    t.c_cflag = (t.c_cflag & ~(CBAUD | (CBAUD << IBSHIFT) | CSIZE | CSTOPB | PARENB)) | CS8 | CREAD | BOTHER | (BOTHER << IBSHIFT);
    t.c_ispeed = t.c_ospeed = kInitialSpeed;
    ::ioctl(slave, TCSETS2, &t);
}

PtyReceiver::~PtyReceiver()
{
    Unplug();
    if (slave >= 0)
        ::close(slave);
}

bool PtyReceiver::Send(const QByteArray& bytes)
{
    qsizetype sent = 0;
    // The master does not block, so a full buffer ends this with false after part of the bytes may
    // have gone out. After an unplug only an empty array still gives true.
    while (master >= 0 && sent < bytes.size()) {
        const ssize_t n = ::write(master, bytes.constData() + sent, size_t(bytes.size() - sent));
        if (n <= 0)
            return false;
        sent += n;
    }
    return sent == bytes.size();
}

void PtyReceiver::SendInBackground(const QByteArray& bytes)
{
    StopFeeding();
    stopFeeding = false;
    feeder = std::thread([this, bytes] {
        qsizetype sent = 0;
        while (!stopFeeding && sent < bytes.size()) {
            // The wait is cut into 20 ms pieces so that a stop request is noticed even while the
            // buffer stays full.
            pollfd p{master, POLLOUT, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const ssize_t n = ::write(master, bytes.constData() + sent, size_t(bytes.size() - sent));
            if (n > 0)
                sent += n;
        }
    });
}

void PtyReceiver::TrickleInBackground(const QByteArray& bytes, int intervalMs)
{
    StopFeeding();
    stopFeeding = false;
    // Unlike SendInBackground, this gives up at the first byte that cannot be written.
    feeder = std::thread([this, bytes, intervalMs] {
        for (const char byte : bytes) {
            if (stopFeeding || ::write(master, &byte, 1) != 1)
                return;
            // The pace of the receiver; an unplug ends the wait at once.
            const auto next = std::chrono::steady_clock::now() + std::chrono::milliseconds(intervalMs);
            while (!stopFeeding && std::chrono::steady_clock::now() < next)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
}

void PtyReceiver::StopFeeding()
{
    stopFeeding = true;
    if (feeder.joinable())
        feeder.join();
}

void PtyReceiver::Unplug()
{
    // The thread must be gone before the close, since it still writes to this descriptor.
    StopFeeding();
    if (master >= 0)
        ::close(master);
    master = -1;
}

int PtyReceiver::Pending() const
{
    // Counts the bytes that have arrived but that no reader has taken yet; a failed query counts
    // as none.
    int count = 0;
    return ::ioctl(slave, FIONREAD, &count) == 0 ? count : 0;
}

// Both waits spin without sleeping; the bound only keeps a broken reader
// from holding the test for ever.
constexpr auto kWaitBound = std::chrono::seconds(10);

bool PtyReceiver::WaitUntilArrived(int count) const
{
    const auto deadline = std::chrono::steady_clock::now() + kWaitBound;
    while (Pending() < count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    return Pending() >= count;
}

// Waits for the reader to empty the queue, but unplugs after the bound even if bytes are left.
void PtyReceiver::UnplugOnceRead()
{
    const auto deadline = std::chrono::steady_clock::now() + kWaitBound;
    while (Pending() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    Unplug();
}

PtyReceiver::LineSettings PtyReceiver::Settings() const
{
    termios2 t{};
    LineSettings s;
    // If the query fails, the caller gets the defaults of LineSettings.
    if (::ioctl(slave, TCGETS2, &t) != 0)
        return s;
    s.inputSpeed = t.c_ispeed;
    s.outputSpeed = t.c_ospeed;
    switch (t.c_cflag & CSIZE) {
    case CS5: s.dataBits = 5; break;
    case CS6: s.dataBits = 6; break;
    case CS7: s.dataBits = 7; break;
    default: s.dataBits = 8; break;
    }
    s.parity = t.c_cflag & PARENB;
    s.twoStopBits = t.c_cflag & CSTOPB;
    s.hardwareFlowControl = t.c_cflag & CRTSCTS;
    s.softwareFlowControl = t.c_iflag & (IXON | IXOFF);
    s.canonical = t.c_lflag & ICANON;
    s.echo = t.c_lflag & ECHO;
    s.mapsCrToLf = t.c_iflag & ICRNL;
    s.customSpeed = (t.c_cflag & CBAUD) == BOTHER;
    return s;
}
