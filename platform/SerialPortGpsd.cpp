/*
 * Makes a gpsd connection look like a serial line. Open parses the address, connects a
 * non-blocking socket and sends the watch request; ReadByte then filters the daemon's replies out
 * of the bytes NextStreamByte supplies. These steps share fd, which is -1 while closed, and the
 * buffer and line state, which Close resets so that a new connection starts at a line start.
 */
#include "platform/SerialPortGpsd.h"

#include "platform/SerialPortWait.h"

#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

constexpr char kScheme[] = "gpsd://";
constexpr char kWatchRequest[] = "?WATCH={\"enable\":true,\"nmea\":true}\n";

bool ParsePort(const QString& text, int& port)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt also takes a sign, so the digit test turns away "+80". Empty text already fails in
    // toInt, so front() is not reached for it.
    if (!ok || value < 1 || value > 65535 || !text.front().isDigit())
        return false;
    port = value;
    return true;
}

} // namespace

bool ParseGpsdAddress(const QString& text, GpsdAddress& out)
{
    if (!text.startsWith(QLatin1String(kScheme), Qt::CaseInsensitive))
        return false;
    // sizeof counts the terminating zero: 8 - 1 skips the 7 characters of the scheme.
    QString rest = text.mid(int(sizeof(kScheme)) - 1);
    if (rest.endsWith(QLatin1Char('/')))
        rest.chop(1);
    GpsdAddress address;
    QString portText;
    if (rest.startsWith(QLatin1Char('['))) {
        // For "[::1]:2948" close is 4, the host is "::1", after is ":2948" and the port text is
        // "2948". The brackets keep the address's own colons apart from the port's.
        const qsizetype close = rest.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        address.host = rest.mid(1, close - 1);
        const QString after = rest.mid(close + 1);
        if (!after.isEmpty() && !after.startsWith(QLatin1Char(':')))
            return false;
        portText = after.mid(1);
        // A bare colon would leave the port text empty and pass for a missing port, so it is
        // refused here.
        if (after == QLatin1String(":"))
            return false;
    } else {
        const qsizetype colon = rest.lastIndexOf(QLatin1Char(':'));
        address.host = colon < 0 ? rest : rest.left(colon);
        if (colon >= 0)
            portText = rest.mid(colon + 1);
        if (colon >= 0 && portText.isEmpty())
            return false;
    }
    if (address.host.isEmpty() || address.host.contains(QLatin1Char('/')))
        return false;
    if (!portText.isEmpty() && !ParsePort(portText, address.port))
        return false;
    // Written only on success; a refused text leaves the caller's address as it was.
    out = address;
    return true;
}

GpsdSerialPort::GpsdSerialPort(int readTimeoutMs) : readTimeoutMs(readTimeoutMs)
{
}

GpsdSerialPort::~GpsdSerialPort()
{
    Close();
}

bool GpsdSerialPort::Open(const QString& name)
{
    Close();
    GpsdAddress address;
    if (!ParseGpsdAddress(name, address) || !Connect(address))
        return false;
    if (!SendAll(QByteArray(kWatchRequest))) {
        Close();
        return false;
    }
    return true;
}

bool GpsdSerialPort::Connect(const GpsdAddress& address)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const QByteArray host = address.host.toUtf8();
    const QByteArray service = QByteArray::number(address.port);
    if (::getaddrinfo(host.constData(), service.constData(), &hints, &found) != 0)
        return false;
    SerialWait wait(readTimeoutMs, waitLimit);
    // fd doubles as the loop's result: it must be -1 on entry, which Close in Open ensures, and
    // the first address that connects ends the loop.
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        bool connected = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
        // A writable socket only means that the attempt has ended. SO_ERROR tells whether it
        // succeeded.
        if (!connected && errno == EINPROGRESS && wait.ForOutput(fd)) {
            int error = 0;
            socklen_t length = sizeof error;
            connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
        if (!connected) {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    return fd >= 0;
}

bool GpsdSerialPort::SendAll(const QByteArray& bytes)
{
    SerialWait wait(readTimeoutMs, waitLimit);
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, so the loop goes on from sent. MSG_NOSIGNAL turns
        // a closed connection into an error return instead of a SIGPIPE, which would by default
        // end the program.
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN && wait.ForOutput(fd))
            continue;
        return false;
    }
    return true;
}

bool GpsdSerialPort::Configure(const SerialSettings&)
{
    return fd >= 0;
}

bool GpsdSerialPort::NextStreamByte(char& byte)
{
    if (next < buffer.size()) {
        byte = buffer[next++];
        return true;
    }
    SerialWait wait(readTimeoutMs, waitLimit);
    char chunk[512];
    for (;;) {
        if (!wait.ForInput(fd))
            return false;
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got > 0) {
            buffer = QByteArray(chunk, got);
            // Byte 0 is handed out now. After a chunk of 80 bytes, the next 79 calls are served
            // from the buffer without touching the socket.
            next = 1;
            byte = buffer[0];
            return true;
        }
        // 0: the daemon closed the connection.
        if (got == 0 || (errno != EAGAIN && errno != EINTR))
            return false;
    }
}

bool GpsdSerialPort::ReadByte(char& byte)
{
    byte = 0;
    if (fd < 0)
        return false;
    char c = 0;
    for (;;) {
        // Each byte read gets the full time-out, as a serial read does; the
        // daemon's reply lines are short and come at once.
        if (!NextStreamByte(c))
            return false;
        // Tested before atLineStart is updated, so a brace inside a line is passed on. With "{}",
        // a newline and "$", the brace starts a reply, the newline is dropped and ends it, and "$"
        // is returned. Both flags are members, so a reply cut by a time-out is still skipped by
        // the next call.
        if (atLineStart && c == '{')
            inReply = true;
        atLineStart = c == '\n';
        if (!inReply)
            break;
        if (atLineStart)
            inReply = false;
    }
    byte = c;
    return true;
}

void GpsdSerialPort::Close()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    buffer.clear();
    next = 0;
    atLineStart = true;
    inReply = false;
}

} // namespace platform
