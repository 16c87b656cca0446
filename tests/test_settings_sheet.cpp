// The settings sheet through its controls by id: opening, switching pages,
// the load of each key and its save, the file it writes (from nothing, over
// a file with keys it does not show, over a file it cannot replace), the
// registry mirror of the GPS port, Return, and the edit request.

#include "test_ini_entries.h"
#include "test_settings_helpers.h"

#include "core/ConfigKeys.h"
#include "platform/CodePage.h"
#include "toolkit/DialogSpin.h"
#include "platform/Registry.h"
#include "resources/Texts.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>

using namespace settingstest;

namespace {

// The tests read the value back under this path, so it has to match the key the sheet writes
// letter for letter, odd spelling included.
const QString kGpsKey = QStringLiteral("\\Software\\VGPS\\VisualGPSce\\Serial Port Commmunications");

// A complete file as the sheet itself writes it, so that saving it
// untouched changes nothing.
const QByteArray kCanonical = Lines({
    "[Main]", "AutoRun=NAVI", "AutoRunDelay=12", "AutoWindow=Y", "AutoToolbar=N", "AutoGpsTime=Y", "GpsPort=COM3:",
    "GpsSpeed=4800", "", "[Navi]", "Navigation=\\Storage Card\\Navi\\navi.exe", "", "[Media]", "MovieSelect=Y",
    "AutoPlay=N", "FullScreen=Y", "MoviePlayer=\\Storage Card\\Players\\movie.exe",
    "MusicPlayer=\\Storage Card\\Players\\music.exe", "", "[Image]", "LogoFile=\\Storage Card\\VornDek\\logo.bmp",
    "LogoDispTime=9", "RefreshTime=3", "DisplayMode=Random", "", "[Skin]", "SkinName=Default", "BgndAutoChange=Y",
    "BgndChangeTime=10", "",
});

// Finds the first entry of a key in a copy of the file's bytes. Tests that ask for several keys
// read the file once and pass it in, so all answers come from the same save.
QByteArray SavedValue(const QByteArray& file, const char* section, const char* key)
{
    IniEntries entries = ReadIniEntries(file);
    return TakeIniEntry(entries, section, key);
}

} // namespace

// The labels, the page order and the template numbers are three parallel lists with the tab's
// index as the common key. The same index is what TouchTab takes in the other tests, so a page
// moved here moves there too: 1 is General, 4 is Logo, 5 is Skin and 6 is DayNight.
TEST_F(SheetTest, OpensOnTheAboutPageWithTheVersionLineAndEveryPageInsideTheTabs)
{
    Config(kCanonical);
    Open([&](CSettingsSheetDlg& sheet) {
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Vorn Dek 2"));
        auto& tabs = sheet.ControlAs<CTabCtrl>(CSettingsSheetDlg::kTabs);
        ASSERT_EQ(tabs.GetItemCount(), 7);
        const char* texts[] = {"VornDek", "GEN", "NAVI", "MP3", "LOG", "SKN", "DAY"};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(tabs.GetItemText(i), QLatin1String(texts[i]));
        EXPECT_EQ(tabs.GetCurSel(), 0);
        const SettingsPage order[] = {SettingsPage::About, SettingsPage::General, SettingsPage::Navigation,
                                      SettingsPage::Media, SettingsPage::Logo, SettingsPage::Skin,
                                      SettingsPage::DayNight};
        const int templates[] = {247, 178, 203, 180, 181, 216, 217};
        for (int i = 0; i < 7; ++i) {
            CSettingsPage& page = sheet.Page(order[i]);
            EXPECT_EQ(page.TemplateId(), templates[i]);
            // The pages are children of the tab control, so their geometry is in its coordinates
            // and can be compared with its display area directly.
            EXPECT_EQ(page.parentWidget(), &tabs);
            EXPECT_TRUE(tabs.DisplayArea().contains(page.geometry())) << "page " << i << " below the tabs";
            // All pages exist from the start, and showing one is a matter of visibility. That is
            // why other tests may read or change a page whose tab was never touched.
            EXPECT_EQ(page.isVisible(), i == 0) << "page " << i;
        }
        CSettingsPage& about = sheet.Page(SettingsPage::About);
        EXPECT_EQ(about.GetDlgItemText(CAboutPage::kVersionLine), QString::fromUtf8("버젼 : VornDek Ver 2.0d(2007.03.04)"));
        EXPECT_FALSE(about.ControlAs<QLabel>(CAboutPage::kLogoPicture).pixmap().isNull());
    });
}

TEST_F(SheetTest, TouchedTabsShowTheirPagesAndKeepWhatWasTyped)
{
    Config(kCanonical);
    Open([&](CSettingsSheetDlg& sheet) {
        CSettingsPage& general = sheet.Page(SettingsPage::General);
        CSettingsPage& logo = sheet.Page(SettingsPage::Logo);
        TouchTab(sheet, 1);
        EXPECT_TRUE(general.isVisible());
        EXPECT_FALSE(sheet.Page(SettingsPage::About).isVisible());
        // The edit is not cleared first, so the key goes behind the stored 12 and gives 125.
        QTest::keyClicks(&general.Control(CGeneralPage::kDelayEdit), "5");
        EXPECT_EQ(general.GetDlgItemText(CGeneralPage::kDelayEdit), QStringLiteral("125"));
        TouchTab(sheet, 4);
        EXPECT_FALSE(general.isVisible());
        EXPECT_TRUE(logo.isVisible());
        // Going back shows the same page object again. A page that loaded its values anew on being
        // shown would display 12 here and lose the typed digit.
        TouchTab(sheet, 1);
        EXPECT_TRUE(general.isVisible());
        EXPECT_FALSE(logo.isVisible());
        EXPECT_EQ(general.GetDlgItemText(CGeneralPage::kDelayEdit), QStringLiteral("125"));
        platform::PressControl(sheet, IDOK);
    });
    EXPECT_EQ(SavedValue(ConfigFile(), "Main", "AutoRunDelay"), "125");
}

// Each stored value as the sheet shows it and as an untouched Save writes it.
struct LoadCase {
    const char* name;
    // The whole file for the case. An empty one stands for a file without the key, which is not
    // the same as a key with an empty value.
    QByteArray file;
    SettingsPage page;
    int control;
    const char* shown;   // the control's text, or "ticked" / "clear" for a box
    const char* section;
    const char* key;
    const char* saved;
};

TEST_F(SheetTest, EachValueIsShownAndSavedAsTheSheetReadsIt)
{
    using P = SettingsPage;
    // Most odd values fall back to a default, but not all in the same way. The general page's
    // flags are on only for Y in either case, so yes counts as off, while an odd word for
    // FullScreen leaves it on. Ports outside the eight become COM2: and unknown speeds 9600. An
    // empty delay becomes 30 while 15s is kept as text. A missing interval becomes 5, but an empty
    // or unlisted one selects nothing and is saved empty. Interval 1 must select 1 and not 10,
    // which begins with it.
    const LoadCase cases[] = {
        {"navi in lower case", Lines({"[Main]", "AutoRun=navi"}), P::General, CGeneralPage::kAutoRunNavigation, "ticked", "Main", "AutoRun", "NAVI"},
        {"image", Lines({"[Main]", "AutoRun=Image"}), P::General, CGeneralPage::kAutoRunLogo, "ticked", "Main", "AutoRun", "IMAGE"},
        {"no automatic start", Lines({"[Main]", "AutoRun=yes"}), P::General, CGeneralPage::kAutoRunNavigation, "clear", "Main", "AutoRun", "N"},
        {"empty delay", Lines({"[Main]", "AutoRunDelay="}), P::General, CGeneralPage::kDelayEdit, "30", "Main", "AutoRunDelay", "30"},
        {"delay kept as text", Lines({"[Main]", "AutoRunDelay=15s"}), P::General, CGeneralPage::kDelayEdit, "15s", "Main", "AutoRunDelay", "15s"},
        {"flag y", Lines({"[Main]", "AutoWindow=y"}), P::General, CGeneralPage::kAutoWindow, "ticked", "Main", "AutoWindow", "Y"},
        {"flag yes is off", Lines({"[Main]", "AutoToolbar=yes"}), P::General, CGeneralPage::kAutoToolbar, "clear", "Main", "AutoToolbar", "N"},
        {"port beyond eight", Lines({"[Main]", "GpsPort=COM9:"}), P::General, CGeneralPage::kGpsPort, "COM2:", "Main", "GpsPort", "COM2:"},
        {"port in lower case", Lines({"[Main]", "GpsPort=com5:"}), P::General, CGeneralPage::kGpsPort, "COM5:", "Main", "GpsPort", "COM5:"},
        {"unknown speed", Lines({"[Main]", "GpsSpeed=300"}), P::General, CGeneralPage::kGpsSpeed, "9600", "Main", "GpsSpeed", "9600"},
        {"speed", Lines({"[Main]", "GpsSpeed=19200"}), P::General, CGeneralPage::kGpsSpeed, "19200", "Main", "GpsSpeed", "19200"},
        {"Korean path", Lines({"[Navi]", "Navigation=\\저장소 카드\\내비\\navi.exe"}), P::Navigation, CNaviSoftPage::kPath,
         "\\Storage Card\\내비\\navi.exe", "Navi", "Navigation", "\\Storage Card\\내비\\navi.exe"},
        {"missing play list flag", QByteArray(), P::Media, CMediaPage::kPlayList, "ticked", "Media", "MovieSelect", "Y"},
        {"play list off", Lines({"[Media]", "MovieSelect=n"}), P::Media, CMediaPage::kPlayList, "clear", "Media", "MovieSelect", "N"},
        {"full screen odd word", Lines({"[Media]", "FullScreen=maybe"}), P::Media, CMediaPage::kFullScreen, "ticked", "Media", "FullScreen", "Y"},
        {"logo time empty", Lines({"[Image]", "LogoDispTime="}), P::Logo, CLogoPage::kLogoDispEdit, "7", "Image", "LogoDispTime", "7"},
        {"refresh time missing", QByteArray(), P::Logo, CLogoPage::kRefreshEdit, "5", "Image", "RefreshTime", "5"},
        {"random in lower case", Lines({"[Image]", "DisplayMode=random"}), P::Logo, CLogoPage::kRandom, "ticked", "Image", "DisplayMode", "Random"},
        {"any other order", Lines({"[Image]", "DisplayMode=shuffle"}), P::Logo, CLogoPage::kSequence, "ticked", "Image", "DisplayMode", "Sequence"},
        {"rotation y", Lines({"[Skin]", "BgndAutoChange=y"}), P::Skin, CSkinPage::kAutoChange, "ticked", "Skin", "BgndAutoChange", "Y"},
        {"interval not in the list", Lines({"[Skin]", "BgndChangeTime=4"}), P::Skin, CSkinPage::kChangeTime, "", "Skin", "BgndChangeTime", ""},
        {"interval 1 before 10", Lines({"[Skin]", "BgndChangeTime=1"}), P::Skin, CSkinPage::kChangeTime, "1", "Skin", "BgndChangeTime", "1"},
        {"interval 2 before 20", Lines({"[Skin]", "BgndChangeTime=2"}), P::Skin, CSkinPage::kChangeTime, "2", "Skin", "BgndChangeTime", "2"},
        {"interval missing", QByteArray(), P::Skin, CSkinPage::kChangeTime, "5", "Skin", "BgndChangeTime", "5"},
        {"interval empty", Lines({"[Skin]", "BgndChangeTime="}), P::Skin, CSkinPage::kChangeTime, "", "Skin", "BgndChangeTime", ""},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Config(c.file);
        // The first save turns the odd value into the sheet's own form. The opening below
        // therefore shows the saved form: COM9: has already become COM2: in the file when the list
        // is read.
        EXPECT_EQ(SaveUntouched(), IDOK);
        // Saving again what was just saved shows it the same way.
        Open([&](CSettingsSheetDlg& sheet) {
            CSettingsPage& page = sheet.Page(c.page);
            const QString shown = QString::fromUtf8(c.shown);
            // The two words choose a check of the box's tick; any other text is compared with what
            // the control displays.
            if (shown == QLatin1String("ticked") || shown == QLatin1String("clear"))
                EXPECT_EQ(Ticked(page, c.control), shown == QLatin1String("ticked"));
            else
                EXPECT_EQ(page.GetDlgItemText(c.control), shown);
        });
        EXPECT_EQ(SavedValue(ConfigFile(), c.section, c.key), QByteArray(c.saved));
    }
}

TEST_F(SheetTest, SpinsStartAtTheValueShownWithinTheirRanges)
{
    struct SpinCase {
        const char* line;
        SettingsPage page;
        int spin;
        int lower, upper, position;
    };
    // A position outside the range is moved to the nearer end: 5000 gives 1000, 0 gives 1 and 99
    // gives 60 on the refresh spin. For 65566 the cut to 16 bits comes first, 65566 - 65536 = 30,
    // which lies within the range and stays. Limiting it before the cut would give 1000. Text
    // without digits ends at the lower limit.
    const SpinCase cases[] = {
        {"AutoRunDelay=30", SettingsPage::General, CGeneralPage::kDelaySpin, 1, 1000, 30},
        {"AutoRunDelay=5000", SettingsPage::General, CGeneralPage::kDelaySpin, 1, 1000, 1000},
        {"AutoRunDelay=0", SettingsPage::General, CGeneralPage::kDelaySpin, 1, 1000, 1},
        // The position message carries 16 bits: 65566 is 30 there.
        {"AutoRunDelay=65566", SettingsPage::General, CGeneralPage::kDelaySpin, 1, 1000, 30},
        {"AutoRunDelay=abc", SettingsPage::General, CGeneralPage::kDelaySpin, 1, 1000, 1},
        {"LogoDispTime=45", SettingsPage::Logo, CLogoPage::kLogoDispSpin, 1, 60, 45},
        {"RefreshTime=99", SettingsPage::Logo, CLogoPage::kRefreshSpin, 1, 60, 60},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.line);
        // The delay is stored under Main and both picture times under Image, so the page is enough
        // to choose the section for these rows.
        const char* section = c.page == SettingsPage::General ? "[Main]" : "[Image]";
        Config(Lines({section, c.line}));
        Open([&](CSettingsSheetDlg& sheet) {
            auto& spin = sheet.Page(c.page).ControlAs<CSpinButtonCtrl>(c.spin);
            EXPECT_EQ(spin.Lower(), c.lower);
            EXPECT_EQ(spin.Upper(), c.upper);
            EXPECT_EQ(spin.GetPos(), c.position);
        });
    }
}

TEST_F(SheetTest, BoxesTickedAndClearedByTouchAreSaved)
{
    Config(kCanonical);
    Open([&](CSettingsSheetDlg& sheet) {
        CSettingsPage& general = sheet.Page(SettingsPage::General);
        TouchTab(sheet, 1);
        // The presses below toggle, so the test first makes sure that the box starts ticked. The
        // file says NAVI, and one press then leaves both start boxes clear, which is saved as N.
        ASSERT_TRUE(Ticked(general, CGeneralPage::kAutoRunNavigation));
        platform::PressControl(general, CGeneralPage::kAutoRunNavigation);
        platform::PressControl(general, CGeneralPage::kAutoToolbar);
        // The speed is chosen by its place in the list; the check after the save ties place 3 to
        // 19200.
        ListOf(general, CGeneralPage::kGpsSpeed).setCurrentIndex(3);
        TouchTab(sheet, 5);
        platform::PressControl(sheet.Page(SettingsPage::Skin), CSkinPage::kAutoChange);
        platform::PressControl(sheet, IDOK);
    });
    const QByteArray file = ConfigFile();
    EXPECT_EQ(SavedValue(file, "Main", "AutoRun"), "N") << "both start boxes clear";
    EXPECT_EQ(SavedValue(file, "Main", "AutoToolbar"), "Y");
    EXPECT_EQ(SavedValue(file, "Main", "GpsSpeed"), "19200");
    EXPECT_EQ(SavedValue(file, "Skin", "BgndAutoChange"), "N");
    // The last argument is what Get returns for a missing key. A dash can't be mistaken for a
    // saved value, so the N has to come from the store.
    EXPECT_EQ(MainConfig().Get("Main", "AutoRun", "-"), QStringLiteral("N")) << "the store in memory took the values";
}

TEST_F(SheetTest, SaveMirrorsTheGpsPortIntoTheRegistry)
{
    // The number is the digit of the port that the sheet settles on, not of the text in the file:
    // COM9: and an empty value both become COM2: and give 2. The registry value stays from one row
    // to the next, so neighbouring rows differ and each save has to write it anew.
    const std::pair<const char*, quint32> cases[] = {{"COM9:", 2}, {"COM5:", 5}, {"com1:", 1}, {"", 2}, {"COM8:", 8}};
    for (const auto& [port, number] : cases) {
        SCOPED_TRACE(port);
        Config("[Main]\r\nGpsPort=" + QByteArray(port) + "\r\n");
        ASSERT_EQ(SaveUntouched(), IDOK);
        const auto value = platform::ReadRegistryValue(platform::Hive::CurrentUser, kGpsKey, QStringLiteral("Port"));
        // The value is read through the optional below, so the test stops here when the key was
        // not written.
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->type, platform::RegistryValue::Type::Dword);
        EXPECT_EQ(value->dword, number);
    }
}

TEST_F(SheetTest, AFileMadeFromNothingHoldsEveryKeyInOrderWithItsDefault)
{
    // No file is written beforehand, so the load finds none and the save has to create it.
    EXPECT_EQ(SaveUntouched(), IDOK);
    ASSERT_EQ(messages.shown.size(), 1u) << "only the start-up read of the missing file is reported";
    EXPECT_EQ(messages.shown[0].caption, texts::kRead);
    // The whole file is compared, which fixes the order of sections and keys and the empty line
    // after each section as well as the defaults. There is no DayNight section: an untouched day
    // page adds nothing to the file.
    EXPECT_EQ(ConfigFile(), Lines({
        "[Main]", "AutoRun=N", "AutoRunDelay=30", "AutoWindow=N", "AutoToolbar=N", "AutoGpsTime=N", "GpsPort=COM2:",
        "GpsSpeed=9600", "", "[Navi]", "Navigation=", "", "[Media]", "MovieSelect=Y", "AutoPlay=Y", "FullScreen=Y",
        "MoviePlayer=", "MusicPlayer=", "", "[Image]", "LogoFile=", "LogoDispTime=7", "RefreshTime=5",
        "DisplayMode=Sequence", "", "[Skin]", "SkinName=Default", "BgndAutoChange=N", "BgndChangeTime=5", "",
    }));
}

// The store that found no file at start-up made it with the first save; it
// holds that file now, so a later opening in the same run saves again.
TEST_F(SheetTest, AFileMadeFromNothingTakesTheNextSaveOfTheSameRun)
{
    // This first save creates the file and leaves the store in memory in the state that the second
    // sheet starts from.
    ASSERT_EQ(SaveUntouched(), IDOK);
    // The sheet is built directly and not through Open, because a fresh load of the file would
    // hide whether the store can save again by itself.
    CSettingsSheetDlg sheet(nullptr); // the menu does not load the file again
    platform::ScopedModalDriver driver([&](CDialog&) {
        TouchTab(sheet, 1);
        platform::PressControl(sheet.Page(SettingsPage::General), CGeneralPage::kAutoRunLogo);
        platform::PressControl(sheet, IDOK);
        // A refused save would leave the sheet open. Cancelling it ends the modal loop, and the
        // test then fails on IDCANCEL below.
        if (sheet.isVisible())
            platform::PressControl(sheet, IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(messages.shown.size(), 1u) << "only the start-up read of the missing file is reported";
    // Only the beginning is compared: the changed value has to stand in its old place as the first
    // key of the first section.
    EXPECT_TRUE(ConfigFile().startsWith(Lines({"[Main]", "AutoRun=IMAGE"})));
}

TEST_F(SheetTest, AnUntouchedSaveLeavesAFileOfTheSheetsOwnWordsByteForByte)
{
    struct FileCase {
        const char* name;
        QByteArray text; // UTF-8 here; on the device in code page 949 unless utf8
        bool utf8;
        QByteArray saved; // empty: the text as it was
    };
    // Foreign sections stand before and after the sheet's own, so the save has to write in the
    // middle of the file. The line that starts with a semicolon and the value with a bracket in it
    // must not be taken for a section or get lost.
    const QByteArray withOthers = Lines({"[Etc]", "CalibrationData=510,521 232,765 795,766", "OwnKey=kept", ""})
                                  + kCanonical + Lines({"[Tool]", ";Note=1", "Path=\\Storage Card\\[x] 파일.exe", ""});
    QByteArray lowerKeys = kCanonical;
    // The equals sign in the pattern keeps AutoRunDelay out of the replacement. The keys have to
    // be found without regard to case, and their spelling in the file has to stay.
    lowerKeys.replace("AutoRun=", "autorun=").replace("[Skin]", "[SKIN]");
    QByteArray lfOnly = withOthers;
    lfOnly.replace("\r\n", "\n");
    // Rows without a fourth value leave saved empty, which means that the file must come back
    // exactly as it went in. The LF row is the one that expects another text: the same entries
    // with CR LF. The byte-order mark has to survive the save.
    const FileCase cases[] = {
        {"the sheet's keys only", kCanonical, false},
        {"with sections and keys the sheet does not show", withOthers, false},
        {"keys and sections in their own letter case", lowerKeys, false},
        // The store writes its lines with CR LF.
        {"UTF-8 with LF line ends", lfOnly, true, withOthers},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + withOthers, true},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The literals are UTF-8 in the source, so the rows for code page 949 are converted before
        // they are written. The comparison below uses the converted bytes, so a save that changed
        // the file's encoding would fail.
        const QByteArray text = c.utf8 ? c.text : platform::codepage::Encode(QString::fromUtf8(c.text), 949);
        Config(text);
        ASSERT_EQ(SaveUntouched(), IDOK);
        EXPECT_EQ(ConfigFile(), c.saved.isEmpty() ? text : c.saved);
    }
    // Checked once after the loop, so no row may have caused a message on loading or saving.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SheetTest, ASaveKeepsEveryEntryItDoesNotShowWhenItChangesOthers)
{
    // AutoRun stands twice with an unknown key between the two. The sheet reads and sets the first
    // one, so navi becomes NAVI while second is left alone.
    Config(Lines({"[Main]", "AutoRun=navi", "Unknown=1", "AutoRun=second", "", "[Etc]", "CalibrationData=1 2 3", ""}));
    ASSERT_EQ(SaveUntouched(), IDOK);
    IniEntries entries = ReadIniEntries(ConfigFile());
    // Each call takes out the first match, so the later call for the same key gets the second
    // entry. The order of these lines matters.
    EXPECT_EQ(TakeIniEntry(entries, "Main", "AutoRun"), "NAVI");
    EXPECT_EQ(TakeIniEntry(entries, "Main", "Unknown"), "1");
    EXPECT_EQ(TakeIniEntry(entries, "Main", "AutoRun"), "second") << "a second entry of a key stays";
    EXPECT_EQ(TakeIniEntry(entries, "Etc", "CalibrationData"), "1 2 3");
    // AutoRun is skipped because both of its entries are already taken. A null result means that
    // the key is missing, while a key saved with an empty value, such as Navigation, is found and
    // is not null.
    for (const config::KeyName& name : config::kSheetKeyOrder)
        if (name.key != config::kAutoRun)
            EXPECT_FALSE(TakeIniEntry(entries, name.section.data(), name.key.data()).isNull()) << name.key.data();
    EXPECT_TRUE(entries.empty()) << "nothing added beyond the sheet's keys";
}

TEST_F(SheetTest, ReturnWritesNothingAndTheNextOpeningShowsTheStoredValues)
{
    Config(kCanonical);
    const int result = Open([&](CSettingsSheetDlg& sheet) {
        CSettingsPage& general = sheet.Page(SettingsPage::General);
        TouchTab(sheet, 1);
        // Three kinds of change are left pending: a touched box, a text set by the program and the
        // edit box on another page. Return has to drop them all.
        ASSERT_TRUE(platform::PressControl(general, CGeneralPage::kAutoRunLogo));
        general.SetDlgItemText(CGeneralPage::kDelayEdit, QStringLiteral("99"));
        TouchTab(sheet, 5);
        ASSERT_TRUE(platform::PressControl(sheet.Page(SettingsPage::Skin), CSkinPage::kEditBox));
        platform::PressControl(sheet, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // The edit box was ticked, but the request goes out only with a successful save.
    EXPECT_EQ(editRequest, 0);
    EXPECT_EQ(ConfigFile(), kCanonical);
    // The store in memory is checked as well as the file, because values copied into it before a
    // Return would be written by the next save.
    EXPECT_EQ(MainConfig().Get("Main", "AutoRunDelay", "-"), QStringLiteral("12"));
    Open([&](CSettingsSheetDlg& sheet) {
        CSettingsPage& general = sheet.Page(SettingsPage::General);
        EXPECT_TRUE(Ticked(general, CGeneralPage::kAutoRunNavigation));
        EXPECT_FALSE(Ticked(general, CGeneralPage::kAutoRunLogo));
        EXPECT_EQ(general.GetDlgItemText(CGeneralPage::kDelayEdit), QStringLiteral("12"));
        // The edit box belongs to one opening of the sheet. No key stands behind it, so it starts
        // clear each time even if it was ticked before.
        EXPECT_FALSE(Ticked(sheet.Page(SettingsPage::Skin), CSkinPage::kEditBox)) << "never loaded";
    });
}

TEST_F(SheetTest, SaveWithEditTickedClosesWithTheEditRequest)
{
    Config(kCanonical);
    const int result = Open([&](CSettingsSheetDlg& sheet) {
        TouchTab(sheet, 5);
        platform::PressControl(sheet.Page(SettingsPage::Skin), CSkinPage::kEditBox);
        platform::PressControl(sheet, IDOK);
        // The sheet has already closed when the press returns, so the save succeeded and there is
        // nothing left to cancel.
        EXPECT_FALSE(sheet.isVisible());
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(editRequest, 1);
    EXPECT_EQ(ConfigFile(), kCanonical) << "the edit box is no setting";
}

TEST_F(SheetTest, ASaveThatFailsKeepsTheSheetOpenWithoutTheEditRequest)
{
    Config(kCanonical);
    const QString host = device.host(kConfigPath);
    // Takes away the right to write and leaves reading allowed, so the file loads normally and the
    // trouble starts with the save.
    ASSERT_TRUE(QFile::setPermissions(host, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const int result = Open([&](CSettingsSheetDlg& sheet) {
        TouchTab(sheet, 1);
        platform::PressControl(sheet.Page(SettingsPage::General), CGeneralPage::kAutoRunLogo);
        TouchTab(sheet, 5);
        platform::PressControl(sheet.Page(SettingsPage::Skin), CSkinPage::kEditBox);
        platform::PressControl(sheet, IDOK);
        EXPECT_TRUE(sheet.isVisible()) << "the sheet stays open after the failure";
        // The text and owner are read from the first message, so the steps stop here unless
        // exactly one was shown.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].owner, &sheet);
        EXPECT_EQ(messages.shown[0].caption, texts::kSave);
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8("[\\Storage Card\\VornDek] 환경파일을 열수 없습니다."));
        // The store takes the new values before the file is written and is not set back when
        // writing fails: memory says IMAGE while the file still says NAVI.
        EXPECT_EQ(MainConfig().Get("Main", "AutoRun", "-"), QStringLiteral("IMAGE")) << "memory keeps what was set";
        platform::PressControl(sheet, IDCANCEL);
    });
    // The sheet was finally closed by Return, so neither the failed save nor the ticked edit box
    // may show in the result.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(editRequest, 0);
    EXPECT_EQ(ConfigFile(), kCanonical);
    // The port is mirrored only after the file has been written, so a failed save must not leave a
    // value in the registry that the file does not hold.
    EXPECT_FALSE(platform::ReadRegistryValue(platform::Hive::CurrentUser, kGpsKey, QStringLiteral("Port")).has_value())
        << "no registry mirror without a saved file";
}

// A file that was there but could not be read when the store was loaded is
// not in the store: saving the store would replace it by the sheet's keys.
TEST_F(SheetTest, AFileThatCouldNotBeReadIsNotReplacedByTheSheetsKeys)
{
    // Loading a path that does not exist puts the store into its failed state and shows the first
    // message. The real file is written only after that, so the store knows nothing of its
    // contents.
    MainConfig().Load(nullptr, QStringLiteral("\\Storage Card\\VornDek\\gone.ini"));
    ASSERT_TRUE(MainConfig().LoadFailed());
    Config(kCanonical + Lines({"[Etc]", "CalibrationData=1 2 3"}));
    // Built directly for the same reason as above: opening through Open would load the file and
    // clear the failed state that this test is about.
    CSettingsSheetDlg sheet(nullptr);
    platform::ScopedModalDriver driver([&](CDialog&) {
        platform::PressControl(sheet, IDOK);
        // The save is refused although the file could now be read, so the sheet stays open and has
        // to be closed by Return.
        EXPECT_TRUE(sheet.isVisible());
        platform::PressControl(sheet, IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // The foreign section at the end is what a save from this store would lose, so the whole file
    // is compared.
    EXPECT_EQ(ConfigFile(), kCanonical + Lines({"[Etc]", "CalibrationData=1 2 3"}));
    // The first message is from the failed load at the start and the second from the refused save.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].caption, texts::kSave);
}
