// The six pages of the settings sheet as the user works on them: the pair
// of start boxes with the delay's enable rule, the spins beside the number
// edits, the play list's enable rule, the "..." buttons, and the list of
// installed skins.

#include "test_ini_entries.h"
#include "test_settings_helpers.h"

#include "toolkit/DialogSpin.h"
#include "toolkit/OpenFile.h"
#include "resources/SettingsTexts.h"

#include <QLineEdit>

using namespace settingstest;

namespace {

// TakeIniEntry removes what it finds, so the entries are read afresh into a local copy for each
// question and the caller can ask for keys in any order. If a key stands twice, this gives the
// first one.
QByteArray SavedValue(const QByteArray& file, const char* section, const char* key)
{
    IniEntries entries = ReadIniEntries(file);
    return TakeIniEntry(entries, section, key);
}

} // namespace

// The two boxes exclude each other but may both be clear. From NAVI, pressing the logo box ticks
// it and clears the navigation box; pressing it again clears it too and brings neither back. The
// delay follows the pair, so after that last step its label, edit, spin and unit are all disabled.
TEST_F(SheetTest, StartBoxesArePairedAndEnableTheDelay)
{
    using G = CGeneralPage;
    struct Step {
        int press;       // 0: as loaded
        bool navigation; // ticks afterwards
        bool logo;
    };
    struct PairCase {
        const char* autoRun;
        std::vector<Step> steps;
    };
    const PairCase cases[] = {
        {"NAVI", {{0, true, false}, {G::kAutoRunLogo, false, true}, {G::kAutoRunLogo, false, false}}},
        {"IMAGE", {{0, false, true}, {G::kAutoRunNavigation, true, false}, {G::kAutoRunNavigation, false, false}}},
        {"N", {{0, false, false}, {G::kAutoRunNavigation, true, false}, {G::kAutoRunLogo, false, true}}},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.autoRun);
        // The joined text is a temporary that lives until the whole statement ends, so the pointer
        // taken from it stays valid while Lines and Config use it.
        Config(Lines({"[Main]", (QByteArray("AutoRun=") + c.autoRun).constData()}));
        Open([&](CSettingsSheetDlg& sheet) {
            TouchTab(sheet, 1);
            CSettingsPage& page = sheet.Page(SettingsPage::General);
            for (const Step& step : c.steps) {
                SCOPED_TRACE(step.press);
                if (step.press)
                    ASSERT_TRUE(platform::PressControl(page, step.press));
                EXPECT_EQ(Ticked(page, G::kAutoRunNavigation), step.navigation);
                EXPECT_EQ(Ticked(page, G::kAutoRunLogo), step.logo);
                for (int id : {G::kDelayLabel, G::kDelayEdit, G::kDelaySpin, G::kDelayUnit})
                    EXPECT_EQ(page.Control(id).isEnabled(), step.navigation || step.logo) << id;
            }
        });
    }
}

TEST_F(SheetTest, SpinStepsShowTheirPositionInTheEditBesideThem)
{
    // One row is a file, the spin and edit to work on, and a string of presses. The shown list
    // needs one text for each letter in presses, because both are read with the same index.
    struct SpinCase {
        const char* name;
        QByteArray file;
        int tab;
        SettingsPage page;
        int spin;
        int edit;
        const char* typed; // typed into the edit before the presses, or nullptr
        const char* presses; // u up, d down
        std::vector<const char*> shown; // the edit after each press
    };
    using G = CGeneralPage;
    using L = CLogoPage;
    using D = CDayNightPage;
    // The rows cover both ends of the ranges and the starting value when nothing is stored. At
    // 1000 a press up leaves 1000, and at the night floor of 5 a press down leaves 5 and the next
    // press up gives 6. An empty refresh time starts from its default 5, so two presses down show
    // 4 and 3. Typing 500 over a loaded 30 leaves the spin at 30, so a press up shows 31 and not
    // 501.
    const SpinCase cases[] = {
        {"up then down from 30", Lines({"[Main]", "AutoRun=NAVI", "AutoRunDelay=30"}), 1, SettingsPage::General, G::kDelaySpin, G::kDelayEdit, nullptr, "ud", {"31", "30"}},
        {"up at 1000", Lines({"[Main]", "AutoRun=NAVI", "AutoRunDelay=1000"}), 1, SettingsPage::General, G::kDelaySpin, G::kDelayEdit, nullptr, "u", {"1000"}},
        {"down at 1", Lines({"[Main]", "AutoRun=NAVI", "AutoRunDelay=1"}), 1, SettingsPage::General, G::kDelaySpin, G::kDelayEdit, nullptr, "d", {"1"}},
        {"typing does not move the spin", Lines({"[Main]", "AutoRun=NAVI", "AutoRunDelay=30"}), 1, SettingsPage::General, G::kDelaySpin, G::kDelayEdit, "500", "u", {"31"}},
        {"logo time at 60", Lines({"[Image]", "LogoDispTime=60"}), 4, SettingsPage::Logo, L::kLogoDispSpin, L::kLogoDispEdit, nullptr, "ud", {"60", "59"}},
        {"refresh time from empty", Lines({"[Image]", "RefreshTime="}), 4, SettingsPage::Logo, L::kRefreshSpin, L::kRefreshEdit, nullptr, "dd", {"4", "3"}},
        {"day brightness from empty", Lines({"[DayNight]", "Mode=Auto"}), 6, SettingsPage::DayNight, D::kDayBrightnessSpin, D::kDayBrightness, nullptr, "du", {"99", "100"}},
        {"night brightness at the floor", Lines({"[DayNight]", "NightBrightness=5"}), 6, SettingsPage::DayNight, D::kNightBrightnessSpin, D::kNightBrightness, nullptr, "du", {"5", "6"}},
    };
    for (const SpinCase& c : cases) {
        SCOPED_TRACE(c.name);
        Config(c.file);
        Open([&](CSettingsSheetDlg& sheet) {
            TouchTab(sheet, c.tab);
            CSettingsPage& page = sheet.Page(c.page);
            if (c.typed) {
                auto& edit = page.ControlAs<QLineEdit>(c.edit);
                // Typed keys are added to the text already there, so the loaded value has to go
                // first.
                edit.clear();
                QTest::keyClicks(&edit, c.typed);
                EXPECT_EQ(edit.text(), QLatin1String(c.typed));
            }
            auto& spin = page.ControlAs<CSpinButtonCtrl>(c.spin);
            // Runs to the string's closing zero. The edit is compared after each press, so a step
            // that goes wrong is not hidden by a later one in the other direction.
            for (size_t i = 0; c.presses[i]; ++i) {
                ASSERT_TRUE(platform::PressControl(c.presses[i] == 'u' ? spin.UpArrow() : spin.DownArrow()));
                EXPECT_EQ(page.GetDlgItemText(c.edit), QLatin1String(c.shown[i])) << "after press " << i;
            }
        });
    }
}

TEST_F(SheetTest, NumberEditsTakeDigitsOnlyFromTheKeyboard)
{
    Config(Lines({"[Main]", "AutoRun=NAVI", "AutoRunDelay=7s"}));
    Open([&](CSettingsSheetDlg& sheet) {
        TouchTab(sheet, 1);
        auto& edit = sheet.Page(SettingsPage::General).ControlAs<QLineEdit>(CGeneralPage::kDelayEdit);
        // The digits rule applies to keys and not to text set by the program, so the stored letter
        // is still there after loading.
        EXPECT_EQ(edit.text(), QStringLiteral("7s")) << "a stored text is shown as it is";
        edit.clear();
        // The letter, the minus sign and the space are refused one by one while the digits around
        // them go in, which leaves 45. A refused minus also means that no negative number can be
        // typed.
        QTest::keyClicks(&edit, "4a-5 ");
        EXPECT_EQ(edit.text(), QStringLiteral("45"));
    });
}

TEST_F(SheetTest, PlayListEnablesThePlayersFlagsAndKeepsTheirTicks)
{
    using M = CMediaPage;
    Config(Lines({"[Media]", "MovieSelect=Y", "AutoPlay=Y", "FullScreen=N"}));
    Open([&](CSettingsSheetDlg& sheet) {
        TouchTab(sheet, 3);
        CSettingsPage& page = sheet.Page(SettingsPage::Media);
        // The labels belong to the rule as well as the boxes, so all of them turn grey together.
        const int followers[] = {M::kAutoPlayLabel, M::kAutoPlay, M::kFullScreenLabel, M::kFullScreen};
        for (int id : followers)
            EXPECT_TRUE(page.Control(id).isEnabled()) << id;
        // The play list starts ticked, so this press clears it and the four followers are
        // disabled. Their ticks are left as loaded: AutoPlay on, FullScreen off.
        ASSERT_TRUE(platform::PressControl(page, M::kPlayList));
        for (int id : followers)
            EXPECT_FALSE(page.Control(id).isEnabled()) << id;
        EXPECT_TRUE(Ticked(page, M::kAutoPlay));
        EXPECT_FALSE(Ticked(page, M::kFullScreen));
        EXPECT_FALSE(platform::PressControl(page, M::kAutoPlay)) << "a disabled box takes no touch";
        // Saving reads the ticks and not the enabled state, so AutoPlay is written as Y although
        // its box is disabled at that moment. A user who turns the play list on again finds the
        // old choice.
        platform::PressControl(sheet, IDOK);
    });
    const QByteArray file = ConfigFile();
    EXPECT_EQ(SavedValue(file, "Media", "MovieSelect"), "N");
    EXPECT_EQ(SavedValue(file, "Media", "AutoPlay"), "Y");
    EXPECT_EQ(SavedValue(file, "Media", "FullScreen"), "N");
    // Opened again, the rule applies to the loaded value at once.
    Open([&](CSettingsSheetDlg& sheet) {
        // The media page's tab is not touched here, so the rule has to run when the values are
        // loaded and not when the page is first shown.
        EXPECT_FALSE(sheet.Page(SettingsPage::Media).Control(M::kAutoPlay).isEnabled());
    });
}

TEST_F(SheetTest, OrderChoiceShowsTheStoredOrderButCannotBeChanged)
{
    Config(Lines({"[Image]", "DisplayMode=Random"}));
    Open([&](CSettingsSheetDlg& sheet) {
        TouchTab(sheet, 4);
        CSettingsPage& page = sheet.Page(SettingsPage::Logo);
        EXPECT_TRUE(Ticked(page, CLogoPage::kRandom));
        // The press is refused, so Random stays ticked and the stored order is not altered from
        // this page.
        EXPECT_FALSE(platform::PressControl(page, CLogoPage::kSequence));
        EXPECT_TRUE(Ticked(page, CLogoPage::kRandom));
    });
}

TEST_F(SheetTest, BrowseButtonsPutTheChosenFileIntoTheirEdit)
{
    struct BrowseCase {
        int tab;
        SettingsPage page;
        int button;
        int edit;
        QString filter;
        unsigned flags;
    };
    // The program buttons pass OFN_NODEREFERENCELINKS, which in the Windows file dialog gives back
    // a chosen shortcut itself and not the program it points to. The picture button passes no
    // flags and has its own filter.
    const BrowseCase cases[] = {
        {2, SettingsPage::Navigation, CNaviSoftPage::kBrowse, CNaviSoftPage::kPath, texts::kProgramFilter, platform::OFN_NODEREFERENCELINKS},
        {3, SettingsPage::Media, CMediaPage::kVideoBrowse, CMediaPage::kVideoPath, texts::kProgramFilter, platform::OFN_NODEREFERENCELINKS},
        {3, SettingsPage::Media, CMediaPage::kMusicBrowse, CMediaPage::kMusicPath, texts::kProgramFilter, platform::OFN_NODEREFERENCELINKS},
        {4, SettingsPage::Logo, CLogoPage::kBrowse, CLogoPage::kPath, texts::kPictureFilter, 0},
    };
    // The path holds spaces, brackets and Korean letters, all of which have to reach the edit
    // unchanged.
    const QString chosen = QString::fromUtf8("\\Storage Card\\[새] 폴더\\file name.exe");
    // Only the folder is made, not the file typed below, so the second browse has a real folder to
    // start in while the path names a file that need not exist.
    device.mkdir(QStringLiteral("\\Storage Card\\Typed"));
    for (const BrowseCase& c : cases) {
        SCOPED_TRACE(c.button);
        Config(QByteArray());
        // A new recorder for each row starts its count at zero, and it is declared outside the
        // sheet's run so that it outlives the browsing. The first call is answered with the chosen
        // path and the second with no value, which stands for a cancelled dialog.
        platform::OpenFileRecorder files;
        files.answers = {chosen, std::nullopt};
        Open([&](CSettingsSheetDlg& sheet) {
            TouchTab(sheet, c.tab);
            CSettingsPage& page = sheet.Page(c.page);
            ASSERT_TRUE(platform::PressControl(page, c.button));
            // Stops the steps when no dialog was recorded, before the first entry is read.
            ASSERT_EQ(files.shown.size(), 1u);
            EXPECT_EQ(files.shown[0].owner, &page);
            EXPECT_EQ(files.shown[0].filter, c.filter);
            EXPECT_EQ(files.shown[0].flags, c.flags);
            EXPECT_EQ(page.GetDlgItemText(c.edit), chosen);

            // Replaces the chosen path by one set directly, so the next start folder has to come
            // from the edit's present text and not from the last file chosen. The file name is cut
            // off and the folder before it is used.
            page.SetDlgItemText(c.edit, QStringLiteral("\\Storage Card\\Typed\\by hand.exe"));
            ASSERT_TRUE(platform::PressControl(page, c.button));
            ASSERT_EQ(files.shown.size(), 2u);
            EXPECT_EQ(files.shown[1].startFolder, QStringLiteral("\\Storage Card\\Typed")) << "starts where the path is";
            EXPECT_EQ(page.GetDlgItemText(c.edit), QStringLiteral("\\Storage Card\\Typed\\by hand.exe"))
                << "a cancelled browse keeps the text";
        });
    }
}

TEST_F(SheetTest, SkinListHoldsTheSkinFoldersSortedAndSelectsTheStoredNameByItsBeginning)
{
    // Both spellings of the background folder are left out of the list, so that name is matched
    // without regard to case. Default is not made here because it is already there when the test
    // starts.
    for (const char* folder : {"Daylight", "bg", "_background", "_BACKGROUND", "[x] 스킨"})
        device.mkdir(kSkinRoot + QString::fromUtf8(folder));
    device.write(kSkinRoot + QStringLiteral("readme.txt"), "not a skin");
    struct NameCase {
        QByteArray line; // empty: no key
        const char* selected;
    };
    // The stored name is compared without regard to case and may be just the beginning of a folder
    // name: Day selects Daylight. A missing key counts as Default, but a key with an empty value
    // selects nothing, the same as a name no folder begins with.
    const NameCase cases[] = {
        {"SkinName=daylight", "Daylight"},
        {"SkinName=Day", "Daylight"},
        {QByteArray(), "Default"},
        {"SkinName=Zebra", ""},
        {"SkinName=", ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.line.constData());
        Config(c.line.isEmpty() ? QByteArray() : Lines({"[Skin]", c.line.constData()}));
        Open([&](CSettingsSheetDlg& sheet) {
            QComboBox& list = ListOf(sheet.Page(SettingsPage::Skin), CSkinPage::kSkinList);
            QStringList names;
            for (int i = 0; i < list.count(); ++i)
                names << list.itemText(i);
            // The order ignores case: bg stands before Daylight, where a plain byte order would
            // put the capital D first. The text file is absent because only folders count as
            // skins.
            EXPECT_EQ(names, (QStringList{QString::fromUtf8("[x] 스킨"), QStringLiteral("bg"), QStringLiteral("Daylight"),
                                          QStringLiteral("Default")}));
            EXPECT_EQ(list.currentText(), QString::fromUtf8(c.selected));
            platform::PressControl(sheet, IDOK);
        });
        // The save writes the name selected in the list and not the text that was loaded, so Day
        // becomes Daylight and Zebra becomes empty.
        EXPECT_EQ(SavedValue(ConfigFile(), "Skin", "SkinName"), QByteArray(c.selected));
    }
}

TEST_F(SheetTest, WithoutASkinFolderTheListIsEmptyAndTheNameSavedEmpty)
{
    // Removes the whole skin root on the host, including the Default folder, so there is nothing
    // to list.
    QDir(device.host(kSkinRoot)).removeRecursively();
    Config(Lines({"[Skin]", "SkinName=Default"}));
    Open([&](CSettingsSheetDlg& sheet) {
        EXPECT_EQ(ListOf(sheet.Page(SettingsPage::Skin), CSkinPage::kSkinList).count(), 0);
        platform::PressControl(sheet, IDOK);
    });
    // With an empty list there is no selection to save, so the stored Default is replaced by an
    // empty value.
    EXPECT_EQ(SavedValue(ConfigFile(), "Skin", "SkinName"), "");
}
