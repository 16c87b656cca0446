// Dialogs laid out for a finger: base units chosen to fit a room, pages
// that take the units of the dialog around them, check boxes and radio
// buttons that take a touch anywhere in their rectangle, spins wider than
// high with their arrows side by side, number edits.

#include "toolkit/Dialog.h"
#include "toolkit/DialogSpin.h"
#include "toolkit/DialogUnits.h"
#include "toolkit/ModalDriver.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using platform::ControlTemplate;
using platform::DialogTemplate;
using platform::DialogUnits;

namespace {

// Builds the smallest template the tests need: one control, reached under id 10 in every dialog
// made here, inside a dialog of 169 x 81 units. The caption is "x" for each kind, so an edit or
// spin carries it too.
DialogTemplate OneControl(int id, const char* kind, QRect rect, QStringList styles = {})
{
    ControlTemplate c;
    c.id = 10;
    c.kind = QLatin1String(kind);
    c.rect = rect;
    c.styles = styles;
    c.caption = QStringLiteral("x");
    DialogTemplate t;
    t.id = id;
    t.size = QSize(169, 81);
    t.controls = {c};
    return t;
}

} // namespace

TEST(FingerDialogs, UnitsToFitAreTheLargestThatFitTheRoom)
{
    // `least` is both the starting horizontal base and the floor that ToFit may return; `base` is
    // the expected result. The vertical base is twice the horizontal one throughout.
    struct FitCase {
        const char* name;
        QSize dialog;
        QSize room;
        int least;
        int base;
    };
    // A width of w units takes w * baseX / 4 pixels, a height h * baseY / 8. For 180 x 117 in 800
    // x 440, base 15/30 gives 675 by about 439 and fits; 16/32 needs 468 in height and does not.
    // In the "width decides" row, base 8 fills the 800 pixels exactly, so touching the edge still
    // counts as fitting.
    const FitCase cases[] = {
        {"settings sheet on 800x480", QSize(180, 117), QSize(800, 440), 6, 15},
        {"settings sheet on 480x272", QSize(180, 117), QSize(480, 250), 3, 8},
        {"width decides", QSize(400, 10), QSize(800, 480), 1, 8},
        {"nothing larger fits", QSize(180, 117), QSize(100, 100), 6, 6},
        {"an empty dialog keeps the least", QSize(0, 0), QSize(800, 480), 6, 6},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DialogUnits units = DialogUnits::ToFit(c.dialog, c.room, DialogUnits{c.least, 2 * c.least});
        EXPECT_EQ(units.baseX, c.base);
        EXPECT_EQ(units.baseY, 2 * c.base);
        // When the floor itself is returned nothing promises a fit: 180 units at base 6 are 270
        // pixels in a room of 100. The bounds are therefore checked only for a base that grew.
        if (c.base > c.least) {
            EXPECT_LE(units.ToPixelsX(c.dialog.width()), c.room.width());
            EXPECT_LE(units.ToPixelsY(c.dialog.height()), c.room.height());
            // One step larger must overflow in at least one direction, which proves the result is
            // the largest and not merely one that fits.
            const DialogUnits next{c.base + 1, 2 * c.base + 2};
            EXPECT_TRUE(next.ToPixelsX(c.dialog.width()) > c.room.width() || next.ToPixelsY(c.dialog.height()) > c.room.height());
        }
    }
}

TEST(FingerDialogs, APageTakesTheUnitsOfTheDialogAroundIt)
{
    platform::SetDialogScreenSize(800, 480);
    DialogTemplate outer = OneControl(9201, "custom", QRect(0, 0, 175, 98));
    outer.size = QSize(180, 117);
    CDialog sheet(outer);
    // Set before Create, so the window is made with these units: 180 * 12 / 4 = 540 and 117 * 24 /
    // 8 = 351.
    sheet.SetUnits(DialogUnits{12, 24});
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(sheet.size(), QSize(540, 351));
    CDialog page(OneControl(9202, "static", QRect(0, 0, 20, 10)));
    ASSERT_TRUE(page.CreateChild(sheet.Control(10), QPoint(0, 0)));
    EXPECT_EQ(page.Units().baseX, 12);
    // The page keeps its own template size, 169 x 81 units, in the sheet's units: 169 * 12 / 4 =
    // 507 and 81 * 24 / 8 = 243. It is not stretched to the 175 x 98 control that holds it.
    EXPECT_EQ(page.size(), QSize(507, 243));
    CDialog alone(OneControl(9203, "static", QRect(0, 0, 20, 10)));
    ASSERT_TRUE(alone.Create());
    EXPECT_EQ(alone.Units().baseX, 6) << "a dialog of its own keeps the screen's units";
}

TEST(FingerDialogs, BoxesAndRadioButtonsTakeATouchAnywhereInTheirRectangle)
{
    platform::SetDialogScreenSize(800, 480);
    for (const char* kind : {"checkbox", "radio"}) {
        SCOPED_TRACE(kind);
        CDialog dialog(OneControl(9204, kind, QRect(5, 5, 120, 20)));
        ASSERT_TRUE(dialog.Create());
        auto& button = dialog.ControlAs<QAbstractButton>(10);
        // Far right of a short caption: beyond the mark and its text.
        QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(button.width() - 3, button.height() / 2));
        EXPECT_TRUE(button.isChecked());
    }
}

TEST(FingerDialogs, ASpinWiderThanHighHasItsArrowsSideBySide)
{
    platform::SetDialogScreenSize(800, 480);
    CDialog wide(OneControl(9205, "spin", QRect(0, 0, 24, 12)));
    ASSERT_TRUE(wide.Create());
    // With base 6/12 both directions scale by 1.5, so 24 x 12 units become 36 x 18 pixels and the
    // shape seen in the template is also the shape on the screen.
    auto& spin = wide.ControlAs<CSpinButtonCtrl>(10);
    const QRect down = spin.DownArrow().geometry();
    const QRect up = spin.UpArrow().geometry();
    EXPECT_EQ(down.left(), 0);
    // QRect::right() is the last column inside the rectangle, hence the + 1 for arrows that touch
    // without a gap or an overlap.
    EXPECT_EQ(up.left(), down.right() + 1) << "the up arrow on the right";
    EXPECT_EQ(up.height(), spin.height());
    EXPECT_EQ(up.width() + down.width(), spin.width());

    CDialog tall(OneControl(9206, "spin", QRect(0, 0, 10, 12)));
    ASSERT_TRUE(tall.Create());
    auto& stacked = tall.ControlAs<CSpinButtonCtrl>(10);
    EXPECT_EQ(stacked.UpArrow().geometry().top(), 0);
    EXPECT_EQ(stacked.DownArrow().geometry().top(), stacked.UpArrow().geometry().bottom() + 1);
}

TEST(FingerDialogs, ANumberEditTakesDigitsFromTheKeyboardAndCentresThem)
{
    platform::SetDialogScreenSize(800, 480);
    CDialog dialog(OneControl(9207, "edit", QRect(0, 0, 40, 12), {QStringLiteral("number")}));
    ASSERT_TRUE(dialog.Create());
    auto& edit = dialog.ControlAs<QLineEdit>(10);
    EXPECT_TRUE(edit.alignment() & Qt::AlignHCenter);
    // Empties the edit so that the typed keys are its whole content, whatever the template's
    // caption put there.
    edit.clear();
    // Each key is judged alone: "x" and "." are dropped and the digits after them still arrive.
    QTest::keyClicks(&edit, "1x2.3");
    EXPECT_EQ(edit.text(), QStringLiteral("123"));
    dialog.SetDlgItemText(10, QStringLiteral("7s"));
    EXPECT_EQ(dialog.GetDlgItemText(10), QStringLiteral("7s")) << "the screen's own text is kept as it is";
}
