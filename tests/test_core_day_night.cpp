// The "DayNight" settings: the mode words, which place counts, and when a
// position from the GPS receiver is recorded.

#include "core/ConfigKeys.h"
#include "core/DayNightSettings.h"
#include "core/IniStore.h"

#include <gtest/gtest.h>

using daynight::Mode;

namespace {

// Builds a store in memory with the pairs under the DayNight section, so these tests need no file
// or device. An empty list gives a store without that section, which is how the "mode missing"
// case is made.
CIniStore Store(std::initializer_list<std::pair<const char*, const char*>> keys)
{
    CIniStore store;
    for (const auto& [key, value] : keys)
        store.Set(config::kDayNight, QString::fromLatin1(key), QString::fromLatin1(value));
    return store;
}

} // namespace

// A word counts only as a whole: "DAY" gives Day, but "Auto " with its trailing blank gives Off.
// An unreadable setting therefore turns the feature off instead of picking a mode.
TEST(DayNightSettings, ModeWordsWithoutRegardToCaseAndOffForAnythingElse)
{
    const struct {
        const char* text;
        Mode mode;
    } cases[] = {
        {"Auto", Mode::Auto}, {"auto", Mode::Auto}, {"DAY", Mode::Day},  {"Night", Mode::Night},
        {"Off", Mode::Off},   {"", Mode::Off},      {"Auto ", Mode::Off}, {"sun", Mode::Off},
        {"Y", Mode::Off},
    };
    for (const auto& c : cases)
        EXPECT_EQ(daynight::ParseMode(QString::fromLatin1(c.text)), c.mode) << c.text;
    // The word written for a mode has to parse back to that mode, or a saved setting would change
    // at the next read.
    for (Mode mode : {Mode::Off, Mode::Auto, Mode::Day, Mode::Night})
        EXPECT_EQ(daynight::ParseMode(daynight::ModeWord(mode)), mode);
}

// The limits belong to the range: 90 and -180 pass, 90.0001 and 180.5 do not. Blanks around a
// number are accepted; a decimal comma, a hemisphere letter, nan and inf are not.
TEST(DayNightSettings, PlaceIsTwoNumbersWithinTheRangeOfTheEarth)
{
    const struct {
        const char* latitude;
        const char* longitude;
        bool valid;
    } cases[] = {
        {"37.5665", "126.9780", true}, {"-33.8688", "151.2093", true}, {"90", "-180", true},
        {" 59.9 ", "10.75", true},     {"90.0001", "0", false},        {"0", "180.5", false},
        {"37,5", "127", false},        {"", "127", false},             {"37.5", "", false},
        {"nan", "0", false},           {"0", "inf", false},            {"N37.5", "127", false},
    };
    for (const auto& c : cases) {
        const auto place = daynight::ParsePlace(QString::fromLatin1(c.latitude), QString::fromLatin1(c.longitude));
        EXPECT_EQ(place.has_value(), c.valid) << c.latitude << " " << c.longitude;
    }
    // The table checks acceptance alone; this checks that latitude and longitude land in the right
    // fields.
    const auto seoul = daynight::ParsePlace(QStringLiteral("37.5665"), QStringLiteral("126.9780"));
    // Ends the test here when there is no place, since the next lines dereference it.
    ASSERT_TRUE(seoul);
    EXPECT_DOUBLE_EQ(seoul->latitude, 37.5665);
    EXPECT_DOUBLE_EQ(seoul->longitude, 126.978);
}

// A place is taken as a pair from one source. With LastLatitude 35.1 but no LastLongitude the
// result is the fallback's 37.5, not 35.1 combined with longitude 127.
TEST(DayNightSettings, LastPositionWinsOverTheFallbackPlaceWhenItIsValid)
{
    const struct {
        const char* name;
        CIniStore store;
        std::optional<double> latitude;
    } cases[] = {
        {"fallback only", Store({{"Mode", "Auto"}, {"Latitude", "37.5"}, {"Longitude", "127"}}), 37.5},
        {"last position", Store({{"Mode", "Auto"}, {"Latitude", "37.5"}, {"Longitude", "127"},
                                 {"LastLatitude", "35.1"}, {"LastLongitude", "129"}}), 35.1},
        {"torn last position", Store({{"Mode", "Auto"}, {"Latitude", "37.5"}, {"Longitude", "127"},
                                      {"LastLatitude", "35.1"}}), 37.5},
        {"nothing usable", Store({{"Mode", "Night"}, {"Latitude", "north"}, {"Longitude", "127"}}), std::nullopt},
    };
    for (const auto& c : cases) {
        const daynight::Settings settings = daynight::ReadSettings(c.store);
        ASSERT_EQ(settings.place.has_value(), c.latitude.has_value()) << c.name;
        // The two sources have different latitudes, 37.5 and 35.1, so the latitude alone tells
        // which one was used.
        if (c.latitude)
            EXPECT_DOUBLE_EQ(settings.place->latitude, *c.latitude) << c.name;
    }
}

TEST(DayNightSettings, ModeOffReadsNoOtherKey)
{
    const daynight::Settings settings =
        daynight::ReadSettings(Store({{"Mode", "off"}, {"DaySkin", "Sunny"}, {"NightSkin", "Dark"},
                                      {"Latitude", "37.5"}, {"Longitude", "127"}}));
    EXPECT_EQ(settings.mode, Mode::Off);
    EXPECT_TRUE(settings.daySkin.isEmpty());
    EXPECT_TRUE(settings.nightSkin.isEmpty());
    EXPECT_FALSE(settings.place);

    // The counterpart: with a mode set, the same DaySkin key is read, and the missing NightSkin
    // gives an empty string.
    const daynight::Settings on = daynight::ReadSettings(Store({{"Mode", "Day"}, {"DaySkin", "Sunny"}}));
    EXPECT_EQ(on.daySkin, QStringLiteral("Sunny"));
    EXPECT_TRUE(on.nightSkin.isEmpty());
}

// One degree along a great circle is about 111.2 km, so 0.1 degree gives the 11.12 km expected
// below.
TEST(DayNightSettings, DistanceOnTheEarth)
{
    const sun::Place seoul{37.5665, 126.9780};
    const sun::Place busan{35.1796, 129.0756};
    EXPECT_NEAR(daynight::DistanceKm(seoul, busan), 325, 5);
    // Rounding must not turn a zero distance into NaN, which would fail this check as well.
    EXPECT_NEAR(daynight::DistanceKm(seoul, seoul), 0, 1e-9);
    EXPECT_NEAR(daynight::DistanceKm({0, 0}, {0.1, 0}), 11.12, 0.05);
    // Across the date line, the short way round.
    EXPECT_NEAR(daynight::DistanceKm({0, 179.95}, {0, -179.95}), 11.12, 0.05);
    // Half the circumference, pi times 6371 km, the greatest distance two places can have.
    EXPECT_NEAR(daynight::DistanceKm({0, 0}, {0, 180}), 20015, 5);
}

// The chosen skin is compared with the loaded one without regard to letter case. A real difference
// sets an existing mode to Off; a missing mode stays missing.
TEST(DayNightSettings, AnotherSkinChosenInTheSheetSwitchesTheSunOff)
{
    const struct {
        const char* name;
        const char* mode;  // null: no key
        const char* chosen;
        const char* loaded;
        const char* modeAfter; // null: still no key
    } cases[] = {
        {"another skin", "Auto", "Night Drive", "Default", "Off"},
        {"another skin, fixed night", "Night", "Night Drive", "Default", "Off"},
        {"the same skin in other letters", "Auto", "DEFAULT", "Default", "Auto"},
        {"mode off already", "Off", "Night Drive", "Default", "Off"},
        {"no mode at all", nullptr, "Night Drive", "Default", nullptr},
    };
    for (const auto& c : cases) {
        CIniStore store;
        if (c.mode)
            store.Set(config::kDayNight, config::kDayNightMode, QString::fromLatin1(c.mode));
        store.Set(config::kSkin, config::kSkinName, QString::fromLatin1(c.chosen));
        // Counted after both Set calls, so a key added by ChosenSkinWins would show.
        const int entries = store.EntryCount();
        const bool changed = daynight::ChosenSkinWins(store, QString::fromLatin1(c.loaded));
        // A change is reported only when the mode word differs afterwards: Auto to Off is true,
        // Off to Off false. Testing c.mode first keeps the null case out of the comparison.
        EXPECT_EQ(changed, c.mode && QLatin1String(c.mode) != QLatin1String(c.modeAfter)) << c.name;
        EXPECT_EQ(store.Get(config::kDayNight, config::kDayNightMode, QStringLiteral("none")),
                  QString::fromLatin1(c.modeAfter ? c.modeAfter : "none")) << c.name;
        EXPECT_EQ(store.EntryCount(), entries) << c.name << ": no key is added";
    }
}

TEST(DayNightSettings, PositionIsRecordedOnlyWhenOnAndMovedMoreThanTenKilometres)
{
    const sun::Place fix{37.5665, 126.9780};
    const struct {
        const char* name;
        CIniStore store;
        bool recorded;
    } cases[] = {
        {"mode missing", Store({}), false},
        {"mode off", Store({{"Mode", "Off"}}), false},
        {"first fix", Store({{"Mode", "Auto"}}), true},
        {"first fix, fixed day skin", Store({{"Mode", "Day"}}), true},
        {"moved 5 km", Store({{"Mode", "Auto"}, {"LastLatitude", "37.6115"}, {"LastLongitude", "126.9780"}}), false},
        {"moved 11 km", Store({{"Mode", "Auto"}, {"LastLatitude", "37.6655"}, {"LastLongitude", "126.9780"}}), true},
        {"unreadable last position", Store({{"Mode", "Auto"}, {"LastLatitude", "x"}, {"LastLongitude", "1"}}), true},
    };
    for (const auto& c : cases) {
        // RecordPosition writes to the store, and the table is const.
        CIniStore store = c.store;
        // The "-" stands for a missing key, so the comparison below also notices a key that should
        // not have been made.
        const QString before = store.Get(config::kDayNight, config::kLastLatitude, QStringLiteral("-"));
        EXPECT_EQ(daynight::RecordPosition(store, fix), c.recorded) << c.name;
        const QString after = store.Get(config::kDayNight, config::kLastLatitude, QStringLiteral("-"));
        if (c.recorded) {
            // Positions are stored with five decimals, a step of about one metre: 37.5665 becomes
            // "37.56650".
            EXPECT_EQ(after, QStringLiteral("37.56650")) << c.name;
            EXPECT_EQ(store.Get(config::kDayNight, config::kLastLongitude, QString()), QStringLiteral("126.97800"));
        } else {
            EXPECT_EQ(after, before) << c.name;
        }
    }
}
