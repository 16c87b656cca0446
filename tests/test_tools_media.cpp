// The media selection: which files it lists, the play list it writes (text,
// bytes and code page), the player's registry values, how it starts the
// player, its messages and its layout, driven through its controls by id
// on a temporary device.

#include "TempDevice.h"
#include "test_tools_helpers.h"

#include "controls/IconButton.h"
#include "core/AppGlobals.h"
#include "core/IniStore.h"
#include "platform/CodePage.h"
#include "platform/DeviceFs.h"
#include "platform/Clock.h"
#include "toolkit/MessageBox.h"
#include "toolkit/ModalDriver.h"
#include "platform/Registry.h"
#include "tools/MediaLayout.h"
#include "tools/MediaSelectDlg.h"
#include "tools/PlayList.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <functional>

using platform::ManualClock;
using platform::MessageRecorder;
using platform::MsgIcon;

namespace {

// The folder the screen lists, under the storage root of the program path in the fixture's
// profile.
const QString kMovies = QStringLiteral("\\Storage Card\\영화파일");
// The play list stands beside the files it names, so its entries are bare names without a path.
const QString kPlayList = QStringLiteral("\\Storage Card\\영화파일\\playlist.pls");
// The fixture puts this path into the store as MoviePlayer. No program is there until a test calls
// PutRecorder, so leaving that call out gives a missing player.
const QString kPlayer = QStringLiteral("\\Storage Card\\StandIns\\Player.exe");

// --- the media files and the play list text, without a window --------------

struct NameCase {
    const char* name;
    bool listed;
};

TEST(MediaFiles, ExtensionsInAnyCaseAndNothingElse)
{
    // The text after the last dot decides, whatever its letter case: movie.avi.txt is refused, and
    // so is avi, which has no dot. The extension must match in full, so mp and mpeg fail beside
    // mp3 and mpg. Blanks, brackets and Korean letters in the name do no harm.
    const NameCase cases[] = {
        {"Road.AVI", true},       {"tune.Mp3", true},   {"clip.divx", true},   {"old.wm", true},
        {"a.mpg", true},          {"a.mp2", true},      {"a.mp1", true},       {"a.wav", true},
        {"a.wax", true},          {"a.wvx", true},      {"a.wmx", true},       {"a.asx", true},
        {"a.m3u", true},          {"a.wma", true},      {"a.wmv", true},       {"a.asf", true},
        {"a.mkv", true},          {"a.mka", true},      {"a.mp4", true},       {"a.m4a", true},
        {"a.ogg", true},          {"a.ogm", true},      {"밤 길.avi", true},    {"[playlist].avi", true},
        {"notes.txt", false},     {"avi", false},       {"movie.avi.txt", false}, {"a.mp", false},
        {"a.mpeg", false},        {"", false},
        // One entry to a line: a name with a line break cannot be written.
        {"evil\nFile2=x.avi", false}, {"evil\r.avi", false},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(IsMediaFileName(Q(c.name)), c.listed) << c.name;
}

TEST(MediaFiles, KeepsFolderOrderAndStopsAtOneHundred)
{
    QStringList folder;
    // 150 media names, each followed by one that does not count, so the skipped names must not use
    // up places.
    for (int i = 0; i < 150; ++i)
        folder << QStringLiteral("z%1.avi").arg(i) << QStringLiteral("skip%1.txt").arg(i);
    // With B.MKV in front there are 151 media names and a hundred are kept: B.MKV and z0 to z98.
    // Sorting by text would give another result, since z10 would then come before z2.
    folder.prepend(QStringLiteral("B.MKV"));
    const QStringList media = MediaFilesOf(folder);
    // An ASSERT, since first(), last() and the index below need a filled list.
    ASSERT_EQ(media.size(), kMaxMediaFiles);
    EXPECT_EQ(media.first(), QStringLiteral("B.MKV"));
    EXPECT_EQ(media[1], QStringLiteral("z0.avi"));
    EXPECT_EQ(media.last(), QStringLiteral("z98.avi"));
}

TEST(PlayList, TextIsPlsVersionTwoWithCrLf)
{
    // Entries count from 1 and NumberOfEntries repeats their number. Lines end in CR LF, the last
    // one too, and a name with a blank goes in without quotes.
    EXPECT_EQ(PlayListText({QStringLiteral("b.avi"), QStringLiteral("e f.mp3")}),
              QStringLiteral("[playlist]\r\nFile1=b.avi\r\nFile2=e f.mp3\r\nNumberOfEntries=2\r\nVersion=2\r\n"));
}

// --- the screen -----------------------------------------------------------

class MediaSelect : public ::testing::Test {
protected:
    // The profile has to be known when the device is built, so it comes in as an argument;
    // PlayListNames below passes one with another code page.
    explicit MediaSelect(const QString& profile = QStringLiteral("[Device]\nProgram=\\Storage Card\\VornDek\\VornDek.exe\n"))
        : device(profile)
    {
        // Screen size and return rectangle are global settings and have to be in place before a
        // screen opens. The play buttons line up with the rectangle on the right: 776 + 21 is 797,
        // and so is 737 + 60.
        SetScreenSize(800, 480);
        SetReturnRect(QRect(776, 8, 21, 21));
        store.Set(QStringLiteral("Media"), QStringLiteral("MoviePlayer"), kPlayer);
    }
    // The rectangle outlives the fixture, so an empty one is put back for the tests that follow.
    ~MediaSelect() override { SetReturnRect(QRect()); }

    void Movies(const QStringList& names, const QString& folder = kMovies)
    {
        // Empty files will do, as the screen chooses by name and not by content.
        for (const QString& name : names)
            device.write(folder + QLatin1Char('\\') + name, "");
    }

    // Opens the screen and runs body while it is shown; returns the result.
    int Run(const std::function<void(CMediaSelectDlg&)>& body) { return RunScreen<CMediaSelectDlg>(body, store); }

    // Slots are counted from 1, while the control ids run on from kFirstSlot: slot 3 has the id
    // kFirstSlot + 2.
    static CIconButton& Slot(CMediaSelectDlg& screen, int slot)
    {
        return screen.ControlAs<CIconButton>(CMediaSelectDlg::kFirstSlot + slot - 1);
    }

    // Leaves only the given slots (1 to 10) ticked.
    static void TickOnly(CMediaSelectDlg& screen, std::initializer_list<int> ticked)
    {
        for (int slot = 1; slot <= CMediaSelectDlg::kSlotCount; ++slot) {
            const bool wanted = std::find(ticked.begin(), ticked.end(), slot) != ticked.end();
            if (Slot(screen, slot).GetCheck() != wanted)
                ASSERT_TRUE(platform::PressControl(screen, CMediaSelectDlg::kFirstSlot + slot - 1));
        }
    }

    // Gives nullopt for a value that is missing and for one of another type, so a comparison with
    // a number also checks that it was written as a DWORD.
    std::optional<quint32> PlayerValue(const char* name)
    {
        const auto value = platform::ReadRegistryValue(platform::Hive::LocalMachine,
                                                       QStringLiteral("\\SOFTWARE\\BetaPlayer\\PLAY"), Q(name));
        if (!value || value->type != platform::RegistryValue::Type::Dword)
            return std::nullopt;
        return value->dword;
    }

    // Declared first and so destroyed last, after the recorder, the clock and the store. The
    // recorder collects the message boxes for the checks, and the manual clock lets the screen's
    // three-second wait pass without costing real time.
    TempDevice device;
    MessageRecorder messages;
    ManualClock clock;
    CIniStore store;
};

TEST_F(MediaSelect, ListsTheFirstTenTickedAndDisablesNothingElse)
{
    QStringList names;
    // Numbers padded to two digits, m01 to m12, so that the order by name equals the order of
    // creation and the list can be compared with Files().
    for (int i = 1; i <= 12; ++i)
        names << QStringLiteral("m%1.avi").arg(i, 2, 10, QLatin1Char('0'));
    Movies(names + QStringList{QStringLiteral("readme.txt"), QStringLiteral("avi")});

    Run([&](CMediaSelectDlg& screen) {
        EXPECT_EQ(screen.windowTitle(), QStringLiteral("Movie"));
        EXPECT_EQ(screen.Files(), names); // all twelve are collected, ten shown
        for (int slot = 1; slot <= 10; ++slot) {
            EXPECT_EQ(Slot(screen, slot).text(), names[slot - 1]);
            EXPECT_TRUE(Slot(screen, slot).GetCheck()) << slot;
            EXPECT_TRUE(Slot(screen, slot).isEnabled()) << slot;
        }
        // A touch on a slot takes its tick away, a second one gives it back.
        ASSERT_TRUE(platform::PressControl(screen, CMediaSelectDlg::kFirstSlot + 2));
        EXPECT_FALSE(Slot(screen, 3).GetCheck());
        ASSERT_TRUE(platform::PressControl(screen, CMediaSelectDlg::kFirstSlot + 2));
        EXPECT_TRUE(Slot(screen, 3).GetCheck());
    });
}

TEST_F(MediaSelect, EmptyOrMissingFolderGivesTenDeadSlotsAndPlayRefuses)
{
    for (const bool folderThere : {true, false}) {
        SCOPED_TRACE(folderThere ? "empty folder" : "missing folder");
        // Removed in both turns; the first one then makes it anew, empty.
        QDir(device.host(kMovies)).removeRecursively();
        if (folderThere)
            device.mkdir(kMovies);
        // The recorder lives for the whole test, so the notice of the first turn is dropped before
        // the count of one is checked again.
        messages.shown.clear();
        const int result = Run([&](CMediaSelectDlg& screen) {
            for (int slot = 1; slot <= 10; ++slot) {
                // An unused slot carries one blank, not an empty text.
                EXPECT_EQ(Slot(screen, slot).text(), QStringLiteral(" "));
                EXPECT_FALSE(Slot(screen, slot).GetCheck());
                EXPECT_FALSE(Slot(screen, slot).isEnabled());
            }
            ASSERT_TRUE(platform::PressControl(screen, CMediaSelectDlg::kPlay));
            EXPECT_TRUE(screen.isVisible()); // stays open
            ASSERT_TRUE(platform::PressControl(screen, CMediaSelectDlg::kReturn));
        });
        // The refused Play did not end the screen; the 0 comes from the press on Return.
        EXPECT_EQ(result, 0);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, Q("선택된 파일이 없습니다."));
        EXPECT_EQ(messages.shown[0].caption, Q("알림"));
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Information);
        // Reading the list gives no bytes: Play refuses before anything is written.
        EXPECT_FALSE(device.read(kPlayList).size());
    }
}

TEST_F(MediaSelect, PlayStartsThePlayerOnTheQuotedPlayListAndClosesAfterThreeSeconds)
{
    PutRecorder(device, kPlayer);
    Movies({QStringLiteral("Night drive.avi")});
    store.Set(QStringLiteral("Media"), QStringLiteral("AutoPlay"), QStringLiteral("y"));
    const QDateTime before = clock.LocalNow();

    const int result = Run([&](CMediaSelectDlg& screen) {
        ASSERT_TRUE(platform::PressControl(screen, CMediaSelectDlg::kPlay));
        // The screen is closed by the time the press returns, so the wait of three seconds passes
        // inside the press.
        EXPECT_FALSE(screen.isVisible());
    });

    EXPECT_EQ(result, 0);
    EXPECT_TRUE(messages.shown.empty());
    // The test does not advance the clock itself; the 3000 ms are the screen's own wait.
    EXPECT_EQ(before.msecsTo(clock.LocalNow()), 3000);
    // One argument: the quotes keep the blank-holding path together, and the
    // player gets the play list's host path.
    EXPECT_EQ(ArgumentsOf(device, kPlayer), QStringList{device.host(kPlayList)});
    EXPECT_EQ(device.read(kPlayList), "[playlist]\r\nFile1=Night drive.avi\r\nNumberOfEntries=1\r\nVersion=2\r\n");
}

// The two settings as the configuration holds them, the button pressed and the two registry values
// expected. The settings are text here, so that spellings such as Yes can be tried.
struct SettingsCase {
    const char* name;
    const char* autoPlay;
    const char* fullScreen;
    int button;
    quint32 autoPlayValue;
    quint32 fullScreenValue;
};

// MediaSelect already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class PlayerSettings : public MediaSelect, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(PlayerSettings, WrittenUnderThePlayersKey)
{
    const SettingsCase& c = GetParam();
    PutRecorder(device, kPlayer);
    Movies({QStringLiteral("a.avi")});
    store.Set(QStringLiteral("Media"), QStringLiteral("AutoPlay"), Q(c.autoPlay));
    store.Set(QStringLiteral("Media"), QStringLiteral("FullScreen"), Q(c.fullScreen));

    // A failed ASSERT in the lambda leaves just the lambda; the test goes on to the checks below.
    Run([&](CMediaSelectDlg& screen) { ASSERT_TRUE(platform::PressControl(screen, c.button)); });

    // 123 is 7b in hexadecimal, so the last check makes sure that no value was stored under a name
    // spelled that way.
    EXPECT_EQ(PlayerValue("123"), c.autoPlayValue);
    EXPECT_EQ(PlayerValue("36"), c.fullScreenValue);
    // "123" and "36" are value names, not numbers.
    EXPECT_EQ(PlayerValue("0x7b"), std::nullopt);
}

// y and Y turn a setting on; an empty text, N and Yes leave it off, so the whole text has to match
// and not its first letter. Play2 writes 0 for both although both are configured on, which means
// it would also overwrite a 1 left by an earlier Play.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PlayerSettings,
    ::testing::Values(SettingsCase{"PlayBothOn", "y", "Y", CMediaSelectDlg::kPlay, 1, 1},
                      SettingsCase{"PlayOnlyFullScreen", "", "y", CMediaSelectDlg::kPlay, 0, 1},
                      SettingsCase{"PlayOtherTextIsOff", "Yes", "N", CMediaSelectDlg::kPlay, 0, 0},
                      SettingsCase{"Play2AlwaysOff", "Y", "Y", CMediaSelectDlg::kPlay2, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaSelect, Play2StartsThePlayerWithoutAListAndStaysOpen)
{
    PutRecorder(device, kPlayer);
    Movies({QStringLiteral("a.avi")});
    Run([&](CMediaSelectDlg& screen) {
        ASSERT_TRUE(platform::PressControl(screen, CMediaSelectDlg::kPlay2));
        EXPECT_TRUE(screen.isVisible());
    });
    // An empty list means that the player ran without arguments: the recorder's file is then
    // empty, splitting it gives one empty line, and ArgumentsOf drops that line. Had the player
    // not run, the result would be nullopt, which does not equal an empty list.
    EXPECT_EQ(ArgumentsOf(device, kPlayer), QStringList{});
    EXPECT_TRUE(messages.shown.empty());
    // a.avi is ticked when the screen opens, yet Play2 writes no list.
    EXPECT_TRUE(device.read(kPlayList).isEmpty());
}

// The expected names are given as bytes and not converted by the test, so an error in the
// conversion cannot hide by appearing on both sides.
struct PlayListBytesCase {
    const char* name;
    const char* program; // the program's device path: its storage root
    int ansiCodePage;
    const char* folder;
    QByteArray slot2; // the names in slots 2 and 5, as the file must hold them
    QByteArray slot5;
};

// Starts from a bare TestWithParam, so the test body has to provide what MediaSelect sets up
// elsewhere: device, recorder, clock, store, screen size and return rectangle. The store gets no
// MoviePlayer setting, hence the notice at the end.
class PlayListFile : public ::testing::TestWithParam<PlayListBytesCase> {};

TEST_P(PlayListFile, TicksOfSlotsTwoAndFiveInTheCodePageOfTheStorageRoot)
{
    const PlayListBytesCase& c = GetParam();
    // Two arg() calls in turn: the program path fills the first marker, then the code page fills
    // the second.
    TempDevice device(QStringLiteral("[Device]\nProgram=%1\nAnsiCodePage=%2\n").arg(Q(c.program)).arg(c.ansiCodePage));
    MessageRecorder messages;
    ManualClock clock;
    CIniStore store;
    SetScreenSize(800, 480);
    SetReturnRect(QRect(776, 8, 21, 21));
    const QString folder = Q(c.folder);
    // The first letters a to f fix the order, so the two names with Korean letters are in slots 2
    // and 5.
    for (const char* name : {"a.avi", "b 밤길.avi", "c.mkv", "d.wmv", "e 노래.mp3", "f.ogg"})
        device.write(folder + QLatin1Char('\\') + Q(name), "");

    platform::ScopedModalDriver driver([&](CDialog& dialog) {
        auto& screen = static_cast<CMediaSelectDlg&>(dialog);
        // Slots open ticked, so pressing 1, 3, 4 and 6 unticks them and leaves 2 and 5; slots 7 to
        // 10 have no file.
        for (int slot : {1, 3, 4, 6})
            ASSERT_TRUE(platform::PressControl(screen, CMediaSelectDlg::kFirstSlot + slot - 1));
        ASSERT_TRUE(platform::PressControl(screen, CMediaSelectDlg::kPlay));
        // The missing player leaves the screen open after Play, so it has to be ended here.
        screen.EndDialog(0);
    });
    CMediaSelectDlg(store).DoModal();

    // Entries are numbered in a row, File1 and File2, not by their slots 2 and 5.
    EXPECT_EQ(device.read(folder + QStringLiteral("\\playlist.pls")),
              "[playlist]\r\nFile1=" + c.slot2 + "\r\nFile2=" + c.slot5 + "\r\nNumberOfEntries=2\r\nVersion=2\r\n");
    // The player is not there: the notice comes after the list was written.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Q("환경설정에서 동영상 플레이어를 지정하세요."));
}

// The same two names in two encodings. A Korean syllable takes two bytes in code page 949 and
// three in UTF-8 (65001), so the bytes show which one was used. Under the root \Storage Card the
// configured page holds; under \저장 카드 and \STORAGE CARD it is 949 although 65001 is configured.
INSTANTIATE_TEST_SUITE_P(
    CodePages, PlayListFile,
    ::testing::Values(
        PlayListBytesCase{"StorageCardAnsi949", "\\Storage Card\\VornDek\\VornDek.exe", 949,
                          "\\Storage Card\\영화파일", QByteArray::fromHex("6220b9e3b1e62e617669"),
                          QByteArray::fromHex("6520b3ebb7a12e6d7033")},
        PlayListBytesCase{"StorageCardAnsiUtf8", "\\Storage Card\\VornDek\\VornDek.exe", 65001,
                          "\\Storage Card\\영화파일", QByteArray::fromHex("6220ebb0a4eab8b82e617669"),
                          QByteArray::fromHex("6520eb85b8eb9e982e6d7033")},
        // Any other storage root: code page 949, whatever the ANSI one is.
        PlayListBytesCase{"KoreanCardFolder", "\\저장 카드\\VornDek\\VornDek.exe", 65001, "\\저장 카드\\영화파일",
                          QByteArray::fromHex("6220b9e3b1e62e617669"), QByteArray::fromHex("6520b3ebb7a12e6d7033")},
        // "Exactly": another spelling of the card is another root.
        PlayListBytesCase{"StorageCardOtherCase", "\\STORAGE CARD\\VornDek\\VornDek.exe", 65001,
                          "\\Storage Card\\영화파일", QByteArray::fromHex("6220b9e3b1e62e617669"),
                          QByteArray::fromHex("6520b3ebb7a12e6d7033")}),
    [](const auto& info) { return std::string(info.param.name); });

// Names the play list's code page cannot hold, or holds only in another
// form, beside names it holds: they are left out and said, and every entry
// written names a file of the movie folder.
struct LeftOutCase {
    // The two lists need not be in the order of the screen; the test brings the names into the
    // order of Files() before it compares them.
    const char* name;
    int ansiCodePage;
    QStringList played;
    QStringList leftOut;
};

class PlayListNames : public MediaSelect, public ::testing::WithParamInterface<LeftOutCase> {
protected:
    // gtest sets the parameter before it builds the fixture, so GetParam() can already be used
    // here, where the code page has to go into the device's profile.
    PlayListNames()
        : MediaSelect(QStringLiteral("[Device]\nProgram=\\Storage Card\\VornDek\\VornDek.exe\nAnsiCodePage=%1\n")
                          .arg(GetParam().ansiCodePage))
    {
    }
};

TEST_P(PlayListNames, NamesThatDoNotReadBackAreLeftOutAndSaid)
{
    const LeftOutCase& c = GetParam();
    PutRecorder(device, kPlayer);
    Movies(c.played + c.leftOut);
    QStringList files, played, leftOut;
    Run([&](CMediaSelectDlg& screen) {
        // Copied out while the screen exists; it is gone when Run returns.
        files = screen.Files();
        ASSERT_TRUE(platform::PressControl(screen, CMediaSelectDlg::kPlay));
        EXPECT_EQ(screen.isVisible(), c.played.isEmpty()) << "nothing left to play: the screen stays";
    });
    // Both the notice and the play list follow the order of Files(), so the expected names are
    // split into two lists in that order.
    for (const QString& name : files)
        (c.played.contains(name) ? played : leftOut) << name;

    // One notice names the files left out together, and there is none when the code page holds
    // every name. With nothing left to play there is still just this one, not a second about an
    // empty selection.
    ASSERT_EQ(messages.shown.size(), leftOut.isEmpty() ? 0u : 1u);
    if (!leftOut.isEmpty()) {
        EXPECT_EQ(messages.shown[0].text,
                  leftOut.join(QLatin1Char('\n')) + Q("\n위 파일은 이름에 재생목록에 쓸 수 없는 글자가 있어 재생목록에서 뺐습니다."));
        EXPECT_EQ(messages.shown[0].caption, Q("알림"));
        EXPECT_EQ(messages.shown[0].icon, MsgIcon::Information);
    }
    // With no name left the list must not even exist as an empty file, and there is no player
    // start to check.
    if (played.isEmpty()) {
        EXPECT_FALSE(QFile::exists(device.host(kPlayList)));
        return;
    }
    // Read as the player reads it, every entry is a file of the folder.
    const QString list = platform::codepage::Decode(device.read(kPlayList), c.ansiCodePage);
    // The decoded bytes must give the very text built from the original names. A replacement
    // character, or a composed letter in place of two jamo, would make a difference here.
    EXPECT_EQ(list, PlayListText(played));
    for (const QString& name : played)
        EXPECT_TRUE(platform::fs::OpenForReading(kMovies + QLatin1Char('\\') + name)) << name.toStdString();
    EXPECT_EQ(ArgumentsOf(device, kPlayer), QStringList{device.host(kPlayList)});
}

// 가 and 나 of conjoining jamo, as a PC system writes them to a card; 나 has
// a composed twin in the folder, 가 has none.
const QString kDecomposedGa = QString::fromUtf16(u"\u1100\u1161.mp3");
// Written to code page 949 as the composed letter, this name would read back as 나.mp3 and open the
// other file, so it has to be left out and not converted.
const QString kDecomposedNa = QString::fromUtf16(u"\u1102\u1161.mp3");

// In 949 the Korean names stay while é, the emoji and both jamo names go. In 1252 é stays and the
// Korean names go. 65001 holds all four of its names, so no notice is shown. NothingLeft949 has no
// file to play, the case in which the screen stays open.
INSTANTIATE_TEST_SUITE_P(
    CodePages, PlayListNames,
    ::testing::Values(
        LeftOutCase{"Korean949", 949, {Q("노래.mp3"), Q("나.mp3"), Q("song.avi")},
                    {Q("café.mp3"), Q("🎵.mp3"), kDecomposedGa, kDecomposedNa}},
        LeftOutCase{"Western1252", 1252, {Q("café.mp3"), Q("song.avi")}, {Q("노래.mp3"), Q("🎵.mp3"), kDecomposedGa}},
        LeftOutCase{"NothingLeft949", 949, {}, {Q("café.mp3"), Q("🎵.mp3")}},
        LeftOutCase{"Utf8HoldsThemAll", 65001, {Q("노래.mp3"), Q("café.mp3"), Q("🎵.mp3"), kDecomposedGa}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaSelect, ListLongerThan2048BytesIsWrittenWhole)
{
    PutRecorder(device, kPlayer);
    QStringList names;
    // Names of 204 characters, each a run of one letter from a to j, so they list in that order.
    // An entry takes File1=, the name and CR LF, 212 bytes, one more for File10=, and with the
    // other lines the list comes to 2164 bytes, just past 2048.
    for (int i = 0; i < 10; ++i)
        names << QString(200, QLatin1Char('a' + i)) + QStringLiteral(".avi");
    Movies(names);
    Run([&](CMediaSelectDlg& screen) { ASSERT_TRUE(platform::PressControl(screen, CMediaSelectDlg::kPlay)); });
    const QByteArray written = device.read(kPlayList);
    EXPECT_GT(written.size(), 2048);
    // The names are plain ASCII, so one byte for a character is right whichever code page is used.
    EXPECT_EQ(written, PlayListText(names).toLatin1());
}

TEST_F(MediaSelect, PlayListThatCannotBeWrittenIsReportedAndNothingStarts)
{
    PutRecorder(device, kPlayer);
    Movies({QStringLiteral("a.avi")});
    device.mkdir(kPlayList); // a folder stands where the file must go
    Run([&](CMediaSelectDlg& screen) {
        ASSERT_TRUE(platform::PressControl(screen, CMediaSelectDlg::kPlay));
        EXPECT_TRUE(screen.isVisible());
    });
    ASSERT_EQ(messages.shown.size(), 1u);
    // The message gives the path as the device knows it, not the host path that the player
    // receives.
    EXPECT_EQ(messages.shown[0].text, kPlayList + Q("를 열수 없습니다."));
    EXPECT_EQ(messages.shown[0].caption, Q("에러"));
    EXPECT_EQ(messages.shown[0].icon, MsgIcon::Information);
    // The list is written before the registry values and the start, so its failure leaves both
    // undone.
    EXPECT_EQ(PlayerValue("123"), std::nullopt);
    EXPECT_FALSE(QFile::exists(device.host(kPlayer) + QStringLiteral(".args")));
}

TEST_F(MediaSelect, MissingPlayerGivesTheNoticeOnPlayAndPlay2)
{
    store.Set(QStringLiteral("Media"), QStringLiteral("MoviePlayer"), QString()); // the built-in place
    Movies({QStringLiteral("a.avi")});
    const QDateTime before = clock.LocalNow();
    Run([&](CMediaSelectDlg& screen) {
        ASSERT_TRUE(platform::PressControl(screen, CMediaSelectDlg::kPlay));
        EXPECT_TRUE(screen.isVisible());
        ASSERT_TRUE(platform::PressControl(screen, CMediaSelectDlg::kPlay2));
        EXPECT_TRUE(screen.isVisible());
    });
    // One notice for each press; the second press is possible because the first left the screen
    // open.
    ASSERT_EQ(messages.shown.size(), 2u);
    for (const platform::MessageRequest& shown : messages.shown) {
        EXPECT_EQ(shown.text, Q("환경설정에서 동영상 플레이어를 지정하세요."));
        EXPECT_EQ(shown.caption, Q("알림"));
        EXPECT_EQ(shown.icon, MsgIcon::Exclamation);
    }
    EXPECT_FALSE(device.read(kPlayList).isEmpty()); // written before the player was looked for
    // No time has passed on the clock: the wait of three seconds does not follow a start that
    // failed.
    EXPECT_EQ(before.msecsTo(clock.LocalNow()), 0);
}

// --- layout ---------------------------------------------------------------

struct LayoutCase {
    const char* name;
    QSize screen;
    QRect returnRect;
    QSize play;
    QRect expectedPlay, expectedPlay2, firstSlot, lastSlot;
};

TEST(MediaLayout, FractionsOfTheScreenForBothScreenClasses)
{
    // At 800 x 480 the rows step by 43 from 24, so the tenth is at 24 + 9 x 43 = 411, and the
    // width 689 leaves 24 px on either side up to the buttons at 737. At 320 x 240 they step by
    // 21, 12 + 9 x 21 = 201, with 9 px at the sides.
    const LayoutCase cases[] = {
        // Large: rows 43 apart, 38 high (a gap between rows).
        {"800x480", {800, 480}, {776, 8, 21, 21}, {60, 54}, {737, 178, 60, 54}, {737, 246, 60, 54},
         {24, 24, 689, 38}, {24, 411, 689, 38}},
        // Small: rows touch.
        {"320x240", {320, 240}, {300, 4, 16, 16}, {30, 27}, {286, 89, 30, 27}, {286, 123, 30, 27},
         {9, 12, 268, 21}, {9, 201, 268, 21}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Called without a finger size, so the ten rows stay in one column however low they are.
        const MediaSelectLayout layout = LayOutMediaSelect(c.screen.width(), c.screen.height(), c.returnRect, c.play);
        EXPECT_EQ(layout.returnButton, c.returnRect);
        EXPECT_EQ(layout.play, c.expectedPlay);
        EXPECT_EQ(layout.play2, c.expectedPlay2);
        EXPECT_EQ(layout.checkSlots.front(), c.firstSlot);
        EXPECT_EQ(layout.checkSlots.back(), c.lastSlot);
    }
}

TEST(MediaLayout, TenRowsTooLowForAFingerBecomeTwoColumnsOfFive)
{
    // Two former rows make one new row: at 480 x 272 the step goes from 24 to 48, at 800 x 480
    // from 43 to 86 with the height going from 38 to 76. The second column starts one margin after
    // the first: 14 + 203 + 14 = 231 and 24 + 332 + 24 = 380.
    const struct {
        const char* name;
        QSize screen;
        QRect returnRect;
        QSize play;
        int touch;
        QRect first, fifth, sixth, tenth;
    } cases[] = {
        // Ten rows 24 px apart, a finger 36 px: rows 48 apart, touching.
        {"480x272", {480, 272}, {467, 4, 11, 11}, {30, 27}, 36, {14, 13, 203, 48}, {14, 205, 203, 48},
         {231, 13, 203, 48}, {231, 205, 203, 48}},
        // Rows 86 apart, 76 high: the gap between rows stays.
        {"800x480", {800, 480}, {776, 8, 21, 21}, {60, 54}, 48, {24, 24, 332, 76}, {24, 368, 332, 76},
         {380, 24, 332, 76}, {380, 368, 332, 76}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MediaSelectLayout layout =
            LayOutMediaSelect(c.screen.width(), c.screen.height(), c.returnRect, c.play, c.touch);
        // Slots run down the left column and then the right one, so index 4 is the last on the
        // left and index 5 the first on the right.
        EXPECT_EQ(layout.checkSlots[0], c.first);
        EXPECT_EQ(layout.checkSlots[4], c.fifth);
        EXPECT_EQ(layout.checkSlots[5], c.sixth);
        EXPECT_EQ(layout.checkSlots[9], c.tenth);
        for (const QRect& slot : layout.checkSlots) {
            EXPECT_GE(slot.height(), c.touch);
            EXPECT_LT(slot.right(), layout.play.left()) << "clear of the play buttons";
            // bottom() is the last row of pixels inside the slot, so the limit is the screen
            // height less one.
            EXPECT_LE(slot.bottom(), c.screen.height() - 1);
        }
        // A finger the ten rows can hold keeps them.
        EXPECT_EQ(LayOutMediaSelect(c.screen.width(), c.screen.height(), c.returnRect, c.play, 1).checkSlots,
                  LayOutMediaSelect(c.screen.width(), c.screen.height(), c.returnRect, c.play).checkSlots);
    }
}

TEST_F(MediaSelect, ScreenCoversTheScreenAndPlacesItsControls)
{
    Run([&](CMediaSelectDlg& screen) {
        // The layout test gives the same slot places for this screen with a finger of 48 px; here
        // they are read off the controls, which shows that the screen applies them.
        EXPECT_EQ(screen.geometry(), QRect(0, 0, 800, 480));
        EXPECT_EQ(screen.Control(CMediaSelectDlg::kReturn).geometry(), QRect(776, 8, 21, 21));
        EXPECT_EQ(screen.Control(CMediaSelectDlg::kPlay).geometry(), QRect(737, 178, 60, 54));
        EXPECT_EQ(screen.Control(CMediaSelectDlg::kPlay2).geometry(), QRect(737, 246, 60, 54));
        // Ten rows 43 px apart are too low for a finger: two columns of five.
        EXPECT_EQ(screen.Control(CMediaSelectDlg::kFirstSlot).geometry(), QRect(24, 24, 332, 76));
        // Slot ten, at the foot of the right column: 24 + 4 x 86 = 368.
        EXPECT_EQ(screen.Control(CMediaSelectDlg::kFirstSlot + 9).geometry(), QRect(380, 368, 332, 76));
        // A point above the first row, which begins at 24, and left of the return button at 776,
        // so it shows the white ground of the screen.
        EXPECT_EQ(screen.grab().toImage().pixel(400, 5), qRgb(255, 255, 255));
    });
}

} // namespace
