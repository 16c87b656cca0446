// The real launcher on a copy of the demo device that holds an odd entry in
// every place it reads (named pipes, sockets, device nodes, folders, sparse
// files and links where files belong, spoiled picture cache entries): it
// shows its menu within twice its time on the demo device itself, answers
// a touch, and ends on SIGTERM within a second with its socket removed.

#include "OddFiles.h"
#include "x11_session.h"

#include "platform/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

constexpr int kTimeoutMs = 20000;
const QString kStandIns = QStringLiteral("/fs/Storage Card/StandIns");
// The first large button of the demo skin at 800 x 480: NAVIGATION.
constexpr int kNavigationX = 28 + 232 / 2, kNavigationY = 132 + 150 / 2;

QProcessEnvironment BaseEnvironment(const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
    return env;
}

// The demo device, and the odd-files copy of it, made once for the suite.
class OddFilesDevice : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        scratch_ = std::make_unique<QTemporaryDir>();
        QDir().mkpath(Runtime());
        QFile::setPermissions(Runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcess make;
        QProcessEnvironment env = BaseEnvironment(scratch_->path());
        env.insert(QStringLiteral("VORNDEK_DEMO_PICTURES"), QStringLiteral(VORNDEK_DEMO_PICTURES));
        env.insert(QStringLiteral("VORNDEK_BIN"), QStringLiteral(VORNDEK_EXECUTABLE));
        make.setProcessEnvironment(env);
        make.setProcessChannelMode(QProcess::MergedChannels);
        make.start(QStringLiteral(VORNDEK_SOURCE_DIR "/demo/make-device.sh"), {Demo()});
        if (!make.waitForFinished(120000) || make.exitCode() != 0) {
            std::fprintf(stderr, "%s\n", make.readAll().constData());
            return;
        }
        // The navigation stand-in only notes that it ran: no window of its own.
        for (const QString& device : {Demo()}) {
            QFile navigator(device + kStandIns + QStringLiteral("/Navigator.exe"));
            navigator.open(QIODevice::WriteOnly | QIODevice::Truncate);
            navigator.write("#!/bin/sh\necho Navigator >> \"$(dirname \"$0\")/started.log\"\n");
        }
        // Both start with the cache a start before filled, as on a car PC;
        // in the odd copy its entries are then spoiled.
        WarmPictureCache(QStringLiteral(VORNDEK_EXECUTABLE), Demo(), BaseEnvironment(scratch_->path()));
        if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), Demo(), Odd()}) != 0)
            return;
        planted_ = PlantOddFiles(Odd());
    }
    static void TearDownTestSuite() { scratch_.reset(); }

    void SetUp() override { ASSERT_GT(planted_.size(), 50) << "the odd-files device was not made"; }

    static QString Demo() { return scratch_->path() + QStringLiteral("/demo"); }
    static QString Odd() { return scratch_->path() + QStringLiteral("/odd"); }
    static QString Runtime() { return scratch_->path() + QStringLiteral("/run"); }

    static std::unique_ptr<QTemporaryDir> scratch_;
    static QStringList planted_;
};

std::unique_ptr<QTemporaryDir> OddFilesDevice::scratch_;
QStringList OddFilesDevice::planted_;

// The test's own X display (800 x 480, with a window manager), and
// xdotool to look at it and touch it.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        if (session_.Ready() && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            name_ = session_.Display();
    }
    QString name() const { return name_; }
    QString WhyNot() const
    {
        return session_.Ready() ? QStringLiteral("xdotool is not installed") : session_.Failure();
    }

    bool Xdotool(const QStringList& arguments) const
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), name_);
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(kTimeoutMs)) {
            tool.kill();
            tool.waitForFinished();
            return false;
        }
        return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }

private:
    X11Session session_;
    QString name_;
};

// The launcher on the display; the time until its menu window is on screen.
class OnScreen {
public:
    OnScreen(const VirtualDisplay& display, const QString& device, const QString& home) : display_(display)
    {
        QProcessEnvironment env = BaseEnvironment(home);
        env.insert(QStringLiteral("DISPLAY"), display.name());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("VORNDEK_DEVICE"), device);
        launcher.setProcessEnvironment(env);
        launcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        launcher.start(QStringLiteral(VORNDEK_EXECUTABLE), {});
        if (!launcher.waitForStarted())
            return;
        // Looked for again and again rather than with --sync, which looks
        // only every half second.
        const QStringList search = {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                    QString::number(launcher.processId()), QStringLiteral("--name"),
                                    QStringLiteral("^Vorn Dek Ver 2.0$")};
        while (clock.elapsed() < kTimeoutMs && launcher.state() == QProcess::Running) {
            if (display.Xdotool(search)) {
                menuMs = clock.elapsed();
                return;
            }
        }
    }
    ~OnScreen()
    {
        if (launcher.state() != QProcess::NotRunning) {
            launcher.kill();
            launcher.waitForFinished();
        }
    }
    bool Touch(int x, int y) const
    {
        return display_.Xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                                 QStringLiteral("click"), QStringLiteral("1")});
    }

    QProcess launcher;
    qint64 menuMs = -1;

private:
    const VirtualDisplay& display_;
};

QByteArray StartedLog(const QString& device)
{
    QFile log(device + kStandIns + QStringLiteral("/started.log"));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

} // namespace

TEST_F(OddFilesDevice, HoldsAnOddEntryInEveryPlaceTheLauncherReads)
{
    for (const char* place : {"/Skin/Default/", "/Skin/_Background/", "cache/pictures/", "cache/sun", "/Programs/",
                              "registry.reg", "영화파일/", "음악파일/", "그림파일/", "logo.bmp"}) {
        EXPECT_FALSE(planted_.filter(QString::fromUtf8(place)).isEmpty()) << place;
    }
    EXPECT_GE(planted_.filter(QStringLiteral("cache/pictures/")).size(), 6) << "every way of spoiling an entry";
}

TEST_F(OddFilesDevice, ShowsItsMenuAnswersATouchAndEndsOnTermination)
{
    VirtualDisplay display;
    if (display.name().isEmpty())
        GTEST_SKIP() << display.WhyNot().toStdString() << "; the launcher cannot be shown and touched";

    // The best of three starts each, so one slow moment of the machine
    // does not decide.
    qint64 demoMs = -1, oddMs = -1;
    for (int round = 0; round < 3; ++round) {
        for (const bool odd : {false, true}) {
            OnScreen run(display, odd ? Odd() : Demo(), scratch_->path());
            ASSERT_GE(run.menuMs, 0) << (odd ? "the odd-files device" : "the demo device") << " shows no menu";
            qint64& best = odd ? oddMs : demoMs;
            best = best < 0 ? run.menuMs : std::min(best, run.menuMs);
            run.launcher.terminate();
            ASSERT_TRUE(run.launcher.waitForFinished(kTimeoutMs));
        }
    }
    std::printf("[   INFO   ] menu on screen after %lld ms on the demo device, %lld ms on the odd-files one\n",
                qint64(demoMs), qint64(oddMs));
    // Twice the demo's time, or 100 ms more where that is less: starting
    // xdotool again and again has its own noise.
    EXPECT_LE(oddMs, std::max(2 * demoMs, demoMs + 100)) << "menu after " << oddMs << " ms; on the demo device after " << demoMs << " ms";

    QFile::remove(Odd() + kStandIns + QStringLiteral("/started.log"));
    OnScreen run(display, Odd(), scratch_->path());
    ASSERT_GE(run.menuMs, 0);
    ASSERT_TRUE(run.Touch(kNavigationX, kNavigationY));
    QTRY_VERIFY_WITH_TIMEOUT(StartedLog(Odd()).contains("Navigator"), kTimeoutMs);

    const platform::SingleInstance paths(Runtime(), Odd());
    ASSERT_TRUE(QFileInfo::exists(paths.socketPath()));
    QElapsedTimer ending;
    ending.start();
    ASSERT_EQ(::kill(pid_t(run.launcher.processId()), SIGTERM), 0);
    ASSERT_TRUE(run.launcher.waitForFinished(kTimeoutMs));
    EXPECT_LT(ending.elapsed(), 1000);
    EXPECT_EQ(run.launcher.exitStatus(), QProcess::NormalExit) << "it ended itself, in time";
    EXPECT_EQ(run.launcher.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(paths.socketPath()));
}
