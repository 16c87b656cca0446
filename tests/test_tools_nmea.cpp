// Reading the clock out of RMC lines: fields, two-digit values, the
// checksum, the talkers, the date test, the carrying of out-of-range values
// and the GPS week rollover.

#include "tools/NmeaSentence.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

const QByteArray kWorked = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
// The worked sentence on 23 March 2027, a date shortly after kBuild.
const QByteArray kRecent = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230327,003.1,W*62";
const QDate kBuild(2027, 1, 2);

QString Iso(const QDateTime& t)
{
    // An invalid time becomes "none", so one text column can hold both outcomes. ISODate leaves
    // out milliseconds, which is why the carrying test checks them separately.
    return t.isValid() ? t.toUTC().toString(Qt::ISODate) : QStringLiteral("none");
}

TEST(NmeaFields, CommaAndStarSeparateAlike)
{
    // n counts separators, so field 0 would be "$GPRMC" itself. Neighbouring commas are not
    // merged: in "$GPRMC,,V" field 1 is empty and field 2 is "V". A number past the last field
    // gives an empty text, the same as a field that is there but empty.
    struct Case {
        const char* line;
        int n;
        const char* field;
    } cases[] = {
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", 1, "123519"},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", 9, "230394"},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", 12, "6A"},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", 13, ""},
        {"$GPRMC,,V,,,,,,,,,,N*53", 1, ""},
        {"$GPRMC,,V,,,,,,,,,,N*53", 2, "V"},
        {"$GPRMC,,V,,,,,,,,,,N*53", 12, "N"},
        {"$GPRMC,1*2,3", 2, "2"},     // "*" counts wherever it stands
        {"$GPRMC,1*2,3", 3, "3"},     // the last field runs to the end of the line
        {"$GPRMC", 1, ""},           // no separator at all
        {"", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nmea::Field(c.line, c.n), QByteArray(c.field)) << c.line << " field " << c.n;
}

TEST(NmeaFields, TwoDigitValuesTakeLeadingDigitsOnly)
{
    // At most two characters are read from pos, and reading stops at the first that is no digit:
    // "1a" gives 1, while "a1" and " 5" give 0 because nothing is skipped. A position past the end
    // also gives 0, which the date test then refuses for a day or month.
    struct Case {
        const char* text;
        int pos;
        int value;
    } cases[] = {
        {"230394", 0, 23}, {"230394", 2, 3}, {"230394", 4, 94},
        {"2208-1", 4, 0},  // "-1": no leading digit, so no negative year
        {"7", 0, 7},       // one character left
        {"7", 2, 0},       // none left
        {"1a", 0, 1}, {"a1", 0, 0}, {" 5", 0, 0}, {"", 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nmea::TwoDigitValue(c.text, c.pos), c.value) << c.text << " at " << c.pos;
}

TEST(NmeaChecksum, PresentChecksumMustAgreeInEitherCase)
{
    // A line without "*" agrees, since there is nothing to compare. Once a "*" is there, two
    // hexadecimal digits must follow and match, so "*" and "*6" fail rather than count as absent.
    struct Case {
        const char* line;
        bool agrees;
    } cases[] = {
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", true},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6a", true},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B", false},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230395,003.1,W*6A", false}, // one digit hit by noise
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6", false},  // cut inside the checksum
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*", false},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*G1", false},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", true},     // no checksum to check
        {"$GPRMC,205150.00,V,,,,,,,,,,,V*4a", true},                                    // a receiver writing lower case
    };
    for (const Case& c : cases)
        EXPECT_EQ(nmea::ChecksumAgrees(c.line), c.agrees) << c.line;
}

TEST(NmeaClock, LinesAndTheTimesTheySet)
{
    struct Case {
        const char* name;
        QByteArray line;
        const char* utc;
    } cases[] = {
        {"worked sentence of a recent date", kRecent, "2027-03-23T12:35:19Z"},
        {"worked sentence read as 2094: more than 20 years after the build", kWorked, "none"},
        {"status V with a plausible date", "$GPRMC,081836,V,3751.65,S,14507.36,E,000.0,360.0,130927,011.3,E*71",
         "2027-09-13T08:18:36Z"},
        {"fraction of seconds ignored", "$GPRMC,123519.99,A,,,,,,,230327,,", "2027-03-23T12:35:19Z"},
        {"empty date", "$GPRMC,205150.00,V,,,,,,,,,,,V*4a", "none"},
        {"empty time and date", "$GPRMC,,V,,,,,,,,,,N*53", "none"},
        {"date of zeros", "$GPRMC,000000,A,,,,,,,000000,,*26", "none"},
        {"year 00", "$GPRMC,123519,A,,,,,,,230300,,", "none"},
        {"month 00", "$GPRMC,123519,A,,,,,,,230027,,", "none"},
        {"day 00", "$GPRMC,123519,A,,,,,,,000327,,", "none"},
        {"year given as -1", "$GPRMC,000231.099,A,,,,,,,2208-1,,", "none"},
        {"one-digit fields", "$GPRMC,1,A,,,,,,,2*25", "none"},
        {"wrong checksum", QByteArray(kRecent).replace("*62", "*63"), "none"},
        {"other sentence", "$GPGGA,123519,230327,,,,,,,230327,,", "none"},
        {"sentence name cut", "$GPRM", "none"},
        {"not at the start", " $GPRMC,123519,A,,,,,,,230327,,", "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Iso(nmea::ClockFromLine(c.line, kBuild)), QString::fromLatin1(c.utc)) << c.name;
}

TEST(NmeaClock, RmcOfEverySatelliteSystemsTalkerSetsTheClock)
{
    struct Case {
        const char* line;
        bool sets;
    } cases[] = {
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230327,003.1,W*62", true},
        {"$GNRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230327,003.1,W*7C", true},
        {"$GLRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230327,003.1,W*7E", true},
        {"$GARMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230327,003.1,W*73", true},
        {"$GBRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230327,003.1,W*70", true},
        {"$BDRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230327,003.1,W*73", true},
        {"$GQRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230327,003.1,W*63", true},
        {"$GNRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230327,003.1,W*7D", false}, // checksum checked as for GP
        {"$GIRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230327,003.1,W*7B", false}, // a talker not read
        {"$gnrmc,123519,A,4807.038,N,01131.000,E,022.4,084.4,230327,003.1,W", false},
        {"!GNRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230327,003.1,W", false},
        {"$GNGGA,123519,4807.038,N,01131.000,E,1,08,0.9,230327,M,46.9,M,,*70", false}, // a date where RMC has it
        {"$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5,V*20", false},
        {"$GNRM", false},
    };
    for (const Case& c : cases) {
        const QDateTime utc = nmea::ClockFromLine(c.line, kBuild);
        EXPECT_EQ(Iso(utc), QString::fromLatin1(c.sets ? "2027-03-23T12:35:19Z" : "none")) << c.line;
        // The position comes from the same sentences.
        EXPECT_EQ(nmea::PositionFromLine(c.line).has_value(), c.sets) << c.line;
    }
}

// The week rollover rule for a launcher built on kBuild (2 January 2027):
// a date before it moves on by 1024 weeks until it is not, and one more
// than 20 years after it is not believed.
TEST(NmeaClock, DatesBeforeTheBuildMoveOnByWholeRolloversAndFarFutureOnesAreNotBelieved)
{
    const QTime noon(12, 0, 7);
    const auto at = [&noon](const QDate& day) { return QDateTime(day, noon, Qt::UTC); };
    const QDate recent(2027, 3, 23);
    struct Case {
        const char* name;
        QDate received;
        QDate corrected; // invalid: not believed
    } cases[] = {
        {"1024 weeks back of a recent date", recent.addDays(-7168), recent},
        {"2048 weeks back of a recent date", recent.addDays(-2 * 7168), recent},
        {"the day before the build", kBuild.addDays(-1), kBuild.addDays(-1 + 7168)},
        {"1024 weeks back of the build date itself", kBuild.addDays(-7168), kBuild},
        {"the build date", kBuild, kBuild},
        {"just after the build date", kBuild.addDays(1), kBuild.addDays(1)},
        {"20 years after the build", kBuild.addYears(20), kBuild.addYears(20)},
        {"a day more than 20 years after", kBuild.addYears(20).addDays(1), QDate()},
        {"21 years after the build", kBuild.addYears(21), QDate()},
        // The receiver of the April 2019 log says "220899". Two-digit years
        // are read in the 2000s, so this is 2099, not believed. Read as 1999
        // it would step on twice, to 21 November 2038: no better, for that
        // receiver's true date was 7 April 2019. The reader makes only the
        // first reading, and the line sets nothing.
        {"22 August 2099", QDate(2099, 8, 22), QDate()},
        {"22 August 1999, a reading never made", QDate(1999, 8, 22), QDate(2038, 11, 21)},
    };
    for (const Case& c : cases) {
        const QDateTime result = nmea::AfterWeekRollover(at(c.received), kBuild);
        EXPECT_EQ(Iso(result), c.corrected.isValid() ? Iso(at(c.corrected)) : QStringLiteral("none")) << c.name;
    }

    // Through a whole line: the log's "220899", and 23 March 2003 for a
    // launcher built in 2041, two rollovers on.
    EXPECT_EQ(Iso(nmea::ClockFromLine("$GPRMC,000231.42,A,4829.0005,N,00022.0016,E,0.16,212.28,220899,,,A*59", kBuild)),
              QStringLiteral("none"));
    EXPECT_EQ(Iso(nmea::ClockFromLine("$GPRMC,123519,A,,,,,,,230303,,", QDate(2041, 1, 1))),
              QStringLiteral("2042-06-22T12:35:19Z"));
}

TEST(NmeaClock, OutOfRangeValuesCarryIntoTheNextUnit)
{
    // Values are year, month, day, hour, minute, second, with the year in full. The month is
    // carried before the days are counted. In the last row month 99 of 2099 is March 2107, day 99
    // from there is 7 June, 99 hours add four days and three hours, and 99 minutes and 99 seconds
    // bring 03:00:00 to 04:40:39.
    struct Case {
        const char* name;
        nmea::RmcDateTime value;
        const char* utc;
    } cases[] = {
        {"second 60", {2099, 12, 31, 23, 59, 60}, "2100-01-01T00:00:00Z"},
        {"minute 75", {2024, 1, 1, 10, 75, 0}, "2024-01-01T11:15:00Z"},
        {"hour 24", {2024, 2, 28, 24, 0, 0}, "2024-02-29T00:00:00Z"},
        {"day 31 of a 30-day month", {2023, 4, 31, 0, 0, 0}, "2023-05-01T00:00:00Z"},
        {"day 30 of February", {2023, 2, 30, 0, 0, 0}, "2023-03-02T00:00:00Z"},
        {"month 13", {2023, 13, 5, 0, 0, 0}, "2024-01-05T00:00:00Z"},
        {"month 99 day 99 and the largest time", {2099, 99, 99, 99, 99, 99}, "2107-06-11T04:40:39Z"},
    };
    for (const Case& c : cases) {
        const QDateTime utc = nmea::NormalisedUtc(c.value);
        EXPECT_EQ(Iso(utc), QString::fromLatin1(c.utc)) << c.name;
        EXPECT_EQ(utc.time().msec(), 0) << c.name;
    }
}

// Values that are too large pass because the carrying deals with them. Zero is refused, as it is
// what an empty or unreadable field gives.
TEST(NmeaClock, DateTestHasLowerBoundsOnly)
{
    EXPECT_TRUE(nmea::IsValidDate({2001, 1, 1, 0, 0, 0}));
    EXPECT_TRUE(nmea::IsValidDate({2099, 99, 99, 0, 0, 0}));
    EXPECT_FALSE(nmea::IsValidDate({2000, 1, 1, 0, 0, 0}));
    EXPECT_FALSE(nmea::IsValidDate({2001, 0, 1, 0, 0, 0}));
    EXPECT_FALSE(nmea::IsValidDate({2001, 1, 0, 0, 0, 0}));
}

} // namespace

TEST(NmeaPosition, ValidFixInDecimalDegrees)
{
    // Latitude has two digits of degrees and longitude three, the rest being minutes: 4807.038 is
    // 48 + 7.038 / 60 = 48.1173, and 01131.000 is 11 + 31 / 60 = 11.516667. S and W make the value
    // negative. The limits 90 and 180 themselves are accepted, but 60 minutes are refused and not
    // carried into the degrees.
    struct Case {
        const char* line;
        bool found;
        double latitude;
        double longitude;
    } cases[] = {
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", true, 48.1173, 11.516667},
        {"$GPRMC,023000,A,3733.990,N,12658.680,E,0.0,0.0,210626,,", true, 37.56650, 126.97800},
        {"$GPRMC,023000,A,3351.000,S,15112.000,E,,,211226,,", true, -33.85, 151.2},
        {"$GPRMC,023000,A,3403.132,N,11814.622,W,,,051126,,", true, 34.0522, -118.2437},
        {"$GPRMC,023000,A,9000.000,N,18000.000,W,,,051126,,", true, 90, -180},
        {"$GPRMC,023000,A,4807,N,01131,E,,,230394,,", true, 48.116667, 11.516667},   // no fraction
        {"$GPRMC,123519,V,4807.038,N,01131.000,E,,,230394,,", false, 0, 0},           // void fix
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B", false, 0, 0}, // checksum
        {"$GPRMC,,V,,,,,,,,,,N*53", false, 0, 0},
        {"$GPRMC,023000,A,4860.000,N,01131.000,E,,,230394,,", false, 0, 0},  // 60 minutes
        {"$GPRMC,023000,A,9100.000,N,01131.000,E,,,230394,,", false, 0, 0},  // beyond the pole
        {"$GPRMC,023000,A,4807.038,N,18100.000,E,,,230394,,", false, 0, 0},  // beyond the date line
        {"$GPRMC,023000,A,4807.038,X,01131.000,E,,,230394,,", false, 0, 0},  // no hemisphere letter
        {"$GPRMC,023000,A,4807.038,N,01131.000,,,,230394,,", false, 0, 0},
        {"$GPRMC,023000,A,48O7.038,N,01131.000,E,,,230394,,", false, 0, 0},  // a letter O
        {"$GPRMC,023000,A,-4807.03,N,01131.000,E,,,230394,,", false, 0, 0},
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", false, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<nmea::Position> position = nmea::PositionFromLine(c.line);
        ASSERT_EQ(position.has_value(), c.found) << c.line;
        // The zeros in the rows without a fix are fillers and are not compared.
        if (!position)
            continue;
        // The expected degrees are rounded to six decimals at most, so an exact comparison would
        // fail on values such as 31 / 60.
        EXPECT_NEAR(position->latitude, c.latitude, 1e-5) << c.line;
        EXPECT_NEAR(position->longitude, c.longitude, 1e-5) << c.line;
    }
}
