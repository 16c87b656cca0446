// The menu's skin button and the secondary screens' icon button, rendered
// on the offscreen platform and checked pixel by pixel; the key colour, the
// focus rectangle and the font face mapping they draw with.

#include "controls/BuiltinPictures.h"
#include "controls/FocusRect.h"
#include "controls/IconButton.h"
#include "controls/KeyColour.h"
#include "controls/MenuFrame.h"
#include "controls/SkinButton.h"
#include "platform/ColorRef.h"
#include "toolkit/Fonts.h"

#include "test_controls_helpers.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using platform::Rgb;

// --- helpers ---------------------------------------------------------------

QImage Shot(QWidget& widget)
{
    // The grab renders the widget into a picture whether or not it is on screen. Converting to
    // RGB32 makes each pixel opaque, so the tests can compare with qRgb() values, whose alpha is
    // 255, by plain equality.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Builds one mouse event and hands it to the widget directly, bypassing the window system.
// sendEvent() returns after the widget has handled it, so a test can look at the result on the
// next line, and the event may live on the stack.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // `button` is the one that changed and `buttons` the ones still down after the event. The four
    // helpers below must keep the two consistent, because a widget may read either.
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void Press(QWidget* w, QPoint pos) { SendMouse(w, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton); }
// The lifted button is no longer among the held ones, hence NoButton as the state, while a press
// lists it in both places.
void Release(QWidget* w, QPoint pos) { SendMouse(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton); }
void DoubleClick(QWidget* w, QPoint pos) { SendMouse(w, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton); }
// A move changes no button, so the first argument is NoButton. With `held` left out it is a
// hovering pointer; with the left button it is a drag.
void Move(QWidget* w, QPoint pos, Qt::MouseButtons held = Qt::NoButton) { SendMouse(w, QEvent::MouseMove, pos, Qt::NoButton, held); }

// Shows a window and gives it the input, as a screen opening over another
// one does.
void Activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    // Focus, hovering and deactivation depend on the window really being active, which happens
    // asynchronously, so this waits for it. A failing ASSERT returns from this helper alone: the
    // calling test records the failure and runs on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// No channel can equal its own inverse, since 255 - v = v has no whole solution, so an inverted
// pixel is certain to differ from the original. Inverting twice gives an opaque pixel back.
QRgb Inverted(QRgb p) { return qRgb(255 - qRed(p), 255 - qGreen(p), 255 - qBlue(p)); }

// The bounding box of the pixels a predicate picks.
template <typename Pick>
QRect BoxOf(const QImage& image, Pick pick)
{
    // Starts empty and grows by one-pixel rectangles. Picks at (3, 4) and (7, 5) give the box at
    // (3, 4), 5 wide and 2 high; no picks leave it empty, which callers test with isEmpty().
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (pick(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The icon as it looks drawn over a plain colour.
QImage IconOver(int id, QColor background)
{
    // Icons may have transparent or half-transparent pixels, so the expected picture is blended
    // over the same colour the button is filled with before the two are compared.
    const QImage icon = BuiltinIcon(id);
    QImage out = Solid(icon.size(), background);
    QPainter painter(&out);
    painter.drawImage(0, 0, icon);
    return out;
}

// True when the part of `expected` placed at `at` that falls inside the
// shot matches it pixel for pixel.
bool DrawnAt(const QImage& shot, const QImage& expected, QPoint at)
{
    // Cuts the expected picture to the shot, so that a part hanging over the edge is not read. If
    // nothing of it lies inside, the answer is false, otherwise a wildly wrong position would
    // count as a match. What surrounds the picture is not looked at.
    const QRect placed = QRect(at, expected.size()) & shot.rect();
    if (placed.isEmpty())
        return false;
    // bottom() and right() of a QRect are the last row and column inside it, hence <= in both
    // loops.
    for (int y = placed.top(); y <= placed.bottom(); ++y)
        for (int x = placed.left(); x <= placed.right(); ++x)
            if (shot.pixel(x, y) != expected.pixel(x - at.x(), y - at.y()))
                return false;
    return true;
}

// --- KeyColour -------------------------------------------------------------

TEST(KeyColour, AutoTakesTheTopLeftPixelAndOthersAreUsedAsGiven)
{
    // Magenta all over except one pixel at (1, 0). The top-left pixel is therefore the automatic
    // key, and the odd pixel shows whether other colours survive.
    QImage picture = Solid({3, 2}, QColor(255, 0, 255));
    picture.setPixel(1, 0, qRgb(10, 20, 30));
    EXPECT_EQ(ResolveKeyColour(picture, AutoKeyColour), Rgb(255, 0, 255));
    EXPECT_EQ(ResolveKeyColour(picture, Rgb(1, 2, 3)), Rgb(1, 2, 3));

    const QImage prepared = MakeKeyTransparent(picture, AutoKeyColour);
    // The pixel at the far corner is checked as well as the top-left one: the key removes its
    // colour throughout the picture, not just where it was sampled.
    EXPECT_EQ(qAlpha(prepared.pixel(0, 0)), 0);
    EXPECT_EQ(prepared.pixel(1, 0), qRgba(10, 20, 30, 255));
    EXPECT_EQ(qAlpha(prepared.pixel(2, 1)), 0);

    // With the odd pixel's colour as the key the roles swap: that pixel becomes transparent and
    // the magenta, though it is the top-left colour, stays opaque.
    const QImage byValue = MakeKeyTransparent(picture, Rgb(10, 20, 30));
    EXPECT_EQ(qAlpha(byValue.pixel(1, 0)), 0);
    EXPECT_EQ(byValue.pixel(0, 0), qRgba(255, 0, 255, 255));
}

// --- FocusRect -------------------------------------------------------------

TEST(FocusRect, InvertsEveryOtherEdgePixelAndUndoesItself)
{
    // The untouched picture is kept for comparison, because the rectangle is drawn by inverting
    // what lies under it and so has no fixed colour to look for.
    const QImage original = MenuBackground({12, 8});
    QImage image = original;
    {
        // The inner block ends the painter before the image is read or painted on again; the
        // second drawing below does the same.
        QPainter painter(&image);
        DrawFocusRect(painter, QRect(1, 1, 10, 6));
    }
    EXPECT_EQ(image.pixel(1, 1), Inverted(original.pixel(1, 1)));
    EXPECT_EQ(image.pixel(2, 1), original.pixel(2, 1));
    EXPECT_EQ(image.pixel(3, 1), Inverted(original.pixel(3, 1)));
    EXPECT_EQ(image.pixel(0, 0), original.pixel(0, 0));     // outside
    EXPECT_EQ(image.pixel(5, 3), original.pixel(5, 3));     // inside
    // Counts changed pixels on the four sides of the rectangle: columns 1 to 10 on rows 1 and 6,
    // then rows 1 to 6 on columns 1 and 10. At least two on each side shows that none was
    // forgotten, without fixing where the dots fall past a corner.
    int changedOnEachEdge[4] = {};
    for (int x = 1; x <= 10; ++x) {
        changedOnEachEdge[0] += image.pixel(x, 1) != original.pixel(x, 1);
        changedOnEachEdge[1] += image.pixel(x, 6) != original.pixel(x, 6);
    }
    for (int y = 1; y <= 6; ++y) {
        changedOnEachEdge[2] += image.pixel(1, y) != original.pixel(1, y);
        changedOnEachEdge[3] += image.pixel(10, y) != original.pixel(10, y);
    }
    for (int edge : changedOnEachEdge)
        EXPECT_GE(edge, 2);

    {
        QPainter painter(&image);
        DrawFocusRect(painter, QRect(1, 1, 10, 6));
    }
    // Drawing the same rectangle a second time inverts the same pixels back. The whole image is
    // compared, so a dot that moved between the two drawings would show up.
    EXPECT_EQ(image, original);
}

// --- Fonts -----------------------------------------------------------------

TEST(Fonts, KoreanFacesMapToAnInstalledFontThatRendersHangul)
{
    // Whatever family the first Korean name maps to becomes the reference. The other names have to
    // give the same one, and it has to be installed, so this part holds on a machine with any set
    // of fonts.
    const QString family = platform::FontFamilyFor(QStringLiteral("굴림"));
    EXPECT_EQ(platform::FontFamilyFor(QStringLiteral("System")), family);
    EXPECT_EQ(platform::FontFamilyFor(QStringLiteral("gulim")), family);
    EXPECT_TRUE(QFontDatabase::families().contains(family)) << family.toStdString();
    // A font made for the face draws with that family.
    EXPECT_EQ(QFontInfo(platform::MakeFont(QStringLiteral("굴림"), 20)).family(), family);
    EXPECT_EQ(QFontInfo(platform::MakeFont(QStringLiteral("System"), 12, 700)).family(), family);
    // The checks above have already counted at this point. Those below name one particular font
    // and can hold only where it is installed, so the rest is skipped elsewhere.
    if (!QFontDatabase::families().contains(QStringLiteral("NanumGothic")))
        GTEST_SKIP() << "fonts-nanum is not installed";
    EXPECT_EQ(family, QStringLiteral("NanumGothic"));
    // U+AC00 is the first Hangul syllable of Unicode; a font without Korean glyphs would fail here
    // even if its name matched.
    EXPECT_TRUE(QFontMetrics(platform::MakeFont(QStringLiteral("굴림"), 20)).inFont(QChar(0xAC00)));
}

TEST(Fonts, OtherFacesPassThroughAndSizesAndWeightsFollowTheDevice)
{
    EXPECT_EQ(platform::FontFamilyFor(QStringLiteral("Courier New")), QStringLiteral("Courier New"));
    struct Case {
        int height, weight;
        int pixelSize;
        QFont::Weight expectedWeight;
    };
    // A negative height gives its absolute value in pixels (-14 becomes 14) and 0 the default
    // height. Weight 0 becomes Normal, and 1000, beyond the usual scale, ends at Black.
    const Case cases[] = {
        {20, 700, 20, QFont::Bold},
        {-14, 400, 14, QFont::Normal},
        {0, 0, platform::kDefaultFontPixelHeight, QFont::Normal},
        {16, 1000, 16, QFont::Black},
    };
    for (const Case& c : cases) {
        const QFont font = platform::MakeFont(QStringLiteral("굴림"), c.height, c.weight);
        EXPECT_EQ(font.pixelSize(), c.pixelSize) << c.height;
        EXPECT_EQ(font.weight(), c.expectedWeight) << c.weight;
    }
}

// --- CSkinButton -----------------------------------------------------------

// A menu screen of 200 x 100 with one button at (40, 30), 60 x 40.
class SkinButtonTest : public ::testing::Test {
protected:
    static constexpr QPoint kPlace{40, 30};

    // The button becomes a child of the screen, which deletes it, so the fixture's raw pointer
    // needs no delete. The click counter is connected here, so a test that expects no click can
    // compare with 0.
    SkinButtonTest()
        : background(SlotOf(MenuBackground({200, 100})))
    {
        screen.setFixedSize(200, 100);
        button = new CSkinButton(&screen);
        button->setGeometry(QRect(kPlace, QSize(60, 40)));
        button->SetBackgroundPicture(background);
        button->connect(button, &QAbstractButton::clicked, [this] { ++clicks; });
    }

    // The menu background under pixel (x, y) of the button.
    QRgb Under(int x, int y) const { return background->pixel(button->x() + x, button->y() + y); }

    QWidget screen;
    CSkinButton* button;
    BitmapSlot background;
    int clicks = 0;
};

// Both places keep the 60 x 40 button wholly on the 200 x 100 background: at (130, 55) it ends at
// column 189 and row 94. Under() reads the button's current position, so the expected piece moves
// along with it.
TEST_F(SkinButtonTest, ShowsThePieceOfTheBackgroundUnderItsPlace)
{
    for (const bool textMode : {false, true}) {
        button->SetTextMode(textMode);
        for (const QPoint place : {kPlace, QPoint(130, 55)}) {
            button->move(place);
            const QImage shot = Shot(*button);
            ASSERT_EQ(shot.size(), QSize(60, 40));
            for (const QPoint p : {QPoint(0, 0), QPoint(59, 0), QPoint(0, 39), QPoint(59, 39), QPoint(31, 17)})
                EXPECT_EQ(shot.pixel(p), Under(p.x(), p.y())) << textMode << " " << place.x();
        }
    }
}

TEST_F(SkinButtonTest, PartBeyondTheBackgroundIsLeftUndrawnNotShifted)
{
    // A button dragged partly off the background keeps its piece in place.
    screen.setFixedSize(260, 140);
    // The button now spans columns 170 to 229 and rows 80 to 119, while the background ends at
    // column 199 and row 99. Button pixel (29, 19) is thus the background's last one, (199, 99).
    button->move(170, 80); // 30 x 20 of it lies on the 200 x 100 background
    const QImage shot = Shot(*button);
    EXPECT_EQ(shot.pixel(0, 0), Under(0, 0));
    EXPECT_EQ(shot.pixel(29, 19), Under(29, 19));
    // The literal colour checks the same pixel without Under(), and gives the next line a value to
    // prove that the last column is not repeated beyond the edge.
    EXPECT_EQ(shot.pixel(29, 19), qRgb(199, 99, 128));
    EXPECT_NE(shot.pixel(30, 19), qRgb(199, 99, 128));
    // If the 30 x 20 piece were drawn 30 right and 20 down, against the button's far corner,
    // background pixel (185, 90) would land here. It must not.
    EXPECT_NE(shot.pixel(45, 30), background->pixel(45 - 30 + 170, 30 - 20 + 80));
}

TEST_F(SkinButtonTest, WithoutABackgroundNothingIsDrawnBehind)
{
    button->SetBackgroundPicture(nullptr);
    const QImage shot = Shot(*button);
    // Whatever lies behind shows, the same everywhere; no piece of a picture.
    EXPECT_NE(shot.pixel(10, 10), Under(10, 10));
    // Two points far apart have the same colour, so what shows is a plain surface and not a
    // leftover piece of the background.
    EXPECT_EQ(shot.pixel(10, 10), shot.pixel(50, 30));
}

TEST_F(SkinButtonTest, KeyColourPixelsShowTheBackground)
{
    // Blue with a white block over columns 10 to 19 and rows 5 to 14. The checks at (19, 14) and
    // (20, 14) therefore sit on either side of the block's edge.
    QImage picture = Solid({60, 40}, Qt::blue);
    for (int y = 5; y < 15; ++y)
        for (int x = 10; x < 20; ++x)
            picture.setPixel(x, y, qRgb(255, 255, 255));
    button->SetUpPicture(SlotOf(picture));
    button->SetDownPicture(SlotOf(picture));

    // The default key colour is white.
    QImage shot = Shot(*button);
    EXPECT_EQ(shot.pixel(12, 7), Under(12, 7));
    EXPECT_EQ(shot.pixel(19, 14), Under(19, 14));
    EXPECT_EQ(shot.pixel(20, 14), qRgb(0, 0, 255));
    EXPECT_EQ(shot.pixel(0, 0), qRgb(0, 0, 255));

    // A key colour given after the pictures applies to them.
    button->SetKeyColour(Rgb(0, 0, 255));
    // The roles are reversed without setting the pictures again: the white block is now drawn and
    // the blue around it lets the background through. A button that kept only its first prepared
    // picture would fail here.
    shot = Shot(*button);
    EXPECT_EQ(shot.pixel(12, 7), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(0, 0), Under(0, 0));
    EXPECT_EQ(shot.pixel(59, 39), Under(59, 39));
}

TEST_F(SkinButtonTest, AutoKeyColourComesFromEachPicturesOwnTopLeftPixel)
{
    QImage up = Solid({60, 40}, QColor(255, 0, 255));      // magenta surround
    up.fill(QColor(255, 0, 255));
    for (int x = 20; x < 40; ++x)
        up.setPixel(x, 20, qRgb(0, 200, 0));
    // The down picture has its own surround colour, and its stripe uses the colour that is the key
    // of the up picture. A key shared by both pictures would turn that stripe into background and
    // leave the yellow standing.
    QImage down = Solid({60, 40}, QColor(255, 255, 0));    // yellow surround
    for (int x = 20; x < 40; ++x)
        down.setPixel(x, 20, qRgb(255, 0, 255));           // magenta is kept here
    button->SetKeyColour(AutoKeyColour);
    button->SetUpPicture(SlotOf(up));
    button->SetDownPicture(SlotOf(down));

    QImage shot = Shot(*button);
    EXPECT_EQ(shot.pixel(5, 5), Under(5, 5));
    EXPECT_EQ(shot.pixel(25, 20), qRgb(0, 200, 0));

    // The press switches to the down picture, whose key is yellow: (5, 5) shows the background
    // again, while the magenta at (25, 20) is drawn.
    Press(button, {30, 30});
    shot = Shot(*button);
    EXPECT_EQ(shot.pixel(5, 5), Under(5, 5));
    EXPECT_EQ(shot.pixel(25, 20), qRgb(255, 0, 255));
    Release(button, {30, 30});
}

// One picture size and the place it should take on a 60 x 40 button. The name becomes part of the
// test's name, so it may hold only letters, digits and underscores.
struct PlacementCase {
    const char* name;
    QSize picture;
    QPoint offset; // where the picture's top-left pixel lands
};

class SkinButtonPlacement : public SkinButtonTest,
                            public ::testing::WithParamInterface<PlacementCase> {};

// Compares the whole button, not samples: a pixel inside the shown part must come from the picture
// at its offset, and one outside it from the menu background.
TEST_P(SkinButtonPlacement, SmallerPicturesAreCentredAndLargerOnesCropped)
{
    const PlacementCase& c = GetParam();
    const QImage picture = MenuBackground(c.picture).mirrored(true, true); // unlike the menu's
    button->SetUpPicture(SlotOf(picture));
    const QImage shot = Shot(*button);
    // The part of the picture that falls on the button. For the 80 x 20 picture at (0, 10) this is
    // 60 x 20, rows 10 to 29, with background above and below.
    const QRect shown = QRect(c.offset, c.picture) & QRect(0, 0, 60, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
            const QRgb expected = shown.contains(x, y) ? picture.pixel(x - c.offset.x(), y - c.offset.y())
                                                       : Under(x, y);
            ASSERT_EQ(shot.pixel(x, y), expected) << c.name << " at " << x << "," << y;
        }
    }
}

// The offset is half the spare room on each axis, rounded down: 60 - 50 gives 5 and 40 - 34 gives
// 3, and a 49 x 33 picture gets the same from 11 and 7. An axis with no spare room starts at 0, so
// 80 x 20 is cropped across but centred down.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SkinButtonPlacement,
    ::testing::Values(PlacementCase{"ten_narrower_six_lower", {50, 34}, {5, 3}},
                      PlacementCase{"odd_differences_round_down", {49, 33}, {5, 3}},
                      PlacementCase{"exactly_the_button", {60, 40}, {0, 0}},
                      PlacementCase{"larger_shows_its_top_left", {90, 70}, {0, 0}},
                      PlacementCase{"wider_but_lower", {80, 20}, {0, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

// Fixes the pressed look of a text button pixel by pixel: two dark rows on top, two slightly
// lighter columns on the left, and the background moved two pixels right and down in what remains.
TEST_F(SkinButtonTest, PressedTextButtonShiftsTheBackgroundUnderTwoBands)
{
    button->SetTextMode(true);
    Press(button, {30, 20});
    ASSERT_TRUE(button->IsPressedLook());
    const QImage shot = Shot(*button);
    const QRgb top = qRgb(50, 50, 50), left = qRgb(70, 70, 70);
    // The bands meet in the corner: row 0 belongs to the top band across its full width, while in
    // row 1 the first two pixels already belong to the left band. Drawing them in the other order
    // could change (0, 1).
    EXPECT_EQ(shot.pixel(0, 0), top);
    EXPECT_EQ(shot.pixel(1, 0), top);
    EXPECT_EQ(shot.pixel(0, 1), left); // the left band starts one pixel down
    EXPECT_EQ(shot.pixel(1, 1), left);
    for (int x = 2; x < 60; ++x) {
        ASSERT_EQ(shot.pixel(x, 0), top) << x;
        ASSERT_EQ(shot.pixel(x, 1), top) << x;
    }
    for (int y = 1; y < 40; ++y) {
        ASSERT_EQ(shot.pixel(0, y), left) << y;
        ASSERT_EQ(shot.pixel(1, y), left) << y;
    }
    // Pixel (2, 2) shows what (0, 0) showed before the press, and (59, 39) what (57, 37) showed.
    // The last two rows and columns of the piece are pushed out of the button.
    for (int y = 2; y < 40; ++y)
        for (int x = 2; x < 60; ++x)
            ASSERT_EQ(shot.pixel(x, y), Under(x - 2, y - 2)) << x << "," << y;

    Release(button, {30, 20});
    EXPECT_EQ(Shot(*button).pixel(0, 0), Under(0, 0));
}

// The background moves by two pixels on a press, but the caption must not. Its box is measured
// before and during the press and the two have to be equal.
TEST_F(SkinButtonTest, PressedTextButtonKeepsItsCaptionInPlace)
{
    button->SetTextMode(true);
    button->SetCaptionHidden(false);
    button->SetTextColour(Rgb(255, 0, 0));
    ASSERT_TRUE(button->SetCaptionFont(QStringLiteral("굴림"), 20, 0));
    button->setText(QStringLiteral("12:30"));
    // Takes strongly red pixels only, so the faint blended edges of the letters do not count
    // towards the box.
    const auto caption = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 80; };

    const QRect released = BoxOf(Shot(*button), caption);
    Press(button, {30, 20});
    const QRect pressed = BoxOf(Shot(*button), caption);
    Release(button, {30, 20});
    // Two empty boxes would be equal too, so a caption that is not drawn at all has to be ruled
    // out first.
    ASSERT_FALSE(released.isEmpty());
    EXPECT_EQ(pressed, released);
    // One line centred in the button, at the font's height.
    EXPECT_NEAR(released.center().x(), 30, 2);
    EXPECT_NEAR(released.center().y(), 20, 3);
    // With a 20-pixel font the digits may fill at most 20 rows; fewer than 10 would mean that the
    // requested size was not used.
    EXPECT_LE(released.height(), 20);
    EXPECT_GE(released.height(), 10);
}

// No call hides the caption before the first shot, so this also fixes that a new button starts
// with its caption hidden.
TEST_F(SkinButtonTest, HiddenCaptionIsNotDrawn)
{
    button->SetTextMode(true);
    button->SetTextColour(Rgb(255, 0, 0));
    button->setText(QStringLiteral("날짜"));
    const auto caption = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 80; };
    EXPECT_TRUE(BoxOf(Shot(*button), caption).isEmpty());
    button->SetCaptionHidden(false);
    EXPECT_FALSE(BoxOf(Shot(*button), caption).isEmpty()); // Hangul renders
}

// Qt's own isDown() turns false as soon as the pen leaves the button. The pressed look is a
// separate state that lasts until the lift, and the two are checked against each other here.
TEST_F(SkinButtonTest, PenSlidingOffStaysPressedUntilLiftedAndDoesNotClick)
{
    button->SetUpPicture(SlotOf(Solid({60, 40}, Qt::red)));
    button->SetDownPicture(SlotOf(Solid({60, 40}, Qt::blue)));

    Press(button, {10, 10});
    EXPECT_EQ(Shot(*button).pixel(30, 20), qRgb(0, 0, 255));
    Move(button, {-25, 70}, Qt::LeftButton);
    EXPECT_FALSE(button->isDown());
    EXPECT_TRUE(button->IsPressedLook());
    EXPECT_EQ(Shot(*button).pixel(30, 20), qRgb(0, 0, 255));
    // The lift arrives outside the button, so the picture goes back to the released one but no
    // click is sent.
    Release(button, {-25, 70});
    EXPECT_FALSE(button->IsPressedLook());
    EXPECT_EQ(Shot(*button).pixel(30, 20), qRgb(255, 0, 0));
    EXPECT_EQ(clicks, 0);

    // A lift two pixels away from the press but still on the button is an ordinary click.
    Press(button, {10, 10});
    Release(button, {12, 11});
    EXPECT_EQ(clicks, 1);

    // Only the left button presses it.
    SendMouse(button, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton, Qt::RightButton);
    EXPECT_FALSE(button->IsPressedLook());
    SendMouse(button, QEvent::MouseButtonRelease, {10, 10}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(clicks, 1);
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    // The counter hooks itself in on construction, so only paints delivered from then on are
    // counted. Qt removes the filter when the object is destroyed.
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so the widget still paints as usual while it is being
        // watched.
        return false;
    }
};

// The released look must not be painted twice. The action runs inside the click, and the test then
// asks whether a paint of the button is still waiting once the click is over.
TEST_F(SkinButtonTest, AClickThatShowedItsResultAtOnceLeavesNoPaintBehind)
{
    // An action that repaints the screen at once (a new background) has
    // shown the released look with it; one that changes the look after
    // that, or paints nothing, gets the button painted.
    struct Case {
        const char* name;
        std::function<void(CSkinButton&)> action;
        bool paintAfter;
    };
    // The first action paints within the click and changes nothing afterwards, so no paint may
    // follow. The second gives the button a new picture after painting, which the screen does not
    // show yet, so one must follow.
    const std::vector<Case> cases = {
        {"repaints the screen", [this](CSkinButton&) { screen.repaint(); }, false},
        {"repaints, then changes the look",
         [this](CSkinButton& b) {
             screen.repaint();
             b.SetUpPicture(SlotOf(Solid({60, 40}, Qt::green)));
         },
         true},
    };
    // Repaints are delivered to visible widgets, so the screen has to be shown; on a hidden one
    // the count would stay 0 in both cases.
    Activate(screen);
    for (const Case& c : cases) {
        button->SetUpPicture(SlotOf(Solid({60, 40}, Qt::red)));
        // The lambda refers to the loop's own `c`, so the connection is cut at the end of the same
        // round. Otherwise the first action would run again during the second case.
        QMetaObject::Connection connection = button->connect(button, &QAbstractButton::clicked, [&] { c.action(*button); });
        // Delivers the paint that setting the red picture has asked for, so that it is not counted
        // as one left over from the click.
        QCoreApplication::processEvents();
        Press(button, {10, 10});
        Release(button, {10, 10});
        // Installed after the release: paints made inside the click are already done, and only
        // those still queued can reach the counter.
        PaintCounter counter(*button);
        QCoreApplication::processEvents();
        // Asks whether there was a paint, not how many, since Qt may merge several requests into
        // one.
        EXPECT_EQ(counter.paints > 0, c.paintAfter) << c.name;
        QObject::disconnect(connection);
    }
    // The last action left the green picture as the up picture, and it has to be what the button
    // shows in the end.
    EXPECT_EQ(Shot(*button).pixel(30, 20), qRgb(0, 255, 0));
}

// Qt reports a quick second tap as a double click in place of a second press. The skin button
// ignores it, so the lift that follows finds nothing pressed and the click count stays at 1.
TEST_F(SkinButtonTest, SecondTapOfADoubleTapIsNoPress)
{
    // An owner-drawn menu button reports a double tap once: a quick second
    // tap must not start the button's program a second time.
    button->SetUpPicture(SlotOf(Solid({60, 40}, Qt::red)));
    button->SetDownPicture(SlotOf(Solid({60, 40}, Qt::blue)));
    Press(button, {10, 10});
    Release(button, {10, 10});
    DoubleClick(button, {10, 10});
    EXPECT_FALSE(button->IsPressedLook());
    EXPECT_EQ(Shot(*button).pixel(30, 20), qRgb(255, 0, 0));
    Release(button, {10, 10});
    EXPECT_EQ(clicks, 1);

    // The next tap after that is an ordinary press again.
    Press(button, {10, 10});
    EXPECT_TRUE(button->IsPressedLook());
    Release(button, {10, 10});
    EXPECT_EQ(clicks, 2);
}

// Goes through three ways of losing the lift. No release is sent in any of them, so the button has
// to drop its pressed look by itself, and a dropped press must not count as a click.
TEST_F(SkinButtonTest, PressWhoseLiftCannotArriveDoesNotStayPressed)
{
    // A lift that will never reach the button (it was hidden, disabled or
    // its screen lost the input to another window while the pen was down)
    // must not leave it showing its pressed picture.
    button->SetUpPicture(SlotOf(Solid({60, 40}, Qt::red)));
    button->SetDownPicture(SlotOf(Solid({60, 40}, Qt::blue)));
    Activate(screen);

    Press(button, {10, 10});
    button->setEnabled(false);
    EXPECT_FALSE(button->IsPressedLook());
    // Enabling the button again must not bring the old press back; the red up picture has to show.
    button->setEnabled(true);
    EXPECT_EQ(Shot(*button).pixel(30, 20), qRgb(255, 0, 0));

    Press(button, {10, 10});
    button->hide();
    EXPECT_FALSE(button->IsPressedLook());
    button->show();

    Press(button, {10, 10});
    // A second window takes the input from the screen. It is destroyed at the end of the test,
    // after the checks.
    QWidget other;
    Activate(other);
    EXPECT_FALSE(button->IsPressedLook());
    EXPECT_EQ(Shot(*button).pixel(30, 20), qRgb(255, 0, 0));
    EXPECT_EQ(clicks, 0);
}

TEST_F(SkinButtonTest, WithoutADownPictureItLooksTheSamePressed)
{
    // A 40 x 30 picture on a 60 x 40 button is placed at (10, 5), so the dark pixel at (20, 15)
    // lands on (30, 20), where the last check looks for it.
    QImage picture = Solid({40, 30}, QColor(255, 0, 255));
    picture.setPixel(20, 15, qRgb(9, 9, 9));
    const BitmapSlot up = SlotOf(picture);
    button->SetKeyColour(AutoKeyColour);
    button->SetUpPicture(up);
    button->SetDownPicture(up); // the owner passes the up picture twice
    const QImage released = Shot(*button);
    Press(button, {5, 5});
    const QImage pressed = Shot(*button);
    Release(button, {5, 5});
    EXPECT_EQ(pressed, released);
    EXPECT_EQ(released.pixel(30, 20), qRgb(9, 9, 9));
}

// An empty up slot is not filled from the down picture, even though that one is set: a released
// button shows plain background.
TEST_F(SkinButtonTest, EmptyPictureSlotDrawsOnlyTheBackground)
{
    button->SetUpPicture(nullptr);
    button->SetDownPicture(SlotOf(Solid({60, 40}, Qt::blue)));
    EXPECT_EQ(Shot(*button).pixel(30, 20), Under(30, 20));
}

// Making the whole picture transparent leaves the focus dots as the only thing drawn over the
// background, so a dot can be recognised as an inverted background pixel.
TEST_F(SkinButtonTest, FocusFrameDotsTheEdgesUntilSwitchedOff)
{
    button->SetUpPicture(SlotOf(Solid({60, 40}, Qt::blue)));
    button->SetKeyColour(Rgb(0, 0, 255)); // the picture is all key: background only
    for (const bool pressed : {false, true}) {
        button->SetFocusFrame(true);
        if (pressed)
            Press(button, {30, 20});
        const QImage shot = Shot(*button);
        EXPECT_EQ(shot.pixel(0, 0), Inverted(Under(0, 0))) << pressed;
        EXPECT_EQ(shot.pixel(1, 0), Under(1, 0)) << pressed;
        EXPECT_EQ(shot.pixel(2, 0), Inverted(Under(2, 0))) << pressed;
        EXPECT_EQ(shot.pixel(30, 20), Under(30, 20)) << pressed;
        int dotsOnLeftEdge = 0;
        for (int y = 0; y < 40; ++y)
            dotsOnLeftEdge += shot.pixel(0, y) == Inverted(Under(0, y));
        // Dots fall on alternate pixels, so the 40 rows of the left edge hold 20 of them, the
        // first at row 0. The count is the same for a pressed button.
        EXPECT_EQ(dotsOnLeftEdge, 20) << pressed;
        if (pressed)
            Release(button, {30, 20});

        button->SetFocusFrame(false);
        EXPECT_EQ(Shot(*button).pixel(0, 0), Under(0, 0)) << pressed;
    }
}

// The button stores the flag and hands it back, starting from false.
TEST_F(SkinButtonTest, VisibleFlagIsKeptForTheOwner)
{
    EXPECT_FALSE(button->GetVisibleFlag());
    button->SetVisibleFlag(true);
    EXPECT_TRUE(button->GetVisibleFlag());
}

// --- CIconButton -----------------------------------------------------------

constexpr unsigned kPushButton = 0;
constexpr unsigned kDefaultPushButton = 1;
constexpr unsigned kAutoCheckBox = 3;

// A dialog of 300 x 200 with icon buttons on it.
class IconButtonTest : public ::testing::Test {
protected:
    IconButtonTest() { dialog.setFixedSize(300, 200); }

    // The dialog owns the new button. The three backgrounds are made white so that icon tests can
    // compare against the icon blended over white, whichever state the button is in.
    CIconButton* Make(unsigned style, QRect geometry = QRect(10, 10, 80, 48))
    {
        auto* button = new CIconButton(&dialog, style);
        button->setGeometry(geometry);
        for (quint8 slot : {CIconButton::HoverBackground, CIconButton::NormalBackground,
                            CIconButton::FocusBackground})
            button->SetColour(slot, Rgb(255, 255, 255), false);
        button->connect(button, &QAbstractButton::clicked, [this, button] {
            ++clicks;
            // Read during the click itself, which lets a test tell whether a check box changes its
            // state before or after it reports the click.
            checkedWhenClicked = button->GetCheck();
        });
        return button;
    }

    // Frame colours come from the dialog's palette instead of fixed values, so the checks follow
    // whatever style the tests run under.
    QRgb Light() const { return dialog.palette().color(QPalette::Light).rgb(); }
    QRgb Dark() const { return dialog.palette().color(QPalette::Dark).rgb(); }

    // Needed by tests that look at focus: hasFocus() is true only for a widget in the active
    // window.
    void ShowActive() { Activate(dialog); }

    QWidget dialog;
    int clicks = 0;
    bool checkedWhenClicked = false;
};

// Picks the caption's dark pixels. It works on bordered buttons only while the palette's frame
// colours are lighter than this limit; a darker frame would become part of the box.
const auto kDarkText = [](QRgb p) { return qGray(p) < 100; };

// The kind of button is read from the low bits, so a full window style gives the same answer as
// the bare value. Flat is the starting state whatever the style.
TEST_F(IconButtonTest, AttachingReadsTheTemplateStyle)
{
    struct Case {
        unsigned style;
        bool checkBox, isDefault;
    };
    const Case cases[] = {
        {kPushButton, false, false},
        {kDefaultPushButton, false, true},
        {kAutoCheckBox, true, false},
        {0x50010000u | kDefaultPushButton, false, true}, // with window style bits
        {0x2u, true, false},
    };
    for (const Case& c : cases) {
        CIconButton button(nullptr, c.style);
        EXPECT_EQ(button.IsCheckBox(), c.checkBox) << c.style;
        EXPECT_EQ(button.IsDefault(), c.isDefault) << c.style;
        EXPECT_TRUE(button.IsFlat());
    }
}

// The icon's place comes from the spare room: (80 - 24) / 2 = 28 and (48 - 24) / 2 = 12. Pressed,
// it moves by one pixel to (29, 13).
TEST_F(IconButtonTest, FlatButtonWithoutBorderShowsNoFrameAndShiftsWhenPressed)
{
    CIconButton* button = Make(kPushButton);
    button->SetFlat(true);
    button->SetDrawBorder(false);
    button->SetIcons(142, 24, 24);
    button->setText(QString());
    ShowActive();
    // The focus is given on purpose: without a border even a focused button must show neither the
    // black frame nor the dotted rectangle.
    button->setFocus();
    const QImage icon = IconOver(142, Qt::white);

    QImage shot = Shot(*button);
    EXPECT_TRUE(DrawnAt(shot, icon, {28, 12}));
    // Nothing but the icon: no frame, no focus rectangle.
    const auto drawn = [](QRgb p) { return p != qRgb(255, 255, 255); };
    // DrawnAt() checks only the icon's own area, so this adds that every non-white pixel lies
    // within it.
    EXPECT_TRUE(QRect(28, 12, 24, 24).contains(BoxOf(shot, drawn)));
    for (const QPoint edge : {QPoint(0, 0), QPoint(79, 47), QPoint(4, 4), QPoint(40, 3)})
        EXPECT_EQ(shot.pixel(edge), qRgb(255, 255, 255));

    Press(button, {40, 24});
    shot = Shot(*button);
    EXPECT_TRUE(DrawnAt(shot, icon, {29, 13}));
    EXPECT_TRUE(QRect(29, 13, 24, 24).contains(BoxOf(shot, drawn)));
    for (const QPoint edge : {QPoint(0, 0), QPoint(79, 47), QPoint(4, 4), QPoint(40, 3)})
        EXPECT_EQ(shot.pixel(edge), qRgb(255, 255, 255));
    Release(button, {40, 24});
    EXPECT_EQ(clicks, 1);
}

TEST_F(IconButtonTest, PressedCaptionMovesOnePixelExceptInCheckBoxMode)
{
    // The same caption on the same bordered button in both styles; the style alone decides whether
    // a press moves it.
    for (const unsigned style : {kPushButton, kAutoCheckBox}) {
        CIconButton* button = Make(style);
        button->SetFlat(false);
        button->setText(QStringLiteral("Go"));
        const QRect released = BoxOf(Shot(*button), kDarkText);
        Press(button, {40, 24});
        const QRect pressed = BoxOf(Shot(*button), kDarkText);
        Release(button, {40, 24});
        ASSERT_FALSE(released.isEmpty());
        if (style == kPushButton)
            EXPECT_EQ(pressed, released.translated(1, 1));
        else
            EXPECT_EQ(pressed, released);
        // Removes the button before the next one is made in the same place; the dialog would
        // otherwise keep it until the end of the test.
        delete button;
    }
}

// The three buttons stand side by side without overlapping, so being the default, having the focus
// and being neither can be compared at the same pixels.
TEST_F(IconButtonTest, DefaultOrFocusedBorderedButtonGetsABlackFrame)
{
    CIconButton* byDefault = Make(kDefaultPushButton, {10, 10, 80, 48});
    CIconButton* focused = Make(kPushButton, {100, 10, 80, 48});
    CIconButton* plain = Make(kPushButton, {190, 10, 80, 48});
    for (CIconButton* b : {byDefault, focused, plain})
        b->SetFlat(false);
    ShowActive();
    focused->setFocus();
    ASSERT_TRUE(focused->hasFocus());

    for (CIconButton* b : {byDefault, focused}) {
        const QImage shot = Shot(*b);
        for (const QPoint p : {QPoint(0, 0), QPoint(40, 0), QPoint(79, 47), QPoint(0, 30), QPoint(79, 10)})
            EXPECT_EQ(shot.pixel(p), qRgb(0, 0, 0)) << (b == focused);
        // The raised frame lies just inside the black one.
        EXPECT_EQ(shot.pixel(1, 1), Light());
        EXPECT_EQ(shot.pixel(78, 46), Dark());
    }
    // The focused one also shows the dotted rectangle 3 pixels inside the
    // working rectangle (1 + 3 from the edge); the default one does not.
    const QImage focusShot = Shot(*focused);
    // On the white background the inverted dots come out black: (4, 4) and (6, 4) are dots, (5, 4)
    // the gap between them.
    EXPECT_EQ(focusShot.pixel(4, 4), qRgb(0, 0, 0));
    EXPECT_EQ(focusShot.pixel(5, 4), qRgb(255, 255, 255));
    EXPECT_EQ(focusShot.pixel(6, 4), qRgb(0, 0, 0));
    EXPECT_EQ(focusShot.pixel(3, 3), qRgb(255, 255, 255));
    EXPECT_EQ(Shot(*byDefault).pixel(4, 4), qRgb(255, 255, 255));

    // Neither default nor focused: the raised frame is on the edge itself.
    const QImage plainShot = Shot(*plain);
    EXPECT_EQ(plainShot.pixel(0, 0), Light());
    EXPECT_EQ(plainShot.pixel(79, 47), Dark());
    EXPECT_EQ(plainShot.pixel(4, 4), qRgb(255, 255, 255));

    // Pressed, the frame is sunken.
    Press(plain, {40, 24});
    // Sunken swaps the two frame colours: the top left corner is now dark and the bottom right one
    // light.
    const QImage sunken = Shot(*plain);
    EXPECT_EQ(sunken.pixel(0, 0), Dark());
    EXPECT_EQ(sunken.pixel(79, 47), Light());
    Release(plain, {40, 24});
}

// The black frame is drawn from a state that can change at run time, not just from the style given
// on creation, and clearing that state brings the raised frame back.
TEST_F(IconButtonTest, DefaultFrameFollowsTheDialogsDefaultButton)
{
    CIconButton* button = Make(kPushButton);
    button->SetFlat(false);
    EXPECT_EQ(Shot(*button).pixel(0, 0), Light());
    button->SetDefault(true);
    EXPECT_EQ(Shot(*button).pixel(0, 0), qRgb(0, 0, 0));
    button->SetDefault(false);
    EXPECT_EQ(Shot(*button).pixel(0, 0), Light());
}

// The first icon given belongs to the ticked state and the second to the unticked one. With a
// caption present they stand at the left, 3 pixels in and centred down: (48 - 16) / 2 = 16.
TEST_F(IconButtonTest, CheckBoxTogglesOnClickAndShowsItsTwoIconsWithoutMoving)
{
    CIconButton* box = Make(kAutoCheckBox);
    box->SetFlat(false);
    box->SetIcons(149, 16, 16, 148, 16, 16);
    box->setText(QStringLiteral("a.avi"));
    const QImage ticked = IconOver(149, Qt::white), unticked = IconOver(148, Qt::white);
    const QPoint iconAt(3, (48 - 16) / 2);

    EXPECT_FALSE(box->GetCheck());
    EXPECT_TRUE(DrawnAt(Shot(*box), unticked, iconAt));

    // The box is still unticked here, yet it shows the ticked icon for as long as it is held. The
    // state itself changes on the lift.
    Press(box, {40, 24}); // held down: slot 0's icon, not moved
    EXPECT_TRUE(DrawnAt(Shot(*box), ticked, iconAt));
    Release(box, {40, 24});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(checkedWhenClicked); // toggled before the parent hears of it
    EXPECT_TRUE(box->GetCheck());
    EXPECT_TRUE(DrawnAt(Shot(*box), ticked, iconAt));

    Press(box, {40, 24});
    Release(box, {40, 24});
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(box->GetCheck());
    EXPECT_TRUE(DrawnAt(Shot(*box), unticked, iconAt));

    box->SetCheck(true);
    EXPECT_TRUE(box->GetCheck());
    EXPECT_TRUE(DrawnAt(Shot(*box), ticked, iconAt));
    EXPECT_EQ(clicks, 2); // setting the check is not a click
}

// The call is accepted and returns 0, but a push button has no check state: neither setting it nor
// clicking the button makes GetCheck() true.
TEST_F(IconButtonTest, SetCheckOnAPushButtonDoesNothing)
{
    CIconButton* button = Make(kPushButton);
    EXPECT_EQ(button->SetCheck(true), 0);
    EXPECT_FALSE(button->GetCheck());
    Press(button, {40, 24});
    Release(button, {40, 24});
    EXPECT_FALSE(button->GetCheck());
    EXPECT_EQ(clicks, 1);
}

// A disabled caption is drawn twice, light and dark one pixel apart, in place of the text colour.
// The button stays flat, so no frame adds pixels of those two colours.
TEST_F(IconButtonTest, DisabledButtonEngravesItsCaptionAndUsesItsDisabledIcon)
{
    CIconButton* button = Make(kPushButton, {10, 10, 120, 48});
    button->SetColour(CIconButton::NormalBackground, Rgb(128, 128, 160)); // not the palette's light
    button->SetColour(CIconButton::NormalText, Rgb(255, 0, 0));
    QFont sharp = button->font();
    // Without smoothing each letter pixel has exactly the colour it was drawn in, which is what
    // the counts below compare with.
    sharp.setStyleStrategy(QFont::NoAntialias);
    sharp.setPixelSize(16);
    button->setFont(sharp);
    button->setText(QStringLiteral("Off"));
    button->setEnabled(false);

    const QImage shot = Shot(*button);
    int light = 0, dark = 0, red = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            red += p == qRgb(255, 0, 0);
            light += p == Light();
            if (p == Dark()) {
                ++dark;
                // The light copy lies one pixel right and down of the dark one, so that neighbour
                // of a dark pixel is light, or dark where the letter itself covers it.
                const QRgb below = shot.pixel(x + 1, y + 1);
                EXPECT_TRUE(below == Light() || below == Dark()) << x << "," << y;
            }
        }
    }
    EXPECT_GT(dark, 10);
    EXPECT_GT(light, 10);
    // The normal text colour was set to pure red, so one red pixel would mean that the caption was
    // drawn as if the button were enabled.
    EXPECT_EQ(red, 0);

    CIconButton* arrows = Make(kPushButton, {10, 70, 80, 48});
    // The icons come in three groups of id, width and height. The second is left out with zeros
    // and the third is the disabled one, placed at (80 - 32) / 2 = 24 and (48 - 32) / 2 = 8.
    arrows->SetIcons(190, 32, 32, 0, 0, 0, 194, 32, 32);
    arrows->setEnabled(false);
    EXPECT_TRUE(DrawnAt(Shot(*arrows), IconOver(194, Qt::white), {24, 8}));
    arrows->SetIcons(190, 32, 32); // no disabled icon: slot 0's
    EXPECT_TRUE(DrawnAt(Shot(*arrows), IconOver(190, Qt::white), {24, 8}));
}

// A disabled widget cannot hold the focus, so it has to go somewhere the keys still work: first to
// the next button that can take it.
TEST_F(IconButtonTest, DisablingAFocusedButtonMovesTheFocusOn)
{
    CIconButton* prev = Make(kPushButton, {10, 10, 40, 40});
    CIconButton* next = Make(kPushButton, {60, 10, 40, 40});
    ShowActive();
    prev->setFocus();
    ASSERT_TRUE(prev->hasFocus());
    prev->setEnabled(false);
    EXPECT_TRUE(next->hasFocus());

    // With no other tab stop left the dialog itself takes the focus.
    next->setEnabled(false);
    EXPECT_EQ(QApplication::focusWidget(), &dialog);
}

// Unlike the skin button, this one treats the second tap of a quick pair as a full press, so
// paging twice in a hurry counts twice.
TEST_F(IconButtonTest, DoubleTapCountsAsTwoPresses)
{
    CIconButton* button = Make(kPushButton);
    CIconButton* box = Make(kAutoCheckBox, {100, 10, 80, 48});
    for (CIconButton* b : {button, box}) {
        // Both buttons add to the same counter, so it starts again for each of them.
        clicks = 0;
        Press(b, {20, 20});
        Release(b, {20, 20});
        DoubleClick(b, {20, 20});
        EXPECT_TRUE(b->isDown());
        Release(b, {20, 20});
        EXPECT_EQ(clicks, 2);
        EXPECT_FALSE(b->GetCheck()); // a check box toggled twice
    }
}

// The size given to SetIcons() is kept apart from the caption and the button's size, because the
// place is worked out from that declared size and not from the icon's own.
struct IconPlaceCase {
    const char* name;
    QSize button;
    QSize declared;
    QString caption;
    QPoint at;
};

class IconButtonPlacement : public IconButtonTest,
                            public ::testing::WithParamInterface<IconPlaceCase> {};

TEST_P(IconButtonPlacement, IconIsPlacedByItsDeclaredSize)
{
    const IconPlaceCase& c = GetParam();
    CIconButton* button = Make(kPushButton, QRect(QPoint(10, 10), c.button));
    button->SetIcons(191, c.declared.width(), c.declared.height());
    button->setText(c.caption);
    EXPECT_TRUE(DrawnAt(Shot(*button), IconOver(191, Qt::white), c.at)) << c.name;
}

// Without a caption the declared size is centred: 32 on 80 x 48 gives (24, 8), and 16 gives (32,
// 16), from where the larger icon is still drawn whole. A caption moves the icon to the left, 3
// pixels in.
INSTANTIATE_TEST_SUITE_P(
    Places, IconButtonPlacement,
    ::testing::Values(
        IconPlaceCase{"centred_without_caption", {80, 48}, {32, 32}, QString(), {24, 8}},
        IconPlaceCase{"left_with_caption", {120, 48}, {32, 32}, QStringLiteral("Next"), {3, 8}},
        IconPlaceCase{"declared_size_not_own_size", {80, 48}, {16, 16}, QString(), {32, 16}}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture larger than its button is drawn whole and smaller (a 32-pixel
// arrow on a small screen's 20-pixel button), not cut to its middle.
TEST_F(IconButtonTest, APictureLargerThanItsButtonIsScaledToFit)
{
    // An even and an odd side, so that rounding while centring or scaling shows up as a shifted or
    // missing row.
    for (const int side : {20, 21}) {
        SCOPED_TRACE(side);
        CIconButton* button = Make(kPushButton, QRect(10, 10, side, side));
        button->SetIcons(191, 32, 32);
        button->setText(QString());
        QImage expected = Solid(QSize(side, side), Qt::white);
        // The unnamed painter ends with this statement, so the picture is finished before it is
        // compared. The scaling must use the same smooth mode as the button, since the comparison
        // is pixel for pixel.
        QPainter(&expected).drawImage(0, 0, BuiltinIcon(191).scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        EXPECT_TRUE(DrawnAt(Shot(*button), expected, {0, 0}));
    }
}

TEST_F(IconButtonTest, CaptionMovesRightOfTheIcon)
{
    CIconButton* button = Make(kPushButton, {10, 10, 160, 48});
    button->setText(QStringLiteral("Game"));
    const QRect alone = BoxOf(Shot(*button), kDarkText);
    button->SetIcons(139, 24, 24);
    const QImage shot = Shot(*button);
    // The icon is dark too, so the 30 columns on the left that hold it are cut off before the
    // caption is measured. The box is then moved back by 30 to be comparable with the first one.
    const QRect withIcon = BoxOf(shot.copy(30, 0, 130, 48), kDarkText).translated(30, 0);
    ASSERT_FALSE(alone.isEmpty());
    // Centred in the rectangle right of the icon: shifted by (24 + 3) / 2.
    EXPECT_NEAR(withIcon.center().x(), alone.center().x() + 13, 1);
    EXPECT_EQ(withIcon.top(), alone.top());
}

// The first icon decides for the whole set: although the second id is given with a size, nothing
// is drawn, and the icon set earlier is gone as well.
TEST_F(IconButtonTest, MissingFirstIconLeavesNoIcons)
{
    CIconButton* button = Make(kPushButton);
    button->SetIcons(142, 24, 24);
    button->SetIcons(65535, 24, 24, 141, 24, 24); // an empty shortcut slot
    const QImage shot = Shot(*button);
    EXPECT_TRUE(BoxOf(shot, [](QRgb p) { return p != qRgb(255, 255, 255); }).isEmpty());
}

// Each slot gets a different colour, so a write that lands in the wrong slot can be told apart.
TEST_F(IconButtonTest, SetColourKnowsSixSlots)
{
    CIconButton* button = Make(kPushButton);
    for (quint8 slot = 0; slot < CIconButton::kColourSlots; ++slot) {
        EXPECT_EQ(button->SetColour(slot, Rgb(slot, 1, 2)), 0);
        EXPECT_EQ(button->Colour(slot), Rgb(slot, 1, 2));
    }
    // The first value past the end, the next one and the largest a byte can hold are refused with
    // an error code. The loop after this checks that none of them changed a valid slot.
    for (const quint8 slot : {quint8(6), quint8(7), quint8(255)})
        EXPECT_EQ(button->SetColour(slot, Rgb(9, 9, 9)), CIconButton::kBadSlot) << int(slot);
    for (quint8 slot = 0; slot < CIconButton::kColourSlots; ++slot)
        EXPECT_EQ(button->Colour(slot), Rgb(slot, 1, 2));
    EXPECT_EQ(button->SetFlat(false), 0);
    EXPECT_EQ(button->SetDrawBorder(true), 0);
}

// Even slots hold backgrounds and odd slots text colours, so the expected colour alternates
// between the palette's button face and its text.
TEST_F(IconButtonTest, StartsWithThePalettesButtonColours)
{
    CIconButton button(nullptr, kPushButton);
    const quint32 face = platform::FromQColor(button.palette().color(QPalette::Button));
    const quint32 text = platform::FromQColor(button.palette().color(QPalette::ButtonText));
    for (quint8 slot = 0; slot < CIconButton::kColourSlots; ++slot)
        EXPECT_EQ(button.Colour(slot), slot % 2 == 0 ? face : text) << int(slot);
}

// Three different colours show which state wins: the normal one at rest, the focus one once the
// button has the focus, and the hover one during a press, even though the focus is still there.
TEST_F(IconButtonTest, BackgroundFollowsTheState)
{
    CIconButton* button = Make(kPushButton);
    button->SetColour(CIconButton::HoverBackground, Rgb(200, 0, 0));
    button->SetColour(CIconButton::NormalBackground, Rgb(0, 200, 0));
    button->SetColour(CIconButton::FocusBackground, Rgb(0, 0, 200));
    button->SetDrawBorder(false);
    ShowActive();
    // Activating the dialog can hand the focus to a button, so it is taken away before the resting
    // colour is checked.
    button->clearFocus();
    const QPoint inside(40, 24);
    EXPECT_EQ(Shot(*button).pixel(inside), qRgb(0, 200, 0));
    button->setFocus();
    EXPECT_EQ(Shot(*button).pixel(inside), qRgb(0, 0, 200));
    Press(button, inside);
    EXPECT_EQ(Shot(*button).pixel(inside), qRgb(200, 0, 0));
    Release(button, inside);
}

// With two icons on a push button the second is shown at rest and the first while the pointer is
// over it, along with the hover background and a raised border.
TEST_F(IconButtonTest, FlatButtonHoversUnderThePointer)
{
    CIconButton* button = Make(kPushButton);
    button->SetColour(CIconButton::HoverBackground, Rgb(200, 0, 0));
    button->SetColour(CIconButton::NormalBackground, Rgb(0, 200, 0));
    button->SetIcons(191, 32, 32, 193, 32, 32);
    const QPoint corner(2, 2);

    EXPECT_TRUE(DrawnAt(Shot(*button), IconOver(193, QColor(0, 200, 0)), {24, 8}));
    Move(button, {40, 24});
    ASSERT_TRUE(button->IsHovering());
    QImage shot = Shot(*button);
    EXPECT_EQ(shot.pixel(corner), qRgb(200, 0, 0));
    EXPECT_EQ(shot.pixel(0, 0), Light()); // raised border while hovering
    EXPECT_TRUE(DrawnAt(shot, IconOver(191, QColor(200, 0, 0)), {24, 8}));

    // The pointer here exists only as events sent by hand, so its leaving has to be sent as well.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_FALSE(button->IsHovering());
    shot = Shot(*button);
    EXPECT_EQ(shot.pixel(corner), qRgb(0, 200, 0));
    EXPECT_EQ(shot.pixel(0, 0), qRgb(0, 200, 0)); // flat: no border at rest
}

// On a check box the second icon means unticked, not resting, so hovering must not swap it for the
// first. Without a caption the 16-pixel icon is centred at (32, 16).
TEST_F(IconButtonTest, HoveringCheckBoxKeepsTheIconOfItsCheckState)
{
    CIconButton* box = Make(kAutoCheckBox);
    box->SetIcons(149, 16, 16, 148, 16, 16);
    Move(box, {40, 24});
    ASSERT_TRUE(box->IsHovering());
    EXPECT_TRUE(DrawnAt(Shot(*box), IconOver(148, Qt::white), {32, 16}));
}

// Three moves that must not start the hover: with the pen held down, over a bordered button, and
// at x = 200, past the right edge of an 80-pixel button.
TEST_F(IconButtonTest, HoverStartsOnlyWhenItShould)
{
    CIconButton* flat = Make(kPushButton);
    // Dragging in with the pen down does not start it.
    Move(flat, {40, 24}, Qt::LeftButton);
    EXPECT_FALSE(flat->IsHovering());
    // A bordered button never hovers.
    CIconButton* bordered = Make(kPushButton, {100, 10, 80, 48});
    bordered->SetFlat(false);
    Move(bordered, {40, 24});
    EXPECT_FALSE(bordered->IsHovering());
    // Outside the button's rectangle (the pointer is grabbed elsewhere).
    Move(flat, {200, 24});
    EXPECT_FALSE(flat->IsHovering());
}

// The pointer does not leave either button here. Losing the focus ends the first hover and being
// disabled ends the second.
TEST_F(IconButtonTest, HoverEndsOnFocusLossAndDisabling)
{
    CIconButton* first = Make(kPushButton, {10, 10, 80, 48});
    CIconButton* second = Make(kPushButton, {100, 10, 80, 48});
    ShowActive();
    first->setFocus();
    Move(first, {40, 24});
    ASSERT_TRUE(first->IsHovering());
    second->setFocus();
    EXPECT_FALSE(first->IsHovering());

    Move(second, {40, 24});
    ASSERT_TRUE(second->IsHovering());
    second->setEnabled(false);
    EXPECT_FALSE(second->IsHovering());
}

TEST_F(IconButtonTest, HoverEndsWhenAnotherWindowBecomesActive)
{
    CIconButton* button = Make(kPushButton);
    button->SetColour(CIconButton::HoverBackground, Rgb(200, 0, 0));
    button->setFocusPolicy(Qt::NoFocus); // so only the deactivation can end it
    ShowActive();
    Move(button, {40, 24});
    ASSERT_TRUE(button->IsHovering());

    QWidget other;
    Activate(other);
    EXPECT_FALSE(button->IsHovering());
    EXPECT_EQ(Shot(*button).pixel(40, 24), qRgb(255, 255, 255));
}

} // namespace

// --- CMenuFrame ------------------------------------------------------------

namespace {

// A screen painted through its frame, as the menu is.
class FramedScreen : public QWidget, public IFrameBackground {
public:
    // Promises Qt that paintEvent() covers every pixel, so the area is not cleared beforehand. The
    // frame therefore has to paint the whole of it.
    FramedScreen() { setAttribute(Qt::WA_OpaquePaintEvent); }
    BitmapSlot background;
    CMenuFrame frame{*this, *this};

    // A constant number tells the frame that the picture stays the same, so the tests set
    // `background` once, before the first paint, and leave it alone.
    quint64 BackgroundGeneration() const override { return 1; }
    BitmapSlot BackgroundPicture() override
    {
        ++backgroundAsked;
        return background;
    }
    // Counts how often the frame fetches the whole background, which is how a test sees whether a
    // change was drawn from the kept pieces instead.
    int backgroundAsked = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        frame.Paint(painter);
        // The frame is told which area has reached the screen after it was painted.
        frame.ScreenPainted(event->region());
    }
};

} // namespace

// The first paint draws the menu straight onto the screen; the frame, made
// once the event loop is back, holds the very same picture, and so do the
// copies painted from it afterwards.
TEST(MenuFrame, FirstPaintIsDrawnStraightAndTheFrameFollowsIt)
{
    // Compares four pictures of one screen: the buttons drawing themselves, the first paint
    // through the frame, the frame itself and a later copy of it. The first two buttons overlap
    // from (50, 30) to (69, 49), so the drawing order counts too.
    FramedScreen screen;
    screen.setFixedSize(200, 100);
    screen.background = SlotOf(MenuBackground({200, 100}));
    QImage picture = Gradient({50, 30});
    // The automatic key is taken from the top-left pixel, so this makes white the transparent
    // colour.
    picture.setPixel(0, 0, qRgb(255, 255, 255));
    const QRect places[] = {{10, 10, 60, 40}, {50, 30, 60, 40}, {120, 50, 70, 30}};
    std::vector<CSkinButton*> buttons;
    for (const QRect& place : places) {
        auto* button = new CSkinButton(&screen);
        button->setGeometry(place);
        button->SetBackgroundPicture(screen.background);
        button->SetUpPicture(SlotOf(picture));
        button->SetKeyColour(AutoKeyColour);
        buttons.push_back(button);
    }
    buttons[2]->SetTextMode(true);
    buttons[2]->SetCaptionHidden(false);
    buttons[2]->setText(QStringLiteral("12:34"));
    // Drawn button by button, each on its own.
    const QImage expected = Shot(screen);
    for (CSkinButton* button : buttons)
        button->SetComposedInto(&screen.frame);

    const QImage first = Shot(screen);
    EXPECT_EQ(first, expected) << "the first paint, drawn straight";
    // The frame is made only when the event loop runs, so its content cannot be checked before
    // this.
    QCoreApplication::processEvents();
    EXPECT_EQ(screen.frame.Current().convertToFormat(QImage::Format_RGB32), expected) << "the frame made after it";
    EXPECT_EQ(Shot(screen), expected) << "a copy of the frame";
    EXPECT_TRUE(screen.frame.Update().isEmpty()) << "nothing left to redraw";
}

// Buttons drawn one by one over the background, each from its own slots.
QImage DrawnOneByOne(const BitmapSlot& background, const std::vector<CSkinButton*>& buttons)
{
    // A reference picture made without the frame: buttons are laid over a copy of the background
    // in the vector's order, so a later one covers an earlier one, as child widgets made in that
    // order do.
    QImage image = background->copy();
    QPainter painter(&image);
    for (const CSkinButton* button : buttons) {
        painter.save();
        // The clip comes before the shift because geometry() is in screen coordinates, while
        // Draw() paints from the button's own top left corner. save() and restore() keep both from
        // reaching the next button.
        painter.setClipRect(button->geometry());
        painter.translate(button->pos());
        button->Draw(painter);
        painter.restore();
    }
    return image;
}

// A text button whose text or press changes is drawn over the piece of the
// background kept under it: the frame does not ask for the whole
// background, and shows what drawing every button anew would.
TEST(MenuFrame, TextButtonsChangeOverTheirPieceOfTheBackground)
{
    FramedScreen screen;
    screen.setFixedSize(200, 100);
    screen.background = SlotOf(MenuBackground({200, 100}));
    std::vector<CSkinButton*> buttons;
    // None of the three overlap: the first ends at column 69 and the text buttons start at 90, on
    // rows 20 to 43 and 60 to 83. That is what allows a text change to be drawn from the piece
    // kept under it.
    for (const QRect& place : {QRect(10, 10, 60, 40), QRect(90, 20, 90, 24), QRect(90, 60, 90, 24)}) {
        auto* button = new CSkinButton(&screen);
        button->setGeometry(place);
        button->SetBackgroundPicture(screen.background);
        buttons.push_back(button);
    }
    buttons[0]->SetUpPicture(SlotOf(Gradient({50, 30})));
    for (CSkinButton* text : {buttons[1], buttons[2]}) {
        text->SetTextMode(true);
        text->SetCaptionHidden(false);
        text->SetTextColour(0x0000FF);
    }
    for (CSkinButton* button : buttons)
        button->SetComposedInto(&screen.frame);
    // Builds the frame for the first time, which may fetch the background. The count taken after
    // it is the mark that the steps below must not pass.
    screen.frame.Update();
    const int asked = screen.backgroundAsked;

    // The steps build on one another: the texts of earlier ones are still there later, and the
    // button pressed in one is let go in the next. Their order matters.
    const struct {
        const char* name;
        std::function<void()> step;
    } steps[] = {
        {"a text", [&] { buttons[1]->setText(QStringLiteral("AM 10:00:00")); }},
        {"another text", [&] { buttons[1]->setText(QStringLiteral("AM 10:00:01")); }},
        {"two texts", [&] {
             buttons[1]->setText(QStringLiteral("PM 1:02:03"));
             buttons[2]->setText(QStringLiteral("2026.12.22"));
         }},
        {"a text button held down", [&] { Press(buttons[2], QPoint(5, 5)); }},
        {"released", [&] { Release(buttons[2], QPoint(-5, -5)); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.step();
        screen.frame.Update();
        EXPECT_EQ(screen.backgroundAsked, asked) << "drawn without the whole background";
        EXPECT_EQ(screen.frame.Current(), DrawnOneByOne(screen.background, buttons));
    }
    // A text button over another button is drawn with the whole background.
    buttons[2]->move(20, 30);
    // The moved button now spans columns 20 to 109 and rows 30 to 53, over parts of both others,
    // so the area under it is no longer plain background.
    screen.frame.Update();
    buttons[2]->setText(QStringLiteral("over"));
    screen.frame.Update();
    // The count is compared with the mark from before the move, so a fetch during either of the
    // two updates satisfies it.
    EXPECT_GT(screen.backgroundAsked, asked);
    EXPECT_EQ(screen.frame.Current(), DrawnOneByOne(screen.background, buttons));
}
