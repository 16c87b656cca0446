// Skin edit mode at 800 x 480 through a touch screen: a finger that lands
// on a menu button and slides a little opens that button's layout editor,
// whose arrows move the button by touch; one that slides off the button
// opens nothing and leaves it where it was. The menu has no dragging of
// its own: a button is moved in the editor's steps.

#include "skineditor_fixture.h"

#include "TouchScreen.h"

#include "mainscreen/SkinOrder.h"

using namespace skineditor_test;

namespace {

QWidget& ButtonOf(CMainMenuDlg& menu, const QString& section)
{
    return menu.Control(SkinButtons()[SkinIndexOfSection(section)].controlId);
}

class EditModeTouchTest : public SkinEditorTest {
protected:
    // Drags across the button of section from its middle by `slide`, with
    // the steps run in the layout editor if one opens. False when none did.
    static bool DragWithEditor(CMainMenuDlg& menu, const QString& section, QPoint slide,
                               const std::function<void(CButtonLayoutDlg&)>& steps)
    {
        QWidget& button = ButtonOf(menu, section);
        const QPoint middle = button.rect().center();
        return WithLayoutEditorAfter([&] { touch::Drag(button, middle, middle + slide); }, steps);
    }
};

TEST_F(EditModeTouchTest, AFingerSlidingOnAButtonOpensItsEditorAndTheEditorMovesItByTouch)
{
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        touch::Tap(ButtonOf(menu, QStringLiteral("ButtonSmall5"))); // CONFIG, saved with the edit box ticked
        ASSERT_NE(menu.findChild<CSkinPropsDlg*>(), nullptr) << "edit mode";
        QWidget& large = ButtonOf(menu, QStringLiteral("ButtonLarge2"));
        const QRect before = large.geometry();
        ASSERT_EQ(before, kSkinRects[2]);
        screens.calls.clear();

        const bool opened = DragWithEditor(menu, QStringLiteral("ButtonLarge2"), {10, 6}, [&](CButtonLayoutDlg& editor) {
            touch::Tap(editor.Control(kLayoutMoveRight));
            touch::Tap(editor.Control(kLayoutMoveRight));
            touch::Tap(editor.Control(kLayoutMoveDown));
            touch::Tap(editor.Control(IDOK));
            EXPECT_FALSE(editor.isVisible()) << "Save closes the editor";
        });
        EXPECT_TRUE(opened);
        EXPECT_EQ(screens.calls, (std::vector<std::string>{"LayoutEditor ButtonLarge2"}));
        EXPECT_EQ(large.geometry(), before.translated(20, 10)) << "moved in the editor's steps, not by the drag";
    });
}

TEST_F(EditModeTouchTest, AFingerSlidingOffAButtonOpensNothingAndMovesNothing)
{
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        touch::Tap(ButtonOf(menu, QStringLiteral("ButtonSmall5")));
        ASSERT_NE(menu.findChild<CSkinPropsDlg*>(), nullptr);
        screens.calls.clear();
        for (const QPoint slide : {QPoint(0, -120), QPoint(200, 0)}) {
            EXPECT_FALSE(DragWithEditor(menu, QStringLiteral("ButtonLarge2"), slide, [](CButtonLayoutDlg&) {}));
            EXPECT_EQ(ButtonOf(menu, QStringLiteral("ButtonLarge2")).geometry(), kSkinRects[2]);
        }
        EXPECT_TRUE(screens.calls.empty());
    });
}

} // namespace
