/*
 * Checks how device paths are turned into host files, how folders are listed and matched, how
 * files are saved whole or not at all, and how a device's profile is read. The file tests build a
 * throwaway device on disk, put files below its fs/ folder and call functions that take no device
 * argument but work on the current device, so a TempDevice has to be alive around those calls.
 * Results are then compared with the host's own view through Qt or system calls. Interrupted saves
 * are made by a forked child that dies mid-write, and the wildcard matcher is held against an
 * equivalent regular expression.
 */
#include "platform/DeviceFs.h"

#include "platform/Device.h"
#include "platform/WildcardPattern.h"

#include "TempDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = platform::fs;

// GoogleTest finds these printers by argument-dependent lookup, which searches the namespace of
// the Qt types, here the global one. Moved into an anonymous namespace they would no longer be
// found that way, and failures would print in GoogleTest's generic form.
static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
static void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{' << list.join(QStringLiteral(" | ")).toStdString() << '}';
}

TEST(DeviceFs, FindsExistingComponentsInAnyLetterCase)
{
    TempDevice device;
    device.write("\\Storage Card\\VornDek\\VornDek.ini", "x");
    // The result carries the spelling stored on disk, not the one asked for, because the host
    // tells letter cases apart and would not open the file under another spelling.
    EXPECT_EQ(fs::HostPath("\\storage card\\VORNDEK\\vorndek.INI"),
              device.root() + "/fs/Storage Card/VornDek/VornDek.ini");
    EXPECT_TRUE(fs::Exists("\\STORAGE CARD\\vorndek\\VornDek.ini"));
    // A new name keeps the case it was given, under the existing folders.
    EXPECT_EQ(fs::HostPath("\\STORAGE CARD\\New Folder\\New.TXT"),
              device.root() + "/fs/Storage Card/New Folder/New.TXT");
    // Forward slashes and doubled separators are read as the device reads them.
    EXPECT_EQ(fs::HostPath("/storage card//vorndek/"), device.root() + "/fs/Storage Card/VornDek");
}

// Both spellings exist side by side, which only a case-sensitive host folder allows. An exact
// match has to win over a match in another case, or one of the two files could never be reached by
// name.
TEST(DeviceFs, PrefersTheEntryOfTheSameCase)
{
    TempDevice device;
    device.write("\\Dir\\a.txt", "lower");
    device.write("\\Dir\\A.txt", "upper");
    EXPECT_EQ(fs::HostPath("\\dir\\A.txt"), device.root() + "/fs/Dir/A.txt");
    EXPECT_EQ(fs::HostPath("\\dir\\a.txt"), device.root() + "/fs/Dir/a.txt");
}

TEST(DeviceFs, DotDotNeverClimbsAboveTheDeviceRoot)
{
    TempDevice device;
    // The dots are resolved on the path itself, so the folders named need not exist. In \a\..\..\b
    // the first ".." leaves a, the second is already at the root and stays there, and b is left.
    // The root itself maps to fs without a trailing slash.
    const struct {
        const char* path;
        const char* host; // below <device>/fs
    } cases[] = {
        {"\\..\\..\\etc\\passwd", "/etc/passwd"},
        {"\\a\\..\\..\\b", "/b"},
        {"..\\profile.ini", "/profile.ini"},
        {"\\a\\.\\b\\..\\c", "/a/c"},
        {"/../../registry.reg", "/registry.reg"},
        {"\\", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fs::HostPath(c.path), device.root() + "/fs" + c.host) << c.path;
    // This asks for fs/profile.ini, which was never written, and not for a profile.ini beside fs/.
    EXPECT_FALSE(fs::Exists("\\..\\profile.ini"));
}

// Links inside the device: one to a folder beside fs/ (outside the device),
// one to the platform's profile, one to nowhere, and one to a folder inside.
class DeviceLinks : public ::testing::Test {
protected:
    // The profile text is compared byte for byte in NothingIsWrittenOrRemovedThroughThem, so
    // change both together.
    DeviceLinks() : device("[Device]\nAnsiCodePage=949\n")
    {
        QDir().mkpath(device.root() + "/outside");
        QFile secret(device.root() + "/outside/secret.txt");
        EXPECT_TRUE(secret.open(QIODevice::WriteOnly));
        secret.write("host");
        secret.close();
        device.write("\\Real\\inside.txt", "device");
        Link(device.root() + "/outside", "\\Out");
        Link(device.root() + "/profile.ini", "\\Real\\profile.ini");
        Link(device.root() + "/nowhere", "\\Dangling");
        Link(device.root() + "/fs/Real", "\\Alias");
    }

    // Makes devicePath a symbolic link to the host path target. The system stores the target as
    // plain text without looking it up, which is why dangling links and loops can be made here,
    // and a link may be created before the thing it points to.
    void Link(const QString& target, const QString& devicePath)
    {
        EXPECT_EQ(::symlink(QFile::encodeName(target).constData(),
                            QFile::encodeName(device.host(devicePath)).constData()), 0);
    }

    // Hidden names are listed too, so that a temporary file a save dropped outside the device
    // would show up as well.
    QStringList Outside() const
    {
        return QDir(device.root() + "/outside").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    TempDevice device;
};

TEST_F(DeviceLinks, LinksLeadingOutsideCountAsMissing)
{
    QByteArray data;
    // The second path differs from the disk in case in both components, so the check for leading
    // outside must come after the lookup in any case, not only for exact names.
    for (const char* path : {"\\Out\\secret.txt", "\\out\\SECRET.TXT", "\\Real\\profile.ini", "\\Dangling"}) {
        EXPECT_EQ(fs::HostPath(path), "") << path;
        EXPECT_FALSE(fs::Exists(path)) << path;
        EXPECT_FALSE(fs::ReadFile(path, data)) << path;
        EXPECT_EQ(fs::OpenForReading(path), nullptr) << path;
    }
    EXPECT_FALSE(fs::IsDirectory("\\Out"));
    EXPECT_EQ(fs::Find("\\Out\\*.*"), QStringList{});
    // Out and Dangling are missing from the root's listing, while Alias stays because its target
    // lies within fs/. A program listing the root therefore never sees a name it could not open.
    EXPECT_EQ(fs::Find("\\*.*"), (QStringList{"Alias", "Real"}));
    EXPECT_EQ(fs::Find("\\Real\\*.*"), QStringList{"inside.txt"});
}

TEST_F(DeviceLinks, ANameIsThereWhenAnotherSpellingOfItLeadsInside)
{
    // The exact spelling is a link that leads outside; the other case is a
    // real file. The device sees the real one.
    Link(device.root() + "/outside/secret.txt", "\\Real\\skin.ini");
    // No other spelling of gone.ini exists, so neither the exact name nor GONE.INI finds anything.
    // With skin.ini the search must go on past the bad link to SKIN.INI.
    Link(device.root() + "/nowhere", "\\Real\\gone.ini");
    device.write("\\Real\\SKIN.INI", "[Skin]\n");
    EXPECT_TRUE(fs::Exists("\\Real\\skin.ini"));
    EXPECT_TRUE(fs::Exists("\\Real\\Skin.Ini"));
    EXPECT_FALSE(fs::Exists("\\Real\\gone.ini"));
    EXPECT_FALSE(fs::Exists("\\Real\\GONE.INI"));
    EXPECT_TRUE(fs::Exists("\\Real")) << "a folder is there too";
    EXPECT_TRUE(fs::Exists("\\Alias\\inside.txt")) << "a link that leads inside";
}

TEST_F(DeviceLinks, LinkLoopsCountAsMissing)
{
    // Loop points at itself, and PingA and PingB at each other, so following them never ends at a
    // file. The system gives up on such a chain with an error, and that has to count as missing
    // for the link itself and for names below it.
    Link(device.root() + "/fs/Loop", "\\Loop");
    Link(device.root() + "/fs/PingB", "\\PingA");
    Link(device.root() + "/fs/PingA", "\\PingB");
    for (const char* path : {"\\Loop", "\\Loop\\file.txt", "\\pinga\\x", "\\PingB"}) {
        EXPECT_EQ(fs::HostPath(path), "") << path;
        EXPECT_FALSE(fs::Exists(path)) << path;
        EXPECT_FALSE(fs::WriteFileAtomic(path, "x")) << path;
    }
    EXPECT_FALSE(fs::Find("\\*.*").contains("Loop"));
}

TEST_F(DeviceLinks, AProgramMayBeALinkToAHostProgramButItsFolderMayNot)
{
    Link("/bin/sh", "\\Real\\navi.exe");
    // The result is the link's own path inside the device, not /bin/sh. Only the last component
    // may lead outside; every folder before it is held to the same rule as for data files, as the
    // path through Out shows.
    EXPECT_EQ(fs::ProgramHostPath("\\REAL\\Navi.EXE"), device.root() + "/fs/Real/navi.exe");
    EXPECT_EQ(fs::HostPath("\\Real\\navi.exe"), "") << "as a data file it stays outside";
    EXPECT_EQ(fs::ProgramHostPath("\\Out\\secret.txt"), "") << "a folder on the way leads outside";
    EXPECT_EQ(fs::ProgramHostPath("\\Real\\new.exe"), device.root() + "/fs/Real/new.exe");
}

TEST_F(DeviceLinks, NothingIsWrittenOrRemovedThroughThem)
{
    EXPECT_FALSE(fs::WriteFileAtomic("\\Out\\secret.txt", "device"));
    EXPECT_FALSE(fs::WriteFileAtomic("\\Out\\new.txt", "device"));
    EXPECT_FALSE(fs::WriteFileAtomic("\\Dangling", "device"));
    // The text differs from the fixture's profile on purpose: had the write gone through the link,
    // the comparison at the end would see it.
    EXPECT_FALSE(fs::WriteFileAtomic("\\Real\\profile.ini", "[Device]\nSystemClock=host\n"));
    EXPECT_FALSE(fs::MakeDirectory("\\Out\\Sub"));
    EXPECT_FALSE(fs::RemoveFile("\\Out\\secret.txt"));
    // One listing covers several calls above: new.txt, Sub and a stray temporary would each add a
    // name, and a removed secret.txt would take one away.
    EXPECT_EQ(Outside(), QStringList{"secret.txt"});
    QFile secret(device.root() + "/outside/secret.txt");
    ASSERT_TRUE(secret.open(QIODevice::ReadOnly));
    EXPECT_EQ(secret.readAll(), "host");
    // Opening a dangling link for writing would normally create its target, so the refused save
    // must not have brought this file into being.
    EXPECT_FALSE(QFileInfo::exists(device.root() + "/nowhere"));
    QFile profileFile(device.root() + "/profile.ini");
    ASSERT_TRUE(profileFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(profileFile.readAll(), "[Device]\nAnsiCodePage=949\n");
}

TEST_F(DeviceLinks, LinksWithinTheDeviceAreFollowed)
{
    QByteArray data;
    ASSERT_TRUE(fs::ReadFile("\\alias\\INSIDE.txt", data));
    EXPECT_EQ(data, "device");
    EXPECT_TRUE(fs::IsDirectory("\\Alias"));
    ASSERT_TRUE(fs::WriteFileAtomic("\\Alias\\written.txt", "x"));
    // The file written through Alias is read back under Real, which shows that the save followed
    // the link and did not replace it with something of its own.
    EXPECT_EQ(device.read("\\Real\\written.txt"), "x");

    // The device folder itself may be reached through a link.
    ASSERT_EQ(::symlink(QFile::encodeName(device.root()).constData(),
                        QFile::encodeName(device.root() + "/via").constData()), 0);
    // From here the device root itself contains a link. A check for "inside the device" has to
    // resolve links in the root as well as in the file's path; resolving only one side would make
    // every file look foreign. Out must still count as outside.
    platform::Device::Open(device.root() + "/via");
    ASSERT_TRUE(fs::ReadFile("\\Real\\inside.txt", data));
    EXPECT_EQ(data, "device");
    EXPECT_TRUE(fs::Exists("\\Alias\\inside.txt"));
    EXPECT_FALSE(fs::Exists("\\Out\\secret.txt"));
    // Makes the directly named root current again, so that the rest of the fixture's life does not
    // depend on the via link.
    platform::Device::Open(device.root());
}

TEST(DeviceFs, PathsTheDeviceCannotHoldNameNothing)
{
    TempDevice device;
    device.write("\\Storage Card\\a.txt", "x");
    // The prefix "\Storage Card\" is 14 characters long, a backslash, twelve characters and a
    // backslash, so the run of b fills the path to exactly kMaxDevicePath. The next line guards
    // this sum against a changed prefix.
    const QString atLimit = "\\Storage Card\\" + QString(fs::kMaxDevicePath - 14, QLatin1Char('b'));
    ASSERT_EQ(atLimit.size(), fs::kMaxDevicePath);
    // The long case is 2^19 repeats of two characters, 1,048,576 in all, and must be turned down
    // by its length instead of being looked up folder by folder. For the path at the limit only
    // the mapping is checked; no such file is made, as the host may refuse so long a name.
    const struct {
        const char* name;
        QString path;
        bool maps;
    } cases[] = {
        {"at the limit", atLimit, true},
        {"one over the limit", atLimit + "b", false},
        // A megabyte of components, each of them a folder to look up.
        {"a megabyte", "\\Storage Card" + QStringLiteral("\\a").repeated(1 << 19), false},
        {"NUL cuts the name short", QStringLiteral("\\Storage Card\\a.txt") + QChar(0) + "junk", false},
        {"NUL alone", QString(QChar(0)), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(!fs::HostPath(c.path).isEmpty(), c.maps) << c.name;
        EXPECT_EQ(!fs::ProgramHostPath(c.path).isEmpty(), c.maps) << c.name;
        if (!c.maps) {
            EXPECT_FALSE(fs::Exists(c.path)) << c.name;
            EXPECT_FALSE(fs::WriteFileAtomic(c.path, "x")) << c.name;
        }
    }
    // Host calls stop at a NUL. Had the path with "junk" behind one been passed on, the save in
    // the loop would have overwritten this very file.
    EXPECT_EQ(device.read("\\Storage Card\\a.txt"), "x");
}

// The way back from host to device. The fourth path shows that the prefix must end at a separator,
// since fsx merely begins with fs, and the third that ".." is resolved before the comparison:
// fs/a/../../profile.ini is the profile beside fs/. An empty result means the path is not on the
// device, while the root gives a backslash.
TEST(DeviceFs, DevicePathOfHostPaths)
{
    TempDevice device;
    EXPECT_EQ(fs::DevicePath(device.root() + "/fs/Storage Card/x.ini"), "\\Storage Card\\x.ini");
    EXPECT_EQ(fs::DevicePath(device.root() + "/fs"), "\\");
    EXPECT_EQ(fs::DevicePath(device.root() + "/fs/a/../../profile.ini"), "");
    EXPECT_EQ(fs::DevicePath(device.root() + "/fsx/a"), "");
    EXPECT_EQ(fs::DevicePath("/etc/passwd"), "");
}

// One pattern and the whole list it must find, in order. The name becomes part of the test's name,
// for which GoogleTest takes only letters, digits and underscores and wants no duplicates.
struct FindCase {
    const char* name;
    const char* pattern;
    QStringList found;
};

class DeviceFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(DeviceFind, FollowsTheDeviceRules)
{
    TempDevice device;
    // The names are created out of order, so a listing that just passed on the order of creation
    // would fail. Sub.d is a folder and is found like the files.
    for (const char* name : {"b.lnk", "A.LNK", "c.txt", "README", "[1].bmp", "x1.bmp", "archive.tar.gz", ".hidden"})
        device.write(QStringLiteral("\\Folder\\") + name, "");
    device.mkdir("\\Folder\\Sub.d");
    EXPECT_EQ(fs::Find(GetParam().pattern), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, DeviceFind,
    ::testing::Values(
        // Every name, with or without a dot, folders too, ordered by name
        // without regard to case.
        FindCase{"StarDotStarMatchesEveryName", "\\Folder\\*.*",
                 {".hidden", "[1].bmp", "A.LNK", "archive.tar.gz", "b.lnk", "c.txt", "README", "Sub.d", "x1.bmp"}},
        FindCase{"Star", "\\folder\\*",
                 {".hidden", "[1].bmp", "A.LNK", "archive.tar.gz", "b.lnk", "c.txt", "README", "Sub.d", "x1.bmp"}},
        FindCase{"ExtensionInAnyCase", "\\FOLDER\\*.lnk", {"A.LNK", "b.lnk"}},
        FindCase{"ExtensionIsWhole", "\\Folder\\*.ln", {}},
        FindCase{"QuestionMarkIsOneCharacter", "\\Folder\\?.lnk", {"A.LNK", "b.lnk"}},
        FindCase{"BracketsAreLiteral", "\\Folder\\[1]*", {"[1].bmp"}},
        FindCase{"LastDotOnly", "\\Folder\\*.gz", {"archive.tar.gz"}},
        FindCase{"NameWithoutWildcardInAnyCase", "\\Folder\\readme", {"README"}},
        FindCase{"MissingFolder", "\\Nothing\\*.*", {}},
        FindCase{"ParentOfRootIsRoot", "\\..\\Folder\\b.*", {"b.lnk"}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// The wild cards as a regular expression, the way the device's listings
// were matched before: anchored, "*" as ".*", "?" as ".", the rest
// literal, without regard to case, "." matching line breaks too.
bool RegexMatches(const QString& pattern, const QString& name)
{
    // Only the whole pattern "*.*" stands for every name. In "x*.*" the dot stays literal, so it
    // does not match xREADME.
    const QString p = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
    QString re = QStringLiteral("\\A");
    QString literal;
    for (const QChar c : p) {
        if (c != QLatin1Char('*') && c != QLatin1Char('?')) {
            literal += c;
            continue;
        }
        // Literal characters are gathered into runs and escaped together; escaped one by one, the
        // two halves of a surrogate pair would get a backslash between them. As an example,
        // "bg*.jpg" becomes \Abg.*\.jpg\z.
        re += QRegularExpression::escape(literal) + (c == QLatin1Char('*') ? QStringLiteral(".*") : QStringLiteral("."));
        literal.clear();
    }
    // The end is \z and not $, because $ also matches before a final line break and would let a
    // name through that ends in one.
    re += QRegularExpression::escape(literal) + QStringLiteral("\\z");
    // The engine works on whole characters, so "." takes a surrogate pair at once. Half a pair is
    // invalid UTF-16: in the pattern it makes the expression invalid, in the name it makes the
    // match fail, and both come out as no match, as the table below expects.
    return QRegularExpression(re, QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption)
        .match(name)
        .hasMatch();
}

// Turns a UTF-32 literal into Qt's UTF-16, where a character beyond 16 bits takes two units. The
// text must end in a zero, as a literal does, because no length is passed.
QString U(const char32_t* text)
{
    return QString::fromUcs4(text);
}

} // namespace

TEST(WildcardPattern, MatchesByTheDeviceRules)
{
    const struct {
        const char* name;
        QString pattern;
        QString text;
        bool matches;
    } cases[] = {
        {"star dot star is every name", "*.*", "README", true},
        {"star dot star, a dot", "*.*", "a.b", true},
        {"star dot star elsewhere is literal", "x*.*", "xREADME", false},
        {"star takes an empty run", "bg*.jpg", "bg.jpg", true},
        {"star takes dots", "*.gz", "archive.tar.gz", true},
        {"stars in a row", "a***b", "ab", true},
        {"star at both ends", "*mid*", "in the middle", true},
        {"question mark is exactly one", "?.lnk", ".lnk", false},
        {"question mark, one", "?.lnk", "a.lnk", true},
        {"question mark, two", "?.lnk", "ab.lnk", false},
        {"whole name", "*.ln", "a.lnk", false},
        {"anchored at the start", "b*", "ab", false},
        {"brackets are literal", "[1]*", "[1].bmp", true},
        {"brackets are no class", "[1]*", "1.bmp", false},
        {"regex words are literal", "a.c", "abc", false},
        {"plus is literal", "a+", "aa", false},
        {"backslash is literal", "a\\d", "a\\d", true},
        {"dollar and caret", "^a$", "^A$", true},
        {"empty pattern", "", "a", false},
        {"ASCII case", "*.JPG", "photo.jpg", true},
        {"Korean", U(U"배경*.jpg"), U(U"배경화면.JPG"), true},
        {"Korean, another word", U(U"배경*.jpg"), U(U"바탕화면.jpg"), false},
        {"Kelvin sign folds to k", "k*", U(U"\u212Aelvin"), true},
        {"long s folds to s", "s?", U(U"\u017Fx"), true},
        {"final sigma", U(U"ΣΟΦΟΣ"), U(U"σοφος"), true},
        {"Cyrillic", U(U"дом*"), U(U"ДОМ.txt"), true},
        {"sharp s is not ss", "ss", U(U"ß"), false},
        {"capital sharp s", U(U"ẞ"), U(U"ß"), true},
        {"dotted capital I is not i", "i", U(U"İ"), false},
        {"beyond 16 bits, case", U(U"\U00010400"), U(U"\U00010428"), true},
        {"question mark over a character beyond 16 bits", "?x", U(U"\U0001F600x"), true},
        {"two question marks do not split it", "??x", U(U"\U0001F600x"), false},
        {"question mark over a line break", "a?b", "a\nb", true},
        {"star over line breaks", "a*b", "a\n\r\nb", true},
        {"half a pair in the name", "*", QString(QChar(0xD800)) + "x", false},
        {"half a pair in the pattern", QString(QChar(0xDC00)) + "*", QString(QChar(0xDC00)) + "x", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fs::WildcardPattern(c.pattern).Matches(c.text), c.matches) << c.name;
        // The same row goes through the regular expression, so a wrong expectation in the table
        // cannot pass just because the matcher is wrong in the same way.
        EXPECT_EQ(RegexMatches(c.pattern, c.text), c.matches) << c.name << " (as a regular expression)";
    }
}

TEST(WildcardPattern, AgreesWithTheRegularExpressionOnEveryPairOfATable)
{
    const QStringList names = {"bg1.jpg", "BG2.JPG", "background.png", "bgbg.bmp", "b", "bb", "a.b.c", ".hidden",
                               "README", "x1.bmp", "[1].bmp", "aaaab", "abab", "ab", U(U"배경1.jpg"),
                               U(U"\u212A.jpg"), U(U"\U0001F600.png"), U(U"σς.gif"), "name with blanks.jpg"};
    const QStringList patterns = {"*", "*.*", "*.jpg", "bg*", "bg*.*", "b?", "?", "??", "*b", "a*b", "*a*b*",
                                  "?*?", "*?*.?*", "[1]*", "*.", ".*", "k.jpg", "K*", U(U"배경?.*"), U(U"Σ*"),
                                  "*b*b*", "a?a?b", "**", "*.bmp", "x?.bmp", "READ*E", "name*blanks*"};
    // One matcher object is used for all names in turn, so a match that left state behind in it
    // would show up as a disagreement on a later name.
    for (const QString& pattern : patterns) {
        const fs::WildcardPattern wildcard(pattern);
        for (const QString& name : names)
            EXPECT_EQ(wildcard.Matches(name), RegexMatches(pattern, name))
                << pattern.toStdString() << " on " << name.toStdString();
    }
}

TEST(WildcardPattern, HostilePatternsStayQuick)
{
    // A backtracking matcher tries every way to share the name among the
    // stars; these would take it longer than the test may run.
    const QString many(100000, QLatin1Char('a'));
    // The text has no b at all, so a no is right only once every split of the 100,000 letters
    // among the stars is ruled out. The yes cases keep a matcher from passing by simply giving up
    // early.
    EXPECT_FALSE(fs::WildcardPattern("*a*a*a*a*a*a*a*a*a*b").Matches(many));
    EXPECT_TRUE(fs::WildcardPattern("*a*a*a*a*a*a*a*a*a*a").Matches(many));
    EXPECT_FALSE(fs::WildcardPattern("*a?a*a?a*a?a*a?ab").Matches(many + "c"));
    EXPECT_TRUE(fs::WildcardPattern("*a*a*a*a*a*ab").Matches(many + "b"));
    EXPECT_FALSE(fs::WildcardPattern(QString(200, QLatin1Char('*')) + "b").Matches(many));
    // The longest name a folder holds, against patterns of many stars.
    const QString longest = QString(254, QLatin1Char('a')) + "c";
    // Sixty times "*a" needs 60 of the 254 letters a, and the last star takes the rest, so only
    // the final letter decides: c fits, b does not. The name has 254 + 1 = 255 characters, the
    // usual limit for one name on Linux.
    QString stars;
    for (int i = 0; i < 60; ++i)
        stars += "*a";
    EXPECT_FALSE(fs::WildcardPattern(stars + "*b").Matches(longest));
    EXPECT_TRUE(fs::WildcardPattern(stars + "*c").Matches(longest));
}

TEST(DeviceFs, ListingOrderIsTheFolderListingsOrder)
{
    TempDevice device;
    device.mkdir("\\Skin");
    const QString folder = device.host("\\Skin");
    // Names equal in lower case in several spellings, names that sort
    // apart only by their lower case (the long s, the final sigma), digits,
    // marks and Korean; more of them than a sort handles by insertion alone.
    QStringList names = {"BG.jpg", "bg.jpg", "Bg.JPG", "bG.jpg", "bg.JPG", "BG.JPG", U(U"\u017Fa"), "sb",
                         U(U"ςb"), U(U"σa"), "_x", "A0", "a_", "Z", U(U"가"), U(U"배경.bmp"), "b1", "B1", ".hidden"};
    // The fixed seed gives the same names on each run, so a failure can be repeated.
    QRandomGenerator random(20261222);
    for (int i = 0; i < 300; ++i) {
        QString name;
        // Each name has one to four characters out of seven. So small a set makes many names that
        // are equal but for case, and also exact duplicates.
        for (int length = 1 + int(random.bounded(4)); length > 0; --length)
            name += QLatin1Char("aAbB_.1"[random.bounded(7)]);
        names << name;
    }
    for (const QString& name : names) {
        QFile file(folder + "/" + name);
        // Skips duplicates, and also "." and "..", which the random letters can spell and which
        // exist already as folders.
        if (!file.exists())
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    // A name whose bytes are no UTF-8 is left out, as Qt's listing leaves it
    // out (and cannot remove it: it goes at the end of the test).
    const QByteArray undecodable = QFile::encodeName(folder) + "/bg\xff\xfe.bmp";
    const int fd = ::open(undecodable.constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // Being declared after the device, this is destroyed before it, so the file is gone when the
    // device's folder is cleared. The destructor also runs when an ASSERT leaves the test early.
    struct Remove {
        QByteArray path;
        ~Remove() { ::unlink(path.constData()); }
    } removeAtTheEnd{undecodable};
    QStringList listed;
    // Qt's own listing is the yardstick. The comparison covers the order as well as the names, so
    // a change to these filters or sort flags changes what Find is held to.
    const QFileInfoList infos = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                              | QDir::NoDotAndDotDot,
                                                          QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : infos)
        listed << info.fileName();
    EXPECT_EQ(fs::Find("\\Skin\\*"), listed);
    // What "bg.*" must find is taken out of the full listing, so the matches have to keep the
    // listing's order among spellings that differ only in case.
    QStringList bgs;
    for (const QString& name : listed) {
        if (name.startsWith(QLatin1String("bg."), Qt::CaseInsensitive))
            bgs << name;
    }
    EXPECT_EQ(fs::Find("\\Skin\\bg.*"), bgs);
    // Without wild cards, and when a folder is looked up in another case,
    // the first spelling of the listing is the one.
    EXPECT_EQ(fs::Find("\\Skin\\bg.jpg"), QStringList{bgs.front()});
    // Bg.jPg is not among the spellings created, so no exact match can step in and the first one
    // of the listing is taken. bG.JPG in the next line is likewise in none of the files.
    EXPECT_EQ(fs::HostPath("\\Skin\\Bg.jPg"), folder + "/" + bgs.front());
    EXPECT_TRUE(fs::Exists("\\Skin\\bG.JPG"));
    EXPECT_FALSE(fs::Exists("\\Skin\\bg.png"));
}

TEST(DeviceFs, ListingsLeaveOutNamesTheDeviceCannotHold)
{
    TempDevice device;
    device.mkdir("\\Skin");
    const QString folder = device.host("\\Skin");
    // The host accepts all these names, but line breaks, colons, bars, quotes, angle brackets,
    // wild cards and backslashes cannot stand in a device name. A file with a backslash would even
    // read as a folder and a file. Blanks and Korean letters are fine.
    for (const char* name : {"bg1.png", "bg\nline.png", "bg\r.png", "bg:colon.png", "bg|bar.png", "bg\"q.png",
                             "bg<a>.png", "bg?.png", "bg*.png", "bg\\back.png", "bg한글 sky.png"}) {
        QFile file(folder + "/" + QString::fromUtf8(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    }
    EXPECT_EQ(fs::Find("\\Skin\\*.*"), (QStringList{"bg1.png", QStringLiteral("bg한글 sky.png")}));
    EXPECT_TRUE(fs::Find("\\Skin\\bg:colon.png").isEmpty());
    // Looked up by its exact name, such a file is still not there.
    for (const char* name : {"bg:colon.png", "bg|bar.png", "bg\nline.png"})
        EXPECT_FALSE(fs::Exists("\\Skin\\" + QString::fromUtf8(name))) << name;
}

TEST(DeviceFs, ReadsWholeOrLimitedFiles)
{
    TempDevice device;
    device.write("\\a.bin", QByteArray("0123456789"));
    QByteArray data;
    ASSERT_TRUE(fs::ReadFile("\\A.BIN", data));
    EXPECT_EQ(data, "0123456789");
    // The buffer still holds ten bytes from the read before; the result must be just the first
    // four, so the content is replaced and not appended to.
    ASSERT_TRUE(fs::ReadFile("\\a.bin", data, 4));
    EXPECT_EQ(data, "0123");
    EXPECT_FALSE(fs::ReadFile("\\missing.bin", data));
    device.mkdir("\\folder");
    // Linux lets a folder be opened for reading and only fails the read itself, so a successful
    // open alone does not prove that there is a file.
    EXPECT_FALSE(fs::ReadFile("\\folder", data));
    EXPECT_EQ(fs::OpenForReading("\\folder"), nullptr);
}

TEST(DeviceFs, AtomicWriteReplacesAndKeepsPermissions)
{
    TempDevice device;
    device.write("\\Dir\\File.ini", "old");
    const QString host = device.host("\\Dir\\File.ini");
    // A mode of 0640 is not what a new file gets under the usual umask, which gives 0644. A save
    // that put a new file in place without carrying the mode over would therefore be noticed.
    ASSERT_EQ(::chmod(QFile::encodeName(host).constData(), 0640), 0);

    ASSERT_TRUE(fs::WriteFileAtomic("\\dir\\file.ini", "new content"));
    EXPECT_EQ(device.read("\\Dir\\File.ini"), "new content");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(host).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // Empty content is still a save: the file has to be created with size zero, not skipped.
    ASSERT_TRUE(fs::WriteFileAtomic("\\Dir\\Created.ini", ""));
    EXPECT_TRUE(QFileInfo(device.host("\\Dir\\Created.ini")).isFile());
    // Nothing but the two files is left in the folder.
    EXPECT_EQ(QDir(device.host("\\Dir")).entryList(QDir::Files | QDir::Hidden), (QStringList{"Created.ini", "File.ini"}));
}

namespace {

// The mask 07777 keeps the permission bits with setuid, setgid and sticky, and drops the file type
// that st_mode also carries.
mode_t ModeOf(const QString& host)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(host).constData(), &st), 0);
    return st.st_mode & 07777;
}

// The listing is sorted by name, and a leading dot sorts before letters, so hidden temporaries
// come first. OnAFatCardOnlyEmptyLeftoversAreRemoved relies on that.
QStringList FilesIn(const TempDevice& device, const QString& folder)
{
    return QDir(device.host(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// Saves data to the file in a child process that dies in the middle of the
// write, as a crash or a power cut would: the file size limit stops the
// write and the signal ends the process at once, after `written` bytes.
void SaveAndDie(const QString& devicePath, const QByteArray& data, rlim_t written = 16)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // Both exits of the child use _exit, which runs no destructors or exit handlers; otherwise
        // the child would clear away the parent's TempDevice. Status 3 means that the limit
        // struck, and 0 that the save got through, which the parent reports as a failure.
        std::signal(SIGXFSZ, [](int) { ::_exit(3); });
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the child's soft limit is lowered, so the parent is untouched. With 16, a write of
        // 4096 bytes stores 16 and the following attempt raises the signal; with 0 the first
        // attempt already does, leaving an empty file.
        limit.rlim_cur = written;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        fs::WriteFileAtomic(devicePath, data);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A failed ASSERT here leaves only this helper, and the calling test goes on. Callers
    // therefore check the number of files or their content afterwards.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "the child was to die mid-write";
}

} // namespace

TEST(DeviceFs, ReadOnlyFileIsNotReplaced)
{
    // Tests run as root, where the system itself would let the write through.
    const struct {
        const char* name;
        mode_t mode;
        // Whether the save must succeed, which follows the owner's write bit 0200 alone. 0446 lets
        // others write and is still refused, while 0200 is accepted although its owner could not
        // read the file.
        bool replaced;
    } cases[] = {{"ReadOnly", 0444, false}, {"NoBitsAtAll", 0000, false}, {"OthersOnly", 0446, false},
                 {"OwnerWrites", 0644, true}, {"OwnerOnly", 0200, true}};
    for (const auto& c : cases) {
        TempDevice device;
        device.write("\\Dir\\File.ini", "old");
        const QString host = device.host("\\Dir\\File.ini");
        ASSERT_EQ(::chmod(QFile::encodeName(host).constData(), c.mode), 0);
        EXPECT_EQ(fs::WriteFileAtomic("\\Dir\\File.ini", "new"), c.replaced) << c.name;
        // Reading back files without a read bit for the owner works because the tests run as root.
        EXPECT_EQ(device.read("\\Dir\\File.ini"), c.replaced ? "new" : "old") << c.name;
        EXPECT_EQ(ModeOf(host), c.mode) << c.name;
        EXPECT_EQ(FilesIn(device, "\\Dir"), QStringList{"File.ini"}) << c.name;
    }
}

TEST(DeviceFs, SaveRemovesTheTemporaryFilesAnInterruptedSaveLeft)
{
    TempDevice device;
    // Two targets whose names share a long start, and a file of another program.
    const QString target = "\\Dir\\skin800x480-with-a-very-long-name.ini";
    // The sibling's name is the target's name with four more characters. Telling leftovers apart
    // by the start of the name would let a save of one file take away the other's temporary.
    const QString sibling = "\\Dir\\skin800x480-with-a-very-long-name.ini.bak";
    device.write(target, "old");
    device.write(sibling, "sibling");
    device.write("\\Dir\\.other.tmp", "not ours");
    for (int i = 0; i < 3; ++i)
        SaveAndDie(target, QByteArray(4096, 'x'));
    SaveAndDie(sibling, QByteArray(4096, 'y'));
    // Each dead save left a hidden temporary file.
    ASSERT_GE(FilesIn(device, "\\Dir").size(), 3 + 2) << FilesIn(device, "\\Dir").join(" ").toStdString();
    EXPECT_EQ(device.read(target), "old");

    ASSERT_TRUE(fs::WriteFileAtomic(target, "new"));
    EXPECT_EQ(device.read(target), "new");
    const QStringList left = FilesIn(device, "\\Dir");
    // The four are the target, the sibling, .other.tmp and the sibling's one leftover. That
    // leftover may go only with the save of the sibling itself, which follows.
    EXPECT_EQ(left.size(), 4) << left.join(" ").toStdString();
    EXPECT_TRUE(left.contains(".other.tmp"));
    ASSERT_TRUE(fs::WriteFileAtomic(sibling, "new sibling"));
    EXPECT_EQ(FilesIn(device, "\\Dir"),
              (QStringList{".other.tmp", "skin800x480-with-a-very-long-name.ini",
                           "skin800x480-with-a-very-long-name.ini.bak"}));
}

TEST(DeviceFs, OnAFatCardOnlyEmptyLeftoversAreRemoved)
{
    // A leftover with clusters may share them with the target there, and
    // removing it would free them under the target.
    TempDevice device;
    const QString target = "\\Dir\\File.ini";
    device.write(target, "old");
    // The first child leaves an empty temporary, the second one of 16 bytes. With the target that
    // makes three files, so the second, dying mid-write, has not cleared away the first's
    // leftover.
    SaveAndDie(target, QByteArray(4096, 'x'), 0);
    SaveAndDie(target, QByteArray(4096, 'x'), 16);
    ASSERT_EQ(FilesIn(device, "\\Dir").size(), 3);
    {
        // The save treats the folder as one on a FAT card only while this object lives, so the
        // braces end that before the checks.
        fs::ScopedFatFileSystem fat;
        ASSERT_TRUE(fs::WriteFileAtomic(target, "new"));
    }
    const QStringList left = FilesIn(device, "\\Dir");
    ASSERT_EQ(left.size(), 2) << left.join(" ").toStdString();
    // The name with the leading dot sorts first and is the leftover. Its size tells which of the
    // two stayed: 16 bytes, so the empty one was removed.
    EXPECT_EQ(QFileInfo(device.host("\\Dir\\" + left.first())).size(), 16);
    EXPECT_EQ(device.read(target), "new");
}

TEST(DeviceFs, LeftoversStayWhenTheSaveFails)
{
    TempDevice device;
    const QString target = "\\Dir\\File.ini";
    device.write(target, "old");
    SaveAndDie(target, QByteArray(4096, 'x'));
    {
        fs::ScopedFolderSyncFailure failing;
        EXPECT_FALSE(fs::WriteFileAtomic(target, "new"));
    }
    // The two files are the target and the leftover from before: the failed save removed nothing
    // old and left no temporary of its own. What the target holds at this point is deliberately
    // not checked, only that the next successful save clears up.
    EXPECT_EQ(FilesIn(device, "\\Dir").size(), 2);
    ASSERT_TRUE(fs::WriteFileAtomic(target, "newer"));
    EXPECT_EQ(FilesIn(device, "\\Dir"), QStringList{"File.ini"});
}

TEST(DeviceFs, WriteBeyondTheFileSizeLimitFailsInsteadOfEndingTheProgram)
{
    TempDevice device;
    device.write("\\Dir\\File.ini", "old");
    std::signal(SIGXFSZ, SIG_DFL); // the default action ends the process
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // The old limit is kept and put back right after the save, before any check, because the limit
    // holds for the whole process and would also hit a test log written to a file.
    rlimit lowered = saved;
    lowered.rlim_cur = 1024;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
    const bool written = fs::WriteFileAtomic("\\Dir\\File.ini", QByteArray(8192, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(written);
    EXPECT_EQ(device.read("\\Dir\\File.ini"), "old");
    // The 8192 bytes run into the limit at 1024, so a partly written temporary existed for a
    // moment; the failed save has to remove it.
    EXPECT_EQ(FilesIn(device, "\\Dir"), QStringList{"File.ini"});
}

TEST(DeviceFs, FailedFolderSyncIsReportedAsAFailedWrite)
{
    TempDevice device;
    device.write("\\Dir\\File.ini", "old");
    {
        fs::ScopedFolderSyncFailure failing;
        EXPECT_FALSE(fs::WriteFileAtomic("\\Dir\\File.ini", "new"));
    }
    // The failure ends with the scope above, so this save must succeed. The content after the
    // failed one is left open: false means that the new file is not sure to be on disk, not that
    // the old one is still there.
    EXPECT_TRUE(fs::WriteFileAtomic("\\Dir\\File.ini", "newer"));
    EXPECT_EQ(device.read("\\Dir\\File.ini"), "newer");
}

TEST(DeviceFs, AtomicWriteTakesAnyNameTheFolderTakes)
{
    TempDevice device;
    // A name of 253 bytes leaves two up to the usual limit of 255, so a temporary named by adding
    // to the full name would not fit. The percent signs guard against building paths with
    // QString::arg, which would take %1 in a folder's name for a place to fill in.
    const struct {
        const char* name;
        QString folder;
        QString file;
    } cases[] = {
        // 83 Korean characters and ".lnk" are 253 bytes on the host, near its limit.
        {"LongKoreanName", "\\Storage Card", QString(83, QChar(0xD55C)) + ".lnk"},
        {"PercentInTheNames", "\\100%1 Folder", "50%2off %3.ini"},
    };
    for (const auto& c : cases) {
        device.mkdir(c.folder);
        const QString path = c.folder + "\\" + c.file;
        device.write(path, "old");
        EXPECT_TRUE(fs::WriteFileAtomic(path, "new")) << c.name;
        EXPECT_EQ(device.read(path), "new") << c.name;
        EXPECT_EQ(QDir(device.host(c.folder)).entryList(QDir::Files | QDir::Hidden), QStringList{c.file}) << c.name;
    }
}

TEST(DeviceFs, AtomicWriteFailsWithoutAFolderOrOntoAFolder)
{
    TempDevice device;
    device.mkdir("\\Folder");
    device.write("\\File", "x");
    EXPECT_FALSE(fs::WriteFileAtomic("\\Missing\\a.ini", "x"));
    EXPECT_FALSE(fs::WriteFileAtomic("\\Folder", "x"));
    // Here a file stands where the path needs a folder. The save must fail and leave that file
    // alone, as the next check confirms.
    EXPECT_FALSE(fs::WriteFileAtomic("\\File\\a.ini", "x"));
    EXPECT_EQ(device.read("\\File"), "x");
    EXPECT_TRUE(QDir(device.host("\\Folder")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    // A save does not create missing folders; that is left to MakeDirectory.
    EXPECT_FALSE(QFileInfo::exists(device.root() + "/fs/Missing"));
}

TEST(DeviceFs, FolderOperationsInAnyCase)
{
    TempDevice device;
    ASSERT_TRUE(fs::MakeDirectory("\\Storage Card\\VornDek\\Programs"));
    // The folders are found in their existing spelling and Games is added beside Programs. Taking
    // the path as written would have made a second tree, STORAGE CARD, on the case-sensitive host.
    ASSERT_TRUE(fs::MakeDirectory("\\STORAGE CARD\\vorndek\\Games"));
    EXPECT_EQ(QDir(device.root() + "/fs/Storage Card/VornDek").entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"Games", "Programs"}));
    EXPECT_TRUE(fs::IsDirectory("\\storage card\\VORNDEK"));
    device.write("\\Storage Card\\VornDek\\Programs\\a.lnk", "x");
    EXPECT_FALSE(fs::RemoveFile("\\Storage Card\\VornDek\\Programs")); // folders are not files
    EXPECT_TRUE(fs::RemoveFile("\\storage card\\vorndek\\programs\\A.LNK"));
    EXPECT_FALSE(fs::Exists("\\Storage Card\\VornDek\\Programs\\a.lnk"));
    EXPECT_FALSE(fs::RemoveFile("\\Storage Card\\VornDek\\Programs\\a.lnk"));
}

TEST(DeviceProfile, ReadsTheProfileWithDevicePaths)
{
    // The text packs the forms a profile may take into one: a byte order mark, a comment line and
    // one behind a value, section and key names in any case, blanks around the equals sign, a
    // capital X in the size, and UTF-8 in a folder's name.
    TempDevice device("\xEF\xBB\xBF; a demo device\n"
                      "[device]\n"
                      "Program = \\Storage Card\\VornDek\\VornDek.exe\n"
                      "screen=800X480\n"
                      "AnsiCodePage=1252   ; western\n"
                      "SystemClock=HOST\n"
                      "DesktopFolder=\\저장소 카드\\Desktop\n"
                      "ProgramsFolder=\n"
                      "[Serial]\n"
                      "com3=/dev/ttyUSB0\n"
                      "COM9=/dev/ignored\n");
    const platform::DeviceProfile& profile = platform::Device::Current().profile();
    EXPECT_EQ(profile.programPath, "\\Storage Card\\VornDek\\VornDek.exe");
    EXPECT_EQ(profile.screen, QSize(800, 480));
    EXPECT_EQ(profile.ansiCodePage, 1252);
    EXPECT_EQ(profile.systemClock, platform::SystemClockMode::Host);
    EXPECT_EQ(profile.desktopFolder, QStringLiteral("\\저장소 카드\\Desktop"));
    EXPECT_EQ(profile.programsFolder, "\\Windows\\Start Menu\\Programs"); // empty means the default
    // The port was written as com3 and is stored in capitals. COM9 is dropped, which the size of
    // one confirms.
    EXPECT_EQ(profile.serialPorts.value("COM3"), "/dev/ttyUSB0");
    EXPECT_EQ(profile.serialPorts.size(), 1);
}

TEST(DeviceProfile, MissingProfileOrBadValuesMeanDefaults)
{
    // Only the desktop folder is compared with a default profile. The other defaults are spelled
    // out below, so changing one of them has to be done here too.
    const platform::DeviceProfile defaults;
    // A value that cannot be read falls back to its own default and does not spoil the rest, and a
    // key that is absent, such as Program, does the same.
    for (const char* text : {"", "[Device]\nScreen=wide\nAnsiCodePage=none\nSystemClock=sometimes\n"}) {
        TempDevice device(text);
        const platform::DeviceProfile& profile = platform::Device::Current().profile();
        EXPECT_EQ(profile.programPath, "\\Storage Card\\VornDek\\VornDek.exe") << text;
        EXPECT_TRUE(profile.screen.isEmpty()) << text;
        EXPECT_EQ(profile.ansiCodePage, 949) << text;
        EXPECT_EQ(profile.systemClock, platform::SystemClockMode::Record) << text;
        EXPECT_EQ(profile.desktopFolder, defaults.desktopFolder) << text;
        EXPECT_TRUE(profile.serialPorts.isEmpty()) << text;
    }
}

TEST(DeviceProfile, DefaultDeviceFollowsTheEnvironment)
{
    // The environment belongs to the whole process, so both variables are saved and put back for
    // the tests that run after this one.
    const QByteArray savedDevice = qgetenv("VORNDEK_DEVICE");
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    qputenv("VORNDEK_DEVICE", "/some/where/../device");
    EXPECT_EQ(platform::Device::DefaultRoot(), "/some/device");
    // The device variable goes first: while it is set, the data folder is not consulted, so it
    // must be removed before the next cases.
    qunsetenv("VORNDEK_DEVICE");
    qputenv("XDG_DATA_HOME", "/data/home");
    EXPECT_EQ(platform::Device::DefaultRoot(), "/data/home/vorndek/device");
    // The XDG rules allow only absolute paths here, so a relative one is ignored and the default
    // below the home folder is used.
    qputenv("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(platform::Device::DefaultRoot(), QDir::homePath() + "/.local/share/vorndek/device");
    qputenv("VORNDEK_DEVICE", savedDevice);
    // qgetenv returns a null array for a variable that was not set, and putting that back would
    // leave it set but empty. Removing it restores the state from before; a variable that was set
    // to nothing is empty but not null and stays.
    if (savedDevice.isNull())
        qunsetenv("VORNDEK_DEVICE");
    qputenv("XDG_DATA_HOME", savedData);
    if (savedData.isNull())
        qunsetenv("XDG_DATA_HOME");
}
