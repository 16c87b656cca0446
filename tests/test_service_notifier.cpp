// The service manager's notify protocol: what the launcher takes from the
// environment, READY once, watchdog pings at half the interval on the
// user-interface thread's timers (so a blocked event loop stops them), and
// the real executable under a notify socket as systemd gives it one.

#include "platform/Clock.h"
#include "platform/ServiceNotifier.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using platform::ServiceManagerLink;
using platform::ServiceNotifier;

namespace {

// Upper limit in milliseconds for waits on a real event loop or a real process. Each of those
// waits returns as soon as its condition holds, so a generous limit costs time only when a test
// fails.
constexpr int kStartTimeoutMs = 15000;

// The service manager's end: a datagram socket that keeps what arrives.
class NotifySocket {
public:
    // Binds at once and keeps the outcome for Bound(), because gtest's ASSERT macros cannot be
    // used in a constructor. A test has to check Bound() before it relies on silence: an unbound
    // socket receives nothing, which would look like a notifier that sends nothing.
    explicit NotifySocket(const QByteArray& address) : address_(address)
    {
        // Non-blocking, so that Take() ends when the queue is empty instead of waiting for the
        // next message. Close-on-exec keeps the descriptor out of the launcher process that
        // ManagedLauncher starts.
        fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un name{};
        name.sun_family = AF_UNIX;
        std::memcpy(name.sun_path, address.constData(), size_t(address.size()));
        // An abstract name is written with '@' but starts with a NUL byte in the socket address.
        // Only the copy in sun_path is changed; address_ keeps the '@', which is the form the
        // notifier is given.
        if (name.sun_path[0] == '@')
            name.sun_path[0] = '\0';
        // The length covers exactly the bytes of the address. In an abstract name every byte
        // within the length counts, so passing the size of the whole structure would bind a name
        // padded with zeros that no sender uses. For "@ab" the name is three bytes long: NUL, a,
        // b.
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(address.size()));
        bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&name), length) == 0;
    }
    // Closing frees an abstract name but leaves the file of a path address behind. The tests put
    // such paths in a QTemporaryDir that outlives the socket and removes the file.
    ~NotifySocket() { ::close(fd_); }

    bool Bound() const { return bound_; }
    QByteArray Address() const { return address_; }

    // Every message that came since the last call, oldest first.
    QList<QByteArray> Take()
    {
        // One recv takes one whole datagram, so messages are not joined or split. A message longer
        // than the buffer would be cut off at 4096 bytes.
        char buffer[4096];
        for (;;) {
            const ssize_t size = ::recv(fd_, buffer, sizeof buffer, 0);
            // With the non-blocking socket, an empty queue shows up as -1, which ends the loop. An
            // empty datagram would give 0 and be kept as an empty message.
            if (size < 0)
                break;
            received_ << QByteArray(buffer, int(size));
        }
        // The swap leaves received_ empty, so a message is handed out once. A test that counts
        // over several calls has to gather the results itself, as the polling loops do with seen.
        QList<QByteArray> taken;
        taken.swap(received_);
        return taken;
    }

private:
    QByteArray address_;
    int fd_ = -1;
    bool bound_ = false;
    QList<QByteArray> received_;
};

// Counts messages equal to the given text as a whole. A datagram that carried READY=1 together
// with another line would not be counted.
int Count(const QList<QByteArray>& messages, const char* message)
{
    return int(messages.count(QByteArray(message)));
}

// Sets the service manager's variables for one test; unsets them after.
class ManagerEnvironment {
public:
    // A null value means that the variable is absent, which is also what the default gives for the
    // process id. The environment belongs to the whole process, so the object has to live until
    // the code under test has read it.
    ManagerEnvironment(const QByteArray& socket, const QByteArray& usec, const QByteArray& pid = QByteArray())
    {
        Set("NOTIFY_SOCKET", socket);
        Set("WATCHDOG_USEC", usec);
        Set("WATCHDOG_PID", pid);
    }
    ~ManagerEnvironment()
    {
        for (const char* name : {"NOTIFY_SOCKET", "WATCHDOG_USEC", "WATCHDOG_PID"})
            qunsetenv(name);
    }

private:
    static void Set(const char* name, const QByteArray& value)
    {
        // Tests for null, not for empty: an empty but non-null value is set as an empty variable,
        // which is a different input from a missing one.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
};

} // namespace

TEST(ServiceManagerLink, TakesWhatTheManagerAskedForAndLeavesNothingForChildren)
{
    // WATCHDOG_PID names the process that the watchdog is meant for. The test's own id has to be
    // accepted, while the case with "1" names another process and has to yield an interval of 0.
    const QByteArray self = QByteArray::number(::getpid());
    const struct {
        const char* name;
        QByteArray socket, usec, pid;
        QByteArray expectedSocket;
        long long expectedWatchdogUs;
    } cases[] = {
        {"no service manager", {}, {}, {}, {}, 0},
        {"notify only", "/run/notify", {}, {}, "/run/notify", 0},
        {"watchdog for this process", "/run/notify", "30000000", self, "/run/notify", 30000000},
        {"watchdog without a process named", "@notify", "2000000", {}, "@notify", 2000000},
        {"watchdog meant for another process", "/run/notify", "30000000", "1", "/run/notify", 0},
        {"watchdog interval not a number", "/run/notify", "soon", {}, "/run/notify", 0},
    };
    for (const auto& c : cases) {
        // Set before the link is taken and unset at the end of each round, so one case's variables
        // do not reach the next.
        const ManagerEnvironment env(c.socket, c.usec, c.pid);
        const ServiceManagerLink link = ServiceManagerLink::TakeFromEnvironment();
        EXPECT_EQ(link.socket, c.expectedSocket) << c.name;
        EXPECT_EQ(link.watchdog.count(), c.expectedWatchdogUs) << c.name;
        // The variables have to be gone even where their values were refused, as with the foreign
        // process id or the interval "soon". A child that inherited them could otherwise speak to
        // the manager in the launcher's name.
        for (const char* variable : {"NOTIFY_SOCKET", "WATCHDOG_USEC", "WATCHDOG_PID"})
            EXPECT_FALSE(qEnvironmentVariableIsSet(variable)) << c.name << ": " << variable << " is left for children";
    }
}

TEST(ServiceNotifier, OnlyAnAbsolutePathOrAnAbstractNameIsAnAddress)
{
    // The refused addresses each break one rule: a relative path, a mark with no name after it, a
    // path of 201 bytes that does not fit in sun_path, and a NUL inside a path. The last one
    // passes its length of 8 explicitly, since without it the literal would end at the NUL and
    // become the usable "/run/a".
    const struct {
        QByteArray address;
        bool usable;
    } cases[] = {
        {"/run/systemd/notify", true},
        {"@/org/freedesktop/systemd1/notify/123", true},
        {"run/notify", false},
        {"@", false},
        {QByteArray(200, 'x').prepend('/'), false},
        {QByteArray("/run/a\0b", 8), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServiceNotifier::IsUsableAddress(c.address), c.usable) << c.address.constData();
}

TEST(ServiceNotifier, WithoutAManagerNothingIsSentAndNoTimerRuns)
{
    // The clock is made before the notifier, so that a timer started by the constructor or by
    // Ready() would show in ActiveTimers().
    platform::ManualClock clock;
    ServiceNotifier notifier(ServiceManagerLink{});
    notifier.Ready();
    EXPECT_FALSE(notifier.Active());
    EXPECT_EQ(clock.ActiveTimers(), 0);
}

TEST(ServiceNotifier, SaysReadyOncePingsAtHalfTheIntervalAndStopsWhenItEnds)
{
    QTemporaryDir dir;
    // The same steps run over a path and over an abstract name. Abstract names have no folder to
    // keep them apart, so the process id keeps two test runs at the same time from taking the same
    // one.
    for (const QByteArray& address : {QFile::encodeName(dir.path() + QStringLiteral("/notify")),
                                      QByteArray("@vorndek-test-notify-") + QByteArray::number(::getpid())}) {
        NotifySocket manager(address);
        ASSERT_TRUE(manager.Bound()) << address.constData();
        platform::ManualClock clock;
        // An interval of 30 s gives a ping every 15000 ms, so that one late ping does not yet
        // exceed what the manager allows.
        ServiceNotifier notifier(ServiceManagerLink{address, std::chrono::seconds(30)});
        ASSERT_TRUE(notifier.Active());
        EXPECT_EQ(notifier.PingIntervalMs(), 15000);

        // Stops one millisecond short of the first ping; the next step of 1 ms reaches 15000
        // exactly. Together they pin the moment from both sides.
        clock.Advance(14999);
        EXPECT_TRUE(manager.Take().isEmpty()) << "nothing before the first half interval";
        clock.Advance(1);
        EXPECT_EQ(manager.Take(), QList<QByteArray>{"WATCHDOG=1"}) << address.constData();
        notifier.Ready();
        notifier.Ready();
        // 45000 ms hold three intervals of 15000, so the pings fall at 30, 45 and 60 s of the
        // manual clock. The two Ready() calls before it must have sent a single message between
        // them.
        clock.Advance(45000);
        const QList<QByteArray> later = manager.Take();
        EXPECT_EQ(Count(later, "READY=1"), 1) << address.constData();
        EXPECT_EQ(Count(later, "WATCHDOG=1"), 3) << address.constData();

        notifier.Stopping();
        // Four ping intervals pass after Stopping(). The comparison with the whole list shows that
        // STOPPING=1 came and that no ping followed it.
        clock.Advance(60000);
        EXPECT_EQ(manager.Take(), QList<QByteArray>{"STOPPING=1"}) << address.constData();
        EXPECT_EQ(clock.ActiveTimers(), 0);
    }
}

TEST(ServiceNotifier, BlockedEventLoopSendsNoPings)
{
    // The real clock: the pings ride on the event loop's timers, as in the
    // launcher. A ping every 20 ms; the loop is then held for 200 ms.
    QTemporaryDir dir;
    NotifySocket manager(QFile::encodeName(dir.path() + QStringLiteral("/notify")));
    ASSERT_TRUE(manager.Bound());
    ServiceNotifier notifier(ServiceManagerLink{manager.Address(), std::chrono::milliseconds(40)});
    QList<QByteArray> seen;
    // The comma expression first gathers what came and then counts, so messages from earlier polls
    // are not lost. QTRY runs the event loop between polls, which the pings need. The extra
    // parentheses keep the comma from splitting the macro's arguments.
    QTRY_VERIFY_WITH_TIMEOUT((seen << manager.Take(), Count(seen, "WATCHDOG=1") >= 2), kStartTimeoutMs);

    // Lets a ping that is already due go out and throws it away. Without these two lines it could
    // still lie in the socket and be taken for one sent during the sleep.
    QCoreApplication::processEvents();
    manager.Take();
    // Sleeping does not run the event loop. 200 ms would hold ten pings at 20 ms each, so a
    // notifier that sent from a thread of its own would be caught.
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the hung loop
    EXPECT_TRUE(manager.Take().isEmpty()) << "a ping came while the event loop did not run";

    // Cleared so that the two pings waited for have to be new ones: the timer must carry on after
    // the loop was held.
    seen.clear();
    QTRY_VERIFY_WITH_TIMEOUT((seen << manager.Take(), Count(seen, "WATCHDOG=1") >= 2), kStartTimeoutMs);
}

// The real launcher on a device in a temporary folder, under a service
// manager that asks for a ping every 100 ms.
class ManagedLauncher {
public:
    // The argument is inserted between the temporary folder and "/device". Left out, the device is
    // a folder directly below the temporary one; with "/file" its path leads through a name that
    // the test can make a plain file.
    explicit ManagedLauncher(const QString& deviceBelow = QString())
        : manager_(QFile::encodeName(dir_.path() + QStringLiteral("/notify")))
    {
        const QString runtime = dir_.path() + QStringLiteral("/run");
        QDir().mkpath(runtime);
        ::chmod(QFile::encodeName(runtime).constData(), 0700);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without the display variables and with the offscreen platform, the launcher needs no
        // screen and opens no window on the desktop of whoever runs the tests.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VORNDEK_DEVICE"), dir_.path() + deviceBelow + QStringLiteral("/device"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("HOME"), dir_.path());
        env.insert(QStringLiteral("NOTIFY_SOCKET"), QString::fromLocal8Bit(manager_.Address()));
        // 200000 microseconds are 200 ms, hence a ping every 100 ms. No WATCHDOG_PID is put in
        // here, as the launcher's process id is not known before it starts.
        env.insert(QStringLiteral("WATCHDOG_USEC"), QStringLiteral("200000"));
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    // A failed ASSERT can leave the launcher running or still held by SIGSTOP. kill() sends
    // SIGKILL, which ends a stopped process too; a SIGTERM would stay pending there.
    ~ManagedLauncher()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    QString Folder() const { return dir_.path(); }
    NotifySocket& Manager() { return manager_; }
    // Only begins the start; the caller waits with waitForStarted. The socket is already bound by
    // then, so an early READY=1 is kept in its queue.
    QProcess& Start()
    {
        process_.start(QStringLiteral(VORNDEK_EXECUTABLE), {});
        return process_;
    }

private:
    // The order of these members matters: manager_ is built from the path of dir_, and on the way
    // out the folder goes last, after the process and the socket that use it.
    QTemporaryDir dir_;
    NotifySocket manager_;
    QProcess process_;
};

TEST(ServiceNotifierExecutable, LauncherSaysReadyOnceShownAndItsPingsStopWhileItIsHeld)
{
    ManagedLauncher run;
    NotifySocket& manager = run.Manager();
    ASSERT_TRUE(manager.Bound());
    QProcess& launcher = run.Start();
    ASSERT_TRUE(launcher.waitForStarted(kStartTimeoutMs));

    QList<QByteArray> seen;
    QTRY_VERIFY_WITH_TIMEOUT((seen << manager.Take(), Count(seen, "READY=1") == 1 && Count(seen, "WATCHDOG=1") >= 2),
                             kStartTimeoutMs);

    // A held process: nothing reaches the manager, which then restarts it.
    ASSERT_EQ(::kill(pid_t(launcher.processId()), SIGSTOP), 0);
    // Gives the stop time to take effect, after which the messages sent before it are thrown away.
    // The 400 ms that follow would hold four pings of a running launcher.
    QTest::qWait(100);
    manager.Take();
    QTest::qWait(400);
    EXPECT_TRUE(manager.Take().isEmpty()) << "pings came from a launcher that did not run";
    // The launcher has to run again before the later terminate(), because a stopped process does
    // not act on SIGTERM until it is continued.
    ASSERT_EQ(::kill(pid_t(launcher.processId()), SIGCONT), 0);
    seen.clear();
    QTRY_VERIFY_WITH_TIMEOUT((seen << manager.Take(), Count(seen, "WATCHDOG=1") >= 1), kStartTimeoutMs);
    EXPECT_EQ(Count(seen, "READY=1"), 0) << "READY is said once";

    launcher.terminate();
    ASSERT_TRUE(launcher.waitForFinished(kStartTimeoutMs));
    EXPECT_EQ(launcher.exitCode(), 0);
    // Datagrams stay in the manager's socket after the sender has ended, so STOPPING=1 can still
    // be read once the process is gone.
    QTRY_VERIFY_WITH_TIMEOUT((seen << manager.Take(), Count(seen, "STOPPING=1") == 1), kStartTimeoutMs);
}

TEST(ServiceNotifierExecutable, BoxAboutAnUnusableDeviceCountsAsStartedAndATerminationEndsIt)
{
    // The device folder lies below a file: the launcher says so in a box
    // before its menu. It is up and waits for the driver, so it is ready;
    // SIGTERM then still ends it cleanly.
    ManagedLauncher run(QStringLiteral("/file"));
    // Has to exist before the launcher starts. No folder can be made below a plain file, so the
    // device path "/file/device" in the temporary folder cannot be created.
    QFile blocker(run.Folder() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(run.Manager().Bound());
    QProcess& launcher = run.Start();
    ASSERT_TRUE(launcher.waitForStarted(kStartTimeoutMs));
    QList<QByteArray> seen;
    QTRY_VERIFY_WITH_TIMEOUT((seen << run.Manager().Take(), Count(seen, "READY=1") == 1), kStartTimeoutMs);

    launcher.terminate();
    ASSERT_TRUE(launcher.waitForFinished(kStartTimeoutMs)) << "the box kept the launcher from ending";
    // Checked besides the exit code, because a process ended by an unhandled signal is reported as
    // a crash exit and its exit code then means nothing.
    EXPECT_EQ(launcher.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(launcher.exitCode(), 0);
}
