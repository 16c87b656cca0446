// The GPS time window against real lines: a pseudo-terminal standing in for
// the receiver (the profile maps the port name to its slave side) and
// Debian's gpsd fed by gpsfake. Only the device's clock sink is set.

#include "test_serial_pty.h"
#include "test_tools_gps_helpers.h"

#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/SerialPortGpsd.h"
#include "tools/GpsAttempt.h"
#include "tools/NmeaSentence.h"
#include "toolkit/ModalDriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

using gpstest::Q;
using gpstest::RecordedClock;
using gpstest::RunGpsWindow;
using gpstest::UseGpsConfig;
using platform::ManualClock;

namespace {

constexpr int kTimeoutMs = 200;
constexpr auto kHangBound = std::chrono::seconds(10);
const QByteArray kWorked = gpstest::BelievedSentence();
const QByteArray kOther = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n";

// Counts what the window's ports read, across attempts.
struct ReadCounts {
    qsizetype bytes = 0;
    int failedReads = 0;
    int opens = 0;
};

class CountingPort : public platform::SerialPort {
public:
    CountingPort(ReadCounts& counts, int timeoutMs) : counts(counts), real(timeoutMs) {}
    bool Open(const QString& name) override
    {
        ++counts.opens;
        return real.Open(name);
    }
    void LimitWaitsTo(platform::SerialDeadline deadline) override { real.LimitWaitsTo(deadline); }
    bool Configure(const platform::SerialSettings& s) override { return real.Configure(s); }
    bool ReadByte(char& byte) override
    {
        const bool ok = real.ReadByte(byte);
        ok ? ++counts.bytes : ++counts.failedReads;
        return ok;
    }
    void Close() override { real.Close(); }
    bool IsOpen() const override { return real.IsOpen(); }

private:
    ReadCounts& counts;
    platform::ProfileSerialPort real;
};

QString Profile(const std::vector<std::pair<QString, QString>>& ports)
{
    QString text = QStringLiteral("[Serial]\n");
    for (const auto& [name, target] : ports)
        text += name + QLatin1Char('=') + target + QLatin1Char('\n');
    return text;
}

// A device whose COM2 leads to one pseudo-terminal, with the window's ports
// counted.
struct ReceiverOnCom2 {
    explicit ReceiverOnCom2(int timeoutMs = kTimeoutMs)
        : device(Profile({{QStringLiteral("COM2"), gps.SlavePath()}})),
          ports([this, timeoutMs] { return std::make_unique<CountingPort>(counts, timeoutMs); })
    {
    }

    PtyReceiver gps;
    TempDevice device;
    ReadCounts counts;
    platform::ScopedSerialPortFactory ports;
};

class GpsOverPty : public ::testing::Test {
protected:
    explicit GpsOverPty(int timeoutMs = kTimeoutMs) : com2(timeoutMs) { UseGpsConfig(); }

    ReceiverOnCom2 com2;
    PtyReceiver& gps = com2.gps;
    TempDevice& device = com2.device;
    ReadCounts& counts = com2.counts;
    ManualClock clock;
};

TEST_F(GpsOverPty, WorkedSentenceSetsTheClockAndClosesTheWindow)
{
    ASSERT_TRUE(gps.IsOpen());
    ASSERT_TRUE(gps.Send(kOther + kWorked + kOther));
    const int result = RunGpsWindow([&](CGpsTimeDlg& w) {
        clock.Advance(100);
        EXPECT_EQ(w.GetDlgItemText(CGpsTimeDlg::kDateField), gpstest::BelievedDay());
        EXPECT_EQ(w.GetDlgItemText(CGpsTimeDlg::kTimeField), QStringLiteral("12:35:19 UTC"));
        clock.Advance(100);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(RecordedClock(device), QStringList{gpstest::BelievedIso()});
    EXPECT_EQ(counts.opens, 1);
    EXPECT_EQ(gps.Settings().outputSpeed, 9600u);
    EXPECT_TRUE(gps.Settings().twoStopBits);
    // The rest of the line waits unread for whoever reads next.
    EXPECT_TRUE(gps.WaitUntilArrived(int(kOther.size()) - 1));
}

// A log as the receiver sends it: without the "#" comment lines of the
// test harness that recorded it, line ends as they are.
QByteArray ReceiverBytes(const QString& logFile)
{
    QFile file(logFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray out;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (!line.startsWith('#'))
            out += line;
    }
    return out;
}

// A reader of its own for the expected times, written from the rules and
// not from the code under test: the log as the receiver sends it (without
// the "#" lines), cut into lines as an attempt cuts them (up to 100 bytes
// looked at for the "$", at most 99 bytes a line), and the first RMC line
// of a known talker whose checksum agrees where there is one, with year,
// month and day above zero, carried into range, moved on by 1024 weeks
// while before the build date and not more than 20 years after it. Prints
// that time, or "-".
const char* kReaderScript = R"(
import sys, re, datetime
log, build = sys.argv[1], datetime.date.fromisoformat(sys.argv[2])
raw = open(log, 'rb').read()
parts = raw.split(b'\n')
chunks = [p + b'\n' for p in parts[:-1]] + [parts[-1]]
data = b''.join(c for c in chunks if not c.startswith(b'#'))
pos = 0
def read():
    global pos
    if pos >= len(data):
        return None
    pos += 1
    return data[pos - 1:pos]
def next_line():
    b = read(); skipped = 1
    while b is not None and b != b'$' and skipped < 100:
        b = read(); skipped += 1
    if b is None:
        return b'', False
    line = b''
    while b not in (b'\r', b'\n'):
        line += b
        if len(line) >= 99:
            return line, True
        b = read()
        if b is None:
            return line, False
    return line, True
def two(text, i):
    v = 0
    for c in text[i:i + 2]:
        if not 48 <= c <= 57:
            break
        v = v * 10 + c - 48
    return v
def clock(line):
    if not (line[:1] == b'$' and line[3:6] == b'RMC' and line[1:3] in (b'GP', b'GN', b'GL', b'GA', b'GB', b'BD', b'GQ')):
        return None
    star = line.find(b'*')
    if star >= 0:
        digits = line[star + 1:star + 3]
        if len(digits) < 2 or not re.fullmatch(rb'[0-9A-Fa-f]{2}', digits):
            return None
        x = 0
        for c in line[1:star]:
            x ^= c
        if x != int(digits, 16):
            return None
    fields = re.split(rb'[,*]', line)
    field = lambda n: fields[n] if n < len(fields) else b''
    t, d = field(1), field(9)
    day, month, year = two(d, 0), two(d, 2), 2000 + two(d, 4)
    if year <= 2000 or month <= 0 or day <= 0:
        return None
    year += (month - 1) // 12
    month = (month - 1) % 12 + 1
    when = datetime.datetime(year, month, 1) + datetime.timedelta(days=day - 1, hours=two(t, 0), minutes=two(t, 2), seconds=two(t, 4))
    if when.date() < build:
        behind = (build - when.date()).days
        when += datetime.timedelta(days=7168 * -(-behind // 7168))
    try:
        limit = build.replace(year=build.year + 20)
    except ValueError:
        limit = build.replace(year=build.year + 20, day=28)
    if when.date() > limit:
        return None
    return when
while True:
    line, ok = next_line()
    when = clock(line)
    if when:
        print(when.strftime('%Y-%m-%dT%H:%M:%SZ'))
        break
    if not ok:
        print('-')
        break
)";

QString Python()
{
    for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        if (!QStandardPaths::findExecutable(candidate).isEmpty() || QFileInfo(candidate).isExecutable())
            return candidate;
    }
    return QString();
}

QString ExpectedByTheReader(const QString& python, const QString& logFile)
{
    QProcess reader;
    reader.start(python, {QStringLiteral("-c"), QString::fromLatin1(kReaderScript), logFile,
                          BuildDate().toString(Qt::ISODate)});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) {
        ADD_FAILURE() << "the reader failed on " << qPrintable(logFile) << ": " << reader.readAllStandardError().constData();
        return QString();
    }
    return QString::fromLatin1(reader.readAllStandardOutput()).trimmed();
}

TEST(GpsOverPtyLogs, EachRealLogGivesTheFirstTimeTheRulesFind)
{
    ManualClock clock;
    UseGpsConfig();
    const QString logs = SharedTestData() + QStringLiteral("/nmea");
    if (SharedTestData().isEmpty() || !QFileInfo::exists(logs))
        GTEST_SKIP() << "shared NMEA logs not found";
    const QString python = Python();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed; the expected times cannot be worked out";
    const QStringList files = QDir(logs).entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 9);
    int withTime = 0;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QString expected = ExpectedByTheReader(python, logs + QLatin1Char('/') + file);
        ASSERT_FALSE(expected.isEmpty());
        ReceiverOnCom2 line;
        const QByteArray bytes = ReceiverBytes(logs + QLatin1Char('/') + file);
        ASSERT_FALSE(bytes.isEmpty());
        line.gps.SendInBackground(bytes);

        RunGpsWindow([&](CGpsTimeDlg& w) {
            clock.Advance(100);
            // Attempts go on until one sets the clock or the log is used up.
            for (int attempt = 1; attempt < 100 && RecordedClock(line.device).isEmpty() &&
                                  line.counts.bytes < bytes.size();
                 ++attempt)
                clock.Advance(1000);
            w.EndDialog(0);
        });
        const QStringList recorded = RecordedClock(line.device);
        if (expected != QLatin1String("-")) {
            ++withTime;
            EXPECT_EQ(recorded, QStringList{expected});
        } else {
            EXPECT_TRUE(recorded.isEmpty()) << recorded.join(QLatin1Char(' ')).toStdString();
        }
    }
    // All but the receiver of the rollover fault ("220899", read as 2099)
    // send a date that is believed, those of multi-system receivers too.
    EXPECT_EQ(withTime, 8);
}

// Receivers of several satellite systems send RMC with their own talkers;
// a GGA sentence, even one with a date where RMC has it, sets nothing.
TEST(GpsOverPtyLines, RmcOfOtherTalkersSetsTheClockAndGgaDoesNot)
{
    ManualClock clock;
    UseGpsConfig();
    const QByteArray date = gpstest::BelievedUtc().toString(QStringLiteral("ddMMyy")).toLatin1();
    const QByteArray gga = gpstest::WithChecksum("$GNGGA,123519,4807.038,N,01131.000,E,1,08,0.9," + date + ",M,46.9,M,,") + "\r\n";
    struct Case {
        const char* name;
        QByteArray sent;
        bool sets;
    } cases[] = {
        {"GN", gga + gpstest::BelievedSentence("GN"), true},
        {"GL", gga + gpstest::BelievedSentence("GL"), true},
        {"BD", gga + gpstest::BelievedSentence("BD"), true},
        {"GGA only", gga + gga + gga, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReceiverOnCom2 line;
        ASSERT_TRUE(line.gps.Send(c.sent));
        RunGpsWindow([&](CGpsTimeDlg& w) {
            clock.Advance(100);
            EXPECT_EQ(line.counts.opens, 1);
            w.EndDialog(0);
        });
        EXPECT_EQ(RecordedClock(line.device), c.sets ? QStringList{gpstest::BelievedIso()} : QStringList());
        EXPECT_EQ(line.counts.bytes, c.sets ? c.sent.size() - 1 : c.sent.size()) << "read up to the sentence's CR";
    }
}

TEST(GpsOverPtyLines, NoiseAndEndlessLinesEndTheAttemptAfterThirtyLines)
{
    ManualClock clock;
    UseGpsConfig();
    struct Case {
        const char* name;
        QByteArray sent;
        qsizetype read; // by the one attempt
    } cases[] = {
        // Each line looks at 100 bytes for the "$" and holds at most 99.
        {"noise", QByteArray(20000, '\x55'), 30 * 198},
        {"endless line", "$GPRMC," + QByteArray(20000, '1'), 99 + 29 * 198},
        {"other sentences", kOther.repeated(40), 30 * kOther.size() - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReceiverOnCom2 line;
        line.gps.SendInBackground(c.sent);
        ASSERT_TRUE(line.gps.WaitUntilArrived(2048));
        RunGpsWindow([&](CGpsTimeDlg& w) {
            const auto start = std::chrono::steady_clock::now();
            clock.Advance(100);
            EXPECT_LT(std::chrono::steady_clock::now() - start, kHangBound);
            EXPECT_EQ(line.counts.bytes, c.read);
            EXPECT_EQ(line.counts.failedReads, 0) << "ended by the line count, not a time-out";
            EXPECT_EQ(w.GetDlgItemText(CGpsTimeDlg::kStatusText), Q("GPS 신호 분석중..."));
            EXPECT_TRUE(w.HasTimer(CGpsTimeDlg::kAttemptTimer)) << "and retries";
            w.EndDialog(0);
        });
        EXPECT_TRUE(RecordedClock(line.device).isEmpty());
    }
}

// Each byte comes before the read time-out runs out: only the attempt's
// own deadline ends it, and Return is answered by then.
class GpsOverPtyWithTheDevicesTimeout : public GpsOverPty {
protected:
    GpsOverPtyWithTheDevicesTimeout() : GpsOverPty(platform::kDefaultSerialReadTimeoutMs) {}
};

TEST_F(GpsOverPtyWithTheDevicesTimeout, ReceiverTricklingAByteASecondIsCutOffAtTheAttemptsDeadline)
{
    ASSERT_LT(1000, platform::kDefaultSerialReadTimeoutMs);
    gps.TrickleInBackground("$GPRMC,123519,A,4807.038,N", 1000);
    const int result = RunGpsWindow([&](CGpsTimeDlg& w) {
        const auto start = std::chrono::steady_clock::now();
        clock.Advance(100); // the attempt starts, and the window waits for it
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_LE(took, std::chrono::milliseconds(GpsAttempt::kDeadlineMs + 300));
        EXPECT_GE(counts.bytes, 2) << "the bytes came and were read";
        EXPECT_EQ(counts.failedReads, 1) << "the read at the deadline";
        EXPECT_TRUE(platform::PressControl(w, CGpsTimeDlg::kReturn));
        EXPECT_FALSE(w.isVisible()) << "Return is answered";
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(RecordedClock(device).isEmpty());
}

TEST_F(GpsOverPty, SilentReceiverEndsTheAttemptAtItsFirstRead)
{
    RunGpsWindow([&](CGpsTimeDlg& w) {
        const auto start = std::chrono::steady_clock::now();
        clock.Advance(100);
        EXPECT_LT(std::chrono::steady_clock::now() - start, kHangBound);
        EXPECT_EQ(counts.failedReads, 1);
        EXPECT_EQ(counts.bytes, 0);
        clock.Advance(1000);
        EXPECT_EQ(counts.opens, 2);
        EXPECT_EQ(counts.failedReads, 2);
        w.EndDialog(0);
    });
    EXPECT_TRUE(RecordedClock(device).isEmpty());
}

// A port whose reads would wait a minute: only the receiver going away can
// end this attempt in time.
class GpsOverPtyWithLongTimeout : public GpsOverPty {
protected:
    GpsOverPtyWithLongTimeout() : GpsOverPty(60000) {}
};

TEST_F(GpsOverPtyWithLongTimeout, ReceiverUnpluggedMidSentenceEndsTheAttempt)
{
    const QByteArray partial = "$GPRMC,123519,A,4807";
    ASSERT_TRUE(gps.Send(partial));
    ASSERT_TRUE(gps.WaitUntilArrived(int(partial.size())));
    RunGpsWindow([&](CGpsTimeDlg& w) {
        std::thread unplug([this] { gps.UnplugOnceRead(); });
        const auto start = std::chrono::steady_clock::now();
        clock.Advance(100);
        unplug.join();
        EXPECT_LT(std::chrono::steady_clock::now() - start, kHangBound);
        EXPECT_EQ(counts.bytes, partial.size());
        EXPECT_EQ(w.GetDlgItemText(CGpsTimeDlg::kStatusText), Q("GPS 신호 분석중..."));
        // The next attempt finds no receiver.
        clock.Advance(1000);
        EXPECT_EQ(w.GetDlgItemText(CGpsTimeDlg::kStatusText), Q("GPS 접속실패\r\n[COM2:]"));
        w.EndDialog(0);
    });
    EXPECT_TRUE(RecordedClock(device).isEmpty());
}

TEST(GpsPortChoice, PortAndSpeedOfTheConfigurationOpenTheRightDeviceAtTheRightSpeed)
{
    struct Case {
        const char* port;
        const char* speed;
        bool onCom3;
        unsigned lineSpeed;
    } cases[] = {
        {"com3:", "19200", true, 19200},
        {"COM9:", "300", false, 9600},
        {"COM3:", "14400", true, 14400},
        {"", "4800", false, 4800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.port) + " " + c.speed);
        PtyReceiver com3, com2;
        TempDevice device(Profile({{QStringLiteral("COM3"), com3.SlavePath()}, {QStringLiteral("COM2"), com2.SlavePath()}}));
        ManualClock clock;
        platform::ScopedSerialPortFactory ports([] { return std::make_unique<platform::ProfileSerialPort>(kTimeoutMs); });
        UseGpsConfig(QString::fromLatin1(c.port), QString::fromLatin1(c.speed));
        ASSERT_TRUE(com3.Send(kWorked));
        ASSERT_TRUE(com2.Send(kWorked));
        RunGpsWindow([&](CGpsTimeDlg&) { clock.Advance(200); });
        PtyReceiver& used = c.onCom3 ? com3 : com2;
        PtyReceiver& unused = c.onCom3 ? com2 : com3;
        EXPECT_EQ(used.Settings().outputSpeed, c.lineSpeed);
        EXPECT_EQ(unused.Settings().outputSpeed, unsigned(PtyReceiver::kInitialSpeed));
        EXPECT_EQ(unused.Pending(), kWorked.size()) << "nothing read from the other port";
        EXPECT_EQ(RecordedClock(device).size(), 1);
    }
}

// A free TCP port on the loopback interface.
int FreeLoopbackPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
    ::close(s);
    return ntohs(a.sin_port);
}

// gpsfake and the gpsd it starts, in a process group of their own so that
// both end with the test. What gpsfake says is kept for failure messages.
class GpsFake {
public:
    GpsFake(const QString& log, int port)
    {
        process.setProgram(QStringLiteral("gpsfake"));
        process.setArguments({QStringLiteral("-P"), QString::number(port), log});
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setChildProcessModifier([] { ::setpgid(0, 0); });
        process.start();
    }
    ~GpsFake()
    {
        if (process.processId() > 0) {
            ::kill(-pid_t(process.processId()), SIGTERM);
            if (!process.waitForFinished(5000))
                ::kill(-pid_t(process.processId()), SIGKILL);
            process.waitForFinished(5000);
        }
    }
    // Waits until gpsfake feeds its gpsd; false when it ended or took too long.
    bool WaitUntilFeeding()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            if (!process.waitForReadyRead(1000) && process.state() != QProcess::Running)
                break;
            if (Said().contains("log cycle"))
                return true;
        }
        return false;
    }
    // Everything gpsfake has said so far, its last lines when it is long.
    QByteArray Said()
    {
        said += process.readAll();
        return said.right(4000);
    }

private:
    QProcess process;
    QByteArray said;
};

// A client of the test's own that asks gpsd for the stream until a sentence
// with a time comes. gpsd opens the receiver only when a client asks, and a
// machine under load can take longer for that than one read of the window
// waits; once open, gpsd keeps it open for the next client. False when no
// such sentence came within the bound.
bool GpsdPassesATime(int port, std::chrono::seconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < deadline) {
        platform::GpsdSerialPort gpsd(1000);
        if (!gpsd.Open(QStringLiteral("gpsd://127.0.0.1:%1").arg(port))) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        QByteArray line;
        char byte = 0;
        while (std::chrono::steady_clock::now() < deadline && gpsd.ReadByte(byte)) {
            if (byte != '\n') {
                line += byte;
                continue;
            }
            if (nmea::ClockFromLine(line.trimmed(), BuildDate()).isValid())
                return true;
            line.clear();
        }
    }
    return false;
}

bool GpsdInstalled()
{
    return QFileInfo::exists(QStringLiteral("/usr/sbin/gpsd")) && QFileInfo::exists(QStringLiteral("/usr/bin/gpsfake"));
}

TEST(GpsOverGpsd, PortMappedToGpsdSetsTheClockTheLogGives)
{
    if (!GpsdInstalled())
        GTEST_SKIP() << "gpsd and gpsfake (Debian packages gpsd, gpsd-clients) are not installed";
    const QString log = SharedTestData() + QStringLiteral("/nmea/bt451.log");
    if (SharedTestData().isEmpty() || !QFileInfo::exists(log))
        GTEST_SKIP() << "shared NMEA log bt451.log not found";

    // Every time the log can set: gpsd passes its sentences on as they come,
    // from wherever in its loop over the log it is when the window asks.
    QSet<QString> times;
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    while (!file.atEnd()) {
        const QDateTime utc = nmea::ClockFromLine(file.readLine().trimmed(), BuildDate());
        if (utc.isValid())
            times.insert(utc.toString(Qt::ISODate));
    }
    ASSERT_FALSE(times.isEmpty());

    const int port = FreeLoopbackPort();
    GpsFake fake(log, port);
    ASSERT_TRUE(fake.WaitUntilFeeding()) << "gpsfake did not start:\n" << fake.Said().toStdString();
    ASSERT_TRUE(GpsdPassesATime(port, std::chrono::seconds(30)))
        << "gpsd passed no sentence with a time on:\n" << fake.Said().toStdString();

    TempDevice device(Profile({{QStringLiteral("COM3"), QStringLiteral("gpsd://127.0.0.1:%1").arg(port)}}));
    UseGpsConfig(QStringLiteral("COM3:"), QStringLiteral("4800"));
    ManualClock clock;
    QString lastStatus;
    RunGpsWindow([&](CGpsTimeDlg& w) {
        clock.Advance(100);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (w.isVisible() && RecordedClock(device).isEmpty() && std::chrono::steady_clock::now() < deadline) {
            lastStatus = w.GetDlgItemText(CGpsTimeDlg::kStatusText);
            clock.Advance(1000);
        }
        w.EndDialog(0);
    });
    const QStringList recorded = RecordedClock(device);
    ASSERT_EQ(recorded.size(), 1) << "the window last said: " << lastStatus.toStdString() << "\ngpsfake said:\n"
                                  << fake.Said().toStdString();
    EXPECT_TRUE(times.contains(recorded[0])) << recorded[0].toStdString();
}

} // namespace
