// Sunrise and sunset, checked against an independent implementation
// (PyEphem, when installed) for places from the equator to the poles over a
// year, and the schedule queries built on them.

#include "core/SunTimes.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <vector>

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

// PyEphem's answers for one UTC day per input line "latitude longitude
// yyyy-mm-dd": "rise set low high", rise and set as milliseconds since the
// epoch within that day ("-" for an event that does not happen that day),
// low and high the least and the greatest height of the sun's centre above
// -0:50 in degrees, sampled every 10 minutes over the day. The sun's centre
// at -0:50 and no pressure: the standard altitude without PyEphem's own
// refraction model.
const char* kEphemScript = R"(
import sys, ephem, math
obs = ephem.Observer()
obs.pressure = 0
obs.horizon = '-0:50'
sun = ephem.Sun()
epoch = ephem.Date('1970/1/1')
for line in sys.stdin:
    lat, lon, day = line.split()
    obs.lat, obs.lon = lat, lon
    start = ephem.Date(day.replace('-', '/') + ' 00:00:00')
    out = []
    for event in ('next_rising', 'next_setting'):
        obs.date = start
        try:
            t = getattr(obs, event)(sun, use_center=True)
            out.append('%d' % round((t - epoch) * 86400000) if t < start + 1 else '-')
        except (ephem.AlwaysUpError, ephem.NeverUpError):
            out.append('-')
    heights = []
    for i in range(145):
        obs.date = start + i / 144.0
        sun.compute(obs)
        heights.append(math.degrees(sun.alt) + 50 / 60.0)
    out += ['%.4f' % min(heights), '%.4f' % max(heights)]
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

struct EphemDay {
    std::optional<QDateTime> rise;
    std::optional<QDateTime> set;
    double lowest = 0; // degrees above the standard altitude
    double highest = 0;
};

std::optional<QDateTime> ParseEphemTime(const QString& text)
{
    if (text == QLatin1String("-"))
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(text.toLongLong(), Qt::UTC);
}

// PyEphem's answer for every case, in their order; empty when it failed.
std::vector<EphemDay> AskEphem(const QString& python, const std::vector<Case>& cases)
{
    QByteArray input;
    for (const Case& c : cases)
        input += QByteArray::number(c.place.latitude, 'f', 4) + ' ' + QByteArray::number(c.place.longitude, 'f', 4)
                 + ' ' + c.day.toString(Qt::ISODate).toLatin1() + '\n';
    QProcess ephem;
    ephem.start(python, {QStringLiteral("-c"), QString::fromLatin1(kEphemScript)});
    ephem.write(input);
    ephem.closeWriteChannel();
    if (!ephem.waitForFinished(120000)) {
        ADD_FAILURE() << "PyEphem did not answer";
        return {};
    }
    const QStringList lines =
        QString::fromLatin1(ephem.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::vector<EphemDay> days;
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char(' '));
        if (fields.size() != 4)
            break;
        days.push_back(EphemDay{ParseEphemTime(fields[0]), ParseEphemTime(fields[1]), fields[2].toDouble(),
                                fields[3].toDouble()});
    }
    if (days.size() != cases.size()) {
        ADD_FAILURE() << "PyEphem answered " << days.size() << " of " << cases.size()
                      << " days: " << ephem.readAllStandardError().constData();
        return {};
    }
    return days;
}

std::string Describe(const Case& c, const char* what)
{
    return std::string(c.name) + " " + std::to_string(c.place.latitude) + " " + std::to_string(c.place.longitude)
           + " " + c.day.toString(Qt::ISODate).toStdString() + " " + what;
}

std::string Shown(const std::optional<QDateTime>& t)
{
    return t ? t->toString(Qt::ISODateWithMs).toStdString() : std::string("none");
}

// The worst difference from PyEphem over the cases, in seconds; an event
// that only one of the two finds fails on its own.
double WorstDifference(const std::vector<Case>& cases, const std::vector<EphemDay>& theirs, std::string& worstCase)
{
    double worst = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const sun::Day ours = sun::RiseAndSet(cases[i].day, cases[i].place);
        const auto compare = [&](const std::optional<QDateTime>& a, const std::optional<QDateTime>& b,
                                 const char* what) {
            if (a.has_value() != b.has_value()) {
                ADD_FAILURE() << Describe(cases[i], what) << ": ours " << Shown(a) << ", PyEphem's " << Shown(b);
                return;
            }
            if (a && std::abs(a->msecsTo(*b)) / 1000.0 > worst) {
                worst = std::abs(a->msecsTo(*b)) / 1000.0;
                worstCase = Describe(cases[i], what) + ": ours " + Shown(a) + ", PyEphem's " + Shown(b);
            }
        };
        compare(ours.rise, theirs[i].rise, "rise");
        compare(ours.set, theirs[i].set, "set");
    }
    return worst;
}

// Latitudes from 65 south to 65 north in steps of 5 degrees, every 10th day
// of a year. The latitudes take three longitudes in turn, so that the
// events fall at many hours of the UTC day.
std::vector<Case> GridOffThePolarCircles()
{
    const double longitudes[] = {0.0, 126.9780, -118.2437};
    std::vector<Case> cases;
    int row = 0;
    for (int latitude = -65; latitude <= 65; latitude += 5, ++row)
        for (int day = 0; day < 365; day += 10)
            cases.push_back(Case{"grid", {double(latitude), longitudes[row % 3]}, QDate(2026, 1, 1).addDays(day)});
    return cases;
}

} // namespace

TEST(SunTimes, RiseAndSetAgreeWithPyEphemWithinThirtySecondsOffThePolarCircles)
{
    const QString python = PythonWithEphem();
    if (python.isEmpty())
        GTEST_SKIP() << "PyEphem is not installed (Debian python3-ephem); nothing to compare with";
    std::vector<Case> cases(std::begin(kCases), std::end(kCases));
    const std::vector<Case> grid = GridOffThePolarCircles();
    cases.insert(cases.end(), grid.begin(), grid.end());
    const std::vector<EphemDay> theirs = AskEphem(python, cases);
    ASSERT_FALSE(theirs.empty());
    std::string worstCase;
    const double worst = WorstDifference(cases, theirs, worstCase);
    std::cout << "worst difference from PyEphem over " << cases.size() << " days: " << worst << " s (" << worstCase
              << ")\n";
    EXPECT_LE(worst, 30.0) << worstCase;
}

// Inside the polar circles: where PyEphem's sun stays clearly above or
// below the standard altitude all day, there is no rise and no set, and the
// sun is up or down as it says; where it clearly crosses, there is an
// event. Days on which it only grazes the horizon (within 0.1 degrees) are
// left out: there a hair of difference in the sun's place moves an event
// by many minutes or across midnight.
TEST(SunTimes, PolarDayAndPolarNightAgreeWithPyEphem)
{
    const QString python = PythonWithEphem();
    if (python.isEmpty())
        GTEST_SKIP() << "PyEphem is not installed (Debian python3-ephem); nothing to compare with";
    std::vector<Case> cases;
    for (double latitude : {67.0, 70.0, 75.0, 80.0, 85.0, -68.0, -72.0, -80.0, -89.0})
        for (int day = 0; day < 365; day += 5)
            cases.push_back(Case{"polar", {latitude, 18.9553}, QDate(2026, 1, 1).addDays(day)});
    const std::vector<EphemDay> theirs = AskEphem(python, cases);
    ASSERT_FALSE(theirs.empty());
    int polarDays = 0;
    int polarNights = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const sun::Day ours = sun::RiseAndSet(c.day, c.place);
        const QDateTime noon(c.day, QTime(12, 0), Qt::UTC);
        const bool anyEvent = ours.rise || ours.set;
        if (theirs[i].lowest > 0.1) {
            ++polarDays;
            EXPECT_FALSE(anyEvent) << Describe(c, "polar day");
            EXPECT_TRUE(sun::IsUp(noon, c.place)) << Describe(c, "polar day");
        } else if (theirs[i].highest < -0.1) {
            ++polarNights;
            EXPECT_FALSE(anyEvent) << Describe(c, "polar night");
            EXPECT_FALSE(sun::IsUp(noon, c.place)) << Describe(c, "polar night");
        } else if (theirs[i].lowest < -0.1 && theirs[i].highest > 0.1) {
            EXPECT_TRUE(anyEvent) << Describe(c, "crossing");
        }
    }
    EXPECT_GT(polarDays, 100);
    EXPECT_GT(polarNights, 100);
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

// Far north the sunrise moves by minutes a day, so a UTC day can hold two
// of them (one just after midnight, the next just before the following
// one). Walking from change to change must meet every one, rises and sets
// in turn, each where the sun's state turns.
TEST(SunTimes, ChangesFollowOneAnotherRiseAndSetInTurn)
{
    const sun::Place north{65.0, 95.0};
    QDateTime now(QDate(2026, 2, 15), QTime(12, 0), Qt::UTC);
    bool up = sun::IsUp(now, north);
    int rises = 0;
    while (now.date() < QDate(2026, 4, 15)) {
        const std::optional<sun::Change> next = sun::NextChange(now, north);
        ASSERT_TRUE(next.has_value()) << qPrintable(now.toString(Qt::ISODate));
        EXPECT_NE(next->rise, up) << qPrintable(next->when.toString(Qt::ISODate));
        EXPECT_LT(now.secsTo(next->when), 24 * 3600);
        EXPECT_EQ(sun::IsUp(next->when.addSecs(-5), north), !next->rise) << qPrintable(next->when.toString(Qt::ISODate));
        EXPECT_EQ(sun::IsUp(next->when.addSecs(5), north), next->rise) << qPrintable(next->when.toString(Qt::ISODate));
        rises += next->rise ? 1 : 0;
        up = next->rise;
        now = next->when;
    }
    EXPECT_EQ(rises, 59);
}
