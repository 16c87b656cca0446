/*
 * Runs one bounded attempt: Run sets the deadline, opens and configures the port, then reads lines
 * until one yields a time the setter accepts. Run must come first, since the reading methods rely
 * on its deadline and open port. The port is held by reference and must outlive the attempt. A
 * failed run leaves the time and position of an earlier success in place.
 */
#include "tools/GpsAttempt.h"

#include "resources/GpsTexts.h"

GpsAttempt::GpsAttempt(platform::SerialPort& port, StatusSink showStatus, ClockSetter setClock,
                       const QDate& buildDate, int deadlineMs)
    : port(port), showStatus(std::move(showStatus)), setClock(std::move(setClock)), buildDate(buildDate),
      deadlineMs(deadlineMs)
{
}

bool GpsAttempt::PastDeadline() const
{
    return std::chrono::steady_clock::now() >= deadline;
}

platform::SerialSettings GpsAttempt::LineSettings(int speed)
{
    platform::SerialSettings settings;
    settings.speed = speed;
    settings.dataBits = 8;
    settings.parityCheck = false;
    settings.parity = platform::SerialParity::None;
    settings.stopBits = platform::SerialStopBits::Two;
    return settings;
}

bool GpsAttempt::Run(const QString& portName, int speed)
{
    // Real time, not the clock service's: the port waits in real time.
    deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    port.LimitWaitsTo(deadline);
    showStatus(texts::kGpsConnecting);
    if (!port.Open(portName)) {
        showStatus(texts::kGpsOpenFailed + portName + QLatin1Char(']'));
        return false;
    }
    showStatus(texts::kGpsConnected);
    if (!port.Configure(LineSettings(speed))) {
        showStatus(texts::kGpsSetupFailed);
        port.Close();
        return false;
    }
    const bool set = ReadUntilLines();
    port.Close();
    return set;
}

bool GpsAttempt::ReadUntilLines()
{
    for (int lines = 0; lines < kMaxLines; ++lines) {
        QByteArray line;
        showStatus(texts::kGpsReceiving);
        // A line cut short by a failed read is still analysed; the failure ends the attempt only
        // afterwards.
        const bool lastReadOk = ReadLine(line);
        showStatus(texts::kGpsAnalysing);
        const QDateTime utc = nmea::ClockFromLine(line, buildDate);
        if (utc.isValid()) {
            // A clock that could not be set is no success: say so and let
            // the window try again.
            if (!setClock(utc)) {
                showStatus(texts::kGpsClockFailed);
                return false;
            }
            clockSet = utc;
            position = nmea::PositionFromLine(line);
            showStatus(texts::kGpsDone);
            return true;
        }
        // Checked after the analysis, so a valid line that arrives just at the deadline still sets
        // the clock.
        if (!lastReadOk || PastDeadline())
            return false;
    }
    return false;
}

bool GpsAttempt::ReadLine(QByteArray& line)
{
    char byte = 0;
    bool ok = port.ReadByte(byte);
    // The count starts at 1 because one byte is already read: at most 100 are looked at, and if
    // none is "$" the 100th starts the line.
    for (int skipped = 1; ok && byte != '$' && skipped < kMaxNoiseBytes; ++skipped)
        ok = port.ReadByte(byte);
    if (!ok)
        return false;
    // The byte in hand starts the line (normally the "$"); a line end ends it.
    while (byte != '\r' && byte != '\n') {
        line.append(byte);
        // An overlong line is handed on at 99 bytes; its rest stays unread, and the next call
        // skips it while looking for "$".
        if (line.size() >= kMaxLineBytes)
            return true;
        if (!port.ReadByte(byte))
            return false;
    }
    return true;
}
