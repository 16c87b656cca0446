// The keys apart from any window: what each key means, the nearest button
// in an arrow's direction over a table of menu layouts, the order of Tab,
// which arrows a control keeps, a knob's notches, the actions the keys run
// and the profile's [Keys] section.

#include "TempDevice.h"

#include "mainscreen/DefaultLayout.h"
#include "mainscreen/KeyActions.h"
#include "mainscreen/SkinOrder.h"
#include "platform/Device.h"
#include "toolkit/DialogTemplate.h"
#include "toolkit/DialogUnits.h"
#include "toolkit/KeyNavigation.h"

#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The keypad modifier leaves a key's meaning alone, while Ctrl or Alt takes it away: Left alone is
// Left, Ctrl+Left is None. Shift is shown only with Tab, where it turns the step round.
TEST(NavKeys, SteeringWheelKeysAndTheirMeaning)
{
    // Shift+Tab appears twice because Qt may report it as Key_Tab with Shift or as Key_Backtab;
    // both have to mean Previous.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        NavKey meaning;
    } cases[] = {
        {Qt::Key_Left, Qt::NoModifier, NavKey::Left},
        {Qt::Key_Right, Qt::KeypadModifier, NavKey::Right},
        {Qt::Key_Up, Qt::NoModifier, NavKey::Up},
        {Qt::Key_Down, Qt::NoModifier, NavKey::Down},
        {Qt::Key_Tab, Qt::NoModifier, NavKey::Next},
        {Qt::Key_Tab, Qt::ShiftModifier, NavKey::Previous},
        {Qt::Key_Backtab, Qt::ShiftModifier, NavKey::Previous},
        {Qt::Key_Return, Qt::NoModifier, NavKey::Press},
        {Qt::Key_Enter, Qt::KeypadModifier, NavKey::Press},
        {Qt::Key_Select, Qt::NoModifier, NavKey::Press},
        {Qt::Key_Escape, Qt::NoModifier, NavKey::Back},
        {Qt::Key_Back, Qt::NoModifier, NavKey::Back},
        // Everything else stays the screens' and the key map's own.
        {Qt::Key_Space, Qt::NoModifier, NavKey::None},
        {Qt::Key_VolumeUp, Qt::NoModifier, NavKey::None},
        {Qt::Key_Left, Qt::ControlModifier, NavKey::None},
        {Qt::Key_Return, Qt::AltModifier, NavKey::None},
        {Qt::Key_A, Qt::NoModifier, NavKey::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NavKeyOf(c.key, c.modifiers), c.meaning) << "key " << std::hex << c.key << " modifiers " << c.modifiers;
}

// ---- the nearest button in an arrow's direction ----

using Places = std::vector<QRect>;

// Turns a layout into the list NearestInDirection searches. A place's position in the list is its
// skin index, so a hidden button is blanked and not erased: erasing one would shift every later
// index, and Name would then report the wrong section.
Places MenuPlaces(const SkinRects& rects, const std::vector<int>& hidden)
{
    Places places(rects.begin(), rects.end());
    // An empty rectangle is what marks a place as not shown. The indexes go through operator[]
    // unchecked, so they must be valid skin indexes.
    for (int index : hidden)
        places[index] = QRect();
    return places;
}

// The menu's default layout at a screen size, as the menu lays it out from
// template 102, with the Etc buttons and the message line hidden as they
// start.
SkinRects DefaultMenu(int width, int height)
{
    // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and this function has
    // to return one.
    platform::DialogTemplate menu;
    EXPECT_TRUE(platform::LoadDialogTemplate(102, menu));
    // The template's rectangles are in dialog units. They become pixels for this screen size
    // first, and ComputeDefaultLayout then works on the pixel rectangles.
    const platform::DialogUnits units = platform::DialogUnits::ForScreen(width, height);
    SkinRects rects;
    for (int i = 0; i < kSkinButtonCount; ++i)
        rects[i] = units.ToPixels(menu.Find(SkinButtons()[i].controlId)->rect);
    return ComputeDefaultLayout(rects, width, height);
}

std::vector<int> StartHidden()
{
    // Both ends of the Etc range belong to it, hence the <= in the loop.
    std::vector<int> hidden;
    for (int i = kFirstEtcIndex; i <= kLastEtcIndex; ++i)
        hidden.push_back(i);
    hidden.push_back(kMessageIndex);
    return hidden;
}

// A skin that places its buttons anywhere: a ring of six large buttons
// round the logo, the small ones in a column at the left, no row or column
// shared exactly.
SkinRects ScatteredSkin()
{
    // Indexes not assigned below keep QRect's empty default and so count as hidden. That is why
    // the scattered cases pass no hidden list of their own.
    SkinRects r;
    r[kLogoIndex] = QRect(330, 190, 140, 100);
    // Clockwise from the top. The logo covers y 190 to 289, Large2 y 110 to 179 and Large3 y 300
    // to 369, so both lie at x 560 and equally far above and below it. Right from the logo is
    // expected to give Large2, so the tie goes to the earlier index. Moving either button by a
    // pixel would lose that check.
    const QPoint ring[6] = {{360, 40}, {560, 110}, {560, 300}, {360, 370}, {160, 300}, {160, 110}};
    for (int i = 0; i < 6; ++i)
        r[kFirstLargeIndex + i] = QRect(ring[i], QSize(80, 70));
    // Odd ones are set 30 to the right: Small1 is at 10,20, Small2 at 40,90, Small3 at 10,160.
    // Each is 40 wide, so neighbours in the column still overlap by 10 pixels, and Down from
    // Small1 finds Small2.
    for (int i = 0; i < 6; ++i)
        r[kFirstSmallIndex + i] = QRect(10 + (i % 2) * 30, 20 + i * 70, 40, 40);
    // The date ends at x 790 and nothing lies further right, which gives the case where Right
    // finds no button.
    r[kDateIndex] = QRect(660, 10, 130, 24);
    r[kTimeIndex] = QRect(660, 440, 130, 24);
    return r;
}

std::string Name(int index)
{
    // A negative index is the search's answer for no neighbour. Comparing names instead of numbers
    // makes a failed case readable.
    return index < 0 ? "none" : SkinSection(index).toStdString();
}

TEST(FocusNeighbour, NearestButtonInEachDirectionOverMenuLayouts)
{
    const std::vector<int> start = StartHidden();
    // Index 2 is ButtonLarge2, and 5 in the next list is ButtonLarge5. Both lists start from the
    // start-up hidden ones, so each differs from the default layout only by the buttons it takes
    // away.
    std::vector<int> withoutLarge2 = start;
    withoutLarge2.push_back(2);
    std::vector<int> withoutMiddleColumn = start;
    withoutMiddleColumn.insert(withoutMiddleColumn.end(), {2, 5});
    std::vector<int> etcShown{kMessageIndex};

    // Some scattered rows weigh distance ahead against distance aside. Up from Large2 gives
    // Large1, which is 120 pixels to the left but whose bottom edge meets Large2's top, and not
    // the date, which is only 20 pixels to the right but 76 pixels higher.
    const struct {
        const char* layout;
        Places places;
        const char* from;
        NavKey arrow;
        const char* expected;
    } cases[] = {
        // The default layout: two rows of large buttons, the small ones and
        // the date and time at the top right, the logo at the top left.
        {"default 800x480", MenuPlaces(DefaultMenu(800, 480), start), "ButtonLarge1", NavKey::Right, "ButtonLarge2"},
        {"default 800x480", MenuPlaces(DefaultMenu(800, 480), start), "ButtonLarge2", NavKey::Right, "ButtonLarge3"},
        {"default 800x480", MenuPlaces(DefaultMenu(800, 480), start), "ButtonLarge3", NavKey::Right, "ButtonTime"},
        {"default 800x480", MenuPlaces(DefaultMenu(800, 480), start), "ButtonLarge1", NavKey::Down, "ButtonLarge4"},
        {"default 800x480", MenuPlaces(DefaultMenu(800, 480), start), "ButtonLarge6", NavKey::Up, "ButtonLarge3"},
        {"default 800x480", MenuPlaces(DefaultMenu(800, 480), start), "ButtonLarge4", NavKey::Left, "none"},
        {"default 800x480", MenuPlaces(DefaultMenu(800, 480), start), "ButtonLarge5", NavKey::Down, "none"},
        {"default 800x480", MenuPlaces(DefaultMenu(800, 480), start), "ButtonLarge1", NavKey::Up, "ButtonLogo"},
        {"default 800x480", MenuPlaces(DefaultMenu(800, 480), start), "ButtonSmall6", NavKey::Down, "ButtonTime"},
        {"default 800x480", MenuPlaces(DefaultMenu(800, 480), start), "ButtonSmall2", NavKey::Left, "ButtonSmall1"},
        {"default 800x480", MenuPlaces(DefaultMenu(800, 480), start), "ButtonSmall1", NavKey::Right, "ButtonSmall2"},
        {"default 800x480", MenuPlaces(DefaultMenu(800, 480), start), "ButtonTime", NavKey::Up, "ButtonSmall5"},
        {"default 800x480", MenuPlaces(DefaultMenu(800, 480), start), "ButtonDate", NavKey::Down, "ButtonLarge3"},
        {"default 800x480", MenuPlaces(DefaultMenu(800, 480), start), "ButtonLogo", NavKey::Down, "ButtonLarge1"},
        {"default 480x272", MenuPlaces(DefaultMenu(480, 272), start), "ButtonLarge2", NavKey::Down, "ButtonLarge5"},
        {"default 480x272", MenuPlaces(DefaultMenu(480, 272), start), "ButtonLarge3", NavKey::Left, "ButtonLarge2"},
        {"default 480x272", MenuPlaces(DefaultMenu(480, 272), start), "ButtonLarge4", NavKey::Right, "ButtonLarge5"},
        // The Etc buttons shown (edit mode, or a skin that shows them) lie
        // under the logo.
        {"Etc shown", MenuPlaces(DefaultMenu(800, 480), etcShown), "ButtonLogo", NavKey::Down, "ButtonEtc3"},
        {"Etc shown", MenuPlaces(DefaultMenu(800, 480), etcShown), "ButtonEtc1", NavKey::Right, "ButtonEtc2"},
        {"Etc shown", MenuPlaces(DefaultMenu(800, 480), etcShown), "ButtonEtc6", NavKey::Left, "ButtonEtc5"},
        // Hidden buttons are passed over.
        {"Large2 hidden", MenuPlaces(DefaultMenu(800, 480), withoutLarge2), "ButtonLarge1", NavKey::Right, "ButtonLarge3"},
        {"Large2 hidden", MenuPlaces(DefaultMenu(800, 480), withoutLarge2), "ButtonLarge3", NavKey::Left, "ButtonLarge1"},
        {"middle column hidden", MenuPlaces(DefaultMenu(800, 480), withoutMiddleColumn), "ButtonLarge4", NavKey::Right,
         "ButtonLarge6"},
        // A scattered skin: the nearest one ahead wins over one as near but
        // off to the side.
        {"scattered", MenuPlaces(ScatteredSkin(), {}), "ButtonLarge1", NavKey::Down, "ButtonLogo"},
        {"scattered", MenuPlaces(ScatteredSkin(), {}), "ButtonLogo", NavKey::Up, "ButtonLarge1"},
        {"scattered", MenuPlaces(ScatteredSkin(), {}), "ButtonLogo", NavKey::Down, "ButtonLarge4"},
        {"scattered", MenuPlaces(ScatteredSkin(), {}), "ButtonLogo", NavKey::Right, "ButtonLarge2"},
        {"scattered", MenuPlaces(ScatteredSkin(), {}), "ButtonLarge2", NavKey::Down, "ButtonLarge3"},
        {"scattered", MenuPlaces(ScatteredSkin(), {}), "ButtonLarge6", NavKey::Left, "ButtonSmall2"},
        {"scattered", MenuPlaces(ScatteredSkin(), {}), "ButtonLarge2", NavKey::Up, "ButtonLarge1"},
        {"scattered", MenuPlaces(ScatteredSkin(), {}), "ButtonDate", NavKey::Right, "none"},
        {"scattered", MenuPlaces(ScatteredSkin(), {}), "ButtonSmall1", NavKey::Down, "ButtonSmall2"},
    };
    for (const auto& c : cases) {
        // The section name is turned into an index here and the result back into a name, so the
        // table holds no index that a change of the skin order would spoil.
        const int from = SkinIndexOfSection(QString::fromLatin1(c.from));
        EXPECT_EQ(Name(NearestInDirection(c.places, from, c.arrow)), c.expected)
            << c.layout << ": from " << c.from << " arrow " << int(c.arrow);
    }
}

TEST(FocusNeighbour, AControlRoundAnotherIsNoNeighbourOfIt)
{
    // A tab control round its page's two boxes, and a button below it.
    const Places places = {QRect(0, 0, 300, 200), QRect(20, 40, 50, 20), QRect(20, 100, 50, 20), QRect(20, 220, 80, 30)};
    // Place 0 contains places 1 and 2, and a place is never offered the one that surrounds it.
    EXPECT_EQ(NearestInDirection(places, 1, NavKey::Down), 2);
    EXPECT_EQ(NearestInDirection(places, 2, NavKey::Down), 3);
    EXPECT_EQ(NearestInDirection(places, 1, NavKey::Up), -1) << "not up to the tab control round it";
    // The button lies outside the tab control, so the exclusion does not apply: the tab control's
    // bottom edge is 20 pixels above it, the lower box's 100.
    EXPECT_EQ(NearestInDirection(places, 3, NavKey::Up), 0) << "from below, the tab control is the nearest";
}

TEST(FocusNeighbour, NoPlacesOrAnUnknownStartGiveNone)
{
    EXPECT_EQ(NearestInDirection({}, 0, NavKey::Right), -1);
    EXPECT_EQ(NearestInDirection({QRect(0, 0, 10, 10)}, 0, NavKey::Right), -1);
    // Index 5 is past the end of a list of two and must be refused before it is used.
    EXPECT_EQ(NearestInDirection({QRect(0, 0, 10, 10), QRect(20, 0, 10, 10)}, 5, NavKey::Right), -1);
    // There is a place to the right, but Press is no direction, so none is found.
    EXPECT_EQ(NearestInDirection({QRect(0, 0, 10, 10), QRect(20, 0, 10, 10)}, 0, NavKey::Press), -1);
}

TEST(FocusOrder, TabGoesRoundTheShownPlacesInOrder)
{
    // Only places 0, 2 and 3 are shown; the last one is empty so that going round the end has to
    // skip it as well.
    const Places places = {QRect(0, 0, 5, 5), QRect(), QRect(10, 0, 5, 5), QRect(20, 0, 5, 5), QRect()};
    EXPECT_EQ(NextInOrder(places, 0, 1), 2) << "an empty place is passed over";
    EXPECT_EQ(NextInOrder(places, 3, 1), 0) << "round the end";
    EXPECT_EQ(NextInOrder(places, 0, -1), 3) << "back round the start";
    // -1 stands for no current place: forward then starts at the first shown place, backward at
    // the last.
    EXPECT_EQ(NextInOrder(places, -1, 1), 0);
    EXPECT_EQ(NextInOrder(places, -1, -1), 3);
    EXPECT_EQ(NextInOrder({QRect(), QRect(1, 1, 2, 2)}, 1, 1), 1) << "the only one stays";
    // With nothing shown the search has to give up after one round instead of looking for ever.
    EXPECT_EQ(NextInOrder({QRect(), QRect()}, -1, 1), -1);
}

TEST(ControlKeys, WhichArrowsAControlKeepsForItself)
{
    // A list keeps Up or Down only while there is a row that way. Row 1 of 3 keeps both, row 0
    // lets Up go and row 2 lets Down go; without that the keys could not leave a list.
    ControlKeyState middleRow;
    middleRow.row = 1;
    middleRow.rows = 3;
    ControlKeyState firstRow = middleRow;
    firstRow.row = 0;
    ControlKeyState lastRow = middleRow;
    lastRow.row = 2;
    ControlKeyState noRowYet; // one row, none current: Down goes to it
    noRowYet.rows = 1;
    // Same row and count as middleRow, so the different answers for Right in the listview cases
    // come from the icon view alone.
    ControlKeyState icons = middleRow;
    icons.iconView = true;
    // An editable combobox needs Left for its text, while the plain one lets it go.
    ControlKeyState editable;
    editable.editable = true;
    ControlKeyState multiline;
    multiline.multiline = true;
    const struct {
        const char* kind;
        ControlKeyState state;
        NavKey arrow;
        bool kept;
    } cases[] = {
        {"listbox", middleRow, NavKey::Down, true},
        {"listbox", middleRow, NavKey::Up, true},
        {"listbox", middleRow, NavKey::Right, false},
        {"listbox", firstRow, NavKey::Up, false},
        {"listbox", lastRow, NavKey::Down, false},
        {"listbox", ControlKeyState{}, NavKey::Down, false},
        {"listbox", noRowYet, NavKey::Down, true},
        {"listbox", noRowYet, NavKey::Up, false},
        {"listview", icons, NavKey::Right, true},
        {"listview", middleRow, NavKey::Right, false},
        {"combobox", ControlKeyState{}, NavKey::Down, true},
        {"combobox", ControlKeyState{}, NavKey::Left, false},
        {"combobox", editable, NavKey::Left, true},
        {"edit", ControlKeyState{}, NavKey::Left, true},
        {"edit", ControlKeyState{}, NavKey::Down, false},
        {"edit", multiline, NavKey::Down, true},
        {"spin", ControlKeyState{}, NavKey::Up, true},
        {"spin", ControlKeyState{}, NavKey::Right, false},
        {"tab", ControlKeyState{}, NavKey::Right, true},
        {"tab", ControlKeyState{}, NavKey::Down, false},
        {"monthcal", ControlKeyState{}, NavKey::Up, true},
        {"slider", ControlKeyState{}, NavKey::Left, true},
        {"slider", ControlKeyState{}, NavKey::Down, false},
        {"button", ControlKeyState{}, NavKey::Left, false},
        {"checkbox", ControlKeyState{}, NavKey::Down, false},
        {"radio", ControlKeyState{}, NavKey::Up, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ControlKeepsKey(QString::fromLatin1(c.kind), c.arrow, c.state), c.kept)
            << c.kind << " arrow " << int(c.arrow) << " row " << c.state.row;
}

TEST(WheelSteps, NotchesAndFinerStepsAddUp)
{
    // The steps depend on what earlier calls left over, so these lines form one sequence and their
    // order matters. Qt counts 120 to a wheel notch, and a negative delta gives a positive step.
    WheelSteps knob;
    EXPECT_EQ(knob.Add(-120), 1) << "towards the driver: forward";
    EXPECT_EQ(knob.Add(240), -2);
    EXPECT_EQ(knob.Add(-40), 0);
    EXPECT_EQ(knob.Add(-40), 0);
    EXPECT_EQ(knob.Add(-40), 1) << "three thirds make a notch";
    EXPECT_EQ(knob.Add(-60), 0);
    EXPECT_EQ(knob.Add(100), 0) << "a turn back forgets the half step";
    // The -60 was dropped when the direction changed, so 100 + 20 makes a whole notch. Had it been
    // kept, the sum would be only 60 and the answer 0.
    EXPECT_EQ(knob.Add(20), -1);
}

// ---- the actions of the keys ----

TEST(KeyActions, VolumeKeysRunTheVolumeActionsUnlessTheProfileBindsThem)
{
    // With no bindings only the built-in volume actions are left; a key with neither gives an
    // empty string.
    const CKeyActions builtIn({});
    EXPECT_EQ(builtIn.ActionOf(QKeyCombination(Qt::Key_VolumeUp)), QStringLiteral("VOLUP"));
    EXPECT_EQ(builtIn.ActionOf(QKeyCombination(Qt::Key_VolumeDown)), QStringLiteral("VOLDOWN"));
    EXPECT_EQ(builtIn.ActionOf(QKeyCombination(Qt::Key_VolumeMute)), QStringLiteral("MUTE"));
    EXPECT_EQ(builtIn.ActionOf(QKeyCombination(Qt::Key_F5)), QString());

    // Bindings are keyed by key and modifiers combined into one int. A binding replaces the
    // built-in action of its own key only: Mute changes here, Volume Up does not.
    const CKeyActions bound({{QKeyCombination(Qt::Key_F5).toCombined(), QStringLiteral("NEXTBGND")},
                             {QKeyCombination(Qt::Key_VolumeMute).toCombined(), QStringLiteral("DAYNIGHT")},
                             {QKeyCombination(Qt::ControlModifier, Qt::Key_F6).toCombined(), QStringLiteral("CLOCK")}});
    EXPECT_EQ(bound.ActionOf(QKeyCombination(Qt::Key_F5)), QStringLiteral("NEXTBGND"));
    EXPECT_EQ(bound.ActionOf(QKeyCombination(Qt::Key_VolumeMute)), QStringLiteral("DAYNIGHT"));
    EXPECT_EQ(bound.ActionOf(QKeyCombination(Qt::Key_VolumeUp)), QStringLiteral("VOLUP"));
    EXPECT_EQ(bound.ActionOf(QKeyCombination(Qt::ControlModifier, Qt::Key_F6)), QStringLiteral("CLOCK"));
    EXPECT_EQ(bound.ActionOf(QKeyCombination(Qt::Key_F6)), QString()) << "without Ctrl another key";
    // The keypad flag is ignored in the lookup, unlike Ctrl, so F5 finds its binding with or
    // without it.
    EXPECT_EQ(bound.ActionOf(QKeyCombination(Qt::KeypadModifier, Qt::Key_F5)), QStringLiteral("NEXTBGND"));

    // The lower-case name shows that case does not matter here.
    EXPECT_TRUE(CKeyActions::RunsOverScreens(QStringLiteral("volup")));
    EXPECT_TRUE(CKeyActions::RunsOverScreens(QStringLiteral("MUTE")));
    EXPECT_FALSE(CKeyActions::RunsOverScreens(QStringLiteral("NEXTBGND")));
    EXPECT_FALSE(CKeyActions::RunsOverScreens(QStringLiteral("EXIT")));
}

// Qt's message handler is a plain function pointer and cannot carry a capture, so the list to fill
// is reached through this global. Null means nothing is collected.
QStringList* capturedWarnings = nullptr;

void CaptureWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // While installed, this handler swallows the messages it does not collect, so it should stay
    // in place only for the call under test.
    if (capturedWarnings && type == QtWarningMsg)
        capturedWarnings->append(message);
}

TEST(ProfileKeys, KeysSectionBindsKeysByNameAndReportsUnknownNamesOnce)
{
    TempDevice device;
    QFile profile(device.root() + QStringLiteral("/profile.ini"));
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    // Key names match in any case and spaces round the equals sign are dropped, but an action
    // keeps its spelling: "f6 = prevbgnd" binds F6 to "prevbgnd". "Ctrl+" has a modifier without a
    // key and counts as an unknown name.
    profile.write("[Device]\nScreen=800x480\n"
                  "[Keys]\n"
                  "F5=NEXTBGND\n"
                  "f6 = prevbgnd\n"
                  "Ctrl+F7=CLOCK\n"
                  "Volume Up=MUTE\n"
                  "F5=EXIT\n"          // the first line of a key wins
                  "SteeringWheelUp=NEXTBGND\n"
                  "steeringwheelup=PREVBGND\n" // the same unknown name
                  "F8=\n"              // no action: left out
                  "Ctrl+=CLOCK\n");
    // Closing flushes the text to disk; Device::Open below reads the file by its path.
    profile.close();

    QStringList warnings;
    capturedWarnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(CaptureWarnings);
    platform::Device::Open(device.root());
    // The old handler goes back before the pointer is cleared, and the pointer is cleared because
    // it refers to a local list that ends with this test.
    qInstallMessageHandler(previous);
    capturedWarnings = nullptr;

    const platform::DeviceProfile& read = platform::Device::Current().profile();
    const std::map<int, QString> expected = {
        {QKeyCombination(Qt::Key_F5).toCombined(), QStringLiteral("NEXTBGND")},
        {QKeyCombination(Qt::Key_F6).toCombined(), QStringLiteral("prevbgnd")},
        {QKeyCombination(Qt::ControlModifier, Qt::Key_F7).toCombined(), QStringLiteral("CLOCK")},
        {QKeyCombination(Qt::Key_VolumeUp).toCombined(), QStringLiteral("MUTE")},
    };
    EXPECT_EQ(read.keyActions, expected);
    // Unknown names are kept in file order and in their first spelling; the second
    // "steeringwheelup" adds nothing.
    EXPECT_EQ(read.unknownKeyNames, (QStringList{QStringLiteral("SteeringWheelUp"), QStringLiteral("Ctrl+")}));
    // ASSERT, since the lines below index both warnings. Two for three bad lines shows that the
    // repeated name is reported once, and that the empty F8 line gives no warning.
    ASSERT_EQ(warnings.size(), 2) << warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("\"SteeringWheelUp\""))) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[1].contains(QStringLiteral("\"Ctrl+\""))) << warnings[1].toStdString();
}

} // namespace
