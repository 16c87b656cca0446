/*
 * Passes each call on to a line object that Open picks from the profile's entry: a gpsd connection
 * or a terminal device. A null line means closed, and a failed Open or Configure returns to that
 * state. CreateSerialPort asks one process-wide factory slot first, which ScopedSerialPortFactory
 * fills and restores.
 */
#include "platform/SerialPort.h"

#include "platform/Device.h"
#include "platform/SerialPortGpsd.h"
#include "platform/SerialPortTermios.h"

namespace platform {

namespace {

SerialPortFactory& InstalledFactory()
{
    static SerialPortFactory factory;
    return factory;
}

} // namespace

QString SerialPortTarget(const QString& name)
{
    QString key = name.trimmed().toUpper();
    if (key.endsWith(QLatin1Char(':')))
        key.chop(1);
    return Device::Current().profile().serialPorts.value(key);
}

ProfileSerialPort::ProfileSerialPort(int readTimeoutMs) : readTimeoutMs(readTimeoutMs)
{
}

ProfileSerialPort::~ProfileSerialPort() = default;

void ProfileSerialPort::LimitWaitsTo(SerialDeadline limit)
{
    // Kept here as well, because a line made by a later Open must get the same limit.
    deadline = limit;
    if (line)
        line->LimitWaitsTo(limit);
}

bool ProfileSerialPort::Open(const QString& name)
{
    Close();
    const QString target = SerialPortTarget(name);
    if (target.isEmpty())
        return false;
    GpsdAddress unused;
    if (ParseGpsdAddress(target, unused))
        line = std::make_unique<GpsdSerialPort>(readTimeoutMs);
    else
        line = std::make_unique<TermiosSerialPort>(readTimeoutMs);
    // Must come before the line opens, since connecting to a daemon already waits.
    if (deadline)
        line->LimitWaitsTo(*deadline);
    if (line->Open(target))
        return true;
    line.reset();
    return false;
}

bool ProfileSerialPort::Configure(const SerialSettings& settings)
{
    if (!line)
        return false;
    if (line->Configure(settings))
        return true;
    line.reset();
    return false;
}

bool ProfileSerialPort::ReadByte(char& byte)
{
    byte = 0;
    return line && line->ReadByte(byte);
}

void ProfileSerialPort::Close()
{
    line.reset();
}

bool ProfileSerialPort::IsOpen() const
{
    return line && line->IsOpen();
}

std::unique_ptr<SerialPort> CreateSerialPort()
{
    if (InstalledFactory())
        return InstalledFactory()();
    return std::make_unique<ProfileSerialPort>();
}

// The old factory is moved out before the body fills the slot. Nested scopes must end in reverse
// order, or an outer factory would be put back too early.
ScopedSerialPortFactory::ScopedSerialPortFactory(SerialPortFactory factory) : previous(std::move(InstalledFactory()))
{
    InstalledFactory() = std::move(factory);
}

ScopedSerialPortFactory::~ScopedSerialPortFactory()
{
    InstalledFactory() = std::move(previous);
}

} // namespace platform
