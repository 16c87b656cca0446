// The finger rule's arithmetic, touch areas grown around fixed controls and
// taken by a finger outside the icon, pictures fitted into small buttons,
// the screen's diagonal from the profile, and the night look.

#include "TempDevice.h"
#include "TouchScreen.h"

#include "controls/IconButton.h"
#include "core/AppGlobals.h"
#include "platform/Device.h"
#include "toolkit/Dialog.h"
#include "toolkit/FingerRule.h"
#include "toolkit/NightLook.h"
#include "toolkit/TouchArea.h"

#include <QApplication>
#include <gtest/gtest.h>

using platform::FingerRule;

TEST(FingerRule, PixelsFollowTheScreensDiagonal)
{
    struct RuleCase {
        QSize screen;
        // 0 stands for a diagonal that is not known; an assumed one then takes its place, as the
        // rows below note.
        double inches;
        // Not a matter of pixels alone: 800 x 480 is small at 5 inches but not at 10.1 or at the
        // assumed 7.
        bool small;
        int touch;
        int caps;
    };
    const RuleCase cases[] = {
        {{800, 480}, 0, false, 48, 14},   // 7 inches assumed: 5.25 px/mm
        {{1024, 600}, 0, false, 61, 17},  // 7 inches assumed: 6.67 px/mm
        {{480, 272}, 0, true, 36, 11},    // 4.3 inches assumed, the small numbers
        {{320, 240}, 0, true, 26, 8},
        {{800, 480}, 5, true, 52, 15},    // a 5-inch 800 x 480: 7 mm and 2 mm at 7.35 px/mm
        {{800, 480}, 10.1, false, 33, 10},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width() << "x" << c.screen.height() << " " << c.inches);
        const FingerRule rule = FingerRule::For(c.screen, c.inches);
        EXPECT_EQ(rule.smallScreen, c.small);
        EXPECT_EQ(rule.TouchPixels(), c.touch);
        EXPECT_EQ(rule.CapPixels(), c.caps);
    }
}

// Blanks around the number are accepted. A missing line, a word, 0 and 1000 all read as 0, the
// same value with which FingerRule::For falls back to an assumed diagonal.
TEST(FingerRule, TheProfileNamesTheScreensDiagonal)
{
    struct ProfileCase {
        const char* line;
        double inches;
    };
    const ProfileCase cases[] = {{"ScreenInches=5", 5}, {"ScreenInches= 10.1 ", 10.1}, {"ScreenInches=0", 0},
                                 {"ScreenInches=seven", 0}, {"ScreenInches=1000", 0}, {"", 0}};
    for (const ProfileCase& c : cases) {
        SCOPED_TRACE(c.line);
        // Made anew in each pass, so every case is read from a profile holding its own line and
        // nothing of the case before.
        TempDevice device(QStringLiteral("[Device]\n") + QLatin1String(c.line) + QStringLiteral("\n"));
        EXPECT_DOUBLE_EQ(platform::Device::Current().profile().screenInches, c.inches);
    }
}

// Checks the size from both sides: the font found reaches the 14 pixels of caps expected for this
// screen, and the same font one pixel smaller does not. Without the second half any oversized font
// would pass.
TEST(FingerRule, AFontIsFoundWhoseCapsMeetTheRule)
{
    const FingerRule rule = FingerRule::For({800, 480}, 0);
    QFont font(QStringLiteral("System"));
    font.setPixelSize(rule.FontPixelsForCaps(font));
    // The cap height can be a fraction, so it is rounded up before it is compared with whole
    // pixels.
    EXPECT_GE(std::ceil(QFontMetricsF(font).capHeight()), rule.CapPixels());
    font.setPixelSize(font.pixelSize() - 1);
    EXPECT_LT(std::ceil(QFontMetricsF(font).capHeight()), rule.CapPixels()) << "the least such font";
}

// An area of 48 is first centred: a 20-pixel control at 100 gets 14 pixels on each side and starts
// at 86. Moving comes before cutting: with a neighbour starting at y 125 the area moves up to 125
// - 48 = 77. It is cut only where both ways are closed, as between 90 and 125, which leaves 35.
TEST(FingerRule, ATouchAreaGrowsAroundItsControlInsideTheScreenAndClearOfOthers)
{
    const QRect screen(0, 0, 800, 480);
    struct AreaCase {
        const char* name;
        QRect control;
        // Rectangles the area must keep clear of, be they controls or areas already grown, as in
        // the case that passes QRect(48, 0, 48, 48) from the case before it.
        std::vector<QRect> others;
        QRect area;
    };
    const AreaCase cases[] = {
        {"in the open: centred", QRect(100, 100, 20, 20), {}, QRect(86, 86, 48, 48)},
        {"in the top-right corner: grows inwards", QRect(776, 8, 21, 21), {}, QRect(752, 0, 48, 48)},
        {"large enough: unchanged", QRect(10, 10, 60, 60), {}, QRect(10, 10, 60, 60)},
        {"a neighbour on the left: cut at its edge", QRect(776, 8, 21, 21), {QRect(700, 0, 60, 30)},
         QRect(760, 0, 40, 48)},
        {"a neighbour below: moves up away from it", QRect(100, 100, 20, 20), {QRect(80, 125, 60, 20)},
         QRect(86, 77, 48, 48)},
        {"a neighbour 3 px to the right: moves left, still holding the control", QRect(72, 8, 21, 21),
         {QRect(96, 8, 21, 21)}, QRect(48, 0, 48, 48)},
        {"that neighbour's area: the control's moves right of it", QRect(96, 8, 21, 21), {QRect(48, 0, 48, 48)},
         QRect(96, 0, 48, 48)},
        {"neighbours above and below: no room to move, cut between them", QRect(100, 100, 20, 20),
         {QRect(80, 60, 60, 30), QRect(80, 125, 60, 20)}, QRect(86, 90, 48, 35)},
        {"an overlapping neighbour does not shrink it", QRect(100, 100, 20, 20), {QRect(110, 110, 30, 30)},
         QRect(86, 86, 48, 48)},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect area = platform::GrowTouchArea(c.control, 48, screen, c.others);
        EXPECT_EQ(area, c.area);
        EXPECT_TRUE(area.contains(c.control));
        EXPECT_TRUE(screen.contains(area));
        // A neighbour that already overlaps the control is left out, since an area that contains
        // the control must meet it too.
        for (const QRect& other : c.others)
            if (!other.intersects(c.control))
                EXPECT_FALSE(area.intersects(other));
    }
}

namespace {

// The corner button ends 2 units from the dialog's right edge, so its area has to grow mostly left
// and down. The text starts at y 14, exactly where the button ends, so a touch below the icon
// lands on another control.
platform::DialogTemplate CornerButtonAndNeighbour()
{
    platform::ControlTemplate corner;
    corner.id = 10;
    corner.kind = QStringLiteral("button");
    corner.rect = QRect(166, 2, 12, 12);
    platform::ControlTemplate neighbour = corner;
    neighbour.id = 11;
    neighbour.rect = QRect(100, 2, 40, 12);
    platform::ControlTemplate text = corner;
    text.id = 12;
    text.kind = QStringLiteral("static");
    text.rect = QRect(140, 14, 40, 12);
    platform::DialogTemplate t;
    t.id = 9301;
    t.size = QSize(180, 100);
    t.controls = {corner, neighbour, text};
    return t;
}

class Clicks : public CDialog {
public:
    Clicks() : CDialog(CornerButtonAndNeighbour()) {}
    // Ids in the order of their clicks, repeats kept, so a touch that is delivered twice or to the
    // wrong button shows up.
    std::vector<int> clicked;

protected:
    QWidget* CreateControl(const platform::ControlTemplate& c) override
    {
        return c.kind == QLatin1String("button") ? new CIconButton : nullptr;
    }
    // Other notifications are dropped, so a press without a completed click leaves no entry.
    void OnCommand(int id, int notification) override
    {
        if (notification == BN_CLICKED)
            clicked.push_back(id);
    }
};

} // namespace

TEST(FingerRule, AFingerBesideAFixedIconTakesIt)
{
    TempDevice device;
    // Has to come before the dialog is made and the area grown: the 48 pixels checked below are
    // the touch of this screen size.
    SetScreenSize(800, 480);
    Clicks dialog;
    ASSERT_TRUE(dialog.Create());
    QWidget& corner = dialog.Control(10);
    platform::GrowTouchAreaForFinger(corner);
    const QRect icon = corner.geometry();
    // An icon already as large as a touch would need no grown area, and the taps beside it would
    // then test nothing.
    ASSERT_LT(icon.width(), 48);

    // 16 px left of the icon and 16 px below it: on the dialog and on a text.
    touch::Tap(dialog, QPoint(icon.left() - 16, icon.center().y()));
    touch::Tap(dialog, QPoint(icon.center().x(), icon.bottom() + 16));
    EXPECT_EQ(dialog.clicked, (std::vector<int>{10, 10}));
    // The neighbour keeps its own touches; far away nothing is taken.
    touch::Tap(dialog.Control(11), QPoint(dialog.Control(11).width() - 2, 5));
    touch::Tap(dialog, QPoint(10, 150));
    // The list is never cleared, so this is the whole history: the neighbour, tapped at its edge
    // nearest the icon, added 11, and the far tap added nothing.
    EXPECT_EQ(dialog.clicked, (std::vector<int>{10, 10, 11}));
    // A finger that lands beside the icon and slides away takes nothing.
    touch::Down(dialog, QPoint(icon.left() - 10, icon.center().y()));
    // Shows that the press did reach the button; otherwise the unchanged count after the release
    // would prove nothing.
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(&corner)->isDown()) << "pressed under the finger";
    touch::MoveTo(dialog, QPoint(10, 150));
    touch::Up();
    EXPECT_EQ(dialog.clicked.size(), 3u);
}

// The smaller of the two ratios scales both sides, and never above 1: 32 x 32 in 18 x 24 takes
// 18/32 and becomes 18 x 18, while in 40 x 40 it keeps its size.
TEST(FingerRule, APictureLargerThanItsButtonIsScaledToFit)
{
    EXPECT_EQ(IconSizeToFit({32, 32}, {40, 40}), QSize(32, 32));
    EXPECT_EQ(IconSizeToFit({32, 32}, {18, 24}), QSize(18, 18));
    EXPECT_EQ(IconSizeToFit({32, 16}, {16, 16}), QSize(16, 8));

}

// The palette belongs to the whole application, so the day look must be set again before the test
// ends, or later tests in the same process would run in the dark.
TEST(FingerRule, TheNightLookIsDarkAndTheDayLookComesBack)
{
    const QPalette day = QApplication::palette();
    platform::SetNightLook(true);
    EXPECT_TRUE(platform::NightLook());
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 60);
    EXPECT_GT(QApplication::palette().color(QPalette::WindowText).lightness(), 150);
    // By night light and dark change places, white turning dark and black light; by day a colour
    // comes back as it was given.
    EXPECT_LT(platform::ByDayOrNight(Qt::white).lightness(), 60);
    EXPECT_GT(platform::ByDayOrNight(Qt::black).lightness(), 150);
    platform::SetNightLook(false);
    EXPECT_EQ(QApplication::palette(), day);
    EXPECT_EQ(platform::ByDayOrNight(Qt::white), QColor(Qt::white));
}
