/*
 * Checks the services that stand between the program and the host system: libraries opened at run
 * time, code page conversion, starting programs, the registry file and message boxes. Most tests
 * that need files make a TempDevice first, act through the platform functions and then compare the
 * result on disk byte for byte. The message box tests swap a service shared by the whole process,
 * so they have to put the earlier one back. Where outside data comes in, the tests feed it
 * damaged, oddly spelled or hostile forms as well as the plain one.
 */
#include "platform/CodePage.h"
#include "platform/Device.h"
#include "toolkit/MessageBox.h"
#include "platform/Process.h"
#include "platform/Registry.h"
#include "platform/SharedLibrary.h"

#include "TempDevice.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cp = platform::codepage;

// GoogleTest finds these overloads through the type's own namespace, here the global one, and uses
// them in failure messages. Bytes outside the listed signs, letters and digits appear as percent
// codes, so a wrong byte can be read off.
static void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"' << bytes.toPercentEncoding(" []=;,.!?%\\:\"@").toStdString() << '"';
}
static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
// The separator keeps the list {"a b"} apart from {"a", "b"} in a failure message.
static void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{' << list.join(QStringLiteral(" | ")).toStdString() << '}';
}

// ---- libraries opened on first use ----------------------------------------

TEST(SharedLibrary, BindsTheFunctionsOfALibraryItOpens)
{
    platform::SharedLibrary library("libc.so.6");
    ASSERT_TRUE(library.Loaded()) << qPrintable(library.Error());
    // The caller's pointer carries the function's signature. Nothing checks it against the
    // library, so it has to be the true one for the call below.
    size_t (*length)(const char*) = nullptr;
    ASSERT_TRUE(library.Bind(length, "strlen"));
    EXPECT_EQ(length("VornDek"), 7u);
    EXPECT_TRUE(library.Error().isEmpty());
}

TEST(SharedLibrary, AMissingLibraryOrFunctionBindsNothingAndSaysWhich)
{
    platform::SharedLibrary missing("libvorndek-no-such-library.so.0");
    EXPECT_FALSE(missing.Loaded());
    // Starts as a value that is not null, so the check below proves that a failed Bind() clears
    // the pointer and does not just leave it alone. It must not be called in this state.
    void (*function)() = reinterpret_cast<void (*)()>(1);
    EXPECT_FALSE(missing.Bind(function, "strlen"));
    EXPECT_EQ(function, nullptr);
    EXPECT_TRUE(missing.Error().contains(QStringLiteral("libvorndek-no-such-library.so.0"))) << qPrintable(missing.Error());

    platform::SharedLibrary libc("libc.so.6");
    // Here the library opens and only the function is missing, so the message must name the
    // function and not the library.
    EXPECT_FALSE(libc.Bind(function, "vorndek_no_such_function"));
    EXPECT_EQ(function, nullptr);
    EXPECT_TRUE(libc.Error().contains(QStringLiteral("vorndek_no_such_function"))) << qPrintable(libc.Error());
    // The first failure stays the one told, a later success changes nothing.
    size_t (*length)(const char*) = nullptr;
    // A failed lookup does not spoil the library object: another function can still be bound from
    // it.
    EXPECT_TRUE(libc.Bind(length, "strlen"));
    EXPECT_TRUE(libc.Error().contains(QStringLiteral("vorndek_no_such_function")));
}

namespace {
// A small function table as BindOnce() fills it. The lambdas below only bind the pointer and
// return whether that worked; ready is what a caller asks before using it.
struct LengthFunctions {
    size_t (*length)(const char*) = nullptr;
    bool ready = false;
};
} // namespace

TEST(SharedLibrary, ATableIsBoundAtTheFirstCallOnly)
{
    int binds = 0;
    // The counter shows how often the binding really runs, which the returned table alone would
    // not tell.
    const auto bindAll = [&binds](platform::SharedLibrary& library, LengthFunctions& f) {
        ++binds;
        return library.Bind(f.length, "strlen");
    };
    // Both calls pass the same lambda and must give back the same table, hence the comparison of
    // addresses and the count of 1.
    const LengthFunctions& first = platform::BindOnce<LengthFunctions>("libc.so.6", "no libc", bindAll);
    const LengthFunctions& again = platform::BindOnce<LengthFunctions>("libc.so.6", "no libc", bindAll);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(binds, 1);
    ASSERT_TRUE(first.ready);
    EXPECT_EQ(first.length("Seoul"), 5u);

    // The table type is the one used above, yet the result must not be the table already bound
    // there. This lambda is a type of its own, as each lambda expression is.
    const LengthFunctions& missing = platform::BindOnce<LengthFunctions>(
        "libvorndek-no-such-library.so.0", "no such library",
        [](platform::SharedLibrary& library, LengthFunctions& f) { return library.Bind(f.length, "strlen"); });
    EXPECT_FALSE(missing.ready);
    EXPECT_EQ(missing.length, nullptr);
}

// ---- code pages ------------------------------------------------------------

struct EncodingCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ from case to case.
    const char* name;
    int codePage;
    QString text;
    QByteArray bytes;
};

class CodePageRoundTrip : public ::testing::TestWithParam<EncodingCase> {};

// Checks both directions with the same pair, so a case is only fit for this test if its text
// survives the way there and back without loss.
TEST_P(CodePageRoundTrip, EncodesAndDecodes)
{
    EXPECT_EQ(cp::Encode(GetParam().text, GetParam().codePage), GetParam().bytes);
    EXPECT_EQ(cp::Decode(GetParam().bytes, GetParam().codePage), GetParam().text);
}

// The two Hangul syllables take two bytes each. In the Extended949 case the second byte, 0x63, is
// also the ASCII letter c, so a decoder that looked at bytes singly would get it wrong. The empty
// text must give no bytes and no error.
INSTANTIATE_TEST_SUITE_P(
    Texts, CodePageRoundTrip,
    ::testing::Values(EncodingCase{"Ascii949", 949, "AutoRun=NAVI\r\n", "AutoRun=NAVI\r\n"},
                      EncodingCase{"Hangul949", 949, QStringLiteral("한글"), "\xC7\xD1\xB1\xDB"},
                      // Beyond EUC-KR: only the extended code page 949 has it.
                      EncodingCase{"Extended949", 949, QStringLiteral("똠"), "\x8C\x63"},
                      EncodingCase{"Western1252", 1252, QStringLiteral("café €"), "caf\xE9 \x80"},
                      EncodingCase{"Japanese932", 932, QStringLiteral("日本"), "\x93\xFA\x96\x7B"},
                      EncodingCase{"Utf8", 65001, QStringLiteral("é한"), "\xC3\xA9\xED\x95\x9C"},
                      EncodingCase{"Empty", 949, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The count is by character and not by storage unit: the emoji takes two UTF-16 units but gives
// one question mark. Text around the bad character is kept.
TEST(CodePage, UnencodableCharactersBecomeOneQuestionMarkEach)
{
    EXPECT_EQ(cp::Encode(QStringLiteral("a한b"), 1252), "a?b");
    EXPECT_EQ(cp::Encode(QStringLiteral("é"), 949), "?");
    EXPECT_EQ(cp::Encode(QStringLiteral("x😀y"), 949), "x?y"); // one character, two UTF-16 units
    EXPECT_EQ(cp::Encode(QString(QChar(0xD800)) + QStringLiteral("z"), 949), "?z"); // lone surrogate
}

TEST(CodePage, ComposesBaseCharactersWithTheirMarks)
{
    // The letter e and a combining acute have no bytes of their own here as a pair; joined to one
    // character they become 0xE9.
    EXPECT_EQ(cp::Encode(QString::fromUtf16(u"e\u0301x"), 1252), "\xE9x");
    // Six single letters of the Korean alphabet join into two syllables, the same four bytes as in
    // the Hangul949 case.
    EXPECT_EQ(cp::Encode(QString::fromUtf16(u"\u1112\u1161\u11AB\u1100\u1173\u11AF"), 949), "\xC7\xD1\xB1\xDB");
    // Characters on their own keep their own bytes: the Angstrom sign and a
    // compatibility ideograph are not swapped for their canonical twins.
    EXPECT_EQ(cp::Encode(QString::fromUtf16(u"\u212B"), 949), "\xA1\xCA");
    EXPECT_EQ(cp::Encode(QString::fromUtf16(u"\uF900"), 949), "\xCB\xD0");
}

TEST(CodePage, InvalidBytesBecomeReplacementCharacters)
{
    const QChar bad(QChar::ReplacementCharacter);
    // In the second case the carriage return cannot be the second half of a character, so it must
    // stay in the text and only the lead byte is replaced. The last case shows that decoding finds
    // its place again after a bad byte. The literal "\xFF" "A" is split because A is a hex digit
    // and would otherwise be read into the escape.
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"LoneLeadByteAtTheEnd", "A\xB1", QStringLiteral("A") + bad},
        {"LeadByteBeforeCrLf", "x\x81\r\n", QStringLiteral("x") + bad + QStringLiteral("\r\n")},
        {"NoCharacterAtAll", "\xFF" "A", QString(bad) + QStringLiteral("A")},
        {"ValidAfterInvalid", "\x80\xC7\xD1", QString(bad) + QStringLiteral("한")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cp::Decode(c.bytes, 949), c.text) << c.name;
}

TEST(CodePage, LongTextsAndRandomBytesConvertWhole)
{
    // Seven syllables and a space, 2000 times, are 16000 characters and 30000 bytes in this code
    // page.
    const QString longText = QStringLiteral("가나다라마바사 ").repeated(2000); // beyond one conversion buffer
    EXPECT_EQ(cp::Decode(cp::Encode(longText, 949), 949), longText);

    QRandomGenerator random(20240601); // a fixed seed: the same bytes every run
    for (int round = 0; round < 200; ++round) {
        // The upper bound is exclusive, so the lengths run from 1 to 299 and no round is empty.
        QByteArray bytes(int(random.bounded(1, 300)), '\0');
        for (char& b : bytes)
            b = char(random.bounded(256));
        const QString text = cp::Decode(bytes, 949);
        // A byte gives at most one UTF-16 unit and a valid pair gives one for two bytes, so the
        // text cannot be longer than its source.
        EXPECT_LE(text.size(), bytes.size());
        // What decoded comes back whole; each bad byte is one "?".
        const QString expected = QString(text).replace(QChar(QChar::ReplacementCharacter), '?');
        EXPECT_EQ(cp::Decode(cp::Encode(text, 949), 949), expected) << bytes.toHex().constData();
    }
}

TEST(CodePage, PlainAsciiReadsAsTheConverterReadsIt)
{
    // Text in plain ASCII is taken as it stands for these code pages; with
    // one byte beyond ASCII the whole text goes through iconv, which must
    // read the ASCII characters the same way, both ways.
    QByteArray ascii;
    // Takes the 127 characters from 1 to 127; the zero byte is left out.
    for (int c = 1; c < 0x80; ++c)
        ascii += char(c);
    int checked = 0;
    // Goes through all 16-bit code page numbers and asks only those that KeepsAscii() vouches for,
    // so a page added there later is tested without a change here.
    for (int codePage = 0; codePage <= 65535; ++codePage) {
        if (!cp::KeepsAscii(codePage))
            continue;
        ++checked;
        EXPECT_EQ(cp::Decode(ascii, codePage), QString::fromLatin1(ascii)) << codePage;
        // The extra byte forces the way through the converter. What it becomes differs by code
        // page, so only the ASCII part in front of it is compared.
        EXPECT_EQ(cp::Decode(ascii + "\xA1", codePage).left(ascii.size()), QString::fromLatin1(ascii)) << codePage;
        EXPECT_EQ(cp::Encode(QString::fromLatin1(ascii), codePage), ascii) << codePage;
        // Starts as false, so the check passes only if Decode() really sets it.
        bool clean = false;
        cp::Decode(ascii, codePage, &clean);
        EXPECT_TRUE(clean) << codePage;
    }
    // Guards the loop itself: if KeepsAscii() refused every page, the checks above would never run
    // and the test would pass for nothing.
    EXPECT_GT(checked, 20);
    EXPECT_TRUE(cp::KeepsAscii(949));
    EXPECT_FALSE(cp::KeepsAscii(932)) << "Shift JIS variants may read the backslash as a yen sign";
    EXPECT_FALSE(cp::KeepsAscii(37)) << "EBCDIC";
}

TEST(CodePage, UnknownCodePageKeepsAsciiOnly)
{
    // Without a known code page bytes cannot be paired, so the two bytes of one Hangul syllable
    // give two replacement characters.
    EXPECT_EQ(cp::Decode("ab\xC7\xD1", 12345), QStringLiteral("ab\uFFFD\uFFFD"));
    EXPECT_EQ(cp::Encode(QStringLiteral("ab한"), 12345), "ab?");
}

TEST(CodePage, AnsiComesFromTheProfile)
{
    {
        // The block ends this device before the next one is made, so the second value can only
        // come from the second profile.
        TempDevice device;
        EXPECT_EQ(cp::Ansi(), 949);
    }
    TempDevice device("[Device]\nAnsiCodePage=1252\n");
    EXPECT_EQ(cp::Ansi(), 1252);
}

// ---- processes -------------------------------------------------------------

TEST(Process, SplitsWindowsCommandLines)
{
    // Quotes switch the meaning of blanks on and off and are dropped, wherever they stand in a
    // word: pre"fix mid"post is one argument. An empty pair of quotes still makes an argument,
    // while blanks alone make none.
    const struct {
        const char* line;
        QStringList arguments;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"-x", {"-x"}},
        {"a  b\tc", {"a", "b", "c"}},
        {"\"\\My Documents\\a.doc\"", {"\\My Documents\\a.doc"}},
        {"\"\\My Documents\\a.doc", {"\\My Documents\\a.doc"}}, // an unclosed quote runs to the end
        {"\"\" x", {"", "x"}},
        {"pre\"fix mid\"post", {"prefix midpost"}},
        {"\"C:\\dir\\\" next", {"C:\\dir\\", "next"}}, // a backslash never escapes a quote
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::process::SplitCommandLine(c.line), c.arguments) << c.line;
}

TEST(Process, StartsWithHostPathsInItsOwnFolder)
{
    TempDevice device;
    const QString program = "\\Tools\\Record.exe";
    // The program records its working folder and then one argument per line. It writes under
    // another name and renames at the end, so a file with the awaited name is always complete.
    device.writeProgram(program, "{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$0.part\"\n"
                                 "mv \"$0.part\" \"$0.args\"\n");
    // Only the folder exists. New File.txt does not, and its path must still be turned into a host
    // path, with the folder in its real spelling.
    device.mkdir("\\My Documents");
    QDir().mkpath(device.root() + "/outside");
    ASSERT_EQ(::symlink(QFile::encodeName(device.root() + "/outside").constData(),
                        QFile::encodeName(device.host("\\Out")).constData()), 0);

    // Program and folder are written in another case than on disk, so the lookup has to ignore
    // case as Windows does.
    ASSERT_TRUE(platform::process::Start("\\tools\\record.EXE",
                                         "-x \"\\my documents\\New File.txt\" $HOME;ls \\Out\\secret.txt"));
    const QString args = device.host(program) + ".args";
    // The started program runs on its own, so its result is awaited for up to five seconds instead
    // of being expected at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(args); }, 5000));
    QFile file(args);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // No shell: "$HOME;ls" arrives as it was written; the path through the
    // link out of the device arrives empty.
    EXPECT_EQ(QString::fromUtf8(file.readAll()).split('\n'),
              (QStringList{device.root() + "/fs/Tools", "-x", device.root() + "/fs/My Documents/New File.txt",
                           "$HOME;ls", "", ""}));
}

// Each file fails for one reason: the name, the missing execute permission, being a folder, not
// existing, or a path that climbs out of the device.
TEST(Process, RefusesWhatIsNoProgram)
{
    TempDevice device;
    device.writeProgram("\\tool.sh");
    device.write("\\plain.exe", "#!/bin/sh\n");
    // The permissions are set outright, so the case does not depend on how the file was created.
    QFile::setPermissions(device.host("\\plain.exe"), QFile::ReadOwner | QFile::WriteOwner);
    device.mkdir("\\folder.exe");
    EXPECT_FALSE(platform::process::Start("\\tool.sh", ""));   // no ".exe"
    EXPECT_FALSE(platform::process::Start("\\plain.exe", "")); // not executable
    EXPECT_FALSE(platform::process::Start("\\folder.exe", ""));
    EXPECT_FALSE(platform::process::Start("\\missing.exe", ""));
    EXPECT_FALSE(platform::process::Start("\\..\\..\\bin\\sh.exe", ""));

    // A program outside the device, reached through a link inside it.
    QDir().mkpath(device.root() + "/outside");
    // QFile::copy() takes the permissions along, so the copy can be executed, and its new name
    // ends in .exe.
    QFile::copy(device.host("\\tool.sh"), device.root() + "/outside/tool.exe");
    ASSERT_EQ(::symlink(QFile::encodeName(device.root() + "/outside").constData(),
                        QFile::encodeName(device.host("\\Out")).constData()), 0);
    // Shows first that the host itself would run this file. The refusal that follows can then only
    // come from where the link leads.
    ASSERT_TRUE(QFileInfo(device.host("\\Out\\tool.exe")).isExecutable());
    EXPECT_FALSE(platform::process::Start("\\Out\\tool.exe", ""));
}

// ---- registry --------------------------------------------------------------

namespace {

// A missing file reads as empty, which equals none of the expected texts.
QByteArray RegistryText(const TempDevice& device)
{
    QFile file(device.root() + "/registry.reg");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole registry file. It is closed when the function returns, so a key created
// afterwards sees the full text.
void WriteRegistry(const TempDevice& device, const QByteArray& text)
{
    QFile file(device.root() + "/registry.reg");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The spelling counts: the expected file texts below repeat this key letter by letter.
const QString kGpsKey = "\\Software\\VGPS\\VisualGPSce\\Serial Port Commmunications";

} // namespace

// Pins the exact bytes of the file: the order in which keys and values were added, the line ends,
// and an empty line after each key.
TEST(Registry, WritesTheRegistryEditorFormat)
{
    TempDevice device;
    platform::RegistryKey key;
    ASSERT_TRUE(key.Create(platform::Hive::CurrentUser, kGpsKey));
    ASSERT_TRUE(key.SetDword("Port", 3));
    // The largest 32-bit number must stay unsigned and fill eight hex digits, ffffffff.
    ASSERT_TRUE(key.SetDword("Baud", 0xFFFFFFFF));
    platform::RegistryKey player;
    ASSERT_TRUE(player.Create(platform::Hive::LocalMachine, "SOFTWARE\\BetaPlayer\\PLAY"));
    // Holds both signs that need escaping. In the file each backslash and each quote gets a
    // backslash in front, so the pair \" becomes \\\".
    ASSERT_TRUE(player.SetString("PlayList", "\\Storage Card\\\"영화\"\\playlist.pls"));
    // The empty name stands for the key's default value, which the format writes as @ without
    // quotes.
    ASSERT_TRUE(player.SetString("", "default"));
    // Changes the existing value in its place: it keeps the first spelling, "Port", and its
    // position before "Baud", and only the number becomes 4.
    ASSERT_TRUE(key.SetDword("port", 4)); // the same value in another case

    EXPECT_EQ(RegistryText(device),
              QStringLiteral("Windows Registry Editor Version 5.00\r\n"
                             "\r\n"
                             "[HKEY_CURRENT_USER\\Software\\VGPS\\VisualGPSce\\Serial Port Commmunications]\r\n"
                             "\"Port\"=dword:00000004\r\n"
                             "\"Baud\"=dword:ffffffff\r\n"
                             "\r\n"
                             "[HKEY_LOCAL_MACHINE\\SOFTWARE\\BetaPlayer\\PLAY]\r\n"
                             "\"PlayList\"=\"\\\\Storage Card\\\\\\\"영화\\\"\\\\playlist.pls\"\r\n"
                             "@=\"default\"\r\n"
                             "\r\n")
                  .toUtf8());
    // Key and value names are found in any case.
    const auto port = platform::ReadRegistryValue(platform::Hive::CurrentUser, kGpsKey.toUpper(), "PORT");
    ASSERT_TRUE(port.has_value());
    EXPECT_EQ(port->type, platform::RegistryValue::Type::Dword);
    EXPECT_EQ(port->dword, 4u);
    // Backslashes at either end of the key path make no difference.
    const auto list = platform::ReadRegistryValue(platform::Hive::LocalMachine, "\\SOFTWARE\\BetaPlayer\\PLAY\\", "PlayList");
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->string, QStringLiteral("\\Storage Card\\\"영화\"\\playlist.pls"));
    EXPECT_FALSE(platform::ReadRegistryValue(platform::Hive::LocalMachine, "SOFTWARE\\BetaPlayer\\PLAY", "Nope"));
    // The same path under the other hive holds nothing, so the hive must be part of the lookup.
    EXPECT_FALSE(platform::ReadRegistryValue(platform::Hive::CurrentUser, "SOFTWARE\\BetaPlayer\\PLAY", "PlayList"));
}

TEST(Registry, KeepsWhatTheFileAlreadyHolds)
{
    TempDevice device;
    // Gathers what a rewrite could lose: comments, a hex value continued on a second line, a key
    // marked for deletion, and names in another case than the program uses. The lines end in a
    // bare line feed.
    const QByteArray before = "Windows Registry Editor Version 5.00\n"
                              "; written by the device maker\n"
                              "\n"
                              "[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\TOUCH]\n"
                              "\"CalibrationData\"=\"1,2 3,4\"\n"
                              "\"Blob\"=hex:01,02,03,\\\n"
                              "  04,05\n"
                              "; a comment in a key\n"
                              "\n"
                              "[-HKEY_CURRENT_USER\\Old]\n"
                              "\n"
                              "[hkey_current_user\\software\\vgps\\visualgpsce\\serial port commmunications]\n"
                              "\"Other\"=dword:00000001\n"
                              "\"PORT\"=dword:00000007\n";
    WriteRegistry(device, before);
    platform::RegistryKey key;
    ASSERT_TRUE(key.Create(platform::Hive::CurrentUser, kGpsKey));
    // Must find "PORT" under the key in small letters and change it there. A second key or value
    // that differs only in case would show up in the comparison.
    ASSERT_TRUE(key.SetDword("Port", 2));

    // Besides the one number, the line ends change to CR LF and an empty line closes the last key;
    // all other text stays as it was.
    EXPECT_EQ(RegistryText(device), "Windows Registry Editor Version 5.00\r\n"
                                    "; written by the device maker\r\n"
                                    "\r\n"
                                    "[HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\TOUCH]\r\n"
                                    "\"CalibrationData\"=\"1,2 3,4\"\r\n"
                                    "\"Blob\"=hex:01,02,03,\\\r\n"
                                    "  04,05\r\n"
                                    "; a comment in a key\r\n"
                                    "\r\n"
                                    "[-HKEY_CURRENT_USER\\Old]\r\n"
                                    "\r\n"
                                    "[hkey_current_user\\software\\vgps\\visualgpsce\\serial port commmunications]\r\n"
                                    "\"Other\"=dword:00000001\r\n"
                                    "\"PORT\"=dword:00000002\r\n"
                                    "\r\n");
}

TEST(Registry, ReadsRegeditsUtf16Files)
{
    TempDevice device;
    const QString text = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Spb]\r\n"
                         "\"Skin\"=\"\\\\Storage Card\\\\시계\"\r\n";
    // The two bytes FF FE mark UTF-16 with the low byte first, the form in which Regedit saves.
    // Each unit takes two bytes, hence size() * 2 below.
    QByteArray utf16 = "\xFF\xFE";
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    WriteRegistry(device, utf16);
    platform::RegistryKey key;
    ASSERT_TRUE(key.Create(platform::Hive::CurrentUser, "Software\\Spb"));
    // Writing another value first makes the file go through a full read and save, so "Skin" is
    // then read from the rewritten file.
    ASSERT_TRUE(key.SetDword("Size", 1));
    const auto skin = platform::ReadRegistryValue(platform::Hive::CurrentUser, "Software\\Spb", "Skin");
    ASSERT_TRUE(skin.has_value());
    EXPECT_EQ(skin->string, QStringLiteral("\\Storage Card\\시계"));
}

TEST(Registry, LineEndsInAStringCannotAddKeys)
{
    TempDevice device;
    platform::RegistryKey key;
    ASSERT_TRUE(key.Create(platform::Hive::LocalMachine, "HARDWARE\\DEVICEMAP\\TOUCH"));
    // Written out line by line, this string would close its own value and open a new key behind
    // it.
    const QString sneaky = "1 2\r\n[HKEY_LOCAL_MACHINE\\Evil]\r\n\"x\"=dword:1";
    ASSERT_TRUE(key.SetString("CalibrationData", sneaky));
    const QByteArray text = RegistryText(device);
    EXPECT_FALSE(text.contains("[HKEY_LOCAL_MACHINE\\Evil]")) << text.constData();
    // A string with line ends is stored as hex(1), the bytes of its UTF-16 text with the low byte
    // first: "1" is 31,00, the space 20,00, "2" 32,00, and the line end 0d,00,0a,00.
    EXPECT_TRUE(text.contains("\"CalibrationData\"=hex(1):31,00,20,00,32,00,0d,00,0a,00"));
    const auto back = platform::ReadRegistryValue(platform::Hive::LocalMachine, "HARDWARE\\DEVICEMAP\\TOUCH", "CalibrationData");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->string, sneaky);
}

TEST(Registry, ValuesItAlreadyHoldsLeaveTheFileUntouched)
{
    TempDevice device;
    platform::RegistryKey key;
    ASSERT_TRUE(key.Create(platform::Hive::CurrentUser, kGpsKey));
    ASSERT_TRUE(key.SetDword("Port", 3));
    ASSERT_TRUE(key.SetString("Name", "GPS"));
    const QString file = device.root() + "/registry.reg";
    const QByteArray before = RegistryText(device);
    // A save puts a new file in place of the old one, so the inode number changes with it. Equal
    // contents alone could not show whether the file had been written again. A file that is not
    // there gives 0.
    const auto inode = [&] {
        struct stat st {};
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    const auto first = inode();

    // What every start does: the same key and the same values again.
    platform::RegistryKey again;
    ASSERT_TRUE(again.Create(platform::Hive::CurrentUser, kGpsKey));
    ASSERT_TRUE(again.SetDword("Port", 3));
    ASSERT_TRUE(again.SetString("Name", "GPS"));
    EXPECT_EQ(inode(), first) << "not replaced";
    EXPECT_EQ(RegistryText(device), before);

    // The counter-check: a value that does differ must replace the file, or the equal inode above
    // would prove nothing.
    ASSERT_TRUE(again.SetDword("Port", 4));
    EXPECT_NE(inode(), first) << "a new value is saved as before";
    EXPECT_TRUE(RegistryText(device).contains("\"Port\"=dword:00000004"));
}

TEST(Registry, ReportsAFileThatCannotBeWritten)
{
    TempDevice device;
    // A key that was not created has no place to write to, so its setters must refuse.
    platform::RegistryKey unopened;
    EXPECT_FALSE(unopened.SetDword("Port", 1));
    EXPECT_FALSE(unopened.SetString("Name", "x"));

    // A folder under the file's name stops reading and saving whoever runs the test, root
    // included.
    QDir().mkpath(device.root() + "/registry.reg"); // a folder where the file belongs
    platform::RegistryKey key;
    // Create() itself must report the failure and leave the key closed, so the setter after it
    // refuses as well.
    EXPECT_FALSE(key.Create(platform::Hive::CurrentUser, kGpsKey));
    EXPECT_FALSE(key.IsOpen());
    EXPECT_FALSE(key.SetDword("Port", 1));
}

// ---- message boxes ---------------------------------------------------------

TEST(MessageBoxes, RecorderKeepsEachBoxAndAnswersFromItsScript)
{
    // A recorder answers from the moment it exists until it is destroyed, and recorders nest like
    // the blocks they live in.
    platform::MessageRecorder outer;
    // No is the second button, so the answer can only come from the script; without one the first
    // button would be given.
    outer.answers = {platform::MsgResult::No};
    EXPECT_EQ(platform::ShowMessage(nullptr, "지울까요?", "확인", platform::MsgIcon::Question,
                                    platform::MsgButtons::YesNo, true),
              platform::MsgResult::No);
    {
        // Boxes shown in this block go to the inner recorder, which has no script of its own and
        // does not fall back on the outer one.
        platform::MessageRecorder inner;
        EXPECT_EQ(platform::ShowMessage(nullptr, "a", "알림"), platform::MsgResult::Ok);
        EXPECT_EQ(platform::ShowMessage(nullptr, "b", "확인", platform::MsgIcon::Question, platform::MsgButtons::YesNo),
                  platform::MsgResult::Yes); // the script is empty: the first button
        EXPECT_EQ(inner.shown.size(), 2u);
    }
    // The outer recorder is back in place once the inner one is gone.
    platform::ShowMessage(nullptr, "c", "알림");
    // Two and not four: the boxes "a" and "b" were kept by the inner recorder alone.
    ASSERT_EQ(outer.shown.size(), 2u);
    EXPECT_EQ(outer.shown[0].text, QStringLiteral("지울까요?"));
    EXPECT_EQ(outer.shown[0].caption, QStringLiteral("확인"));
    EXPECT_EQ(outer.shown[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(outer.shown[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_TRUE(outer.shown[0].secondIsDefault);
    EXPECT_EQ(outer.shown[1].text, "c");
}

// The on-screen service: Qt's message box, owned by the given window, with
// the caption, text, icon, buttons and default button that were asked for.
TEST(MessageBoxes, OnScreenBoxShowsWhatWasAsked)
{
    using platform::MsgButtons;
    using platform::MsgIcon;
    using platform::MsgResult;
    // The last two cases close the box without a button: a yes-no question then counts as No
    // although Yes is the default, and a three-way question as Cancel although No is the default.
    const struct {
        const char* name;
        MsgIcon icon;
        MsgButtons buttons;
        // True makes the second button the default: No in a question with Yes and No, Cancel
        // beside Ok.
        bool secondIsDefault;
        bool closeWithoutChoice;
        QMessageBox::Icon qtIcon;
        QMessageBox::StandardButtons qtButtons;
        QMessageBox::StandardButton qtDefault;
        MsgResult answer;
    } cases[] = {
        {"Notice", MsgIcon::Information, MsgButtons::Ok, false, false, QMessageBox::Information, QMessageBox::Ok,
         QMessageBox::Ok, MsgResult::Ok},
        {"ConfirmWithNoAsDefault", MsgIcon::Question, MsgButtons::YesNo, true, false, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No, QMessageBox::No, MsgResult::No},
        {"YesAsDefault", MsgIcon::Exclamation, MsgButtons::YesNo, false, false, QMessageBox::Warning,
         QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, MsgResult::Yes},
        {"CancelAsDefault", MsgIcon::Error, MsgButtons::OkCancel, true, false, QMessageBox::Critical,
         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, MsgResult::Cancel},
        {"ClosedQuestionDeclines", MsgIcon::Question, MsgButtons::YesNo, false, true, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, MsgResult::No},
        {"ClosedThreeWayCancels", MsgIcon::None, MsgButtons::YesNoCancel, true, true, QMessageBox::NoIcon,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No, MsgResult::Cancel},
    };
    // The service installed for the whole test program is remembered, and null brings back the one
    // that shows real boxes.
    platform::MessageBoxService* installed = platform::InstalledMessageBoxService();
    platform::SetMessageBoxService(nullptr);
    QWidget owner;
    for (const auto& c : cases) {
        bool inspected = false;
        // ShowMessage() below does not return until the box is answered, so the look at the box
        // has to be queued beforehand. The timer fires inside the box's own event loop, and the
        // captured locals are still alive then.
        QTimer::singleShot(0, [&] {
            QMessageBox* box = nullptr;
            // The box is created inside the service and no pointer to it comes out, so it is
            // looked up among the visible top-level windows.
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && qobject_cast<QMessageBox*>(window))
                    box = qobject_cast<QMessageBox*>(window);
            }
            if (!box)
                return; // the failure below names the case
            inspected = true;
            EXPECT_EQ(box->parentWidget(), &owner) << c.name;
            EXPECT_EQ(box->windowTitle(), QStringLiteral("저장")) << c.name;
            EXPECT_EQ(box->text(), QStringLiteral("[\\Storage Card] 환경파일을 열수 없습니다.")) << c.name;
            EXPECT_EQ(box->icon(), c.qtIcon) << c.name;
            EXPECT_EQ(box->standardButtons(), c.qtButtons) << c.name;
            ASSERT_NE(box->defaultButton(), nullptr) << c.name;
            EXPECT_EQ(box->standardButton(box->defaultButton()), c.qtDefault) << c.name;
            if (c.closeWithoutChoice)
                box->close();
            else
                box->defaultButton()->click();
        });
        const MsgResult answer = platform::ShowMessage(&owner, QStringLiteral("[\\Storage Card] 환경파일을 열수 없습니다."),
                                                       QStringLiteral("저장"), c.icon, c.buttons, c.secondIsDefault);
        // Checks made in the timer count only if it found a box; without this flag a case with no
        // box could go unnoticed.
        EXPECT_TRUE(inspected) << c.name << ": no message box on screen";
        EXPECT_EQ(answer, c.answer) << c.name;
    }
    // Later tests in the same process rely on the installed service, where a real box would wait
    // for an answer.
    platform::SetMessageBoxService(installed);
}
