// The button layout editor: its step arithmetic and picture filter as
// plain functions, and the editor itself opened by a touch on the menu in
// skin edit mode, driven through its controls by id.

#include "skineditor_fixture.h"

#include "controls/KeyColour.h"
#include "core/IniStore.h"
#include "platform/ColorRef.h"
#include "toolkit/ColourChoice.h"
#include "toolkit/OpenFile.h"
#include "mainscreen/MenuActions.h"
#include "skineditor/LayoutEditing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <string_view>

using namespace skineditor_test;
using platform::PressControl;

// ---- plain functions ----

TEST(LayoutEditing, EveryOfferedActionIsOneTheMenuRuns)
{
    // The names are Latin-1 literals converted to QString for the lookup, and the streamed name
    // tells which entry failed, since a bare EXPECT_TRUE inside a loop would not.
    for (const char* name : kLayoutActionNames)
        EXPECT_TRUE(LookupAction(QString::fromLatin1(name))) << name;
    // Every named action but RETURN is offered.
    EXPECT_EQ(kLayoutActionNames.size(), kMenuActionCount - 1);
    // One entry in the middle and the last one are pinned besides the count, so a swap or
    // insertion that shifts them is caught. The order matters because the editor's action list
    // shows this table as it stands.
    EXPECT_EQ(kLayoutActionNames[17], std::string_view("DAYNIGHT"));
    EXPECT_EQ(kLayoutActionNames.back(), std::string_view("BRIGHTDOWN"));
}

// The expected places follow one rule on each axis: not below 0, and not beyond the screen's
// length less the smaller of the finger and the button's own size. With a finger of 48 that gives
// 800 - 48 = 752 across and 480 - 48 = 432 down. An 8 wide button is smaller than the finger, so
// its limit is 800 - 8 = 792 and it stays whole.
TEST(LayoutEditing, MovesKeepTheButtonTouchableAndItsPlaceStorable)
{
    const QSize screen(800, 480);
    const int finger = 48; // the touch of a 7 inch 800 x 480 screen
    const struct {
        const char* name;
        QRect rect;
        // A unit vector with y growing downwards; the step scales it, so (0, -1) with step 5 takes
        // the top from 132 to 127.
        QPoint direction;
        int step;
        QRect moved;
    } cases[] = {
        {"right by 30", QRect(28, 132, 232, 150), QPoint(1, 0), 30, QRect(58, 132, 232, 150)},
        {"up by 5", QRect(28, 132, 232, 150), QPoint(0, -1), 5, QRect(28, 127, 232, 150)},
        {"left stops at the screen's edge", QRect(20, 50, 60, 60), QPoint(-1, 0), 30, QRect(0, 50, 60, 60)},
        {"up stops at the screen's edge", QRect(20, 4, 60, 60), QPoint(0, -1), 10, QRect(20, 0, 60, 60)},
        {"right leaves a finger's touch on the screen", QRect(740, 50, 60, 60), QPoint(1, 0), 30, QRect(752, 50, 60, 60)},
        {"down leaves a finger's touch on the screen", QRect(20, 430, 60, 60), QPoint(0, 1), 10, QRect(20, 432, 60, 60)},
        {"part off the right edge is allowed", QRect(700, 50, 60, 60), QPoint(1, 0), 30, QRect(730, 50, 60, 60)},
        {"a small button stays wholly on", QRect(790, 50, 8, 8), QPoint(1, 0), 10, QRect(792, 50, 8, 8)},
        {"one already off comes back", QRect(900, 50, 60, 60), QPoint(0, 1), 1, QRect(752, 51, 60, 60)},
    };
    // The last case moves only down by 1, yet x comes back from 900 to 752: both axes are limited
    // after a move, not just the one that was stepped.
    for (const auto& c : cases)
        EXPECT_EQ(MovedButtonRect(c.rect, c.direction, c.step, screen, finger), c.moved) << c.name;
}

// The lower limit of a side is the smaller of the finger and the side's present length. So 60 - 30
// = 30 is raised to 48, while a side of 40 stays at 40 rather than jumping up to 48. Growing has
// no such floor: 11 + 5 gives 16, still under a finger.
TEST(LayoutEditing, ResizingKeepsTheCornerAndStopsAtTheSmallestTouchableSize)
{
    const struct {
        const char* name;
        QRect rect;
        // Here the direction means size, not place: y of -1 takes height away and y of 1 adds it,
        // the reverse of what a move upwards might suggest.
        QPoint direction;
        int step;
        QSize size;
    } cases[] = {
        {"wider by 10", QRect(28, 132, 232, 150), QPoint(1, 0), 10, QSize(242, 150)},
        {"lower by 30", QRect(28, 132, 232, 150), QPoint(0, -1), 30, QSize(232, 120)},
        {"narrower stops at a finger's touch", QRect(28, 132, 60, 60), QPoint(-1, 0), 30, QSize(48, 60)},
        {"lower stops there too", QRect(28, 132, 60, 50), QPoint(0, -1), 5, QSize(60, 48)},
        {"a smaller one is not shrunk", QRect(28, 132, 40, 40), QPoint(0, -1), 1, QSize(40, 40)},
        {"a smaller one still grows", QRect(28, 132, 11, 11), QPoint(0, 1), 5, QSize(11, 16)},
    };
    // The expected rectangle is built from the old top left corner, so a resize that shifted the
    // button would fail even with the right size.
    for (const auto& c : cases)
        EXPECT_EQ(ResizedButtonRect(c.rect, c.direction, c.step, 48), QRect(c.rect.topLeft(), c.size)) << c.name;
}

// The places seen here are the middle (295, 150), from (800 - 210) / 2 and (480 - 180) / 2, the
// left edge (0, 150), the right edge (590, 150) and the top (295, 0). They are preferred in that
// order: the large middle button leaves both edges free and the left wins, and the wide button at
// the left leaves the right edge and the top free and the right edge wins.
TEST(LayoutEditing, EditorGoesWhereItHidesLeastOfItsButton)
{
    const QSize screen(800, 480), editor(210, 180);
    const struct {
        const char* name;
        QRect button;
        QPoint place;
    } cases[] = {
        {"a top button leaves the middle free", QRect(602, 12, 54, 54), QPoint(295, 150)},
        {"the middle large button: the left edge", QRect(284, 132, 232, 150), QPoint(0, 150)},
        {"a wide button at the left: the right edge", QRect(28, 200, 300, 150), QPoint(590, 150)},
        {"the message line misses the middle", QRect(160, 102, 624, 28), QPoint(295, 150)},
        {"a button across the middle: the top", QRect(0, 140, 800, 200), QPoint(295, 0)},
        {"a screen-wide button: least covered, the first of equals", QRect(0, 0, 800, 480), QPoint(295, 150)},
    };
    // The overlap need not be zero. For the button across the middle, rows 140 to 339, an editor
    // at y 150 is covered over its full 180 rows, while one at the top, rows 0 to 179, shares only
    // 40. With the screen-wide button every place is covered alike, so the middle stays.
    for (const auto& c : cases)
        EXPECT_EQ(LayoutEditorPlace(screen, editor, c.button), c.place) << c.name;
}

// Names that begin with "bg" or "background" in either case are dropped, and so are entries
// without a picture's extension, such as "notes.txt" and the bare "png". "back.png" and
// "logo_big.png" guard against a match that is too loose.
TEST(LayoutEditing, ButtonPicturesAreEveryPictureButTheBackgrounds)
{
    const QStringList entries = {
        QStringLiteral("navi.png"),         QStringLiteral("BG_night.jpg"),  QStringLiteral("bg.bmp"),
        QStringLiteral("Background1.gif"),  QStringLiteral("backgrounds.png"), QStringLiteral("btn_exit.bmp"),
        QStringLiteral("logo_big.png"),     QStringLiteral("EXIT.BMP"),      QStringLiteral("notes.txt"),
        QStringLiteral("png"),              QStringLiteral("\\Skin\\x\\홍 1.jpg"), QStringLiteral("back.png"),
    };
    // The order and the letter case of the input are kept, and an entry with a path is cut to its
    // file name, so "\Skin\x\홍 1.jpg" comes out as "홍 1.jpg".
    EXPECT_EQ(ButtonPictureNames(entries),
              (QStringList{QStringLiteral("navi.png"), QStringLiteral("btn_exit.bmp"), QStringLiteral("logo_big.png"),
                           QStringLiteral("EXIT.BMP"), QStringLiteral("홍 1.jpg"), QStringLiteral("back.png")}));
}

// Two readings of the same key are compared: the colour a button is drawn with while its editor is
// open, and the one the file stands for otherwise.
TEST(LayoutEditing, ColourTextAndTheKeyColourWhileEditing)
{
    EXPECT_EQ(ColourText(platform::Rgb(255, 0, 0)), QStringLiteral("255,0,0"));
    // A colour number holds red in its lowest byte. 16744448 is 0xFF8000, so red is 0x00 = 0,
    // green 0x80 = 128 and blue 0xFF = 255.
    EXPECT_EQ(ColourText(16744448), QStringLiteral("0,128,255"));

    TempDevice device;
    const QString file = QStringLiteral("\\skin.ini");
    // The default is 1,2,3 and section B has 3,2,1, so with three different channels any exchange
    // of red and blue shows in the result. No section "None" is written, which covers the missing
    // key.
    device.write(file, "[Main]\r\nDefTransColor=1,2,3\r\n[A]\r\nTransColor=Auto\r\n[B]\r\nTransColor=3,2,1\r\n"
                       "[C]\r\nTransColor=\r\n[D]\r\nTransColor=x\r\n");
    CIniStore skin;
    skin.Load(nullptr, file);
    // The editing colour is the button's colour with red and blue exchanged: the default 1,2,3
    // gives 3,2,1 and B's own 3,2,1 gives 1,2,3. The stored reading does not exchange them, and it
    // returns the automatic mark for "Auto" and for a missing key, but the default for an empty or
    // unreadable value.
    const struct {
        const char* section;
        quint32 editing;
        quint32 stored;
    } cases[] = {
        {"A", platform::Rgb(3, 2, 1), AutoKeyColour},           // "Auto" is the default 1,2,3 while editing
        {"B", platform::Rgb(1, 2, 3), platform::Rgb(3, 2, 1)},
        {"C", platform::Rgb(3, 2, 1), platform::Rgb(1, 2, 3)},  // empty: the default
        {"D", platform::Rgb(3, 2, 1), platform::Rgb(1, 2, 3)},  // not a colour: the default
        {"None", platform::Rgb(3, 2, 1), AutoKeyColour},
    };
    for (const auto& c : cases) {
        const QString section = QString::fromLatin1(c.section);
        EXPECT_EQ(EditingKeyColour(skin, section), c.editing) << c.section;
        EXPECT_EQ(StoredKeyColour(skin, section), c.stored) << c.section;
    }
}

// ---- the editor on the menu ----

TEST_F(SkinEditorTest, PictureAndTextButtonsOpenWithTheirOwnControls)
{
    const int pictureOnly[] = {kLayoutActionLabel, kLayoutUpLabel, kLayoutDownLabel, kLayoutTransLabel,
                               kLayoutAction, kLayoutBrowse, kLayoutUpPicture, kLayoutDownPicture, kLayoutDelete,
                               kLayoutTransColour, kLayoutAutoTrans, kLayoutChooseTrans, kLayoutDefaultTrans,
                               kLayoutGetTrans};
    // Together with the picture list this splits the controls by kind: each of these two groups is
    // enabled exactly when the other is not.
    const int textOnly[] = {kLayoutTextColourLabel, kLayoutTextColour, kLayoutTextSize, kLayoutChooseTextColour};
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        EnterEditMode(menu);
        // One button of each kind: a text button, a plain picture button and an extra button. The
        // extra one is a picture button too, so it differs from the second only in its visible
        // tick.
        for (const char* section : {"ButtonDate", "ButtonLarge2", "ButtonEtc3"}) {
            const bool text = QLatin1String(section) == QLatin1String("ButtonDate");
            const bool etc = QLatin1String(section) == QLatin1String("ButtonEtc3");
            WithLayoutEditor(menu, QString::fromLatin1(section), [&](CButtonLayoutDlg& editor) {
                for (int id : pictureOnly)
                    EXPECT_EQ(editor.Control(id).isEnabled(), !text) << section << " " << id;
                for (int id : textOnly)
                    EXPECT_EQ(editor.Control(id).isEnabled(), text) << section << " " << id;
                EXPECT_EQ(editor.Control(kLayoutVisible).isEnabled(), etc) << section;
                EXPECT_EQ(editor.Control(kLayoutVisibleLabel).isEnabled(), etc) << section;
                EXPECT_TRUE(editor.Control(kLayoutMoveRight).isEnabled()) << section;
                EXPECT_FALSE(editor.Control(1104).isVisible());
                // The cancel control exists but is not shown, so the tests that leave without
                // saving call EndDialog(IDCANCEL) instead of pressing it.
                EXPECT_FALSE(editor.Control(IDCANCEL).isVisible());
            });
        }
    });
}

TEST_F(SkinEditorTest, EditorShowsTheButtonsValues)
{
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        EnterEditMode(menu);
        WithLayoutEditor(menu, QStringLiteral("ButtonLarge1"), [&](CButtonLayoutDlg& editor) {
            EXPECT_EQ(editor.GetDlgItemText(kLayoutLeft), QStringLiteral("28"));
            EXPECT_EQ(editor.GetDlgItemText(kLayoutTop), QStringLiteral("132"));
            EXPECT_EQ(editor.GetDlgItemText(kLayoutWidth), QStringLiteral("232"));
            EXPECT_EQ(editor.GetDlgItemText(kLayoutHeight), QStringLiteral("150"));
            QStringList names;
            for (const char* name : kLayoutActionNames)
                names << QString::fromLatin1(name);
            // The whole list is compared, order included. A later test relies on this, as it finds
            // a program path at the index just behind the table.
            EXPECT_EQ(Entries(editor.ControlAs<QComboBox>(kLayoutAction)), names);
            EXPECT_EQ(names.first(), QStringLiteral("IMAGEVIEW"));
            EXPECT_TRUE(names.contains(QStringLiteral("PREVBGND")));
            EXPECT_TRUE(names.contains(QStringLiteral("DAYNIGHT")));
            EXPECT_FALSE(names.contains(QStringLiteral("RETURN"))) << "the dispatcher takes it, the list does not offer it";
            EXPECT_EQ(editor.GetDlgItemText(kLayoutAction), QString()) << "no action: the built-in one";
            // The pictures are sorted without regard to case: a plain byte order would put
            // "LOGO_white.png" and "Sky Blue.JPG" before "btn_music.png".
            EXPECT_EQ(Entries(editor.ControlAs<QComboBox>(kLayoutUpPicture)),
                      (QStringList{QStringLiteral("btn_music.png"), QStringLiteral("LOGO_white.png"),
                                   QStringLiteral("navi.png"), QStringLiteral("navi_down.png"),
                                   QStringLiteral("Sky Blue.JPG")}));
            EXPECT_EQ(editor.GetDlgItemText(kLayoutUpPicture), QStringLiteral("navi.png"));
            EXPECT_EQ(editor.GetDlgItemText(kLayoutDownPicture), QStringLiteral("navi_down.png"));
            EXPECT_EQ(editor.GetDlgItemText(kLayoutTransColour), QStringLiteral("255,0,255"));
        });
        // The text controls are read on a text button, because on the picture button above they
        // are disabled.
        WithLayoutEditor(menu, QStringLiteral("ButtonTime"), [&](CButtonLayoutDlg& editor) {
            EXPECT_EQ(editor.GetDlgItemText(kLayoutTextColour), QStringLiteral("235,240,255"));
            EXPECT_EQ(editor.GetDlgItemText(kLayoutTextSize), QStringLiteral("22"));
        });
        WithLayoutEditor(menu, QStringLiteral("ButtonEtc1"), [&](CButtonLayoutDlg& editor) {
            EXPECT_EQ(editor.GetDlgItemText(kLayoutAction), QStringLiteral("PREVBGND"));
            EXPECT_TRUE(editor.ControlAs<QCheckBox>(kLayoutVisible).isChecked());
            // The Korean caption says "show", and the label below says "display:".
            EXPECT_EQ(editor.GetDlgItemText(kLayoutVisible), QStringLiteral("보이기"));
            EXPECT_EQ(editor.GetDlgItemText(kLayoutVisibleLabel), QStringLiteral("표시:"));
        });
    });
}

// Two kinds of action lie outside the built-in list. A program path gets an entry of its own
// behind the list, while an unknown word leaves the box blank, and saving that blank must not wipe
// the word from the file.
TEST_F(SkinEditorTest, ProgramActionIsListedLastAndAnUnknownOneSurvivesSave)
{
    QString text = SkinText();
    // QString::replace does nothing when it finds no match, so this depends on the fixture's skin
    // holding exactly this text. The same goes for the section header below.
    text.replace(QStringLiteral("Action=PREVBGND"), QStringLiteral("Action=\\Storage Card\\Navi [KR]\\navi.exe"));
    text.replace(QStringLiteral("[ButtonEtc2]"), QStringLiteral("[ButtonEtc2]\r\nAction=TURBO BOOST"));
    // The changed skin has to be on the device before the menu is built.
    WriteSkin(text);
    platform::OpenFileRecorder files;
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        EnterEditMode(menu);
        WithLayoutEditor(menu, QStringLiteral("ButtonEtc1"), [&](CButtonLayoutDlg& editor) {
            auto& actions = editor.ControlAs<QComboBox>(kLayoutAction);
            // The built-in names take the indexes 0 to size - 1, so the added program path sits at
            // index size.
            const int last = int(kLayoutActionNames.size());
            // An ASSERT leaves only the lambda it stands in. It keeps the index checks from
            // running on a short list, but the rest of the test goes on.
            ASSERT_EQ(actions.count(), last + 1);
            EXPECT_EQ(actions.itemText(last), QStringLiteral("\\Storage Card\\Navi [KR]\\navi.exe"));
            EXPECT_EQ(actions.currentIndex(), last);
            PressControl(editor, IDOK);
        });
        WithLayoutEditor(menu, QStringLiteral("ButtonEtc2"), [&](CButtonLayoutDlg& editor) {
            EXPECT_EQ(editor.GetDlgItemText(kLayoutAction), QString()) << "an action the list does not hold";
            PressControl(editor, IDOK);
        });
        // The box was blank at the save, so finding the old word shows that an untouched control
        // is not written back.
        EXPECT_EQ(menu.Skin().SkinStore().Get(QStringLiteral("ButtonEtc2"), QStringLiteral("Action"), QString()),
                  QStringLiteral("TURBO BOOST"));
        EXPECT_EQ(menu.Skin().SkinStore().Get(QStringLiteral("ButtonEtc1"), QStringLiteral("Action"), QString()),
                  QStringLiteral("\\Storage Card\\Navi [KR]\\navi.exe"));

        // The answers are used up in order: the first Browse is cancelled by the empty optional,
        // the second returns a path. Both presses happen in one editor, so a cancel must leave it
        // usable.
        files.answers = {std::nullopt, QStringLiteral("\\Storage Card\\Tools\\계산기.exe")};
        WithLayoutEditor(menu, QStringLiteral("ButtonLarge4"), [&](CButtonLayoutDlg& editor) {
            PressControl(editor, kLayoutBrowse);
            EXPECT_EQ(editor.GetDlgItemText(kLayoutAction), QString()) << "cancelled";
            PressControl(editor, kLayoutBrowse);
            EXPECT_EQ(editor.GetDlgItemText(kLayoutAction), QStringLiteral("\\Storage Card\\Tools\\계산기.exe"));
            PressControl(editor, IDOK);
        });
        // Guards the index below, and shows that the cancelled choice opened a dialog as well.
        ASSERT_EQ(files.shown.size(), 2u);
        EXPECT_EQ(files.shown[0].filter, QStringLiteral("(*.exe)|*.exe|"));
        // With this flag the file dialog returns a chosen shortcut's own path instead of the path
        // of its target.
        EXPECT_EQ(files.shown[0].flags, platform::OFN_NODEREFERENCELINKS);
        EXPECT_EQ(menu.Skin().SkinStore().Get(QStringLiteral("ButtonLarge4"), QStringLiteral("Action"), QString()),
                  QStringLiteral("\\Storage Card\\Tools\\계산기.exe"));
    });
}

TEST_F(SkinEditorTest, SaveWritesOnlyWhatChangedAndCancelWritesNothing)
{
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        EnterEditMode(menu);
        CIniStore& store = menu.Skin().SkinStore();
        // The fallback "-" tells a missing key from one that is present but empty. That difference
        // carries this test: an untouched key reads "-", while a key reset to the default reads as
        // an empty string.
        const auto value = [&](const char* section, const char* key) {
            return store.Get(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("-"));
        };
        // Opened and saved as it was: the places are written, nothing else
        // appears in a section that had only its place.
        WithLayoutEditor(menu, QStringLiteral("ButtonSmall3"), [&](CButtonLayoutDlg& editor) {
            PressControl(editor, IDOK);
        });
        for (const char* key : {"Action", "UpImageFile", "DownImageFile", "TransColor"})
            EXPECT_EQ(value("ButtonSmall3", key), QStringLiteral("-")) << key;
        WithLayoutEditor(menu, QStringLiteral("ButtonMessage"), [&](CButtonLayoutDlg& editor) {
            PressControl(editor, IDOK);
        });
        EXPECT_EQ(value("ButtonMessage", "TextColor"), QStringLiteral("-"));

        // Escape: the move stays on screen, the store keeps the old place.
        WithLayoutEditor(menu, QStringLiteral("ButtonSmall3"), [&](CButtonLayoutDlg& editor) {
            // No step is chosen first, so this moves by the step the editor opens with, which the
            // geometry check below shows to be 10.
            PressControl(editor, kLayoutMoveDown);
            // A second unsaved change, so that the cancel is checked for the colour key as well as
            // for the place.
            PressControl(editor, kLayoutAutoTrans);
            editor.EndDialog(IDCANCEL);
        });
        // Index 9 is ButtonSmall3 in both the button list and the fixture's rectangles. The widget
        // has gone from y 12 to y 22 while the store still says 12.
        EXPECT_EQ(menu.Skin().Buttons()[9]->geometry(), kSkinRects[9].translated(0, 10));
        EXPECT_EQ(value("ButtonSmall3", "Position"), QStringLiteral("538,12"));
        EXPECT_EQ(value("ButtonSmall3", "TransColor"), QStringLiteral("-"));

        // Changed values are written.
        WithLayoutEditor(menu, QStringLiteral("ButtonSmall3"), [&](CButtonLayoutDlg& editor) {
            editor.SetDlgItemText(kLayoutAction, QStringLiteral("clock"));
            auto& up = editor.ControlAs<QComboBox>(kLayoutUpPicture);
            up.setCurrentIndex(up.findText(QStringLiteral("btn_music.png")));
            // setCurrentIndex alone does not emit activated, which Qt sends only for a user's
            // choice, so the test emits it to make the editor take the picture.
            emit up.activated(up.currentIndex());
            PressControl(editor, kLayoutDefaultTrans);
            PressControl(editor, IDOK);
        });
        // This editor made no move itself. The 22 is the old 12 plus the 10 left on screen by the
        // cancelled one, so a save writes where the button now stands.
        EXPECT_EQ(value("ButtonSmall3", "Position"), QStringLiteral("538,22"));
        EXPECT_EQ(value("ButtonSmall3", "Action"), QStringLiteral("clock"));
        EXPECT_EQ(value("ButtonSmall3", "UpImageFile"), QStringLiteral("btn_music.png"));
        EXPECT_EQ(value("ButtonSmall3", "DownImageFile"), QStringLiteral("-"));
        // An empty string rather than "-": choosing the default writes the key with no value, and
        // an empty value is read as the skin's default colour.
        EXPECT_EQ(value("ButtonSmall3", "TransColor"), QString());
    });
}

// With position loading off, the step, move and size controls are disabled as a group, and a save
// writes the button's default rectangle.
TEST_F(SkinEditorTest, WithoutPositionEditingTheStepsAreOffAndSaveKeepsThePlace)
{
    QString text = SkinText();
    text.replace(QStringLiteral("LoadPosition=Y"), QStringLiteral("LoadPosition=N"));
    WriteSkin(text);
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        EnterEditMode(menu);
        // Without this the checks below could fail for a reason that has nothing to do with the
        // editor, such as the text replacement finding no match.
        ASSERT_FALSE(menu.Skin().PositionEditing());
        WithLayoutEditor(menu, QStringLiteral("ButtonLarge6"), [&](CButtonLayoutDlg& editor) {
            for (int id : {kLayoutStepLabel, kLayoutMoveLabel, kLayoutSizeLabel, kLayoutTopLabel, kLayoutHeightLabel,
                           kLayoutStep1, kLayoutStep5, kLayoutStep10, kLayoutStep30, kLayoutLeft, kLayoutTop,
                           kLayoutMoveLeft, kLayoutMoveRight, kLayoutMoveUp, kLayoutMoveDown, kLayoutWidth,
                           kLayoutHeight, kLayoutNarrower, kLayoutWider, kLayoutLower, kLayoutTaller})
                EXPECT_FALSE(editor.Control(id).isEnabled()) << id;
            // PressControl returns false for a disabled control, so the press is refused and the
            // place saved next is the untouched one.
            EXPECT_FALSE(PressControl(editor, kLayoutMoveRight));
            PressControl(editor, IDOK);
        });
        // Index 6 is ButtonLarge6. The expected text is built from the menu's own default
        // rectangle, so the test does not depend on its numbers.
        const QRect r = menu.Skin().DefaultRects()[6];
        EXPECT_EQ(menu.Skin().SkinStore().Get(QStringLiteral("ButtonLarge6"), QStringLiteral("Position"), QString()),
                  QStringLiteral("%1,%2").arg(r.x()).arg(r.y()));
        EXPECT_EQ(menu.Skin().SkinStore().Get(QStringLiteral("ButtonLarge6"), QStringLiteral("Size"), QString()),
                  QStringLiteral("%1,%2").arg(r.width()).arg(r.height()));
    });
}

// The key is written only when the tick differs from the flag the button had. The lower-case "y"
// proves it, since a rewrite would be expected to use the capital form seen in "N", and the "-"
// proves that no key is added for a button left alone.
TEST_F(SkinEditorTest, ExtraButtonsVisibleFlagIsWrittenWhenItChanges)
{
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        EnterEditMode(menu);
        const struct {
            const char* section;
            bool untick;
            const char* stored;
        } cases[] = {
            {"ButtonEtc2", false, "y"}, // ticked and left: the file's own letter stays
            {"ButtonEtc1", true, "N"},
            {"ButtonEtc3", false, "N"},
            {"ButtonEtc4", false, "-"}, // hidden without the key: still no key
        };
        for (const auto& c : cases) {
            const QString section = QString::fromLatin1(c.section);
            WithLayoutEditor(menu, section, [&](CButtonLayoutDlg& editor) {
                // Read inside the callback, before the tick is pressed, so the box is compared
                // with the flag as it was when the editor opened.
                const bool visible = menu.Skin().Buttons()[SkinIndexOfSection(section)]->GetVisibleFlag();
                EXPECT_EQ(editor.ControlAs<QCheckBox>(kLayoutVisible).isChecked(), visible) << c.section;
                if (c.untick)
                    PressControl(editor, kLayoutVisible);
                PressControl(editor, IDOK);
            });
            EXPECT_EQ(menu.Skin().SkinStore().Get(section, QStringLiteral("Visible"), QStringLiteral("-")),
                      QString::fromLatin1(c.stored)) << c.section;
        }
        // The flag changes on save, but the widget stays on the menu; flag and visibility have to
        // be read separately while edit mode lasts.
        EXPECT_FALSE(menu.Skin().Buttons()[kFirstEtcIndex]->GetVisibleFlag());
        EXPECT_TRUE(menu.Skin().Buttons()[kFirstEtcIndex]->isVisible()) << "shown until edit mode ends";
    });
}

// Each change is checked by a pixel of the drawn menu as well as by the controls, because the
// editor previews on the real button before anything is saved.
TEST_F(SkinEditorTest, PreviewDelAndTheTransparentColour)
{
    platform::ColourRecorder colours;
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        EnterEditMode(menu);
        CSkinButton& button = *menu.Skin().Buttons()[1];
        const QPoint middle = button.geometry().center();
        // The whole menu is grabbed, not the button, so that a pixel left out by the key colour
        // shows the background behind it.
        const auto shown = [&] { return menu.grab().toImage().pixelColor(middle); };
        // Samples the pressed look: the press is sent straight to the button, the pixel is read
        // while it is held, and the release lands at (-5, -5), outside the button, so that it does
        // not end as a click on it.
        const auto pressed = [&] {
            QMouseEvent down(QEvent::MouseButtonPress, QPointF(button.rect().center()),
                             button.mapToGlobal(QPointF(button.rect().center())), Qt::LeftButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(&button, &down);
            const QColor colour = shown();
            QMouseEvent up(QEvent::MouseButtonRelease, QPointF(-5, -5), button.mapToGlobal(QPointF(-5, -5)),
                           Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&button, &up);
            return colour;
        };
        WithLayoutEditor(menu, QStringLiteral("ButtonLarge1"), [&](CButtonLayoutDlg& editor) {
            EXPECT_EQ(shown(), QColor(0, 90, 200));
            auto& up = editor.ControlAs<QComboBox>(kLayoutUpPicture);
            up.setCurrentIndex(up.findText(QStringLiteral("Sky Blue.JPG")));
            emit up.activated(up.currentIndex());
            EXPECT_EQ(shown(), QColor(120, 180, 250)) << "previewed at once";
            EXPECT_EQ(pressed(), QColor(0, 40, 120)) << "the pressed picture is still its own";
            // Del clears the pressed picture only; the up picture chosen above stays and is then
            // drawn for both states.
            PressControl(editor, kLayoutDelete);
            EXPECT_EQ(editor.ControlAs<QComboBox>(kLayoutDownPicture).currentIndex(), -1);
            EXPECT_EQ(pressed(), QColor(120, 180, 250)) << "pressed shows the up picture";

            // The second answer is exactly the colour of the picture now shown, so taking it as
            // the key must make the sampled pixel transparent at once.
            colours.answers = {std::nullopt, platform::Rgb(120, 180, 250)};
            PressControl(editor, kLayoutChooseTrans);
            EXPECT_EQ(editor.GetDlgItemText(kLayoutTransColour), QStringLiteral("255,0,255")) << "cancelled";
            PressControl(editor, kLayoutChooseTrans);
            EXPECT_EQ(editor.GetDlgItemText(kLayoutTransColour), QStringLiteral("120,180,250"));
            EXPECT_EQ(shown(), QColor(40, 40, 90)) << "the key colour shows the background";
            PressControl(editor, kLayoutGetTrans);
            EXPECT_EQ(editor.GetDlgItemText(kLayoutTransColour), QStringLiteral("255,255,255"));
            PressControl(editor, kLayoutDefaultTrans);
            EXPECT_EQ(editor.GetDlgItemText(kLayoutTransColour), QString());
            PressControl(editor, IDOK);
        });
        const auto value = [&](const char* key) {
            return menu.Skin().SkinStore().Get(QStringLiteral("ButtonLarge1"), QString::fromLatin1(key), QStringLiteral("-"));
        };
        EXPECT_EQ(value("UpImageFile"), QStringLiteral("Sky Blue.JPG"));
        // Unlike the untouched keys of the earlier test, this one is present and empty, so a
        // reload does not bring the deleted picture back.
        EXPECT_EQ(value("DownImageFile"), QString()) << "after Del the file shows what the screen showed";
        EXPECT_EQ(value("TransColor"), QString());
        EXPECT_EQ(shown(), QColor(120, 180, 250)) << "the default colour 255,0,255 keys nothing of it";
    });
}

TEST_F(SkinEditorTest, CaptionColourAndSizeOfATextButton)
{
    platform::ColourRecorder colours;
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        EnterEditMode(menu);
        CSkinButton& date = *menu.Skin().Buttons()[kDateIndex];
        // A fixed caption keeps the pixel counts below comparable with each other.
        date.setText(QStringLiteral("2026-03-04"));
        // Counts the pixels that are exactly pure red and skips a border of 2 pixels. Blended edge
        // pixels do not count, so the number is a measure for comparing sizes, not the full area
        // of the text.
        const auto inked = [&] {
            const QImage image = date.grab().toImage();
            int count = 0;
            for (int y = 2; y < image.height() - 2; ++y)
                for (int x = 2; x < image.width() - 2; ++x)
                    count += image.pixelColor(x, y) == QColor(255, 0, 0);
            return count;
        };
        WithLayoutEditor(menu, QStringLiteral("ButtonDate"), [&](CButtonLayoutDlg& editor) {
            colours.answers = {platform::Rgb(255, 0, 0)};
            PressControl(editor, kLayoutChooseTextColour);
            EXPECT_EQ(editor.GetDlgItemText(kLayoutTextColour), QStringLiteral("255,0,0"));
            // Taken before the size is changed, as the reference for the smaller caption.
            const int at22 = inked();
            EXPECT_GT(at22, 0) << "the caption is drawn in the chosen colour";
            auto& sizes = editor.ControlAs<QComboBox>(kLayoutTextSize);
            EXPECT_EQ(Entries(sizes), (QStringList{"12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48",
                                                   "72", "128"}));
            sizes.setCurrentIndex(sizes.findText(QStringLiteral("12")));
            // As with the picture lists, the signal is sent by hand because setting the index does
            // not count as a choice.
            emit sizes.activated(sizes.currentIndex());
            EXPECT_LT(inked(), at22) << "a smaller caption";
            PressControl(editor, IDOK);
        });
        EXPECT_EQ(menu.Skin().SkinStore().Get(QStringLiteral("ButtonDate"), QStringLiteral("TextColor"), QString()),
                  QStringLiteral("255,0,0"));
        EXPECT_EQ(menu.Skin().SkinStore().Get(QStringLiteral("ButtonDate"), QStringLiteral("TextSize"), QString()),
                  QStringLiteral("12"));
    });
}

TEST_F(SkinEditorTest, ButtonShowsAnotherKeyColourOnlyWhileItsEditorIsOpen)
{
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        EnterEditMode(menu);
        // findChild returns a null pointer when there is no such child, so the menu must already
        // be in edit mode, with its properties dialog made, before this line.
        PressControl(*menu.findChild<CSkinPropsDlg*>(), kPropsToggle);
        // The logo's picture is keyed automatically (no "TransColor"): its
        // white frame is left out.
        CSkinButton& logo = *menu.Skin().Buttons()[kLogoIndex];
        // Two pixels in from the corner lies on the picture's white frame, the part that automatic
        // keying removes.
        const QPoint frame = logo.geometry().topLeft() + QPoint(2, 2);
        const auto shown = [&] { return menu.grab().toImage().pixelColor(frame); };
        // The background has to show here first; otherwise the white seen with the editor open
        // would prove nothing.
        ASSERT_EQ(shown(), QColor(40, 40, 90));
        // With no key in the section the stored reading is automatic, while the editing one is a
        // definite colour that does not match white, so the frame appears. Nothing is pressed in
        // the callback, and the check after it shows that the editor is closed again on return.
        WithLayoutEditor(menu, QStringLiteral("ButtonLogo"), [&](CButtonLayoutDlg&) {
            EXPECT_EQ(shown(), QColor(Qt::white)) << "every pixel shows while the editor is open";
        });
        EXPECT_EQ(shown(), QColor(40, 40, 90));
    });
}

// The names cover an unknown button, a known one in the wrong case, an empty name and "Main", a
// section that belongs to no button. The lower-case one shows that the match is case-sensitive.
TEST_F(SkinEditorTest, SectionThatIsNoneOfTheButtonsOpensNothing)
{
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        EnterEditMode(menu);
        // An unexpected modal screen would fail the test.
        for (const char* section : {"ButtonFoo", "buttonlarge1", "", "Main"})
            OpenButtonLayoutEditor(&menu, menu.Skin(), QString::fromLatin1(section));
        // The editing state must stay off too, not just the screen: a refused name may not leave
        // the skin marked as being edited.
        EXPECT_FALSE(menu.Skin().IsLayoutEditing());
    });
}
