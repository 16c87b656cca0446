#pragma once
// A GPS receiver owned by gpsd, read as if it were the serial line: a
// plain TCP connection to the daemon asks for the raw NMEA stream
// (?WATCH={"enable":true,"nmea":true}) and hands its bytes out one by one.
// The daemon's own replies (JSON lines beginning with "{") are not part of
// the receiver's stream and are left out.

#include "platform/SerialPort.h"

#include <optional>

#include <QByteArray>

namespace platform {

struct GpsdAddress {
    QString host;
    int port = 2947;
};

// "gpsd://HOST:PORT", "gpsd://HOST" (port 2947) or "gpsd://[IPV6]:PORT";
// false when the text is not a gpsd address.
bool ParseGpsdAddress(const QString& text, GpsdAddress& out);

class GpsdSerialPort : public SerialPort {
public:
    explicit GpsdSerialPort(int readTimeoutMs = kDefaultSerialReadTimeoutMs);
    ~GpsdSerialPort() override;

    // name: a gpsd address. Connecting and asking for the stream must both
    // succeed within the read time-out.
    void LimitWaitsTo(SerialDeadline deadline) override { waitLimit = deadline; }
    bool Open(const QString& name) override;
    // The daemon owns the line and its speed: nothing to apply.
    bool Configure(const SerialSettings& settings) override;
    bool ReadByte(char& byte) override;
    void Close() override;
    bool IsOpen() const override { return fd >= 0; }

private:
    bool Connect(const GpsdAddress& address);
    bool SendAll(const QByteArray& bytes);
    bool NextStreamByte(char& byte);

    int readTimeoutMs;
    std::optional<SerialDeadline> waitLimit;
    int fd = -1;
    QByteArray buffer;
    qsizetype next = 0;
    bool atLineStart = true;
    bool inReply = false;
};

} // namespace platform
