/*
 * Turns one received line into a UTC time or a position. ClockFromLine and PositionFromLine are
 * the two ways in; both first demand an RMC sentence and an agreeing checksum, then cut their
 * fields out with Field. The time is decoded leniently, normalised and moved past GPS week
 * rollovers, while the position is parsed strictly and needs a valid fix. Nothing is kept between
 * calls, and a refused line gives an invalid QDateTime or an empty optional.
 */
#include "tools/NmeaSentence.h"

namespace nmea {

namespace {

bool IsSeparator(char c)
{
    return c == ',' || c == '*';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// True for an empty text as well, which lets Angle accept minutes without a fraction.
bool AllDigits(const QByteArray& text)
{
    for (char c : text) {
        if (!IsDigit(c))
            return false;
    }
    return true;
}

// Degrees and minutes as NMEA writes them ("4807.038", "01131.000"), with
// the letter of the positive and the negative hemisphere.
std::optional<double> Angle(const QByteArray& text, const QByteArray& hemisphere, char positive, char negative,
                            double limit)
{
    // "4807.038" with "N" splits into 48 degrees and 7.038 minutes, giving 48 + 7.038 / 60 =
    // 48.1173; with "S" the result is negative.
    const qsizetype point = text.indexOf('.');
    const QByteArray whole = point < 0 ? text : text.left(point);
    const QByteArray fraction = point < 0 ? QByteArray() : text.mid(point + 1);
    // Three digits are the least that leave one for the degrees before the two of the minutes. The
    // hemisphere's length is tested here so that its first byte can be read below.
    if (whole.size() < 3 || whole.size() > 5 || !AllDigits(whole) || !AllDigits(fraction) || hemisphere.size() != 1)
        return std::nullopt;
    if (hemisphere[0] != positive && hemisphere[0] != negative)
        return std::nullopt;
    const double degrees = whole.left(whole.size() - 2).toDouble();
    // The added "0" keeps the number well formed when the fraction is empty ("07.0") and changes
    // no value otherwise.
    const double minutes = (whole.right(2) + '.' + fraction + '0').toDouble();
    const double value = degrees + minutes / 60.0;
    if (minutes >= 60.0 || value > limit)
        return std::nullopt;
    return hemisphere[0] == positive ? value : -value;
}

} // namespace

QByteArray Field(const QByteArray& line, int n)
{
    int separators = 0;
    qsizetype start = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (!IsSeparator(line[i]))
            continue;
        // Tested before counting, so the field ends at the separator after the n-th. In
        // "$GPRMC,123519,A" field 1 starts at index 7 and ends at the second comma; field 2 has no
        // closing separator and is returned after the loop.
        if (separators == n)
            return line.mid(start, i - start);
        if (++separators == n)
            start = i + 1;
    }
    return separators == n ? line.mid(start) : QByteArray();
}

int TwoDigitValue(const QByteArray& text, int pos)
{
    int value = 0;
    for (int i = pos; i < pos + 2 && i < text.size() && IsDigit(text[i]); ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

bool ChecksumAgrees(const QByteArray& line)
{
    const qsizetype star = line.indexOf('*');
    if (star < 0)
        return true;
    if (star + 2 >= line.size())
        return false; // cut off inside its checksum
    const int high = HexValue(line[star + 1]);
    const int low = HexValue(line[star + 2]);
    if (high < 0 || low < 0)
        return false;
    // For "$A*41" the sum is the byte of "A", 65, and the digits give 4 * 16 + 1 = 65.
    unsigned char sum = 0;
    for (qsizetype i = line.startsWith('$') ? 1 : 0; i < star; ++i)
        sum ^= static_cast<unsigned char>(line[i]);
    return sum == high * 16 + low;
}

bool IsRmcLine(const QByteArray& line)
{
    static const char* const kTalkers[] = {"GP", "GN", "GL", "GA", "GB", "BD", "GQ"};
    if (line.size() < 6 || line[0] != '$' || line.mid(3, 3) != "RMC")
        return false;
    const QByteArray talker = line.mid(1, 2);
    for (const char* known : kTalkers) {
        if (talker == known)
            return true;
    }
    return false;
}

// Date "230394" gives day 23, month 3, year 2094. Missing fields decode to zeros: an empty time
// means midnight, an empty date leaves month and day 0, which IsValidDate refuses.
RmcDateTime DecodeRmc(const QByteArray& line)
{
    const QByteArray time = Field(line, 1);
    const QByteArray date = Field(line, 9);
    RmcDateTime value;
    value.day = TwoDigitValue(date, 0);
    value.month = TwoDigitValue(date, 2);
    value.year = 2000 + TwoDigitValue(date, 4);
    value.hour = TwoDigitValue(time, 0);
    value.minute = TwoDigitValue(time, 2);
    value.second = TwoDigitValue(time, 4);
    return value;
}

bool IsValidDate(const RmcDateTime& value)
{
    return value.year > 2000 && value.month > 0 && value.day > 0;
}

QDateTime NormalisedUtc(const RmcDateTime& value)
{
    // Months carry into years first; then the day counts on from the first
    // of that month and the time of day from its midnight.
    const QDate month = QDate(value.year, 1, 1).addMonths(value.month - 1);
    // Day 31 of February 2023 counts 30 days on from 1 February and becomes 3 March.
    const QDate date = month.addDays(value.day - 1);
    const qint64 seconds = qint64(value.hour) * 3600 + qint64(value.minute) * 60 + value.second;
    return QDateTime(date, QTime(0, 0), Qt::UTC).addSecs(seconds);
}

QDateTime AfterWeekRollover(const QDateTime& utc, const QDate& buildDate)
{
    QDateTime corrected = utc;
    if (corrected.date() < buildDate) {
        const qint64 behind = corrected.date().daysTo(buildDate);
        // Rounds up to whole rollovers of 7168 days: 1 to 7168 days behind need one, 7169 need
        // two. Being exactly 7168 behind lands on the build date itself, which is accepted.
        const qint64 rollovers = (behind + kGpsWeekRolloverDays - 1) / kGpsWeekRolloverDays;
        corrected = corrected.addDays(rollovers * kGpsWeekRolloverDays);
    }
    // A date moved above ends less than 7168 days after the build date, short of 20 years, so this
    // limit catches dates that needed no correction.
    if (corrected.date() > buildDate.addYears(kBelievedYearsAfterBuild))
        return QDateTime();
    return corrected;
}

QDateTime ClockFromLine(const QByteArray& line, const QDate& buildDate)
{
    if (!IsRmcLine(line) || !ChecksumAgrees(line))
        return QDateTime();
    const RmcDateTime value = DecodeRmc(line);
    return IsValidDate(value) ? AfterWeekRollover(NormalisedUtc(value), buildDate) : QDateTime();
}

std::optional<Position> PositionFromLine(const QByteArray& line)
{
    // Unlike the clock, a position is refused unless the status says the fix is valid.
    if (!IsRmcLine(line) || !ChecksumAgrees(line) || Field(line, 2) != "A")
        return std::nullopt;
    const std::optional<double> latitude = Angle(Field(line, 3), Field(line, 4), 'N', 'S', 90.0);
    const std::optional<double> longitude = Angle(Field(line, 5), Field(line, 6), 'E', 'W', 180.0);
    if (!latitude || !longitude)
        return std::nullopt;
    return Position{*latitude, *longitude};
}

} // namespace nmea
