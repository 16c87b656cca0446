/*
 * The port keeps no state of its own: script and record lie in the FakeSerialLine it refers to,
 * which must outlive it because the destructor still calls Close.
 */
#include "platform/SerialPortFake.h"

namespace platform {

bool FakeSerialPort::Open(const QString& name)
{
    Close();
    line.openedNames << name;
    line.open = line.opens;
    return line.open;
}

bool FakeSerialPort::Configure(const SerialSettings& settings)
{
    if (!line.open)
        return false;
    line.applied.push_back(settings);
    if (!line.configures)
        Close();
    return line.configures;
}

bool FakeSerialPort::ReadByte(char& byte)
{
    byte = 0;
    ++line.reads;
    // With "AB" as incoming, the third read counts in both reads and failedReads.
    if (!line.open || line.readPosition >= line.incoming.size()) {
        ++line.failedReads;
        return false;
    }
    byte = line.incoming[line.readPosition++];
    return true;
}

void FakeSerialPort::Close()
{
    // Closing a closed line is not counted, so closes matches real open-to-closed changes.
    if (!line.open)
        return;
    line.open = false;
    ++line.closes;
}

} // namespace platform
