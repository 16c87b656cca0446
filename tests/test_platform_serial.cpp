// The serial port service against the real thing: a pseudo-terminal for the
// termios line (settings read back from the terminal), a small TCP server
// in the test for the gpsd stream, and the profile's mapping of port names.

#include "TempDevice.h"
#include "test_serial_pty.h"

#include "platform/SerialPort.h"
#include "platform/SerialPortFake.h"
#include "platform/SerialPortGpsd.h"
#include "platform/SerialPortTermios.h"

#include <QDir>
#include <QFileInfo>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using platform::SerialSettings;
using platform::SerialStopBits;

namespace {

// The read time-out given to most ports here. It is short because ReadAll waits it out once on a
// line that stays open.
constexpr int kTimeoutMs = 200;
// A read that waits for its time-out may take longer on a busy machine,
// but never this long.
constexpr auto kHangBound = std::chrono::seconds(10);

// Asks for two stop bits and leaves the other fields at their defaults. The default is one stop
// bit, as OneStopBitAsAsked shows, so a Configure that ignored the field would be noticed.
SerialSettings GpsLine(int speed)
{
    SerialSettings s;
    s.speed = speed;
    s.stopBits = SerialStopBits::Two;
    return s;
}

// Collects bytes until ReadByte fails, which happens on a time-out as well as on a closed line. On
// a line that stays open the call thus lasts at least one time-out after the last byte.
QByteArray ReadAll(platform::SerialPort& port)
{
    QByteArray got;
    char byte = 0;
    while (port.ReadByte(byte))
        got += byte;
    // Checked after the loop, when the byte holds what the failing call left in it and not the
    // last byte received.
    EXPECT_EQ(byte, 0) << "a failed read leaves the byte 0";
    return got;
}

TEST(TermiosSerialPort, AppliesSpeedFramingAndRawModeToTheTerminal)
{
    for (int speed : {300, 4800, 9600, 14400, 19200, 115200}) {
        // A new terminal for each speed, so settings left by the speed before cannot satisfy the
        // checks.
        PtyReceiver gps;
        ASSERT_TRUE(gps.IsOpen());
        platform::TermiosSerialPort port(kTimeoutMs);
        ASSERT_TRUE(port.Open(gps.SlavePath()));
        ASSERT_TRUE(port.Configure(GpsLine(speed))) << speed;
        // Read back from the terminal itself, so the checks see what reached the driver and not
        // what the port remembers.
        const PtyReceiver::LineSettings s = gps.Settings();
        EXPECT_EQ(s.outputSpeed, unsigned(speed));
        EXPECT_EQ(s.inputSpeed, unsigned(speed));
        EXPECT_EQ(s.dataBits, 8);
        EXPECT_FALSE(s.parity);
        EXPECT_TRUE(s.twoStopBits);
        EXPECT_FALSE(s.hardwareFlowControl);
        EXPECT_FALSE(s.softwareFlowControl);
        EXPECT_FALSE(s.canonical);
        EXPECT_FALSE(s.echo);
        EXPECT_FALSE(s.mapsCrToLf);
        // The other speeds in the list have termios constants, so only this one has to take the
        // route of a custom speed.
        if (speed == 14400)
            EXPECT_TRUE(s.customSpeed) << "14400 has no Bxxx constant";
    }
}

TEST(TermiosSerialPort, OneStopBitAsAsked)
{
    // A pseudo-terminal keeps 8 data bits without parity whatever it is
    // told; the stop bits it keeps.
    PtyReceiver gps;
    platform::TermiosSerialPort port(kTimeoutMs);
    ASSERT_TRUE(port.Open(gps.SlavePath()));
    // Two stop bits are set and confirmed first. Otherwise a terminal that starts with one stop
    // bit would pass the last check without Configure doing anything.
    ASSERT_TRUE(port.Configure(GpsLine(4800)));
    ASSERT_TRUE(gps.Settings().twoStopBits);
    SerialSettings s;
    s.speed = 4800;
    ASSERT_TRUE(port.Configure(s));
    EXPECT_FALSE(gps.Settings().twoStopBits);
}

TEST(TermiosSerialPort, ReadsEveryByteAsSentThenTimesOut)
{
    PtyReceiver gps;
    platform::TermiosSerialPort port(kTimeoutMs);
    ASSERT_TRUE(port.Open(gps.SlavePath()));
    ASSERT_TRUE(port.Configure(GpsLine(9600)));
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    // The 21 bytes are the 20 written out plus the literal's closing zero. Among them are bytes a
    // terminal that is not raw would change or swallow: CR, LF, the interrupt character 03 and the
    // flow control characters 11 and 13.
    const QByteArray sent = QByteArray("$GPRMC,1\r\n\r\x00\xff\x03\x11\x13 end", 21);
    ASSERT_TRUE(gps.Send(sent));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ReadAll(port), sent);
    EXPECT_LT(std::chrono::steady_clock::now() - start, kHangBound);
}

TEST(TermiosSerialPort, SilentAndUnpluggedLinesEndTheRead)
{
    {
        PtyReceiver gps;
        platform::TermiosSerialPort port(kTimeoutMs);
        ASSERT_TRUE(port.Open(gps.SlavePath()));
        ASSERT_TRUE(port.Configure(GpsLine(9600)));
        const auto start = std::chrono::steady_clock::now();
        // Starts as x so that the check for 0 proves the failed read wrote to it.
        char byte = 'x';
        EXPECT_FALSE(port.ReadByte(byte));
        EXPECT_EQ(byte, 0);
        const auto waited = std::chrono::steady_clock::now() - start;
        // Allows 20 ms less than the time-out for rounding in timers, so with 200 ms the read must
        // last at least 180 ms.
        EXPECT_GE(waited, std::chrono::milliseconds(kTimeoutMs - 20)) << "the read waits for its time-out";
        EXPECT_LT(waited, kHangBound);
    }
    {
        // Unplugged while the port waits for a byte: the wait ends at once.
        PtyReceiver gps;
        // The time-out of 60 seconds is well above kHangBound, so a read that sat it out instead
        // of noticing the unplugging would fail the time check.
        platform::TermiosSerialPort port(60000);
        ASSERT_TRUE(port.Open(gps.SlavePath()));
        ASSERT_TRUE(port.Configure(GpsLine(9600)));
        ASSERT_TRUE(gps.Send("$GP"));
        // The three bytes must have reached the line before the unplugging, or the read could end
        // without them.
        ASSERT_TRUE(gps.WaitUntilArrived(3));
        // Needs its own thread because ReadAll blocks this one while the line is being unplugged.
        std::thread unplug([&gps] { gps.UnplugOnceRead(); });
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ReadAll(port), QByteArray("$GP"));
        // Joined before gps goes out of scope, since the thread holds a reference to it.
        unplug.join();
        EXPECT_LT(std::chrono::steady_clock::now() - start, kHangBound);
        char byte = 'x';
        EXPECT_FALSE(port.ReadByte(byte));
    }
}

TEST(TermiosSerialPort, OpensOnlyAnExistingDeviceHeldByNobodyElse)
{
    TempDevice device;
    // A path in the temporary device folder that nothing has created, so the exists check
    // afterwards would catch an Open that makes the file.
    const QString missing = device.root() + QStringLiteral("/ttyGPS");
    platform::TermiosSerialPort port(kTimeoutMs);
    EXPECT_FALSE(port.Open(missing));
    EXPECT_FALSE(QFileInfo::exists(missing)) << "opening creates nothing";
    EXPECT_FALSE(port.Open(QString()));

    PtyReceiver gps;
    ASSERT_TRUE(port.Open(gps.SlavePath()));
    // A second object in the same process must be refused too, so the lock has to hold between two
    // opens and not just between two programs.
    platform::TermiosSerialPort second(kTimeoutMs);
    EXPECT_FALSE(second.Open(gps.SlavePath())) << "the port is not shared";
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(second.Open(gps.SlavePath())) << "and free again once closed";

    // A file that is no terminal opens but takes no line settings, and is
    // closed by the failure.
    device.write(QStringLiteral("\\plain"), "x");
    // Opening succeeds for a plain file, so callers must check Configure as well as Open. After
    // its failure the port is closed and has to be opened again.
    ASSERT_TRUE(port.Open(device.host(QStringLiteral("\\plain"))));
    EXPECT_FALSE(port.Configure(GpsLine(9600)));
    EXPECT_FALSE(port.IsOpen());
}

TEST(ProfileSerialPort, PortNamesReachTheHostDevicesOfTheProfile)
{
    PtyReceiver com3;
    PtyReceiver com2;
    // The two terminals take the places of %1 and %2. COM4 points to a gpsd address, showing that
    // a target need not be a device path.
    TempDevice device(QStringLiteral("[Serial]\nCOM3=%1\nCOM2=%2\nCOM4=gpsd://127.0.0.1:1\n")
                          .arg(com3.SlavePath(), com2.SlavePath()));
    // Names match in either case and with or without the colon. A name the profile does not list,
    // an empty name and one that is no COM port give an empty target.
    struct Case {
        const char* name;
        QString target;
    } cases[] = {
        {"COM3:", com3.SlavePath()}, {"com3:", com3.SlavePath()}, {"COM3", com3.SlavePath()},
        {"COM2:", com2.SlavePath()}, {"COM4:", QStringLiteral("gpsd://127.0.0.1:1")},
        {"COM1:", QString()}, {"COM9:", QString()}, {"", QString()}, {"LPT1:", QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::SerialPortTarget(QString::fromLatin1(c.name)), c.target) << c.name;

    platform::ProfileSerialPort port(kTimeoutMs);
    ASSERT_TRUE(port.Open(QStringLiteral("COM3:")));
    ASSERT_TRUE(port.Configure(GpsLine(19200)));
    EXPECT_EQ(com3.Settings().outputSpeed, 19200u);
    // The other terminal must keep its initial speed, which shows that the name chose the right
    // one of the two.
    EXPECT_EQ(com2.Settings().outputSpeed, unsigned(PtyReceiver::kInitialSpeed));
    ASSERT_TRUE(com3.Send("$"));
    char byte = 0;
    EXPECT_TRUE(port.ReadByte(byte));
    EXPECT_EQ(byte, '$');
    // The port is still open on COM3 here. The failed Open must also let go of that line, as the
    // two checks below confirm.
    EXPECT_FALSE(port.Open(QStringLiteral("COM1:"))) << "a port the profile does not map";
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.ReadByte(byte));
}

TEST(SerialPortFactory, TestsInstallTheirOwnPorts)
{
    {
        // While this object lives, CreateSerialPort hands out ports on the fake line. The inner
        // scope ends it before the last check, which expects the real kind again.
        platform::ScopedFakeSerialLine line;
        line.incoming = "$";
        auto port = platform::CreateSerialPort();
        EXPECT_TRUE(port->Open(QStringLiteral("COM2:")));
        // The fake records the port name as it was asked for, before any mapping through the
        // profile.
        EXPECT_EQ(line.openedNames, QStringList{QStringLiteral("COM2:")});
    }
    EXPECT_NE(dynamic_cast<platform::ProfileSerialPort*>(platform::CreateSerialPort().get()), nullptr);
}

TEST(GpsdAddress, ParsesHostAndPort)
{
    // A missing port means 2947, the brackets of an IPv6 address are taken off, and one closing
    // slash is allowed. Ports run from 1 to 65535, so 0 and 65536 are refused, as are a sign,
    // trailing letters and an empty number after the colon.
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        int port;
    } cases[] = {
        {"gpsd://127.0.0.1:2947", true, "127.0.0.1", 2947},
        {"GPSD://localhost:4000", true, "localhost", 4000},
        {"gpsd://gps.local", true, "gps.local", 2947},
        {"gpsd://[::1]:3000", true, "::1", 3000},
        {"gpsd://[::1]", true, "::1", 2947},
        {"gpsd://127.0.0.1:2947/", true, "127.0.0.1", 2947},
        {"gpsd://127.0.0.1:", false, "", 0},
        {"gpsd://127.0.0.1:0", false, "", 0},
        {"gpsd://127.0.0.1:65536", false, "", 0},
        {"gpsd://127.0.0.1:+80", false, "", 0},
        {"gpsd://127.0.0.1:80x", false, "", 0},
        {"gpsd://:2947", false, "", 0},
        {"gpsd://", false, "", 0},
        {"gpsd://[::1", false, "", 0},
        {"gpsd://[::1]2947", false, "", 0},
        {"gpsd://host/path:1", false, "", 0},
        {"/dev/ttyUSB0", false, "", 0},
        {"tcp://127.0.0.1:2947", false, "", 0},
    };
    for (const Case& c : cases) {
        platform::GpsdAddress address;
        // Fatal, because the host and port are worth comparing only if the parse gave the expected
        // answer.
        ASSERT_EQ(platform::ParseGpsdAddress(QString::fromLatin1(c.text), address), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(address.host, QString::fromLatin1(c.host)) << c.text;
            EXPECT_EQ(address.port, c.port) << c.text;
        }
    }
}

// A one-connection TCP server on a loopback port of its own: it records the
// client's first line, sends a script and closes (or stays silent).
class ScriptedGpsd {
public:
    // The zeroed address asks for port 0, so the system picks a free one and getsockname reads it
    // back. listen() comes before the thread starts, so a client can connect as soon as the
    // constructor returns, even if accept() has not been reached.
    ScriptedGpsd(QByteArray script, bool closeAfter) : script(std::move(script)), closeAfter(closeAfter)
    {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listener, 1);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length);
        // The socket address holds the port in network byte order.
        port = ntohs(a.sin_port);
        server = std::thread([this] { Serve(); });
    }
    // shutdown() wakes an accept() that no client ever answered, so join() can return. The
    // descriptor is closed only after the join, while no thread can still be using it. A server
    // told to stay silent also needs its client to hang up first, or the join keeps waiting.
    ~ScriptedGpsd()
    {
        ::shutdown(listener, SHUT_RDWR);
        server.join();
        ::close(listener);
    }
    QString Address() const { return QStringLiteral("gpsd://127.0.0.1:%1").arg(port); }

    // Filled by the server thread. The test reads it after the stream has ended, which is after
    // the server finished collecting the line.
    QByteArray request;
    int port = 0;

private:
    // Handles one client and then returns. It collects the request up to and including its line
    // end, or until the client hangs up, and only then sends the script. MSG_NOSIGNAL keeps a
    // client that has already gone from killing the test program with SIGPIPE.
    void Serve()
    {
        const int client = ::accept(listener, nullptr, nullptr);
        if (client < 0)
            return;
        char c = 0;
        while (::recv(client, &c, 1, 0) == 1) {
            request += c;
            if (c == '\n')
                break;
        }
        ::send(client, script.constData(), size_t(script.size()), MSG_NOSIGNAL);
        // Blocks without sending anything, which is how a daemon that has gone quiet looks to the
        // client.
        if (!closeAfter)
            ::recv(client, &c, 1, 0); // until the client hangs up
        ::close(client);
    }

    QByteArray script;
    bool closeAfter;
    int listener = -1;
    // Started at the end of the constructor, when the script, the flag and the listening socket it
    // uses are ready.
    std::thread server;
};

TEST(GpsdSerialPort, AsksForTheRawStreamAndHandsOutOnlyItsBytes)
{
    const QByteArray nmea = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n"
                            "$GPGGA,1*00\r\n";
    // nmea.mid(70) starts the second sentence.
    ScriptedGpsd gpsd("{\"class\":\"VERSION\",\"release\":\"3.22\"}\r\n"
                      "{\"class\":\"DEVICES\",\"devices\":[]}\n"
                      + nmea.left(40) + "{x}" + nmea.mid(40, 30) +
                      "{\"class\":\"WATCH\",\"enable\":true}\r\n" + nmea.mid(70),
                      true);
    platform::GpsdSerialPort port(kTimeoutMs);
    ASSERT_TRUE(port.Open(gpsd.Address()));
    // A network stream has no speed or stop bits, yet Configure must succeed so that callers can
    // treat both kinds of port alike.
    EXPECT_TRUE(port.Configure(GpsLine(4800)));
    // Only a reply that starts a line is one; a "{" inside a sentence is
    // the receiver's.
    EXPECT_EQ(ReadAll(port), nmea.left(40) + "{x}" + nmea.mid(40));
    // The daemon is asked for NMEA sentences, and the request has to end in a line feed, at which
    // the test server stops reading.
    EXPECT_EQ(gpsd.request, QByteArray("?WATCH={\"enable\":true,\"nmea\":true}\n"));
}

TEST(GpsdSerialPort, SilentDaemonTimesOutAndAMissingOneDoesNotOpen)
{
    {
        // The greeting is a reply, not receiver data, so the read has to skip it and still time
        // out without a byte.
        ScriptedGpsd gpsd("{\"class\":\"VERSION\"}\r\n", false);
        platform::GpsdSerialPort port(kTimeoutMs);
        ASSERT_TRUE(port.Open(gpsd.Address()));
        const auto start = std::chrono::steady_clock::now();
        char byte = 'x';
        EXPECT_FALSE(port.ReadByte(byte));
        EXPECT_EQ(byte, 0);
        EXPECT_LT(std::chrono::steady_clock::now() - start, kHangBound);
        // Hangs up so that the server thread leaves its recv() and the destructor of gpsd can join
        // it.
        port.Close();
    }
    int freePort = 0;
    {
        // Borrows a port number the system just gave out and then releases it, which leaves an
        // address where nothing listens.
        ScriptedGpsd gone("", true);
        freePort = gone.port;
        platform::GpsdSerialPort first(kTimeoutMs);
        ASSERT_TRUE(first.Open(gone.Address())); // lets the server end
    }
    platform::GpsdSerialPort port(kTimeoutMs);
    EXPECT_FALSE(port.Open(QStringLiteral("gpsd://127.0.0.1:%1").arg(freePort)));
    // A device path is no gpsd address, so this port refuses it instead of trying it as a
    // terminal.
    EXPECT_FALSE(port.Open(QStringLiteral("/dev/ttyS0")));
    EXPECT_FALSE(port.IsOpen());
}

} // namespace
