// The settings sheet reached from the real menu's tools button through the
// launcher's own screens entry: a new skin chosen and saved shows at once
// and the file keeps every other entry; Return changes nothing; the edit
// box starts skin edit mode.

#include "RecordingScreens.h"
#include "test_ini_entries.h"
#include "test_settings_helpers.h"

#include "mainscreen/MainMenuDlg.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"

#include <QImage>

using namespace settingstest;

namespace {

constexpr int kToolsButton = 1039; // "ButtonSmall5", CONFIG

// The menu's screens as tests record them, except the settings sheet,
// which is the launcher's own entry.
class ScreensWithSheet : public RecordingMenuScreens {
public:
    // The base is called first so that the opening is recorded like that of the menu's other
    // screens, and its own result is dropped. The real sheet then runs to its end inside the
    // second call, so lastOutcome is filled in only once the sheet has closed. The menu gets that
    // same outcome back and acts on it.
    SettingsSheetOutcome RunSettingsSheet(QWidget* owner, IMenuSkinView& skin) override
    {
        RecordingMenuScreens::RunSettingsSheet(owner, skin);
        lastOutcome = app.RunSettingsSheet(owner, skin);
        return lastOutcome;
    }
    SettingsSheetOutcome lastOutcome;

private:
    CAppScreens app;
};

// The two skins differ only in the plain colour of their background, so one pixel of the menu's
// held background tells which skin is in use. The clock is set at construction and stands before
// the screens in declaration order, so the time is already fixed when a test builds its menu.
class SheetFromMenu : public SheetTest {
protected:
    SheetFromMenu() : clock(QDateTime(QDate(2026, 3, 4), QTime(10, 0)))
    {
        SkinWithBackground(QStringLiteral("Default"), QColor(200, 30, 30));
        SkinWithBackground(QStringLiteral("Daylight"), QColor(240, 220, 90));
    }
    // The ini names the picture without a path, so both files go into the skin's own folder. A
    // failed ASSERT leaves this helper only; the fixture's constructor would still go on.
    void SkinWithBackground(const QString& name, QColor colour)
    {
        const QString folder = kSkinRoot + name + QStringLiteral("\\");
        device.write(folder + QStringLiteral("skin800x480.ini"), "[Background]\r\nImageFile=bg_main.png\r\n");
        // The picture is smaller than the 800x480 in the ini's name. The tests read the pixel at
        // 400,240, which lies outside 80x48, so the background the menu holds has to be larger
        // than the file. One flat colour keeps the expected value the same wherever the pixel
        // falls.
        QImage image(80, 48, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(device.host(folder + QStringLiteral("bg_main.png")), "PNG"));
    }
    // Runs the menu, touches the tools button and drives the sheet.
    void Run(const std::function<void(CSettingsSheetDlg&)>& sheetSteps, const std::function<void(CMainMenuDlg&)>& after)
    {
        // The driver is called for each dialog shown, first for the menu. Pressing the tools
        // button there opens the sheet, so the driver is entered a second time, with the sheet,
        // before that press returns. This is why the sheet steps run before the after steps
        // although the menu is shown first, and why the outcome is known by then.
        CMainMenuDlg menu(screens);
        platform::ScopedModalDriver driver([&](CDialog& shown) {
            if (auto* sheet = dynamic_cast<CSettingsSheetDlg*>(&shown)) {
                EXPECT_EQ(sheet->parentWidget(), &menu);
                sheetSteps(*sheet);
                // A step that stops early or a refused save leaves the sheet open; cancelling it
                // lets the press in the menu return.
                if (sheet->isVisible())
                    platform::PressControl(*sheet, IDCANCEL);
                return;
            }
            ASSERT_EQ(&shown, &menu);
            ASSERT_TRUE(platform::PressControl(menu, kToolsButton));
            after(menu);
            // Ends the menu's modal loop so that DoModal returns. Nothing here reads the result
            // value.
            menu.EndDialog(99);
        });
        menu.DoModal();
    }

    platform::ManualClock clock;
    ScreensWithSheet screens;
};

const QByteArray kStart = Lines({
    "[Main]", "AutoRun=N", "GpsPort=COM4:", "", "[Skin]", "SkinName=Default", "BgndAutoChange=N", "", "[Etc]",
    "CalibrationData=510,521 232,765", "메모=그대로", "",
});

} // namespace

TEST_F(SheetFromMenu, ASkinChosenAndSavedShowsAtOnceAndTheFileKeepsEveryOtherEntry)
{
    // The last entry has a Korean key and value. Encoding the text to code page 949 makes the save
    // carry bytes beyond ASCII through a read and a rewrite.
    Config(platform::codepage::Encode(QString::fromUtf8(kStart), 949));
    const IniEntries before = ReadIniEntries(ConfigFile());
    Run(
        [&](CSettingsSheetDlg& sheet) {
            TouchTab(sheet, 5);
            QComboBox& skins = ListOf(sheet.Page(SettingsPage::Skin), CSkinPage::kSkinList);
            ASSERT_EQ(skins.currentText(), QStringLiteral("Default"));
            skins.setCurrentIndex(skins.findText(QStringLiteral("Daylight")));
            platform::PressControl(sheet, IDOK);
        },
        [&](CMainMenuDlg& menu) {
            EXPECT_TRUE(screens.lastOutcome.saved);
            EXPECT_FALSE(screens.lastOutcome.editRequested);
            EXPECT_EQ(menu.Skin().SkinFolder(), kSkinRoot + QStringLiteral("Daylight\\"));
            EXPECT_EQ(menu.Skin().HeldBackground()->pixelColor(400, 240), QColor(240, 220, 90)) << "the new skin's background";
            EXPECT_FALSE(menu.Skin().InEditMode());
        });
    // Each entry that is checked is also taken out of this copy, so whatever is left at the end is
    // an entry nobody expected.
    IniEntries after = ReadIniEntries(ConfigFile());
    EXPECT_EQ(TakeIniEntry(after, "Skin", "SkinName"), "Daylight");
    // Every entry the file held before stays as it was, except the name.
    for (const auto& [section, entries] : before) {
        for (const auto& [key, value] : entries) {
            if (key == "SkinName")
                continue;
            EXPECT_EQ(TakeIniEntry(after, section, key), value) << key.constData();
        }
    }
    // Takes out the keys that the save added because the file had none, such as AutoRunDelay. Keys
    // already taken above are simply not found again, and the result is ignored.
    for (const config::KeyName& name : config::kSheetKeyOrder)
        TakeIniEntry(after, name.section.data(), name.key.data());
    EXPECT_TRUE(after.empty()) << "only the sheet's own keys were added";
}

TEST_F(SheetFromMenu, ReturnKeepsTheSkinAndTheFile)
{
    Config(kStart);
    Run(
        [&](CSettingsSheetDlg& sheet) {
            // The list is changed without touching its tab, so the choice is really pending in the
            // sheet when Return discards it.
            QComboBox& skins = ListOf(sheet.Page(SettingsPage::Skin), CSkinPage::kSkinList);
            skins.setCurrentIndex(skins.findText(QStringLiteral("Daylight")));
            platform::PressControl(sheet, IDCANCEL);
        },
        [&](CMainMenuDlg& menu) {
            EXPECT_FALSE(screens.lastOutcome.saved);
            EXPECT_EQ(menu.Skin().SkinFolder(), kSkinRoot + QStringLiteral("Default\\"));
            EXPECT_EQ(menu.Skin().HeldBackground()->pixelColor(400, 240), QColor(200, 30, 30));
        });
    EXPECT_EQ(ConfigFile(), kStart);
}

TEST_F(SheetFromMenu, TheEditBoxStartsSkinEditModeAfterSave)
{
    Config(kStart);
    Run(
        [&](CSettingsSheetDlg& sheet) {
            TouchTab(sheet, 5);
            platform::PressControl(sheet.Page(SettingsPage::Skin), CSkinPage::kEditBox);
            platform::PressControl(sheet, IDOK);
        },
        [&](CMainMenuDlg& menu) {
            EXPECT_TRUE(screens.lastOutcome.editRequested);
            // The editor is the last screen recorded, so the menu asked for it after the sheet had
            // closed with the request.
            EXPECT_EQ(screens.calls.back(), "SkinEditor");
            EXPECT_TRUE(menu.Skin().InEditMode());
        });
}

TEST_F(SheetFromMenu, TheSunChosenOnTheDayPageShowsItsSkinAtOnceAndSkinNameStays)
{
    Config(platform::codepage::Encode(QString::fromUtf8(kStart), 949));
    // Noon in Seoul.
    clock.SetNow(QDateTime(QDate(2026, 3, 4), QTime(3, 0), Qt::UTC).toLocalTime());
    Run(
        [&](CSettingsSheetDlg& sheet) {
            TouchTab(sheet, 6);
            CSettingsPage& day = sheet.Page(SettingsPage::DayNight);
            // Each entry is picked by its text. One that is missing would give index -1 and clear
            // the list, and the checks below would then fail.
            for (const auto& [list, entry] : {std::pair{CDayNightPage::kMode, "Auto"}, std::pair{CDayNightPage::kDaySkin, "Daylight"},
                                              std::pair{CDayNightPage::kNightSkin, "Default"}})
                ListOf(day, list).setCurrentIndex(ListOf(day, list).findText(QLatin1String(entry)));
            QTest::keyClicks(&day.Control(CDayNightPage::kLatitude), "37.5665");
            QTest::keyClicks(&day.Control(CDayNightPage::kLongitude), "126.9780");
            platform::PressControl(sheet, IDOK);
        },
        [&](CMainMenuDlg& menu) {
            EXPECT_EQ(menu.Skin().SkinFolder(), kSkinRoot + QStringLiteral("Daylight\\"));
            EXPECT_EQ(menu.Skin().HeldBackground()->pixelColor(400, 240), QColor(240, 220, 90)) << "the day skin's background";
            EXPECT_TRUE(menu.HasTimer(kDayNightTimer)) << "waiting for sunset";
        });
    IniEntries entries = ReadIniEntries(ConfigFile());
    // The day page decides which skin is shown without writing it as the chosen name: Daylight is
    // on the screen while the file still says Default.
    EXPECT_EQ(TakeIniEntry(entries, "Skin", "SkinName"), "Default");
    EXPECT_EQ(TakeIniEntry(entries, "DayNight", "Mode"), "Auto");
    // The last zero survives, so the coordinate is kept as the text typed and not as a number
    // written out again.
    EXPECT_EQ(TakeIniEntry(entries, "DayNight", "Longitude"), "126.9780");
    EXPECT_TRUE(messages.shown.empty());
}
