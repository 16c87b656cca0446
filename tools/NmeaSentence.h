#pragma once
// Reading the time out of an NMEA 0183 RMC line ("$GPRMC" and the same
// sentence of the other satellite systems' talkers): plain functions on
// the bytes of one line (without its CR LF), no port and no window.
//
// Fields are separated by "," and "*" alike; field 1 is the UTC time
// (hhmmss, a fraction ignored), field 9 the date (ddmmyy); the status
// letter is not examined. Two-digit years always fall in the 2000s; a date
// before the launcher's build date is one whose GPS week count rolled over.

#include <QByteArray>
#include <QDateTime>
#include <optional>

namespace nmea {

// The text after the n-th separator (n >= 1) up to the next one or the end;
// empty when the line has fewer than n separators.
QByteArray Field(const QByteArray& line, int n);

// The decimal value of the two characters at pos and pos + 1, as far as
// they are digits from the first on; 0 when the first is none.
int TwoDigitValue(const QByteArray& text, int pos);

// A checksum that is present must agree: when the line holds a "*", the two
// characters after it must be hex digits (either case) equal to the XOR of
// the bytes between the leading "$" and the "*". A line without "*" has no
// checksum to check and agrees.
bool ChecksumAgrees(const QByteArray& line);

// The line begins with "$" and an RMC sentence of one of the talkers that
// receivers send it with: GP (GPS), GN (several systems), GL (GLONASS),
// GA (Galileo), GB and BD (BeiDou), GQ (QZSS).
bool IsRmcLine(const QByteArray& line);

struct RmcDateTime {
    int year = 2000;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

RmcDateTime DecodeRmc(const QByteArray& line);

// Year above 2000, month and day above 0; no upper bounds.
bool IsValidDate(const RmcDateTime& value);

// The calendar time of the six values with out-of-range values carried into
// the next larger unit (month 13 is January of the next year, day 32 of
// January is 1 February, second 60 the next minute), milliseconds 0, in UTC.
QDateTime NormalisedUtc(const RmcDateTime& value);

// GPS counts weeks in 10 bits, so a receiver whose firmware does not know
// how many times the count wrapped reports dates 1024 weeks (or a multiple)
// in the past.
inline constexpr int kGpsWeekRolloverDays = 1024 * 7;
inline constexpr int kBelievedYearsAfterBuild = 20;

// A receiver's time with the week rollover undone: a date before the build
// date moves on by 1024 weeks until it is not. Invalid when the result lies
// more than 20 years after the build date: no launcher runs that long, so
// such a date is garbage (a year "99" is read as 2099, for one).
QDateTime AfterWeekRollover(const QDateTime& utc, const QDate& buildDate);

// The UTC time a received line sets the clock to, or an invalid QDateTime
// when it sets none (another sentence, a wrong checksum, no valid date, a
// date not believed after the rollover rule).
QDateTime ClockFromLine(const QByteArray& line, const QDate& buildDate);

// The receiver's position in decimal degrees, north and east positive.
struct Position {
    double latitude = 0;
    double longitude = 0;
};

// The position of an RMC line whose checksum agrees and whose status
// (field 2) is "A", a valid fix: latitude ddmm.mmmm (field 3) with "N" or
// "S" (field 4), longitude dddmm.mmmm (field 5) with "E" or "W" (field 6).
// None for a void fix, an empty or malformed field, minutes of 60 or more,
// or degrees beyond the poles or the date line.
std::optional<Position> PositionFromLine(const QByteArray& line);

} // namespace nmea
