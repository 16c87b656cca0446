#include "platform/SerialPortTermios.h"

#include "platform/SerialPortWait.h"

// The kernel's own termios records: termios2 carries any speed with BOTHER.
// <termios.h> would clash with them, so it is not included here.
#include <asm/termbits.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

tcflag_t DataBitsFlag(int dataBits)
{
    switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
    }
}

// Raw bytes: no line editing, echo, signals, character mapping or software
// flow control; reads return what has arrived (the time-out is ours).
void MakeRaw(termios2& t)
{
    t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY | INPCK);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
}

void ApplyFraming(termios2& t, const SerialSettings& s)
{
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    t.c_cflag |= DataBitsFlag(s.dataBits) | CREAD | CLOCAL;
    switch (s.parity) {
    case SerialParity::None: break;
    case SerialParity::Odd: t.c_cflag |= PARENB | PARODD; break;
    case SerialParity::Even: t.c_cflag |= PARENB; break;
    case SerialParity::Mark: t.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case SerialParity::Space: t.c_cflag |= PARENB | CMSPAR; break;
    }
    // termios knows one or two stop bits; one and a half is two on a 5-bit
    // line and not available otherwise, where two is the nearer choice.
    if (s.stopBits != SerialStopBits::One)
        t.c_cflag |= CSTOPB;
    if (s.parityCheck)
        t.c_iflag |= INPCK;
}

void ApplySpeed(termios2& t, int speed)
{
    t.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
    t.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    t.c_ispeed = static_cast<speed_t>(speed);
    t.c_ospeed = static_cast<speed_t>(speed);
}

} // namespace

TermiosSerialPort::TermiosSerialPort(int readTimeoutMs) : readTimeoutMs(readTimeoutMs)
{
}

TermiosSerialPort::~TermiosSerialPort()
{
    Close();
}

bool TermiosSerialPort::Open(const QString& name)
{
    Close();
    if (name.isEmpty())
        return false;
    // No O_CREAT: only an existing device opens. O_NONBLOCK keeps the open
    // from waiting for a carrier; reads wait in poll with the time-out.
    const QByteArray path = name.toLocal8Bit();
    fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Not shared: another holder of the lock (a second launcher, a program
    // that locks its line) keeps the port from opening here.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        fd = -1;
        return false;
    }
    ::ioctl(fd, TIOCEXCL); // further opens of the terminal fail while held
    return true;
}

bool TermiosSerialPort::Configure(const SerialSettings& settings)
{
    if (fd < 0)
        return false;
    termios2 t{};
    bool ok = settings.speed > 0 && ::ioctl(fd, TCGETS2, &t) == 0;
    if (ok) {
        MakeRaw(t);
        ApplyFraming(t, settings);
        ApplySpeed(t, settings.speed);
        ok = ::ioctl(fd, TCSETS2, &t) == 0;
    }
    if (!ok) {
        Close();
        return false;
    }
    // DTR and RTS are not driven: the receiver needs no handshake. A line
    // without modem lines (a pseudo-terminal) refuses this, which is fine.
    const int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd, TIOCMBIC, &lines);
    return true;
}

bool TermiosSerialPort::ReadByte(char& byte)
{
    byte = 0;
    if (fd < 0)
        return false;
    SerialWait wait(readTimeoutMs, waitLimit);
    for (;;) {
        if (!wait.ForInput(fd))
            return false;
        const ssize_t got = ::read(fd, &byte, 1);
        if (got == 1)
            return true;
        byte = 0;
        // 0 is the end of a hung-up line; EAGAIN a wake-up without data.
        if (got == 0 || (errno != EAGAIN && errno != EINTR))
            return false;
    }
}

void TermiosSerialPort::Close()
{
    if (fd < 0)
        return;
    // The exclusive mark outlives this descriptor when someone else holds
    // the terminal open; clear it so the next attempt can open again.
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);
    fd = -1;
}

} // namespace platform
