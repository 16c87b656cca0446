// The main screen as a whole, driven through its controls by id on a
// temporary device: start-up, the skin, the countdown, the clock, the
// modal-screen guard, the dispatcher, CONFIG's steps and the rotation.

#include "test_ini_entries.h"
#include "test_mainscreen_fixture.h"

#include "controls/BuiltinPictures.h"
#include "controls/MenuFrame.h"
#include "controls/SkinButton.h"
#include "core/AppGlobals.h"
#include "core/IniStore.h"
#include "mainscreen/BackgroundList.h"
#include "mainscreen/MainMenuDlg.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/DeviceFs.h"
#include "platform/FileResidency.h"
#include "platform/PictureCache.h"
#include "platform/Registry.h"
#include "toolkit/MessageBox.h"
#include "toolkit/ModalDriver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

// ---- start-up ----

TEST_F(MenuTest, StartsFullScreenWithTitleDefaultLayoutAndReturnRectangle)
{
    // Settings and skin file are put on the device first, then the menu is built, then Run takes
    // the checks as a lambda that works on the menu while it is up. Whatever follows Run sees a
    // closed menu, which is why the picture checks stand on both sides of it.
    Config({QStringLiteral("[Main]"), QStringLiteral("AutoRun=N")});
    Skin({QStringLiteral("[Main]")});
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        EXPECT_EQ(menu.windowTitle(), QStringLiteral("Vorn Dek Ver 2.0"));
        EXPECT_EQ(menu.geometry(), QRect(0, 0, 800, 480));
        EXPECT_TRUE(menu.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(menu.Skin().DefaultRects()[1], QRect(120, 120, 62, 62));
        EXPECT_EQ(menu.Skin().DefaultRects()[6], QRect(618, 384, 62, 62));
        EXPECT_EQ(menu.Skin().DefaultRects()[kExitIndex], QRect(776, 8, 21, 21));
        // ReturnRect is asked without naming a menu, yet has to give EXIT's rectangle, the same
        // numbers as the default layout's entry for kExitIndex; the line after ties it to control
        // 1077 as well.
        EXPECT_EQ(ReturnRect(), QRect(776, 8, 21, 21));
        EXPECT_EQ(menu.Control(1077).geometry(), ReturnRect());
        EXPECT_EQ(menu.Skin().ScreenSizeText(), QStringLiteral("800x480"));
        EXPECT_EQ(menu.Skin().SkinFile(), SkinFile());
        EXPECT_EQ(menu.Skin().BackgroundFolder(), kSharedFolder);
        // The clock timer is already running, but the test clock has not moved, so no tick has
        // filled in the date or the time. The two texts stay empty until the first tick.
        EXPECT_EQ(menu.GetDlgItemText(kDateControl), QString());
        EXPECT_EQ(menu.GetDlgItemText(kTimeControl), QString());
        EXPECT_TRUE(menu.HasTimer(kStartupTimer));
        EXPECT_TRUE(menu.HasTimer(kClockTimer));
        EXPECT_FALSE(menu.Control(kMessageControl).isVisible());
        // Only EXIT and RETURN end the menu.
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            // Escape ends an ordinary Qt dialog by itself, and Return may press its default
            // button. Both key presses go straight to the menu through sendEvent, so no focus rule
            // can swallow them first.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(&menu, &press);
        }
        EXPECT_TRUE(menu.isVisible());
        // HeldBackground and HeldPictures tell what the menu has in memory at this moment and load
        // nothing, whereas Background and Pictures fetch what is absent. Checks on keeping and
        // releasing pictures have to use the Held forms, or the check itself would bring the
        // picture back.
        EXPECT_TRUE(menu.Skin().HeldBackground());
    });
    // Comparing the whole vector checks the order of the start-up calls and also that no other
    // screen or tool was asked for.
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"Registry", "SelfShortcut"}));
    EXPECT_FALSE(menu.Skin().HeldBackground()) << "closing releases the pictures";
    EXPECT_FALSE(menu.Skin().HeldPictures(1).up);
    // The part after << is evaluated only when the expectation fails, so front() is reached only
    // with at least one message in the list.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
}

TEST_F(MenuTest, DesktopShellAndToolbarOnlyWhenConfigured)
{
    // One switch is written with a small y and the other with a capital one; both have to count as
    // yes.
    Config({QStringLiteral("[Main]"), QStringLiteral("AutoWindow=y"), QStringLiteral("AutoToolbar=Y")});
    Skin({QStringLiteral("[Main]")});
    CMainMenuDlg menu(screens);
    Run(menu, [] {});
    // The two configured steps belong between the registry and the shortcut call, so switching
    // them on must not move the calls that are made without them.
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"Registry", "DesktopShell", "Toolbar", "SelfShortcut"}));
}

TEST_F(MenuTest, DefaultLayoutFollowsTheScreenSize)
{
    // The first large button can be checked by hand: its left edge is 15 per cent of the width
    // (640 gives 96, 480 gives 72, 320 gives 48) and its top a quarter of the height (480 gives
    // 120, 272 gives 68, 240 gives 60). Its side is 62 on the 480 high screen and 31 on the two
    // lower ones, and the message line spans the full width.
    const struct {
        int width, height;
        QRect large1, large6, exit, message;
    } sizes[] = {
        {640, 480, QRect(96, 120, 62, 62), QRect(482, 384, 62, 62), QRect(616, 8, 21, 21), QRect(0, 244, 640, 14)},
        {480, 272, QRect(72, 68, 31, 31), QRect(376, 221, 31, 31), QRect(467, 4, 11, 11), QRect(0, 137, 480, 7)},
        {320, 240, QRect(48, 60, 31, 31), QRect(240, 192, 31, 31), QRect(307, 4, 11, 11), QRect(0, 122, 320, 7)},
    };
    Config({QStringLiteral("[Main]")});
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        SetScreenSize(s.width, s.height);
        const QString size = QString::asprintf("%dx%d", s.width, s.height);
        // A skin file belongs to one screen size, which is part of its name, so each pass writes
        // its own. Without it the menu would start with the missing-skin message and the last
        // check of this test would fail.
        Skin({QStringLiteral("[Main]")}, QStringLiteral("Default"), size);
        CMainMenuDlg menu(screens);
        Run(menu, [&] {
            EXPECT_EQ(menu.geometry(), QRect(0, 0, s.width, s.height));
            EXPECT_EQ(menu.Skin().Buttons()[1]->geometry(), s.large1);
            EXPECT_EQ(menu.Skin().Buttons()[6]->geometry(), s.large6);
            EXPECT_EQ(menu.Skin().Buttons()[kExitIndex]->geometry(), s.exit);
            EXPECT_EQ(menu.Skin().Buttons()[kMessageIndex]->geometry(), s.message);
            EXPECT_EQ(menu.Skin().SkinFile(), SkinFile(QStringLiteral("Default"), size));
        });
    }
    EXPECT_TRUE(messages.shown.empty());
}

// ---- the skin ----

TEST_F(MenuTest, MissingSkinFileShowsTheMessageAndTheBuiltInLook)
{
    // No Skin call follows: the missing file is the case under test. The size is set before the
    // menu is built because the message has to name the file of that size, skin480x272.ini.
    SetScreenSize(480, 272);
    Config({QStringLiteral("[Skin]"), QStringLiteral("SkinName=Nowhere")});
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        // The message is already there when Run hands over, so it belongs to the start of the menu
        // and not to a later timer. The stop here keeps the next line from indexing an empty list.
        ASSERT_EQ(messages.shown.size(), 1u);
        const auto& m = messages.shown[0];
        EXPECT_EQ(m.text, Q("[skin480x272.ini] 스킨 파일을 찾을수 없습니다.\r\n\r\n환경 설정에서 스킨을 지정하세요."));
        EXPECT_EQ(m.caption, Q("알림"));
        EXPECT_EQ(m.icon, MsgIcon::Exclamation);
        EXPECT_EQ(m.owner, &menu);
        ASSERT_TRUE(menu.Skin().HeldBackground());
        EXPECT_EQ(menu.Skin().HeldBackground()->size(), QSize(480, 272));
        // The built-in background is plain white and already has the size of the screen; (240,136)
        // is its middle, half of 480 by 272.
        EXPECT_EQ(menu.Skin().HeldBackground()->pixelColor(240, 136), QColor(Qt::white));
        for (int i = 0; i <= kLastEtcIndex; ++i) {
            ASSERT_TRUE(menu.Skin().HeldPictures(i).up) << i;
            // Here the pictures are compared by their pixels, through *. The next line compares
            // the slots themselves: with no pressed picture of its own, a button has one picture
            // in both slots.
            EXPECT_EQ(*menu.Skin().HeldPictures(i).up, BuiltinBitmap(SkinButtons()[i].builtinPicture)) << i;
            EXPECT_EQ(menu.Skin().HeldPictures(i).down, menu.Skin().HeldPictures(i).up) << i;
        }
        // The date is a text button and has no built-in picture, so its slot stays empty. Code
        // that walks over the buttons has to expect that.
        EXPECT_FALSE(menu.Skin().HeldPictures(kDateIndex).up);
        EXPECT_EQ(menu.Skin().Buttons()[1]->geometry(), menu.Skin().DefaultRects()[1]);
        for (int i = kFirstEtcIndex; i <= kLastEtcIndex; ++i)
            EXPECT_FALSE(menu.Skin().Buttons()[i]->isVisible()) << i;
    });
}

TEST_F(MenuTest, SkinGivesPicturesPositionsAndVisibility)
{
    Config({QStringLiteral("[Main]")});
    Picture(kSharedFolder + QStringLiteral("sky.png"), QColor(10, 20, 30), QSize(100, 60));
    Picture(kSkinRoot + QStringLiteral("Default\\a.png"), QColor(0, 200, 0));
    Picture(kSkinRoot + QStringLiteral("Default\\down.png"), QColor(200, 0, 0));
    // The sections cover one rule apiece: ButtonLarge1 is complete, ButtonLarge2 names an up
    // picture that does not exist, ButtonLarge3 has a position but no size, and ButtonEtc3 and
    // ButtonEtc4 differ in how Visible is written. The mark before sky.png sends the search to the
    // shared folder.
    Skin({QStringLiteral("[Main]"), QStringLiteral("LoadPosition=y"), QStringLiteral("[Background]"),
          Q("ImageFile=▶sky.png"), QStringLiteral("[ButtonLarge1]"), QStringLiteral("UpImageFile=a.png"),
          QStringLiteral("DownImageFile=A.PNG"), QStringLiteral("Position=100,50"), QStringLiteral("Size=80,80"),
          QStringLiteral("[ButtonLarge2]"), QStringLiteral("UpImageFile=missing.png"),
          QStringLiteral("DownImageFile=down.png"), QStringLiteral("[ButtonLarge3]"), QStringLiteral("Position=100,50"),
          QStringLiteral("[ButtonEtc3]"), QStringLiteral("Visible=Y"), QStringLiteral("[ButtonEtc4]"),
          QStringLiteral("Visible=yes")});
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        EXPECT_TRUE(messages.shown.empty());
        // This call has the whole pictures decoded. Before it the slots of a button with picture
        // files may be empty, since the button prepares just the part it shows; the HeldPictures
        // checks below rely on it.
        menu.Skin().Pictures(1);
        ASSERT_TRUE(menu.Skin().HeldBackground());
        // The file is 100 by 60, so the picture held is the one already stretched to the 800 by
        // 480 screen.
        EXPECT_EQ(menu.Skin().HeldBackground()->size(), QSize(800, 480));
        EXPECT_EQ(menu.Skin().HeldBackground()->pixelColor(400, 240), QColor(10, 20, 30));

        ASSERT_TRUE(menu.Skin().HeldPictures(1).up);
        EXPECT_EQ(menu.Skin().HeldPictures(1).up, menu.Skin().HeldPictures(1).down) << "a.png and A.PNG are one shared picture";
        EXPECT_EQ(menu.Skin().HeldPictures(1).up->pixelColor(30, 30), QColor(0, 200, 0));
        EXPECT_EQ(menu.Skin().Buttons()[1]->geometry(), QRect(100, 50, 80, 80));

        // Up and down fall back separately: the unreadable up picture is replaced by the built-in
        // one, while the pressed picture of the same button still comes from down.png, as checked
        // below.
        EXPECT_EQ(*menu.Skin().HeldPictures(2).up, BuiltinBitmap(219)) << "a picture that cannot be opened keeps the built-in one";
        // Pressed pictures are decoded after the first frame; the skin
        // screens' view has them at once.
        ASSERT_TRUE(menu.Skin().Pictures(2).down);
        EXPECT_EQ(menu.Skin().HeldPictures(2).down->pixelColor(30, 30), QColor(200, 0, 0));
        EXPECT_EQ(menu.Skin().Buttons()[3]->geometry(), menu.Skin().DefaultRects()[3]) << "a position without a size";

        for (int i = kFirstEtcIndex; i <= kLastEtcIndex; ++i) {
            // Index 15 is ButtonEtc3, the one with Visible=Y. The "yes" of ButtonEtc4 does not
            // count as Y, so that button stays hidden like those without an entry.
            const bool shown = i == 15;
            EXPECT_EQ(menu.Control(SkinButtons()[i].controlId).isVisible(), shown) << i;
            EXPECT_EQ(menu.Skin().Buttons()[i]->GetVisibleFlag(), shown) << i;
        }
        EXPECT_EQ(menu.Control(1046).isVisible(), true);

        // The screen shows the background, and each button its picture.
        const QImage shot = menu.grab().toImage();
        // The button lies at (100,50) and is 80 by 80, so (140,90) is its middle, (102,52) is two
        // pixels inside its corner and (109,59) nine pixels inside, on the picture's frame. The
        // point (20,300) is away from it on the open background.
        EXPECT_EQ(shot.pixelColor(20, 300), QColor(10, 20, 30));
        EXPECT_EQ(shot.pixelColor(140, 90), QColor(0, 200, 0)) << "the picture in the moved button's middle";
        EXPECT_EQ(shot.pixelColor(102, 52), QColor(10, 20, 30)) << "around the picture the background shows";
        // The picture's white frame carries the key colour of its top-left
        // pixel ("TransColor" missing means "Auto"): the background shows there.
        EXPECT_EQ(shot.pixelColor(109, 59), QColor(10, 20, 30)) << "the picture's frame is see-through";
    });
}

TEST_F(MenuTest, BackgroundWithoutTheMarkComesFromTheSkinFolder)
{
    Config({QStringLiteral("[Main]")});
    // Two files of the same name in different colours show which folder was read: the skin's own
    // gives (90,80,70), the shared one (10,20,30).
    Picture(kSkinRoot + QStringLiteral("Default\\sky.png"), QColor(90, 80, 70), QSize(40, 40));
    Picture(kSharedFolder + QStringLiteral("sky.png"), QColor(10, 20, 30), QSize(40, 40));
    Skin({QStringLiteral("[Background]"), QStringLiteral("ImageFile=sky.png")});
    CMainMenuDlg menu(screens);
    Run(menu, [&] { EXPECT_EQ(menu.Skin().HeldBackground()->pixelColor(400, 240), QColor(90, 80, 70)); });
}

TEST_F(MenuTest, WriteButtonPositionsRecordsAllTwentyTwoButtons)
{
    Config({QStringLiteral("[Main]")});
    // ButtonLarge1 has its place from the file, ButtonSmall6 from the default layout, and the time
    // button is moved by hand below. Custom is an entry of no button and has to survive the
    // rewrite.
    Skin({QStringLiteral("[Main]"), QStringLiteral("LoadPosition=Y"), QStringLiteral("Custom=kept"),
          QStringLiteral("[ButtonLarge1]"), QStringLiteral("Position=100,50"), QStringLiteral("Size=80,80")});
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        // The place is changed on the widget alone, not in the skin. That 7,8 is found in the file
        // afterwards shows that the positions are taken from the widgets as they stand.
        menu.Skin().Buttons()[kTimeIndex]->setGeometry(5, 6, 7, 8);
        menu.Skin().WriteButtonPositions();
    });
    // A store of its own reads the file again, so the checks see what was written to the device
    // and not what the menu still has in memory.
    CIniStore saved;
    saved.Load(nullptr, SkinFile());
    EXPECT_EQ(saved.Get(QStringLiteral("Main"), QStringLiteral("Custom"), QString()), QStringLiteral("kept"));
    EXPECT_EQ(saved.Get(QStringLiteral("ButtonLarge1"), QStringLiteral("Position"), QString()), QStringLiteral("100,50"));
    EXPECT_EQ(saved.Get(QStringLiteral("ButtonLarge1"), QStringLiteral("Size"), QString()), QStringLiteral("80,80"));
    // The skin gave this button no position, yet its default place (776,8) is recorded: the file
    // names a place for buttons that follow the default layout too.
    EXPECT_EQ(saved.Get(QStringLiteral("ButtonSmall6"), QStringLiteral("Position"), QString()), QStringLiteral("776,8"));
    EXPECT_EQ(saved.Get(QStringLiteral("ButtonTime"), QStringLiteral("Size"), QString()), QStringLiteral("7,8"));
    for (int i = 0; i < kSkinButtonCount; ++i)
        EXPECT_FALSE(saved.Get(SkinSection(i), QStringLiteral("Position"), QString()).isEmpty()) << i;
}

namespace {

// ---- the composed frame ----

// The menu as its parts draw it one by one: the background, then each shown
// button painting itself over it in stacking order, each lent the menu's
// background. The menu itself paints one composed frame; both must give the
// same pixels.
QImage WidgetByWidget(CMainMenuDlg& menu)
{
    // Both this image and the one from Screen are Format_RGB32, which has no alpha. Without a
    // common format equal looking pixels could still compare as different.
    QImage image(menu.size(), QImage::Format_RGB32);
    image.fill(menu.palette().color(QPalette::Window));
    QPainter painter(&image);
    // Read back if the menu had let go of it.
    const BitmapSlot background = menu.Skin().Background();
    if (background)
        painter.drawImage(QPoint(0, 0), *background);
    // Qt keeps child widgets in children() in stacking order, lowest first, so drawing them in
    // this order puts an overlapping button on top just as the screen does.
    for (QObject* child : menu.children()) {
        auto* button = qobject_cast<CSkinButton*>(child);
        // isHidden asks whether the button itself was hidden. isVisible would also be false
        // whenever the menu is not on screen, and the drawing would then lack its buttons.
        if (!button || button->isHidden())
            continue;
        // A button tied to the composed frame would not give an independent drawing, so the tie is
        // cut for the render and put back afterwards. Without putting it back the next grab of the
        // menu would no longer test the composed path.
        IButtonFrame* frame = button->ComposedInto();
        button->SetComposedInto(nullptr);
        button->SetBackgroundPicture(background);
        // Empty render flags leave out the window background and the children that render draws by
        // default. The background already painted below the button must stay, since see-through
        // parts of the picture let it show.
        button->render(&painter, button->pos(), QRegion(), QWidget::RenderFlags());
        button->SetBackgroundPicture(nullptr);
        button->SetComposedInto(frame);
    }
    return image;
}

QImage Screen(CMainMenuDlg& menu)
{
    // grab makes the menu paint itself, so the image comes from its own paint code and needs no
    // visible desktop.
    return menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void PenDown(QWidget& button)
{
    // The press is made at the button's middle and given in both local and global coordinates. No
    // release follows, so the button stays down until PenUpOutside is called for it.
    const QPointF middle = QRectF(button.rect()).center();
    QMouseEvent down(QEvent::MouseButtonPress, middle, button.mapToGlobal(middle), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    // sendEvent returns after the button has dealt with the event, so a grab on the next line
    // already shows the pressed state; postEvent would leave that to the event loop.
    QApplication::sendEvent(&button, &down);
}

// Lifts the pen away from the button: no click.
void PenUpOutside(QWidget& button)
{
    // A point left of and above the button's own rectangle. The release names the left button as
    // its cause but NoButton as the state, since Qt reports the buttons still held after the
    // event.
    const QPointF outside(-5, -5);
    QMouseEvent up(QEvent::MouseButtonRelease, outside, button.mapToGlobal(outside), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(&button, &up);
}

// Base of the tests that hold the menu's composed frame against the same screen drawn button by
// button. SetUp writes the skin, a test brings the menu into some state, and ExpectComposedAsDrawn
// takes both pictures and counts the pixels that differ.
class ComposedMenuTest : public MenuTest {
protected:
    // A skin whose buttons cover every way of drawing: pictures with a key
    // colour given, with "Auto", a colour that does not parse, pictures
    // smaller and larger than their button, separate pressed pictures,
    // shown and hidden Etc buttons, text buttons with text.
    void SetUp() override
    {
        Config({QStringLiteral("[Main]")});
        // Each picture has its own flat colour, so one pixel tells which file is on screen. The
        // background has exactly the screen's size, while night.png at 400 by 240 has to be
        // enlarged when a test switches to it.
        Picture(kSkinRoot + QStringLiteral("Default\\sky.png"), QColor(40, 90, 160), QSize(800, 480));
        Picture(kSkinRoot + QStringLiteral("Default\\night.png"), QColor(10, 10, 40), QSize(400, 240));
        Picture(kSkinRoot + QStringLiteral("Default\\up.png"), QColor(0, 200, 0));
        Picture(kSkinRoot + QStringLiteral("Default\\down.png"), QColor(200, 0, 0));
        // At 120 by 90 this picture is larger than the 62 by 62 button and is cut by it; small.png
        // at 11 by 7 leaves most of its button to the background.
        Picture(kSkinRoot + QStringLiteral("Default\\big.png"), QColor(250, 250, 0), QSize(120, 90));
        Picture(kSkinRoot + QStringLiteral("Default\\small.png"), QColor(255, 0, 255), QSize(11, 7));
        Skin({QStringLiteral("[Main]"), QStringLiteral("DefTransColor=255,0,255"), QStringLiteral("[Background]"),
              QStringLiteral("ImageFile=sky.png"), QStringLiteral("[ButtonLarge1]"), QStringLiteral("UpImageFile=up.png"),
              QStringLiteral("DownImageFile=down.png"), QStringLiteral("TransColor=255,255,255"),
              QStringLiteral("[ButtonLarge2]"), QStringLiteral("UpImageFile=big.png"), QStringLiteral("TransColor=Auto"),
              QStringLiteral("[ButtonLarge3]"), QStringLiteral("UpImageFile=small.png"),
              QStringLiteral("DownImageFile=up.png"), QStringLiteral("TransColor=x"), QStringLiteral("[ButtonEtc1]"),
              QStringLiteral("Visible=Y"), QStringLiteral("UpImageFile=up.png"), QStringLiteral("[ButtonEtc2]"),
              QStringLiteral("Visible=N")});
    }
    // Dates every picture of the skin an hour back, so the picture cache
    // keeps what is made of them.
    void AgePictures()
    {
        // device.host turns a path of the device into the one on the machine running the tests,
        // which Qt's file classes need.
        const QString folder = device.host(kSkinRoot + QStringLiteral("Default"));
        for (const QString& name : QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files)) {
            QFile picture(folder + QLatin1Char('/') + name);
            // The file is opened although nothing is written, because QFile can set a time only on
            // an open file.
            ASSERT_TRUE(picture.open(QIODevice::ReadWrite));
            ASSERT_TRUE(picture.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        }
    }
    void ExpectEveryStateComposedAsDrawn(CMainMenuDlg& menu);
    void ExpectComposedAsDrawn(CMainMenuDlg& menu, const std::string& what)
    {
        // The menu's own painting is taken first: WidgetByWidget unties the buttons and may call
        // back the background, which could otherwise affect the frame that is to be judged.
        const QImage shown = Screen(menu);
        const QImage drawn = WidgetByWidget(menu);
        // On a mismatch this leaves the helper, not the test that called it. Going on would ask
        // the smaller image for pixels it does not have.
        ASSERT_EQ(shown.size(), drawn.size()) << what;
        // The differences are counted, each comparison adding 0 or 1, so a broken frame gives one
        // failure with a number instead of up to 384000 separate ones.
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                differing += shown.pixel(x, y) != drawn.pixel(x, y);
        EXPECT_EQ(differing, 0) << what << ": pixels that differ";
    }
};

} // namespace

TEST_F(ComposedMenuTest, FrameIsTheWidgetByWidgetDrawingInEveryState)
{
    // Once with pictures just written, which the picture cache does not
    // keep, and once as a later start finds them: kept in the cache.
    for (const bool cached : {false, true}) {
        SCOPED_TRACE(cached ? "pictures read back from the cache" : "pictures decoded");
        if (cached) {
            AgePictures();
            CMainMenuDlg first(screens);
            // This run exists to fill the picture cache: the pictures are old enough to be kept
            // now, and painting the menu once makes it ask for them. The menu checked below then
            // starts with the cache filled.
            Run(first, [&] { Screen(first); });
            // Delivers what the first run left in the event queue, so that it is done before the
            // next menu starts.
            QCoreApplication::sendPostedEvents();
        }
        CMainMenuDlg menu(screens);
        Run(menu, [&] { ExpectEveryStateComposedAsDrawn(menu); });
    }
}

// Steps through a table of states on one open menu and compares the two drawings after each. The
// states build on each other: no press is released again, so from the second one on button 1 stays
// down, and a new state put in the middle changes what the later ones look like.
void ComposedMenuTest::ExpectEveryStateComposedAsDrawn(CMainMenuDlg& menu)
{
    {
        const struct {
            const char* name;
            std::function<void()> step;
        } states[] = {
            {"released", [] {}},
            {"image button held down", [&] { PenDown(*menu.Skin().Buttons()[1]); }},
            {"keyed and larger picture held down", [&] { PenDown(*menu.Skin().Buttons()[2]); }},
            {"small keyed picture held down", [&] { PenDown(*menu.Skin().Buttons()[3]); }},
            {"clock text changed", [&] { menu.SetDlgItemText(kTimeControl, QStringLiteral("AM 0:05:09")); }},
            {"text button held down", [&] {
                 menu.SetDlgItemText(kDateControl, QStringLiteral("2026.03.04"));
                 PenDown(*menu.Skin().Buttons()[kDateIndex]);
             }},
            {"message shown", [&] {
                 // The text is given to the message control while it is still hidden; showing it
                 // afterwards has to bring the new text into the frame.
                 menu.SetDlgItemText(kMessageControl, Q("네비게이션이 9초 후 자동 실행됩니다."));
                 menu.ShowControl(kMessageControl, true);
             }},
            {"shown button hidden", [&] { menu.Skin().Buttons()[kFirstEtcIndex]->hide(); }},
            {"hidden button shown", [&] { menu.Skin().Buttons()[kFirstEtcIndex + 1]->show(); }},
            {"button moved over another", [&] { menu.Skin().Buttons()[2]->move(menu.Skin().Buttons()[1]->pos() + QPoint(20, 10)); }},
            {"focus frames", [&] {
                 for (CSkinButton* button : menu.Skin().Buttons())
                     button->SetFocusFrame(true);
             }},
        };
        for (const auto& state : states) {
            // The comparison follows straight after the step with no event loop in between, so a
            // change has to be in the very next paint. The skin shows ButtonEtc1 and hides
            // ButtonEtc2, which is why the table hides the first and shows the second.
            state.step();
            ExpectComposedAsDrawn(menu, state.name);
        }
    }
}

TEST_F(ComposedMenuTest, AButtonPaintedAloneShowsItsPartOfTheFrame)
{
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        // Qt may repaint one button without the rest, and then it has to show the same pixels as
        // within the whole menu. The expected image is drawn anew at each call because the state
        // changes between the three calls: nothing painted yet, the frame just painted, and the
        // frame overtaken by a press and a new time.
        const auto expectAlone = [&](const char* what) {
            const QImage drawn = WidgetByWidget(menu);
            for (CSkinButton* button : menu.Skin().Buttons()) {
                if (button->isHidden())
                    continue;
                const QImage alone = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
                // The button's grab has its own origin, so the expected piece is cut out of the
                // full drawing at the button's geometry.
                EXPECT_EQ(alone, drawn.copy(button->geometry())) << what << ": button at " << button->x() << ","
                                                                 << button->y();
            }
        };
        expectAlone("before the screen was painted");
        Screen(menu);
        expectAlone("after the screen was painted");
        menu.SetDlgItemText(kTimeControl, QStringLiteral("AM 0:05:09"));
        PenDown(*menu.Skin().Buttons()[1]);
        expectAlone("after a press and a new time, the screen not painted since");
    });
}

TEST_F(ComposedMenuTest, BackgroundChangePressAndSkinReloadUpdateTheFrame)
{
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        const QPoint inLarge1 = menu.Skin().Buttons()[1]->geometry().center();
        // No button covers this point, so it shows the background alone; the other point shows the
        // button's picture. Looking at both tells a change of the background from a change of the
        // button.
        const QPoint open(400, 300);
        QImage before = Screen(menu);
        EXPECT_EQ(before.pixelColor(inLarge1), QColor(0, 200, 0));
        EXPECT_EQ(before.pixelColor(open), QColor(40, 90, 160));

        // The plain name, without the shared mark, is looked up in the skin's folder, where SetUp
        // put night.png.
        menu.Skin().ShowBackground(QStringLiteral("night.png"));
        QImage after = Screen(menu);
        EXPECT_EQ(after.pixelColor(open), QColor(10, 10, 40)) << "a new background";
        EXPECT_EQ(after.pixelColor(inLarge1), QColor(0, 200, 0));
        ExpectComposedAsDrawn(menu, "after the background change");

        PenDown(*menu.Skin().Buttons()[1]);
        EXPECT_EQ(Screen(menu).pixelColor(inLarge1), QColor(200, 0, 0)) << "the pressed picture";
        ExpectComposedAsDrawn(menu, "while pressed");
        // Lifted off the button: no click, no action.
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(-5, -5), QPointF(-5, -5), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(menu.Skin().Buttons()[1], &up);
        EXPECT_EQ(Screen(menu).pixelColor(inLarge1), QColor(0, 200, 0)) << "released again";

        // The new skin drops ButtonEtc1 and the pressed picture of ButtonLarge1. The reload
        // therefore has to take back what the old skin gave as well as add the new, which the
        // check for the hidden button below covers.
        Skin({QStringLiteral("[Background]"), QStringLiteral("ImageFile=sky.png"), QStringLiteral("[ButtonLarge1]"),
              QStringLiteral("UpImageFile=big.png")});
        // ApplySkin works from the file just rewritten, and Repaint follows it as a separate step,
        // in the same order a skin screen uses.
        menu.Skin().ApplySkin();
        menu.Skin().Repaint();
        after = Screen(menu);
        EXPECT_EQ(after.pixelColor(open), QColor(40, 90, 160)) << "the reloaded skin's background";
        EXPECT_EQ(after.pixelColor(inLarge1), QColor(250, 250, 0)) << "the reloaded skin's picture";
        EXPECT_FALSE(menu.Skin().Buttons()[kFirstEtcIndex]->isVisible());
        ExpectComposedAsDrawn(menu, "after the reload");
    });
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ComposedMenuTest, ButtonsShowTheirFilesWithoutDecodingWholePictures)
{
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        // These are the three buttons for which the skin names files that exist. Buttons with
        // built-in pictures are left out, as there is no file to put off decoding.
        for (int i : {1, 2, 3}) {
            EXPECT_FALSE(menu.Skin().HeldPictures(i).up) << i << ": the button prepares its part from the file";
            EXPECT_FALSE(menu.Skin().HeldPictures(i).down) << i;
        }
        const QPoint middle = menu.Skin().Buttons()[1]->geometry().center();
        EXPECT_EQ(Screen(menu).pixelColor(middle), QColor(0, 200, 0));
        PenDown(*menu.Skin().Buttons()[1]);
        EXPECT_EQ(Screen(menu).pixelColor(middle), QColor(200, 0, 0)) << "the pressed picture, from its file";
        EXPECT_FALSE(menu.Skin().HeldPictures(1).down) << "drawn without its whole picture";
        PenUpOutside(*menu.Skin().Buttons()[1]);
        EXPECT_EQ(Screen(menu).pixelColor(middle), QColor(0, 200, 0)) << "the up picture again";
        // The skin screens see every slot filled, shared where the skin
        // names no pressed picture of its own.
        IMenuSkinView& view = menu.Skin();
        ASSERT_TRUE(view.Pictures(3).down);
        EXPECT_EQ(menu.Skin().HeldPictures(3).down->pixelColor(30, 30), QColor(0, 200, 0));
        ASSERT_TRUE(view.Pictures(1).up);
        EXPECT_EQ(menu.Skin().HeldPictures(1).up->pixelColor(30, 30), QColor(0, 200, 0));
        // Nobody asked for the pictures of button 2: the calls for 3 and 1 above filled its slots
        // too.
        EXPECT_EQ(menu.Skin().HeldPictures(2).up->size(), QSize(120, 90)) << "the whole picture, not the button's part";
        ASSERT_TRUE(menu.Skin().HeldPictures(2).down);
        // ButtonLarge2 names no DownImageFile, so both slots hold the same picture and it is
        // decoded once.
        EXPECT_EQ(menu.Skin().HeldPictures(2).down, menu.Skin().HeldPictures(2).up);
        ExpectComposedAsDrawn(menu, "after the skin screens' decode");
        // These pictures were written just now, so the picture cache does
        // not keep them: the buttons keep their parts instead of decoding
        // the files at every change.
        ASSERT_TRUE(QFile::remove(device.host(kSkinRoot + QStringLiteral("Default\\up.png"))));
        ASSERT_TRUE(QFile::remove(device.host(kSkinRoot + QStringLiteral("Default\\down.png"))));
        PenDown(*menu.Skin().Buttons()[1]);
        EXPECT_EQ(Screen(menu).pixelColor(middle), QColor(200, 0, 0));
        PenUpOutside(*menu.Skin().Buttons()[1]);
        EXPECT_EQ(Screen(menu).pixelColor(middle), QColor(0, 200, 0));
    });
}

// A menu started after one that showed the same skin reads its pictures
// back from the picture cache and lets go of the background while its frame
// holds it; a change that needs the background reads it back again, even
// with the picture's file gone meanwhile.
TEST_F(ComposedMenuTest, BackgroundIsLetGoWhileTheFrameHoldsIt)
{
    // The same ageing as in AgePictures. Without it the cache would not keep these new files, the
    // second menu would decode them again, and it would then hold on to its background instead of
    // letting it go.
    const QString folder = device.host(kSkinRoot + QStringLiteral("Default"));
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files)) {
        QFile picture(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(picture.open(QIODevice::ReadWrite));
        ASSERT_TRUE(picture.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    {
        CMainMenuDlg first(screens);
        Run(first, [&] {
            Screen(first);
            EXPECT_TRUE(first.Skin().HeldBackground()) << "decoded from its file, so kept";
        });
    }
    QCoreApplication::sendPostedEvents();
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        // The reference for the rest of the test: after each change is undone the screen has to
        // equal this image pixel for pixel.
        const QImage before = Screen(menu);
        QCoreApplication::processEvents(); // the frame is made after the first paint
        EXPECT_FALSE(menu.Skin().HeldBackground()) << "read back from the picture cache, so let go";
        // The clock's text is drawn over the piece of the background kept
        // for it, without the whole background.
        menu.SetDlgItemText(kTimeControl, QStringLiteral("AM 10:00:00"));
        const QImage ticked = Screen(menu);
        EXPECT_FALSE(menu.Skin().HeldBackground()) << "a new text needs no whole background";
        const QRect time = menu.Control(kTimeControl).geometry();
        EXPECT_NE(ticked.copy(time), before.copy(time)) << "the text is drawn";
        // The copies share their pixels until they are painted on, when QImage makes them
        // separate. Blacking out the clock in them therefore leaves before and ticked as they are
        // for the later comparisons.
        QImage outside = ticked, outsideBefore = before;
        // The painter is a temporary and is gone at the end of the statement, so the image is
        // finished before it is compared. With the clock's rectangle black in both images, what
        // remains must be equal, which shows that the new text touched nothing else.
        QPainter(&outside).fillRect(time, Qt::black);
        QPainter(&outsideBefore).fillRect(time, Qt::black);
        EXPECT_EQ(outside, outsideBefore);
        menu.SetDlgItemText(kTimeControl, QString());
        EXPECT_EQ(Screen(menu), before) << "the text gone, the background is back as it was";
        // With the file gone, the background under the pressed button can come only from what was
        // kept of it before.
        ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/sky.png")));
        const QRect place = menu.Skin().Buttons()[1]->geometry();
        PenDown(*menu.Skin().Buttons()[1]);
        const QImage pressed = Screen(menu);
        // The picture has a white frame and the skin names white as its key colour, so the
        // button's corner shows what lies under it, and its middle the pressed picture.
        EXPECT_EQ(pressed.pixelColor(place.topLeft()), QColor(40, 90, 160)) << "the background under the pressed button";
        EXPECT_EQ(pressed.pixelColor(place.center()), QColor(200, 0, 0));
        // The strip across the full width above the button, from row 0 to the row before its top,
        // must not change when the button is pressed.
        EXPECT_EQ(pressed.copy(0, 0, 800, place.top()), before.copy(0, 0, 800, place.top()));
        PenUpOutside(*menu.Skin().Buttons()[1]);
        EXPECT_EQ(Screen(menu), before) << "released, as it was";
        EXPECT_FALSE(menu.Skin().HeldBackground()) << "let go again";
        // The button's pictures gone too (a card taken out): the parts read
        // back before still show.
        ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/up.png")));
        ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/down.png")));
        PenDown(*menu.Skin().Buttons()[1]);
        EXPECT_EQ(Screen(menu), pressed);
        PenUpOutside(*menu.Skin().Buttons()[1]);
        EXPECT_EQ(Screen(menu), before);
        // The view is the face of the skin that the skin screens are given. Asking it for the
        // background has to work even now, with nothing held and sky.png deleted.
        IMenuSkinView& view = menu.Skin();
        const BitmapSlot background = view.Background();
        ASSERT_TRUE(background) << "the skin screens get it";
        EXPECT_EQ(background->pixelColor(400, 240), QColor(40, 90, 160));
        // A picture got from the view is handed back when done with. From then on the menu keeps
        // it, unlike in the presses above, where it was let go again after each paint.
        view.PutBackBackground(background);
        EXPECT_EQ(Screen(menu), before);
        EXPECT_TRUE(menu.Skin().HeldBackground()) << "kept once a skin screen gave it";
    });
}

// After a boot the background's cache entry (1.5 MiB of pixels) would come
// from the card, where its file is a few KiB: a press, which takes the
// background back, lets the cache weigh the entry against the file (it
// asks what of both is in memory) instead of reading the entry blindly.
TEST_F(ComposedMenuTest, PressWeighsTheBackgroundsEntryAgainstItsFile)
{
    AgePictures();
    {
        CMainMenuDlg first(screens);
        Run(first, [&] { Screen(first); });
    }
    QCoreApplication::sendPostedEvents();
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        const QImage before = Screen(menu);
        QCoreApplication::processEvents();
        // The starting point both passes need: with the background still held, a press would have
        // no reason to fetch it and nothing would be asked.
        ASSERT_FALSE(menu.Skin().HeldBackground()) << "read back from the picture cache, so let go";
        CSkinButton& button = *menu.Skin().Buttons()[1];
        const QRect place = button.geometry();
        // What the cache decides may differ between the passes, but the pixels may not. Each pass
        // ends released and with the background let go, so the second begins like the first.
        for (const bool entriesInMemory : {false, true}) {
            SCOPED_TRACE(entriesInMemory ? "the entries in memory" : "after a boot: nothing in memory");
            QStringList asked;
            // As long as this object lives, the question how many bytes of an open file are in
            // memory is answered by the lambda. It also notes each file asked about, which is how
            // the test sees that the weighing took place.
            platform::ScopedBytesInMemory memory([&](int fd, qint64 length) -> std::optional<qint64> {
                // The lambda gets a file descriptor and no name; on Linux the link under
                // /proc/self/fd leads back to the file.
                const QString file = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget();
                asked << QFileInfo(file).fileName();
                // The condition groups as (entry and entriesInMemory) ? length : 0. A .pic file
                // counts as wholly in memory in the second pass, while sky.png and the rest always
                // count as not there.
                return file.endsWith(QLatin1String(".pic")) && entriesInMemory ? length : 0;
            });
            PenDown(button);
            const QImage pressed = Screen(menu);
            EXPECT_TRUE(asked.contains(QStringLiteral("sky.png"))) << asked.join(QLatin1Char(' ')).toStdString();
            EXPECT_EQ(pressed.pixelColor(place.topLeft()), QColor(40, 90, 160)) << "the background under the pressed button";
            EXPECT_EQ(pressed.pixelColor(place.center()), QColor(200, 0, 0));
            PenUpOutside(button);
            EXPECT_EQ(Screen(menu), before);
            EXPECT_FALSE(menu.Skin().HeldBackground()) << "let go again";
        }
    });
}

// ---- countdown ----

TEST_F(MenuTest, NavigationCountdownTicksAndStartsTheNavigation)
{
    // The word after AutoRun is in small letters here and in capitals in later tests; both have to
    // start the navigation.
    Config({QStringLiteral("[Main]"), QStringLiteral("AutoRun=navi"), QStringLiteral("AutoRunDelay=10")});
    Skin({QStringLiteral("[Main]")});
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        // The timeline in milliseconds: the start-up step at 500 shows 10 seconds, 1500 shows 9,
        // 9500 shows 1, and at 10500 the navigation is started. One millisecond before the first
        // of these nothing may be visible yet.
        clock.Advance(499);
        EXPECT_FALSE(menu.Control(kMessageControl).isVisible()) << "no countdown before the start-up continuation";
        clock.Advance(1);
        EXPECT_TRUE(menu.Control(kMessageControl).isVisible());
        EXPECT_EQ(menu.GetDlgItemText(kMessageControl), Q("네비게이션이 10초 후 자동 실행됩니다."));
        clock.Advance(1000);
        EXPECT_EQ(menu.GetDlgItemText(kMessageControl), Q("네비게이션이 9초 후 자동 실행됩니다."));
        clock.Advance(8000);
        EXPECT_EQ(menu.GetDlgItemText(kMessageControl), Q("네비게이션이 1초 후 자동 실행됩니다."));
        EXPECT_TRUE(messages.shown.empty());
        clock.Advance(1000);
        // The navigation program is not set: the NAVIGATION entry says so.
        EXPECT_EQ(MessageTexts(), (std::vector<QString>{Q("환경설정에서 네비게이션을 지정하세요.")}));
        EXPECT_FALSE(menu.Control(kMessageControl).isVisible());
        EXPECT_FALSE(menu.HasTimer(kAutoStartTimer));
        EXPECT_FALSE(menu.HasTimer(kCountdownTickTimer));
        // A minute is six times the delay, so a countdown that began again would have run out
        // within it and added a second message.
        clock.Advance(60000);
        EXPECT_EQ(messages.shown.size(), 1u) << "the countdown never restarts";
    });
}

TEST_F(MenuTest, ImageCountdownOpensTheImageViewer)
{
    Config({QStringLiteral("[Main]"), QStringLiteral("AutoRun=image"), QStringLiteral("AutoRunDelay=3")});
    Skin({QStringLiteral("[Main]")});
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        clock.Advance(500);
        EXPECT_EQ(menu.GetDlgItemText(kMessageControl), Q("이미지 뷰어가 3초 후 자동 실행됩니다."));
        // The countdown began at 500, so three seconds later means 2999 and then 1 more. Reading
        // back() is allowed before that, as start-up has already recorded calls.
        clock.Advance(2999);
        EXPECT_TRUE(screens.calls.back() != "ImageViewer");
        clock.Advance(1);
        EXPECT_EQ(screens.calls.back(), "ImageViewer");
    });
}

TEST_F(MenuTest, ActionsCancelTheCountdownButNotTheBackgroundSteps)
{
    Config({QStringLiteral("[Main]"), QStringLiteral("AutoRun=NAVI"), QStringLiteral("AutoRunDelay=10")});
    // The two Etc buttons are made visible and given the background steps, with the action written
    // once in small and once in capital letters.
    Skin({QStringLiteral("[ButtonEtc1]"), QStringLiteral("Visible=Y"), QStringLiteral("Action=nextbgnd"),
          QStringLiteral("[ButtonEtc2]"), QStringLiteral("Visible=Y"), QStringLiteral("Action=PREVBGND")});
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        // Past the start-up step by 2000, so two of the ten seconds are used up and the countdown
        // is surely running when the buttons are touched.
        clock.Advance(2500);
        ASSERT_TRUE(Touch(menu, "ButtonEtc1"));
        ASSERT_TRUE(Touch(menu, "ButtonEtc2"));
        EXPECT_TRUE(menu.HasTimer(kAutoStartTimer));
        EXPECT_TRUE(menu.Control(kMessageControl).isVisible());
        ASSERT_TRUE(Touch(menu, "ButtonSmall4"));
        EXPECT_EQ(screens.calls.back(), "Clock");
        EXPECT_FALSE(menu.HasTimer(kAutoStartTimer));
        EXPECT_FALSE(menu.HasTimer(kCountdownTickTimer));
        EXPECT_FALSE(menu.Control(kMessageControl).isVisible());
        // Far beyond the eight seconds that were left. Had the timer merely been hidden along with
        // the message, the missing navigation program would be reported here.
        clock.Advance(30000);
        EXPECT_TRUE(messages.shown.empty()) << "the automatic start was cancelled";
    });
}

TEST_F(MenuTest, DelayTextDecidesWhetherAnythingStartsByItself)
{
    // A delay that is absent, empty or negative starts nothing, and neither does a missing AutoRun
    // or AutoRun=N. Text without digits reads as 0, and 0 is a valid delay that starts at once.
    const struct {
        const char* name;
        QStringList main;
        bool counts;
    } cases[] = {
        {"no delay", {QStringLiteral("AutoRun=NAVI")}, false},
        {"empty delay", {QStringLiteral("AutoRun=NAVI"), QStringLiteral("AutoRunDelay=")}, false},
        {"negative delay", {QStringLiteral("AutoRun=NAVI"), QStringLiteral("AutoRunDelay=-5")}, false},
        {"no AutoRun", {QStringLiteral("AutoRunDelay=10")}, false},
        {"AutoRun N", {QStringLiteral("AutoRun=N"), QStringLiteral("AutoRunDelay=10")}, false},
        {"letters count as zero", {QStringLiteral("AutoRun=NAVI"), QStringLiteral("AutoRunDelay=abc")}, true},
    };
    Skin({QStringLiteral("[Main]")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The message list belongs to the fixture and lives through all passes, so the count below
        // would otherwise include the previous case.
        messages.shown.clear();
        Config(QStringList{QStringLiteral("[Main]")} + c.main);
        CMainMenuDlg menu(screens);
        Run(menu, [&] {
            // Even a delay of 0 first shows the message with its 0 seconds; the start itself comes
            // when the clock moves on.
            clock.Advance(500);
            EXPECT_EQ(menu.Control(kMessageControl).isVisible(), c.counts);
            if (c.counts)
                EXPECT_EQ(menu.GetDlgItemText(kMessageControl), Q("네비게이션이 0초 후 자동 실행됩니다."));
            clock.Advance(60000);
            EXPECT_EQ(messages.shown.size(), c.counts ? 1u : 0u) << "the navigation starts at once, or never";
        });
    }
}

// ---- clock ----

TEST_F(MenuTest, ClockShowsTheDateOnceAndTheTimeEverySecond)
{
    Config({QStringLiteral("[Main]")});
    Skin({QStringLiteral("[Main]")});
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        clock.Advance(1000);
        EXPECT_EQ(menu.GetDlgItemText(kDateControl), QStringLiteral("2026.03.04"));
        EXPECT_EQ(menu.GetDlgItemText(kTimeControl), QStringLiteral("AM 0:05:09"));
        // The clock is set one second before a boundary and then moved across it. 11:59:59 becomes
        // PM 12:00:00 and 12:59:59 becomes PM 1:00:00: noon is written as 12, later hours without
        // a leading zero.
        clock.SetNow(QDateTime(QDate(2026, 3, 4), QTime(11, 59, 59)));
        clock.Advance(1000);
        EXPECT_EQ(menu.GetDlgItemText(kTimeControl), QStringLiteral("PM 12:00:00"));
        clock.SetNow(QDateTime(QDate(2026, 3, 4), QTime(12, 59, 59)));
        clock.Advance(1000);
        EXPECT_EQ(menu.GetDlgItemText(kTimeControl), QStringLiteral("PM 1:00:00"));
        // Midnight changes both texts: the hour is written as 0 and not 12, and the date, which
        // otherwise stays as it is, moves on to the next day.
        clock.SetNow(QDateTime(QDate(2026, 3, 4), QTime(23, 59, 59)));
        clock.Advance(1000);
        EXPECT_EQ(menu.GetDlgItemText(kDateControl), QStringLiteral("2026.03.05"));
        EXPECT_EQ(menu.GetDlgItemText(kTimeControl), QStringLiteral("AM 0:00:00"));
    });
}

// ---- the modal-screen guard ----

TEST_F(MenuTest, ExitIsDeadForThreeSecondsAfterAGuardedScreen)
{
    const struct {
        const char* section;
        const char* screen;
    } guarded[] = {
        {"ButtonSmall3", "Calendar"},
        {"ButtonLarge4", "ShortcutBrowser Programs"},
        {"ButtonLarge5", "ShortcutBrowser Games"},
        {"ButtonLarge6", "ShortcutBrowser System"},
        {"ButtonLarge2", "MediaSelection"},
    };
    // ButtonLarge2 opens the media selection only with this switch on. With it off the button
    // starts the player directly and no guard is set, as the movie test near the end shows.
    Config({QStringLiteral("[Media]"), QStringLiteral("MovieSelect=y")});
    Skin({QStringLiteral("[Main]")});
    for (const auto& g : guarded) {
        SCOPED_TRACE(g.section);
        CMainMenuDlg menu(screens);
        // It starts as true so that the check below fails if the screen was never entered and the
        // hook never ran.
        bool exitEnabledInside = true;
        // The hook runs while the modal screen is open. It is set again in each pass because it
        // refers to that pass's menu and flag.
        screens.inScreen = [&](const std::string&) { exitEnabledInside = menu.Control(kExitControl).isEnabled(); };
        const int result = Run(menu, [&] {
            clock.Advance(600);
            ASSERT_TRUE(Touch(menu, g.section));
            EXPECT_EQ(screens.calls.back(), g.screen);
            EXPECT_FALSE(exitEnabledInside);
            // Touch reports whether the button could be pressed, so false means that EXIT was
            // disabled and the menu stayed open.
            EXPECT_FALSE(Touch(menu, "ButtonSmall6")) << "right after the screen closed";
            // The guard is counted from the closing of the screen: at 2999 ms EXIT is still dead,
            // one more makes 3000 and it works. That last touch really ends the menu.
            clock.Advance(2999);
            EXPECT_FALSE(Touch(menu, "ButtonSmall6"));
            clock.Advance(1);
            EXPECT_TRUE(Touch(menu, "ButtonSmall6"));
        });
        EXPECT_EQ(result, 0);
    }
}

TEST_F(MenuTest, UnguardedScreensLeaveExitAlive)
{
    Config({QStringLiteral("[Main]")});
    Skin({QStringLiteral("[Main]")});
    CMainMenuDlg menu(screens);
    const int result = Run(menu, [&] {
        // The clock screen sets no guard, so EXIT answers on the next line without the test clock
        // having moved.
        ASSERT_TRUE(Touch(menu, "ButtonSmall4"));
        EXPECT_TRUE(Touch(menu, "ButtonSmall6"));
    });
    EXPECT_EQ(result, 0);
}

// ---- the dispatcher ----

TEST_F(MenuTest, BuiltInActionsOfTheButtons)
{
    const struct {
        const char* section;
        std::vector<std::string> calls;
    } cases[] = {
        {"ButtonLogo", {"ImageViewer"}}, {"ButtonSmall1", {"TaskManager"}}, {"ButtonSmall2", {"TaskBar"}},
        {"ButtonSmall4", {"Clock"}},     {"ButtonDate", {"GpsTime"}},       {"ButtonTime", {"GpsTime"}},
        {"ButtonEtc2", {}},              {"ButtonSmall5", {"SettingsSheet"}},
    };
    Config({QStringLiteral("[Main]")});
    // An Etc button is hidden unless the skin shows it, and a hidden one cannot be touched. It
    // gets no Action here, and the empty list in the table says that such a button does nothing,
    // without a message.
    Skin({QStringLiteral("[ButtonEtc2]"), QStringLiteral("Visible=Y")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        CMainMenuDlg menu(screens);
        Run(menu, [&] {
            // Drops the calls of the start-up, so the comparison holds just what the touch caused.
            screens.calls.clear();
            ASSERT_TRUE(Touch(menu, c.section));
            EXPECT_EQ(screens.calls, c.calls);
        });
        EXPECT_TRUE(messages.shown.empty());
    }
}

TEST_F(MenuTest, EveryEntryIsAskedByTheMenuAndOnlySkinScreensGetItsView)
{
    const struct {
        const char* section;
        const char* call;
        bool editsSkin;
    } cases[] = {
        {"ButtonLogo", "ImageViewer", false},    {"ButtonLarge1", "Navigation", false},
        {"ButtonLarge2", "MediaSelection", false}, {"ButtonLarge3", "MusicPlayer", false},
        {"ButtonLarge4", "ShortcutBrowser Programs", false}, {"ButtonSmall1", "TaskManager", false},
        {"ButtonSmall2", "TaskBar", false},      {"ButtonSmall3", "Calendar", false},
        {"ButtonSmall4", "Clock", false},        {"ButtonDate", "GpsTime", false},
        {"ButtonSmall5", "SettingsSheet", true}, {"ButtonEtc1", "BackgroundChooser", true},
    };
    Config({QStringLiteral("[Media]"), QStringLiteral("MovieSelect=Y")});
    Skin({QStringLiteral("[ButtonEtc1]"), QStringLiteral("Visible=Y"), QStringLiteral("Action=ChgBgnd")});
    // The navigation and music entries are recorded instead of starting a program, so none has to
    // be on the device and no message about a missing one appears.
    screens.startPrograms = false;
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.section);
            // Cleared before each touch, so a value left from the previous row cannot pass for
            // this one's.
            screens.lastOwner = nullptr;
            screens.lastSkin = nullptr;
            ASSERT_TRUE(Touch(menu, c.section)) << "the guard of an earlier screen is still on";
            // Lets the guard set by screens such as the calendar run out before the next row,
            // where Touch is asserted.
            clock.Advance(CMainMenuDlg::kGuardMs);
            EXPECT_EQ(screens.calls.back(), c.call);
            EXPECT_EQ(screens.lastOwner, &menu);
            // The settings sheet and the background chooser get the view of the menu's skin, the
            // others a null pointer. The cast turns the skin object's address into that of its
            // interface, so both sides compare as the same type.
            EXPECT_EQ(screens.lastSkin, c.editsSkin ? static_cast<IMenuSkinView*>(&menu.Skin()) : nullptr);
        }
    });
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MenuTest, SkinScreenChangesTheMenuThroughItsView)
{
    Picture(kSkinRoot + QStringLiteral("Default\\night.png"), QColor(0, 0, 200), QSize(8, 8));
    Config({QStringLiteral("[Main]")});
    Skin({QStringLiteral("[ButtonEtc1]"), QStringLiteral("Visible=Y"), QStringLiteral("Action=CHGBGND")});
    CMainMenuDlg menu(screens);
    // The hook plays the part of the chooser: it works on the menu from within the open screen, by
    // way of nothing but the view that the menu handed over.
    screens.inScreen = [&](const std::string& name) {
        if (name != "BackgroundChooser")
            return;
        ASSERT_TRUE(screens.lastSkin);
        IMenuSkinView& view = *screens.lastSkin;
        EXPECT_EQ(view.SkinFile(), menu.Skin().SkinFile());
        EXPECT_EQ(view.SkinFolder(), kSkinRoot + QStringLiteral("Default\\"));
        EXPECT_EQ(view.BackgroundFolder(), kSharedFolder);
        EXPECT_EQ(view.BackgroundList(), menu.Skin().BackgroundList());
        EXPECT_EQ(view.Buttons()[1], menu.Skin().Buttons()[1]);
        EXPECT_EQ(view.DefaultRects()[1], QRect(120, 120, 62, 62));
        // What a chooser does: record the picture, save, apply.
        view.SkinStore().Set(QStringLiteral("Background"), QStringLiteral("ImageFile"), QStringLiteral("night.png"));
        // Saving comes before ApplySkin, which takes the skin from its file; the other way round
        // the old background would be loaded again.
        view.SkinStore().Save(&menu, view.SkinFile());
        view.ApplySkin();
        view.Repaint();
        view.SetPositionEditing(true);
    };
    Run(menu, [&] {
        ASSERT_TRUE(Touch(menu, "ButtonEtc1"));
        ASSERT_TRUE(menu.Skin().HeldBackground());
        // night.png is just 8 by 8, but the held background has the size of the screen, so its
        // middle at (400,240) exists.
        EXPECT_EQ(menu.Skin().HeldBackground()->pixelColor(400, 240), QColor(0, 0, 200));
        EXPECT_TRUE(menu.Skin().PositionEditing());
        EXPECT_TRUE(SkinFileText().contains(QStringLiteral("ImageFile=night.png\r\n")));
    });
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MenuTest, SkinActionsReplaceTheBuiltInOnesWithoutRegardToCase)
{
    Config({QStringLiteral("[Main]")});
    // Etc1 gets the calendar, EXIT's place the clock, and the logo takes over RETURN, so the menu
    // can still be closed although its EXIT button no longer does so.
    Skin({QStringLiteral("[ButtonEtc1]"), QStringLiteral("Visible=Y"), QStringLiteral("Action=calendar"),
          QStringLiteral("[ButtonSmall6]"), QStringLiteral("Action=Clock"), QStringLiteral("[ButtonLogo]"),
          QStringLiteral("Action=ReTuRn")});
    CMainMenuDlg menu(screens);
    const int result = Run(menu, [&] {
        screens.calls.clear();
        Touch(menu, "ButtonSmall6");
        Touch(menu, "ButtonEtc1");
        EXPECT_EQ(screens.calls, (std::vector<std::string>{"Clock", "Calendar"}));
        EXPECT_TRUE(menu.isVisible()) << "EXIT's place runs CLOCK now";
        // The calendar has just set the guard that disables the EXIT button. RETURN on another
        // button has to close the menu all the same.
        Touch(menu, "ButtonLogo");
        EXPECT_FALSE(menu.isVisible());
        EXPECT_FALSE(menu.HasTimer(kStartupTimer));
        EXPECT_FALSE(menu.HasTimer(kClockTimer));
    });
    EXPECT_EQ(result, 0);
}

TEST_F(MenuTest, UnknownActionIsReportedWithTheSectionInTheCaption)
{
    Config({QStringLiteral("[Main]")});
    // This looks like a path but does not start with a backslash, so it is taken as an unknown
    // command. The program path of the next test starts with one and is launched.
    Skin({QStringLiteral("[ButtonEtc2]"), QStringLiteral("Visible=Y"), QStringLiteral("Action=Windows\\calc.exe"),
          QStringLiteral("[ButtonLarge1]"), QStringLiteral("Action=FLY")});
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        screens.calls.clear();
        Touch(menu, "ButtonEtc2");
        Touch(menu, "ButtonLarge1");
    });
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, Q("[Windows\\calc.exe]는 알수없는 명령입니다."));
    EXPECT_EQ(messages.shown[0].caption, Q("알림-ButtonEtc2"));
    EXPECT_EQ(messages.shown[0].buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(messages.shown[1].caption, Q("알림-ButtonLarge1"));
    EXPECT_TRUE(screens.calls.empty());
}

TEST_F(MenuTest, ProgramPathStartsThroughTheLauncherAndKeepsTheCountdown)
{
    // Program puts a program on the device and gives back the path of a mark, the file by which
    // the test sees that it ran.
    const QString mark = Program(QStringLiteral("\\Storage Card\\Tools\\tool.exe"));
    Config({QStringLiteral("[Main]"), QStringLiteral("AutoRun=NAVI"), QStringLiteral("AutoRunDelay=30")});
    Skin({QStringLiteral("[ButtonEtc1]"), QStringLiteral("Visible=Y"),
          QStringLiteral("Action=\\Storage Card\\Tools\\tool.exe")});
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        clock.Advance(500);
        ASSERT_TRUE(Touch(menu, "ButtonEtc1"));
        EXPECT_TRUE(menu.HasTimer(kAutoStartTimer));
        EXPECT_TRUE(menu.Control(kMessageControl).isVisible());
    });
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    // The program is a process of its own and knows nothing of the test clock, so this waits in
    // real time, up to ten seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(mark); }, 10000)) << "the program ran";
}

TEST_F(MenuTest, EditModeOpensTheLayoutEditorInsteadOfTheAction)
{
    Config({QStringLiteral("[Main]")});
    Skin({QStringLiteral("[Main]")});
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        screens.calls.clear();
        // From here a touch does not run the button's action but opens the layout editor for its
        // section. That goes for EXIT as well, which is why the menu is still visible below.
        menu.Skin().BeginEditMode();
        Touch(menu, "ButtonLarge1");
        Touch(menu, "ButtonSmall6");
        EXPECT_TRUE(menu.isVisible());
    });
    EXPECT_EQ(screens.calls, (std::vector<std::string>{"LayoutEditor ButtonLarge1", "LayoutEditor ButtonSmall6"}));
}

// ---- CONFIG ----

TEST_F(MenuTest, ConfigClosedWithReturnRestartsTheRotation)
{
    Config({QStringLiteral("[Skin]"), QStringLiteral("BgndAutoChange=Y")});
    Skin({QStringLiteral("[Main]")});
    CMainMenuDlg menu(screens);
    // Starts as true, so a settings sheet that never opened makes the check fail.
    bool rotationDuringSheet = true;
    screens.inScreen = [&](const std::string& name) {
        if (name == "SettingsSheet")
            rotationDuringSheet = menu.HasTimer(kRotationTimer);
    };
    Run(menu, [&] {
        // The rotation timer is set by the start-up step at 500 ms, so there is nothing to pause
        // before that.
        clock.Advance(500);
        ASSERT_TRUE(menu.HasTimer(kRotationTimer));
        Touch(menu, "ButtonSmall5");
        EXPECT_FALSE(rotationDuringSheet);
        EXPECT_TRUE(menu.HasTimer(kRotationTimer));
        EXPECT_FALSE(menu.Skin().InEditMode());
    });
}

TEST_F(MenuTest, ConfigSavedWithAnotherSkinReloadsIt)
{
    Config({QStringLiteral("[Skin]"), QStringLiteral("SkinName=Default")});
    Skin({QStringLiteral("[Main]"), QStringLiteral("LoadPosition=Y"), QStringLiteral("[ButtonLarge1]"),
          QStringLiteral("Position=10,10"), QStringLiteral("Size=50,50")});
    // The second skin differs in two visible ways: it has no positions and it shows ButtonEtc1.
    // Both have to take effect after the switch.
    Skin({QStringLiteral("[ButtonEtc1]"), QStringLiteral("Visible=Y")}, QStringLiteral("Night"));
    CMainMenuDlg menu(screens);
    screens.settingsOutcome.saved = true;
    // Acts as the user in the settings sheet: the new name is in the settings before the sheet
    // closes and reports that it was saved, and the menu then compares it with the skin it shows.
    screens.inScreen = [&](const std::string& name) {
        if (name == "SettingsSheet")
            MainConfig().Set(QStringLiteral("Skin"), QStringLiteral("SkinName"), QStringLiteral("Night"));
    };
    Run(menu, [&] {
        EXPECT_EQ(menu.Skin().Buttons()[1]->geometry(), QRect(10, 10, 50, 50));
        Touch(menu, "ButtonSmall5");
        EXPECT_EQ(menu.Skin().Name(), QStringLiteral("Night"));
        EXPECT_EQ(menu.Skin().SkinFile(), SkinFile(QStringLiteral("Night")));
        // Night has no LoadPosition, so the places read from the old skin must not linger: the
        // button goes from (10,10) back to its default rectangle.
        EXPECT_EQ(menu.Skin().Buttons()[1]->geometry(), menu.Skin().DefaultRects()[1]) << "back to the default layout";
        EXPECT_TRUE(menu.Control(1045).isVisible()) << "the new skin's Etc1";
        EXPECT_EQ(menu.Skin().BackgroundFolder(), kSharedFolder);
    });
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MenuTest, ConfigWithTheEditBoxStartsSkinEditMode)
{
    Config({QStringLiteral("[Skin]"), QStringLiteral("BgndAutoChange=Y")});
    Skin({QStringLiteral("[Main]")});
    CMainMenuDlg menu(screens);
    // The first value says that the sheet was saved, the second that the edit box was ticked.
    screens.settingsOutcome = SettingsSheetOutcome{true, true};
    Run(menu, [&] {
        clock.Advance(500);
        Touch(menu, "ButtonSmall5");
        EXPECT_EQ(screens.calls.back(), "SkinEditor");
        EXPECT_TRUE(menu.Skin().InEditMode());
        // Between the Etc buttons and the message there are other indexes, which the condition
        // passes over. Those checked may be hidden in normal use, and edit mode brings them up so
        // that they can be placed.
        for (int i = kFirstEtcIndex; i <= kMessageIndex; ++i) {
            if (IsEtcButton(i) || i == kMessageIndex)
                EXPECT_TRUE(menu.Skin().Buttons()[i]->isVisible()) << i;
        }
        EXPECT_FALSE(menu.HasTimer(kRotationTimer)) << "the editor restarts the rotation when it ends";
        // Every button now shows its focus frame: the pixel at the corner of
        // a large button is no longer the white background.
        const QRect r = menu.Skin().Buttons()[1]->geometry();
        EXPECT_NE(menu.grab().toImage().pixelColor(r.topLeft()), QColor(Qt::white));
    });
}

TEST_F(MenuTest, ConfigWhoseEditorCannotBeCreatedKeepsTheRotationGoing)
{
    Config({QStringLiteral("[Skin]"), QStringLiteral("BgndAutoChange=Y")});
    Skin({QStringLiteral("[Main]")});
    CMainMenuDlg menu(screens);
    screens.settingsOutcome = SettingsSheetOutcome{true, true};
    // The editor would be the one to end edit mode and start the rotation again. If it does not
    // come up, the menu has to do both itself, or it would be stuck in edit mode.
    screens.editorCreated = false;
    Run(menu, [&] {
        clock.Advance(500);
        Touch(menu, "ButtonSmall5");
        EXPECT_FALSE(menu.Skin().InEditMode());
        EXPECT_TRUE(menu.HasTimer(kRotationTimer));
    });
}

// ---- background rotation ----

class RotationTest : public MenuTest {
protected:
    // The skin folder holds three backgrounds and a button.png that must not be listed, and the
    // shared folder adds sea.png. The skin starts at bg2.png, so the next step leads to sea.png,
    // the last entry, and the one after wraps round to background.png.
    void SetUp() override
    {
        Picture(kSkinRoot + QStringLiteral("Default\\bg1.png"), QColor(255, 0, 0), QSize(8, 8));
        Picture(kSkinRoot + QStringLiteral("Default\\bg2.png"), QColor(0, 255, 0), QSize(8, 8));
        Picture(kSkinRoot + QStringLiteral("Default\\background.png"), QColor(0, 0, 255), QSize(8, 8));
        Picture(kSkinRoot + QStringLiteral("Default\\button.png"), QColor(9, 9, 9), QSize(8, 8));
        Picture(kSharedFolder + QStringLiteral("sea.png"), QColor(0, 128, 128), QSize(8, 8));
        Skin({QStringLiteral("[Background]"), QStringLiteral("ImageFile=bg2.png"), QStringLiteral("[ButtonEtc1]"),
              QStringLiteral("Visible=Y"), QStringLiteral("Action=NEXTBGND"), QStringLiteral("[ButtonEtc2]"),
              QStringLiteral("Visible=Y"), QStringLiteral("Action=PREVBGND")});
    }
    // Reads the middle of the held background, so it may be called only while the menu has one.
    // The pictures are written new for each test, which means they are decoded from their files
    // and kept.
    QColor Shown(const CMainMenuDlg& menu) const { return menu.Skin().HeldBackground()->pixelColor(400, 240); }
    QString Current(const CMainMenuDlg& menu) const
    {
        return menu.Skin().CurrentBackground();
    }
};

// The folders are read once the first frame is out, and again after a
// change of skin: a picture put there before that is listed.
TEST_F(RotationTest, ReadsTheListAfterTheFirstFrame)
{
    Config({QStringLiteral("[Main]")});
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        Picture(kSkinRoot + QStringLiteral("Default\\bg0.png"), QColor(1, 2, 3), QSize(8, 8));
        clock.Advance(CMainMenuDlg::kStartupDelayMs);
        // Sorted, bg3.png would stand between bg2.png and sea.png. As it arrives after the list
        // was read, the step from bg2.png below still goes to sea.png.
        Picture(kSkinRoot + QStringLiteral("Default\\bg3.png"), QColor(1, 2, 3), QSize(8, 8));
        const QString sea = QString(kSharedBackgroundMark) + QStringLiteral("sea.png");
        EXPECT_EQ(menu.Skin().BackgroundList(), (QStringList{QStringLiteral("background.png"), QStringLiteral("bg0.png"),
                                                             QStringLiteral("bg1.png"), QStringLiteral("bg2.png"), sea}));
        Touch(menu, "ButtonEtc1");
        EXPECT_EQ(Current(menu), sea) << "steps through the list read then";
        // Switching to the skin already shown counts as a change too and reads the folders again.
        menu.Skin().SwitchTo(QStringLiteral("Default"));
        EXPECT_TRUE(menu.Skin().BackgroundList().contains(QStringLiteral("bg3.png"))) << "read again for the skin";
    });
}

TEST_F(RotationTest, StepsThroughTheSortedListAndRecordsEachChange)
{
    Config({QStringLiteral("[Main]")});
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        const QString sea = QString(kSharedBackgroundMark) + QStringLiteral("sea.png");
        EXPECT_EQ(menu.Skin().BackgroundList(),
                  (QStringList{QStringLiteral("background.png"), QStringLiteral("bg1.png"), QStringLiteral("bg2.png"), sea}));
        EXPECT_EQ(Shown(menu), QColor(0, 255, 0));
        Touch(menu, "ButtonEtc1");
        EXPECT_EQ(Current(menu), sea);
        EXPECT_EQ(Shown(menu), QColor(0, 128, 128));
        // Each step is written to the skin file at once, together with the mark of the shared
        // folder, so a later start finds the same picture.
        EXPECT_TRUE(SkinFileText().contains(QStringLiteral("ImageFile=") + sea + QStringLiteral("\r\n")));
        Touch(menu, "ButtonEtc1");
        EXPECT_EQ(Current(menu), QStringLiteral("background.png")) << "wraps to the first";
        EXPECT_EQ(Shown(menu), QColor(0, 0, 255));
        EXPECT_TRUE(SkinFileText().contains(QStringLiteral("ImageFile=background.png\r\n")));
        Touch(menu, "ButtonEtc2");
        EXPECT_EQ(Current(menu), sea) << "back from the first to the last";
        EXPECT_EQ(menu.Skin().Buttons()[5]->isVisible(), true);
        EXPECT_FALSE(menu.HasTimer(kRotationTimer)) << "no rotation without BgndAutoChange";
        // An hour is many times any interval used here, so a rotation running without its switch
        // would show itself.
        clock.Advance(3600000);
        EXPECT_EQ(Current(menu), sea);
    });
}

TEST_F(RotationTest, TimerChangesTheBackgroundEveryIntervalWithAOneMinuteFloor)
{
    const struct {
        const char* minutes;
        int ms;
    } cases[] = {{"1", 60000}, {"0", 60000}, {"-2", 60000}, {"2", 120000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        Config({QStringLiteral("[Skin]"), QStringLiteral("BgndAutoChange=y"),
                QStringLiteral("BgndChangeTime=") + QString::fromLatin1(c.minutes)});
        // The previous pass left background.png recorded in the skin file. Writing the skin anew
        // makes every pass begin at bg2.png, as the expected names require.
        SetUp(); // the skin file starts at bg2.png each time
        CMainMenuDlg menu(screens);
        Run(menu, [&] {
            // A separate move to 500 ms, where the rotation timer is set, so that the interval is
            // counted from here. For "2" nothing may change up to 119999 ms, and at 120000 the
            // next picture comes; "0" and "-2" are raised to one minute.
            clock.Advance(500);
            clock.Advance(c.ms - 1);
            EXPECT_EQ(Current(menu), QStringLiteral("bg2.png"));
            clock.Advance(1);
            EXPECT_EQ(Current(menu), QString(kSharedBackgroundMark) + QStringLiteral("sea.png"));
            EXPECT_TRUE(SkinFileText().contains(QString(kSharedBackgroundMark) + QStringLiteral("sea.png")));
            clock.Advance(c.ms);
            EXPECT_EQ(Current(menu), QStringLiteral("background.png"));
            EXPECT_TRUE(SkinFileText().contains(QStringLiteral("ImageFile=background.png")));
        });
    }
}

TEST_F(RotationTest, PictureThatCannotBeOpenedIsStillRecorded)
{
    Config({QStringLiteral("[Main]")});
    QFile::remove(device.host(kSharedFolder + QStringLiteral("sea.png")));
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        // Adds a name with no file behind it, as if the picture had gone after the list was read.
        // The list from the device cannot contain it.
        menu.Skin().SetBackgroundList(menu.Skin().BackgroundList() + QStringList{QStringLiteral("bg9.png")});
        menu.Skin().ShowBackground(QStringLiteral("bg9.png"));
        EXPECT_EQ(Shown(menu), QColor(0, 255, 0)) << "the previous background stays on screen";
        EXPECT_TRUE(SkinFileText().contains(QStringLiteral("ImageFile=bg9.png")));
    });
}

// ---- a background change keeps the skin file ----

// A background step on each skin file as users and other tools leave them.
class BackgroundSave : public RotationTest, public ::testing::WithParamInterface<IniFixture> {
protected:
    // Gives the bytes as they are, with no decoding, because the encoding and line ends of a skin
    // file are part of what must survive.
    QByteArray FixtureBytes(const char* name) const
    {
        QFile file(FixtureDir() + QStringLiteral("/core/") + QString::fromLatin1(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return file.readAll();
    }
    // Every entry the file held before a step is there after it with its
    // value, the current background aside, and nothing was added.
    void ExpectOnlyTheBackgroundChanged(const QByteArray& before, const QByteArray& image)
    {
        // The background entry is taken out of both sides first and the new one checked by itself.
        // What remains must be equal, so a lost, changed or added entry makes the test fail.
        IniEntries expected = ReadIniEntries(before);
        IniEntries saved = ReadIniEntries(device.read(SkinFile()));
        TakeIniEntry(expected, "Background", "ImageFile");
        EXPECT_EQ(TakeIniEntry(saved, "Background", "ImageFile"), image);
        EXPECT_TRUE(saved == expected);
    }
};

TEST_P(BackgroundSave, ChangesNothingButTheBackground)
{
    const QByteArray before = FixtureBytes(GetParam().file);
    // Replaces the skin that SetUp wrote; the pictures stay. The fixture files have to name
    // bg2.png as the background, or the first check below fails.
    device.write(SkinFile(), before);
    Config({QStringLiteral("[Skin]"), QStringLiteral("BgndAutoChange=Y"), QStringLiteral("BgndChangeTime=1")});
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        EXPECT_EQ(Current(menu), QStringLiteral("bg2.png"));
        clock.Advance(500 + 60000); // the rotation's step
        EXPECT_EQ(Current(menu), QString(kSharedBackgroundMark) + QStringLiteral("sea.png"));
        const QString sea = QString(kSharedBackgroundMark) + QStringLiteral("sea.png");
        // The file keeps its own encoding. The mark before sea.png is not plain ASCII, so its
        // bytes differ between UTF-8 and code page 949, while background.png is the same in both
        // and needs no conversion further down.
        ExpectOnlyTheBackgroundChanged(before, GetParam().utf8 ? sea.toUtf8() : platform::codepage::Encode(sea, 949));
        ASSERT_TRUE(Touch(menu, "ButtonEtc1")); // NEXTBGND
        EXPECT_EQ(Current(menu), QStringLiteral("background.png"));
        ExpectOnlyTheBackgroundChanged(before, "background.png");
    });
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, BackgroundSave, ::testing::ValuesIn(kIniFixtures),
                         [](const auto& info) { return IniFixtureName(info.param); });

TEST_F(RotationTest, NoSkinFileIsCreatedWhereTheSkinHasNone)
{
    const QString folder = kSkinRoot + QStringLiteral("Default");
    const struct {
        const char* name;
        std::function<void()> prepare;
    } cases[] = {
        {"FileMissing", [&] { QFile::remove(device.host(SkinFile())); }},
        {"FolderMissing", [&] { QDir(device.host(folder)).removeRecursively(); }},
        {"PlainFileForTheFolder",
         [&] {
             // A plain file can take the folder's name only once the folder is gone. This case
             // stands last, so no later SetUp has to put pictures where that file is.
             QDir(device.host(folder)).removeRecursively();
             device.write(folder, "not a folder");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds the folder, the pictures and the skin file again, which the case before has
        // removed; after that prepare spoils them in its own way.
        SetUp();
        c.prepare();
        messages.shown.clear();
        Config({QStringLiteral("[Skin]"), QStringLiteral("BgndAutoChange=Y"), QStringLiteral("BgndChangeTime=1")});
        CMainMenuDlg menu(screens);
        Run(menu, [&] {
            clock.Advance(500 + 60000);
            // With no skin file there is no current background, and the first step goes to the
            // head of the list. That is background.png while the skin's folder exists and the
            // shared sea.png when it does not.
            EXPECT_EQ(Current(menu), menu.Skin().BackgroundList().value(0)) << "the change still shows";
            // A second step whose save is refused again. It must add no message, which keeps the
            // count below at two.
            clock.Advance(60000);
        });
        EXPECT_FALSE(CIniStore::Exists(SkinFile()));
        ASSERT_EQ(messages.shown.size(), 2u) << "the missing-skin notice, then the refused save once";
        EXPECT_EQ(messages.shown[0].caption, QStringLiteral("알림"));
        EXPECT_EQ(messages.shown[1].caption, QStringLiteral("저장"));
        EXPECT_EQ(messages.shown[1].owner, &menu);
    }
}

TEST_F(RotationTest, SkinFileThatCouldNotBeReadIsNotWrittenOver)
{
    QFile::remove(device.host(SkinFile()));
    // A folder under the skin file's name: something is found there, but reading it fails, so the
    // start reports a read error and not a missing skin.
    device.mkdir(SkinFile()); // found, but no file to read
    Config({QStringLiteral("[Skin]"), QStringLiteral("BgndAutoChange=Y"), QStringLiteral("BgndChangeTime=1")});
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        // The start-up step and three rotation steps in one move. Three saves are refused, but one
        // message appears for them.
        clock.Advance(500 + 3 * 60000);
        ASSERT_EQ(messages.shown.size(), 2u) << "the read message of the start, the rotation's refused save once";
        EXPECT_EQ(messages.shown[0].caption, QStringLiteral("읽기"));
        EXPECT_EQ(messages.shown[1].caption, QStringLiteral("저장"));
        EXPECT_EQ(messages.shown[1].text, QStringLiteral("[\\Storage Card\\VornDek\\Skin\\Default] 환경파일을 열수 없습니다."));
    });
    EXPECT_TRUE(QFileInfo(device.host(SkinFile())).isDir());
}

TEST_F(RotationTest, ReadOnlySkinFileStaysAndTheRotationSaysSoOnce)
{
    const QByteArray before = device.read(SkinFile());
    // Takes away the write permission for everyone while leaving the file readable, so the skin
    // loads normally and saving is what fails.
    ASSERT_EQ(::chmod(QFile::encodeName(device.host(SkinFile())).constData(), 0444), 0);
    Config({QStringLiteral("[Skin]"), QStringLiteral("BgndAutoChange=Y"), QStringLiteral("BgndChangeTime=1")});
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        clock.Advance(500);
        for (int step = 0; step < 3; ++step)
            clock.Advance(60000);
        // The count goes 1, 3, 3: three refused rotation steps report once, the two touches report
        // one time each, and the rotation step after them stays silent.
        EXPECT_EQ(messages.shown.size(), 1u) << "once for the unattended rotation";
        Touch(menu, "ButtonEtc1");
        Touch(menu, "ButtonEtc2");
        EXPECT_EQ(messages.shown.size(), 3u) << "every time the driver asks";
        clock.Advance(60000);
        EXPECT_EQ(messages.shown.size(), 3u);
    });
    for (const auto& box : messages.shown) {
        EXPECT_EQ(box.caption, QStringLiteral("저장"));
        EXPECT_EQ(box.text, QStringLiteral("[\\Storage Card\\VornDek\\Skin\\Default] 환경파일을 열수 없습니다."));
    }
    EXPECT_EQ(device.read(SkinFile()), before);
    // Four pictures, bg1, bg2, background and button, plus the skin file make five; sea.png lies
    // in the shared folder. Hidden files are counted too, so a leftover temporary file with a
    // leading dot would be noticed.
    EXPECT_EQ(QDir(device.host(kSkinRoot + QStringLiteral("Default"))).entryList(QDir::Files | QDir::Hidden).size(), 5)
        << "the pictures and the skin file, no temporary file";
}

TEST_F(RotationTest, PictureNamesWithLineBreaksAreNoBackgrounds)
{
    // A Linux file name that would add a section to the skin file.
    Picture(kSkinRoot + QStringLiteral("Default\\bg0.png"), QColor(1, 2, 3), QSize(8, 8));
    // The rename is done on the host, where such a name is allowed. Written behind ImageFile= it
    // would end the line after bg0 and go on with a section that makes ButtonEtc3 visible.
    ASSERT_TRUE(QFile::rename(device.host(kSkinRoot + QStringLiteral("Default\\bg0.png")),
                              device.host(kSkinRoot + QStringLiteral("Default")) + "/bg0\r\n[ButtonEtc3]\r\nVisible=Y.png"));
    Config({QStringLiteral("[Main]")});
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        EXPECT_EQ(menu.Skin().BackgroundList().size(), 4) << menu.Skin().BackgroundList().join(QStringLiteral(" | ")).toStdString();
        // Five steps through a list of four pass every entry and wrap once, so each name in the
        // list has been written to the file.
        for (int step = 0; step < 5; ++step)
            Touch(menu, "ButtonEtc1");
        EXPECT_FALSE(menu.Skin().Buttons()[15]->isVisible());
    });
    EXPECT_FALSE(SkinFileText().contains(QStringLiteral("ButtonEtc3")));
}

// ---- media actions ----

TEST_F(MenuTest, NavigationAndMusicPlayerNeedAProgramThatOpens)
{
    const QString navMark = Program(QStringLiteral("\\Storage Card\\Navi\\navi.exe"));
    // One program exists and the other does not, so a single run shows both outcomes: the
    // navigation starts silently and the music player gives the one message expected below.
    Config({QStringLiteral("[Navi]"), QStringLiteral("Navigation=\\Storage Card\\Navi\\navi.exe"),
            QStringLiteral("[Media]"), QStringLiteral("MusicPlayer=\\Storage Card\\nothing.exe")});
    Skin({QStringLiteral("[Main]")});
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        Touch(menu, "ButtonLarge1");
        Touch(menu, "ButtonLarge3");
    });
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Q("환경설정에서 MP3 플레이어를 지정하세요."));
    EXPECT_EQ(messages.shown[0].caption, Q("알림"));
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(navMark); }, 10000)) << "the navigation program ran";
}

TEST_F(MenuTest, MusicPlayerDefaultsToTheStorageRootsPlayer)
{
    // No MusicPlayer is configured in this test, so the program has to be found at this place
    // below the storage root.
    const QString mark = Program(QStringLiteral("\\Storage Card\\PocketALMap\\media\\mp3player.exe"));
    Config({QStringLiteral("[Main]")});
    Skin({QStringLiteral("[Main]")});
    CMainMenuDlg menu(screens);
    Run(menu, [&] { Touch(menu, "ButtonLarge3"); });
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(mark); }, 10000));
}

TEST_F(MenuTest, MovieWithoutSelectionStartsThePlayerWithItsSettingsOff)
{
    const QString mark = Program(QStringLiteral("\\Storage Card\\Player\\beta.exe"));
    // AutoPlay and FullScreen are on purposely: the registry values below have to be 0 in spite of
    // them, since they do not apply when the player starts without the media selection.
    Config({QStringLiteral("[Media]"), QStringLiteral("MovieSelect=N"), QStringLiteral("AutoPlay=Y"),
            QStringLiteral("FullScreen=Y"), QStringLiteral("MoviePlayer=\\Storage Card\\Player\\beta.exe")});
    Skin({QStringLiteral("[Main]")});
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        Touch(menu, "ButtonLarge2");
        EXPECT_TRUE(menu.Control(kExitControl).isEnabled()) << "no guard without the media selection";
    });
    EXPECT_TRUE(messages.shown.empty());
    // The start-up calls are in the list too, so the check counts this one name instead of asking
    // for an empty list.
    EXPECT_EQ(std::count(screens.calls.begin(), screens.calls.end(), "MediaSelection"), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(mark); }, 10000));
    for (const char* name : {"123", "36"}) {
        const auto value = platform::ReadRegistryValue(platform::Hive::LocalMachine,
                                                       QStringLiteral("SOFTWARE\\BetaPlayer\\PLAY"), QLatin1String(name));
        // Stops before the value is used if it was not written; the type is checked as well,
        // because a 0 stored as text would not be the same to a program reading it.
        ASSERT_TRUE(value) << name;
        EXPECT_EQ(value->type, platform::RegistryValue::Type::Dword) << name;
        EXPECT_EQ(value->dword, 0u) << name << ": off whatever AutoPlay and FullScreen say";
    }
}
