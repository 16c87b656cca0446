// Skin edit mode from the settings sheet to Save or Quit, through the real
// menu and the two editors' controls by id: the collapsed properties
// editor, the layout editor on a touch, what Save writes into the skin file
// and what it keeps, Quit, applying one colour to all, Load Position, the
// background list, the busy notice, and the skin written for another size.

#include "skineditor_fixture.h"

#include "core/IniStore.h"
#include "platform/ColorRef.h"
#include "toolkit/ColourChoice.h"
#include "resources/Texts.h"
#include "skineditor/SkinScaling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

using namespace skineditor_test;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
using platform::PressControl;

namespace {

// The entries without the buttons' places, which Save rewrites.
IniEntries WithoutPlaces(IniEntries entries)
{
    // The entries come in by value, so the caller's own map keeps its places. Sections stay in the
    // map even when both keys are taken out, so a lost or added section still shows up in a
    // comparison.
    for (auto& [section, list] : entries) {
        std::erase_if(list, [](const IniKeyValue& kv) {
            // Case is ignored here, so a place spelled "position" is dropped as well. StoredRect
            // is stricter and finds only the exact spellings "Position" and "Size".
            return kv.first.compare("Position", Qt::CaseInsensitive) == 0
                   || kv.first.compare("Size", Qt::CaseInsensitive) == 0;
        });
    }
    return entries;
}

// Used on the file before and after a Save: equal results mean that nothing but Position and Size
// differs.
IniEntries EntriesBesidesPlaces(const QByteArray& file)
{
    return WithoutPlaces(ReadIniEntries(file));
}

// Rebuilds a button's rectangle from "Position=x,y" and "Size=w,h". A null rectangle stands for a
// missing section, a missing key or a value without exactly two parts, so a comparison with a real
// place then fails instead of crashing.
QRect StoredRect(const IniEntries& entries, const QString& section)
{
    // Section names are looked up in lower case, which lets callers pass them as written in the
    // skin, such as "ButtonLarge1".
    const auto found = entries.find(section.toLower().toLatin1());
    if (found == entries.end())
        return QRect();
    QByteArray position, size;
    // The list is walked to its end, so if a key stands twice the last value counts.
    for (const auto& [key, value] : found->second) {
        if (key == "Position")
            position = value;
        if (key == "Size")
            size = value;
    }
    const QList<QByteArray> p = position.split(','), s = size.split(',');
    // A key that was not found leaves an empty array, and splitting that never gives two parts, so
    // absence needs no check of its own.
    if (p.size() != 2 || s.size() != 2)
        return QRect();
    return QRect(p[0].toInt(), p[1].toInt(), s[0].toInt(), s[1].toInt());
}

// The control is a toggle, so pressing it blindly would close an editor that is already open.
// Testing the state first makes this harmless to call at any time.
void Expand(CSkinPropsDlg& props)
{
    if (props.IsCollapsed())
        PressControl(props, kPropsToggle);
}

} // namespace

// ---- entering edit mode ----

TEST_F(SkinEditorTest, ConfigWithEditShowsTheCollapsedEditorFramesAndExtras)
{
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        // An ASSERT inside the lambda leaves only the lambda, not the test. The checks after Run
        // are still carried out, so they must not depend on what was set up in here.
        CSkinPropsDlg* props = EnterEditMode(menu);
        ASSERT_NE(props, nullptr);
        EXPECT_TRUE(menu.Skin().InEditMode());
        EXPECT_TRUE(props->isVisible());
        EXPECT_TRUE(props->IsCollapsed());
        EXPECT_FALSE(props->HasCaptionBar());
        EXPECT_EQ(props->pos(), QPoint(0, 0));
        EXPECT_EQ(props->size(), props->Control(kPropsToggle).size()) << "only the toggle shows";
        // The toggle has three captions in this test: "D" before the first press, "↖" while open
        // and "↘" once collapsed again. The arrows appear only after it has been used.
        EXPECT_EQ(props->GetDlgItemText(kPropsToggle), QStringLiteral("D"));
        for (int i = 0; i < kSkinButtonCount; ++i) {
            EXPECT_TRUE(menu.Skin().Buttons()[i]->HasFocusFrame()) << i;
            EXPECT_TRUE(menu.Skin().Buttons()[i]->isVisible()) << "hidden extras and the message line show too: " << i;
        }
        EXPECT_TRUE(menu.Skin().PositionEditing()) << "the skin's LoadPosition is Y";

        PressControl(*props, kPropsToggle);
        EXPECT_FALSE(props->IsCollapsed());
        EXPECT_TRUE(props->HasCaptionBar());
        EXPECT_EQ(props->windowTitle(), QStringLiteral("스킨 설정"));
        EXPECT_EQ(props->GetDlgItemText(kPropsToggle), QStringLiteral("↖"));
        // Laid out for a finger: at least the template's size, every control inside.
        EXPECT_GE(props->width(), props->Units().ToPixelsX(146));
        EXPECT_GE(props->height(), props->Units().ToPixelsY(96));
        // Walks the template instead of a fixed list of ids, so a control added later is checked
        // too. One that reaches past the dialog's edge fails with its id.
        for (const platform::ControlTemplate& c : props->Template().controls)
            EXPECT_TRUE(props->rect().contains(props->Control(c.id).geometry())) << c.id;
        EXPECT_EQ(props->GetDlgItemText(kPropsName), QStringLiteral("Night Drive"));
        EXPECT_EQ(props->GetDlgItemText(kPropsTransColour), QStringLiteral("255,0,255"));
        EXPECT_EQ(props->GetDlgItemText(kPropsBackground), QStringLiteral("bg_dusk.png"));
        EXPECT_EQ(props->GetDlgItemText(kPropsApplyToAll), QStringLiteral("전체 적용"));

        // The second press has to undo all that the first one did: the caption bar goes and the
        // size shrinks back to the toggle alone.
        PressControl(*props, kPropsToggle);
        EXPECT_TRUE(props->IsCollapsed());
        EXPECT_FALSE(props->HasCaptionBar());
        EXPECT_EQ(props->GetDlgItemText(kPropsToggle), QStringLiteral("↘"));
        EXPECT_EQ(props->size(), props->Control(kPropsToggle).size());
    });
    // Entering edit mode and opening or closing the editor must ask and report nothing.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SkinEditorTest, TouchOpensTheLayoutEditorAndTwoStepsOfThirtyMoveSixty)
{
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        EnterEditMode(menu);
        // Taken after edit mode has begun, so the moves are measured from where the button stands
        // on the screen at that time.
        const QRect before = menu.Skin().Buttons()[1]->geometry();
        const bool opened = WithLayoutEditor(menu, QStringLiteral("ButtonLarge1"), [&](CButtonLayoutDlg& editor) {
            EXPECT_EQ(editor.windowTitle(), QStringLiteral("Layout"));
            EXPECT_TRUE(menu.Skin().IsLayoutEditing());
            // A new layout editor starts with steps of 10. The step of 30 therefore has to be
            // chosen before the moves, or two presses would give 20 instead of 60.
            EXPECT_TRUE(editor.ControlAs<QRadioButton>(kLayoutStep10).isChecked());
            EXPECT_EQ(editor.GetDlgItemText(kLayoutLeft), QString::number(before.x()));
            PressControl(editor, kLayoutStep30);
            PressControl(editor, kLayoutMoveRight);
            PressControl(editor, kLayoutMoveRight);
            EXPECT_EQ(menu.Skin().Buttons()[1]->geometry(), before.translated(60, 0));
            // The editor's number fields follow each move: left grows by 2 x 30 and top is
            // unchanged by a sideways move.
            EXPECT_EQ(editor.GetDlgItemText(kLayoutLeft), QString::number(before.x() + 60));
            EXPECT_EQ(editor.GetDlgItemText(kLayoutTop), QString::number(before.y()));
        });
        // If the editor had not opened, the checks in the callback would be skipped without a
        // sound. This result turns that case into a failure.
        EXPECT_TRUE(opened);
        // The callback ends without pressing OK, so this also covers an editor closed in another
        // way: the layout state ends but the new place remains.
        EXPECT_FALSE(menu.Skin().IsLayoutEditing());
        EXPECT_EQ(menu.Skin().Buttons()[1]->geometry(), before.translated(60, 0)) << "the move stays on the screen";
        EXPECT_EQ(screens.calls.back(), "LayoutEditor ButtonLarge1") << "no action ran";
    });
}

// ---- Save and Quit ----

TEST_F(SkinEditorTest, SaveInBothEditorsWritesEveryPlaceAndKeepsEveryOtherEntry)
{
    // Read before the menu exists, so that the later comparison is with the file as the fixture
    // wrote it.
    const QByteArray original = SkinBytes();
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        clock.Advance(500);
        CSkinPropsDlg* props = EnterEditMode(menu);
        ASSERT_NE(props, nullptr);
        EXPECT_FALSE(menu.HasTimer(kRotationTimer));
        // Moves by 30 + 30 to the right, then changes the step to 5 and adds it to the height. The
        // order matters, as a step applies to the presses that follow it.
        WithLayoutEditor(menu, QStringLiteral("ButtonLarge1"), [&](CButtonLayoutDlg& editor) {
            PressControl(editor, kLayoutStep30);
            PressControl(editor, kLayoutMoveRight);
            PressControl(editor, kLayoutMoveRight);
            PressControl(editor, kLayoutStep5);
            PressControl(editor, kLayoutTaller);
            PressControl(editor, IDOK);
        });
        // No step is chosen here. The button goes down by 10, which shows that the 5 picked in the
        // previous editor is not carried over to this one.
        WithLayoutEditor(menu, QStringLiteral("ButtonSmall2"), [&](CButtonLayoutDlg& editor) {
            PressControl(editor, kLayoutMoveDown);
            PressControl(editor, IDOK);
        });
        // OK in the layout editors only closes them. The file is written by OK in the properties
        // editor, which also ends edit mode.
        PressControl(*props, IDOK);
        EXPECT_FALSE(menu.Skin().InEditMode());
        EXPECT_FALSE(props->isVisible());
        EXPECT_TRUE(menu.HasTimer(kRotationTimer)) << "the rotation runs again";
        for (int i = 0; i < kSkinButtonCount; ++i)
            EXPECT_FALSE(menu.Skin().Buttons()[i]->HasFocusFrame()) << i;
        // Edit mode showed every button. Leaving it must bring back the skin's own choice, which
        // is the first two extras shown and the others hidden, along with the message line.
        EXPECT_TRUE(menu.Skin().Buttons()[kFirstEtcIndex]->isVisible());
        EXPECT_TRUE(menu.Skin().Buttons()[kFirstEtcIndex + 1]->isVisible());
        for (int i = kFirstEtcIndex + 2; i <= kLastEtcIndex; ++i)
            EXPECT_FALSE(menu.Skin().Buttons()[i]->isVisible()) << i;
        EXPECT_FALSE(menu.Skin().Buttons()[kMessageIndex]->isVisible());
    });
    // The editor is removed by a deferred delete, so the search for it below is meaningful only
    // once that delete has been carried out. From here on the pointer from EnterEditMode must not
    // be used.
    DeleteLaterNow();
    EXPECT_EQ(menu.findChild<CSkinPropsDlg*>(), nullptr) << "the editor destroyed itself";

    const QByteArray saved = SkinBytes();
    const IniEntries entries = ReadIniEntries(saved);
    // All buttons are compared, not just the two that moved, since Save writes a place for each of
    // them. Index 1 is ButtonLarge1 with x + 60 and height + 5; index 8 is ButtonSmall2 with y +
    // 10.
    for (int i = 0; i < kSkinButtonCount; ++i) {
        QRect expected = kSkinRects[i];
        if (i == 1)
            expected = QRect(expected.topLeft() + QPoint(60, 0), expected.size() + QSize(0, 5));
        if (i == 8)
            expected.translate(0, 10);
        EXPECT_EQ(StoredRect(entries, SkinSection(i)), expected) << SkinSection(i).toStdString();
    }
    EXPECT_EQ(EntriesBesidesPlaces(saved), EntriesBesidesPlaces(original))
        << "no other entry is lost, changed or added";
    EXPECT_TRUE(messages.shown.empty());
}

// Changes the layout in two ways, by hand and with Default, and expects Quit to bring back the
// places in the file, not the built-in ones and not those from before the last step.
TEST_F(SkinEditorTest, QuitPutsTheFilesLayoutBackAndWritesNothing)
{
    const QByteArray original = SkinBytes();
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        clock.Advance(500);
        CSkinPropsDlg* props = EnterEditMode(menu);
        ASSERT_NE(props, nullptr);
        WithLayoutEditor(menu, QStringLiteral("ButtonLarge3"), [&](CButtonLayoutDlg& editor) {
            PressControl(editor, kLayoutMoveLeft);
            PressControl(editor, kLayoutWider);
            PressControl(editor, IDOK);
        });
        Expand(*props);
        // Default replaces the layout of all buttons at once, so the later return to kSkinRects
        // has to come from the skin and cannot be left over from the screen.
        PressControl(*props, kPropsDefaultLayout);
        EXPECT_EQ(menu.Skin().Buttons()[5]->geometry(), menu.Skin().DefaultRects()[5]) << "Default restores the built-in layout";

        messages.answers = {MsgResult::No};
        PressControl(*props, IDCANCEL);
        // An ASSERT and not an EXPECT, because the next lines index the first message and would
        // read past the end if no question had been shown.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, texts::kQuitWithoutSavingQuestion);
        EXPECT_EQ(messages.shown[0].caption, texts::kConfirm);
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Question);
        EXPECT_EQ(messages.shown[0].buttons, MsgButtons::YesNo);
        EXPECT_TRUE(messages.shown[0].secondIsDefault);
        EXPECT_TRUE(menu.Skin().InEditMode()) << "No stays in edit mode";
        EXPECT_TRUE(props->isVisible());

        // The same command again with the other answer. The No before it must have left the editor
        // fully usable.
        messages.answers = {MsgResult::Yes};
        PressControl(*props, IDCANCEL);
        EXPECT_FALSE(menu.Skin().InEditMode());
        EXPECT_FALSE(props->isVisible());
        for (int i = 0; i < kSkinButtonCount; ++i) {
            EXPECT_EQ(menu.Skin().Buttons()[i]->geometry(), kSkinRects[i]) << i;
            EXPECT_FALSE(menu.Skin().Buttons()[i]->HasFocusFrame()) << i;
        }
        EXPECT_FALSE(menu.Skin().Buttons()[kFirstEtcIndex + 2]->isVisible()) << "hidden again as the file says";
        EXPECT_FALSE(menu.Skin().Buttons()[kMessageIndex]->isVisible());
        EXPECT_TRUE(menu.HasTimer(kRotationTimer));
    });
    // Compares whole files byte by byte, so even a rewrite with equal entries but other spacing or
    // line ends would count as a write.
    EXPECT_EQ(SkinBytes(), original);
}

// A Save whose file cannot be written keeps edit mode and the editor: the
// store has said why, the user mends the cause and saves again.
TEST_F(SkinEditorTest, SaveThatFailsKeepsEditModeAndTheEditorOpen)
{
    const QByteArray original = SkinBytes();
    const QString host = device.host(kSkinFile);
    // Taking away write permission makes the Save fail for real in the file system. Reading still
    // works, so the menu can load the skin as usual.
    ASSERT_TRUE(QFile::setPermissions(host, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        clock.Advance(500);
        CSkinPropsDlg* props = EnterEditMode(menu);
        ASSERT_NE(props, nullptr);
        WithLayoutEditor(menu, QStringLiteral("ButtonLarge1"), [&](CButtonLayoutDlg& editor) {
            PressControl(editor, kLayoutMoveDown);
            PressControl(editor, IDOK);
        });
        PressControl(*props, IDOK);
        ASSERT_EQ(messages.shown.size(), 1u);
        // The message belongs to the menu although the button pressed is in the properties editor.
        EXPECT_EQ(messages.shown[0].owner, &menu);
        EXPECT_EQ(messages.shown[0].caption, texts::kSave);
        EXPECT_TRUE(props->isVisible()) << "the editor stays open";
        EXPECT_TRUE(menu.Skin().InEditMode());
        EXPECT_TRUE(menu.Skin().Buttons()[1]->HasFocusFrame());
        EXPECT_FALSE(menu.HasTimer(kRotationTimer)) << "edit mode goes on";
        EXPECT_EQ(SkinBytes(), original);

        // Only the permission changes between the two presses. The second Save works with the same
        // editor and the same unsaved move, so a failed Save must not have dropped anything.
        ASSERT_TRUE(QFile::setPermissions(host, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        PressControl(*props, IDOK);
        EXPECT_FALSE(props->isVisible());
        EXPECT_FALSE(menu.Skin().InEditMode());
        EXPECT_TRUE(menu.HasTimer(kRotationTimer));
    });
    // The move made before the failed attempt, one step of 10 down, is what ends up in the file.
    EXPECT_EQ(StoredRect(ReadIniEntries(SkinBytes()), QStringLiteral("ButtonLarge1")), kSkinRects[1].translated(0, 10));
    // Still the one message from the failed attempt: the Save that worked says nothing.
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(SkinEditorTest, SkinWideValuesAreWrittenOnlyWhenChanged)
{
    // The skin names no display name, no default colour and no load flag.
    QString text = SkinText();
    // Each removal includes the line end, so the key disappears as a whole line. An empty value
    // would be another case: it shows as empty text, not as "Auto".
    text.remove(QStringLiteral("SkinName=Night Drive\r\n"))
        .remove(QStringLiteral("DefTransColor=255,0,255\r\n"))
        .remove(QStringLiteral("LoadPosition=Y\r\n"));
    WriteSkin(text);
    const QByteArray original = SkinBytes();
    for (const bool change : {false, true}) {
        // Each pass starts from the same text, because the Save at the end of the previous one has
        // rewritten the file.
        WriteSkin(text);
        CMainMenuDlg menu(screens);
        Run(menu, [&] {
            CSkinPropsDlg* props = EnterEditMode(menu);
            ASSERT_NE(props, nullptr);
            Expand(*props);
            EXPECT_EQ(props->GetDlgItemText(kPropsName), QStringLiteral("Default"));
            EXPECT_EQ(props->GetDlgItemText(kPropsTransColour), QStringLiteral("Auto"));
            EXPECT_FALSE(props->ControlAs<QCheckBox>(kPropsLoadPosition).isChecked());
            EXPECT_FALSE(menu.Skin().PositionEditing());
            if (change) {
                // Korean text makes the name depend on the code page, and the brackets check that
                // a value is not taken for a section header when the file is read back.
                props->SetDlgItemText(kPropsName, QStringLiteral("밤 운전 [2]"));
                messages.answers = {MsgResult::No};
                PressControl(*props, kPropsLoadPosition);
                EXPECT_TRUE(menu.Skin().PositionEditing()) << "No still lets the layout editor move buttons";
                EXPECT_EQ(menu.Skin().Buttons()[1]->geometry(), menu.Skin().DefaultRects()[1]) << "No moves nothing";
            }
            PressControl(*props, IDOK);
        });
        // TakeIniEntry removes what it returns. With the name and the flag out of the way, the
        // rest can be compared with the original in both passes, which also shows that no
        // DefTransColor was added.
        IniEntries saved = EntriesBesidesPlaces(SkinBytes());
        const QByteArray name = TakeIniEntry(saved, "Main", "SkinName");
        const QByteArray load = TakeIniEntry(saved, "Main", "LoadPosition");
        if (change) {
            // The file holds the name as code page 949 bytes, so it is decoded before the
            // comparison with the text typed in.
            EXPECT_EQ(platform::codepage::Decode(name, 949), QStringLiteral("밤 운전 [2]"));
            EXPECT_EQ(load, "Y");
        } else {
            // Null, not just empty: the key must be absent, and a line such as "SkinName=" would
            // fail here.
            EXPECT_TRUE(name.isNull());
            EXPECT_TRUE(load.isNull());
        }
        EXPECT_EQ(saved, EntriesBesidesPlaces(original)) << "change " << change;
    }
}

// ---- Load Position, Default, apply to all ----

TEST_F(SkinEditorTest, LoadPositionYesMovesEveryButtonWithAPlaceInTheSkin)
{
    QString text = SkinText();
    text.replace(QStringLiteral("LoadPosition=Y"), QStringLiteral("LoadPosition=N"));
    // The logo lacks its size, the first small button has a place no skin
    // can hold.
    text.replace(Place(kSkinRects[0]), QStringLiteral("Position=16,12"));
    // Here both values have two parts but x is negative. The place is expected to be refused, just
    // like the logo's incomplete one.
    text.replace(Place(kSkinRects[7]), QStringLiteral("Position=-10,5\r\nSize=54,54"));
    WriteSkin(text);
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        CSkinPropsDlg* props = EnterEditMode(menu);
        ASSERT_NE(props, nullptr);
        Expand(*props);
        // With the flag set to N the file's places are ignored at the start, although they are all
        // there, so the move after Yes can be told from the starting layout.
        EXPECT_EQ(menu.Skin().Buttons()[2]->geometry(), menu.Skin().DefaultRects()[2]);
        messages.answers = {MsgResult::Yes};
        PressControl(*props, kPropsLoadPosition);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, texts::kApplyPositionsQuestion);
        EXPECT_TRUE(messages.shown[0].secondIsDefault);
        EXPECT_TRUE(menu.Skin().PositionEditing());
        for (int i = 0; i < kSkinButtonCount; ++i) {
            // A place that is incomplete or out of range is dropped whole. The logo does not take
            // over its valid position of 16,12 but keeps its default rectangle.
            const QRect expected = i == 0 || i == 7 ? menu.Skin().DefaultRects()[i] : kSkinRects[i];
            EXPECT_EQ(menu.Skin().Buttons()[i]->geometry(), expected) << i;
        }
        // Unticking switches position editing off again, and a layout editor opened after that
        // must not offer to move the button.
        PressControl(*props, kPropsLoadPosition);
        EXPECT_FALSE(menu.Skin().PositionEditing()) << "unticked";
        WithLayoutEditor(menu, QStringLiteral("ButtonLarge1"), [&](CButtonLayoutDlg& editor) {
            EXPECT_FALSE(editor.Control(kLayoutMoveRight).isEnabled());
        });
    });
}

// Covers both answers to the question and both kinds of button, in the skin's stored values and in
// the pixels drawn.
TEST_F(SkinEditorTest, ApplyToAllKeysEveryPictureButtonAndLeavesTheTextButtons)
{
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        CSkinPropsDlg* props = EnterEditMode(menu);
        ASSERT_NE(props, nullptr);
        Expand(*props);
        // Makes Auto the default colour first, so that a successful apply differs visibly from the
        // 255,0,255 the skin already has.
        PressControl(*props, kPropsAutoTrans);
        messages.answers = {MsgResult::No};
        PressControl(*props, kPropsApplyToAll);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, texts::kApplyToAllQuestion);
        EXPECT_EQ(messages.shown[0].caption, texts::kConfirm);
        EXPECT_EQ(menu.Skin().SkinStore().Get(QStringLiteral("ButtonLarge1"), QStringLiteral("TransColor"), QString()),
                  QStringLiteral("255,0,255")) << "No changes nothing";

        messages.answers = {MsgResult::Yes};
        PressControl(*props, kPropsApplyToAll);
        for (int i = 0; i < kSkinButtonCount; ++i) {
            // The fallback "-" is no colour, so it marks a key that is not there. Text buttons
            // have no TransColor and must not be given one.
            const QString trans = menu.Skin().SkinStore().Get(SkinSection(i), QStringLiteral("TransColor"), QStringLiteral("-"));
            EXPECT_EQ(trans, IsTextButton(i) ? QStringLiteral("-") : QStringLiteral("Auto")) << i;
        }
        // The navigation picture's white frame is now left out.
        const QPoint corner = menu.Skin().Buttons()[1]->geometry().topLeft() + QPoint(2, 2);
        // Two pixels in from the button's corner lies the picture's white frame. Once Auto leaves
        // that colour out, the pixel has to show the background's 40,40,90, which proves the
        // button was redrawn and not only its setting changed.
        EXPECT_EQ(menu.grab().toImage().pixelColor(corner), QColor(40, 40, 90)) << "the background shows";
    });
}

// The key is present with an empty value here. That counts as no colour chosen, unlike an absent
// key, which shows as "Auto".
TEST_F(SkinEditorTest, ApplyToAllWithoutAColourAsksForOneFirst)
{
    QString text = SkinText();
    text.replace(QStringLiteral("DefTransColor=255,0,255"), QStringLiteral("DefTransColor="));
    WriteSkin(text);
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        CSkinPropsDlg* props = EnterEditMode(menu);
        ASSERT_NE(props, nullptr);
        Expand(*props);
        EXPECT_EQ(props->GetDlgItemText(kPropsTransColour), QString());
        PressControl(*props, kPropsApplyToAll);
        // Exactly one message: the notice comes in place of the usual question, not before it.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, texts::kEnterDefaultColourFirst);
        EXPECT_EQ(messages.shown[0].caption, texts::kNotice);
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::None);
    });
}

TEST_F(SkinEditorTest, DefaultColourFromTheDialogOrTheFirstLargePicture)
{
    CMainMenuDlg menu(screens);
    platform::ColourRecorder colours;
    Run(menu, [&] {
        CSkinPropsDlg* props = EnterEditMode(menu);
        ASSERT_NE(props, nullptr);
        Expand(*props);
        // One answer for each press in order: the empty one stands for a cancelled dialog and must
        // leave the text alone, the second becomes "12,34,56" with red first.
        colours.answers = {std::nullopt, platform::Rgb(12, 34, 56)};
        PressControl(*props, kPropsChooseTrans);
        EXPECT_EQ(props->GetDlgItemText(kPropsTransColour), QStringLiteral("255,0,255")) << "cancelled";
        PressControl(*props, kPropsChooseTrans);
        EXPECT_EQ(props->GetDlgItemText(kPropsTransColour), QStringLiteral("12,34,56"));
        ASSERT_EQ(colours.shown.size(), 2u);
        // The dialog opens without a colour even though the field already holds 255,0,255.
        EXPECT_FALSE(colours.shown[0].initial.has_value()) << "no preset colour";
        PressControl(*props, kPropsGetTrans);
        EXPECT_EQ(props->GetDlgItemText(kPropsTransColour), QStringLiteral("255,255,255"))
            << "the top-left pixel of navi.png";
    });
}

// ---- the background list ----

TEST_F(SkinEditorTest, BackgroundListOffersNoButtonPicturesAndMarksSharedOnes)
{
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        CSkinPropsDlg* props = EnterEditMode(menu);
        ASSERT_NE(props, nullptr);
        Expand(*props);
        auto& list = props->ControlAs<QComboBox>(kPropsBackground);
        const QStringList entries = Entries(list);
        // The order ignores case, so "Background2.PNG" comes before "bg_dusk.png" and "Sky
        // Blue.JPG" after the navi pictures. The entry with the ▶ mark comes last.
        EXPECT_EQ(entries, (QStringList{QStringLiteral("Background2.PNG"), QStringLiteral("bg_dusk.png"),
                                        QStringLiteral("navi.png"), QStringLiteral("navi_down.png"),
                                        QStringLiteral("Sky Blue.JPG"), QStringLiteral("▶ocean.png")}));

        list.setCurrentIndex(entries.indexOf(QStringLiteral("▶ocean.png")));
        // Setting the index from code does not send Qt's activated signal, which is meant for
        // choices by the user, so the test sends it itself.
        emit list.activated(list.currentIndex());
        const QPoint free(400, 290); // between the rows of large buttons
        EXPECT_EQ(menu.grab().toImage().pixelColor(free), QColor(0, 120, 160)) << "shown at once behind the buttons";
        EXPECT_EQ(menu.Skin().SkinStore().Get(QStringLiteral("Background"), QStringLiteral("ImageFile"), QString()),
                  QStringLiteral("bg_dusk.png")) << "stored only by Save";
        PressControl(*props, IDOK);
    });
    const IniEntries saved = ReadIniEntries(SkinBytes());
    // The mark is saved as part of the value, as ▶ in code page 949 is the two bytes A2 BA. Taking
    // the first entry relies on ImageFile being the first key of the section, so a new key above
    // it in the skin would break this line.
    EXPECT_EQ(saved.at("background").at(0).second, QByteArray("\xA2\xBA") + "ocean.png");
}

// ---- while a layout editor is open ----

TEST_F(SkinEditorTest, CommandsWhileALayoutEditorIsOpenOnlyAskToCloseIt)
{
    const QByteArray original = SkinBytes();
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        CSkinPropsDlg* props = EnterEditMode(menu);
        ASSERT_NE(props, nullptr);
        WithLayoutEditor(menu, QStringLiteral("ButtonLarge2"), [&](CButtonLayoutDlg&) {
            // Opens the editor while the layout editor is up, so the commands below are pressed in
            // its expanded form.
            PressControl(*props, kPropsToggle);
            EXPECT_FALSE(props->IsCollapsed()) << "the toggle still works";
            const int commands[] = {kPropsChooseTrans, kPropsGetTrans, kPropsAutoTrans, kPropsApplyToAll,
                                    kPropsLoadPosition, kPropsDefaultLayout, kPropsWriteOtherSize, IDOK, IDCANCEL};
            for (int id : commands) {
                // Emptied before each command, so that one command's notice cannot hide that the
                // next gave none.
                messages.shown.clear();
                ASSERT_TRUE(PressControl(*props, id)) << id;
                ASSERT_EQ(messages.shown.size(), 1u) << id;
                EXPECT_EQ(messages.shown[0].text, texts::kCloseLayoutEditor) << id;
                EXPECT_EQ(messages.shown[0].caption, texts::kNotice);
                EXPECT_EQ(messages.shown[0].icon, MsgIcon::None);
                EXPECT_EQ(messages.shown[0].buttons, MsgButtons::Ok);
            }
            // The click itself has already unticked the box by the time the command is refused, so
            // the tick must be restored or the box would no longer match the skin's state.
            EXPECT_TRUE(props->ControlAs<QCheckBox>(kPropsLoadPosition).isChecked()) << "set back";
            EXPECT_EQ(props->GetDlgItemText(kPropsTransColour), QStringLiteral("255,0,255"));
            EXPECT_TRUE(menu.Skin().InEditMode());
            EXPECT_TRUE(props->isVisible());
        });
        // The same OK that was refused above now goes through, so the refusal lasts only as long
        // as the layout editor is open.
        PressControl(*props, IDOK);
        EXPECT_FALSE(menu.Skin().InEditMode()) << "closed, the editor saves";
    });
    EXPECT_EQ(EntriesBesidesPlaces(SkinBytes()), EntriesBesidesPlaces(original));
}

// ---- the skin for another screen size ----

TEST_F(SkinEditorTest, WritesTheSkinForAnotherScreenSizeAndAsksBeforeReplacingOne)
{
    const QString target = kSkinFolder + QStringLiteral("skin1024x600.ini");
    CMainMenuDlg menu(screens);
    Run(menu, [&] {
        CSkinPropsDlg* props = EnterEditMode(menu);
        ASSERT_NE(props, nullptr);
        Expand(*props);
        auto& sizes = props->ControlAs<QComboBox>(kPropsOtherSize);
        EXPECT_EQ(Entries(sizes), (QStringList{QStringLiteral("1024x600"), QStringLiteral("1280x720"),
                                        QStringLiteral("480x272"), QStringLiteral("320x240")}))
            << "every common size but the screen's own";
        EXPECT_EQ(sizes.currentText(), QStringLiteral("1024x600"));

        // No such file exists yet, so the only message is the report that it was written.
        PressControl(*props, kPropsWriteOtherSize);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, texts::kSkinWritten.arg(target));
        const QByteArray first = SkinBytes(target);
        IniEntries written = ReadIniEntries(first);
        // Left 28 x 1.28 = 35.84 gives 36, right 260 x 1.28 = 332.8 gives 333, so the width is
        // 297. Top 132 x 1.25 = 165, bottom 282 x 1.25 = 352.5 gives 353, so the height is 188.
        EXPECT_EQ(StoredRect(written, QStringLiteral("ButtonLarge1")), QRect(36, 165, 297, 188));
        EXPECT_EQ(TakeIniEntry(written, "Main", "LoadPosition"), "Y");

        // A second write asks; No leaves the file, Yes replaces it.
        WithLayoutEditor(menu, QStringLiteral("ButtonLarge1"), [&](CButtonLayoutDlg& editor) {
            // Moved but not saved to the skin in use. The other size must follow the place on the
            // screen, not the one in the file.
            PressControl(editor, kLayoutMoveDown);
        });
        messages.shown.clear();
        messages.answers = {MsgResult::No};
        PressControl(*props, kPropsWriteOtherSize);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, texts::kOverwriteSkinQuestion.arg(target));
        EXPECT_EQ(messages.shown[0].caption, texts::kConfirm);
        EXPECT_TRUE(messages.shown[0].secondIsDefault);
        EXPECT_EQ(SkinBytes(target), first);
        // Two answers are queued because this press shows two messages: the question and then the
        // report.
        messages.answers = {MsgResult::Yes, MsgResult::Ok};
        PressControl(*props, kPropsWriteOtherSize);
        // Top 142 x 1.25 = 177.5 gives 178 and bottom 292 x 1.25 = 365, so the height is 187, one
        // less than before the move. Rounding edges lets a size vary by a pixel with its place.
        EXPECT_EQ(StoredRect(ReadIniEntries(SkinBytes(target)), QStringLiteral("ButtonLarge1")),
                  QRect(36, 178, 297, 187)) << "the live place, 10 pixels lower on 480 rows";
    });
}

// From 800 x 480 to 1024 x 600: x by 1.28, y by 1.25, each edge rounded.
TEST(SkinScaling, RectanglesAndCaptionSizes)
{
    const QSize from(800, 480), to(1024, 600);
    const struct {
        const char* name;
        QRect rect;
        QRect scaled;
    } rects[] = {
        {"first large button", QRect(28, 132, 232, 150), QRect(36, 165, 297, 188)},
        {"last small button", QRect(730, 12, 54, 54), QRect(934, 15, 70, 68)},
        {"message line", QRect(160, 102, 624, 28), QRect(205, 128, 799, 35)},
        {"buttons that touch still touch", QRect(260, 0, 24, 1), QRect(333, 0, 31, 1)},
    };
    // Scaling the sizes instead of the edges would fail here: the last small button's width, 54 x
    // 1.28 = 69.12, would give 69, while its edges 934 and 1004 give 70. Rounded edges keep
    // neighbours joined: the first row ends at 333, where the fourth begins.
    for (const auto& row : rects)
        EXPECT_EQ(ScaleButtonRect(row.rect, from, to), row.scaled) << row.name;
    // 22 x 1.25 = 27.5, rounded up. The width's factor of 1.28 would let the text outgrow the
    // button's height.
    EXPECT_EQ(ScaleTextSize(22, from, to), 28) << "by the lower factor, 1.25";
    EXPECT_EQ(ScaleTextSize(20, QSize(1280, 720), from), 13) << "by 0.625, the width's";
    EXPECT_EQ(ParseScreenSizeText(QStringLiteral("1280x720")), QSize(1280, 720));
    // The text must be exactly two positive numbers around a small x: a capital X, a missing
    // number, a zero, a trailing space and a far too large width are all refused.
    for (const char* bad : {"1280X720", "x720", "1280x", "0x600", "1280x720 ", "99999999x1"})
        EXPECT_FALSE(ParseScreenSizeText(QString::fromLatin1(bad)).has_value()) << bad;
}

// Scales by 1.6 across and 1.5 down. The changed keys are checked and taken out of both files one
// by one, so that the final comparison covers all that is left.
TEST_F(SkinEditorTest, ScaledSkinKeepsEveryEntryButPlacesCaptionSizesAndTheLoadFlag)
{
    QString text = SkinText();
    // Without LoadPosition the captions show the screen's default height.
    text.replace(QStringLiteral("LoadPosition=Y"), QStringLiteral("LoadPosition=n"));
    WriteSkin(text);
    CIniStore skin;
    skin.Load(nullptr, kSkinFile);
    const CIniStore scaled = ScaledSkin(skin, kSkinRects, QSize(800, 480), QSize(1280, 720));
    ASSERT_TRUE(const_cast<CIniStore&>(scaled).Save(nullptr, kSkinFolder + QStringLiteral("skin1280x720.ini")));
    IniEntries written = ReadIniEntries(SkinBytes(kSkinFolder + QStringLiteral("skin1280x720.ini")));
    IniEntries original = ReadIniEntries(SkinBytes());
    // The source says "n", yet the scaled skin must say Y, or its new places would not be used
    // when it is loaded.
    EXPECT_EQ(TakeIniEntry(written, "Main", "LoadPosition"), "Y");
    // Its value differs on purpose, so it is dropped here to keep it out of the last comparison.
    TakeIniEntry(original, "Main", "LoadPosition");
    for (const char* section : {"ButtonDate", "ButtonTime", "ButtonMessage"}) {
        EXPECT_EQ(TakeIniEntry(written, section, "TextSize"), "30") << section << ": 20 by 1.5";
        TakeIniEntry(original, section, "TextSize");
    }
    // Left 730 x 1.6 = 1168 and right 784 x 1.6 = 1254.4 gives 1254, so the width is 86. Top 12 x
    // 1.5 = 18 and bottom 66 x 1.5 = 99 give the height 81.
    EXPECT_EQ(StoredRect(written, QStringLiteral("ButtonSmall6")), QRect(1168, 18, 86, 81));
    // Everything else, pictures and unknown keys included, as it was.
    EXPECT_EQ(WithoutPlaces(written), WithoutPlaces(original));
}
