#pragma once
// One attempt to set the clock from the GPS receiver: open the port, apply
// the line settings, read up to 30 lines looking for an RMC sentence with
// a valid date, and set the clock from the first one. No window: the
// status texts go to a sink, the clock to a setter, so the attempt is
// tested on a scripted line.
//
// Every step is bounded: per line at most 100 bytes are looked at for the
// "$", a line holds at most 99 bytes, and a failed read (the port's
// time-out) ends the attempt. The whole attempt has a deadline too: a
// receiver that sends a byte just before each time-out could otherwise keep
// the window frozen for 30 lines of 199 reads. No wait of the port goes
// past it, so the window answers Return by then whatever the port sends.

#include "platform/SerialPort.h"
#include "tools/NmeaSentence.h"

#include <QByteArray>
#include <QDateTime>
#include <functional>

class GpsAttempt {
public:
    static constexpr int kMaxNoiseBytes = 100;
    static constexpr int kMaxLineBytes = 99;
    static constexpr int kMaxLines = 30;
    // Long enough for the receiver's once-a-second "$GPRMC" to come twice.
    static constexpr int kDeadlineMs = 3000;

    using StatusSink = std::function<void(const QString&)>;
    using ClockSetter = std::function<bool(const QDateTime& utc)>;

    // buildDate: the launcher's (BuildDate()), which undoes the receivers'
    // GPS week rollover.
    GpsAttempt(platform::SerialPort& port, StatusSink showStatus, ClockSetter setClock, const QDate& buildDate,
               int deadlineMs = kDeadlineMs);

    // True when the clock was set. The port is closed afterwards in every case.
    bool Run(const QString& portName, int speed);
    // The UTC time the last successful run set.
    QDateTime ClockSet() const { return clockSet; }
    // The position of the line that set the clock, when it held a valid fix.
    std::optional<nmea::Position> Position() const { return position; }

    // The settings every attempt applies: 8 data bits, no parity and no
    // parity check, two stop bits.
    static platform::SerialSettings LineSettings(int speed);

private:
    bool ReadUntilLines();
    // Collects one line; false when its last read failed.
    bool ReadLine(QByteArray& line);
    bool PastDeadline() const;

    platform::SerialPort& port;
    StatusSink showStatus;
    ClockSetter setClock;
    QDate buildDate;
    int deadlineMs;
    platform::SerialDeadline deadline;
    QDateTime clockSet;
    std::optional<nmea::Position> position;
};
