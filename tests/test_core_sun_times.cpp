// Sunrise and sunset from libnova, checked against an independent
// implementation (PyEphem, when installed) for places from the equator to
// beyond the polar circle, and the schedule queries built on them.

#include "core/SunTimes.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// One place and one UTC day; both sides look for the rise and the set between that day's
// midnights.
struct Case {
    const char* name;
    sun::Place place;
    QDate day;
};

// The rows take in both signs of latitude and of longitude. On the two Tromso days the sun does
// not cross the horizon, so both implementations have to report neither event.
const Case kCases[] = {
    {"equator, March equinox", {0.0, 0.0}, QDate(2026, 3, 20)},
    {"Seoul, June solstice", {37.5665, 126.9780}, QDate(2026, 6, 21)},
    {"Seoul, December solstice", {37.5665, 126.9780}, QDate(2026, 12, 21)},
    {"Oslo, June", {59.9139, 10.7522}, QDate(2026, 6, 21)},
    {"Oslo, December", {59.9139, 10.7522}, QDate(2026, 12, 21)},
    {"Sydney, December", {-33.8688, 151.2093}, QDate(2026, 12, 21)},
    {"Los Angeles, November", {34.0522, -118.2437}, QDate(2026, 11, 5)},
    {"Tromso, polar day", {69.6492, 18.9553}, QDate(2026, 6, 21)},
    {"Tromso, polar night", {69.6492, 18.9553}, QDate(2026, 12, 21)},
};

// PyEphem's rise and set within one UTC day (the sun's centre at -0:50,
// without its own refraction model), as "rise set" in ISO form or
// "-" for an event that does not happen that day.
const char* kEphemScript = R"(
import sys, ephem
lat, lon, day = sys.argv[1], sys.argv[2], sys.argv[3]
obs = ephem.Observer()
obs.lat, obs.lon = lat, lon
obs.pressure = 0
obs.horizon = '-0:50'
start = ephem.Date(day.replace('-', '/') + ' 00:00:00')
out = []
for event in ('next_rising', 'next_setting'):
    obs.date = start
    try:
        t = getattr(obs, event)(ephem.Sun(), use_center=True)
        out.append(ephem.Date(t).datetime().strftime('%Y-%m-%dT%H:%M:%S') if t < start + 1 else '-')
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        out.append('-')
print(' '.join(out))
)";

// Gives the first interpreter that can import ephem, or an empty string when none can, which the
// test takes as the reason to skip.
QString PythonWithEphem()
{
    for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        const QString path = QStandardPaths::findExecutable(candidate);
        // This only passes over a bare name that is not on the search path. An absolute path goes
        // on to the trial run, which returns a nonzero code if the program cannot be started.
        if (path.isEmpty() && !candidate.startsWith(QLatin1Char('/')))
            continue;
        if (QProcess::execute(candidate, {QStringLiteral("-c"), QStringLiteral("import ephem")}) == 0)
            return candidate;
    }
    return QString();
}

std::optional<QDateTime> ParseEphem(const QString& text)
{
    if (text == QLatin1String("-"))
        return std::nullopt;
    QDateTime t = QDateTime::fromString(text, Qt::ISODate);
    // The text carries no zone, so it is parsed as local time. Setting the spec relabels the same
    // clock reading as UTC without shifting it: 08:17:00 stays 08:17:00.
    t.setTimeSpec(Qt::UTC);
    return t;
}

void ExpectWithinTwoMinutes(const std::optional<QDateTime>& ours, const std::optional<QDateTime>& theirs,
                            const char* what, const char* name)
{
    // An event found by one side only is a failure in itself, whatever its time. Being fatal, the
    // check also keeps the comparison below from dereferencing an empty value.
    ASSERT_EQ(ours.has_value(), theirs.has_value()) << name << ": " << what;
    if (ours)
        EXPECT_LE(std::abs(ours->secsTo(*theirs)), 120)
            << name << ": " << what << " " << qPrintable(ours->toString(Qt::ISODate)) << " vs "
            << qPrintable(theirs->toString(Qt::ISODate));
}

} // namespace

TEST(SunTimes, RiseAndSetAgreeWithPyEphemWithinTwoMinutes)
{
    const QString python = PythonWithEphem();
    if (python.isEmpty())
        GTEST_SKIP() << "PyEphem is not installed (Debian python3-ephem); nothing to compare with";
    for (const Case& c : kCases) {
        QProcess ephem;
        // The coordinates travel as text on purpose: PyEphem reads a string as degrees but a plain
        // number as radians. Four decimals are as many as the table holds.
        ephem.start(python, {QStringLiteral("-c"), QString::fromLatin1(kEphemScript),
                             QString::number(c.place.latitude, 'f', 4), QString::number(c.place.longitude, 'f', 4),
                             c.day.toString(Qt::ISODate)});
        ASSERT_TRUE(ephem.waitForFinished(30000));
        const QStringList fields = QString::fromLatin1(ephem.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        // The script prints a "-" for a missing event, so a good run gives two fields every time.
        // If it fails before printing, splitting the empty output gives a single field, and the
        // message then shows the error text.
        ASSERT_EQ(fields.size(), 2) << c.name << ": " << ephem.readAllStandardError().constData();
        const sun::Day ours = sun::RiseAndSet(c.day, c.place);
        ExpectWithinTwoMinutes(ours.rise, ParseEphem(fields[0]), "rise", c.name);
        ExpectWithinTwoMinutes(ours.set, ParseEphem(fields[1]), "set", c.name);
    }
}

TEST(SunTimes, SunIsUpBetweenRiseAndSetAndTheNextChangeIsTheNearestEvent)
{
    const sun::Place seoul{37.5665, 126.9780};
    // 21 December 2026 in Seoul: rise about 22:43 UTC the day before, set about 08:17 UTC.
    const sun::Day day = sun::RiseAndSet(QDate(2026, 12, 21), seoul);
    ASSERT_TRUE(day.set.has_value());
    // A minute on either side of the set is enough to tell up from down.
    EXPECT_TRUE(sun::IsUp(day.set->addSecs(-60), seoul));
    EXPECT_FALSE(sun::IsUp(day.set->addSecs(60), seoul));
    const std::optional<sun::Change> nextSet = sun::NextChange(day.set->addSecs(-60), seoul);
    ASSERT_TRUE(nextSet.has_value());
    // Exact equality, not a tolerance: both functions have to arrive at the same instant for the
    // same event.
    EXPECT_EQ(nextSet->when, *day.set);
    EXPECT_FALSE(nextSet->rise);
    // At the very instant of the set, the next change is the rise.
    const std::optional<sun::Change> atSet = sun::NextChange(*day.set, seoul);
    ASSERT_TRUE(atSet.has_value());
    EXPECT_TRUE(atSet->rise);

    const std::optional<sun::Change> nextChange = sun::NextChange(day.set->addSecs(60), seoul);
    ASSERT_TRUE(nextChange.has_value());
    EXPECT_TRUE(nextChange->rise);
    const std::optional<QDateTime> nextRise = nextChange->when;
    EXPECT_GT(*nextRise, *day.set);
    // Away from the polar circles the next rise follows a set within a day, so a longer gap would
    // mean that a sunrise was skipped.
    EXPECT_LT(day.set->secsTo(*nextRise), 24 * 3600);
    EXPECT_FALSE(sun::IsUp(nextRise->addSecs(-60), seoul));
    EXPECT_TRUE(sun::IsUp(nextRise->addSecs(60), seoul));
}

TEST(SunTimes, PolarDayAndNightHaveNoChangeForDays)
{
    const sun::Place tromso{69.6492, 18.9553};
    // At 19 degrees east, noon UTC is about 13:15 by the sun, so in midwinter it is below the
    // horizon even close to its highest point of the day.
    const QDateTime midsummer(QDate(2026, 6, 21), QTime(12, 0), Qt::UTC);
    const QDateTime midwinter(QDate(2026, 12, 21), QTime(12, 0), Qt::UTC);
    EXPECT_TRUE(sun::IsUp(midsummer, tromso));
    EXPECT_FALSE(sun::IsUp(midwinter, tromso));
    EXPECT_FALSE(sun::NextChange(midsummer, tromso, 3).has_value());
    EXPECT_FALSE(sun::NextChange(midwinter, tromso, 3).has_value());
    // The polar night ends in January: a long search finds the first sunrise.
    const std::optional<sun::Change> firstChange = sun::NextChange(midwinter, tromso, 40);
    ASSERT_TRUE(firstChange.has_value());
    EXPECT_TRUE(firstChange->rise);
    const std::optional<QDateTime> firstRise = firstChange->when;
    EXPECT_EQ(firstRise->date().month(), 1);
    // Days are short when the polar night ends; ten minutes still falls within the first one.
    EXPECT_TRUE(sun::IsUp(firstRise->addSecs(600), tromso));
}
