#pragma once
// A scripted serial line for tests: what the receiver sends, whether the
// port opens and takes its settings, and a record of every call. Reads
// fail (a time-out, without waiting) once every scripted byte was read.

#include "platform/SerialPort.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

namespace platform {

struct FakeSerialLine {
    bool opens = true;
    bool configures = true;
    QByteArray incoming;
    qsizetype readPosition = 0;

    QStringList openedNames;
    std::vector<SerialSettings> applied;
    int reads = 0;
    int failedReads = 0;
    int closes = 0;
    bool open = false;

    qsizetype Unread() const { return incoming.size() - readPosition; }
};

class FakeSerialPort : public SerialPort {
public:
    explicit FakeSerialPort(FakeSerialLine& line) : line(line) {}
    ~FakeSerialPort() override { Close(); }

    bool Open(const QString& name) override;
    bool Configure(const SerialSettings& settings) override;
    bool ReadByte(char& byte) override;
    void Close() override;
    bool IsOpen() const override { return line.open; }

private:
    FakeSerialLine& line;
};

// A fake line that every port created while it lives is connected to.
class ScopedFakeSerialLine : public FakeSerialLine {
public:
    ScopedFakeSerialLine()
        : factory([this]() -> std::unique_ptr<SerialPort> { return std::make_unique<FakeSerialPort>(*this); })
    {
    }

private:
    ScopedSerialPortFactory factory;
};

} // namespace platform
