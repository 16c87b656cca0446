/*
 * Exercises the configuration store from outside, by bytes on disk and by the calls a program
 * makes on it. A file test builds a temporary device first, because its profile supplies the
 * storage root and code page that loading, saving and macro expansion depend on; it then writes a
 * file, loads it, looks up or sets values, saves, and compares the bytes read back. Tables of
 * rules run through parameterised suites on a shared fixture layer that records message boxes. The
 * early groups pin down reading, lookup, folders and value parsing, the later ones what a save
 * must keep, refuse or leave out.
 */
#include "core/IniStore.h"

#include "platform/CodePage.h"
#include "platform/DeviceFs.h"
#include "toolkit/MessageBox.h"

#include "TempDevice.h"
#include "test_ini_entries.h"

#include <QDir>
#include <QFile>
#include <QWidget>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

// Readable values in failure messages.
static void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"' << bytes.toPercentEncoding(" []=;,.!?%\\").toStdString() << '"';
}
// GoogleTest finds PrintTo by argument-dependent lookup, so this overload has to stand in the
// global namespace, where QString is declared.
static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The settings path that FolderPath derives from the program path below, so tests load and save
// where the program itself would.
const QString kIni = QStringLiteral("\\Storage Card\\VornDek\\VornDek.ini");

// Text of a device profile. The program path decides the storage root and the folders, the number
// the ANSI code page. The second arg call runs over the result of the first, so the program path
// must hold no percent sign followed by a digit.
QString Profile(const QString& program, int ansiCodePage = 949)
{
    return QStringLiteral("[Device]\nProgram=%1\nAnsiCodePage=%2\n").arg(program).arg(ansiCodePage);
}

const QString kOnStorageCard = Profile(QStringLiteral("\\Storage Card\\VornDek\\VornDek.exe"));

// A device whose program runs from the storage card, with its folder made.
struct CardDevice : TempDevice {
    // The folder has to exist before a save, which fails in a missing folder, as the FolderMissing
    // case further down shows.
    CardDevice() : TempDevice(kOnStorageCard) { mkdir("\\Storage Card\\VornDek"); }
};

// Loads bytes as the configuration file and saves the store back; the saved
// text shows every entry and section the store kept, in order.
QByteArray LoadAndSave(const CardDevice& device, const QByteArray& bytes, const platform::MessageRecorder& messages)
{
    // The bytes go in unchanged, so a test controls line ends, NULs and invalid characters
    // exactly.
    device.write(kIni, bytes);
    CIniStore store;
    store.Load(nullptr, kIni);
    // Saved under another name, so the result cannot be the input file left untouched by mistake.
    const QString out = QStringLiteral("\\out.ini");
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and this function
    // returns the bytes.
    EXPECT_TRUE(store.Save(nullptr, out));
    EXPECT_TRUE(messages.shown.empty());
    return device.read(out);
}

// Every test keeps its message boxes: none may reach the screen.
template <typename Base>
class Recorded : public Base {
protected:
    // Base is Test or TestWithParam, so plain and parameterised tests share this layer. GoogleTest
    // builds a new fixture object for each test, which gives each one its own recorder.
    platform::MessageRecorder messages;
};
using IniStore = Recorded<::testing::Test>;

// When the file does not open, the failure is recorded and an empty array is returned; the test
// goes on with no data, so look at this failure first.
QByteArray Fixture(const QString& name)
{
    QFile file(FixtureDir() + QStringLiteral("/core/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Lowers the file size limit for its lifetime, with SIGXFSZ at its default
// action, which ends the program unless the save ignores it.
class FileSizeLimit {
public:
    // Lowers the soft limit alone. The hard limit is copied from the saved values, so the
    // destructor can raise the soft limit again without special rights.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // The call returns the handler it replaces, which is kept for the destructor.
        previousHandler_ = signal(SIGXFSZ, SIG_DFL);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Limit and signal action belong to the whole process, so they must be restored before
    // anything else writes a large file. Keep the object in a small block around the one call
    // under test.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    sighandler_t previousHandler_ = SIG_DFL;
};

// Values are printed percent-encoded, so a byte such as FF shows as %FF and two entries that look
// alike on the screen can be told apart.
void PrintTo(const IniEntries& entries, std::ostream* os)
{
    for (const auto& [section, list] : entries) {
        *os << "\n[" << section.toStdString() << "]";
        for (const auto& [key, value] : list)
            *os << " " << key.toStdString() << "=" << value.toPercentEncoding(" []=;,.\\").toStdString();
    }
}

} // namespace

// ---- reading rules ---------------------------------------------------------

struct ParseCase {
    // Becomes part of the test name through the lambda at the end of the list, so it has to be
    // unique and made of letters, digits or underscores.
    const char* name;
    // A plain literal converts only up to its first NUL, so the NUL case passes its length
    // explicitly.
    QByteArray input;
    QByteArray saved; // the store's content written back
};

class IniParse : public Recorded<::testing::TestWithParam<ParseCase>> {};

// The saved bytes are compared, not single lookups, so an entry that is lost, added or moved fails
// the case too.
TEST_P(IniParse, KeepsWhatTheReadingRulesAccept)
{
    CardDevice device;
    EXPECT_EQ(LoadAndSave(device, GetParam().input, messages), GetParam().saved);
}

// Each saved section ends with an empty line, hence the closing CR LF CR LF in the expected texts.
// A header loses its first and last character unseen: "[Main] " with a trailing blank becomes
// "Main]", which the save puts in brackets again as "[Main]]". After an empty header the entries
// belong to no section and are dropped until the next named one.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniParse,
    ::testing::Values(
        // A file without any CR LF comes from a system that ends lines with LF.
        ParseCase{"LfEndsLinesInAFileWithoutCrLf", "[Main]\nAutoRun=NAVI\nX=1\n",
                  "[Main]\r\nAutoRun=NAVI\r\nX=1\r\n\r\n"},
        ParseCase{"LoneLfInACrLfFileDoesNotEndALine", "[Main]\r\nA=1\nB=2\r\nC=3\r\n",
                  "[Main]\r\nA=1\nB=2\r\nC=3\r\n\r\n"},
        ParseCase{"LoneCrStaysInTheValue", "[Main]\r\nA=x\ry\r\n", "[Main]\r\nA=x\ry\r\n\r\n"},
        ParseCase{"BlanksAroundKeyAndValueAreTrimmed", "[Main]\r\n  AutoRun = NAVI \r\n",
                  "[Main]\r\nAutoRun=NAVI\r\n\r\n"},
        ParseCase{"LastLineNeedsNoLineEnd", "[Main]\r\nA=1", "[Main]\r\nA=1\r\n\r\n"},
        ParseCase{"HeaderIsTrimmedInside", "[ Main ]\r\nA=1\r\n", "[Main]\r\nA=1\r\n\r\n"},
        ParseCase{"HeaderLosesItsLastCharacterWhateverItIs", "[Main] \r\nA=1\r\n", "[Main]]\r\nA=1\r\n\r\n"},
        ParseCase{"EmptyHeaderStopsTheSection", "[Main]\r\nA=1\r\n[]\r\nB=2\r\n[\r\nC=3\r\n",
                  "[Main]\r\nA=1\r\n\r\n"},
        ParseCase{"EntriesBeforeTheFirstHeaderAreIgnored", "A=1\r\n[Main]\r\nB=2\r\n", "[Main]\r\nB=2\r\n\r\n"},
        ParseCase{"LinesWithoutEqualsAreIgnored", "[Main]\r\njunk\r\n\r\nB=2\r\n", "[Main]\r\nB=2\r\n\r\n"},
        ParseCase{"SemicolonIsNoComment", "[Main]\r\n;Note=1\r\n", "[Main]\r\n;Note=1\r\n\r\n"},
        ParseCase{"EmptyKeyAndEmptyValue", "[Main]\r\n=v\r\nk=\r\n", "[Main]\r\n=v\r\nk=\r\n\r\n"},
        ParseCase{"ValueSplitsAtTheFirstEquals", "[Main]\r\nA=b=c\r\n", "[Main]\r\nA=b=c\r\n\r\n"},
        // What follows a NUL is no setting, but a save gives it back after the settings.
        ParseCase{"NulEndsTheText", QByteArray("[Main]\r\nA=1\r\n\0B=2\r\n", 18),
                  QByteArray("[Main]\r\nA=1\r\n\r\n\0B=2\r\n", 20)},
        ParseCase{"SectionWithoutEntriesIsNotKept", "[Empty]\r\n[Main]\r\nA=1\r\n", "[Main]\r\nA=1\r\n\r\n"},
        ParseCase{"MainAndMAINAreOneSectionInLoadingOrder",
                  "[main]\r\nA=1\r\n[Other]\r\nO=1\r\n[MAIN]\r\nB=2\r\n",
                  "[main]\r\nA=1\r\nB=2\r\n\r\n[Other]\r\nO=1\r\n\r\n"},
        ParseCase{"DuplicateKeysAreAllKept", "[Main]\r\nKey=1\r\nKEY=2\r\n", "[Main]\r\nKey=1\r\nKEY=2\r\n\r\n"},
        ParseCase{"EmptyFile", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected strings are Unicode, so they match only if the load decodes the bytes with code
// page 949, which the profile of CardDevice names.
TEST_F(IniStore, ReadsKoreanValuesInCodePage949)
{
    CardDevice device;
    device.write(kIni, Fixture(QStringLiteral("korean-949.ini")));
    CIniStore store;
    store.Load(nullptr, kIni);

    EXPECT_TRUE(messages.shown.empty());
    // Neither name is spelt as it is elsewhere in these tests, since lookups ignore letter case.
    EXPECT_EQ(store.Get("main", "AUTORUN", "x"), "NAVI");
    EXPECT_EQ(store.Get("Skin", "SkinName", ""), QStringLiteral("기본 스킨"));
    EXPECT_EQ(store.Get("Etc", "Message", ""), QStringLiteral("안녕하세요, 운전자님!"));
    EXPECT_EQ(store.Get("Etc", "Title", ""), QStringLiteral("똠방각하")); // beyond EUC-KR
    EXPECT_EQ(store.Get("Etc", QStringLiteral(";메모"), ""), QStringLiteral("한글 키"));
    // The Korean storage-card folder is expanded while loading.
    EXPECT_EQ(store.Get("Navi", "Navigation", ""), QStringLiteral("\\Storage Card\\지도\\navi.exe"));
    // The six lookups above cover the whole fixture: one each in Main, Skin and Navi, and three in
    // Etc.
    EXPECT_EQ(store.EntryCount(), 6);
    EXPECT_EQ(store.SectionCount(), 4);
}

// The byte 81 starts a two-byte character in code page 949, and a CR follows it. If the decoder
// took that CR as the second byte, the line for A would not end there, and the next entry would be
// lost in its value.
TEST_F(IniStore, InvalidBytesDoNotStopTheRestOfTheFile)
{
    CardDevice device;
    // A lone lead byte before the line end, and a byte that is no character.
    device.write(kIni, "[Main]\r\nA=x\x81\r\nB=\xFF\r\nC=3\r\n");
    CIniStore store;
    store.Load(nullptr, kIni);
    // Only the "x" is compared; what the invalid byte decodes to is left open here.
    EXPECT_EQ(store.Get("Main", "A", "").left(1), "x");
    EXPECT_EQ(store.Get("Main", "C", ""), "3");
    // A, B and C are still three entries, so neither bad byte joined two lines or removed one.
    EXPECT_EQ(store.EntryCount(), 3);
}

TEST_F(IniStore, LoadReplacesTheWholeContent)
{
    CardDevice device;
    device.write(kIni, "[Main]\r\nA=1\r\n");
    device.write("\\second.ini", "[Other]\r\nB=2\r\n");
    CIniStore store;
    store.Load(nullptr, kIni);
    // The second load must drop Main altogether, not merge the files: one section remains, and A
    // falls back to the default.
    store.Load(nullptr, "\\second.ini");
    EXPECT_EQ(store.Get("Main", "A", "gone"), "gone");
    EXPECT_EQ(store.Get("Other", "B", ""), "2");
    EXPECT_EQ(store.SectionCount(), 1);
}

// ---- lookups and changes ---------------------------------------------------

TEST_F(IniStore, GetAndGetIntTellMissingFromEmpty)
{
    CardDevice device;
    device.write(kIni, "[Main]\r\nEmpty=\r\nDelay=10\r\n");
    CIniStore store;
    // A store that has loaded nothing answers with the default.
    EXPECT_EQ(store.Get("Main", "Delay", "never loaded"), "never loaded");
    store.Load(nullptr, kIni);
    // A key that is there with an empty value gives the empty value, not the default.
    EXPECT_EQ(store.Get("Main", "Empty", "default"), "");
    EXPECT_EQ(store.Get("Main", "Missing", "default"), "default");
    // GetInt differs from Get here: an empty value counts like a missing key and gives 30, not 0.
    EXPECT_EQ(store.GetInt("Main", "Empty", 30), 30);
    EXPECT_EQ(store.GetInt("Main", "Missing", 30), 30);
    EXPECT_EQ(store.GetInt("MAIN", "delay", 30), 10);
}

// Text that is not empty is converted as far as it goes: "12abc" gives 12, while "abc" and "- 3"
// give 0 and not the default 42. Numbers beyond the range of int stop at its limits.
TEST_F(IniStore, GetIntConvertsLikeTheCLibrary)
{
    CardDevice device;
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"12", 12}, {"  7", 7}, {"-5", -5}, {"+4", 4}, {"12abc", 12}, {"abc", 0}, {"- 3", 0},
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
    };
    for (const auto& c : cases) {
        CIniStore store;
        store.Set("Main", "N", c.text);
        EXPECT_EQ(store.GetInt("Main", "N", 42), c.expected) << c.text;
    }
}

// Both entries stay in the file, but lookups and changes reach the first. The second keeps its 2
// through the save.
TEST_F(IniStore, DuplicateKeysFirstWinsAndSetChangesTheFirst)
{
    CardDevice device;
    device.write(kIni, "[Main]\r\nKey=1\r\nKey=2\r\n");
    CIniStore store;
    store.Load(nullptr, kIni);
    EXPECT_EQ(store.Get("Main", "Key", ""), "1");
    // Found in other letters, the entry keeps the spelling from the file: the save writes "Key=3",
    // not "KEY=3".
    store.Set("MAIN", "KEY", "3");
    ASSERT_TRUE(store.Save(nullptr, kIni));
    EXPECT_EQ(device.read(kIni), "[Main]\r\nKey=3\r\nKey=2\r\n\r\n");
}

TEST_F(IniStore, NamesMatchWithoutRegardToCaseBeyondAscii)
{
    CardDevice device;
    // The Kelvin sign folds to "k", the long s to "s"; Greek and Cyrillic
    // letters, Korean and a Deseret letter (beyond 16 bits) fold as well.
    device.write(kIni, QStringLiteral("[Main]\r\nKey=ascii\r\nΣίσυφος=greek\r\nДом=cyrillic\r\n한글=korean\r\n"
                                      "\U00010400x=deseret\r\n[Sun]\r\nA=sun\r\n")
                           .toUtf8());
    CIniStore store;
    store.Load(nullptr, kIni);
    // The Greek name is asked for with both forms of the small sigma, which fold to one letter.
    // "Keys", "Ke" and "한국" guard against matching on a common beginning, and Sun/Key against
    // finding a key of another section.
    const struct {
        QString section;
        QString key;
        QString value;
    } cases[] = {
        {QStringLiteral("MAIN"), QStringLiteral("\u212Aey"), QStringLiteral("ascii")},
        {QStringLiteral("main"), QStringLiteral("kEY"), QStringLiteral("ascii")},
        {QStringLiteral("Main"), QStringLiteral("ΣΊΣΥΦΟΣ"), QStringLiteral("greek")},
        {QStringLiteral("Main"), QStringLiteral("σίσυφοσ"), QStringLiteral("greek")},
        {QStringLiteral("Main"), QStringLiteral("дОМ"), QStringLiteral("cyrillic")},
        {QStringLiteral("Main"), QStringLiteral("한글"), QStringLiteral("korean")},
        {QStringLiteral("Main"), QStringLiteral("\U00010428X"), QStringLiteral("deseret")},
        {QStringLiteral("\u017Fun"), QStringLiteral("a"), QStringLiteral("sun")},
        {QStringLiteral("Main"), QStringLiteral("Keys"), QStringLiteral("missing")},
        {QStringLiteral("Main"), QStringLiteral("Ke"), QStringLiteral("missing")},
        {QStringLiteral("Main"), QStringLiteral("한국"), QStringLiteral("missing")},
        {QStringLiteral("Sun"), QStringLiteral("Key"), QStringLiteral("missing")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(store.Get(c.section, c.key, QStringLiteral("missing")), c.value)
            << (c.section + QLatin1Char('/') + c.key).toStdString();
    // A section named in another case and with the long s is the same one.
    store.Set(QStringLiteral("\u017FUN"), QStringLiteral("B"), QStringLiteral("2"));
    EXPECT_EQ(store.SectionCount(), 2);
}

// The condition runs one way: names that compare equal must share a digest, while different names
// may share one too. If it broke, a search that sorts out names by digest would miss an entry that
// is there.
TEST(IniStoreNames, DigestKeepsTogetherEveryPairThatComparesEqual)
{
    // Every character beside each ASCII character and beside its own case
    // partners: where the names compare equal, the digests must agree.
    int pairsEqual = 0;
    const auto check = [&](const QString& a, const QString& b) {
        // Pairs that differ need no check, since a shared digest does not make two names equal.
        if (a.compare(b, Qt::CaseInsensitive) != 0)
            return;
        // Counted so that the end of the test can tell that comparisons really took place.
        ++pairsEqual;
        // ASSERT leaves only this lambda, not the test, so the loops go on to the next pair.
        ASSERT_EQ(CIniStore::NameDigest(a), CIniStore::NameDigest(b))
            << std::hex << "U+" << a.toUcs4().value(0) << " and U+" << b.toUcs4().value(0);
    };
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // A surrogate is half of a UTF-16 pair and no character on its own.
        if (QChar::isSurrogate(c))
            continue;
        const QString one = QString::fromUcs4(&c, 1);
        // A character without case is its own partner and so counts four times.
        for (const char32_t partner : {QChar::toLower(c), QChar::toUpper(c), QChar::toTitleCase(c), QChar::toCaseFolded(c)})
            check(one, QString::fromUcs4(&partner, 1));
        // Catches characters outside ASCII that fold into it, like the Kelvin sign and "k". ASCII
        // letters have met their partners above.
        if (c >= 0x80 && c < 0x10000) {
            for (char16_t ascii = 0; ascii < 0x80; ++ascii)
                check(one, QString(QChar(ascii)));
        }
    }
    // About 1.1 million characters with up to four equal partners each pass this bound easily; a
    // loop that compared nothing would fail it.
    EXPECT_GT(pairsEqual, 0x10FFFF);
}

// "main" finds the loaded [Main], so B goes to the end of that section, ahead of [Etc], although
// Skin was set first. Skin is new and comes last.
TEST_F(IniStore, SetAppendsNewKeysAfterTheirSectionAndNewSectionsLast)
{
    CardDevice device;
    device.write(kIni, "[Main]\r\nA=1\r\n[Etc]\r\nCalibrationData=1 2 3\r\n");
    CIniStore store;
    store.Load(nullptr, kIni);
    store.Set("Skin", "SkinName", "%STORAGE%\\kept");
    store.Set("main", "B", "2");
    ASSERT_TRUE(store.Save(nullptr, kIni));
    // Set stores the value unchanged: no macro expansion.
    EXPECT_EQ(device.read(kIni), "[Main]\r\nA=1\r\nB=2\r\n\r\n[Etc]\r\nCalibrationData=1 2 3\r\n\r\n"
                                 "[Skin]\r\nSkinName=%STORAGE%\\kept\r\n\r\n");
}

// ---- macros and folders ----------------------------------------------------

TEST_F(IniStore, LoadedMacrosAreSavedExpanded)
{
    // Expansion happens at load and the store holds the result, so a save replaces the macro in
    // the file with the folder of this device.
    CardDevice device;
    device.write(kIni, "[Navi]\r\nPath=\\%STORAGE%\\x.exe\r\n");
    CIniStore store;
    store.Load(nullptr, kIni);
    EXPECT_EQ(store.Get("Navi", "Path", ""), "\\Storage Card\\x.exe");
    ASSERT_TRUE(store.Save(nullptr, kIni));
    EXPECT_EQ(device.read(kIni), "[Navi]\r\nPath=\\Storage Card\\x.exe\r\n\r\n");
}

struct ExpandCase {
    const char* name;
    // Its first folder is the storage root that the macro stands for.
    QString program;
    QString text;
    QString expected;
};

// ExpandStorage is static and takes no store, so a device and a text are the whole setup.
class ExpandStorage : public Recorded<::testing::TestWithParam<ExpandCase>> {};

TEST_P(ExpandStorage, ReplacesTheStorageRoot)
{
    // Not used by name, but it has to be alive during the call, which takes the storage root from
    // its profile.
    TempDevice device(Profile(GetParam().program));
    EXPECT_EQ(CIniStore::ExpandStorage(GetParam().text), GetParam().expected);
}

const QString kCard = QStringLiteral("\\Storage Card\\VornDek\\VornDek.exe");
// The same layout under a root with a Korean name, which changes both macro expansion and the code
// page of a save.
const QString kKoreanCard = QStringLiteral("\\저장소 카드\\VornDek\\VornDek.exe");

// The macro stands for the root's name without a backslash: "\%STORAGE%\a" becomes "\Storage
// Card\a", and with a program in the root folder the name is empty, which leaves two backslashes
// before the "a". The Korean folder is replaced only at the start of the text and only with a
// backslash after it, so "\저장소 카드2\b" keeps its own folder.
INSTANTIATE_TEST_SUITE_P(
    Macros, ExpandStorage,
    ::testing::Values(
        ExpandCase{"Macro", kCard, "\\%STORAGE%\\Navi\\navi.exe", "\\Storage Card\\Navi\\navi.exe"},
        ExpandCase{"OnlyTheFirstMacro", kCard, "\\%STORAGE%\\%STORAGE%", "\\Storage Card\\%STORAGE%"},
        ExpandCase{"MacroIsCaseSensitive", kCard, "\\%storage%\\a", "\\%storage%\\a"},
        ExpandCase{"MacroUnderAnotherRoot", kKoreanCard, "\\%STORAGE%\\a", QStringLiteral("\\저장소 카드\\a")},
        ExpandCase{"KoreanFolder", kCard, QStringLiteral("\\저장소 카드\\Navi\\navi.exe"),
                   "\\Storage Card\\Navi\\navi.exe"},
        ExpandCase{"KoreanFolderNeedsAFurtherBackslash", kCard, QStringLiteral("\\저장소 카드"),
                   QStringLiteral("\\저장소 카드")},
        ExpandCase{"KoreanFolderOnlyAsTheFirstFolder", kCard, QStringLiteral("\\a\\저장소 카드\\b"),
                   QStringLiteral("\\a\\저장소 카드\\b")},
        ExpandCase{"KoreanFolderMustMatchExactly", kCard, QStringLiteral("\\저장소 카드2\\b"),
                   QStringLiteral("\\저장소 카드2\\b")},
        ExpandCase{"NoRootMacroBecomesEmpty", "\\VornDek.exe", "\\%STORAGE%\\a", "\\\\a"},
        ExpandCase{"PlainTextUnchanged", kCard, "NAVI", "NAVI"}),
    [](const auto& info) { return std::string(info.param.name); });

// One program path with the folders that must follow from it.
struct FolderCase {
    const char* name;
    QString program;
    // Expected for 100, 101, 102, 103, 104, 105, 200.
    QStringList expected;
};

class FolderLookup : public Recorded<::testing::TestWithParam<FolderCase>> {};

TEST_P(FolderLookup, DerivesFoldersFromTheProgramPath)
{
    TempDevice device(Profile(GetParam().program));
    // In the order of the expected lists; a new id needs its value at the same position in each
    // list.
    const int ids[] = {kFolderStorageRoot, kFolderProgram, kFolderData,          kFolderMusic,
                       kFolderMovie,       kFolderPicture, kFolderProgramSettings};
    for (size_t i = 0; i < std::size(ids); ++i)
        EXPECT_EQ(CIniStore::FolderPath(ids[i]), GetParam().expected[int(i)]) << ids[i];
    // Numbers next to the known range give an empty string, not a neighbouring folder.
    EXPECT_EQ(CIniStore::FolderPath(106), "");
    EXPECT_EQ(CIniStore::FolderPath(99), "");
}

// The settings file is the program path with its extension changed, so a path without a dot gives
// an empty string for it. For "\VornDek.exe" there is no folder to name, and the six folders are
// empty while the settings file is still "\VornDek.ini".
INSTANTIATE_TEST_SUITE_P(
    Programs, FolderLookup,
    ::testing::Values(
        FolderCase{"StorageCard", kCard,
                   {"\\Storage Card", "\\Storage Card\\VornDek", "\\Storage Card\\VornDek",
                    QStringLiteral("\\Storage Card\\음악파일"), QStringLiteral("\\Storage Card\\영화파일"),
                    QStringLiteral("\\Storage Card\\그림파일"), "\\Storage Card\\VornDek\\VornDek.ini"}},
        FolderCase{"RootFolder", "\\VornDek.exe", {"", "", "", "", "", "", "\\VornDek.ini"}},
        FolderCase{"NoDot", "\\Storage Card\\VornDek\\VornDek",
                   {"\\Storage Card", "\\Storage Card\\VornDek", "\\Storage Card\\VornDek",
                    QStringLiteral("\\Storage Card\\음악파일"), QStringLiteral("\\Storage Card\\영화파일"),
                    QStringLiteral("\\Storage Card\\그림파일"), ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// The block ends the first device before the second is made, so each group of lookups sees one
// profile. The first has no folder keys and shows the defaults.
TEST_F(IniStore, SpecialFoldersComeFromTheProfile)
{
    {
        TempDevice device;
        EXPECT_EQ(CIniStore::FolderPath(kFolderPrograms), "\\Windows\\Start Menu\\Programs");
        EXPECT_EQ(CIniStore::FolderPath(kFolderDesktop), "\\Windows\\Desktop");
        // An id that stands for no folder here gives an empty string.
        EXPECT_EQ(CIniStore::FolderPath(5), "");
    }
    TempDevice device("[Device]\nProgramsFolder=\\Menu\\Programs\nDesktopFolder=\\Desk\n");
    EXPECT_EQ(CIniStore::FolderPath(kFolderPrograms), "\\Menu\\Programs");
    EXPECT_EQ(CIniStore::FolderPath(kFolderDesktop), "\\Desk");
}

// Names on the device match without regard to letter case, even when the host's file system tells
// them apart. A folder counts as existing, and a pattern needs at least one match: there is an
// .ini file, but no .bmp.
TEST_F(IniStore, ExistsAcceptsPathsAndPatterns)
{
    CardDevice device;
    device.write("\\Storage Card\\VornDek\\Skin\\Default\\skin800x480.ini", "");
    EXPECT_TRUE(CIniStore::Exists("\\storage card\\vorndek\\skin\\default\\SKIN800X480.INI"));
    EXPECT_TRUE(CIniStore::Exists("\\Storage Card\\VornDek\\Skin\\Default\\*.ini"));
    EXPECT_TRUE(CIniStore::Exists("\\Storage Card\\VornDek\\Skin"));
    EXPECT_FALSE(CIniStore::Exists("\\Storage Card\\VornDek\\Skin\\Default\\*.bmp"));
    EXPECT_FALSE(CIniStore::Exists("\\Storage Card\\missing.ini"));
}

// ---- value parsers ---------------------------------------------------------

TEST_F(IniStore, ParseColourAcceptsOnlyThreeDigitFields)
{
    // The top byte is set, which the three parsed fields cannot reach, so the default cannot be
    // mistaken for a colour from the text.
    const quint32 kDefault = 0xFF000000;
    // Red is the lowest byte, then green, then blue: "0,128,255" is 128 * 256 + 255 * 65536 =
    // 16744448. Each field keeps its low byte, so 300 becomes 44 and "256,257,258" becomes 0, 1,
    // 2. A blank, a sign, an empty field or a wrong count of fields gives the default.
    const struct {
        const char* text;
        quint32 expected;
    } cases[] = {
        {"255,0,0", 255},           {"0,0,255", 0xFF0000},      {"0,128,255", 16744448}, {"300,0,0", 44},
        {"256,257,258", 0x020100}, {"99999999999999999999,0,0", 255},
        {"255, 0, 0", kDefault},   {"-1,0,0", kDefault},       {"Auto", kDefault},      {"1,2,3,4", kDefault},
        {"1,2", kDefault},         {",2,3", kDefault},         {"1,2,", kDefault},      {"", kDefault},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CIniStore::ParseColour(c.text, kDefault), c.expected) << c.text;
}

// The pair is taken or refused as a whole: "1," gives 7 and 8, not 1 and 8. Blanks and signs are
// refused as well.
TEST_F(IniStore, ParsePairAcceptsOnlyTwoDigitFields)
{
    const struct {
        const char* text;
        std::pair<int, int> expected;
    } cases[] = {
        {"120,45", {120, 45}}, {"0,0", {0, 0}},       {"120", {7, 8}},   {"-5,3", {7, 8}},
        {"1,", {7, 8}},        {",1", {7, 8}},        {"1,2,3", {7, 8}}, {" 1,2", {7, 8}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CIniStore::ParsePair(c.text, 7, 8), c.expected) << c.text;
}

TEST_F(IniStore, IsDigits)
{
    // Empty text passes, as it holds no other character. A caller that needs a number has to test
    // for empty itself.
    EXPECT_TRUE(CIniStore::IsDigits(""));
    EXPECT_TRUE(CIniStore::IsDigits("0123456789"));
    EXPECT_FALSE(CIniStore::IsDigits("12a"));
    EXPECT_FALSE(CIniStore::IsDigits("-1"));
    EXPECT_FALSE(CIniStore::IsDigits(QStringLiteral("１２"))); // full-width digits are not "0" to "9"
}

// ---- saving ----------------------------------------------------------------

struct CodePageCase {
    const char* name;
    QString program;
    int ansiCodePage;
    // Written byte by byte, since the source file holds the Korean text in another encoding.
    QByteArray expected; // encoding of "[Etc]\r\nText=한글 é\r\n\r\n"
};

class SaveCodePage : public Recorded<::testing::TestWithParam<CodePageCase>> {};

// The store has loaded no file whose encoding it could keep, so the storage root and the ANSI code
// page decide.
TEST_P(SaveCodePage, FollowsTheStorageRoot)
{
    TempDevice device(Profile(GetParam().program, GetParam().ansiCodePage));
    CIniStore store;
    store.Set("Etc", "Text", QStringLiteral("한글 é"));
    ASSERT_TRUE(store.Save(nullptr, "\\out.ini"));
    EXPECT_EQ(device.read("\\out.ini"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Roots, SaveCodePage,
    ::testing::Values(
        // In code page 949 한 is C7 D1 and 글 is B1 DB, and é has no place.
        CodePageCase{"StorageCardUsesTheAnsiCodePage", kCard, 1252, "[Etc]\r\nText=?? \xE9\r\n\r\n"},
        CodePageCase{"KoreanStorageCardUses949", kKoreanCard, 1252, "[Etc]\r\nText=\xC7\xD1\xB1\xDB ?\r\n\r\n"},
        CodePageCase{"RootComparedWithLetterCase", "\\STORAGE CARD\\VornDek\\VornDek.exe", 1252,
                     "[Etc]\r\nText=\xC7\xD1\xB1\xDB ?\r\n\r\n"},
        CodePageCase{"StorageCardWith949", kCard, 949, "[Etc]\r\nText=\xC7\xD1\xB1\xDB ?\r\n\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Loading goes by the ANSI code page, here 1252, although a save under this Korean root would
// write 949. In 1252 the byte E9 is é.
TEST_F(IniStore, LoadDecodesWithTheAnsiCodePage)
{
    TempDevice device(Profile(kKoreanCard, 1252));
    device.write(kIni, "[Etc]\r\nText=caf\xE9\r\n");
    CIniStore store;
    store.Load(nullptr, kIni);
    EXPECT_EQ(store.Get("Etc", "Text", ""), QStringLiteral("café"));
}

// Code page 949 has a place for the finished syllable 한, C7 D1, but not for the conjoining jamo,
// so they must be composed before they are encoded.
TEST_F(IniStore, SaveComposesDecomposedHangul)
{
    CardDevice device;
    CIniStore store;
    // 한 as its three conjoining jamo.
    store.Set("Etc", "Text", QString::fromUtf16(u"\u1112\u1161\u11AB"));
    ASSERT_TRUE(store.Save(nullptr, kIni));
    EXPECT_EQ(device.read(kIni), "[Etc]\r\nText=\xC7\xD1\r\n\r\n");
}

TEST_F(IniStore, KoreanFileRoundTripsByteForByte)
{
    CardDevice device;
    // The first pass brings the fixture into the form a save writes, with empty lines after
    // sections and the Korean folder expanded. Only that form can be expected to come back
    // unchanged.
    const QByteArray canonical = LoadAndSave(device, Fixture(QStringLiteral("korean-949.ini")), messages);
    EXPECT_EQ(LoadAndSave(device, canonical, messages), canonical);
    // The second byte, 63, is also the ASCII letter "c", so code that works byte by byte could
    // take this character apart.
    EXPECT_TRUE(canonical.contains("\x8C\x63")) << "똠 in code page 949"; // 똠
}

// ---- limits ----------------------------------------------------------------

TEST_F(IniStore, NeverHoldsMoreThan500EntriesOr100Sections)
{
    CardDevice device;
    QByteArray manyEntries = "[Main]\r\n";
    // K0 to K499 fill the store; K500 to K599 find no place.
    for (int i = 0; i < 600; ++i)
        manyEntries += "K" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
    device.write(kIni, manyEntries);
    CIniStore store;
    store.Load(nullptr, kIni);
    EXPECT_EQ(store.EntryCount(), 500);
    EXPECT_EQ(store.Get("Main", "K499", ""), "499");
    EXPECT_EQ(store.Get("Main", "K500", "dropped"), "dropped");
    // A new key in a full store is dropped without a message or an error.
    store.Set("Main", "New", "x");
    EXPECT_EQ(store.Get("Main", "New", "dropped"), "dropped");
    store.Set("Main", "K0", "changed"); // changing a held entry still works
    EXPECT_EQ(store.Get("Main", "K0", ""), "changed");
    EXPECT_EQ(store.EntryCount(), 500);

    QByteArray manySections;
    // One entry for each section, so the section limit is reached while 400 entries are still
    // free.
    for (int i = 0; i < 120; ++i)
        manySections += "[S" + QByteArray::number(i) + "]\r\nK=" + QByteArray::number(i) + "\r\n";
    device.write(kIni, manySections);
    store.Load(nullptr, kIni);
    // S0 to S99 are held. The entries of S100 and later are dropped with their sections and do not
    // end up in S99.
    EXPECT_EQ(store.SectionCount(), 100);
    EXPECT_EQ(store.EntryCount(), 100);
    EXPECT_EQ(store.Get("S99", "K", ""), "99");
    EXPECT_EQ(store.Get("S100", "K", "dropped"), "dropped");
    // A new section is refused for want of a section, although there is room for its entry.
    store.Set("Another", "K", "x");
    EXPECT_EQ(store.Get("Another", "K", "dropped"), "dropped");
    store.Set("S5", "Extra", "x"); // a new key in a held section still fits
    EXPECT_EQ(store.Get("S5", "Extra", ""), "x");
    EXPECT_EQ(store.SectionCount(), 100);
}

TEST_F(IniStore, SaveBeyond8191BytesIsWrittenInFull)
{
    CardDevice device;
    CIniStore store;
    // Each line takes 67 to 69 bytes, which makes 13700 bytes with the header and the closing
    // empty line.
    for (int i = 0; i < 200; ++i)
        store.Set("Main", QStringLiteral("Key%1").arg(i), QString(60, QLatin1Char('v')));
    ASSERT_TRUE(store.Save(nullptr, kIni));
    const QByteArray saved = device.read(kIni);
    EXPECT_GT(saved.size(), 8191);
    // The last entry in full shows that nothing was cut from the end.
    EXPECT_TRUE(saved.endsWith("Key199=" + QByteArray(60, 'v') + "\r\n\r\n"));
    CIniStore reread;
    reread.Load(nullptr, kIni);
    EXPECT_EQ(reread.EntryCount(), 200);
}

// Reading stops at a NUL, as the NulEndsTheText case shows. Written out, the one in A would hide B
// from the next load.
TEST_F(IniStore, SaveDropsNulCharactersInsteadOfCuttingTheFile)
{
    CardDevice device;
    CIniStore store;
    store.Set("Main", "A", QStringLiteral("x") + QChar(0) + QStringLiteral("y"));
    store.Set("Main", "B", "2");
    ASSERT_TRUE(store.Save(nullptr, kIni));
    EXPECT_EQ(device.read(kIni), "[Main]\r\nA=xy\r\nB=2\r\n\r\n");
}

// ---- failures --------------------------------------------------------------

TEST_F(IniStore, LoadOfAMissingFileShowsTheReadMessage)
{
    CardDevice device;
    CIniStore store;
    // Set before the load to show that a failed load empties the store too, instead of leaving old
    // settings in it.
    store.Set("Main", "Old", "1");
    QWidget owner;
    store.Load(&owner, "\\Storage Card\\VornDek\\VornDek.ini");
    // ASSERT, because the next line reads the first message, which must exist.
    ASSERT_EQ(messages.shown.size(), 1u);
    const platform::MessageRequest& box = messages.shown[0];
    EXPECT_EQ(box.owner, &owner);
    EXPECT_EQ(box.caption, QStringLiteral("읽기"));
    // The message names the folder, not the file.
    EXPECT_EQ(box.text, QStringLiteral("[\\Storage Card\\VornDek] 환경파일을 열수 없습니다."));
    EXPECT_EQ(box.icon, platform::MsgIcon::Information);
    EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(store.EntryCount(), 0);
    EXPECT_EQ(store.SectionCount(), 0);
}

// A file that is there but holds nothing counts as read; only one that cannot be read brings up a
// message.
TEST_F(IniStore, LoadOfAnEmptyFileGivesNoMessage)
{
    CardDevice device;
    device.write(kIni, "");
    CIniStore store;
    store.Load(nullptr, kIni);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(store.EntryCount(), 0);
}

TEST_F(IniStore, FailedSaveShowsTheSaveMessageAndKeepsTheOldFile)
{
    // The text names the path up to its last backslash, so "\Storage Card\VornDek" gives "\Storage
    // Card". A path without a backslash is shown whole.
    const struct {
        const char* name;
        QString path;
        QString text;
    } cases[] = {
        {"FolderMissing", "\\No Such\\Folder\\VornDek.ini", QStringLiteral("[\\No Such\\Folder] 환경파일을 열수 없습니다.")},
        {"FolderIsAFile", "\\Storage Card\\VornDek\\VornDek.ini\\x.ini",
         QStringLiteral("[\\Storage Card\\VornDek\\VornDek.ini] 환경파일을 열수 없습니다.")},
        {"PathIsAFolder", "\\Storage Card\\VornDek", QStringLiteral("[\\Storage Card] 환경파일을 열수 없습니다.")},
        {"NoBackslash", "VornDek", QStringLiteral("[VornDek] 환경파일을 열수 없습니다.")},
    };
    for (const auto& c : cases) {
        CardDevice device;
        device.write(kIni, "[Main]\r\nA=1\r\n");
        // Gives the NoBackslash case a folder of that name in the root.
        device.mkdir("\\VornDek");
        // The recorder lives as long as the test, so messages of the case before would be counted
        // here.
        messages.shown.clear();
        CIniStore store;
        store.Load(nullptr, kIni);
        store.Set("Main", "A", "2");
        EXPECT_FALSE(store.Save(nullptr, c.path)) << c.name;
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(messages.shown[0].caption, QStringLiteral("저장")) << c.name;
        EXPECT_EQ(messages.shown[0].text, c.text) << c.name;
        // The settings file is another path in these cases, and a failed save must not touch it
        // either.
        EXPECT_EQ(device.read(kIni), "[Main]\r\nA=1\r\n") << c.name;
        EXPECT_EQ(store.Get("Main", "A", ""), "2") << c.name; // memory unchanged
    }
}

TEST_F(IniStore, SaveThatFailsPartWayLeavesTheOldFileWhole)
{
    CardDevice device;
    const QByteArray old = Fixture(QStringLiteral("korean-949.ini"));
    device.write(kIni, old);
    CIniStore store;
    store.Load(nullptr, kIni);
    // Each line takes 57 or 58 bytes, which makes the new text far larger than the limit set
    // below.
    for (int i = 0; i < 100; ++i)
        store.Set("Main", QStringLiteral("Key%1").arg(i), QString(50, QLatin1Char('v')));

    // Starts as true, so the false checked below must come from Save.
    bool saved = true;
    {
        FileSizeLimit limit(1024); // the new text is about 6 KB
        // The result is checked after the block, since the limit covers everything the process
        // writes, a test report sent to a file included.
        saved = store.Save(nullptr, kIni);
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("저장"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("[\\Storage Card\\VornDek] 환경파일을 열수 없습니다."));
    // The old bytes survive only if the new text is not written over them in place.
    EXPECT_EQ(device.read(kIni), old);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(device.host("\\Storage Card\\VornDek")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"VornDek.ini"});

    // Without the limit the same save goes through.
    EXPECT_TRUE(store.Save(nullptr, kIni));
    // The hundred added lines alone take 5790 bytes, so this size shows the new content in full
    // and not a remainder of the old file.
    EXPECT_GT(device.read(kIni).size(), 5000);
}

// A save counts as done only when its folder has been synced too. The test fixes the result and
// the message but leaves open which content the file has then.
TEST_F(IniStore, FailedFolderSyncIsReportedWithTheSaveMessage)
{
    CardDevice device;
    CIniStore store;
    store.Set("Main", "A", "1");
    bool saved = true;
    {
        platform::fs::ScopedFolderSyncFailure failing;
        saved = store.Save(nullptr, kIni);
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("저장"));
}

TEST_F(IniStore, ReadOnlyFileIsNotReplaced)
{
    CardDevice device;
    device.write(kIni, "[Main]\r\nA=1\r\n");
    const QByteArray host = QFile::encodeName(device.host(kIni));
    // Replacing a file by renaming another over it needs rights on the folder, not on the file.
    // The save therefore has to respect the file's own read-only mode by itself.
    ASSERT_EQ(::chmod(host.constData(), 0444), 0);
    CIniStore store;
    store.Load(nullptr, kIni);
    store.Set("Main", "A", "2");
    EXPECT_FALSE(store.Save(nullptr, kIni));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("저장"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("[\\Storage Card\\VornDek] 환경파일을 열수 없습니다."));
    EXPECT_EQ(device.read(kIni), "[Main]\r\nA=1\r\n");
    // Leave keeps the message back, while the result still tells the caller; the count stays at
    // the one box from the save above.
    EXPECT_FALSE(store.Save(nullptr, kIni, MissingFile::Create, SaveMessage::Leave)) << "quietly";
    EXPECT_EQ(messages.shown.size(), 1u);
}

// The store decides for every caller whether a save may go ahead: never
// over a file that is there but that its load could not read, and never
// making a missing file unless the caller allows it. A refusal looks as a
// failed write: the "저장" message (unless the caller keeps it), false, and
// the file as it was.
TEST_F(IniStore, SaveIsRefusedOverAFileItCouldNotReadOrWhereNoFileMayBeMade)
{
    const QByteArray kOther = "[Main]\r\nOther=1\r\n";
    enum class Before { File, Folder, Nothing, NotLoaded };
    // After a failed load, anything found at the path refuses the save, even a file that has
    // become readable since, because the store does not know its content. Where nothing is there,
    // MissingFile decides. A store that never loaded has no failed load, so it may replace an
    // existing file but still needs Create to make one.
    const struct {
        const char* name;
        Before atLoad;                  // what the path holds when the store loads it
        // Runs between the load and the save to change what is on the disk; an empty function
        // leaves it as it was.
        std::function<void(CardDevice&)> beforeSave;
        MissingFile missing;
        bool saved;
    } cases[] = {
        {"folder in its place", Before::Folder, {}, MissingFile::Create, false},
        {"unreadable at load, readable at save", Before::Folder,
         [&](CardDevice& d) {
             QDir(d.host(kIni)).removeRecursively();
             d.write(kIni, kOther);
         },
         MissingFile::Create, false},
        {"missing at load, there at save", Before::Nothing, [&](CardDevice& d) { d.write(kIni, kOther); },
         MissingFile::Create, false},
        {"missing, may be made", Before::Nothing, {}, MissingFile::Create, true},
        {"missing, may not be made", Before::Nothing, {}, MissingFile::Refuse, false},
        {"read, then removed, may not be made", Before::File, [&](CardDevice& d) { QFile::remove(d.host(kIni)); },
         MissingFile::Refuse, false},
        {"read, may not be made", Before::File, {}, MissingFile::Refuse, true},
        {"never loaded, over a file", Before::NotLoaded, [&](CardDevice& d) { d.write(kIni, kOther); },
         MissingFile::Refuse, true},
        {"never loaded, missing, may not be made", Before::NotLoaded, {}, MissingFile::Refuse, false},
    };
    for (const auto& c : cases) {
        // Adds the case name to each failure reported in this round of the loop.
        SCOPED_TRACE(c.name);
        CardDevice device;
        if (c.atLoad == Before::File)
            device.write(kIni, "[Main]\r\nA=1\r\n");
        // A folder at the file's path exists but cannot be read as a file, which makes the load
        // fail without any change of rights.
        if (c.atLoad == Before::Folder)
            device.mkdir(kIni);
        CIniStore store;
        if (c.atLoad != Before::NotLoaded)
            store.Load(nullptr, kIni);
        store.Set("Main", "A", "2");
        if (c.beforeSave)
            c.beforeSave(device);
        const QFileInfo before(device.host(kIni));
        // A folder or an empty place has no bytes to compare, so the content is read for a file
        // only.
        const QByteArray beforeBytes = before.isFile() ? device.read(kIni) : QByteArray();
        // Removes the message of the load, so that what is counted below comes from the save.
        messages.shown.clear();

        QWidget owner;
        EXPECT_EQ(store.Save(&owner, kIni, c.missing), c.saved);
        if (c.saved) {
            EXPECT_TRUE(messages.shown.empty());
            // The same text for each accepted case: a store that never loaded replaces the other
            // file as a whole, and its Other=1 is gone.
            EXPECT_EQ(device.read(kIni), "[Main]\r\nA=2\r\n\r\n");
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].owner, &owner);
        EXPECT_EQ(messages.shown[0].caption, QStringLiteral("저장"));
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("[\\Storage Card\\VornDek] 환경파일을 열수 없습니다."));
        EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Information);
        const QFileInfo after(device.host(kIni));
        // A refusal may neither make the file nor put one in place of the folder.
        EXPECT_EQ(after.exists(), before.exists());
        EXPECT_EQ(after.isDir(), before.isDir());
        if (after.isFile())
            EXPECT_EQ(device.read(kIni), beforeBytes) << "the file is left as it was";
        EXPECT_EQ(store.Get("Main", "A", ""), "2") << "memory keeps the change";

        // The refusal lasts: a second try gives the same result, this time without a message.
        EXPECT_FALSE(store.Save(&owner, kIni, c.missing, SaveMessage::Leave));
        EXPECT_EQ(messages.shown.size(), 1u) << "the caller keeps the message";
    }
}

// A save that made the file it could not load leaves a store that holds
// that file: the next save replaces it. A save elsewhere does not.
TEST_F(IniStore, ASaveOfTheFileThatFailedToLoadMakesItTheStoresFile)
{
    CardDevice device;
    CIniStore store;
    store.Load(nullptr, kIni); // missing
    store.Set("Main", "A", "1");
    // Writing a copy tells nothing about the settings file, so the failed load stays on record.
    ASSERT_TRUE(store.Save(nullptr, "\\Storage Card\\VornDek\\Copy.ini"));
    EXPECT_TRUE(store.LoadFailed()) << "another file made";
    ASSERT_TRUE(store.Save(nullptr, kIni));
    EXPECT_FALSE(store.LoadFailed());
    // The file now exists. Had the failed load not been cleared, this second save would be refused
    // as one over an unread file.
    store.Set("Main", "A", "2");
    EXPECT_TRUE(store.Save(nullptr, kIni));
    EXPECT_EQ(device.read(kIni), "[Main]\r\nA=2\r\n\r\n");
    EXPECT_EQ(messages.shown.size(), 1u) << "only the read message of the load";
}

TEST_F(IniStore, LoadFailedTellsAStoreThatDoesNotHoldItsFile)
{
    CardDevice device;
    CIniStore store;
    // Having loaded nothing is not a failure, which is why such a store may save over an existing
    // file.
    EXPECT_FALSE(store.LoadFailed()) << "never loaded";
    store.Load(nullptr, kIni);
    EXPECT_TRUE(store.LoadFailed());
    // The same path is loaded again: a load that succeeds clears the failure of the one before.
    device.write(kIni, "");
    store.Load(nullptr, kIni);
    EXPECT_FALSE(store.LoadFailed()) << "an empty file is read";
    EXPECT_EQ(messages.shown.size(), 1u);
}

// ---- a save never loses an entry --------------------------------------------

class SaveKeepsTheFile : public Recorded<::testing::TestWithParam<IniFixture>> {};

// After a save, the file holds every entry it held before with its value,
// except the one this save changed, and nothing else.
TEST_P(SaveKeepsTheFile, EntryForEntry)
{
    CardDevice device;
    const QByteArray before = Fixture(QString::fromLatin1(GetParam().file));
    device.write(kIni, before);
    CIniStore store;
    store.Load(nullptr, kIni);
    // Holds a symbol and Korean letters, so writing it in the wrong encoding changes its bytes.
    const QString sky = QStringLiteral("▶하늘 sky.png");
    store.Set("Background", "ImageFile", sky);
    ASSERT_TRUE(store.Save(nullptr, kIni));
    const QByteArray after = device.read(kIni);

    // Both files are compared by ReadIniEntries on their bytes, so empty lines a save adds do not
    // count as differences.
    IniEntries expected = ReadIniEntries(before);
    IniEntries saved = ReadIniEntries(after);
    // Taking the changed entry out of both lists leaves those that must be equal. It also checks
    // that the old value was there to be replaced.
    EXPECT_EQ(TakeIniEntry(expected, "Background", "ImageFile"), "bg2.png");
    EXPECT_EQ(TakeIniEntry(saved, "Background", "ImageFile"),
              GetParam().utf8 ? sky.toUtf8() : platform::codepage::Encode(sky, platform::codepage::kKorean));
    EXPECT_EQ(saved, expected);
    // A byte order mark is kept where there was one and not added where there was none.
    EXPECT_EQ(after.startsWith("\xEF\xBB\xBF"), before.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(messages.shown.empty());

    // Saved once more, unchanged, the file stays as it is.
    CIniStore again;
    // The first save may tidy the layout; from then on, loading and saving must give the same
    // bytes.
    again.Load(nullptr, kIni);
    ASSERT_TRUE(again.Save(nullptr, kIni));
    EXPECT_EQ(device.read(kIni), after);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SaveKeepsTheFile, ::testing::ValuesIn(kIniFixtures),
                         [](const auto& info) { return IniFixtureName(info.param); });

TEST_F(IniStore, Utf8FilesAreReadAndWrittenAsUtf8)
{
    for (const char* fixture : {"skin-utf8-bom.ini", "skin-utf8.ini", "skin-lf.ini"}) {
        SCOPED_TRACE(fixture);
        CardDevice device;
        const QByteArray before = Fixture(QString::fromLatin1(fixture));
        device.write(kIni, before);
        CIniStore store;
        store.Load(nullptr, kIni);
        EXPECT_EQ(store.Get("Main", "SkinName", ""), QStringLiteral("기본 스킨"));
        EXPECT_EQ(store.Get("Etc", ";메모", ""), QStringLiteral("똠방각하"));
        // The accented letters have no place in code page 949, so a save that fell back to it
        // would write "?", which the last check looks for.
        store.Set("Etc", "Note", QStringLiteral("안녕 é ü"));
        ASSERT_TRUE(store.Save(nullptr, kIni));
        const QByteArray after = device.read(kIni);
        // The line ends in CR LF for each of the three fixtures, whatever line ends the file came
        // with.
        EXPECT_TRUE(after.contains(QStringLiteral("Note=안녕 é ü\r\n").toUtf8()));
        EXPECT_EQ(after.startsWith("\xEF\xBB\xBF"), before.startsWith("\xEF\xBB\xBF"));
        EXPECT_FALSE(after.contains('?'));
    }
}

TEST_F(IniStore, FileThatIsNotUtf8StaysInTheCodePage)
{
    // Plain ASCII reads the same in both encodings, and then the code page wins. In UTF-8 the byte
    // C7 needs a second byte from 80 to BF; D1 is outside that range, so C7 D1 rules UTF-8 out.
    const struct {
        const char* name;
        QByteArray file;
        QByteArray saved;
    } cases[] = {
        // Plain ASCII: new Korean text is written in code page 949.
        {"Ascii", "[Main]\r\nA=1\r\n", "[Main]\r\nA=1\r\nK=\xC7\xD1\r\n\r\n"},
        // 한 in code page 949 is no valid UTF-8.
        {"Korean949", "[Main]\r\nA=\xC7\xD1\r\n", "[Main]\r\nA=\xC7\xD1\r\nK=\xC7\xD1\r\n\r\n"},
    };
    for (const auto& c : cases) {
        CardDevice device;
        device.write(kIni, c.file);
        CIniStore store;
        store.Load(nullptr, kIni);
        store.Set("Main", "K", QStringLiteral("한"));
        ASSERT_TRUE(store.Save(nullptr, kIni)) << c.name;
        EXPECT_EQ(device.read(kIni), c.saved) << c.name;
    }
}

TEST_F(IniStore, BytesThatDoNotDecodeAreWrittenBackAsTheyWere)
{
    CardDevice device;
    device.write(kIni, Fixture(QStringLiteral("skin-undecodable.ini")));
    CIniStore store;
    store.Load(nullptr, kIni);
    // A is not found in Etc2, because the header with the bad byte still opens a section of its
    // own.
    EXPECT_EQ(store.Get("Etc2", "A", "x"), "x");
    // The text read from this entry no longer has the byte 81 in it. Treating the call as a change
    // would encode that text anew and lose the byte.
    store.Set("Etc2", "Title", store.Get("Etc2", "Title", "")); // the same text: no change
    // The bad byte in the key reads as U+FFFD, and the entry can be found by that name.
    store.Set("Etc2", QString::fromUtf16(u"Bad\uFFFDKey"), QStringLiteral("2"));
    ASSERT_TRUE(store.Save(nullptr, kIni));
    const QByteArray saved = device.read(kIni);
    EXPECT_TRUE(saved.contains("\r\nTitle=\x81 bad \xC7\xD1\r\n"));
    EXPECT_TRUE(saved.contains("\r\nBad\xFFKey=2\r\n")) << "a changed value keeps its key's bytes";
    EXPECT_TRUE(saved.contains("\r\n[Sec\xFF]\r\nA=1\r\n"));
    EXPECT_TRUE(saved.contains("\r\nTail=\xC7\r\n"));
    // A "?" would mean that a byte was replaced on the way through.
    EXPECT_FALSE(saved.contains('?'));
}

TEST_F(IniStore, BytesThatDoNotDecodeAreNeverSavedInAnotherCodePage)
{
    // Read in the ANSI code page 1252, written in 949: the bytes would mean
    // other text there, and "?" would destroy it.
    TempDevice device(Profile(kKoreanCard, 1252));
    // TempDevice alone does not make the program folder that CardDevice would.
    device.mkdir("\\Storage Card\\VornDek");
    // The byte 81 stands for no character in code page 1252, so the store can give it back only as
    // a raw byte.
    const QByteArray old = "[Main]\r\nA=\x81\r\nB=1\r\n";
    device.write(kIni, old);
    CIniStore store;
    store.Load(nullptr, kIni);
    // Another entry is changed, yet the save fails as a whole: writing B and damaging A is not
    // accepted.
    store.Set("Main", "B", "2");
    EXPECT_FALSE(store.Save(nullptr, kIni));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("저장"));
    EXPECT_EQ(device.read(kIni), old);
}

TEST_F(IniStore, LinesBeyondTheLimitsAreWrittenBackUnchanged)
{
    CardDevice device;
    device.write(kIni, Fixture(QStringLiteral("skin-over-limits.ini")));
    CIniStore store;
    store.Load(nullptr, kIni);
    EXPECT_EQ(store.EntryCount(), 500);
    EXPECT_EQ(store.SectionCount(), 7);
    // Beyond the limit an entry cannot be looked up, although the save below still writes it.
    EXPECT_EQ(store.Get("Extra", "Key530", "beyond"), "beyond");
    store.Set("Main", "LoadPosition", "Y");
    ASSERT_TRUE(store.Save(nullptr, kIni));
    const QByteArray saved = device.read(kIni);
    // The late [main] entry joins its section; the surplus sections follow.
    EXPECT_TRUE(saved.startsWith("[Main]\r\nLoadPosition=Y\r\nDefTransColor=Auto\r\nSkinName=\xB1\xE2\xBA\xBB "
                                 "\xBD\xBA\xC5\xB2\r\nLateKey=late\r\n\r\n"));
    EXPECT_TRUE(saved.contains("\r\nKey485=485\r\nKey486=486\r\n"));
    // Entries without a place in the store are written in their own section and in their order,
    // ahead of the sections that follow, not gathered at the end of the file.
    EXPECT_TRUE(saved.contains("\r\nKey530=530\r\n\r\n[More0]\r\nK=0\r\n\r\n[More1]\r\nK=1\r\n\r\n"));
    EXPECT_TRUE(saved.endsWith("[More149]\r\nK=149\r\n\r\n"));

    // Sections beyond the hundredth, with room left for entries.
    QByteArray manySections;
    // Already in the form a save writes, so the one changed value is the only difference to
    // expect.
    for (int i = 0; i < 120; ++i)
        manySections += "[S" + QByteArray::number(i) + "]\r\nK=" + QByteArray::number(i) + "\r\n\r\n";
    device.write(kIni, manySections);
    store.Load(nullptr, kIni);
    EXPECT_EQ(store.SectionCount(), 100);
    store.Set("S0", "K", "changed");
    ASSERT_TRUE(store.Save(nullptr, kIni));
    // S100 to S119 are not held but must come back. The closing bracket keeps the replacement to
    // S0, since "[S10]" does not contain "[S0]".
    EXPECT_EQ(device.read(kIni), manySections.replace("[S0]\r\nK=0", "[S0]\r\nK=changed"));
}

// Whatever a writer gives the store, each entry is written as one line that
// reads back as the same section, key and value.
TEST_F(IniStore, EveryEntryIsWrittenAsOneLine)
{
    // In a file with CR LF line ends a lone LF does not end a line, so a break loses its CRs and
    // stays in the text: "a", CR, CR, LF, "b" reads back as "a", LF, "b". A NUL is dropped before
    // the breaks are treated; otherwise CR, NUL, LF would turn into a line end afterwards.
    const struct {
        const char* name;
        QString section, key, value;
        // Differs from what was set where a break lost its CR, a NUL was dropped or blanks around
        // a key were trimmed.
        QString readSection, readKey, readValue; // as read back
    } cases[] = {
        {"LineBreaksInAValue", "Skin", "BgFile", "pic\r\n[Navi]\r\nNavigation=\\x.exe", "Skin", "BgFile",
         "pic\n[Navi]\nNavigation=\\x.exe"},
        {"CrRunBeforeLf", "Skin", "V", "a\r\r\nb", "Skin", "V", "a\nb"},
        {"KeyThatLooksLikeAHeader", "Skin", "[Navi]", "x", "Skin", "[Navi]", "x"},
        {"KeyWithBlanksAndABracket", "Skin", "  [Navi] ", "x", "Skin", "[Navi]", "x"},
        {"LineBreaksInAKey", "Skin", "K\r\n[Navi]\r\nNavigation", "x", "Skin", "K\n[Navi]\nNavigation", "x"},
        {"LineBreaksInASection", "A\r\n[Navi]", "Navigation", "x", "A\n[Navi]", "Navigation", "x"},
        {"LoneCrAndLf", "Skin", "V", "a\rb\nc", "Skin", "V", "a\rb\nc"},
        {"NulBetweenCrAndLf", "Skin", "V", QStringLiteral("a\r") + QChar(0) + QStringLiteral("\nb"), "Skin", "V",
         "a\nb"},
    };
    for (const auto& c : cases) {
        CardDevice device;
        // [Navi] holds the key that the hostile-looking values try to set, and After shows whether
        // the end of [Skin] still belongs to it.
        device.write(kIni, "[Navi]\r\nNavigation=\\Storage Card\\navi.exe\r\n[Skin]\r\nAfter=1\r\n");
        CIniStore store;
        store.Load(nullptr, kIni);
        store.Set(c.section, c.key, c.value);
        ASSERT_TRUE(store.Save(nullptr, kIni)) << c.name;
        CIniStore reread;
        reread.Load(nullptr, kIni);
        EXPECT_EQ(reread.Get(c.readSection, c.readKey, "missing"), c.readValue) << c.name;
        EXPECT_EQ(reread.Get("Navi", "Navigation", ""), "\\Storage Card\\navi.exe") << c.name;
        EXPECT_EQ(reread.Get("Skin", "After", "moved"), "1") << c.name;
        // Two entries loaded and one set. This count catches an entry that slipped into [Navi],
        // since the lookup above would still return the first Navigation.
        EXPECT_EQ(reread.EntryCount(), 3) << c.name;
        // The case that sets a value in a section of its own adds a third one.
        EXPECT_EQ(reread.SectionCount(), c.section == QLatin1String("Skin") ? 2 : 3) << c.name;
    }
}

// Written as it stands, key "A=B" with value "1" would read back as key "A" with value "B=1". Such
// entries are left out of the file, and the save still succeeds with the rest.
TEST_F(IniStore, EntriesThatNoLineCanHoldAreLeftOut)
{
    CardDevice device;
    CIniStore store;
    store.Set("Main", "A=B", "1");  // the "=" would move the split
    store.Set(" ", "K", "1");       // a header without a name ends the section
    store.Set("Main", "C", "3");
    ASSERT_TRUE(store.Save(nullptr, kIni));
    EXPECT_EQ(device.read(kIni), "[Main]\r\nC=3\r\n\r\n");
}
