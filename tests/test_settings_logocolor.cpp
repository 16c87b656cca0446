// The background and logo chooser over the real menu, opened by a button
// whose action is CHGBGND through the launcher's own screens entry: its
// place and list, the logo choice it reads, the previews on the menu, what
// "선택" writes into the skin file and what "취소" puts back.

#include "RecordingScreens.h"
#include "TempDevice.h"
#include "test_ini_entries.h"

#include "app/AppScreens.h"
#include "controls/SkinButton.h"
#include "core/AppGlobals.h"
#include "mainscreen/MainMenuDlg.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "toolkit/MessageBox.h"
#include "toolkit/ModalDriver.h"
#include "resources/Texts.h"
#include "settings/LogoColorDlg.h"

#include <QAbstractButton>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace {

const QString kProgramFolder = QStringLiteral("\\Storage Card\\VornDek");
// The two skin folders end in a backslash so that file names can be appended directly;
// kProgramFolder does not.
const QString kSkinFolder = QStringLiteral("\\Storage Card\\VornDek\\Skin\\Default\\");
const QString kSharedFolder = QStringLiteral("\\Storage Card\\VornDek\\Skin\\_Background\\");
// The mark that the chooser puts before the name of a shared background, both in its list and in
// the skin file.
const QString kShared = QString::fromUtf8("▶");

// The colours are told apart by single pixels and compared exactly, which works because the
// pictures are saved as PNG and keep their values.
const QColor kStored(200, 30, 30);   // bg_stored.png
const QColor kOther(30, 200, 30);    // bg_other.png
const QColor kOcean(30, 30, 200);    // the shared ocean.png
const QColor kWhiteLogo(250, 250, 250);
const QColor kBlackLogo(5, 5, 5);

// The menu's screens as tests record them, except the chooser, which is
// the launcher's own entry.
class ScreensWithChooser : public RecordingMenuScreens {
public:
    // Counts the call and passes it on to the launcher's own screens, so the real chooser opens
    // while the other screens stay recorded.
    void RunBackgroundChooser(QWidget* owner, IMenuSkinView& skin) override
    {
        ++choosers;
        app.RunBackgroundChooser(owner, skin);
    }
    // Run() expects exactly one call but does not reset the count. A test that calls Run() in a
    // loop has to set it to 0 before each round.
    int choosers = 0;

private:
    CAppScreens app;
};

// Each test writes a skin with Skin() and then calls Run(), which shows the real menu, touches the
// button that opens the chooser and hands both dialogs to the test's steps. Afterwards the skin
// file is read back through SkinBytes() or SkinValue().
class ChooserTest : public ::testing::Test {
protected:
    ChooserTest() : clock(QDateTime(QDate(2026, 3, 4), QTime(10, 0))) { Screen(800, 480); }

    // Also sets the part of the skin file's name that depends on the screen: 800 by 480 gives
    // "skin800x480.ini". Has to be called before Skin(), which writes the file for the size set at
    // that moment.
    void Screen(int width, int height)
    {
        SetScreenSize(width, height);
        size = QStringLiteral("%1x%2").arg(width).arg(height);
    }
    QString SkinFile() const { return kSkinFolder + QStringLiteral("skin") + size + QStringLiteral(".ini"); }
    // A skin whose first large button opens the chooser.
    void Skin(const QStringList& lines)
    {
        device.write(kProgramFolder + QStringLiteral("\\VornDek.ini"), "[Main]\r\nAutoRun=N\r\n[Skin]\r\nSkinName=Default\r\n");
        // The chooser's button goes after the test's own lines, in a section of its own, so it
        // cannot end up inside a section that the test left open.
        QStringList all = lines;
        all << QStringLiteral("[ButtonLarge1]") << QStringLiteral("Action=CHGBGND");
        // Skin files are in code page 949, which matters as soon as a line holds Korean text or
        // the mark of a shared background.
        device.write(SkinFile(), platform::codepage::Encode(all.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), 949));
        Picture(kSkinFolder + QStringLiteral("bg_stored.png"), kStored);
        Picture(kSkinFolder + QStringLiteral("bg_other.png"), kOther);
        Picture(kSharedFolder + QStringLiteral("ocean.png"), kOcean);
        // Both sizes of each logo are made whatever the screen size is, so a wrong choice of size
        // shows in the saved name and not as a missing picture.
        for (const char* name : {"logowhitebig.png", "logowhitesml.png"})
            Picture(kSkinFolder + QLatin1String(name), kWhiteLogo, QSize(40, 20));
        for (const char* name : {"logoblackbig.png", "logoblacksml.png"})
            Picture(kSkinFolder + QLatin1String(name), kBlackLogo, QSize(40, 20));
    }
    // A picture of one colour in a one-pixel frame of magenta, so that a
    // button's automatic key colour leaves only the frame out.
    void Picture(const QString& devicePath, QColor colour, QSize pictureSize = QSize(64, 48))
    {
        QImage image(pictureSize, QImage::Format_RGB32);
        image.fill(QColor(255, 0, 255));
        // The inner area starts at (1, 1) and is two pixels smaller each way: 64 by 48 leaves 62
        // by 46. The painter is a temporary that ends with this statement, so the image is no
        // longer being painted on when it is saved.
        QPainter(&image).fillRect(QRect(QPoint(1, 1), pictureSize - QSize(2, 2)), colour);
        ASSERT_TRUE(image.save(device.host(devicePath), "PNG"));
    }
    QByteArray SkinBytes() const { return device.read(SkinFile()); }
    QByteArray SkinValue(const char* section, const char* key) const
    {
        IniEntries entries = ReadIniEntries(SkinBytes());
        return TakeIniEntry(entries, section, key);
    }
    // Runs the menu, opens the chooser with a touch and hands it to steps.
    void Run(const std::function<void(CMainMenuDlg&)>& beforeChooser,
             const std::function<void(CMainMenuDlg&, CLogoColorDlg&)>& steps)
    {
        CMainMenuDlg menu(screens);
        // The driver is called for each dialog that goes modal: first for the menu, then, while
        // the menu's call is still waiting in PressControl, for the chooser. The type of the
        // dialog tells the two apart.
        platform::ScopedModalDriver driver([&](CDialog& shown) {
            if (auto* chooser = dynamic_cast<CLogoColorDlg*>(&shown)) {
                // The steps have to close the chooser themselves, by a button or EndDialog;
                // nothing here does it for them.
                steps(menu, *chooser);
                return;
            }
            ASSERT_EQ(&shown, &menu);
            // Runs once the menu is up and has read its skin, but before the chooser exists. The
            // failing-save test uses this moment to break the file.
            beforeChooser(menu);
            // Presses the first large button, whose action is CHGBGND. The call comes back after
            // the chooser has closed, so the count below also proves that it was really opened.
            platform::PressControl(menu, 1000);
            EXPECT_EQ(screens.choosers, 1);
            // Ends the menu, which would otherwise stay modal and keep DoModal() from returning.
            // The result 99 is not looked at.
            if (menu.isVisible())
                menu.EndDialog(99);
        });
        menu.DoModal();
    }
    void Run(const std::function<void(CMainMenuDlg&, CLogoColorDlg&)>& steps)
    {
        Run([](CMainMenuDlg&) {}, steps);
    }

    TempDevice device;
    platform::ManualClock clock;
    platform::MessageRecorder messages;
    ScreensWithChooser screens;
    QString size;
};

QListWidget& List(CLogoColorDlg& chooser)
{
    return chooser.ControlAs<QListWidget>(CLogoColorDlg::kBackgrounds);
}

bool Checked(CLogoColorDlg& chooser, int id)
{
    return chooser.ControlAs<QAbstractButton>(id).isChecked();
}

// Touches the list's entry of that text as a finger would.
void TouchEntry(CLogoColorDlg& chooser, const QString& text)
{
    QListWidget& list = List(chooser);
    const auto found = list.findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    // The item's rectangle is in the coordinates of the viewport, so an entry scrolled out of
    // sight would be clicked outside it. On small screens the list may not show all its entries.
    list.scrollToItem(found[0]);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualItemRect(found[0]).center());
}

// The colour the menu shows in a corner that no button covers, and in the
// logo button's middle.
QColor MenuBackground(CMainMenuDlg& menu)
{
    // grab() draws the menu and its child controls, not other windows, so the chooser that lies
    // over this very corner does not get into the picture.
    return menu.grab().toImage().pixelColor(25, menu.height() - 25);
}

QColor LogoShown(CMainMenuDlg& menu)
{
    // 1060 is the logo button. Its middle lies well inside the picture, away from the magenta
    // frame that the key colour leaves out.
    const QWidget& logo = menu.Control(1060);
    return menu.grab().toImage().pixelColor(logo.geometry().center());
}

} // namespace

TEST_F(ChooserTest, OpensInTheBottomLeftCornerWithTheMenusBackgroundsAndTheStoredOneSelected)
{
    for (QSize screen : {QSize(800, 480), QSize(480, 272), QSize(320, 240)}) {
        SCOPED_TRACE(screen.width());
        // The size comes first, because Skin() names its file after it.
        Screen(screen.width(), screen.height());
        // Written in capitals while the picture's file name is in small letters, so the entry is
        // found only if case is ignored.
        Skin({QStringLiteral("[Background]"), QStringLiteral("ImageFile=BG_OTHER.png")});
        screens.choosers = 0;
        Run([&](CMainMenuDlg& menu, CLogoColorDlg& chooser) {
            EXPECT_EQ(chooser.parentWidget(), &menu);
            EXPECT_EQ(chooser.windowTitle(), QString::fromUtf8("배경선택"));
            // The bottom edge of the chooser meets that of the screen: on a height of 480, a
            // chooser 200 high would stand at y = 280.
            EXPECT_EQ(chooser.pos(), QPoint(0, screen.height() - chooser.height()));
            EXPECT_LE(chooser.width(), screen.width());
            QListWidget& list = List(chooser);
            QStringList names;
            for (int i = 0; i < list.count(); ++i)
                names << list.item(i)->text();
            // The skin's own backgrounds come first in alphabetical order, then the shared one
            // with its mark. The four logo pictures lie in the same skin folder and must not be
            // offered.
            EXPECT_EQ(names, (QStringList{QStringLiteral("bg_other.png"), QStringLiteral("bg_stored.png"), kShared + QStringLiteral("ocean.png")}));
            ASSERT_NE(list.currentItem(), nullptr);
            EXPECT_EQ(list.currentItem()->text(), QStringLiteral("bg_other.png")) << "selected by its beginning in any case";
            // The least font height is asked for only on the wide screen of 800; on 480 and 320
            // the list may use a smaller font.
            if (screen.width() >= 640)
                EXPECT_GE(QFontInfo(list.font()).pixelSize(), CLogoColorDlg::kListFontHeight);
            chooser.EndDialog(IDCANCEL);
        });
    }
}

TEST_F(ChooserTest, TheStoredLogoChecksItsColour)
{
    struct LogoCase {
        const char* upImage;
        bool white;
        bool black;
    };
    // The colour is read from the file name in any case and in either size: "LogoWhiteSml.PNG"
    // checks white although this 800 by 480 screen uses the big pictures. A foreign name or an
    // empty one checks neither.
    const LogoCase cases[] = {
        {"logowhitebig.png", true, false}, {"LogoWhiteSml.PNG", true, false}, {"logoblacksml.png", false, true},
        {"logoblackbig.png", false, true}, {"mylogo.png", false, false},       {"", false, false},
    };
    for (const LogoCase& c : cases) {
        SCOPED_TRACE(c.upImage);
        Skin({QStringLiteral("[ButtonLogo]"), QStringLiteral("UpImageFile=") + QLatin1String(c.upImage)});
        screens.choosers = 0;
        Run([&](CMainMenuDlg&, CLogoColorDlg& chooser) {
            EXPECT_EQ(Checked(chooser, CLogoColorDlg::kWhite), c.white);
            EXPECT_EQ(Checked(chooser, CLogoColorDlg::kBlack), c.black);
            chooser.EndDialog(IDCANCEL);
        });
    }
}

TEST_F(ChooserTest, SelectWritesTheLogoFileOfTheScreenSize)
{
    struct SizeCase {
        QSize screen;
        int press;
        const char* upImage;
    };
    // The two smaller screens get the "sml" picture and 800 by 480 gets the "big" one. Both
    // colours are tried on both sizes.
    const SizeCase cases[] = {
        {QSize(320, 240), CLogoColorDlg::kWhite, "logowhitesml.png"},
        {QSize(800, 480), CLogoColorDlg::kWhite, "logowhitebig.png"},
        {QSize(480, 272), CLogoColorDlg::kBlack, "logoblacksml.png"},
        {QSize(800, 480), CLogoColorDlg::kBlack, "logoblackbig.png"},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.upImage);
        Screen(c.screen.width(), c.screen.height());
        // Starts from a foreign logo with a picture for each state, so the test can see both keys
        // change while TransColor and the background stay.
        Skin({QStringLiteral("[ButtonLogo]"), QStringLiteral("UpImageFile=mylogo.png"), QStringLiteral("DownImageFile=mylogo_dn.png"),
              QStringLiteral("TransColor=Auto"), QStringLiteral("[Background]"), QStringLiteral("ImageFile=bg_stored.png")});
        screens.choosers = 0;
        Run([&](CMainMenuDlg& menu, CLogoColorDlg& chooser) {
            ASSERT_TRUE(platform::PressControl(chooser, c.press));
            // The picture is taken from the skin that the menu holds, before anything is saved.
            // Pixel (5, 5) lies inside the one-pixel frame of the 40 by 20 logo.
            EXPECT_EQ(menu.Skin().HeldPictures(kLogoIndex).up->pixelColor(5, 5), c.press == CLogoColorDlg::kWhite ? kWhiteLogo : kBlackLogo)
                << "the logo is shown at once";
            // The chosen logo has no picture of its own for the pressed state, so the old
            // mylogo_dn.png must not stay behind: both states show the same picture here, and the
            // key is empty after the save.
            EXPECT_EQ(menu.Skin().HeldPictures(kLogoIndex).down, menu.Skin().HeldPictures(kLogoIndex).up);
            platform::PressControl(chooser, IDOK);
            EXPECT_FALSE(chooser.isVisible());
        });
        EXPECT_EQ(SkinValue("ButtonLogo", "UpImageFile"), c.upImage);
        EXPECT_EQ(SkinValue("ButtonLogo", "DownImageFile"), "");
        EXPECT_EQ(SkinValue("ButtonLogo", "TransColor"), "Auto");
        EXPECT_EQ(SkinValue("Background", "ImageFile"), "bg_stored.png") << "the selected entry, as it was";
    }
    // Looked at after all the sizes, so a message from any of the saves would fail the test.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ChooserTest, AForeignLogoLeavesBothChoicesClearAndItsKeysUnchanged)
{
    // The section [Etc] with its Korean entry has nothing to do with the chooser. It shows that a
    // save keeps foreign sections and their text in code page 949.
    const QStringList lines = {QStringLiteral("[ButtonLogo]"), QStringLiteral("UpImageFile=mylogo.png"),
                               QStringLiteral("DownImageFile=mylogo_dn.png"), QStringLiteral("[Etc]"), QString::fromUtf8("메모=그대로")};
    Skin(lines);
    const QByteArray before = SkinBytes();
    Run([&](CMainMenuDlg&, CLogoColorDlg& chooser) {
        EXPECT_FALSE(Checked(chooser, CLogoColorDlg::kWhite));
        EXPECT_FALSE(Checked(chooser, CLogoColorDlg::kBlack));
        // The skin names no background, so no entry may be selected. The expression also holds
        // when the list has no current item at all.
        EXPECT_EQ(List(chooser).currentItem() && List(chooser).currentItem()->isSelected(), false);
        platform::PressControl(chooser, IDOK);
    });
    // Compares the entries and not the bytes, so a save may lay the file out differently as long
    // as no section, key or value changes.
    EXPECT_EQ(ReadIniEntries(SkinBytes()), ReadIniEntries(before)) << "nothing chosen, nothing changed";
}

TEST_F(ChooserTest, ASharedBackgroundIsShownFromTheSharedFolderAndStoredWithItsMark)
{
    Skin({QStringLiteral("[Background]"), QStringLiteral("ImageFile=bg_stored.png")});
    Run([&](CMainMenuDlg& menu, CLogoColorDlg& chooser) {
        EXPECT_EQ(MenuBackground(menu), kStored);
        TouchEntry(chooser, kShared + QStringLiteral("ocean.png"));
        EXPECT_EQ(MenuBackground(menu), kOcean);
        // A point just inside the corner of another large button, where the background shows
        // through. It must change with the preview too, which would fail if the button kept a
        // piece of the old picture.
        const QWidget& large = menu.Control(1001);
        EXPECT_EQ(menu.grab().toImage().pixelColor(large.geometry().topLeft() + QPoint(1, 1)), kOcean)
            << "the buttons show their piece of it";
        platform::PressControl(chooser, IDOK);
    });
    // The mark is stored before the name, in the bytes of code page 949. It is what tells a shared
    // picture from one of the same name in the skin's folder.
    EXPECT_EQ(SkinValue("Background", "ImageFile"), platform::codepage::Encode(kShared + QStringLiteral("ocean.png"), 949));
}

TEST_F(ChooserTest, CancelPutsBackTheStoredBackgroundAndLogo)
{
    Skin({QStringLiteral("[Background]"), QStringLiteral("ImageFile=bg_stored.png"), QStringLiteral("[ButtonLogo]"),
          QStringLiteral("UpImageFile=logoblackbig.png")});
    const QByteArray before = SkinBytes();
    Run([&](CMainMenuDlg& menu, CLogoColorDlg& chooser) {
        // Makes sure that the stored logo is on the menu to begin with; otherwise the same check
        // after the cancel would prove nothing.
        ASSERT_EQ(LogoShown(menu), kBlackLogo);
        TouchEntry(chooser, QStringLiteral("bg_other.png"));
        EXPECT_EQ(MenuBackground(menu), kOther);
        // A second preview over the first: cancelling has to go back to the stored picture and not
        // just one step to bg_other.png.
        TouchEntry(chooser, kShared + QStringLiteral("ocean.png"));
        EXPECT_EQ(MenuBackground(menu), kOcean);
        platform::PressControl(chooser, CLogoColorDlg::kWhite);
        EXPECT_EQ(LogoShown(menu), kWhiteLogo);
        platform::PressControl(chooser, IDCANCEL);
        EXPECT_EQ(MenuBackground(menu), kStored);
        EXPECT_EQ(LogoShown(menu), kBlackLogo);
    });
    // Compared byte by byte, since a cancel must not write the file at all, not even with the same
    // entries.
    EXPECT_EQ(SkinBytes(), before);
}

// A skin that names no background, or one whose file is gone, still gets
// back what the menu showed when the chooser opened.
TEST_F(ChooserTest, CancelWithoutAStoredPictureShowsWhatTheMenuShowedBefore)
{
    const QStringList backgrounds[] = {{}, {QStringLiteral("[Background]"), QStringLiteral("ImageFile=bg_gone.png")}};
    for (const QStringList& lines : backgrounds) {
        SCOPED_TRACE(lines.join(QLatin1Char(' ')).toStdString());
        Skin(lines);
        screens.choosers = 0;
        Run([&](CMainMenuDlg& menu, CLogoColorDlg& chooser) {
            // Taken while the chooser is open but before anything is touched. What the menu draws
            // without a picture is not a fixed colour of the test, so it is measured and compared
            // with itself after the cancel.
            const QColor opened = MenuBackground(menu);
            const QColor logo = LogoShown(menu);
            TouchEntry(chooser, QStringLiteral("bg_other.png"));
            platform::PressControl(chooser, CLogoColorDlg::kWhite);
            // The preview must really have changed the menu first, or the comparison with the
            // opening colour would pass without any work by the cancel.
            ASSERT_EQ(MenuBackground(menu), kOther);
            platform::PressControl(chooser, IDCANCEL);
            EXPECT_EQ(MenuBackground(menu), opened);
            EXPECT_EQ(LogoShown(menu), logo);
        });
    }
}

TEST_F(ChooserTest, ALogoColourWhoseFileIsMissingChangesNothingOnTheMenu)
{
    Skin({QStringLiteral("[ButtonLogo]"), QStringLiteral("UpImageFile=logoblackbig.png")});
    // Removed after Skin(), which creates it. The big picture is the one that the fixture's 800 by
    // 480 screen asks for.
    QFile::remove(device.host(kSkinFolder + QStringLiteral("logowhitebig.png")));
    Run([&](CMainMenuDlg& menu, CLogoColorDlg& chooser) {
        platform::PressControl(chooser, CLogoColorDlg::kWhite);
        // The choice itself stays checked although there is no picture to show, and the menu goes
        // on showing the black logo.
        EXPECT_TRUE(Checked(chooser, CLogoColorDlg::kWhite));
        EXPECT_EQ(LogoShown(menu), kBlackLogo);
        chooser.EndDialog(IDCANCEL);
    });
}

// A "선택" whose save fails keeps the chooser open, with the store as the
// file has it: "취소" then puts back what the file says. A skin without its
// file for this screen size gets none made up.
TEST_F(ChooserTest, ASelectThatCannotBeSavedKeepsTheChooserOpenAndCancelPutsBackTheFile)
{
    const struct {
        const char* name;
        bool removeFile; // otherwise the file is read-only
    } cases[] = {{"skin file missing", true}, {"skin file read-only", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Skin({QStringLiteral("[Background]"), QStringLiteral("ImageFile=bg_stored.png"), QStringLiteral("[ButtonLogo]"),
              QStringLiteral("UpImageFile=logoblackbig.png")});
        const QByteArray before = SkinBytes();
        // The recorder keeps its messages over the rounds, and the steps below expect exactly one.
        messages.shown.clear();
        screens.choosers = 0;
        // Breaks the file only after the menu has loaded the skin from it. Done earlier, a missing
        // file would leave the menu without the button that opens the chooser.
        const auto breakSave = [&](CMainMenuDlg&) {
            if (c.removeFile)
                QFile::remove(device.host(SkinFile()));
            else
                QFile::setPermissions(device.host(SkinFile()), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        };
        Run(breakSave, [&](CMainMenuDlg& menu, CLogoColorDlg& chooser) {
            TouchEntry(chooser, QStringLiteral("bg_other.png"));
            platform::PressControl(chooser, CLogoColorDlg::kWhite);
            platform::PressControl(chooser, IDOK);
            // An ASSERT, because the lines below read the first message and must not do so when
            // there is none.
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].owner, &chooser);
            EXPECT_EQ(messages.shown[0].caption, texts::kSave);
            EXPECT_EQ(messages.shown[0].text, QString::fromUtf8("[\\Storage Card\\VornDek\\Skin\\Default] 환경파일을 열수 없습니다."));
            EXPECT_TRUE(chooser.isVisible()) << "no OK after a failed save";
            EXPECT_EQ(MenuBackground(menu), kOther) << "the preview stays while the chooser is open";
            platform::PressControl(chooser, IDCANCEL);
            EXPECT_FALSE(chooser.isVisible());
            // The failed save must not leave the new choices in the store. If it did, the cancel
            // would take bg_other.png for the stored background and show it here.
            EXPECT_EQ(MenuBackground(menu), kStored);
            EXPECT_EQ(LogoShown(menu), kBlackLogo);
        });
        // Neither the failed save nor the cancel may create the missing file; the read-only one
        // has to keep its exact bytes.
        if (c.removeFile)
            EXPECT_FALSE(QFile::exists(device.host(SkinFile())));
        else
            EXPECT_EQ(SkinBytes(), before);
        // Gives the owner write permission back, so the file can be written or replaced again.
        // Where the file was removed there is nothing to change, and the result is not looked at.
        QFile::setPermissions(device.host(SkinFile()), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}
