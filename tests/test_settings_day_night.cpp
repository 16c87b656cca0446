// The settings sheet's DAY page: the mode words, the two skin lists of the
// installed skins, the fallback place, the section written only when the
// page was changed, and another skin on the skin page switching the sun off.

#include "test_ini_entries.h"
#include "test_settings_helpers.h"

#include "platform/CodePage.h"

#include <QLineEdit>

using namespace settingstest;

namespace {

using D = CDayNightPage;

// A file as the sheet writes it, so an untouched save changes nothing.
const QByteArray kCanonical = Lines({
    "[Main]", "AutoRun=N", "AutoRunDelay=30", "AutoWindow=N", "AutoToolbar=N", "AutoGpsTime=N", "GpsPort=COM2:",
    "GpsSpeed=9600", "", "[Navi]", "Navigation=", "", "[Media]", "MovieSelect=Y", "AutoPlay=Y", "FullScreen=Y",
    "MoviePlayer=", "MusicPlayer=", "", "[Image]", "LogoFile=", "LogoDispTime=7", "RefreshTime=5",
    "DisplayMode=Sequence", "", "[Skin]", "SkinName=Default", "BgndAutoChange=N", "BgndChangeTime=5", "",
});

// Adds to the "Default" skin of the base fixture two more skins and two entries that the skin
// lists have to leave out: the "_background" folder and a plain file. Tests either look at the
// page while the sheet is open or press Save and read the file back through Saved().
class DayPageTest : public SheetTest {
protected:
    DayPageTest()
    {
        for (const char* skin : {"Daylight", "Night Drive", "_background"})
            device.mkdir(kSkinRoot + QString::fromUtf8(skin));
        device.write(kSkinRoot + QStringLiteral("notes.txt"), "not a skin");
    }
    static CSettingsPage& Day(CSettingsSheetDlg& sheet) { return sheet.Page(SettingsPage::DayNight); }
    // Selects an entry by its exact text, without the page's tab having to be touched first. The
    // ASSERT leaves only this helper, not the test that called it, but the failure is still
    // recorded.
    static void Choose(CSettingsSheetDlg& sheet, SettingsPage page, int list, const char* entry)
    {
        QComboBox& box = ListOf(sheet.Page(page), list);
        const int index = box.findText(QString::fromUtf8(entry));
        ASSERT_GE(index, 0) << entry;
        box.setCurrentIndex(index);
    }
    // Reads the file on the device anew, so it shows what was saved and not what the store holds
    // in memory. The test of the switched-off sun relies on a missing key giving a null value.
    QByteArray Saved(const char* section, const char* key) const
    {
        IniEntries entries = ReadIniEntries(ConfigFile());
        return TakeIniEntry(entries, section, key);
    }
};

} // namespace

TEST_F(DayPageTest, ShowsTheModeTheSkinsAndThePlace)
{
    const struct {
        const char* name;
        QByteArray file;
        const char* mode;
        const char* daySkin;
        const char* nightSkin;
        const char* latitude;
    } cases[] = {
        {"no section", QByteArray(), "Off", "", "", ""},
        {"auto in lower case", Lines({"[DayNight]", "Mode=auto", "DaySkin=daylight", "NightSkin=Night Drive",
                                      "Latitude=37.5665", "Longitude=126.9780"}),
         "Auto", "Daylight", "Night Drive", "37.5665"},
        {"an unknown mode and skin", Lines({"[DayNight]", "Mode=sometimes", "DaySkin=Zebra", "Latitude=north"}),
         "Off", "", "", "north"},
        {"a skin named by its start", Lines({"[DayNight]", "Mode=Night", "NightSkin=Night"}), "Night", "", "Night Drive", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the first case this writes an empty file, so the page is seen with its defaults and
        // not with a file that cannot be opened.
        Config(c.file);
        Open([&](CSettingsSheetDlg& sheet) {
            // Tab positions count from 0, so 6 is the seventh tab. The visibility check below
            // proves that it belongs to this page.
            TouchTab(sheet, 6);
            CSettingsPage& day = Day(sheet);
            EXPECT_TRUE(day.isVisible());
            // The words of the file are matched to the entries of the lists: "auto" shows as Auto,
            // "daylight" as Daylight, and the beginning "Night" finds Night Drive. What matches
            // nothing falls back, "sometimes" to Off and "Zebra" to an empty skin.
            EXPECT_EQ(day.GetDlgItemText(D::kMode), QString::fromUtf8(c.mode));
            EXPECT_EQ(day.GetDlgItemText(D::kDaySkin), QString::fromUtf8(c.daySkin));
            EXPECT_EQ(day.GetDlgItemText(D::kNightSkin), QString::fromUtf8(c.nightSkin));
            // The place is shown as the file has it, even when it is no number, as with "north".
            EXPECT_EQ(day.GetDlgItemText(D::kLatitude), QString::fromUtf8(c.latitude));
            QComboBox& modes = ListOf(day, D::kMode);
            EXPECT_EQ(modes.count(), 4);
            for (int list : {D::kDaySkin, D::kNightSkin}) {
                QStringList names;
                for (int i = 0; i < ListOf(day, list).count(); ++i)
                    names << ListOf(day, list).itemText(i);
                // The order is alphabetical, with the base fixture's Default between the two skins
                // added here. The shared background folder and notes.txt must not appear.
                EXPECT_EQ(names, (QStringList{QStringLiteral("Daylight"), QStringLiteral("Default"),
                                              QStringLiteral("Night Drive")}));
            }
        });
    }
}

TEST_F(DayPageTest, UntouchedPageWritesNothingOfItsOwn)
{
    // Each of these lines is spelled unlike what the page would write: a lower-case key and mode,
    // a skin given by its beginning, a comma in the latitude, and a key that the page does not
    // have. Any rewriting of the section would therefore change the bytes.
    const QByteArray withSection =
        kCanonical + Lines({"[DayNight]", "mode=auto", "DaySkin=Day", "Latitude=37,5", "LastLatitude=35.1", ""});
    const struct {
        const char* name;
        QByteArray file;
    } cases[] = {
        {"the sheet's own keys", kCanonical},
        {"a section in its own words", withSection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray text = platform::codepage::Encode(QString::fromUtf8(c.file), 949);
        Config(text);
        ASSERT_EQ(SaveUntouched(), IDOK);
        EXPECT_EQ(ConfigFile(), text);
    }
    // From nothing, the file holds the other pages' keys only.
    QFile::remove(device.host(kConfigPath));
    messages.shown.clear();
    // There is no file now, so saving has to create it. Equality with kCanonical shows that the
    // other pages write their defaults while the untouched page adds no [DayNight] section.
    ASSERT_EQ(SaveUntouched(), IDOK);
    EXPECT_EQ(ConfigFile(), kCanonical);
}

TEST_F(DayPageTest, AChangedPageWritesItsKeysAfterTheOthers)
{
    Config(kCanonical);
    Open([&](CSettingsSheetDlg& sheet) {
        Choose(sheet, SettingsPage::DayNight, D::kMode, "Auto");
        Choose(sheet, SettingsPage::DayNight, D::kNightSkin, "Night Drive");
        // The place fields are empty here, so the typed characters become the whole value. Typing
        // into a filled field would mix with the old text.
        QTest::keyClicks(&Day(sheet).Control(D::kLatitude), "-33.8688");
        QTest::keyClicks(&Day(sheet).Control(D::kLongitude), "151.2093");
        platform::PressControl(sheet, IDOK);
    });
    // One change is enough to write the whole page: fields that nobody touched, such as the day
    // skin and both brightness values, are written as empty keys after the other sections.
    EXPECT_EQ(ConfigFile(), kCanonical + Lines({"[DayNight]", "Mode=Auto", "DaySkin=", "NightSkin=Night Drive",
                                                "Latitude=-33.8688", "Longitude=151.2093", "DayBrightness=",
                                                "NightBrightness=", ""}));

    // Only the place changed: every key of the page is written, the rest of
    // the section stays.
    Config(kCanonical + Lines({"[DayNight]", "Mode=auto", "LastLatitude=35.1"}));
    Open([&](CSettingsSheetDlg& sheet) {
        QTest::keyClicks(&Day(sheet).Control(D::kLatitude), "1");
        platform::PressControl(sheet, IDOK);
    });
    // Although only the latitude was typed, the mode is written too, now in the list's spelling:
    // "auto" has become "Auto". LastLatitude is not a key of the page and has to survive.
    EXPECT_EQ(Saved("DayNight", "Mode"), "Auto");
    EXPECT_EQ(Saved("DayNight", "Latitude"), "1");
    EXPECT_EQ(Saved("DayNight", "LastLatitude"), "35.1");
}

TEST_F(DayPageTest, BrightnessByDayAndNightIsShownAndSavedAsTyped)
{
    // Only the day value is in the file. The night field must start empty, so typing "30" gives
    // exactly that, and the untouched "80" has to come back from the same save.
    Config(kCanonical + Lines({"[DayNight]", "Mode=Auto", "DayBrightness=80"}));
    Open([&](CSettingsSheetDlg& sheet) {
        TouchTab(sheet, 6);
        EXPECT_EQ(Day(sheet).GetDlgItemText(D::kDayBrightness), QStringLiteral("80"));
        EXPECT_EQ(Day(sheet).GetDlgItemText(D::kNightBrightness), QString()) << "none: the brightness is left alone";
        QTest::keyClicks(&Day(sheet).Control(D::kNightBrightness), "30");
        platform::PressControl(sheet, IDOK);
    });
    EXPECT_EQ(Saved("DayNight", "DayBrightness"), "80");
    EXPECT_EQ(Saved("DayNight", "NightBrightness"), "30");
}

TEST_F(DayPageTest, AnotherSkinChosenSwitchesTheSunOffUnlessTheModeWasChosenToo)
{
    // The canonical part names Default as the skin, so choosing Default on the skin page is no
    // change and the mode stays Auto. Choosing Night Drive is one and turns Auto into Off.
    const QByteArray file = kCanonical + Lines({"[DayNight]", "Mode=Auto", "DaySkin=Daylight"});
    const struct {
        const char* name;
        QByteArray file;
        const char* skin;    // chosen on the skin page, or null
        const char* mode;    // chosen on the DAY page, or null
        const char* savedMode; // null: no key
    } cases[] = {
        {"another skin", file, "Night Drive", nullptr, "Off"},
        {"the same skin", file, "Default", nullptr, "Auto"},
        {"another skin and a mode", file, "Night Drive", "Night", "Night"},
        {"another skin without the section", kCanonical, "Night Drive", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Config(c.file);
        Open([&](CSettingsSheetDlg& sheet) {
            // Both choices are made before Save, in this order. In the third case the mode picked
            // by hand, Night, has to win over the switching off caused by the new skin.
            if (c.skin)
                Choose(sheet, SettingsPage::Skin, CSkinPage::kSkinList, c.skin);
            if (c.mode)
                Choose(sheet, SettingsPage::DayNight, D::kMode, c.mode);
            platform::PressControl(sheet, IDOK);
        });
        const QByteArray saved = Saved("DayNight", "Mode");
        // Without a [DayNight] section there is no sun to switch off, and the save must not create
        // the key just to say Off. That is why the check asks for null and not merely for an empty
        // value.
        if (c.savedMode)
            EXPECT_EQ(saved, QByteArray(c.savedMode));
        else
            EXPECT_TRUE(saved.isNull()) << saved.constData();
        // Switching off touches the mode only; the day skin stays stored, so the user's choice is
        // still there when the mode is turned on again.
        EXPECT_EQ(Saved("DayNight", "DaySkin"), c.savedMode ? QByteArray("Daylight") : QByteArray());
    }
}
