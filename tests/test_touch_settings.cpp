// The settings sheet at 800 x 480 through a touch screen: tabs switched by a
// tap, a spin arrow held down, a drop-down list opened and chosen by touch.

#include "test_ini_entries.h"
#include "test_settings_helpers.h"

#include "TouchScreen.h"

#include "platform/Clock.h"
#include "toolkit/DialogSpin.h"

#include <QAbstractItemView>

using namespace settingstest;

namespace {

QByteArray SavedValue(const QByteArray& file, const char* section, const char* key)
{
    IniEntries entries = ReadIniEntries(file);
    return TakeIniEntry(entries, section, key);
}

QTabBar& TabsOf(CSettingsSheetDlg& sheet)
{
    return sheet.ControlAs<CTabCtrl>(CSettingsSheetDlg::kTabs).Bar();
}

void TapTab(CSettingsSheetDlg& sheet, int index)
{
    touch::Tap(TabsOf(sheet), TabsOf(sheet).tabRect(index).center());
}

class SheetTouchTest : public SheetTest {
protected:
    platform::ManualClock clock;
};

TEST_F(SheetTouchTest, ATappedTabShowsItsPage)
{
    Open([&](CSettingsSheetDlg& sheet) {
        ASSERT_TRUE(sheet.Page(SettingsPage::About).isVisible());
        TapTab(sheet, 1);
        EXPECT_TRUE(sheet.Page(SettingsPage::General).isVisible());
        EXPECT_FALSE(sheet.Page(SettingsPage::About).isVisible());
        TapTab(sheet, 4);
        EXPECT_TRUE(sheet.Page(SettingsPage::Logo).isVisible());
        EXPECT_FALSE(sheet.Page(SettingsPage::General).isVisible());
        // A finger that slides along the strip switches where it landed.
        touch::Drag(TabsOf(sheet), TabsOf(sheet).tabRect(5).center(), TabsOf(sheet).tabRect(5).center() + QPoint(6, 3));
        EXPECT_TRUE(sheet.Page(SettingsPage::Skin).isVisible());
        EXPECT_EQ(sheet.ControlAs<CTabCtrl>(CSettingsSheetDlg::kTabs).GetCurSel(), 5);
    });
}

// An arrow steps as the finger lands and keeps stepping while it is held:
// after 300 ms, then every 100 ms; the lift, or a slide off the arrow,
// stops it.
TEST_F(SheetTouchTest, ASpinArrowHeldDownKeepsStepping)
{
    Config(Lines({"[Main]", "AutoRun=NAVI", "AutoRunDelay=30"}));
    Open([&](CSettingsSheetDlg& sheet) {
        TapTab(sheet, 1);
        CSettingsPage& page = sheet.Page(SettingsPage::General);
        auto& spin = page.ControlAs<CSpinButtonCtrl>(CGeneralPage::kDelaySpin);
        const auto shown = [&] { return page.GetDlgItemText(CGeneralPage::kDelayEdit); };
        QAbstractButton& up = spin.UpArrow();
        QAbstractButton& down = spin.DownArrow();

        touch::Down(up, up.rect().center());
        EXPECT_EQ(shown(), QStringLiteral("31")) << "the step comes as the finger lands";
        clock.Advance(299);
        EXPECT_EQ(shown(), QStringLiteral("31"));
        clock.Advance(1);
        EXPECT_EQ(shown(), QStringLiteral("32"));
        clock.Advance(1000);
        EXPECT_EQ(shown(), QStringLiteral("42"));
        touch::Up();
        clock.Advance(1000);
        EXPECT_EQ(shown(), QStringLiteral("42"));
        EXPECT_EQ(clock.ActiveTimers(), 0);

        touch::Down(down, down.rect().center());
        clock.Advance(500);
        EXPECT_EQ(shown(), QStringLiteral("38"));
        touch::MoveTo(down, down.rect().center() + QPoint(0, 4 * down.height()));
        clock.Advance(1000);
        EXPECT_EQ(shown(), QStringLiteral("38")) << "a finger slid off the arrow steps no more";
        touch::Up();
        EXPECT_EQ(spin.GetPos(), 38);
        platform::PressControl(sheet, IDOK);
    });
    EXPECT_EQ(SavedValue(ConfigFile(), "Main", "AutoRunDelay"), "38");
}

TEST_F(SheetTouchTest, HeldAtTheEndOfTheRangeTheSpinStaysThere)
{
    Config(Lines({"[Image]", "LogoDispTime=58"}));
    Open([&](CSettingsSheetDlg& sheet) {
        TapTab(sheet, 4);
        CSettingsPage& page = sheet.Page(SettingsPage::Logo);
        QAbstractButton& up = page.ControlAs<CSpinButtonCtrl>(CLogoPage::kLogoDispSpin).UpArrow();
        touch::Down(up, up.rect().center());
        clock.Advance(2000);
        touch::Up();
        EXPECT_EQ(page.GetDlgItemText(CLogoPage::kLogoDispEdit), QStringLiteral("60"));
    });
}

// A tap opens the list; a tap on an entry chooses it and closes the list.
// The lift of the finger that opened it chooses nothing, even where the
// list lies under it.
TEST_F(SheetTouchTest, ADropDownListIsOpenedAndChosenByTouch)
{
    for (const char* folder : {"Daylight", "Night"})
        device.mkdir(kSkinRoot + QString::fromLatin1(folder));
    Config(Lines({"[Skin]", "SkinName=Default"}));
    Open([&](CSettingsSheetDlg& sheet) {
        TapTab(sheet, 5);
        QComboBox& list = ListOf(sheet.Page(SettingsPage::Skin), CSkinPage::kSkinList);
        ASSERT_EQ(list.currentText(), QStringLiteral("Default"));
        touch::Tap(list);
        QAbstractItemView& entries = *list.view();
        ASSERT_TRUE(entries.isVisible()) << "the list opens";
        EXPECT_EQ(list.currentText(), QStringLiteral("Default"));
        const QModelIndex night = entries.model()->index(list.findText(QStringLiteral("Night")), 0);
        touch::Tap(*entries.viewport(), entries.visualRect(night).center());
        EXPECT_FALSE(entries.isVisible()) << "the list closes with the choice";
        EXPECT_EQ(list.currentText(), QStringLiteral("Night"));
        platform::PressControl(sheet, IDOK);
    });
    EXPECT_EQ(SavedValue(ConfigFile(), "Skin", "SkinName"), "Night");
}

} // namespace
