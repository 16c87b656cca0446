// The single-instance lock and hand-over, the window a hand-over brings to
// the front, and the start-up choices of the application object.

#include "TempDevice.h"

#include "core/AppGlobals.h"
#include "app/LauncherApp.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "toolkit/Dialog.h"
#include "toolkit/DialogUnits.h"
#include "platform/FileLock.h"
#include "platform/LocalSocket.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "resources/Texts.h"
#include "toolkit/MessageBox.h"
#include "toolkit/ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <vector>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::FileLock;
using platform::SingleInstance;
using Claim = SingleInstance::Claim;
namespace local = platform::local;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Whether the variable was set is remembered apart from its value, so that one which was set
    // but empty is not mistaken for one that was missing. Scopes may nest: the inner one ends
    // first and puts back what the outer one had set.
    ScopedEnv(const char* name, const std::optional<QByteArray>& value) : name_(name)
    {
        // qgetenv() gives an empty array for a missing variable too, hence the question before it.
        // old_ stays without a value only if the variable was missing, and the destructor then
        // unsets it instead of leaving an empty one.
        if (qEnvironmentVariableIsSet(name))
            old_ = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_)
            qputenv(name_, *old_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept and the destructor reads it again, so the name has to outlive the
    // object; the tests pass string literals.
    const char* name_;
    std::optional<QByteArray> old_;
};

// The permission bits of the path itself, or -1 if it cannot be examined. lstat() does not follow
// a link, so a link in a folder's place is not reported with its target's mode. The -1 also fails
// a check for forbidden bits: -1 & 077 is 63, not 0.
int ModeOf(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return info.st_mode & 0777;
}

// A private folder for the lock and a device folder it names.
struct LockPlace {
    // Has to be declared before folder and device, whose initialisers call dir.path(); members are
    // initialised in the order of their declaration.
    QTemporaryDir dir;
    QString folder = dir.path() + QStringLiteral("/run");
    QString device = dir.path() + QStringLiteral("/device");
    // mkpath() leaves the new folder's mode to the umask, so the lock folder is narrowed to 0700
    // explicitly.
    LockPlace()
    {
        QDir().mkpath(folder);
        QDir().mkpath(device);
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    }
};

// A clock that runs a hook on each blocking wait: lets a test act while a
// start is retrying its hand-over.
class HookedClock : public platform::ManualClock {
public:
    // The base class's wait comes first, then the count, then the hook, so the hook sees 1 on the
    // first wait. What it changes is in place when the waiting code goes on to its next try.
    void Wait(int ms) override
    {
        ManualClock::Wait(ms);
        ++waits;
        if (onWait)
            onWait(waits);
    }
    int waits = 0;
    std::function<void(int)> onWait;
};

// Waits at most a second for a connection on a listening socket and
// returns what it sends before it closes.
QByteArray FirstRequest(int listening)
{
    pollfd waiting{listening, POLLIN, 0};
    // poll() gives 1 when a connection is queued, 0 after the second and -1 on failure. Going on
    // to Accept() without one could block the test; the text returned instead equals no request,
    // so the caller's comparison fails and shows why.
    if (::poll(&waiting, 1, 1000) != 1)
        return "(no connection)";
    const int peer = local::Accept(listening);
    QByteArray all;
    for (;;) {
        // A request may come in pieces, so reading goes on until the other side closes. Each piece
        // has a second of its own; a peer that stays open and silent ends the loop with what has
        // come so far.
        pollfd readable{peer, POLLIN, 0};
        if (::poll(&readable, 1, 1000) != 1)
            break;
        bool atEnd = false;
        all += local::Receive(peer, 64, &atEnd);
        if (atEnd)
            break;
    }
    local::Close(peer);
    return all;
}

} // namespace

TEST(SingleInstance, SecondClaimHandsOverAndTheRunningCopyHearsIt)
{
    LockPlace place;
    SingleInstance first(place.folder, place.device);
    // The spy is connected before the claim, so no request can come in ahead of it.
    QSignalSpy front(&first, &SingleInstance::frontRequested);
    ASSERT_EQ(first.TryClaim(), Claim::Running);
    // 077 covers the bits of group and others. A missing socket fails here as well, since ModeOf()
    // then gives -1.
    EXPECT_EQ(ModeOf(first.socketPath()) & 077, 0) << "the socket is the user's only";

    {
        SingleInstance second(place.folder, place.device);
        EXPECT_EQ(second.TryClaim(), Claim::HandedOver);
    }
    // All copies here live in one thread. QTRY_COMPARE runs its event loop while it waits, which
    // gives the first copy the chance to take the connection and emit the signal.
    QTRY_COMPARE(front.count(), 1);

    // The copy that handed over took nothing with it: a third start still
    // finds the first running.
    SingleInstance third(place.folder, place.device);
    EXPECT_EQ(third.TryClaim(), Claim::HandedOver);
    QTRY_COMPARE(front.count(), 2);
}

TEST(SingleInstance, TheStepForAHeldLockRunsBeforeTheSocketExistsAndOnlyThen)
{
    LockPlace place;
    SingleInstance first(place.folder, place.device);
    int steps = 0;
    // TryClaim() runs the given step between taking the lock and making the socket. Both sides of
    // that order are checked from inside the step: no socket file yet, and the lock already
    // refused to others.
    ASSERT_EQ(first.TryClaim([&] {
        ++steps;
        EXPECT_FALSE(QFileInfo::exists(first.socketPath())) << "the socket is made after the step";
        // The probe is a second FileLock in the same process and still has to be refused. A lock
        // owned by the process, as fcntl() record locks are, would be granted here, and closing
        // the probe would drop the first one's lock.
        FileLock probe(first.lockPath());
        EXPECT_EQ(probe.TryLock(), FileLock::Result::Held) << "the lock is held during the step";
    }),
              Claim::Running);
    EXPECT_EQ(steps, 1);

    SingleInstance second(place.folder, place.device);
    EXPECT_EQ(second.TryClaim([&] { ++steps; }), Claim::HandedOver);
    EXPECT_EQ(steps, 1) << "a copy that hands over holds nothing";
}

TEST(SingleInstance, OtherDevicesRunSideBySide)
{
    LockPlace place;
    // Both instances share one lock folder, so only the device path can keep their locks and
    // sockets apart.
    const QString otherDevice = place.dir.path() + QStringLiteral("/other");
    QDir().mkpath(otherDevice);
    SingleInstance first(place.folder, place.device);
    SingleInstance other(place.folder, otherDevice);
    EXPECT_EQ(first.TryClaim(), Claim::Running);
    EXPECT_EQ(other.TryClaim(), Claim::Running);
}

TEST(SingleInstance, EndedCopyLeavesTheWayFree)
{
    LockPlace place;
    // The path is kept outside the block because the instance that knows it is gone when the file
    // is looked for.
    QString socketPath;
    {
        SingleInstance first(place.folder, place.device);
        ASSERT_EQ(first.TryClaim(), Claim::Running);
        socketPath = first.socketPath();
    }
    EXPECT_FALSE(QFileInfo::exists(socketPath));
    SingleInstance next(place.folder, place.device);
    EXPECT_EQ(next.TryClaim(), Claim::Running);
}

TEST(SingleInstanceDeathTest, LockOfACrashedCopyIsTakenOver)
{
    // The child is a fork at this point, so it shares this test's folders.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The child ends by _exit(), which runs no destructors: the instance does not tidy up, and the
    // child's copy of this object does not delete the folder the parent still needs. The kernel
    // drops the lock when the process ends, while both files stay. Exit code 3 tells a successful
    // claim from any other result, which gives 1.
    LockPlace place;
    // A copy that takes the lock, listens and dies without cleaning up
    // leaves the lock file and the socket file behind.
    EXPECT_EXIT(
        {
            SingleInstance crashing(place.folder, place.device);
            if (crashing.TryClaim() == Claim::Running)
                ::_exit(3);
            ::_exit(1);
        },
        ::testing::ExitedWithCode(3), "");
    // This instance never claims; it only supplies the paths, as the child's own instance is gone.
    SingleInstance probe(place.folder, place.device);
    ASSERT_TRUE(QFileInfo::exists(probe.lockPath()));
    ASSERT_TRUE(QFileInfo::exists(probe.socketPath()));

    SingleInstance next(place.folder, place.device);
    QSignalSpy front(&next, &SingleInstance::frontRequested);
    // A Unix socket cannot be bound to a path that exists, so taking over includes getting rid of
    // the dead copy's socket file. The later start then shows that the new socket is really
    // listened on.
    ASSERT_EQ(next.TryClaim(), Claim::Running);
    // ...and answers the starts after it on a fresh socket.
    SingleInstance later(place.folder, place.device);
    EXPECT_EQ(later.TryClaim(), Claim::HandedOver);
    QTRY_COMPARE(front.count(), 1);
}

TEST(SingleInstance, LockFilesLeftBehindHoldNothingWhateverTheyName)
{
    // In a PID namespace every copy has the same process id, so a lock
    // file naming this very process may be a dead copy's.
    LockPlace place;
    SingleInstance paths(place.folder, place.device);
    // The contents are what a check of the noted process id could fall for: this process is alive,
    // and so is process 1. The claim has to succeed for each, since what counts is whether the
    // lock is held.
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"this process's own id", QByteArray::number(qint64(::getpid())) + "\n"},
        {"process 1, as in a namespace", "1\n"},
        {"an old lock file's three lines", "1\nhost\nvorndek\n"},
        {"nothing", ""},
    };
    for (const auto& c : cases) {
        // Truncate clears what the case before left in the file. The instance made below ends with
        // each round and gives its lock back, so that the next case starts with a free one.
        QFile file(paths.lockPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        SingleInstance next(place.folder, place.device);
        EXPECT_EQ(next.TryClaim(), Claim::Running) << c.name;
    }
}

TEST(SingleInstance, HolderThatStartsListeningLateStillGetsTheRequest)
{
    LockPlace place;
    // The clock is made before the instance that is to wait on it. It is not handed over as an
    // argument, yet the waits inside TryClaim() reach it.
    HookedClock clock;
    SingleInstance paths(place.folder, place.device);
    // A copy that has just taken the lock and is not listening yet.
    FileLock holder(paths.lockPath());
    ASSERT_EQ(holder.TryLock(), FileLock::Result::Taken);
    int server = -1;
    // The first two waits pass with the lock held and no socket; during the third the holder
    // begins to listen. The try after it succeeds, so exactly 3 waits are counted, and a fourth
    // would mean that a chance was missed.
    clock.onWait = [&](int waits) {
        if (waits == 3)
            ASSERT_GE(server = local::Listen(paths.socketPath()), 0);
    };

    SingleInstance late(place.folder, place.device);
    EXPECT_EQ(late.TryClaim(), Claim::HandedOver);
    EXPECT_EQ(clock.waits, 3);
    // The late start has already connected, written and gone. The kernel keeps the queued
    // connection and its bytes, so they can still be read here.
    EXPECT_EQ(FirstRequest(server), QByteArray("front\n"));
    local::Close(server);
}

TEST(SingleInstance, HolderThatNeverAnswersEndsTheStartAfterItsPatience)
{
    LockPlace place;
    // On a manual clock the whole patience passes without the test really waiting, and the
    // difference between two LocalNow() calls tells how much of it was used.
    platform::ManualClock clock;
    const QDateTime start = clock.LocalNow();
    SingleInstance paths(place.folder, place.device);
    FileLock holder(paths.lockPath());
    ASSERT_EQ(holder.TryLock(), FileLock::Result::Taken);

    SingleInstance waiting(place.folder, place.device);
    EXPECT_EQ(waiting.TryClaim(), Claim::NoAnswer);
    const qint64 waited = start.msecsTo(clock.LocalNow());
    EXPECT_GE(waited, SingleInstance::kHandOverPatienceMs);
    // Waiting goes in steps, so the end may overshoot the patience. Less than two steps of
    // overshoot is accepted; giving up early is not.
    EXPECT_LT(waited, SingleInstance::kHandOverPatienceMs + 2 * SingleInstance::kRetryStepMs);
    EXPECT_TRUE(holder.IsLocked()) << "a live holder keeps its lock";
}

TEST(SingleInstance, HolderThatEndsWhileAStartRetriesLetsThatStartRun)
{
    LockPlace place;
    HookedClock clock;
    SingleInstance paths(place.folder, place.device);
    // Held by a pointer so that the hook can destroy the lock in the middle of the other start's
    // claim, during its second wait.
    auto holder = std::make_unique<FileLock>(paths.lockPath());
    ASSERT_EQ(holder->TryLock(), FileLock::Result::Taken);
    clock.onWait = [&](int waits) {
        if (waits == 2)
            holder.reset();
    };
    SingleInstance next(place.folder, place.device);
    // The result is Running and not NoAnswer: a retry has to try the lock again, not just the
    // connection, or this start would wait for a holder that is gone.
    EXPECT_EQ(next.TryClaim(), Claim::Running);
}

TEST(SingleInstance, NoUsableLockPlaceMeansUnguarded)
{
    LockPlace place;
    // Without a place for the lock the claim does not fail but reports Unguarded, a result of its
    // own, so that the caller can tell it from holding the lock. The missing folder is
    // deliberately not made here.
    const struct {
        const char* name;
        QString folder;
    } cases[] = {
        {"no folder at all", QString()},
        {"a folder that does not exist", place.dir.path() + QStringLiteral("/missing")},
    };
    for (const auto& c : cases) {
        SingleInstance instance(c.folder, place.device);
        EXPECT_EQ(instance.TryClaim(), Claim::Unguarded) << c.name;
    }
}

TEST(SingleInstance, RequestsOtherThanTheFrontRequestAreIgnored)
{
    LockPlace place;
    SingleInstance running(place.folder, place.device);
    QSignalSpy front(&running, &SingleInstance::frontRequested);
    ASSERT_EQ(running.TryClaim(), Claim::Running);

    // expected counts the signals that the case's own traffic may cause. The flood is 106 bytes
    // long, 100 of filler and 6 of request: it ends in a proper request and still counts for
    // nothing, because the request has to be all that was sent.
    const struct {
        const char* name;
        QList<QByteArray> writes;
        int expected;
    } cases[] = {
        {"the request", {"front\n"}, 1},
        {"the request in two pieces", {"fr", "ont\n"}, 1},
        {"another word", {"quit\n"}, 0},
        {"a flood before the request", {QByteArray(100, 'x') + "front\n"}, 0},
        {"nothing", {}, 0},
    };
    for (const auto& c : cases) {
        // One running copy serves all cases, so the spy is emptied to let each case count from 0.
        front.clear();
        const int client = local::Connect(running.socketPath());
        ASSERT_GE(client, 0) << c.name;
        for (const QByteArray& piece : c.writes) {
            ASSERT_TRUE(local::SendAll(client, piece)) << c.name;
            QCoreApplication::processEvents(); // lets the running side read each piece apart
        }
        local::Close(client);
        // A proper request afterwards always arrives: it marks the end of
        // this case's traffic.
        SingleInstance marker(place.folder, place.device);
        ASSERT_EQ(marker.TryClaim(), Claim::HandedOver);
        // The marker adds one signal to the case's own: 2 for a proper request, 1 for ignored
        // traffic. The comparison after it is repeated only to print the name of the case.
        QTRY_COMPARE(front.count(), c.expected + 1);
        EXPECT_EQ(front.count(), c.expected + 1) << c.name;
    }
}

namespace {

// Connections of another program of the user that connect and never send.
struct IdleClients {
    std::vector<int> fds;
    // Connects count times, letting the running copy take each; a connect
    // that finds the queue full is not kept.
    void Connect(const QString& socket, int count)
    {
        for (int i = 0; i < count; ++i) {
            const int fd = local::Connect(socket);
            if (fd >= 0)
                fds.push_back(fd);
            // The running copy shares this thread and can accept only while events are handled.
            // Doing so after each connect keeps the socket's queue from filling up.
            QCoreApplication::processEvents();
        }
    }
    // How many of them the running copy has let go (it closed its end).
    int LetGo() const
    {
        // A connection counts as let go when reading from it reports the end. The byte asked for
        // is not expected, as the running copy sends nothing to these clients; atEnd stays false
        // for one that is still open.
        int closed = 0;
        for (const int fd : fds) {
            bool atEnd = false;
            local::Receive(fd, 1, &atEnd);
            closed += atEnd;
        }
        return closed;
    }
    ~IdleClients()
    {
        // Closing in the destructor also covers a test that leaves early through a failed ASSERT.
        for (const int fd : fds)
            local::Close(fd);
    }
};

// Lowers this process's descriptor limit for one test.
class ScopedDescriptorLimit {
public:
    explicit ScopedDescriptorLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_NOFILE, &old_);
        // Starting from the old limits keeps the hard limit as it was. Only the soft limit is
        // lowered, and a process may raise that again up to the hard one without privileges, which
        // the destructor depends on.
        rlimit lowered = old_;
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~ScopedDescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &old_); }

private:
    rlimit old_ {};
};

// A copy that holds the lock and listens, its timers on a manual clock.
class RunningCopy : public ::testing::Test {
protected:
    // A fatal failure in SetUp() keeps the test body from running, so the tests can take for
    // granted that the copy is listening.
    void SetUp() override { ASSERT_EQ(running.TryClaim(), Claim::Running); }

    // The order of the members matters: the clock exists before the instance that sets timers on
    // it and goes after it, place comes before the instance that uses its paths, and the spy needs
    // the finished instance.
    platform::ManualClock clock;
    LockPlace place;
    SingleInstance running{place.folder, place.device};
    QSignalSpy front{&running, &SingleInstance::frontRequested};
};

} // namespace

TEST_F(RunningCopy, IdleConnectionsAreBoundedAndLetGoAfterTheirPatience)
{

    IdleClients idle;
    // Three times the limit, so that the bound is exceeded even if some connects fail. With a
    // limit of N and all 3N connected, N are kept and 2N have been let go. The checks use
    // fds.size(), as failed connects are not in it.
    idle.Connect(running.socketPath(), 3 * SingleInstance::kMaxWaitingConnections);
    ASSERT_GT(int(idle.fds.size()), SingleInstance::kMaxWaitingConnections);
    EXPECT_EQ(running.WaitingConnections(), SingleInstance::kMaxWaitingConnections);
    EXPECT_EQ(idle.LetGo(), int(idle.fds.size()) - SingleInstance::kMaxWaitingConnections)
        << "the longest waiting made room";

    SingleInstance second(place.folder, place.device);
    EXPECT_EQ(second.TryClaim(), Claim::HandedOver);
    QTRY_COMPARE(front.count(), 1);

    // The request pushed one more idle connection out.
    clock.Advance(SingleInstance::kRequestPatienceMs - 10);
    // Ten milliseconds before the patience ends no connection has timed out. One is missing from
    // the full number all the same: the second start's request took the place of an idle one and
    // then went away itself.
    EXPECT_EQ(running.WaitingConnections(), SingleInstance::kMaxWaitingConnections - 1);
    clock.Advance(10);
    EXPECT_EQ(running.WaitingConnections(), 0) << "no whole request within the patience";
    // Includes those pushed out earlier, whose ends were closed long before the patience was over.
    EXPECT_EQ(idle.LetGo(), int(idle.fds.size()));
}

TEST_F(RunningCopy, OutOfDescriptorsItPausesAcceptingInsteadOfSpinning)
{

    // A request queued while this process has no descriptor left.
    const int requester = local::Connect(running.socketPath());
    ASSERT_GE(requester, 0);
    ASSERT_TRUE(local::SendAll(requester, "front\n"));
    std::vector<int> filler;
    {
        // The limit is one above the highest descriptor number allowed. If requester is 20, the
        // limit is 28 and numbers up to 27 can be used; dup() fills the free ones until it fails.
        ScopedDescriptorLimit limit(rlim_t(requester + 8));
        for (int fd = ::dup(requester); fd >= 0; fd = ::dup(requester))
            filler.push_back(fd);
        rusage before {}, after {};
        ::getrusage(RUSAGE_THREAD, &before);
        // The event loop runs for 200 ms of real time. A queued connection keeps the listening
        // socket readable, so a loop that tried again at once would use most of that as processor
        // time; the bound of 100 ms below tells the two apart.
        QTest::qWait(200);
        ::getrusage(RUSAGE_THREAD, &after);
        EXPECT_FALSE(running.Accepting());
        const auto cpuMs = [](const rusage& r) {
            // User and system time together, in milliseconds: 1 s and 250000 microseconds make
            // 1250.
            return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000;
        };
        EXPECT_LT(cpuMs(after) - cpuMs(before), 100) << "waiting costs no processor time";
        EXPECT_EQ(front.count(), 0);
    }
    // The limit is already back, as its scope has ended. The descriptors have to be free before
    // the clock moves on, or the accept tried after the pause would fail again.
    for (const int fd : filler)
        ::close(fd);
    clock.Advance(SingleInstance::kAcceptPauseMs);
    EXPECT_TRUE(running.Accepting());
    QTRY_COMPARE(front.count(), 1);
    local::Close(requester);
}

TEST(TerminationSignalsDeathTest, AnEndThatDoesNotComeInTimeIsMadeAndTakesTheSocketAlong)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    QTemporaryDir dir;
    const QString socket = dir.path() + QStringLiteral("/launcher.socket");
    // A plain file will do in the socket's place, since only its removal is looked at.
    QFile(socket).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFileInfo::exists(socket));
    // The child blocks on a pipe whose writing end it holds open itself, so the read gets neither
    // data nor an end and no event loop runs to act on the signal. The process must then die by
    // SIGTERM, with the expected text on its error output; had the read returned, exit code 3
    // would fail the test.
    EXPECT_EXIT(
        {
            platform::TerminationSignals handlers;
            handlers.RemoveOnForcedEnd(socket);
            ::raise(SIGTERM);
            // The user-interface thread held in a call that never returns.
            int never[2];
            char byte;
            if (::pipe(never) == 0)
                [[maybe_unused]] const ssize_t got = ::read(never[0], &byte, 1);
            std::exit(3);
        },
        ::testing::KilledBySignal(SIGTERM), "ended at once");
    EXPECT_FALSE(QFileInfo::exists(socket));
}

TEST(TerminationSignals, AnEndThatComesInTimeIsLeftToTheLauncher)
{
    QTemporaryDir dir;
    const QString socket = dir.path() + QStringLiteral("/launcher.socket");
    QFile(socket).open(QIODevice::WriteOnly);
    {
        platform::TerminationSignals handlers;
        QSignalSpy requested(&handlers, &platform::TerminationSignals::requested);
        handlers.RemoveOnForcedEnd(socket);
        ::raise(SIGTERM);
        // The signal is reported through the event loop, which this wait runs. Leaving the block
        // then destroys the handlers, which calls off the forced end: the process lives on and the
        // file stays.
        QTRY_COMPARE(requested.count(), 1);
        EXPECT_EQ(requested.first().first().toInt(), SIGTERM);
    } // ends before the watch runs out
    EXPECT_TRUE(QFileInfo::exists(socket)) << "the launcher's own end removes it";
}

TEST(SingleInstance, KeyNamesTheDeviceNotTheSpelling)
{
    QTemporaryDir dir;
    const QString device = dir.path() + QStringLiteral("/device");
    QDir().mkpath(device);
    // This folder has to exist for two cases: the path with dot dot goes through it, and it is the
    // other device whose key must differ.
    QDir().mkpath(dir.path() + QStringLiteral("/other"));
    QFile::link(device, dir.path() + QStringLiteral("/link"));
    const QString key = SingleInstance::KeyFor(device);

    const struct {
        const char* name;
        QString path;
        bool same;
    } cases[] = {
        {"trailing slash", device + QStringLiteral("/"), true},
        {"dot dot", dir.path() + QStringLiteral("/other/../device"), true},
        {"through a link", dir.path() + QStringLiteral("/link"), true},
        {"another device", dir.path() + QStringLiteral("/other"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SingleInstance::KeyFor(c.path) == key, c.same) << c.name;
    // Without a slash the key can serve as a single file name.
    EXPECT_FALSE(key.contains(QLatin1Char('/')));
}

TEST(SingleInstance, RuntimeFolderIsPrivateToTheUser)
{
    QTemporaryDir dir;
    const QString runtime = dir.path() + QStringLiteral("/runtime");
    const QString tmp = dir.path() + QStringLiteral("/tmp");
    QDir().mkpath(runtime);
    QDir().mkpath(tmp);
    const QString fallback = tmp + QStringLiteral("/vorndek-%1").arg(::getuid());
    // Holds for the whole test, so that the fallback folder is made in the temporary tree and not
    // in the system's own. XDG_RUNTIME_DIR changes from block to block inside it.
    ScopedEnv tmpdir("TMPDIR", tmp.toLocal8Bit());

    {
        ::chmod(QFile::encodeName(runtime).constData(), 0700);
        ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        EXPECT_EQ(SingleInstance::RuntimeFolder(), runtime) << "the session's runtime folder";
    }
    {
        ScopedEnv xdg("XDG_RUNTIME_DIR", std::nullopt);
        EXPECT_EQ(SingleInstance::RuntimeFolder(), fallback) << "unset: a folder of our own";
        EXPECT_EQ(ModeOf(fallback), 0700);
        ::chmod(QFile::encodeName(fallback).constData(), 0755);
        // The folder exists by now, so this call takes the path for a folder found, not made, and
        // has to repair its mode.
        EXPECT_EQ(SingleInstance::RuntimeFolder(), fallback) << "a widened folder of ours";
        EXPECT_EQ(ModeOf(fallback), 0700) << "is narrowed again";
    }
    {
        ::chmod(QFile::encodeName(runtime).constData(), 0755);
        ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        // The same folder was accepted with 0700 above; 0755 alone is enough to have it passed
        // over.
        EXPECT_EQ(SingleInstance::RuntimeFolder(), fallback) << "a runtime folder others can enter";
    }
    {
        ScopedEnv xdg("XDG_RUNTIME_DIR", std::nullopt);
        // The real folder has to go first, as a link cannot be made over an existing path.
        QDir(fallback).removeRecursively();
        ASSERT_TRUE(QFile::link(runtime, fallback));
        // The link is refused although it leads to a folder of the same user. No folder is then
        // left to use, and TryClaim() answers that with Unguarded.
        EXPECT_EQ(SingleInstance::RuntimeFolder(), QString()) << "a link in our folder's place";
    }
}

TEST(BringToFront, PicksTheModalScreenOverTheMainWindow)
{
    QWidget mainWindow;
    mainWindow.setWindowTitle(QStringLiteral("Vorn Dek Ver 2.0"));
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));
    EXPECT_EQ(platform::BringToFront(&mainWindow), &mainWindow);

    QDialog settings(&mainWindow);
    settings.setWindowModality(Qt::ApplicationModal);
    settings.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &settings);
    // Both windows are minimised, because bringing the dialog to the front has to restore its
    // parent too, although only the dialog is returned.
    mainWindow.setWindowState(Qt::WindowMinimized);
    settings.setWindowState(Qt::WindowMinimized);

    EXPECT_EQ(platform::BringToFront(&mainWindow), &settings);
    EXPECT_FALSE(mainWindow.windowState() & Qt::WindowMinimized) << "the main window is shown again";
    EXPECT_FALSE(settings.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(settings.isVisible());
    settings.hide();
}

TEST(BringToFront, DisabledMainWindowIsShownAgain)
{
    QWidget mainWindow;
    mainWindow.show();
    mainWindow.setWindowState(Qt::WindowMinimized);
    // Disabled as under a modal screen, but with no modal window there: the main window is still
    // the one to pick.
    mainWindow.setEnabled(false);
    EXPECT_EQ(platform::BringToFront(&mainWindow), &mainWindow);
    EXPECT_FALSE(mainWindow.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(mainWindow.isVisible());
}

TEST(BringToFront, NothingToBringWithoutWindows)
{
    EXPECT_EQ(platform::BringToFront(nullptr), nullptr);
}

TEST(LauncherApp, ScreenSizeComesFromTheProfileElseThePrimaryScreen)
{
    QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    // The order of choice is the profile, then the screen, then a fixed 800x480. A default QSize
    // is invalid, with -1 for both sides, and stands for a profile that sets nothing.
    const struct {
        const char* name;
        QSize profile;
        const QScreen* screen;
        QSize expected;
    } cases[] = {
        {"profile sets 480x272", QSize(480, 272), primary, QSize(480, 272)},
        {"profile sets nothing", QSize(), primary, primary->size()},
        {"no screen either", QSize(), nullptr, QSize(800, 480)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLauncherApp::ChooseScreenSize(c.profile, c.screen), c.expected) << c.name;
}

TEST(LauncherApp, InitApplicationStoresTheProfilesScreen)
{
    TempDevice device(QStringLiteral("[Device]\nScreen=320x240\n"));
    CLauncherApp app;
    EXPECT_TRUE(app.InitApplication());
    EXPECT_EQ(ScreenWidth(), 320);
    EXPECT_EQ(ScreenHeight(), 240);
    EXPECT_EQ(platform::DialogScreenSize(), QSize(320, 240)) << "the dialogs are laid out for it too";
    // The stored size outlives the application object, so it is set back for the tests that
    // follow.
    SetScreenSize(800, 480);
}

namespace {
// Every file and folder of a tree with its size and modification time.
QStringList Snapshot(const QString& root)
{
    QStringList entries;
    // Hidden entries are included, so that a file with a leading dot cannot appear unnoticed.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // With the time in milliseconds, a file rewritten at the same length still changes its
        // entry.
        entries << QStringLiteral("%1 %2 %3").arg(info.filePath()).arg(info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch());
    }
    // QDirIterator promises no order; sorted lists can be compared directly.
    entries.sort();
    return entries;
}
} // namespace

TEST(LauncherApp, CopyThatDoesNotAnswerEndsTheStartWithFailure)
{
    TempDevice device;
    QTemporaryDir run;
    ::chmod(QFile::encodeName(run.path()).constData(), 0700);
    ScopedEnv xdg("XDG_RUNTIME_DIR", run.path().toLocal8Bit());
    platform::ManualClock clock;
    // A live holder of the lock that never listens.
    FileLock holder(SingleInstance(SingleInstance::RuntimeFolder(), device.root()).lockPath());
    ASSERT_EQ(holder.TryLock(), FileLock::Result::Taken);

    CLauncherApp second;
    EXPECT_EQ(second.Run(), 1);
    EXPECT_TRUE(holder.IsLocked());
    SetScreenSize(800, 480);
}

TEST(LauncherApp, SecondStartHandsOverWithoutTouchingTheDevice)
{
    TempDevice device;
    device.write(QStringLiteral("\\Storage Card\\VornDek\\VornDek.ini"), "[Skin]\r\nSkinName=Default\r\n");
    QTemporaryDir run;
    ::chmod(QFile::encodeName(run.path()).constData(), 0700);
    ScopedEnv xdg("XDG_RUNTIME_DIR", run.path().toLocal8Bit());

    SingleInstance running(SingleInstance::RuntimeFolder(), device.root());
    QSignalSpy front(&running, &SingleInstance::frontRequested);
    ASSERT_EQ(running.TryClaim(), Claim::Running);
    // Taken after the first claim, so that only what the second start does can make a difference.
    // The lock and the socket lie in the run folder, outside the tree compared.
    const QStringList before = Snapshot(device.root());

    CLauncherApp second;
    // True is the result for a start that handed over. A start whose menu has run and ended gives
    // false, as the test of the unusable device folder shows.
    EXPECT_TRUE(second.InitInstance()) << "the hand-over path returns at once";
    QTRY_COMPARE(front.count(), 1);
    EXPECT_EQ(Snapshot(device.root()), before);
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::none_of(windows.cbegin(), windows.cend(), [](QWidget* w) { return w->isVisible(); }))
        << "no main screen was shown";
}

TEST(LauncherApp, UnusableDeviceFolderIsShownWithItsCauseBeforeTheMenu)
{
    TempDevice device;
    QTemporaryDir scratch;
    QFile blocker(scratch.path() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The path goes through a plain file, so making the folder fails with "Not a directory"
    // whoever runs the test. Missing write permission would not stop root.
    const QString below = scratch.path() + QStringLiteral("/file/device");
    QString problem;
    EXPECT_FALSE(platform::Device::Open(below, &problem));
    EXPECT_EQ(problem, QStringLiteral("cannot make the folder %1: Not a directory").arg(below))
        << "names the first folder that could not be made, and why";
    // problem still holds the text of the failed call; a successful one has to clear it.
    EXPECT_TRUE(platform::Device::Open(device.root(), &problem));
    EXPECT_TRUE(problem.isEmpty()) << qPrintable(problem);

    QTemporaryDir run;
    ::chmod(QFile::encodeName(run.path()).constData(), 0700);
    ScopedEnv xdg("XDG_RUNTIME_DIR", run.path().toLocal8Bit());
    platform::ManualClock clock;
    platform::MessageRecorder boxes;
    // Stays -1 if the menu never runs, which differs from 0, a menu with no box before it. The
    // check for at least 1 rejects both.
    int boxesBeforeTheMenu = -1;
    // Called in place of the menu's own modal loop: it notes how many boxes have been shown by
    // then and ends the menu, so that InitInstance() can return.
    platform::ScopedModalDriver driver([&](CDialog& menu) {
        boxesBeforeTheMenu = int(boxes.shown.size());
        menu.EndDialog(0);
    });
    CLauncherApp app;
    app.ReportDeviceProblem(QStringLiteral("cannot make the folder /var/lib/vorndek: Permission denied"));
    EXPECT_FALSE(app.InitInstance()) << "the menu ran and ended";
    ASSERT_GE(boxesBeforeTheMenu, 1) << "the menu still runs after the box";
    const platform::MessageRequest& first = boxes.shown.front();
    EXPECT_EQ(first.caption, texts::kError);
    EXPECT_EQ(first.icon, platform::MsgIcon::Error);
    // The reported text names another folder than the device's root, so finding both shows that
    // the box adds the root itself.
    EXPECT_TRUE(first.text.contains(QLatin1Char('[') + device.root() + QLatin1Char(']'))) << qPrintable(first.text);
    EXPECT_TRUE(first.text.contains(QStringLiteral("cannot make the folder /var/lib/vorndek: Permission denied")))
        << qPrintable(first.text);
    SetScreenSize(800, 480);
}
