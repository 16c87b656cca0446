#include "core/FileLauncher.h"

#include "platform/CodePage.h"
#include "toolkit/MessageBox.h"

#include "TempDevice.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <unistd.h>

static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Writes the number of its arguments and then each argument on a line of
// its own into "<its own file>.args"; the file appears whole (renamed).
const QByteArray kRecorder = "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$0.part\"\n"
                             "mv \"$0.part\" \"$0.args\"\n";

class Launcher : public ::testing::Test {
protected:
    Launcher() : device("[Device]\nProgram=\\Storage Card\\VornDek\\VornDek.exe\n") {}

    // Puts an executable recorder script at a device path.
    void Program(const QString& devicePath, const QByteArray& body = kRecorder) { device.writeProgram(devicePath, body); }

    // The arguments the program at devicePath received, once it has run;
    // nullopt when it did not run within a few seconds.
    std::optional<QStringList> ReceivedBy(const QString& devicePath)
    {
        const QString args = device.host(devicePath) + QStringLiteral(".args");
        if (!QTest::qWaitFor([&] { return QFile::exists(args); }, 5000))
            return std::nullopt;
        QFile file(args);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        lines.removeLast(); // after the last line end
        EXPECT_EQ(lines.value(0).toInt(), lines.size() - 1) << "argument count";
        lines.removeFirst();
        return lines;
    }

    QString Host(const QString& devicePath) const { return device.root() + QStringLiteral("/fs") + devicePath; }

    TempDevice device;
    platform::MessageRecorder messages;
    QWidget owner;
};

struct ShortcutCase {
    const char* name;
    QByteArray shortcut; // bytes of the ".lnk" file
    QString program;     // the device path that must run
    QStringList arguments; // "@" stands for the device's fs folder
};

class Shortcut : public Launcher, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(Shortcut, StartsTheTargetWithItsArgument)
{
    const ShortcutCase& c = GetParam();
    Program(c.program);
    device.write("\\My Documents\\a.doc", "");
    device.write("\\Storage Card\\VornDek\\Programs\\test.lnk", c.shortcut);

    EXPECT_TRUE(LaunchFile(&owner, "\\Storage Card\\VornDek\\Programs\\test.lnk"));
    EXPECT_TRUE(messages.shown.empty());
    QStringList expected;
    for (const QString& argument : c.arguments)
        expected << QString(argument).replace(QLatin1Char('@'), device.root() + QStringLiteral("/fs"));
    EXPECT_EQ(ReceivedBy(c.program), expected);
}

const QByteArray kLongArgument(600, 'a');

INSTANTIATE_TEST_SUITE_P(
    Forms, Shortcut,
    ::testing::Values(
        ShortcutCase{"QuotedWithoutArgument", "23#\"\\Windows\\pword.exe\"", "\\Windows\\pword.exe", {}},
        ShortcutCase{"Plain", "19#\\Windows\\calc.exe", "\\Windows\\calc.exe", {}},
        // The argument is a device path: the program gets its host path.
        ShortcutCase{"QuotedWithArgument", "45#\"\\Windows\\pword.exe\" \"\\My Documents\\a.doc\"",
                     "\\Windows\\pword.exe", {"@/My Documents/a.doc"}},
        ShortcutCase{"QuotedArgumentFoundInAnyCase", "45#\"\\Windows\\pword.exe\" \"\\MY DOCUMENTS\\A.DOC\"",
                     "\\Windows\\pword.exe", {"@/My Documents/a.doc"}},
        ShortcutCase{"PlainWithArgument", "30#\\Windows\\pword.exe -x", "\\Windows\\pword.exe", {"-x"}},
        ShortcutCase{"NoCount", "\\Windows\\calc.exe", "\\Windows\\calc.exe", {}},
        ShortcutCase{"CountIsNotUsed", "999#\\Windows\\calc.exe", "\\Windows\\calc.exe", {}},
        ShortcutCase{"StorageMacro", "20#\"\\%STORAGE%\\Navi\\navi.exe\"", "\\Storage Card\\Navi\\navi.exe", {}},
        ShortcutCase{"KoreanStorageFolder",
                     platform::codepage::Encode(QStringLiteral("20#\"\\저장소 카드\\Navi\\navi.exe\""), 949),
                     "\\Storage Card\\Navi\\navi.exe", {}},
        // What an editor writes: the line break belongs to no path.
        ShortcutCase{"PlainEndingInCrLf", "19#\\Windows\\calc.exe\r\n", "\\Windows\\calc.exe", {}},
        ShortcutCase{"QuotedEndingInLf", "45#\"\\Windows\\pword.exe\" \"\\My Documents\\a.doc\"\n",
                     "\\Windows\\pword.exe", {"@/My Documents/a.doc"}},
        ShortcutCase{"QuotedWithoutArgumentEndingInLf", "23#\"\\Windows\\pword.exe\"\n", "\\Windows\\pword.exe", {}},
        ShortcutCase{"QuotedWithArgumentEndingInCrLf", "45#\"\\Windows\\pword.exe\" \"\\My Documents\\a.doc\"\r\n",
                     "\\Windows\\pword.exe", {"@/My Documents/a.doc"}},
        ShortcutCase{"PlainEndingInLf", "19#\\Windows\\calc.exe\n", "\\Windows\\calc.exe", {}},
        ShortcutCase{"ArgumentEndingInBlanksAndCrLf", "30#\\Windows\\pword.exe -x \t\r\n", "\\Windows\\pword.exe",
                     {"-x"}},
        // A plain path with a blank runs whole when only the whole names a file.
        ShortcutCase{"PlainTargetWithBlank", "30#\\Storage Card\\Navi\\navi.exe\r\n",
                     "\\Storage Card\\Navi\\navi.exe", {}},
        // "/" roots a device path as "\" does: never the host's own file.
        ShortcutCase{"SlashArgumentIsADevicePath", "30#\\Windows\\pword.exe /etc/passwd", "\\Windows\\pword.exe",
                     {"@/etc/passwd"}},
        // The program in quotes and its argument without, as the device's
        // own shortcut files often hold them.
        ShortcutCase{"QuotedTargetWithUnquotedArgument", "36#\"\\Storage Card\\Navi\\navi.exe\" /etc/hosts",
                     "\\Storage Card\\Navi\\navi.exe", {"@/etc/hosts"}},
        ShortcutCase{"QuotedTargetWithUnquotedOption", "25#\"\\Windows\\pword.exe\" -x\r\n", "\\Windows\\pword.exe",
                     {"-x"}},
        ShortcutCase{"QuotedTargetWithUnquotedArguments", "28#\"\\Windows\\pword.exe\" -a -b", "\\Windows\\pword.exe",
                     {"-a", "-b"}},
        ShortcutCase{"NulEndsTheText", QByteArray("19#\\Windows\\calc.exe\0 -junk", 27), "\\Windows\\calc.exe", {}},
        // Read only as far as 511 bytes; the quoted form then drops the
        // last character read, as it would drop the closing quote.
        ShortcutCase{"LongerThan511Bytes", "9#\"\\Windows\\pword.exe\" \"" + kLongArgument + "\"",
                     "\\Windows\\pword.exe", {QString(511 - 24 - 1, QLatin1Char('a'))}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Launcher, ShortcutInCodePage949)
{
    const QString program = QStringLiteral("\\Storage Card\\프로그램\\지도.exe");
    Program(program);
    const QString text = QStringLiteral("40#\"") + program + QStringLiteral("\" \"목적지 서울\"");
    device.write("\\Windows\\Desktop\\지도.lnk", platform::codepage::Encode(text, 949));
    EXPECT_TRUE(LaunchFile(&owner, QStringLiteral("\\Windows\\Desktop\\지도.lnk")));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(ReceivedBy(program), QStringList{QStringLiteral("목적지 서울")});
}

TEST_F(Launcher, StartsProgramsWithoutCommandLine)
{
    const struct {
        const char* name;
        QString file;  // where the program lies
        QString given; // the path handed to the launcher
    } cases[] = {
        {"Exact", "\\Windows\\calc.exe", "\\Windows\\calc.exe"},
        {"ExtensionInCapitals", "\\Windows\\Calc.EXE", "\\Windows\\Calc.EXE"},
        {"FoundInAnyCase", "\\Windows\\found.exe", "\\WINDOWS\\FOUND.exe"},
        {"StorageMacro", "\\Storage Card\\Navi\\navi.exe", "\\%STORAGE%\\Navi\\navi.exe"},
        {"KoreanStorageFolder", "\\Storage Card\\Navi\\navi2.exe", QStringLiteral("\\저장소 카드\\Navi\\navi2.exe")},
    };
    for (const auto& c : cases) {
        Program(c.file);
        EXPECT_TRUE(LaunchFile(&owner, c.given)) << c.name;
        EXPECT_TRUE(messages.shown.empty()) << c.name;
        EXPECT_EQ(ReceivedBy(c.file), QStringList{}) << c.name;
    }
}

TEST_F(Launcher, DoesNotWaitForTheProgramAndLeavesNoChild)
{
    // The program holds until the test lets it go, after LaunchFile returned.
    Program("\\Windows\\slow.exe", "while [ ! -e \"$0.go\" ]; do sleep 0.02; done\n" + kRecorder);
    EXPECT_TRUE(LaunchFile(&owner, "\\Windows\\slow.exe"));
    EXPECT_FALSE(QFile::exists(Host("\\Windows\\slow.exe.args")));
    device.write("\\Windows\\slow.exe.go", "");
    EXPECT_EQ(ReceivedBy("\\Windows\\slow.exe"), QStringList{});

    // The program was handed over, not kept as a child to reap.
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        EXPECT_FALSE(fields.size() > 1 && fields[1].toInt() == int(getpid())) << "child " << pid.toStdString();
    }
}

struct FailureCase {
    const char* name;
    QString path;
    QString message;
};

class LaunchFailure : public Launcher, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LaunchFailure, ShowsTheMessageOnce)
{
    device.write("\\Windows\\readme.txt", "");
    device.write("\\Windows\\plain.exe", "#!/bin/sh\n"); // not executable
    device.mkdir("\\Windows\\folder.exe");
    Program("\\Windows\\tool.sh");
    device.write("\\Windows\\missing.lnk", "25#\"\\Windows\\nothing.exe\"");
    device.write("\\Windows\\script.lnk", "19#\\Windows\\tool.sh");
    device.write("\\Windows\\spaced.lnk", "30#\\Windows\\My Tools\\none.exe");
    device.write("\\Windows\\twoargs.lnk", "30#\\Windows\\calc.exe -a -b");
    device.write("\\Windows\\hashquote.lnk", "#\"\\Windows\\calc.exe\"");
    Program("\\Windows\\calc.exe");
    Program("\\Windows\\My Tools\\t.exe");

    EXPECT_FALSE(LaunchFile(&owner, GetParam().path));
    ASSERT_EQ(messages.shown.size(), 1u);
    const platform::MessageRequest& box = messages.shown[0];
    EXPECT_EQ(box.text, GetParam().message);
    EXPECT_EQ(box.caption, QStringLiteral("에러"));
    EXPECT_EQ(box.icon, platform::MsgIcon::Information);
    EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(box.owner, &owner);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, LaunchFailure,
    ::testing::Values(
        FailureCase{"NoDot", "\\Windows\\calc", QStringLiteral("\\Windows\\calc의 파일유형을 알수 없습니다.")},
        FailureCase{"UnsupportedType", "\\Windows\\readme.txt",
                    QStringLiteral("\\Windows\\readme.txt은 지원하지 않는 파일유형 입니다.")},
        FailureCase{"MessageShowsTheExpandedPath", "\\%STORAGE%\\a.txt",
                    QStringLiteral("\\Storage Card\\a.txt은 지원하지 않는 파일유형 입니다.")},
        FailureCase{"ProgramMissing", "\\Windows\\none.exe", QStringLiteral("\\Windows\\none.exe를 실행할수 없습니다.")},
        FailureCase{"ProgramNotExecutable", "\\Windows\\plain.exe",
                    QStringLiteral("\\Windows\\plain.exe를 실행할수 없습니다.")},
        FailureCase{"ProgramIsAFolder", "\\Windows\\folder.exe",
                    QStringLiteral("\\Windows\\folder.exe를 실행할수 없습니다.")},
        FailureCase{"ShortcutMissing", "\\Windows\\none.lnk", QStringLiteral("\\Windows\\none.lnk를 찾을수 없습니다.")},
        FailureCase{"ShortcutTargetMissing", "\\Windows\\missing.lnk",
                    QStringLiteral("\\Windows\\nothing.exe를 실행할수 없습니다.")},
        // The plain form splits at the last blank when neither part names a
        // program.
        FailureCase{"PlainTargetWithBlankMissing", "\\Windows\\spaced.lnk",
                    QStringLiteral("\\Windows\\My를 실행할수 없습니다.")},
        FailureCase{"PlainSplitsAtTheLastBlank", "\\Windows\\twoargs.lnk",
                    QStringLiteral("\\Windows\\calc.exe -a를 실행할수 없습니다.")},
        // "#" and a quote at the very start is read in the plain form.
        FailureCase{"HashQuoteAtTheStartIsThePlainForm", "\\Windows\\hashquote.lnk",
                    QStringLiteral("\"\\Windows\\calc.exe\"를 실행할수 없습니다.")},
        // Only ".exe" files are programs on the device.
        FailureCase{"ShortcutTargetNoProgram", "\\Windows\\script.lnk",
                    QStringLiteral("\\Windows\\tool.sh를 실행할수 없습니다.")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Launcher, ProgramThatIsALinkToAHostProgramRuns)
{
    // The host program lies beside the device's fs/ folder, outside it.
    const QString hostProgram = device.root() + QStringLiteral("/navit");
    QFile script(hostProgram);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n" + kRecorder);
    script.close();
    QFile::setPermissions(hostProgram, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    device.mkdir("\\Storage Card\\Navi");
    ASSERT_TRUE(QFile::link(hostProgram, device.host("\\Storage Card\\Navi\\navi.exe")));
    device.write("\\Storage Card\\Navi\\navi.lnk", "40#\\Storage Card\\Navi\\navi.exe /Windows\n");

    EXPECT_TRUE(LaunchFile(&owner, "\\Storage Card\\Navi\\navi.exe"));
    EXPECT_EQ(ReceivedBy("\\Storage Card\\Navi\\navi.exe"), QStringList{});
    QFile::remove(device.host("\\Storage Card\\Navi\\navi.exe.args"));
    EXPECT_TRUE(LaunchFile(&owner, "\\Storage Card\\Navi\\navi.lnk"));
    EXPECT_EQ(ReceivedBy("\\Storage Card\\Navi\\navi.exe"),
              QStringList{device.root() + QStringLiteral("/fs/Windows")});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Launcher, EmptyShortcutStartsNothingAndSaysNothing)
{
    device.write("\\Windows\\empty.lnk", "");
    EXPECT_TRUE(LaunchFile(&owner, "\\Windows\\empty.lnk"));
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
