// The menu's PROGRAM, GAME, SYSTEM and MOVIE buttons reach the shortcut
// browser and the media selection through the application's screens, inside
// the modal-screen guard: EXIT is dead while the screen is open and for
// three seconds after it closed.

#include "TempDevice.h"
#include "test_tools_helpers.h"

#include "app/AppScreens.h"
#include "core/AppGlobals.h"
#include "mainscreen/MainMenuDlg.h"
#include "mainscreen/SkinOrder.h"
#include "platform/Clock.h"
#include "toolkit/MessageBox.h"
#include "toolkit/ModalDriver.h"
#include "tools/MediaSelectDlg.h"
#include "tools/ShortcutListDlg.h"

#include <gtest/gtest.h>

namespace {

// Runs four menu buttons, one table row each, against a made-up device and a hand-driven clock.
// Two modal drivers nest: the outer one acts once the menu runs, and the inner one acts on the
// screen that the button press opens. The inner callback compares that screen with the row and
// presses its return button; control then comes back to the outer callback, which steps the clock
// and ends the menu.
struct EntryCase {
    const char* section;
    int templateId;
    const char* title;
    int returnId;
    const char* firstSlot;
};

TEST(MenuEntries, OpenTheToolScreensInsideTheGuard)
{
    TempDevice device(QStringLiteral("[Device]\nProgram=\\Storage Card\\VornDek\\VornDek.exe\n"));
    platform::ManualClock clock;
    platform::MessageRecorder messages;
    // The size matches the skin800x480.ini written below.
    SetScreenSize(800, 480);
    device.write("\\Storage Card\\VornDek\\VornDek.ini", "[Main]\r\nAutoRun=N\r\n[Media]\r\nMovieSelect=y\r\n");
    device.write("\\Storage Card\\VornDek\\Skin\\Default\\skin800x480.ini", "[Main]\r\n");
    // Each shortcut is named after its folder, so the text of the first slot shows which folder
    // the screen listed. The expected text has no ".lnk", while the movie row keeps its ".avi".
    for (const char* folder : {"Programs", "Games", "System"})
        device.write(QStringLiteral("\\Storage Card\\VornDek\\%1\\In %1.lnk").arg(QLatin1String(folder)),
                     "20#\"\\Storage Card\\x.exe\"");
    device.write("\\Storage Card\\영화파일\\Night drive.avi", "");

    const EntryCase cases[] = {
        {"ButtonLarge4", CShortcutListDlg::kTemplateId, "Programs", CShortcutListDlg::kReturn, "In Programs"},
        {"ButtonLarge5", CShortcutListDlg::kTemplateId, "Games", CShortcutListDlg::kReturn, "In Games"},
        {"ButtonLarge6", CShortcutListDlg::kTemplateId, "System", CShortcutListDlg::kReturn, "In System"},
        {"ButtonLarge2", CMediaSelectDlg::kTemplateId, "Movie", CMediaSelectDlg::kReturn, "Night drive.avi"},
    };
    CAppScreens screens;
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.section);
        // A fresh menu for each row, so a disabled EXIT cannot carry over from the row before.
        CMainMenuDlg menu(screens);
        const int control = SkinButtons()[SkinIndexOfSection(QString::fromLatin1(c.section))].controlId;
        int opened = 0;
        platform::ScopedModalDriver menuDriver([&](CDialog&) {
            clock.Advance(600); // past the start-up step
            platform::ScopedModalDriver screenDriver([&](CDialog& screen) {
                ++opened;
                EXPECT_EQ(screen.TemplateId(), c.templateId);
                EXPECT_EQ(screen.windowTitle(), QString::fromLatin1(c.title));
                EXPECT_EQ(screen.Control(c.returnId).geometry(), ReturnRect());
                // The two screens have their own slot ids, so the template decides which one to
                // read.
                const int firstSlot = c.templateId == CShortcutListDlg::kTemplateId ? CShortcutListDlg::kFirstSlot
                                                                                   : CMediaSelectDlg::kFirstSlot;
                EXPECT_EQ(screen.GetDlgItemText(firstSlot), Q(c.firstSlot));
                EXPECT_FALSE(menu.Control(kExitControl).isEnabled());
                ASSERT_TRUE(platform::PressControl(screen, c.returnId));
            });
            ASSERT_TRUE(platform::PressControl(menu, control));
            // The checks above sit in a callback and would be skipped silently if no screen came
            // up; the count catches that, and a second opening too.
            EXPECT_EQ(opened, 1);
            // The clock has stood still since the screen closed, so 2999 ms is the last moment
            // inside the guard and 1 ms more makes the full 3000.
            clock.Advance(2999);
            EXPECT_FALSE(menu.Control(kExitControl).isEnabled());
            clock.Advance(1);
            EXPECT_TRUE(menu.Control(kExitControl).isEnabled());
            // Ends the menu's modal loop so that DoModal below returns and the next row can start.
            menu.EndDialog(0);
        });
        menu.DoModal();
    }
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
