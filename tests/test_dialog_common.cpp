// The common dialogs: the open-file dialog over the device's file system
// and the colour dialog, as services that tests answer, and their
// on-screen dialogs driven once offscreen.

#include "TempDevice.h"
#include "platform/ColorRef.h"
#include "toolkit/ColourChoice.h"
#include "toolkit/DialogColour.h"
#include "toolkit/DialogOpenFile.h"
#include "toolkit/DialogTouch.h"
#include "toolkit/ModalDriver.h"
#include "toolkit/OpenFile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QSlider>
#include <gtest/gtest.h>

using platform::FolderEntry;
using platform::ScopedModalDriver;

namespace {

// Device paths are written with backslashes and no drive letter. This one has no trailing
// backslash, so each name appended to it brings its own.
const QString kPrograms = QStringLiteral("\\Storage Card\\Programs");

// A program folder as users fill it: mixed case, blanks, Korean, brackets,
// folders, and files of other types.
void FillPrograms(const TempDevice& device)
{
    // Latin-1 conversion is enough for these plain names; the Korean one below needs a wide
    // literal. The upper-case extension of Player.EXE has to match "*.exe" as well.
    for (const char* name : {"Navi.exe", "notes.txt", "Player.EXE", "skin [1].exe", "readme"})
        device.write(kPrograms + QLatin1Char('\\') + QString::fromLatin1(name), "x");
    device.write(kPrograms + QStringLiteral("\\한글 도구.exe"), "x");
    // The Tools folder is not made by a call of its own: it exists because a file is written
    // inside it. With archive.exe and Maps that makes three folders, next to seven files. The
    // counts 7 and 10 in the tests below rest on this set, so a new entry here changes them, and
    // row numbers too.
    device.write(kPrograms + QStringLiteral("\\Tools\\inner.exe"), "x");
    device.mkdir(kPrograms + QStringLiteral("\\archive.exe")); // a folder named like a program
    device.mkdir(kPrograms + QStringLiteral("\\Maps"));
    device.write(kPrograms + QStringLiteral("\\Navi.lnk"), "24#\"\\Storage Card\\Programs\\Navi.exe\"");
}

// Reduces the entries to name and folder flag in the order they came, so one EXPECT_EQ checks
// content, sorting and the folders-first rule together.
std::vector<std::pair<QString, bool>> Listed(const std::vector<FolderEntry>& entries)
{
    std::vector<std::pair<QString, bool>> listed;
    for (const FolderEntry& e : entries)
        listed.emplace_back(e.name, e.isFolder);
    return listed;
}

// Two taps on a line, as the window system delivers them.
void DoubleTap(QListWidget& list, int row)
{
    // The row must exist. The point is worked out once, before any event goes out, because the
    // second tap can refill the list and the item may then be gone. visualItemRect answers in
    // viewport coordinates, which is why the events go to the viewport and not to the list itself.
    const QPointF at = QRectF(list.visualItemRect(list.item(row))).center();
    const QPointF global = list.viewport()->mapToGlobal(at);
    // Qt reports the second press of a double click as MouseButtonDblClick in place of a plain
    // press, so the sequence is press, release, double click, release.
    for (QEvent::Type press : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
        QMouseEvent down(press, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent up(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers before it returns, so the events may live on the stack and the caller
        // can check the result on its next line.
        QApplication::sendEvent(list.viewport(), &down);
        QApplication::sendEvent(list.viewport(), &up);
    }
}

// The dialog screen size is state shared by the whole process. It is set before and after each
// test, so a test that shrinks the screen does not change the layout seen by the next one, even
// when it stops at a failed assertion.
class CommonDialogTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetDialogScreenSize(800, 480); }
    void TearDown() override { platform::SetDialogScreenSize(800, 480); }
};

} // namespace

// A filter string alternates text and patterns, with a bar after each. "a|*.a|b|" gives the pair a
// and *.a, then b with no patterns, which is dropped. When no pair is left, a single "*.*" entry
// stands in, so the result has at least one filter. Several patterns are split at semicolons,
// blanks around them are removed and their case is kept.
TEST(FileFilter, TextAndPatternPairsClosedByBars)
{
    struct Case {
        const char* name;
        QString filter;
        std::vector<std::pair<QString, QStringList>> filters;
    };
    const Case cases[] = {
        {"programs", "(*.exe)|*.exe|", {{"(*.exe)", {"*.exe"}}}},
        {"four picture types",
         "*.bmp|*.bmp|*.jpg|*.jpg|*.gif|*.gif|*.png|*.png|",
         {{"*.bmp", {"*.bmp"}}, {"*.jpg", {"*.jpg"}}, {"*.gif", {"*.gif"}}, {"*.png", {"*.png"}}}},
        {"several patterns", "Pictures|*.bmp; *.JPG|", {{"Pictures", {"*.bmp", "*.JPG"}}}},
        {"without the closing bar", "All|*.*", {{"All", {"*.*"}}}},
        {"a text without patterns is dropped", "a|*.a|b|", {{"a", {"*.a"}}}},
        {"nothing gives every file", "", {{"*.*", {"*.*"}}}},
        {"only a text gives every file", "Programs|", {{"*.*", {"*.*"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<platform::FileFilter> parsed = platform::ParseFileFilter(c.filter);
        // Fatal on purpose: the loop below indexes the expected pairs by the parsed count and
        // would run past their end if the sizes differed.
        ASSERT_EQ(parsed.size(), c.filters.size());
        for (size_t i = 0; i < parsed.size(); ++i) {
            EXPECT_EQ(parsed[i].text, c.filters[i].first);
            EXPECT_EQ(parsed[i].patterns, c.filters[i].second);
        }
    }
}

TEST(FileFilter, DeviceFolderListsItsFoldersThenTheFilesOfTheFilter)
{
    TempDevice device;
    FillPrograms(device);
    // Folders are listed whatever the pattern, so archive.exe shows up as a folder and not as a
    // program. Names sort without regard to case: by character code, Maps and Tools would come
    // before archive.exe.
    const std::vector<std::pair<QString, bool>> programs = {
        {"archive.exe", true},  {"Maps", true},         {"Tools", true},
        {"Navi.exe", false},    {"Player.EXE", false}, {"skin [1].exe", false},
        {QStringLiteral("한글 도구.exe"), false},
    };
    EXPECT_EQ(Listed(platform::ListFolder(kPrograms, {QStringLiteral("*.exe")})), programs);
    const auto everything = platform::ListFolder(kPrograms, {QStringLiteral("*.*")});
    EXPECT_EQ(everything.size(), 10u) << "folders and every file, the name without a dot too";
    // The patterns are given as txt, then lnk, yet Navi.lnk comes before notes.txt: files are
    // sorted by name over all patterns, not grouped by pattern.
    EXPECT_EQ(Listed(platform::ListFolder(QStringLiteral("\\storage card\\PROGRAMS"), {QStringLiteral("*.txt"),
                                                                                      QStringLiteral("*.lnk")})),
              (std::vector<std::pair<QString, bool>>{{"archive.exe", true}, {"Maps", true}, {"Tools", true},
                                                     {"Navi.lnk", false}, {"notes.txt", false}}))
        << "folders found in any case, each pattern once";
    EXPECT_TRUE(platform::ListFolder(QStringLiteral("\\Missing"), {QStringLiteral("*.*")}).empty());
    // The pattern holds separators, so it matches no file name; the folders remain because
    // patterns do not apply to them.
    EXPECT_EQ(Listed(platform::ListFolder(kPrograms, {QStringLiteral("..\\..\\*.*")})),
              (std::vector<std::pair<QString, bool>>{{"archive.exe", true}, {"Maps", true}, {"Tools", true}}))
        << "a pattern never reaches another folder";
}

// A host file system may allow a backslash inside a file name, but in a device path it separates
// folders. Such a name could not be turned back into a path to the same file, so the listing skips
// it.
TEST(FileFilter, HostNamesThatAreNoDeviceNamesAreLeftOut)
{
    TempDevice device;
    device.write(kPrograms + QStringLiteral("\\good.exe"), "x");
    // Created through the host path, with a forward slash before the name, so that the backslash
    // stays part of the file name.
    QFile odd(device.host(kPrograms) + QStringLiteral("/a\\b.exe"));
    // If the file could not be created, the listing would match the expectation without testing
    // anything, so the test stops here.
    ASSERT_TRUE(odd.open(QIODevice::WriteOnly));
    odd.close();
    EXPECT_EQ(Listed(platform::ListFolder(kPrograms, {QStringLiteral("*.exe")})),
              (std::vector<std::pair<QString, bool>>{{"good.exe", false}}));
}

// Joining to the root must not double the backslash. Going up ignores a trailing backslash, and
// the root is its own parent, so repeated steps up end there.
TEST(FileFilter, PathsOfTheFolderWalk)
{
    EXPECT_EQ(platform::JoinDevicePath(QStringLiteral("\\"), QStringLiteral("Windows")), QStringLiteral("\\Windows"));
    EXPECT_EQ(platform::JoinDevicePath(kPrograms, QStringLiteral("a b.exe")), kPrograms + QStringLiteral("\\a b.exe"));
    EXPECT_EQ(platform::ParentDeviceFolder(kPrograms), QStringLiteral("\\Storage Card"));
    EXPECT_EQ(platform::ParentDeviceFolder(QStringLiteral("\\Storage Card\\")), QStringLiteral("\\"));
    EXPECT_EQ(platform::ParentDeviceFolder(QStringLiteral("\\")), QStringLiteral("\\"));
}

// Without the flag, a chosen .lnk file is read and the program path in it is returned, without
// quotes or arguments: Navi.lnk gives the path up to "Navi One.exe" and drops "-gps". When the
// file is missing, empty or holds no path starting with a backslash, the shortcut's own path comes
// back. The targets are not created here, so a target need not exist.
TEST(OpenFile, AChosenShortcutIsFollowedUnlessTheFlagKeepsIt)
{
    TempDevice device;
    const QString lnk = QStringLiteral("\\Storage Card\\VornDek\\Programs\\");
    device.write(lnk + QStringLiteral("Navi.lnk"), "32#\"\\Storage Card\\Navi\\Navi One.exe\" -gps");
    device.write(lnk + QStringLiteral("plain.lnk"), "20#\\Windows\\calc.exe");
    device.write(lnk + QStringLiteral("empty.lnk"), "");
    device.write(lnk + QStringLiteral("word.lnk"), "5#calc");
    struct Case {
        const char* name;
        QString chosen;
        unsigned flags;
        QString returned;
    };
    const Case cases[] = {
        {"kept by the flag", lnk + "Navi.lnk", platform::OFN_NODEREFERENCELINKS, lnk + "Navi.lnk"},
        {"quoted program with blanks", lnk + "Navi.lnk", 0, "\\Storage Card\\Navi\\Navi One.exe"},
        {"plain form", lnk + "plain.lnk", 0, "\\Windows\\calc.exe"},
        {"empty shortcut", lnk + "empty.lnk", 0, lnk + "empty.lnk"},
        {"no device path in it", lnk + "word.lnk", 0, lnk + "word.lnk"},
        {"missing shortcut", lnk + "gone.lnk", 0, lnk + "gone.lnk"},
        {"a program", "\\Windows\\calc.exe", 0, "\\Windows\\calc.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::ReturnedPath(c.chosen, c.flags), c.returned);
    }
}

// The recorder takes the place of the on-screen dialog while it lives. Each call uses up the next
// answer; an empty optional, or no answer left, counts as a cancel. The path is written only on
// success. Calls that end in a cancel are recorded as well, hence four entries for three answers.
TEST(OpenFile, TestsAnswerTheDialogAndSeeWhatWasAsked)
{
    TempDevice device;
    device.write(QStringLiteral("\\Apps\\a.lnk"), "9#\\Apps\\a.exe");
    QWidget owner;
    platform::OpenFileRecorder recorder;
    recorder.answers = {QStringLiteral("\\Apps\\a.lnk"), std::nullopt, QStringLiteral("\\Apps\\a.lnk")};
    QString path = QStringLiteral("typed by hand");

    const platform::OpenFileRequest programs{&owner, QStringLiteral("(*.exe)|*.exe|"), QStringLiteral("\\Apps"),
                                             platform::OFN_NODEREFERENCELINKS};
    EXPECT_TRUE(platform::GetOpenFileName(programs, path));
    EXPECT_EQ(path, QStringLiteral("\\Apps\\a.lnk"));
    EXPECT_FALSE(platform::GetOpenFileName(programs, path)) << "cancelled";
    EXPECT_EQ(path, QStringLiteral("\\Apps\\a.lnk")) << "a cancel leaves the path alone";
    // The answer is the same shortcut as in the first call, but with flags 0 the caller gets its
    // target: shortcuts are followed after the service has answered.
    EXPECT_TRUE(platform::GetOpenFileName(platform::OpenFileRequest{&owner, QString(), QString(), 0}, path));
    EXPECT_EQ(path, QStringLiteral("\\Apps\\a.exe")) << "followed without the flag";
    EXPECT_FALSE(platform::GetOpenFileName(programs, path)) << "no answer left: cancelled";

    ASSERT_EQ(recorder.shown.size(), 4u);
    EXPECT_EQ(recorder.shown[0].owner, &owner);
    EXPECT_EQ(recorder.shown[0].filter, QStringLiteral("(*.exe)|*.exe|"));
    EXPECT_EQ(recorder.shown[0].startFolder, QStringLiteral("\\Apps"));
    EXPECT_EQ(recorder.shown[0].flags, platform::OFN_NODEREFERENCELINKS);
    {
        // The newest recorder is the installed service, and its destruction puts the previous one
        // back, so recorders have to end in reverse order of their creation.
        platform::OpenFileRecorder inner;
        EXPECT_EQ(platform::InstalledOpenFileService(), &inner);
    }
    EXPECT_EQ(platform::InstalledOpenFileService(), &recorder) << "recorders nest";
}

TEST_F(CommonDialogTest, OnScreenOpenFileDialogWalksTheDeviceAndReturnsTheChosenPath)
{
    TempDevice device;
    FillPrograms(device);
    platform::SetDialogScreenSize(480, 272);
    bool driven = false;
    // The driver must exist before GetOpenFileName is called, because that call does not return
    // until the dialog closes; the lambda works the dialog in the meantime. Failed ASSERTs in it
    // leave only the lambda, not the test.
    ScopedModalDriver driver([&](CDialog& shown) {
        auto* dialog = dynamic_cast<COpenFileDlg*>(&shown);
        ASSERT_NE(dialog, nullptr);
        driven = true;
        EXPECT_EQ(dialog->geometry(), QRect(0, 0, 480, 272)) << "full-screen on a small screen";
        EXPECT_EQ(dialog->Folder(), kPrograms);
        EXPECT_EQ(dialog->GetDlgItemText(COpenFileDlg::kFolderId), kPrograms);
        auto& list = dialog->ControlAs<QListWidget>(COpenFileDlg::kListId);
        // Three folders and the four files that match "*.exe".
        EXPECT_EQ(list.count(), 7);
        EXPECT_EQ(list.item(2)->text(), QStringLiteral("Tools\\")) << "folders are marked";
        EXPECT_GE(list.visualItemRect(list.item(0)).height(), 28) << "a line is a touch target";
        EXPECT_GE(dialog->Control(IDOK).height(), 28);

        // The second filter, every file.
        auto& filters = dialog->ControlAs<QComboBox>(COpenFileDlg::kFilterId);
        ASSERT_EQ(filters.count(), 2);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the signal is emitted by hand.
        filters.setCurrentIndex(1);
        emit filters.activated(1);
        EXPECT_EQ(list.count(), 10);

        // Row 2 is still Tools under the second filter, since the folders come first and are not
        // filtered.
        DoubleTap(list, 2); // into Tools
        EXPECT_EQ(dialog->Folder(), kPrograms + QStringLiteral("\\Tools"));
        ASSERT_EQ(list.count(), 1);
        EXPECT_TRUE(platform::PressControl(*dialog, COpenFileDlg::kUpId));
        EXPECT_EQ(dialog->Folder(), kPrograms);
        platform::PressControl(*dialog, IDOK); // nothing selected: nothing happens
        EXPECT_TRUE(dialog->isVisible());
        // Under "*.*" rows 0 to 2 are the folders, then come Navi.exe, Navi.lnk, notes.txt,
        // Player.EXE and readme as 3 to 7, so the bracketed name is row 8.
        list.setCurrentRow(8); // "skin [1].exe"
        platform::PressControl(*dialog, IDOK);
    });
    QString path;
    EXPECT_TRUE(platform::GetOpenFileName(
        platform::OpenFileRequest{nullptr, QStringLiteral("(*.exe)|*.exe|All|*.*|"), kPrograms, 0}, path));
    // The checks inside the lambda count only if it ran; this proves that it did.
    EXPECT_TRUE(driven);
    EXPECT_EQ(path, kPrograms + QStringLiteral("\\skin [1].exe"));
}

TEST_F(CommonDialogTest, OnScreenOpenFileDialogStartsAtTheRootAndCancels)
{
    TempDevice device;
    FillPrograms(device);
    ScopedModalDriver driver([&](CDialog& shown) {
        auto& dialog = dynamic_cast<COpenFileDlg&>(shown);
        EXPECT_EQ(dialog.Folder(), QStringLiteral("\\")) << "a missing start folder gives the root";
        EXPECT_FALSE(dialog.Control(COpenFileDlg::kUpId).isEnabled()) << "nothing above the root";
        // The fixture's 800 x 480 screen leaves a tenth of the width, 80, at each side and a
        // twentieth of the height, 24, above and below.
        EXPECT_EQ(dialog.geometry(), QRect(80, 24, 640, 432)) << "centred on a large screen";
        platform::PressControl(dialog, IDCANCEL);
    });
    QString path = QStringLiteral("kept");
    EXPECT_FALSE(platform::GetOpenFileName(
        platform::OpenFileRequest{nullptr, QStringLiteral("(*.exe)|*.exe|"), QStringLiteral("\\Nowhere"), 0}, path));
    EXPECT_EQ(path, QStringLiteral("kept"));
}

// The same rules as for the file recorder: answers are used in order, a cancel leaves the output
// alone, and the recorded request tells "no initial colour" apart from a given one.
TEST(ColourDialog, TestsAnswerTheDialogAndSeeTheColourItStartedFrom)
{
    QWidget owner;
    platform::ColourRecorder recorder;
    recorder.answers = {platform::Rgb(165, 186, 189), std::nullopt};
    quint32 colour = 7;
    EXPECT_TRUE(platform::ChooseColour(platform::ColourRequest{&owner, std::nullopt}, colour));
    EXPECT_EQ(colour, platform::Rgb(165, 186, 189));
    EXPECT_FALSE(platform::ChooseColour(platform::ColourRequest{&owner, platform::Rgb(1, 2, 3)}, colour));
    EXPECT_EQ(colour, platform::Rgb(165, 186, 189)) << "a cancel leaves the colour alone";
    EXPECT_FALSE(platform::ChooseColour(platform::ColourRequest{}, colour)) << "no answer left: cancelled";
    ASSERT_EQ(recorder.shown.size(), 3u);
    EXPECT_EQ(recorder.shown[0].owner, &owner);
    EXPECT_FALSE(recorder.shown[0].initial.has_value());
    EXPECT_EQ(recorder.shown[1].initial, std::optional<quint32>(platform::Rgb(1, 2, 3)));
}

TEST_F(CommonDialogTest, OnScreenColourDialogStartsAtTheColourGivenAndReturnsTheOneChosen)
{
    struct Case {
        const char* name;
        std::optional<quint32> initial;
        int swatch;          // tapped, -1 for none
        int greenSlider;     // moved to, -1 for none
        bool ok;
        quint32 result;
    };
    const Case cases[] = {
        {"OK keeps the colour given", platform::Rgb(10, 20, 30), -1, -1, true, platform::Rgb(10, 20, 30)},
        {"no colour given starts at black", std::nullopt, -1, -1, true, 0},
        {"a tapped field", std::nullopt, 2, -1, true, platform::Rgb(255, 255, 0)},
        {"a field, then green", platform::Rgb(1, 1, 1), 0, 128, true, platform::Rgb(255, 128, 0)},
        {"cancel", platform::Rgb(10, 20, 30), 5, -1, false, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh driver for each case, as the lambda refers to the current case.
        ScopedModalDriver driver([&](CDialog& shown) {
            auto& dialog = dynamic_cast<CColourDlg&>(shown);
            const QColor start = platform::ToQColor(c.initial.value_or(0));
            EXPECT_EQ(dialog.Slider(0).value(), start.red());
            EXPECT_EQ(dialog.Slider(2).value(), start.blue());
            if (c.swatch >= 0)
                EXPECT_TRUE(platform::PressControl(dialog, CColourDlg::kFirstSwatchId + c.swatch));
            if (c.greenSlider >= 0)
                dialog.Slider(1).setValue(c.greenSlider);
            platform::PressControl(dialog, c.ok ? IDOK : IDCANCEL);
        });
        // 99 is the result of no OK case, so finding it afterwards shows that the cancel wrote
        // nothing.
        quint32 colour = 99;
        EXPECT_EQ(platform::ChooseColour(platform::ColourRequest{nullptr, c.initial}, colour), c.ok);
        EXPECT_EQ(colour, c.result);
    }
}

TEST_F(CommonDialogTest, OnScreenColourDialogFillsASmallScreenWithTouchTargets)
{
    platform::SetDialogScreenSize(320, 240);
    ScopedModalDriver driver([&](CDialog& shown) {
        auto& dialog = dynamic_cast<CColourDlg&>(shown);
        EXPECT_EQ(dialog.geometry(), QRect(0, 0, 320, 240));
        // rect() starts at 0, 0, unlike geometry(), which places the dialog on the screen. The
        // controls' geometries are relative to their parent, so they are compared with rect().
        const QRect dialogArea = dialog.rect();
        for (int id : {CColourDlg::kFirstSwatchId, CColourDlg::kFirstSwatchId + 23, CColourDlg::kRedId + 2, IDOK,
                       IDCANCEL}) {
            SCOPED_TRACE(id);
            const QRect r = dialog.Control(id).geometry();
            EXPECT_GE(r.height(), 28);
            EXPECT_TRUE(dialogArea.contains(r));
        }
        EXPECT_FALSE(dialog.Control(CColourDlg::kFirstSwatchId + 8).geometry().intersects(
            dialog.Control(CColourDlg::kRedId).geometry()));
        // Ends the modal loop directly, without a button; the IDCANCEL result makes ChooseColour
        // return false.
        dialog.EndDialog(IDCANCEL);
    });
    quint32 colour = 0;
    EXPECT_FALSE(platform::ChooseColour(platform::ColourRequest{}, colour));
}

TEST(TouchLayout, SmallScreensAreFilledAndEveryRowFits)
{
    struct Case {
        QSize screen;
        QRect dialog;
    };
    // Up to 640 x 400 the dialog takes the whole screen. The larger ones keep a tenth of the width
    // and a twentieth of the height free at each edge: 1280 x 720 gives 128 and 36, leaving 1024 x
    // 648.
    const Case cases[] = {
        {QSize(320, 240), QRect(0, 0, 320, 240)},   {QSize(480, 272), QRect(0, 0, 480, 272)},
        {QSize(640, 400), QRect(0, 0, 640, 400)},   {QSize(800, 480), QRect(80, 24, 640, 432)},
        {QSize(1280, 720), QRect(128, 36, 1024, 648)},
    };
    for (const Case& c : cases) {
        for (int rows : {6, 7}) {
            // Packs both values into one number for the failure message: width 320 with 6 rows
            // reads 320006.
            SCOPED_TRACE(c.screen.width() * 1000 + rows);
            const platform::TouchLayout layout = platform::TouchLayoutFor(c.screen, rows);
            EXPECT_EQ(layout.dialog, c.dialog);
            EXPECT_GE(layout.row, 28);
            // There is a margin above the first row, between rows and below the last, so one more
            // margin than rows.
            EXPECT_LE(rows * layout.row + (rows + 1) * layout.margin, layout.dialog.height());
            EXPECT_LT(layout.fontPixels, layout.row);
        }
    }
    // Rows a finger's touch high on a 4.3 inch 480 x 272 screen still fit,
    // on narrower margins.
    for (int rows : {6, 7}) {
        // The third argument asks for a minimum row height. Seven rows of 36 take 252 of the 272
        // pixels, leaving 20 for eight margins, so at most 2 each; the margins must shrink for the
        // rows to fit, but not to zero.
        const platform::TouchLayout layout = platform::TouchLayoutFor(QSize(480, 272), rows, 36);
        EXPECT_GE(layout.row, 36) << rows;
        EXPECT_GE(layout.margin, 1) << rows;
        EXPECT_LE(rows * layout.row + (rows + 1) * layout.margin, 272) << rows;
    }
}
