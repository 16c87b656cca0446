// Screens in another language: templates' captions, titles and the sheet's
// tabs as the installed translation gives them, the texts that stay as they
// are, and the files the screens write, which are the same in every language.

#include "skineditor_fixture.h"
#include "test_settings_helpers.h"

#include "toolkit/Dialog.h"
#include "toolkit/DialogOpenFile.h"
#include "toolkit/Language.h"
#include "toolkit/PseudoTranslation.h"

#include <QTabBar>

namespace {

using platform::PseudoTranslation;

// Opens a template's dialog as it is, without a screen of its own, and
// hands it to the check while it is shown.
void WithDialog(int templateId, const std::function<void(CDialog&)>& check)
{
    // The driver has to be in place before DoModal(), which does not return until the dialog has
    // ended. Its callback runs the check first and then ends the dialog, or the test would wait
    // there for good.
    CDialog dialog(templateId);
    platform::ScopedModalDriver driver([&](CDialog& shown) {
        check(shown);
        shown.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
}

} // namespace

TEST(TranslatedScreens, TemplatesShowTheirTitlesAndCaptionsInTheLanguage)
{
    SetScreenSize(800, 480);
    {
        // English is bounded by this block, so dialog 249 is opened once within it and once after
        // it. The second opening shows that captions are taken at the time a dialog is made and
        // that nothing of the English remains.
        const platform::ScopedLanguage english(QStringLiteral("en_GB"));
        WithDialog(210, [](CDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Task Manager"));
            EXPECT_EQ(dialog.GetDlgItemText(1071), QStringLiteral("Close"));
            EXPECT_EQ(dialog.GetDlgItemText(1075), QStringLiteral("Normal"));
            EXPECT_EQ(dialog.GetDlgItemText(IDCANCEL), QStringLiteral("Back"));
        });
        WithDialog(249, [](CDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Choose background"));
            EXPECT_EQ(dialog.GetDlgItemText(1129), QStringLiteral("White"));
        });
    }
    WithDialog(249, [](CDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("배경선택"));
        EXPECT_EQ(dialog.GetDlgItemText(1129), QStringLiteral("흰색"));
    });
}

TEST(TranslatedScreens, OwnerDrawnCaptionsTextsWithoutLettersAndListEntriesStayAsTheyAre)
{
    SetScreenSize(800, 480);
    // The pseudo language makes the two outcomes easy to tell apart: a translated text comes back
    // accented and in brackets, one left alone equals the template's text exactly.
    const platform::ScopedLanguage pseudo(QStringLiteral("en_XA"));
    WithDialog(138, [](CDialog& dialog) {
        EXPECT_EQ(dialog.GetDlgItemText(1024), QStringLiteral("Del")) << "owner-drawn";
        EXPECT_EQ(dialog.GetDlgItemText(1060), QStringLiteral("-1-"));
        EXPECT_EQ(dialog.GetDlgItemText(1070), PseudoTranslation(QStringLiteral("Tap to delete")));
    });
    WithDialog(243, [](CDialog& dialog) {
        EXPECT_EQ(dialog.GetDlgItemText(1109), QStringLiteral("..."));
        EXPECT_EQ(dialog.GetDlgItemText(1098), QStringLiteral("10"));
        EXPECT_EQ(dialog.GetDlgItemText(1110), PseudoTranslation(QStringLiteral("Del")));
        EXPECT_EQ(skineditor_test::Entries(dialog.ControlAs<QComboBox>(1083)).first(), QStringLiteral("12"));
    });
    // These entries have letters and would qualify as captions, yet they must stay as they are,
    // because a translated entry would change what gets written to the settings file.
    WithDialog(217, [](CDialog& dialog) {
        EXPECT_EQ(skineditor_test::Entries(dialog.ControlAs<QComboBox>(1091)),
                  (QStringList{QStringLiteral("Off"), QStringLiteral("Auto"), QStringLiteral("Day"), QStringLiteral("Night")}))
            << "the settings store the entry's text";
    });
    WithDialog(195, [](CDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("GPS")) << "no caption bar shows it";
        EXPECT_EQ(dialog.GetDlgItemText(1000), PseudoTranslation(QStringLiteral("Status:")));
    });
}

TEST(TranslatedScreens, TheOpenFileDialogBuiltInCodeIsTranslatedToo)
{
    SetScreenSize(800, 480);
    TempDevice device;
    const platform::ScopedLanguage pseudo(QStringLiteral("en_XA"));
    // This dialog has no template to take captions from, so its title and buttons are checked
    // separately from the template dialogs above.
    COpenFileDlg dialog(platform::OpenFileRequest{nullptr, QStringLiteral("(*.exe)|*.exe|"), QStringLiteral("\\"), 0});
    platform::ScopedModalDriver driver([&](CDialog& shown) {
        EXPECT_EQ(shown.windowTitle(), PseudoTranslation(QStringLiteral("Open")));
        EXPECT_EQ(shown.GetDlgItemText(COpenFileDlg::kUpId), PseudoTranslation(QStringLiteral("Up")));
        EXPECT_EQ(shown.GetDlgItemText(IDCANCEL), PseudoTranslation(QStringLiteral("Cancel")));
        shown.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
}

namespace settingstest {

// Runs the same steps under different languages, each time from the same starting file, and
// compares the saved bytes. The look callback checks the visible texts of a run while the sheet is
// open.
TEST_F(SheetTest, TabsAndTheVersionLineInEnglishAndTheSameFileSavedInEveryLanguage)
{
    const QByteArray config = Lines({"[Main]", "AutoRun=IMAGE", "GpsPort=COM3:", "[Image]", "DisplayMode=Random",
                                     "[Skin]", "SkinName=Default", "BgndAutoChange=Y", "[DayNight]", "Mode=Day"});
    // The sheet opened, one box ticked, saved: what the file holds after it.
    const auto save = [&](const std::function<void(CSettingsSheetDlg&)>& look) {
        // The starting file is written anew for each run; otherwise the second run would start
        // from the first one's result and untick the box again.
        Config(config);
        EXPECT_EQ(Open([&](CSettingsSheetDlg& sheet) {
                      look(sheet);
                      platform::PressControl(sheet.Page(SettingsPage::General), CGeneralPage::kAutoToolbar);
                      platform::PressControl(sheet, IDOK);
                  }),
                  IDOK);
        return ConfigFile();
    };
    // No language is installed yet, so this is the Korean reference. "GEN" is the source text of
    // that tab, and English replaces it with "General" below.
    const QByteArray korean = save([](CSettingsSheetDlg& sheet) {
        EXPECT_EQ(sheet.ControlAs<CTabCtrl>(CSettingsSheetDlg::kTabs).GetItemText(1), QStringLiteral("GEN"));
    });
    {
        const platform::ScopedLanguage english(QStringLiteral("en_US"));
        save([](CSettingsSheetDlg& sheet) {
            const auto& tabs = sheet.ControlAs<CTabCtrl>(CSettingsSheetDlg::kTabs);
            EXPECT_EQ(tabs.GetItemText(1), QStringLiteral("General"));
            EXPECT_EQ(tabs.GetItemText(6), QStringLiteral("Day"));
            EXPECT_EQ(sheet.Page(SettingsPage::About).GetDlgItemText(CAboutPage::kVersionLine),
                      QStringLiteral("Version: VornDek Ver 2.0d(2007.03.04)"));
        });
    }
    // Created after the English block has closed, so the two languages do not overlap.
    const platform::ScopedLanguage pseudo(QStringLiteral("en_XA"));
    const QByteArray pseudoSaved = save([](CSettingsSheetDlg& sheet) {
        EXPECT_EQ(sheet.Page(SettingsPage::Logo).GetDlgItemText(CLogoPage::kRandom), PseudoTranslation(QStringLiteral("Random")));
    });
    EXPECT_EQ(pseudoSaved, korean);
    // Equal files alone would not rule out that both runs lost these settings. The stored words
    // are checked too: Random stays plain in the file although the control shows its
    // pseudo-translation.
    EXPECT_TRUE(korean.contains("DisplayMode=Random") && korean.contains("Mode=Day")) << korean.toStdString();
}

} // namespace settingstest

namespace skineditor_test {

TEST_F(SkinEditorTest, BothEditorsWriteTheSameSkinFileInEveryLanguage)
{
    // The skin's own colour and a button's made automatic, the button moved, saved.
    const auto edit = [&](const QString& title) {
        // The skin file is reset on each call, so both runs move the button from the same position
        // and their results can be compared byte for byte.
        WriteSkin(SkinText());
        CMainMenuDlg menu(screens);
        Run(menu, [&] {
            CSkinPropsDlg* props = EnterEditMode(menu);
            // A failed assertion returns from this inner function alone. That is enough to keep
            // the lines below from using a null pointer.
            ASSERT_NE(props, nullptr);
            EXPECT_EQ(props->windowTitle(), title);
            // The window may open collapsed. It is toggled only in that case, since pressing the
            // button on an open window would collapse it.
            if (props->IsCollapsed())
                platform::PressControl(*props, kPropsToggle);
            platform::PressControl(*props, kPropsAutoTrans);
            // The layout editor is confirmed and closed before the properties window is, so its
            // changes are in place when the latter's OK is pressed.
            WithLayoutEditor(menu, QStringLiteral("ButtonSmall3"), [&](CButtonLayoutDlg& editor) {
                platform::PressControl(editor, kLayoutAutoTrans);
                platform::PressControl(editor, kLayoutMoveDown);
                platform::PressControl(editor, IDOK);
            });
            platform::PressControl(*props, IDOK);
        });
        DeleteLaterNow();
        return SkinBytes();
    };
    // The Korean run has to come before the pseudo language is created, because that language
    // stays installed until the test ends.
    const QByteArray korean = edit(QStringLiteral("스킨 설정"));
    const platform::ScopedLanguage pseudo(QStringLiteral("en_XA"));
    EXPECT_EQ(edit(PseudoTranslation(QStringLiteral("Skin settings"))), korean);
    EXPECT_TRUE(korean.contains("DefTransColor=Auto")) << korean.toStdString();
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace skineditor_test
