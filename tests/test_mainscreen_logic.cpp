// The main screen's rules without a window: default layout arithmetic,
// clock and countdown texts, the background list, the action table and the
// skin reader's values.

#include "core/IniStore.h"
#include "mainscreen/BackgroundList.h"
#include "mainscreen/ClockText.h"
#include "mainscreen/Countdown.h"
#include "mainscreen/DefaultLayout.h"
#include "mainscreen/MenuActions.h"
#include "mainscreen/SkinLook.h"
#include "controls/KeyColour.h"
#include "toolkit/DialogTemplate.h"
#include "toolkit/DialogUnits.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Gives the menu's button places as the dialog template has them, turned from dialog units into
// pixels for the given screen. The result is indexed like SkinButtons(), so it can go straight
// into ComputeDefaultLayout.
SkinRects MenuTemplateRects(int width, int height)
{
    platform::DialogTemplate t;
    EXPECT_TRUE(platform::LoadDialogTemplate(102, t));
    const platform::DialogUnits units = platform::DialogUnits::ForScreen(width, height);
    SkinRects rects;
    for (int i = 0; i < kSkinButtonCount; ++i) {
        const platform::ControlTemplate* c = t.Find(SkinButtons()[i].controlId);
        // An ASSERT cannot be used in a function that returns a value. A missing control is
        // therefore reported here and its rectangle stays empty, while the rest are still filled
        // in.
        EXPECT_NE(c, nullptr) << SkinButtons()[i].section;
        if (c)
            rects[i] = units.ToPixels(c->rect);
    }
    return rects;
}

// For texts with characters outside Latin-1, such as the Korean sentences and the "▶" mark, which
// fromLatin1 would garble.
QString Q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// ---- default layout ----

struct LayoutCase {
    // Becomes the end of the test's name, where GoogleTest takes only letters, digits and
    // underscores, so it cannot start with a bare "800 x 480".
    const char* name;
    int width, height;
    int small[6];         // left edges of ButtonSmall1..6
    // The small buttons are square and share one top edge, so one size and one top serve all six.
    int smallTop, smallSize;
    int large[3];         // left edges of the large columns
    int row1, row2, largeSize;
    int messageTop, messageHeight;
    QRect date, time;
};

class DefaultLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// The template supplies the sizes and the layout supplies the places. Both are made for the same
// screen size, since the arithmetic mixes template pixels with shares of the screen.
TEST_P(DefaultLayoutTest, PlacesEveryButton)
{
    const LayoutCase& c = GetParam();
    const SkinRects templ = MenuTemplateRects(c.width, c.height);
    const SkinRects r = ComputeDefaultLayout(templ, c.width, c.height);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(r[kFirstSmallIndex + k], QRect(c.small[k], c.smallTop, c.smallSize, c.smallSize)) << "small " << k;
        // The large buttons fill two rows of three: k = 4 takes the second row and, by 4 % 3, the
        // middle column.
        const int top = k < 3 ? c.row1 : c.row2;
        EXPECT_EQ(r[kFirstLargeIndex + k], QRect(c.large[k % 3], top, c.largeSize, c.largeSize)) << "large " << k;
    }
    // The message line spans the full width and starts a third of the spare gap below the first
    // large row. At 800 x 480 that is 120 + 62 + (202 - 14) / 3 = 244, with the division cut to
    // 62.
    EXPECT_EQ(r[kMessageIndex], QRect(0, c.messageTop, c.width, c.messageHeight));
    // The date is as wide as small buttons 1 to 3 and the time as wide as 4 to 6. At 800 x 480 the
    // date runs from 546 to 638 + 21, which is 113 pixels.
    EXPECT_EQ(r[kDateIndex], c.date);
    EXPECT_EQ(r[kTimeIndex], c.time);
    // The logo must stay put because its left edge is also the margin on the right. At 800 x 480
    // the last small button ends at 776 + 21 = 797, so 3 pixels are left on both sides.
    EXPECT_EQ(r[kLogoIndex], templ[kLogoIndex]);
    for (int i = kFirstEtcIndex; i <= kLastEtcIndex; ++i)
        EXPECT_EQ(r[i], templ[i]) << "Etc buttons keep their template places";
    // The right margin of the small row equals the logo's left margin.
    EXPECT_EQ(c.width - (r[kExitIndex].x() + r[kExitIndex].width()), r[kLogoIndex].x());
}

// 800 x 480 is the worked example: gap 25, gapL 187, x0 120, y0 120, gapV 202.
INSTANTIATE_TEST_SUITE_P(
    ScreenSizes, DefaultLayoutTest,
    ::testing::Values(
        LayoutCase{"s800x480", 800, 480, {546, 592, 638, 684, 730, 776}, 8, 21, {120, 369, 618}, 120, 384, 62, 244, 14,
                   QRect(546, 29, 113, 15), QRect(684, 29, 113, 15)},
        LayoutCase{"s640x480", 640, 480, {431, 468, 505, 542, 579, 616}, 8, 21, {96, 289, 482}, 120, 384, 62, 244, 14,
                   QRect(431, 29, 95, 15), QRect(542, 29, 95, 15)},
        LayoutCase{"s480x272", 480, 272, {327, 355, 383, 411, 439, 467}, 4, 11, {72, 224, 376}, 68, 221, 31, 137, 7,
                   QRect(327, 14, 67, 8), QRect(411, 14, 67, 8)},
        LayoutCase{"s320x240", 320, 240, {217, 235, 253, 271, 289, 307}, 4, 11, {48, 144, 240}, 60, 192, 31, 122, 7,
                   QRect(217, 14, 47, 8), QRect(271, 14, 47, 8)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DefaultLayout, SmallButtonsTooWideForTheirShareGetAOnePixelGap)
{
    SkinRects templ;
    // Made-up sizes instead of the real template, so that the six small buttons need more room
    // than their share of the width.
    templ.fill(QRect(0, 0, 20, 20));
    templ[kLogoIndex] = QRect(4, 2, 50, 20);
    const SkinRects r = ComputeDefaultLayout(templ, 200, 150); // 35 % is 70 pixels for 120 of buttons
    // Placing starts from the right: the last button ends 4 pixels before the edge, the logo's
    // left margin, so it begins at 176. Each one before it lies 21 further left, 20 of button and
    // 1 of gap, which puts the first at 71. Without the least gap of one pixel the buttons would
    // overlap.
    EXPECT_EQ(r[kExitIndex].x(), 200 - 20 - 4);
    EXPECT_EQ(r[kExitIndex - 1].x(), 200 - 20 - 4 - 21);
    EXPECT_EQ(r[kFirstSmallIndex].x(), 176 - 5 * 21);
}

TEST(DefaultLayout, MessageLineAboveTheGapWhenItIsTallerThanTheGap)
{
    // gapV - hM is negative: the division rounds toward zero.
    SkinRects templ;
    // Everything is small except the large button's height and the message line, which is made 40
    // high to exceed the gap of 16 between the two large rows.
    templ.fill(QRect(0, 0, 10, 10));
    templ[kFirstLargeIndex] = QRect(0, 0, 60, 60);
    templ[kMessageIndex] = QRect(0, 0, 50, 40);
    const SkinRects r = ComputeDefaultLayout(templ, 400, 200); // y0 50, gapV int(136 - 120) = 16
    EXPECT_EQ(r[kFirstLargeIndex + 3].y(), 50 + 60 + 16);
    EXPECT_EQ(r[kMessageIndex].y(), 50 + 60 + (16 - 40) / 3);
    // The same place as a plain number: 50 + 60 - 8. The line starts 8 pixels above the lower edge
    // of the first large row, so it overlaps that row instead of being pushed down.
    EXPECT_EQ(r[kMessageIndex].y(), 102);
}

// ---- clock and countdown ----

TEST(ClockText, TwelveHourClockWithMidnightAsZero)
{
    // The hour is taken modulo 12 except at noon, which stays 12. Midnight therefore reads 0 and
    // not 12, and the hour has no leading zero while minutes and seconds do.
    const struct {
        QTime time;
        const char* text;
    } cases[] = {
        {QTime(0, 5, 9), "AM 0:05:09"}, {QTime(12, 0, 0), "PM 12:00:00"}, {QTime(13, 0, 0), "PM 1:00:00"},
        {QTime(11, 59, 59), "AM 11:59:59"}, {QTime(23, 7, 0), "PM 11:07:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuTimeText(c.time), QString::fromLatin1(c.text)) << c.text;
    EXPECT_EQ(MenuDateText(QDate(2007, 3, 4)), QStringLiteral("2007.03.04"));
    // A year below 1000 is filled up with zeros to four digits, so the text keeps its width.
    EXPECT_EQ(MenuDateText(QDate(812, 12, 31)), QStringLiteral("0812.12.31"));
}

TEST(Countdown, DelayTextDecidesWhetherACountdownStarts)
{
    // The results follow from the first character alone: "0" or a character after it starts a
    // countdown, an empty text or a character before it does not. "/" is the character just before
    // "0" and marks the boundary, and "5abc" shows that the rest is not looked at.
    const struct {
        const char* text;
        bool starts;
    } cases[] = {
        {"10", true}, {"0", true}, {"abc", true}, {"5abc", true}, {"", false},
        {"-5", false}, {" 5", false}, {"+5", false}, {"/", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DelayStartsCountdown(QString::fromLatin1(c.text)), c.starts) << '"' << c.text << '"';
}

TEST(Countdown, TextsAndTimerLength)
{
    using config::AutoRunChoice;
    // The Korean subject particle differs with the noun, 이 after one name and 가 after the other,
    // so each choice needs its own full sentence.
    EXPECT_EQ(CountdownText(AutoRunChoice::Navigation, 10), Q("네비게이션이 10초 후 자동 실행됩니다."));
    EXPECT_EQ(CountdownText(AutoRunChoice::ImageViewer, 9), Q("이미지 뷰어가 9초 후 자동 실행됩니다."));
    // A choice of None has no sentence of its own and gets the image viewer's.
    EXPECT_EQ(CountdownText(AutoRunChoice::None, 0), Q("이미지 뷰어가 0초 후 자동 실행됩니다."));
    EXPECT_EQ(CountdownTimerMs(10), 10000);
    EXPECT_EQ(CountdownTimerMs(0), 0);
    // A huge delay must not overflow into a negative or tiny timer.
    EXPECT_EQ(CountdownTimerMs(2147483647), 2147483 * 1000);
}

// ---- background list ----

TEST(BackgroundList, SkinFolderPicturesNamedBgOrBackgroundInCaseFreeOrder)
{
    // A name needs both the right start and a picture's extension. "btn.bmp" and "Backgr.png" fail
    // the first, "bgnote.txt" and the bare "bg" the second.
    const QStringList list = MakeBackgroundList(
        {QStringLiteral("bg2.jpg"), QStringLiteral("BG1.png"), QStringLiteral("background.bmp"),
         QStringLiteral("btn.bmp"), QStringLiteral("bgnote.txt"), QStringLiteral("bg"), QStringLiteral("Backgr.png")},
        {});
    // Sorted with regard to case, "BG1.png" would come before "background.bmp".
    EXPECT_EQ(list, (QStringList{QStringLiteral("background.bmp"), QStringLiteral("BG1.png"), QStringLiteral("bg2.jpg")}));
}

TEST(BackgroundList, SharedPicturesAreMarkedAndPlacedByTheirOwnName)
{
    // Names from the shared folder need no "bg" at the start, only a picture's extension, so
    // "sea.jpg" is taken and "readme.txt" is dropped.
    const QStringList list =
        MakeBackgroundList({QStringLiteral("bg1.jpg"), QStringLiteral("bg3.jpg")},
                           {QStringLiteral("sea.jpg"), QStringLiteral("bg2.GIF"), QStringLiteral("readme.txt"),
                            QStringLiteral("abc.png")});
    const QString mark(kSharedBackgroundMark);
    // "▶" sorts after every letter, so a later shared name goes before a
    // marked entry that is already listed.
    EXPECT_EQ(list, (QStringList{mark + QStringLiteral("abc.png"), QStringLiteral("bg1.jpg"), mark + QStringLiteral("bg2.GIF"),
                                 QStringLiteral("bg3.jpg"), mark + QStringLiteral("sea.jpg")}));
}

TEST(BackgroundList, EnumerationStopsAt256NamesPerFolder)
{
    QStringList many;
    // Three digits with leading zeros make text order and number order the same, so the last of
    // 256 entries can be named exactly.
    for (int i = 0; i < 300; ++i)
        many << QStringLiteral("bg%1.png").arg(i, 3, 10, QLatin1Char('0'));
    const QStringList own = MakeBackgroundList(many, {});
    ASSERT_EQ(own.size(), 256);
    EXPECT_EQ(own.last(), QStringLiteral("bg255.png")) << "the first 256 found, not the first 256 sorted";

    const QStringList both = MakeBackgroundList(many, {QStringLiteral("x.png"), QStringLiteral("y.png")});
    // The skin folder has already filled its 256 places, yet "x.png" still gets in and "y.png"
    // does not: 256 + 1.
    EXPECT_EQ(both.size(), 257) << "the shared folder adds one before it stops";
    EXPECT_EQ(both.last(), QString(kSharedBackgroundMark) + QStringLiteral("x.png"));
}

TEST(BackgroundList, SteppingWrapsAndStartsOverFromAnUnknownCurrent)
{
    // The list is passed in the order the user steps through it.
    const QStringList three = {QStringLiteral("a.png"), QStringLiteral("b.png"), QStringLiteral("c.png")};
    const QStringList one = {QStringLiteral("a.png")};
    const struct {
        const char* name;
        QStringList list;
        const char* current;
        // No value means that there is nothing to change to.
        std::optional<QString> previous, next;
    } cases[] = {
        {"middle", three, "b.png", QStringLiteral("a.png"), QStringLiteral("c.png")},
        {"last wraps forward", three, "C.PNG", QStringLiteral("b.png"), QStringLiteral("a.png")},
        {"first wraps back", three, "a.png", QStringLiteral("c.png"), QStringLiteral("b.png")},
        {"unknown current", three, "hand.jpg", QStringLiteral("a.png"), QStringLiteral("a.png")},
        {"one entry", one, "a.png", std::nullopt, QStringLiteral("a.png")},
        {"empty list", {}, "a.png", std::nullopt, std::nullopt},
    };
    // The current name is found without regard to case, as "C.PNG" matches "c.png". A name not in
    // the list leads to the first entry in both directions. With a single entry the two directions
    // differ: stepping back gives nothing, stepping forward gives that same entry again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PreviousBackground(c.list, QString::fromLatin1(c.current)), c.previous);
        EXPECT_EQ(NextBackground(c.list, QString::fromLatin1(c.current)), c.next);
    }
}

TEST(BackgroundList, RotationIntervalHasAOneMinuteFloor)
{
    // The setting is in minutes and the result in milliseconds, 5 * 60000. Zero and negative
    // settings are raised to one minute, since a timer of 0 ms would change the picture without
    // pause.
    EXPECT_EQ(RotationIntervalMs(5), 300000);
    EXPECT_EQ(RotationIntervalMs(1), 60000);
    EXPECT_EQ(RotationIntervalMs(0), 60000);
    EXPECT_EQ(RotationIntervalMs(-3), 60000);
    // 1000000 minutes are 60000000000 ms, far beyond a 32-bit int, so the value has to be limited
    // before or after a wider multiplication.
    EXPECT_GT(RotationIntervalMs(1000000), 0) << "a huge value must not overflow";
}

// ---- actions ----

TEST(MenuActions, NamesMatchWithoutRegardToCase)
{
    // The entries that open nothing and leave the countdown running.
    const std::set<MenuAction> keepCountdown = {MenuAction::PrevBgnd, MenuAction::NextBgnd, MenuAction::VolUp,
                                                MenuAction::VolDown,  MenuAction::Mute,     MenuAction::BrightUp,
                                                MenuAction::BrightDown};
    // Runs over the table itself, so a new action is checked without being added here. If it
    // should leave the countdown running, it also has to go into the set above, or the last check
    // fails.
    for (const MenuActionInfo& info : MenuActionTable()) {
        const QString name = QString::fromLatin1(info.name);
        EXPECT_EQ(LookupAction(name.toLower()), info.action) << info.name;
        // Looking an entry up by its action must lead back to the same name, which fails if two
        // entries of different names share one action.
        EXPECT_EQ(InfoOf(info.action).name, info.name);
        EXPECT_EQ(info.stopsCountdown, !keepCountdown.contains(info.action)) << info.name;
    }
    EXPECT_EQ(LookupAction(QStringLiteral("Navigation")), MenuAction::Navigation);
    // The name is not trimmed, so one blank at the end makes it no action. A program's path is no
    // action either, and the empty result lets a caller tell the two apart.
    EXPECT_FALSE(LookupAction(QStringLiteral("NAVIGATION ")));
    EXPECT_FALSE(LookupAction(QStringLiteral("\\Windows\\calc.exe")));
}

TEST(MenuActions, BuiltInActionsBySectionNameExactly)
{
    // Section names are matched with their case, unlike action names: "buttonlarge1" has no
    // action. Sections without a built-in action, such as the Etc buttons and the message line,
    // give no value.
    const struct {
        const char* section;
        std::optional<MenuAction> action;
    } cases[] = {
        {"ButtonLogo", MenuAction::ImageView}, {"ButtonLarge1", MenuAction::Navigation},
        {"ButtonLarge2", MenuAction::Movie},   {"ButtonLarge3", MenuAction::Mp3},
        {"ButtonLarge4", MenuAction::Program}, {"ButtonLarge5", MenuAction::Game},
        {"ButtonLarge6", MenuAction::System},  {"ButtonSmall1", MenuAction::TaskMan},
        {"ButtonSmall2", MenuAction::TaskBar}, {"ButtonSmall3", MenuAction::Calendar},
        {"ButtonSmall4", MenuAction::Clock},   {"ButtonSmall5", MenuAction::Config},
        {"ButtonSmall6", MenuAction::Exit},    {"ButtonDate", MenuAction::GpsTime},
        {"ButtonTime", MenuAction::GpsTime},   {"ButtonEtc2", std::nullopt},
        {"ButtonMessage", std::nullopt},       {"buttonlarge1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuiltinAction(QString::fromLatin1(c.section)), c.action) << c.section;
    for (MenuAction guarded : {MenuAction::Program, MenuAction::Game, MenuAction::System, MenuAction::Calendar})
        EXPECT_TRUE(InfoOf(guarded).guarded);
    EXPECT_FALSE(InfoOf(MenuAction::Movie).guarded) << "MOVIE guards only its media selection itself";
}

// ---- skin reader ----

class SkinLookTest : public ::testing::Test {
protected:
    void Set(const char* section, const char* key, const char* value)
    {
        skin.Set(QString::fromLatin1(section), QString::fromLatin1(key), QString::fromUtf8(value));
    }
    // Reads the main settings afresh on each call, so a test can change a key in [Main] between
    // two looks and see the effect. The screen size matters for the default text height.
    SkinButtonLook Look(int index, int width = 800, int height = 480)
    {
        return ReadSkinButtonLook(skin, index, ReadSkinMainSettings(skin), width, height);
    }
    // GoogleTest builds a new fixture for each test, so every test starts with an empty skin.
    // Cases looped over inside one test share it.
    CIniStore skin;
};

TEST_F(SkinLookTest, PositionsApplyOnlyWithLoadPositionAndBothValidPairs)
{
    // The buttons are set up first and looked at twice, without and with LoadPosition, to show
    // that the same keys are ignored until it is on. Index 0 is the logo, so ButtonLarge1 is index
    // 1.
    Set("ButtonLarge1", "Position", "100,50");
    Set("ButtonLarge1", "Size", "80,80");
    Set("ButtonLarge2", "Position", "100,50");
    Set("ButtonLarge3", "Position", "-10,5");
    Set("ButtonLarge3", "Size", "80,80");
    Set("ButtonLarge4", "Position", "10, 5");
    Set("ButtonLarge4", "Size", "80,80");
    Set("ButtonDate", "Position", "0,0");
    Set("ButtonDate", "Size", "300,40");
    EXPECT_FALSE(Look(1).rect) << "no LoadPosition: the default layout stays";

    Set("Main", "LoadPosition", "y");
    EXPECT_EQ(Look(1).rect, QRect(100, 50, 80, 80));
    EXPECT_FALSE(Look(2).rect) << "a position without a size";
    EXPECT_FALSE(Look(3).rect) << "a negative coordinate";
    EXPECT_FALSE(Look(4).rect) << "a blank in the pair";
    EXPECT_EQ(Look(kDateIndex).rect, QRect(0, 0, 300, 40));

    // Only the single letter counts, in either case. "yes" switches the positions off again.
    Set("Main", "LoadPosition", "yes");
    EXPECT_FALSE(Look(1).rect);
}

TEST_F(SkinLookTest, PositionsAndSizesNearTheIntegerLimitsAreClamped)
{
    Set("Main", "LoadPosition", "Y");
    // Each of the four numbers is limited to 32767 by itself. QRect adds position and size to find
    // its far corner, which then reaches at most 32767 + 32767 - 1 = 65533. Two values of
    // 2147483647 would overflow an int there. A number too long for an int is limited too, not
    // rejected.
    const struct {
        const char* name;
        const char* position;
        const char* size;
        QRect expected;
    } cases[] = {
        {"largest int both", "2147483647,2147483647", "2147483647,2147483647", QRect(32767, 32767, 32767, 32767)},
        {"beyond int", "99999999999,5", "5,99999999999", QRect(32767, 5, 5, 32767)},
        {"ordinary values unchanged", "32767,0", "800,480", QRect(32767, 0, 800, 480)},
    };
    for (const auto& c : cases) {
        Set("ButtonLarge1", "Position", c.position);
        Set("ButtonLarge1", "Size", c.size);
        const std::optional<QRect> rect = Look(1).rect;
        ASSERT_TRUE(rect) << c.name;
        EXPECT_EQ(*rect, c.expected) << c.name;
        // The far corner is computed without overflowing.
        EXPECT_GE(qint64(rect->right()), qint64(rect->left()) - 1) << c.name;
    }
}

TEST_F(SkinLookTest, DownPictureOfTheSameNameSharesTheUpPicture)
{
    // The names are compared without regard to case. An empty down file tells the caller that
    // there is no separate down picture to load.
    Set("ButtonLarge1", "UpImageFile", "a.bmp");
    Set("ButtonLarge1", "DownImageFile", "A.BMP");
    Set("ButtonLarge2", "UpImageFile", "a.bmp");
    Set("ButtonLarge2", "DownImageFile", "b.bmp");
    Set("ButtonLarge3", "DownImageFile", "b.bmp");
    EXPECT_EQ(Look(1).upFile, QStringLiteral("a.bmp"));
    EXPECT_TRUE(Look(1).downFile.isEmpty());
    EXPECT_EQ(Look(2).downFile, QStringLiteral("b.bmp"));
    EXPECT_TRUE(Look(3).upFile.isEmpty()) << "built-in up picture";
    EXPECT_EQ(Look(3).downFile, QStringLiteral("b.bmp"));
    EXPECT_TRUE(Look(4).downFile.isEmpty());
}

TEST_F(SkinLookTest, KeyColourFromTransColorAndDefTransColor)
{
    // An invalid colour first falls back to DefTransColor and, if that is no colour either, to
    // 0x6F6F6F. "Auto" is honoured only as the button's own value: as the default it also ends at
    // 0x6F6F6F.
    const struct {
        const char* name;
        const char* defTrans; // nullptr: no key
        const char* trans;    // nullptr: no key
        // Red is the lowest byte and blue the highest, so the text "1,2,3" becomes 0x030201.
        quint32 key;
    } cases[] = {
        {"nothing set", nullptr, nullptr, AutoKeyColour},
        {"auto in any case", nullptr, "aUtO", AutoKeyColour},
        {"a colour", nullptr, "255,0,255", 0xFF00FF},
        {"invalid without default", nullptr, "x", 0x6F6F6F},
        {"invalid with Auto default", "Auto", "x", 0x6F6F6F},
        {"invalid with a default", "1,2,3", "x", 0x030201},
        {"invalid default", "1,2", "x", 0x6F6F6F},
        {"valid wins over default", "1,2,3", "0,0,0", 0x000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CIniStore fresh;
        // Replaces the skin by an empty one, because keys left from the case before would hide
        // what a missing key does.
        skin = fresh;
        if (c.defTrans)
            Set("Main", "DefTransColor", c.defTrans);
        if (c.trans)
            Set("ButtonSmall2", "TransColor", c.trans);
        // Index 8 is ButtonSmall2: the logo is 0, the large buttons are 1 to 6 and the small ones
        // start at 7.
        EXPECT_EQ(Look(8).keyColour, c.key);
    }
}

TEST_F(SkinLookTest, CaptionColourAndSizeOfTheTextButtons)
{
    Set("ButtonDate", "TextColor", "255,255,0");
    Set("ButtonTime", "TextColor", "yellow");
    Set("ButtonDate", "TextSize", "30");
    Set("ButtonMessage", "TextSize", "");
    // Full red and green with no blue, again with red in the lowest byte.
    EXPECT_EQ(Look(kDateIndex).textColour, 0x00FFFFu);
    // A colour's name is not understood and counts as no colour.
    EXPECT_EQ(Look(kTimeIndex).textColour, kDefaultTextColour);
    EXPECT_EQ(Look(kMessageIndex).textColour, 0xFF0000u) << "blue without a colour";

    const struct {
        int width, height, size;
    } screens[] = {{800, 480, 20}, {640, 480, 20}, {480, 272, 14}, {320, 240, 14}, {640, 479, 14}};
    // The date's TextSize of 30 is already set but has no effect before LoadPosition is on. Until
    // then the screen's height decides, 20 from 480 lines up and 14 below, as 640 x 479 shows.
    for (const auto& s : screens)
        EXPECT_EQ(Look(kDateIndex, s.width, s.height).textHeight, s.size) << s.width << "x" << s.height;

    Set("Main", "LoadPosition", "Y");
    // The same key now applies, since LoadPosition governs the text size as well as the places.
    EXPECT_EQ(Look(kDateIndex).textHeight, 30);
    EXPECT_EQ(Look(kTimeIndex, 320, 240).textHeight, 14) << "missing: the screen's default";
    EXPECT_EQ(Look(kMessageIndex).textHeight, 0) << "present but empty is the number 0";
}

TEST_F(SkinLookTest, OnlyEtcButtonsFollowVisible)
{
    Set("ButtonEtc3", "Visible", "y");
    Set("ButtonEtc4", "Visible", "yes");
    Set("ButtonLarge1", "Visible", "N");
    // Index 13 is ButtonEtc1, which has no Visible key: an Etc button is hidden unless the skin
    // asks for it.
    EXPECT_FALSE(Look(13).visible);
    EXPECT_TRUE(Look(15).visible);
    // As with LoadPosition, "yes" is not "Y", and the button stays hidden.
    EXPECT_FALSE(Look(16).visible);
}

TEST(SkinLook, BackgroundReferenceWithTheMarkNamesTheSharedFolder)
{
    const QString skin = QStringLiteral("\\S\\Skin\\Default\\");
    const QString shared = QStringLiteral("\\S\\Skin\\_Background\\");
    // The mark is cut off and only chooses the folder. Both folders are passed with their closing
    // backslash, as the name is simply put behind them.
    EXPECT_EQ(BackgroundPicturePath(Q("▶sky.jpg"), skin, shared), shared + QStringLiteral("sky.jpg"));
    EXPECT_EQ(BackgroundPicturePath(QStringLiteral("sky.jpg"), skin, shared), skin + QStringLiteral("sky.jpg"));
}
