#pragma once
// A host serial device (or pseudo-terminal) over termios. Speeds are set
// with the kernel's termios2 record and BOTHER, so speeds that have no
// Bxxx constant (14400) work as well as the standard ones.

#include "platform/SerialPort.h"

#include <optional>

namespace platform {

class TermiosSerialPort : public SerialPort {
public:
    explicit TermiosSerialPort(int readTimeoutMs = kDefaultSerialReadTimeoutMs);
    ~TermiosSerialPort() override;

    // name: the host path of the device. Only an existing device opens;
    // nothing is created. The port is held exclusively while open.
    void LimitWaitsTo(SerialDeadline deadline) override { waitLimit = deadline; }
    bool Open(const QString& name) override;
    bool Configure(const SerialSettings& settings) override;
    bool ReadByte(char& byte) override;
    void Close() override;
    bool IsOpen() const override { return fd >= 0; }

private:
    int readTimeoutMs;
    std::optional<SerialDeadline> waitLimit;
    int fd = -1;
};

} // namespace platform
