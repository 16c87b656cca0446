#pragma once
// The serial port as a platform service: open a port by the device's name
// ("COM1:" .. "COM8:"), apply a settings record, read one byte at a time
// with a bounded time-out, close. The device profile says what stands
// behind each name: a host serial device (termios) or a gpsd daemon whose
// raw NMEA stream is read as if it came down the line.
//
// Reads never block for longer than the port's read time-out, so a silent
// or unplugged receiver ends a read as a failure instead of hanging the
// one user-interface thread.

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

enum class SerialParity { None = 0, Odd = 1, Even = 2, Mark = 3, Space = 4 };
// The stop-bit codes of the device's settings record.
enum class SerialStopBits { One = 0, OneAndHalf = 1, Two = 2 };

struct SerialSettings {
    int speed = 9600;          // bit/s; any positive speed, not only the standard ones
    int dataBits = 8;          // 5 .. 8
    bool parityCheck = false;  // check the parity of received bytes
    SerialParity parity = SerialParity::None;
    SerialStopBits stopBits = SerialStopBits::One;
};

using SerialDeadline = std::chrono::steady_clock::time_point;

class SerialPort {
public:
    virtual ~SerialPort() = default;
    // From now on no wait of the port (opening a connection, reading) goes
    // past the deadline: a read that would fails when it comes. Holds until
    // another deadline is set. Ports that never wait need not keep it.
    virtual void LimitWaitsTo(SerialDeadline deadline) { (void)deadline; }
    // True when the port opened for reading and writing, held by nobody
    // else. Opening an open port closes it first.
    virtual bool Open(const QString& name) = 0;
    // Applies the settings (raw bytes, no flow control); on failure the
    // port is closed.
    virtual bool Configure(const SerialSettings& settings) = 0;
    // True when one byte arrived within the read time-out; on false the
    // byte is 0 (time-out, line gone, port not open).
    virtual bool ReadByte(char& byte) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
};

// How long a read waits for a byte. A receiver talks at least once a second,
// so a longer silence means it is not there; the window stays unresponsive
// no longer than this per read.
constexpr int kDefaultSerialReadTimeoutMs = 1500;

// The port of the current device: the name is looked up in the profile's
// [Serial] section ("COM3=/dev/ttyUSB0" or "COM3=gpsd://127.0.0.1:2947").
class ProfileSerialPort : public SerialPort {
public:
    explicit ProfileSerialPort(int readTimeoutMs = kDefaultSerialReadTimeoutMs);
    ~ProfileSerialPort() override;

    void LimitWaitsTo(SerialDeadline deadline) override;
    bool Open(const QString& name) override;
    bool Configure(const SerialSettings& settings) override;
    bool ReadByte(char& byte) override;
    void Close() override;
    bool IsOpen() const override;

private:
    int readTimeoutMs;
    std::optional<SerialDeadline> deadline;
    std::unique_ptr<SerialPort> line;
};

// The profile's entry for a port name ("COM2:" or "com2" -> the value of
// "COM2"), empty when the name is no port or the profile maps nothing.
QString SerialPortTarget(const QString& name);

// Creates ports for the screens: a ProfileSerialPort unless a test has
// installed a factory.
std::unique_ptr<SerialPort> CreateSerialPort();

using SerialPortFactory = std::function<std::unique_ptr<SerialPort>()>;

// Installs a factory for its own lifetime, then puts the previous one back.
class ScopedSerialPortFactory {
public:
    explicit ScopedSerialPortFactory(SerialPortFactory factory);
    ~ScopedSerialPortFactory();
    ScopedSerialPortFactory(const ScopedSerialPortFactory&) = delete;
    ScopedSerialPortFactory& operator=(const ScopedSerialPortFactory&) = delete;

private:
    SerialPortFactory previous;
};

} // namespace platform
