// One GPS attempt over a scripted serial line: the status texts in their
// order, the line settings, how bytes become lines (noise, long lines, the
// 30-line bound), and what is set when.

#include "platform/SerialPortFake.h"
#include "resources/GpsTexts.h"
#include "tools/GpsAttempt.h"

#include <QDateTime>
#include <QStringList>
#include <gtest/gtest.h>

using platform::FakeSerialLine;
using platform::FakeSerialPort;

namespace {

// The worked sentence on 23 March 2027, shortly after the build date the
// attempts are given.
const QByteArray kWorked = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230327,003.1,W*62";
const QDate kBuild(2027, 1, 2);
const QByteArray kOther = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";

QString Q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// What the callbacks saw. A time lands in clock even when setting it is refused, so one entry
// together with set == false means that the sentence was good but the clock was not set.
struct AttemptRecord {
    bool set = false;
    QStringList statuses;
    std::vector<QDateTime> clock;
};

// Runs one attempt on the line; clockWorks says whether setting succeeds.
AttemptRecord Attempt(FakeSerialLine& line, const QString& port = QStringLiteral("COM2:"), int speed = 9600,
            bool clockWorks = true)
{
    AttemptRecord run;
    FakeSerialPort serial(line);
    GpsAttempt attempt(serial, [&run](const QString& text) { run.statuses << text; },
                       [&run, clockWorks](const QDateTime& utc) {
                           run.clock.push_back(utc);
                           return clockWorks;
                       },
                       kBuild);
    run.set = attempt.Run(port, speed);
    if (run.set)
        EXPECT_EQ(attempt.ClockSet(), run.clock.back());
    EXPECT_FALSE(line.open) << "the port is closed after every attempt";
    return run;
}

QByteArray Lines(const QByteArray& line, int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += line + "\r\n";
    return out;
}

TEST(GpsAttempt, WorkedSentenceShowsEveryStepAndSetsTheClock)
{
    FakeSerialLine line;
    line.incoming = kOther + "\r\n" + kWorked + "\r\n" + kOther + "\r\n";
    const AttemptRecord run = Attempt(line);
    ASSERT_TRUE(run.set);
    ASSERT_EQ(run.clock.size(), 1u);
    EXPECT_EQ(run.clock[0], QDateTime(QDate(2027, 3, 23), QTime(12, 35, 19), Qt::UTC));
    EXPECT_EQ(run.statuses, (QStringList{Q("GPS 접속중..."), Q("GPS 접속성공"), Q("GPS 신호 수신중..."),
                                         Q("GPS 신호 분석중..."), Q("GPS 신호 수신중..."),
                                         Q("GPS 신호 분석중..."), Q("GPS 수신 완료")}));
    EXPECT_EQ(line.openedNames, QStringList{QStringLiteral("COM2:")});
    // The attempt stops reading at the sentence that set the clock.
    EXPECT_EQ(line.Unread(), kOther.size() + 3);
}

TEST(GpsAttempt, AppliesTheSpeedWithEightDataBitsNoParityAndTwoStopBits)
{
    for (int speed : {4800, 9600, 14400, 19200}) {
        FakeSerialLine line;
        Attempt(line, QStringLiteral("COM5:"), speed);
        ASSERT_EQ(line.applied.size(), 1u);
        const platform::SerialSettings& s = line.applied[0];
        EXPECT_EQ(s.speed, speed);
        EXPECT_EQ(s.dataBits, 8);
        EXPECT_FALSE(s.parityCheck);
        EXPECT_EQ(s.parity, platform::SerialParity::None);
        EXPECT_EQ(s.stopBits, platform::SerialStopBits::Two);
        EXPECT_EQ(line.openedNames, QStringList{QStringLiteral("COM5:")});
    }
}

TEST(GpsAttempt, PortThatDoesNotOpenNamesItOnTwoLines)
{
    FakeSerialLine line;
    line.opens = false;
    const AttemptRecord run = Attempt(line, QStringLiteral("COM7:"));
    EXPECT_FALSE(run.set);
    EXPECT_EQ(run.statuses, (QStringList{Q("GPS 접속중..."), Q("GPS 접속실패\r\n[COM7:]")}));
    // A failed open ends the attempt before any settings are applied or a byte is read.
    EXPECT_TRUE(line.applied.empty());
    EXPECT_EQ(line.reads, 0);
}

TEST(GpsAttempt, SettingsThatCannotBeAppliedEndTheAttempt)
{
    FakeSerialLine line;
    line.configures = false;
    // A good sentence is waiting, so only the failed settings can explain why the clock stays
    // untouched.
    line.incoming = kWorked + "\r\n";
    const AttemptRecord run = Attempt(line);
    EXPECT_FALSE(run.set);
    EXPECT_EQ(run.statuses, (QStringList{Q("GPS 접속중..."), Q("GPS 접속성공"), Q("GPS 환경설정 실패")}));
    EXPECT_EQ(line.reads, 0);
    EXPECT_TRUE(run.clock.empty());
}

TEST(GpsAttempt, ClockThatCannotBeSetIsNoSuccess)
{
    FakeSerialLine line;
    line.incoming = kWorked + "\r\n";
    const AttemptRecord run = Attempt(line, QStringLiteral("COM2:"), 9600, false);
    EXPECT_FALSE(run.set);
    // One try only: a refused clock ends in the failure text and is not offered the time again.
    EXPECT_EQ(run.clock.size(), 1u);
    EXPECT_EQ(run.statuses.back(), Q("GPS 시간설정 실패"));
    EXPECT_FALSE(run.statuses.contains(Q("GPS 수신 완료")));
}

TEST(GpsAttempt, SilentPortEndsAtTheFirstFailedRead)
{
    FakeSerialLine line;
    const AttemptRecord run = Attempt(line);
    EXPECT_FALSE(run.set);
    // A failed read ends the whole attempt, not just the line. Otherwise a silent port would cost
    // up to 30 time-outs.
    EXPECT_EQ(line.reads, 1);
    // Even the empty line goes through analysis, and no separate failure text follows it.
    EXPECT_EQ(run.statuses.back(), Q("GPS 신호 분석중..."));
}

TEST(GpsAttempt, SentenceCutByTheLastReadIsStillRead)
{
    // The receiver goes quiet right after the date: the line that a failed
    // read ended is analysed before the attempt ends.
    FakeSerialLine line;
    line.incoming = "$GPRMC,123519,A,,,,,,,230327";
    const AttemptRecord run = Attempt(line);
    EXPECT_TRUE(run.set);
    EXPECT_EQ(run.clock.at(0).date(), QDate(2027, 3, 23));
}

// How many bytes an attempt takes from the line, and whether it sets the clock.
TEST(GpsAttempt, BytesBecomeLinesWithinTheirBounds)
{
    const QByteArray noise99(99, 'x');
    const QByteArray noise100(100, 'x');
    // A sentence whose date lies beyond the 99th byte.
    const QByteArray longRmc = "$GPRMC,123519,A," + QByteArray(90, '0') + ",,,,,,230327,,";
    struct Case {
        const char* name;
        QByteArray incoming;
        bool set;
        qsizetype consumed; // -1: all of it
    } cases[] = {
        {"99 bytes of noise before the $ are skipped", noise99 + kWorked + "\r\n", true,
         99 + kWorked.size() + 1},
        {"after 100 bytes of noise the line starts where it is", noise100 + kWorked + "\r\n", false, -1},
        {"a 120-byte line is cut after 99 bytes", longRmc + "\r\n", false, -1},
        {"CR LF pairs and blank lines are skipped as noise", "\r\n\r\n\n\r" + kWorked + "\r\n", true,
         6 + kWorked.size() + 1},
        {"an LF-only receiver", "\n" + kWorked + "\n", true, 1 + kWorked.size() + 1},
        {"29 other sentences, then the date", Lines(kOther, 29) + kWorked + "\r\n", true,
         29 * (kOther.size() + 2) + kWorked.size() + 1},
        // 30 lines end the attempt: the 31st sentence is not even read.
        {"30 other sentences end it", Lines(kOther, 30) + kWorked + "\r\n", false,
         30 * (kOther.size() + 2) - 1},
        // Endless noise: each line looks at 100 bytes and holds 99, so
        // the attempt ends after 30 * 198 bytes.
        {"endless noise", QByteArray(20000, 'x'), false, 30 * 198},
        {"endless line", "$" + QByteArray(20000, 'A'), false, 99 + 29 * 198},
    };
    for (const Case& c : cases) {
        FakeSerialLine line;
        line.incoming = c.incoming;
        const AttemptRecord run = Attempt(line);
        EXPECT_EQ(run.set, c.set) << c.name;
        EXPECT_EQ(line.readPosition, c.consumed < 0 ? c.incoming.size() : c.consumed) << c.name;
    }
}

TEST(GpsAttempt, InvalidDatesBadChecksumsAndDatesNotBelievedCountTowardsTheThirty)
{
    const QByteArray noFix = "$GPRMC,205150.00,V,,,,,,,,,,,V*4a";
    const QByteArray noisy = QByteArray(kWorked).replace("230327", "230328");
    const QByteArray farFuture = "$GPRMC,000231.42,A,4829.0005,N,00022.0016,E,0.16,212.28,220899,,,A*59";
    FakeSerialLine line;
    line.incoming = Lines(noFix, 10) + Lines(noisy, 10) + Lines(farFuture, 10) + kWorked + "\r\n";
    const AttemptRecord run = Attempt(line);
    EXPECT_FALSE(run.set);
    EXPECT_TRUE(run.clock.empty());
    EXPECT_EQ(run.statuses.count(Q("GPS 신호 분석중...")), 30);
}

// A receiver of the rollover fault, on a multi-system talker: its date of
// 1024 weeks ago sets the clock 1024 weeks on.
TEST(GpsAttempt, RolledOverDateSetsTheClockOneRolloverOn)
{
    FakeSerialLine line;
    line.incoming = "$GNRMC,235959.00,A,,,,,,,070808,,\r\n";
    const AttemptRecord run = Attempt(line);
    ASSERT_TRUE(run.set);
    EXPECT_EQ(run.clock.at(0), QDateTime(QDate(2008, 8, 7).addDays(7168), QTime(23, 59, 59), Qt::UTC));
    EXPECT_EQ(run.clock.at(0).date(), QDate(2028, 3, 23));
}

} // namespace
