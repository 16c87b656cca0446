// The shortcut browser: its list, pages, slot touches, delete mode, the
// shortcuts it adds, its layout and colours, driven through its controls by
// id on a temporary device.

#include "TempDevice.h"
#include "test_tools_helpers.h"

#include "controls/BuiltinPictures.h"
#include "controls/IconButton.h"
#include "core/AppGlobals.h"
#include "core/IniStore.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "toolkit/FingerRule.h"
#include "toolkit/MessageBox.h"
#include "toolkit/ModalDriver.h"
#include "toolkit/OpenFile.h"
#include "tools/ShortcutLayout.h"
#include "tools/ShortcutList.h"
#include "tools/ShortcutListDlg.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

using platform::MessageRecorder;
using platform::MsgIcon;
using platform::MsgResult;

static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

const QString kData = QStringLiteral("\\Storage Card\\VornDek");
// Ends in a backslash, so a file name can be appended directly; kData does not, and its users add
// the separator.
const QString kPrograms = QStringLiteral("\\Storage Card\\VornDek\\Programs\\");
const QString kStandIn = QStringLiteral("\\Storage Card\\StandIns\\Tool.exe");

// True when the built-in icon is drawn somewhere on the control, over the
// given background colour.
bool ShowsIcon(QWidget& control, int iconId, QColor background)
{
    const QImage icon = BuiltinIcon(iconId);
    // RGB32 has no transparency. Drawing the icon over the filled background gives the blended
    // pixels that the control should show.
    QImage expected(icon.size(), QImage::Format_RGB32);
    expected.fill(background);
    // The temporary painter ends with this statement, so the image is finished before it is
    // compared.
    QPainter(&expected).drawImage(0, 0, icon);
    // Converted to the format of the expected image, so that pixel values can be compared
    // directly.
    const QImage shot = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Tries each position where the icon fits completely. A control smaller than the icon gives no
    // position, and the answer is false.
    for (int top = 0; top + expected.height() <= shot.height(); ++top) {
        for (int left = 0; left + expected.width() <= shot.width(); ++left) {
            bool same = true;
            // "same" stops both loops at the first differing pixel, which keeps the search over
            // the whole control affordable.
            for (int y = 0; same && y < expected.height(); ++y)
                for (int x = 0; same && x < expected.width(); ++x)
                    same = shot.pixel(left + x, top + y) == expected.pixel(x, y);
            if (same)
                return true;
        }
    }
    return false;
}

// --- the list and the paging, without a window ------------------------------

TEST(ShortcutList, SortsWithoutRegardToCaseAndKeepsEqualsInTheirOrder)
{
    // "Alpha.lnk" comes before "alpha2.lnk" because "." sorts before "2"; the extension takes part
    // in the comparison.
    EXPECT_EQ(SortedShortcuts({"beta.lnk", "Alpha.lnk", "alpha2.lnk"}),
              (QStringList{"Alpha.lnk", "alpha2.lnk", "beta.lnk"}));
    // Names that differ only in case count as equal and stay in the order found: "a.lnk" was found
    // before "A.LNK", but "b.lnk" before "B.lnk".
    EXPECT_EQ(SortedShortcuts({"b.lnk", "a.lnk", "B.lnk", "A.LNK"}),
              (QStringList{"a.lnk", "A.LNK", "b.lnk", "B.lnk"}));
}

TEST(ShortcutList, SortsOnlyTheFirstHundredFound)
{
    QStringList found;
    // Names are found from s150 down to s001, so the first hundred are s150 to s051. The zero
    // padding makes text order equal number order.
    for (int i = 150; i > 0; --i)
        found << QStringLiteral("s%1.lnk").arg(i, 3, 10, QLatin1Char('0'));
    const QStringList list = SortedShortcuts(found);
    // The cut comes before the sort: sorting first would keep s001 to s100 instead of s051 to
    // s150.
    ASSERT_EQ(list.size(), kMaxShortcuts);
    EXPECT_EQ(list.first(), QStringLiteral("s051.lnk"));
    EXPECT_EQ(list.last(), QStringLiteral("s150.lnk"));
}

TEST(ShortcutList, CategoriesChooseTitleFolderAndIcon)
{
    struct Case {
        const char* category;
        const char* title;
        const char* folder;
        int icon;
    } const cases[] = {
        {"Programs", "Programs", "\\Programs\\", 141},
        {"Games", "Games", "\\Games\\", 139},
        {"System", "System", "\\System\\", 141},
        {"games", "System", "\\System\\", 141}, // only the exact texts name the others
        {"", "System", "\\System\\", 141},
    };
    for (const Case& c : cases) {
        // The category is matched exactly, capitals included, and whatever is not "Programs" or
        // "Games" gets the System look, even an empty text.
        const ShortcutCategoryLook look = LookOfCategory(Q(c.category));
        EXPECT_EQ(look.title, Q(c.title)) << c.category;
        EXPECT_EQ(look.folder, Q(c.folder)) << c.category;
        EXPECT_EQ(look.slotIconId, c.icon) << c.category;
    }
}

TEST(ShortcutList, SlotCaptionsAndDeletedEntries)
{
    QStringList list{"Chess.lnk", "Mines.LNK", "x", "", "Chess.lnk"};
    // The second argument is the offset of the page and the third the slot counted from zero;
    // their sum is the index into the list.
    EXPECT_EQ(SlotCaption(list, 0, 0), QStringLiteral("Chess"));
    EXPECT_EQ(SlotCaption(list, 0, 2), QString()); // shorter than ".lnk"
    EXPECT_EQ(SlotCaption(list, 0, 3), QString());
    EXPECT_EQ(SlotCaption(list, 0, 5), QString()); // past the end
    // Offset 12 lies past the five entries, so a page beyond the end gives empty captions instead
    // of an invalid access.
    EXPECT_EQ(SlotCaption(list, 12, 0), QString());

    // Takes the caption without its extension and marks each entry that matches, so both
    // "Chess.lnk" entries change.
    MarkDeleted(list, QStringLiteral("Chess"));
    MarkDeleted(list, QStringLiteral("Mines")); // in any case of ".lnk"
    // Entries are replaced, not removed, so the others keep their slots. The four dots are the
    // three of "Deleted..." and the one of ".lnk".
    EXPECT_EQ(list, (QStringList{"Deleted....lnk", "Deleted....lnk", "x", "", "Deleted....lnk"}));
    EXPECT_EQ(SlotCaption(list, 0, 0), QStringLiteral("Deleted..."));
}

TEST(ShortcutList, PagingStopsAtBothEnds)
{
    ShortcutPaging paging;
    EXPECT_FALSE(paging.Prev());
    // Twelve entries fill the first page exactly, so there is no second one.
    EXPECT_FALSE(paging.Next(12));
    // With 25 entries the offset goes from 0 to 12 to 24, where the last entry is shown. A third
    // step would start at 36, past the end, and is refused without changing the state.
    EXPECT_TRUE(paging.Next(25));
    EXPECT_TRUE(paging.Next(25));
    EXPECT_FALSE(paging.Next(25));
    EXPECT_EQ(paging.offset, 24);
    EXPECT_EQ(paging.Label(), QStringLiteral("-3-"));
    EXPECT_TRUE(paging.PrevEnabled());
    EXPECT_TRUE(paging.Prev());
    EXPECT_EQ(paging.page, 2);
}

TEST(ShortcutList, NewShortcutNameAndText)
{
    // The extension is replaced in any case, while the rest of the name keeps its capitals.
    EXPECT_EQ(ShortcutNameFor(QStringLiteral("Notepad.exe")), QStringLiteral("Notepad.lnk"));
    EXPECT_EQ(ShortcutNameFor(QStringLiteral("GAME.EXE")), QStringLiteral("GAME.lnk"));
    // The number counts the quoted target: 13 for "\Storage Card", 6 for "\x.exe" and 2 quotes
    // make 21.
    EXPECT_EQ(ShortcutText(QStringLiteral("\\Storage Card\\x.exe")), QStringLiteral("21#\"\\Storage Card\\x.exe\""));
    // Characters are counted, not encoded bytes: 3 for the folder, 7 for the file and 2 quotes
    // make 12, although the Korean letters take more than one byte each in code page 949.
    EXPECT_EQ(ShortcutText(Q("\\카드\\지도.exe")), Q("12#\"\\카드\\지도.exe\""));
}

// --- the screen -----------------------------------------------------------

// A device with the program under "\Storage Card" and an empty Programs
// folder, the screen state the browser reads (800x480, the Return rectangle,
// the category), and the recorders of its message boxes and its clock.
class BrowserDevice {
protected:
    // The code page goes into the device profile, so it has to be chosen at construction. 949 is
    // the default here; tests of other code pages pass their own.
    explicit BrowserDevice(int ansiCodePage = 949, const QString& category = QStringLiteral("Programs"))
        : category(category),
          device(QStringLiteral("[Device]\nProgram=\\Storage Card\\VornDek\\VornDek.exe\nAnsiCodePage=%1\n")
                     .arg(ansiCodePage))
    {
        // Both are global values and must be set before a test opens the screen.
        SetScreenSize(800, 480);
        SetReturnRect(QRect(776, 8, 21, 21));
        device.mkdir(kPrograms);
    }
    // Clears the global Return rectangle for later tests. The screen size is left as it is; the
    // next BrowserDevice sets it again.
    ~BrowserDevice() { SetReturnRect(QRect()); }

    // The category the screen opens with.
    QString category;
    TempDevice device;
    MessageRecorder messages;
    platform::ManualClock clock;
};

// BrowserDevice is a separate base and no fixture itself, so the parameterised tests further down
// can combine it with TestWithParam and hand it their own code page and category.
class ShortcutBrowser : public ::testing::Test, protected BrowserDevice {
protected:
    // The folder must end in a backslash. The text is written as Latin-1, which suits plain
    // targets; tests with Korean text write their bytes themselves.
    void Shortcut(const QString& folder, const QString& name, const QString& target = kStandIn)
    {
        device.write(folder + name + QStringLiteral(".lnk"), ShortcutText(target).toLatin1());
    }
    void Numbered(int count)
    {
        // Two-digit names, p01, p02 and so on, keep text order equal to number order up to 99.
        for (int i = 1; i <= count; ++i)
            Shortcut(kPrograms, QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0')));
    }

    // Opens the screen and runs body while it is shown; returns the result.
    int Run(const std::function<void(CShortcutListDlg&)>& body)
    {
        // The category is read at the time of the call, so a test can change it between two
        // openings. An ASSERT in body leaves only body, and the test goes on after Run.
        return RunScreen<CShortcutListDlg>(body, category);
    }

    // Slots count from 1 here, as a user would count them, while the control ids start at
    // kFirstSlot; hence the minus one.
    static CIconButton& Slot(CShortcutListDlg& screen, int slot)
    {
        return screen.ControlAs<CIconButton>(CShortcutListDlg::kFirstSlot + slot - 1);
    }
    // False means that the control took no touch, for example because it is disabled.
    static bool Press(CShortcutListDlg& screen, int id) { return platform::PressControl(screen, id); }
    static bool PressSlot(CShortcutListDlg& screen, int slot)
    {
        return Press(screen, CShortcutListDlg::kFirstSlot + slot - 1);
    }
    static bool PromptShown(CShortcutListDlg& screen)
    {
        return screen.Control(CShortcutListDlg::kPrompt).isVisible();
    }
};

const QColor kWhite(255, 255, 255);
const QColor kSlotGrey(165, 186, 189);

struct PagesCase {
    int shortcuts;
    bool secondPage;
};

TEST_F(ShortcutBrowser, TwelveFitOnePageAndThirteenGiveASecond)
{
    for (const PagesCase c : {PagesCase{12, false}, PagesCase{13, true}}) {
        SCOPED_TRACE(c.shortcuts);
        // Removes the folder itself, not just its files; writing the numbered shortcuts brings it
        // back.
        QDir(device.host(kPrograms)).removeRecursively();
        Numbered(c.shortcuts);
        Run([&](CShortcutListDlg& screen) {
            CIconButton& next = screen.ControlAs<CIconButton>(CShortcutListDlg::kNext);
            CIconButton& prev = screen.ControlAs<CIconButton>(CShortcutListDlg::kPrev);
            EXPECT_EQ(screen.GetDlgItemText(CShortcutListDlg::kPageLabel), QStringLiteral("-1-"));
            EXPECT_FALSE(prev.isEnabled());
            EXPECT_TRUE(ShowsIcon(prev, 194, kWhite));
            EXPECT_EQ(next.isEnabled(), c.secondPage);
            // The arrow's picture must change together with its enabled state, so both are
            // checked.
            EXPECT_TRUE(ShowsIcon(next, c.secondPage ? 191 : 193, kWhite));
            for (int slot = 1; slot <= 12; ++slot) {
                EXPECT_EQ(Slot(screen, slot).text(), QStringLiteral("p%1").arg(slot, 2, 10, QLatin1Char('0')));
                EXPECT_TRUE(Slot(screen, slot).isEnabled());
            }
            EXPECT_TRUE(ShowsIcon(Slot(screen, 1), 141, kSlotGrey));
            if (!c.secondPage) {
                EXPECT_FALSE(Press(screen, CShortcutListDlg::kNext)); // disabled: takes no touch
                // Leaves only the callback; the loop still goes on to the case of thirteen.
                return;
            }

            ASSERT_TRUE(Press(screen, CShortcutListDlg::kNext));
            EXPECT_EQ(screen.GetDlgItemText(CShortcutListDlg::kPageLabel), QStringLiteral("-2-"));
            EXPECT_EQ(Slot(screen, 1).text(), QStringLiteral("p13"));
            EXPECT_TRUE(Slot(screen, 1).isEnabled());
            // The thirteenth shortcut is alone on page two. The other slots must lose the caption,
            // touch and icon they had on page one.
            for (int slot = 2; slot <= 12; ++slot) {
                EXPECT_EQ(Slot(screen, slot).text(), QString()) << slot;
                EXPECT_FALSE(Slot(screen, slot).isEnabled()) << slot;
            }
            EXPECT_FALSE(ShowsIcon(Slot(screen, 2), 141, kSlotGrey));
            EXPECT_FALSE(next.isEnabled());
            EXPECT_TRUE(ShowsIcon(next, 193, kWhite));
            EXPECT_TRUE(prev.isEnabled());
            EXPECT_TRUE(ShowsIcon(prev, 190, kWhite));

            // Going back must fill the emptied slots again and swap the state of both arrows.
            ASSERT_TRUE(Press(screen, CShortcutListDlg::kPrev));
            EXPECT_EQ(screen.GetDlgItemText(CShortcutListDlg::kPageLabel), QStringLiteral("-1-"));
            EXPECT_EQ(Slot(screen, 12).text(), QStringLiteral("p12"));
            EXPECT_FALSE(prev.isEnabled());
            EXPECT_TRUE(ShowsIcon(prev, 194, kWhite));
            EXPECT_TRUE(next.isEnabled());
        });
    }
}

TEST_F(ShortcutBrowser, ListsSortedWithoutRegardToCaseAndOnlyShortcuts)
{
    Shortcut(kPrograms, QStringLiteral("beta"));
    Shortcut(kPrograms, QStringLiteral("Alpha"));
    Shortcut(kPrograms, QStringLiteral("alpha2"));
    // A file with another extension must not take up a slot; the fourth slot stays empty below.
    device.write(kPrograms + QStringLiteral("readme.txt"), "not a shortcut");
    Run([&](CShortcutListDlg& screen) {
        EXPECT_EQ(screen.windowTitle(), QStringLiteral("Programs"));
        EXPECT_EQ(Slot(screen, 1).text(), QStringLiteral("Alpha"));
        EXPECT_EQ(Slot(screen, 2).text(), QStringLiteral("alpha2"));
        EXPECT_EQ(Slot(screen, 3).text(), QStringLiteral("beta"));
        EXPECT_EQ(Slot(screen, 4).text(), QString());
    });
}

TEST_F(ShortcutBrowser, MoreThanAHundredFilesListAHundredOnNinePages)
{
    // 99 numbered files and six more make 105, five above the limit, so "q1" is the hundredth and
    // last listed.
    Numbered(99);
    for (const char* name : {"q1", "q2", "q3", "q4", "q5", "q6"})
        Shortcut(kPrograms, Q(name));
    Run([&](CShortcutListDlg& screen) {
        ASSERT_EQ(screen.Shortcuts().size(), 100);
        EXPECT_EQ(screen.Shortcuts().last(), QStringLiteral("q1.lnk"));
        // Eight presses lead to page nine, whose offset is 96. It shows entries 97 to 100: p97,
        // p98, p99 and q1, which puts q1 into slot 4.
        for (int page = 2; page <= 9; ++page)
            ASSERT_TRUE(Press(screen, CShortcutListDlg::kNext));
        EXPECT_EQ(screen.GetDlgItemText(CShortcutListDlg::kPageLabel), QStringLiteral("-9-"));
        EXPECT_EQ(Slot(screen, 4).text(), QStringLiteral("q1"));
        EXPECT_FALSE(Slot(screen, 5).isEnabled());
        EXPECT_FALSE(screen.Control(CShortcutListDlg::kNext).isEnabled());
    });
}

TEST_F(ShortcutBrowser, EachCategoryShowsItsOwnFolder)
{
    Shortcut(kData + QStringLiteral("\\Games\\"), QStringLiteral("Mines"));
    Shortcut(kData + QStringLiteral("\\System\\"), QStringLiteral("Device Info"));
    struct Case {
        const char* category;
        const char* title;
        const char* first;
        int icon;
    } const cases[] = {
        {"Games", "Games", "Mines", 139},
        {"System", "System", "Device Info", 141},
        {"Tools", "System", "Device Info", 141},
        {"Programs", "Programs", "", 0}, // a folder without shortcuts
    };
    // The same device serves the four openings; only the category changes. Icon 0 in the table
    // stands for an empty folder, where slot 1 is disabled and no icon is looked for.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        category = Q(c.category);
        Run([&](CShortcutListDlg& screen) {
            EXPECT_EQ(screen.windowTitle(), Q(c.title));
            EXPECT_EQ(Slot(screen, 1).text(), Q(c.first));
            EXPECT_EQ(Slot(screen, 1).isEnabled(), c.icon != 0);
            if (c.icon)
                EXPECT_TRUE(ShowsIcon(Slot(screen, 1), c.icon, kSlotGrey));
        });
    }
}

TEST_F(ShortcutBrowser, MissingCategoryFolderGivesTwelveDeadSlots)
{
    // The fixture creates the Programs folder only, so the Games folder does not exist here.
    category = QStringLiteral("Games");
    Run([&](CShortcutListDlg& screen) {
        for (int slot = 1; slot <= 12; ++slot)
            EXPECT_FALSE(Slot(screen, slot).isEnabled()) << slot;
        EXPECT_FALSE(screen.Control(CShortcutListDlg::kNext).isEnabled());
    });
}

TEST_F(ShortcutBrowser, TouchStartsTheShortcutsProgramAndStaysOpen)
{
    PutRecorder(device, kStandIn);
    // Encoded in 949, the code page of this device, with a blank in the file name and in both
    // quoted parts.
    device.write(kPrograms + Q("계산기 1.lnk"),
                 platform::codepage::Encode(Q("50#\"\\Storage Card\\StandIns\\Tool.exe\" \"\\My Documents\\a.txt\""), 949));
    Run([&](CShortcutListDlg& screen) {
        ASSERT_TRUE(PressSlot(screen, 1));
        EXPECT_TRUE(screen.isVisible());
    });
    EXPECT_TRUE(messages.shown.empty());
    // One argument arrives: the blank in "My Documents" does not split it, and the device path has
    // been turned into the host path under "fs", where a real process can find it.
    EXPECT_EQ(ArgumentsOf(device, kStandIn), QStringList{device.root() + QStringLiteral("/fs/My Documents/a.txt")});
}

TEST_F(ShortcutBrowser, ShortcutGoneSinceOpeningIsReportedAndKeepsDeleteMode)
{
    Shortcut(kPrograms, QStringLiteral("Notepad"));
    Run([&](CShortcutListDlg& screen) {
        ASSERT_TRUE(Press(screen, CShortcutListDlg::kDel));
        // Taken away while the list still shows it, so the touch works with an outdated entry.
        QFile::remove(device.host(kPrograms + QStringLiteral("Notepad.lnk")));
        ASSERT_TRUE(PressSlot(screen, 1));
        // The missing file is noticed before any question is asked, so the delete attempt is not
        // used up, unlike after a Yes or No.
        EXPECT_TRUE(screen.InDeleteMode());
        EXPECT_TRUE(PromptShown(screen));
    });
    // Exactly one message: the report alone, with no delete question before it.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Q("Notepad.lnk를 찾을수 없습니다."));
    EXPECT_EQ(messages.shown[0].caption, Q("에러"));
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(messages.shown[0].buttons, platform::MsgButtons::Ok);
}

struct DeleteCase {
    const char* name;
    MsgResult answer;
    const char* fileName; // as found in the folder
};

// Adds the parameter to the browser fixture by way of WithParamInterface, since ShortcutBrowser is
// already a Test.
class DeleteShortcut : public ShortcutBrowser, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteShortcut, AsksWithNoAsDefaultAndDeletesOnlyOnYes)
{
    const DeleteCase& c = GetParam();
    PutRecorder(device, kStandIn);
    // Written directly because Shortcut() adds ".lnk" in small letters, and one case needs ".LNK".
    device.write(kPrograms + Q(c.fileName), ShortcutText(kStandIn).toLatin1());
    Shortcut(kPrograms, QStringLiteral("Zed"));
    // Queued before the screen opens: the question is asked and answered within the touch on the
    // slot.
    messages.answers.push_back(c.answer);
    const bool yes = c.answer == MsgResult::Yes;

    Run([&](CShortcutListDlg& screen) {
        EXPECT_FALSE(PromptShown(screen));
        ASSERT_TRUE(Press(screen, CShortcutListDlg::kDel));
        EXPECT_TRUE(PromptShown(screen));
        EXPECT_EQ(screen.GetDlgItemText(CShortcutListDlg::kPrompt), QStringLiteral("Select Item"));
        ASSERT_TRUE(PressSlot(screen, 1));
        EXPECT_FALSE(screen.InDeleteMode()); // one attempt, whatever the answer
        EXPECT_FALSE(PromptShown(screen));

        EXPECT_EQ(Slot(screen, 1).text(), yes ? QStringLiteral("Deleted...") : QStringLiteral("Notepad"));
        EXPECT_TRUE(Slot(screen, 1).isEnabled());
        EXPECT_TRUE(ShowsIcon(Slot(screen, 1), 141, kSlotGrey));
        EXPECT_EQ(Slot(screen, 2).text(), QStringLiteral("Zed"));
        // The count stays at two even after a Yes: the deleted entry remains as a marker, so "Zed"
        // does not move up under the user's finger.
        EXPECT_EQ(screen.Shortcuts().size(), 2);
        // A deleted slot takes touches and does nothing with them.
        if (yes)
            ASSERT_TRUE(PressSlot(screen, 1));
        EXPECT_EQ(screen.GetDlgItemText(CShortcutListDlg::kPageLabel), QStringLiteral("-1-"));
    });

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Q("[Notepad] 단축아이콘을 삭제하시겠습니까?"));
    EXPECT_EQ(messages.shown[0].caption, Q("단축아이콘 삭제"));
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Question);
    EXPECT_EQ(messages.shown[0].buttons, platform::MsgButtons::YesNo);
    // The second button of Yes/No is No, so confirming without a choice deletes nothing.
    EXPECT_TRUE(messages.shown[0].secondIsDefault);
    // Looked up under the name as written, so a ".LNK" file must really be gone and not just be
    // marked in the list.
    EXPECT_EQ(QFile::exists(device.host(kPrograms + Q(c.fileName))), !yes);
    EXPECT_TRUE(QFile::exists(device.host(kPrograms + QStringLiteral("Zed.lnk"))));
    EXPECT_FALSE(QFile::exists(device.host(kStandIn) + QStringLiteral(".args"))); // nothing started
}

INSTANTIATE_TEST_SUITE_P(Answers, DeleteShortcut,
                         ::testing::Values(DeleteCase{"Yes", MsgResult::Yes, "Notepad.lnk"},
                                           DeleteCase{"No", MsgResult::No, "Notepad.lnk"},
                                           // The slot of a shortcut whose ".LNK" is in capitals
                                           // shows it as deleted too.
                                           DeleteCase{"YesCapitalExtension", MsgResult::Yes, "Notepad.LNK"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Answers the delete question after taking the file away, as another
// program might meanwhile.
class FileTakenBeforeYes : public platform::MessageBoxService {
public:
    // The previous service is stored in the initialiser list, before the body installs this
    // object; the other way round it would store itself.
    FileTakenBeforeYes(MessageRecorder& recorder, QString hostFile)
        : recorder(recorder), hostFile(std::move(hostFile)), previous(platform::InstalledMessageBoxService())
    {
        platform::SetMessageBoxService(this);
    }
    // Puts the previous service back, so later messages do not reach a destroyed object.
    ~FileTakenBeforeYes() override { platform::SetMessageBoxService(previous); }
    MsgResult Show(const platform::MessageRequest& request) override
    {
        // Acts on the Yes/No question only; the error message that follows passes straight
        // through.
        if (request.buttons == platform::MsgButtons::YesNo)
            QFile::remove(hostFile);
        // The answer still comes from the recorder's queue, and both messages end up in its list.
        return recorder.Show(request);
    }

private:
    // Held by reference: the recorder belongs to the fixture and outlives this object, which is
    // local to the test.
    MessageRecorder& recorder;
    QString hostFile;
    platform::MessageBoxService* previous;
};

TEST_F(ShortcutBrowser, FailedDeletionIsReportedAndLeavesTheListAsItWas)
{
    Shortcut(kPrograms, QStringLiteral("Notepad"));
    FileTakenBeforeYes taker(messages, device.host(kPrograms + QStringLiteral("Notepad.lnk")));
    messages.answers.push_back(MsgResult::Yes);
    Run([&](CShortcutListDlg& screen) {
        ASSERT_TRUE(Press(screen, CShortcutListDlg::kDel));
        ASSERT_TRUE(PressSlot(screen, 1));
        // The entry may be marked as deleted only after the deletion worked, so the caption stays.
        EXPECT_EQ(Slot(screen, 1).text(), QStringLiteral("Notepad"));
        EXPECT_FALSE(screen.InDeleteMode());
    });
    // The question comes first and the report second, hence index 1 below.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, Q("[Notepad] 삭제중 오류가 발생하였습니다."));
    EXPECT_EQ(messages.shown[1].caption, Q("에러"));
    EXPECT_EQ(messages.shown[1].icon, MsgIcon::Information);
}

TEST_F(ShortcutBrowser, DelTogglesAndAddLeavesDeleteMode)
{
    Shortcut(kPrograms, QStringLiteral("Notepad"));
    Run([&](CShortcutListDlg& screen) {
        ASSERT_TRUE(Press(screen, CShortcutListDlg::kDel));
        EXPECT_TRUE(screen.InDeleteMode());
        ASSERT_TRUE(Press(screen, CShortcutListDlg::kDel));
        EXPECT_FALSE(screen.InDeleteMode());
        EXPECT_FALSE(PromptShown(screen));
        // Switched on a third time, so that the screen closes while delete mode is active and the
        // second opening shows whether the mode is carried over.
        ASSERT_TRUE(Press(screen, CShortcutListDlg::kDel));
        ASSERT_TRUE(Press(screen, CShortcutListDlg::kReturn));
    });
    // Every opening starts out of delete mode.
    Run([&](CShortcutListDlg& screen) { EXPECT_FALSE(screen.InDeleteMode()); });
}

TEST_F(ShortcutBrowser, ReturnClosesWithZero)
{
    EXPECT_EQ(Run([&](CShortcutListDlg& screen) { ASSERT_TRUE(Press(screen, CShortcutListDlg::kReturn)); }), 0);
}

// --- Add ---------------------------------------------------------------------

TEST_F(ShortcutBrowser, AddAsksForAProgramAndAppendsItsShortcutUnsorted)
{
    const QString program = QStringLiteral("\\Storage Card\\Tools\\Notepad.exe");
    PutRecorder(device, program);
    Shortcut(kPrograms, QStringLiteral("Alpha"));
    Shortcut(kPrograms, QStringLiteral("Zed"));
    platform::OpenFileRecorder files;
    files.answers.push_back(program);

    Run([&](CShortcutListDlg& screen) {
        // Starts in delete mode on purpose: if Add did not end it, the touch on slot 3 further
        // down would ask to delete instead of starting the program.
        ASSERT_TRUE(Press(screen, CShortcutListDlg::kDel));
        ASSERT_TRUE(Press(screen, CShortcutListDlg::kAdd));
        EXPECT_FALSE(screen.InDeleteMode()); // Add ends delete mode
        EXPECT_FALSE(PromptShown(screen));
        // "Notepad.lnk" would sort between the other two. It stays at the end, so the entries
        // already shown keep their slots.
        EXPECT_EQ(screen.Shortcuts(), (QStringList{"Alpha.lnk", "Zed.lnk", "Notepad.lnk"}));
        EXPECT_EQ(Slot(screen, 3).text(), QStringLiteral("Notepad"));
        EXPECT_TRUE(Slot(screen, 3).isEnabled());
        EXPECT_TRUE(ShowsIcon(Slot(screen, 3), 141, kSlotGrey));
        // The new shortcut starts its program like any other.
        ASSERT_TRUE(PressSlot(screen, 3));
    });

    ASSERT_EQ(files.shown.size(), 1u);
    EXPECT_EQ(files.shown[0].filter, QStringLiteral("(*.exe)|*.exe|"));
    EXPECT_EQ(files.shown[0].owner, nullptr);
    EXPECT_EQ(files.shown[0].startFolder, QString());
    EXPECT_EQ(files.shown[0].flags, 0u);
    // 13 for "\Storage Card", 6 for "\Tools", 12 for "\Notepad.exe" and 2 quotes make 33.
    EXPECT_EQ(device.read(kPrograms + QStringLiteral("Notepad.lnk")), "33#\"\\Storage Card\\Tools\\Notepad.exe\"");
    // An empty list means that the program ran without arguments; nullopt would mean that it did
    // not run.
    EXPECT_EQ(ArgumentsOf(device, program), QStringList{});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ShortcutBrowser, AddKeepsAnExistingShortcutFileAsItIs)
{
    // An older shortcut of the same name that starts the program with an
    // argument; LF line end and all.
    const QByteArray old = "40#\"\\Storage Card\\Tools\\Notepad.exe\" \"-x\"\n";
    device.write(kPrograms + QStringLiteral("Notepad.lnk"), old);
    platform::OpenFileRecorder files;
    // Same file name, other folder: the shortcut's name comes from the file name alone, so the two
    // collide.
    files.answers.push_back(QStringLiteral("\\Storage Card\\Other\\Notepad.exe"));
    Run([&](CShortcutListDlg& screen) {
        ASSERT_TRUE(Press(screen, CShortcutListDlg::kAdd));
        // The name is appended again: the list shows what was added.
        EXPECT_EQ(screen.Shortcuts(), (QStringList{"Notepad.lnk", "Notepad.lnk"}));
        EXPECT_EQ(Slot(screen, 2).text(), QStringLiteral("Notepad"));
    });
    // Compared byte for byte, so the argument and the LF line end must survive.
    EXPECT_EQ(device.read(kPrograms + QStringLiteral("Notepad.lnk")), old);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ShortcutBrowser, CancelledAddChangesNothingButDeleteMode)
{
    Shortcut(kPrograms, QStringLiteral("Alpha"));
    platform::OpenFileRecorder files;
    // nullopt stands for a dialog closed without a choice.
    files.answers.push_back(std::nullopt);
    Run([&](CShortcutListDlg& screen) {
        ASSERT_TRUE(Press(screen, CShortcutListDlg::kDel));
        ASSERT_TRUE(Press(screen, CShortcutListDlg::kAdd));
        EXPECT_FALSE(screen.InDeleteMode());
        EXPECT_EQ(screen.Shortcuts(), QStringList{"Alpha.lnk"});
    });
    // The folder is checked too, because an unchanged list alone would not show a file written by
    // mistake.
    EXPECT_EQ(QDir(device.host(kPrograms)).entryList(QDir::Files), QStringList{"Alpha.lnk"});
    EXPECT_TRUE(messages.shown.empty());
}

struct AddedCase {
    const char* name;
    const char* category;
    int ansiCodePage;
    const char* program;    // as the open-file dialog returns it
    const char* shortcut;   // the shortcut file name in the category folder
    // Raw bytes, since the count before "#" is in characters: the Korean case says 30, while its
    // seven Korean letters take two bytes each and make the text after "#" 37 bytes long.
    QByteArray fileBytes;   // what the shortcut file must hold
};

class AddedShortcut : public ::testing::TestWithParam<AddedCase>, protected BrowserDevice {
protected:
    // GetParam() is static and already valid while the bases are being built, so the parameter can
    // choose the code page and the category.
    AddedShortcut() : BrowserDevice(GetParam().ansiCodePage, Q(GetParam().category)) {}
    platform::OpenFileRecorder files;
};

// Real-world names: blanks, Korean, brackets; a category folder that is not
// there yet; a device whose code page is UTF-8.
TEST_P(AddedShortcut, IsWrittenInTheCodePageAndStartsItsProgram)
{
    const AddedCase& c = GetParam();
    PutRecorder(device, Q(c.program));
    files.answers.push_back(Q(c.program));
    // For Games and System this folder does not exist yet, so Add has to create it.
    const QString folder = QStringLiteral("\\Storage Card\\VornDek\\%1\\").arg(Q(c.category));

    RunScreen<CShortcutListDlg>([&](CShortcutListDlg& screen) {
        ASSERT_TRUE(platform::PressControl(screen, CShortcutListDlg::kAdd));
        // The folder starts empty, so the new shortcut lands in the first slot; chopped(4) removes
        // ".lnk" from the expected caption.
        EXPECT_EQ(screen.GetDlgItemText(CShortcutListDlg::kFirstSlot), Q(c.shortcut).chopped(4));
        ASSERT_TRUE(platform::PressControl(screen, CShortcutListDlg::kFirstSlot));
    }, category);

    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(device.read(folder + Q(c.shortcut)), c.fileBytes);
    EXPECT_EQ(ArgumentsOf(device, Q(c.program)), QStringList{});
    // Opened again, the screen lists it from the folder.
    RunScreen<CShortcutListDlg>([&](CShortcutListDlg& screen) {
        // The first list was extended in memory. This one is read from the folder, so the file
        // name must have survived as well.
        EXPECT_EQ(screen.Shortcuts(), QStringList{Q(c.shortcut)});
    }, category);
}

INSTANTIATE_TEST_SUITE_P(
    Names, AddedShortcut,
    ::testing::Values(
        AddedCase{"KoreanWithBlanks949", "Programs", 949, "\\Storage Card\\내 도구\\지도 보기.exe", "지도 보기.lnk",
                  "30#\"\\Storage Card\\\xb3\xbb \xb5\xb5\xb1\xb8\\\xc1\xf6\xb5\xb5 \xba\xb8\xb1\xe2.exe\""},
        AddedCase{"BracketUtf8", "Games", 65001, "\\Storage Card\\[Games]\\Mines [v2].EXE", "Mines [v2].lnk",
                  "38#\"\\Storage Card\\[Games]\\Mines [v2].EXE\""},
        AddedCase{"MissingSystemFolder", "System", 949, "\\Windows\\Device Info.exe", "Device Info.lnk",
                  "26#\"\\Windows\\Device Info.exe\""}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    int ansiCodePage;
    QString program;
};

class RefusedShortcut : public ::testing::TestWithParam<RefusedCase>, protected BrowserDevice {
protected:
    RefusedShortcut() : BrowserDevice(GetParam().ansiCodePage) {}
    platform::OpenFileRecorder files;
};

// A shortcut from which the launcher would not read the chosen program back
// is not written: the failure is shown and the list stays as it was.
TEST_P(RefusedShortcut, IsReportedAndNotListed)
{
    const RefusedCase& c = GetParam();
    files.answers.push_back(c.program);
    // The part after the last backslash, which is what the shortcut is named after; for the path
    // with quotes that is "x.exe".
    const QString name = ShortcutNameFor(c.program.mid(c.program.lastIndexOf(QLatin1Char('\\')) + 1));
    const QString path = kPrograms + name;
    if (QString::fromLatin1(c.name) == QLatin1String("FolderOfThatName"))
        device.mkdir(path);

    RunScreen<CShortcutListDlg>([&](CShortcutListDlg& screen) {
        // A folder named like a shortcut is found by the listing as well.
        const QStringList before = screen.Shortcuts();
        // In the folder case the first slot is already taken by the folder's entry, so the caption
        // is compared with its earlier state and not with an empty text.
        const QString firstCaption = screen.GetDlgItemText(CShortcutListDlg::kFirstSlot);
        ASSERT_TRUE(platform::PressControl(screen, CShortcutListDlg::kAdd));
        EXPECT_EQ(screen.Shortcuts(), before);
        EXPECT_EQ(screen.GetDlgItemText(CShortcutListDlg::kFirstSlot), firstCaption);
        // An appended entry would have enabled the second slot in the folder case.
        EXPECT_FALSE(screen.Control(CShortcutListDlg::kFirstSlot + 1).isEnabled());
    }, category);

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, path + Q("를 열수 없습니다."));
    EXPECT_EQ(messages.shown[0].caption, Q("에러"));
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Information);
    // No half-written file may stay behind. QDir::Files leaves out folders, so the check also
    // holds where a folder has the name.
    EXPECT_TRUE(QDir(device.host(kPrograms)).entryList(QDir::Files).isEmpty());
}

// In the long case the path has 14 + 500 + 6 = 520 characters. With its quotes that is 522,
// already above 511 before the number and "#" are added.
INSTANTIATE_TEST_SUITE_P(
    Programs, RefusedShortcut,
    ::testing::Values(
        // The quote would end the quoted target early.
        RefusedCase{"QuoteInThePath", 949, QStringLiteral("\\Storage Card\\a\" \"b\\x.exe")},
        // Western code page: the Korean letters would be written as "?".
        RefusedCase{"LettersTheCodePageCannotHold", 1252, Q("\\Storage Card\\지도.exe")},
        // Longer than the 511 bytes the launcher reads.
        RefusedCase{"LongerThanTheLauncherReads", 949,
                    QStringLiteral("\\Storage Card\\") + QString(500, QLatin1Char('d')) + QStringLiteral("\\x.exe")},
        RefusedCase{"FolderOfThatName", 949, QStringLiteral("\\Storage Card\\Tools\\Busy.exe")}),
    [](const auto& info) { return std::string(info.param.name); });

// Names the code page cannot hold, or holds only in another form, added on
// one page beside names it holds: those are refused with the message, the
// others are written and start their programs.
struct MixedNamesCase {
    const char* name;
    int ansiCodePage;
    QStringList accepted; // program names, in the order added
    QStringList refused;
};

class MixedNames : public ::testing::TestWithParam<MixedNamesCase>, protected BrowserDevice {
protected:
    MixedNames() : BrowserDevice(GetParam().ansiCodePage) {}
    platform::OpenFileRecorder files;
};

TEST_P(MixedNames, OnlyNamesThatReadBackAreWritten)
{
    const MixedNamesCase& c = GetParam();
    const QString tools = QStringLiteral("\\Storage Card\\Tools\\");
    QStringList all = c.accepted + c.refused;
    // For code page 949 the order becomes Plain, café, the decomposed name, 나, 🎵, so refusals fall
    // between and after the accepted names.
    std::sort(all.begin(), all.end()); // added in an order that mixes both kinds
    for (const QString& program : all) {
        PutRecorder(device, tools + program);
        // The dialog answers are used up in this order, one for each press of Add.
        files.answers.push_back(tools + program);
    }
    QStringList expected;
    // New entries are appended unsorted, so the expected list is in the order of adding and not in
    // that of the accepted names.
    for (const QString& program : all) {
        if (c.accepted.contains(program))
            expected << ShortcutNameFor(program);
    }

    RunScreen<CShortcutListDlg>([&](CShortcutListDlg& screen) {
        for (qsizetype i = 0; i < all.size(); ++i)
            ASSERT_TRUE(platform::PressControl(screen, CShortcutListDlg::kAdd));
        EXPECT_EQ(screen.Shortcuts(), expected);
        // At most four names are accepted in a case, so their slots are on the first page.
        for (qsizetype slot = 0; slot < expected.size(); ++slot)
            ASSERT_TRUE(platform::PressControl(screen, CShortcutListDlg::kFirstSlot + int(slot)));
    }, category);

    for (const QString& program : c.accepted)
        EXPECT_EQ(ArgumentsOf(device, tools + program), QStringList{}) << program.toStdString();
    // Exactly one message for each refused name; the accepted ones must add none.
    ASSERT_EQ(messages.shown.size(), size_t(c.refused.size()));
    // Counts refused names only, since the messages appear in the order of adding with the
    // accepted names left out. It moves on in the second check, after both have looked at the same
    // message.
    size_t message = 0;
    for (const QString& program : all) {
        if (!c.refused.contains(program))
            continue;
        EXPECT_EQ(messages.shown[message].text, kPrograms + ShortcutNameFor(program) + Q("를 열수 없습니다."));
        EXPECT_EQ(messages.shown[message++].caption, Q("에러"));
    }
    QStringList written = QDir(device.host(kPrograms)).entryList(QDir::Files);
    QStringList expectedFiles = expected;
    // Both lists are sorted because the folder's order need not be the order of adding.
    std::sort(written.begin(), written.end());
    std::sort(expectedFiles.begin(), expectedFiles.end());
    EXPECT_EQ(written, expectedFiles);
}

// 가 of conjoining jamo (U+1100 U+1161) as a PC system writes it to a card;
// its composed twin is not on the card.
const QString kDecomposed = QString::fromUtf16(u"\u1100\u1161.exe");

// The same names change sides with the code page: 나 is accepted under 949 and refused under 1252,
// café the reverse. UTF-8 holds all of them, the decomposed name included.
INSTANTIATE_TEST_SUITE_P(
    CodePages, MixedNames,
    ::testing::Values(
        MixedNamesCase{"Korean949", 949, {Q("나.exe"), Q("Plain.exe")},
                       {kDecomposed, Q("café.exe"), Q("🎵.exe")}},
        MixedNamesCase{"Western1252", 1252, {Q("café.exe"), Q("Plain.exe")},
                       {kDecomposed, Q("나.exe"), Q("🎵.exe")}},
        MixedNamesCase{"Utf8", 65001, {Q("나.exe"), Q("café.exe"), Q("🎵.exe"), kDecomposed}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- layout, colours and fonts ---------------------------------------------

struct LayoutCase {
    const char* name;
    QSize screen;
    QRect returnRect;
    QSize arrow;
    int promptHeight, labelHeight;
    QRect add, del, prompt, firstLeft, lastLeft, firstRight, prev, next, pageLabel;
};

TEST(ShortcutLayout, FractionsOfTheScreenForBothScreenClasses)
{
    const LayoutCase cases[] = {
        // Large: rows 52 apart, 43 high (a gap between rows).
        {"800x480", {800, 480}, {776, 8, 21, 21}, {42, 36}, 24, 21, {72, 8, 21, 21}, {96, 8, 21, 21},
         {122, 7, 649, 24}, {72, 72, 304, 43}, {72, 332, 304, 43}, {424, 72, 304, 43}, {326, 393, 42, 36},
         {432, 393, 42, 36}, {368, 400, 64, 21}},
        // Small: rows touch.
        {"320x240", {320, 240}, {300, 4, 16, 16}, {21, 18}, 12, 11, {28, 4, 16, 16}, {47, 4, 16, 16},
         {68, 6, 227, 12}, {28, 36, 121, 26}, {28, 166, 121, 26}, {171, 36, 121, 26}, {126, 196, 21, 18},
         {173, 196, 21, 18}, {147, 199, 26, 11}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The arrow size and the text heights are passed in, so the layout can be computed without
        // a window or fonts.
        const ShortcutListLayout layout = LayOutShortcutList(c.screen.width(), c.screen.height(), c.returnRect,
                                                             c.arrow, c.promptHeight, c.labelHeight);
        EXPECT_EQ(layout.returnButton, c.returnRect);
        EXPECT_EQ(layout.add, c.add);
        EXPECT_EQ(layout.del, c.del);
        EXPECT_EQ(layout.prompt, c.prompt);
        EXPECT_EQ(layout.shortcutSlots[0], c.firstLeft);
        // Slots run down the left column first: 0 to 5 on the left, 6 to 11 on the right. At
        // 800x480 the sixth row starts at 72 + 5 * 52 = 332.
        EXPECT_EQ(layout.shortcutSlots[5], c.lastLeft);
        EXPECT_EQ(layout.shortcutSlots[6], c.firstRight);
        EXPECT_EQ(layout.shortcutSlots[11].top(), c.lastLeft.top());
        // The label fills the space between the arrows: 326 + 42 = 368 is its left edge and 368 +
        // 64 = 432 that of the next arrow. Vertically it is centred: 393 + (36 - 21) / 2 gives
        // 400.
        EXPECT_EQ(layout.prev, c.prev);
        EXPECT_EQ(layout.next, c.next);
        EXPECT_EQ(layout.pageLabel, c.pageLabel);
    }
}

TEST(ShortcutLayout, SixRowsTooLowForAFingerBecomeColumnsOfFourOrThree)
{
    const struct {
        const char* name;
        int touch;
        int rows;
        QRect first, last;
    } cases[] = {
        // 480 x 272: rows 29 apart; between the top row (y 40) and the
        // arrows' touch areas (y 214) four rows of 43 take a 36 px finger.
        {"36 px: three columns of four", 36, 4, {43, 40, 121, 43}, {315, 169, 121, 43}},
        // A 48 px finger leaves room for three rows only.
        {"48 px: four columns of three", 48, 3, {43, 40, 87, 56}, {349, 152, 87, 56}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ShortcutListLayout layout = LayOutShortcutList(480, 272, {467, 4, 11, 11}, {21, 18}, 12, 11, c.touch);
        EXPECT_EQ(layout.shortcutSlots.front(), c.first);
        EXPECT_EQ(layout.shortcutSlots.back(), c.last);
        for (int slot = 0; slot < 12; ++slot) {
            const QRect r = layout.shortcutSlots[slot];
            // The reason for regrouping: a slot must not be lower than the finger.
            EXPECT_GE(r.height(), c.touch) << slot;
            // Filled column by column, top to bottom.
            EXPECT_EQ(r.top(), c.first.top() + (slot % c.rows) * c.first.height()) << slot;
            // An arrow's touch area extends equally above and below it. For a 36 px finger and an
            // 18 px arrow that is 9 px on each side.
            EXPECT_LT(r.bottom(), layout.prev.top() - (c.touch - layout.prev.height()) / 2) << "above the arrows' areas";
            // The next check concerns the first slot of each column after the first; it is
            // compared with the last slot of the column before.
            if (slot % c.rows != 0 || slot == 0)
                continue;
            EXPECT_GT(r.left(), layout.shortcutSlots[slot - 1].right()) << "a new column to the right";
        }
        EXPECT_LE(layout.shortcutSlots.back().right(), 480 - 43) << "the margins stay";
    }
    // A finger the six rows hold keeps them.
    const ShortcutListLayout rows = LayOutShortcutList(320, 240, {300, 4, 16, 16}, {21, 18}, 12, 11, 26);
    // The rows here are exactly 26 high, as much as the finger needs, so an equal size still
    // counts as fitting.
    EXPECT_EQ(rows.shortcutSlots[5], QRect(28, 166, 121, 26));
    EXPECT_EQ(rows.shortcutSlots[6], QRect(171, 36, 121, 26));
}

TEST_F(ShortcutBrowser, ScreenPlacesItsControlsAndPaintsItsColours)
{
    Shortcut(kPrograms, QStringLiteral("Notepad"));
    Run([&](CShortcutListDlg& screen) {
        EXPECT_EQ(screen.geometry(), QRect(0, 0, 800, 480));
        EXPECT_EQ(screen.Control(CShortcutListDlg::kReturn).geometry(), QRect(776, 8, 21, 21));
        EXPECT_EQ(screen.Control(CShortcutListDlg::kAdd).geometry(), QRect(72, 8, 21, 21));
        // The prompt has its place even while it is hidden outside delete mode.
        EXPECT_EQ(screen.Control(CShortcutListDlg::kPrompt).geometry(), QRect(122, 7, 649, 24));
        EXPECT_EQ(screen.Control(CShortcutListDlg::kFirstSlot + 11).geometry(), QRect(424, 332, 304, 43));
        EXPECT_EQ(screen.Control(CShortcutListDlg::kNext).geometry(), QRect(432, 393, 42, 36));
        EXPECT_EQ(screen.Control(CShortcutListDlg::kPageLabel).geometry(), QRect(368, 400, 64, 21));

        const QImage shot = screen.grab().toImage();
        // A point above the slots, where the screen's white background must show.
        EXPECT_EQ(shot.pixel(400, 30), qRgb(255, 255, 255));
        // Two pixels inside the corner of the first slot, which starts at (72, 72), so its
        // background colour is read.
        EXPECT_EQ(shot.pixel(74, 74), QColor(kSlotGrey).rgb());
        const QWidget& page = screen.Control(CShortcutListDlg::kPageLabel);
        const QWidget& prompt = screen.Control(CShortcutListDlg::kPrompt);
        EXPECT_EQ(page.palette().color(QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_EQ(prompt.palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_EQ(page.palette().color(QPalette::Window), kWhite);
        // 18 px is below the finger rule's cap height at 800 x 480.
        EXPECT_EQ(page.font().pixelSize(), platform::CurrentFingerRule().FontPixelsForCaps(page.font()));
        EXPECT_TRUE(page.font().bold());
        EXPECT_EQ(prompt.font().pixelSize(), 22);
        EXPECT_FALSE(prompt.font().bold());
    });
}

TEST_F(ShortcutBrowser, SmallScreenKeepsTheDialogFontOnTheLabelsRaisedToTheFingerRule)
{
    // Overrides the size set by the fixture, and must come before Run because the dialog is laid
    // out on opening.
    SetScreenSize(480, 272);
    Run([&](CShortcutListDlg& screen) {
        // Computed from the dialog's own font, since on this screen the labels are to keep its
        // family and weight and differ in size alone.
        const int wanted = platform::CurrentFingerRule().FontPixelsForCaps(screen.font());
        for (int id : {CShortcutListDlg::kPageLabel, CShortcutListDlg::kPrompt}) {
            const QFont label = screen.Control(id).font();
            EXPECT_EQ(label.family(), screen.font().family());
            EXPECT_EQ(label.bold(), screen.font().bold());
            EXPECT_EQ(label.pixelSize(), wanted) << "the dialog's 5 px text is below the rule";
        }
    });
    // The size is global and the fixture's destructor resets only the Return rectangle, so it is
    // put back here.
    SetScreenSize(800, 480);
}

} // namespace
