// The rows of a stylus template laid out again for a finger: rows grow to
// a finger's touch and push the rows below, wide texts push what stands
// right of them in every row, a layout too large for its room is drawn
// closer together, and a small screen joins rows where the screen asks.

#include "toolkit/FingerRows.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::LayOutInRows;
using platform::RowItem;
using Need = RowItem::Need;

namespace {

constexpr int kTouch = 36;
constexpr int kGap = 3;

// A small settings page: label and check box, label and spin, label and
// list, each row 24 pixels high on a pitch of 30.
std::vector<RowItem> Page()
{
    return {
        {1, QRect(10, 6, 80, 20), Need::Text, QSize(70, 18)},  {2, QRect(100, 4, 24, 24), Need::Tap, {}},
        {3, QRect(10, 36, 80, 20), Need::Text, QSize(70, 18)}, {4, QRect(100, 34, 48, 24), Need::Pair, {}},
        {5, QRect(10, 66, 80, 20), Need::Text, QSize(70, 18)}, {6, QRect(100, 64, 88, 24), Need::Tap, {}},
    };
}

bool Overlap(const platform::RowLayout& laid)
{
    for (const auto& [a, ra] : laid.rects)
        for (const auto& [b, rb] : laid.rects)
            if (a < b && ra.intersects(rb))
                return true;
    return false;
}

} // namespace

TEST(FingerRows, RowsGrowToATouchAndPushTheRowsBelowWithoutOverlap)
{
    const auto laid = LayOutInRows(Page(), QSize(200, 96), kTouch, kGap);
    for (int id : {2, 6})
        EXPECT_GE(std::min(laid.rects.at(id).width(), laid.rects.at(id).height()), kTouch) << id;
    EXPECT_GE(laid.rects.at(4).width(), 2 * kTouch) << "a spin's two arrows, each a touch";
    EXPECT_GE(laid.rects.at(4).height(), kTouch);
    EXPECT_FALSE(Overlap(laid));
    // The rows keep their order, each below the one above it.
    EXPECT_LT(laid.rects.at(2).bottom(), laid.rects.at(4).top());
    EXPECT_LT(laid.rects.at(4).bottom(), laid.rects.at(6).top());
    EXPECT_LE(laid.rects.at(6).bottom(), laid.size.height());
    EXPECT_EQ(laid.rects.at(1).left(), 10) << "nothing pushed it";
}

TEST(FingerRows, AWideTextPushesWhatStandsRightOfItInEveryRow)
{
    std::vector<RowItem> items = Page();
    items[2].content = QSize(120, 18); // the spin's label no longer fits its 80 pixels
    const auto laid = LayOutInRows(items, QSize(200, 96), kTouch, kGap);
    EXPECT_GE(laid.rects.at(3).width(), 120);
    EXPECT_GE(laid.rects.at(4).left(), laid.rects.at(3).right() + 1);
    // The column of controls stays a column.
    EXPECT_EQ(laid.rects.at(2).left(), laid.rects.at(4).left());
    EXPECT_EQ(laid.rects.at(6).left(), laid.rects.at(4).left());
    EXPECT_GE(laid.size.width(), laid.rects.at(6).right() + 1);
}

TEST(FingerRows, ALayoutTooLargeForItsRoomIsDrawnCloserTogether)
{
    struct RoomCase {
        const char* name;
        QSize room;
        bool fits;
    };
    const RoomCase cases[] = {
        {"room to spare", QSize(400, 300), true},
        {"just the rows' touches", QSize(200, 3 * kTouch + 2 * kGap + 6), true},
        {"narrower than the template", QSize(170, 200), true},
        {"lower than three touches", QSize(200, 3 * kTouch - 1), false},
    };
    for (const RoomCase& c : cases) {
        const auto laid = LayOutInRows(Page(), QSize(200, 96), kTouch, kGap, c.room);
        const bool fits = laid.size.width() <= c.room.width() && laid.size.height() <= c.room.height();
        EXPECT_EQ(fits, c.fits) << c.name << ": " << laid.size.width() << "x" << laid.size.height();
        EXPECT_FALSE(Overlap(laid)) << c.name;
        EXPECT_GE(laid.rects.at(6).height(), kTouch) << c.name << ": the touch is never given up";
    }
}

TEST(FingerRows, AJoinedControlFollowsItsControlInItsRowWhateverTheOrderOfTheList)
{
    // A name, then the path below it and its "..." listed before the path.
    std::vector<RowItem> items = {
        {1, QRect(10, 4, 60, 20), Need::Text, QSize(60, 18)},
        {3, QRect(150, 30, 24, 24), Need::Tap, {}, 2},
        {2, QRect(10, 30, 120, 24), Need::Tap, {}, 1},
    };
    const auto laid = LayOutInRows(items, QSize(180, 60), kTouch, kGap, QSize(480, 60));
    const QRect name = laid.rects.at(1), path = laid.rects.at(2), browse = laid.rects.at(3);
    EXPECT_GT(path.left(), name.right());
    EXPECT_GT(browse.left(), path.right());
    EXPECT_TRUE(name.bottom() >= path.top() && path.bottom() >= name.top()) << "one row";
    EXPECT_TRUE(path.bottom() >= browse.top() && browse.bottom() >= path.top()) << "one row";
    EXPECT_LE(laid.size.height(), 60);
    EXPECT_FALSE(Overlap(laid));
}
