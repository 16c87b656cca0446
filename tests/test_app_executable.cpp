// The real launcher executable started more than once on one device: only
// one copy stays, the others end at once, a crashed copy does not keep
// later starts out (in a PID namespace too), and SIGTERM ends it cleanly.

#include "platform/FileLock.h"
#include "platform/LocalSocket.h"
#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

using platform::FileLock;
using platform::SingleInstance;

namespace {

constexpr int kStartTimeoutMs = 15000;
constexpr int kHandOverTimeoutMs = 5000;

// Runs a program as process 1 of a new PID namespace (with its own /proc),
// as a container does; the program is killed when unshare is.
const QStringList kInNewPidNamespace = {QStringLiteral("unshare"), QStringLiteral("--pid"), QStringLiteral("--fork"),
                                        QStringLiteral("--mount-proc"), QStringLiteral("--kill-child")};

bool PidNamespacesWork()
{
    QProcess probe;
    probe.start(kInNewPidNamespace.first(), kInNewPidNamespace.mid(1) << QStringLiteral("true"));
    return probe.waitForFinished(kHandOverTimeoutMs) && probe.exitStatus() == QProcess::NormalExit
           && probe.exitCode() == 0;
}

// One device and one private runtime folder, with copies of the launcher
// started on them; every copy still running is killed at the end.
class LauncherRuns {
public:
    LauncherRuns()
    {
        QDir().mkpath(device());
        QDir().mkpath(runtime());
        ::chmod(QFile::encodeName(runtime()).constData(), 0700);
        env_ = QProcessEnvironment::systemEnvironment();
        env_.remove(QStringLiteral("DISPLAY"));
        env_.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env_.insert(QStringLiteral("VORNDEK_DEVICE"), device());
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        // Nothing of the test run lands in the user's own folders.
        const QString home = dir_.path() + QStringLiteral("/home");
        env_.insert(QStringLiteral("HOME"), home);
        env_.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env_.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        env_.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    }
    ~LauncherRuns()
    {
        for (auto& run : runs_) {
            if (run->state() != QProcess::NotRunning) {
                run->kill();
                run->waitForFinished(kStartTimeoutMs);
            }
        }
    }

    QString device() const { return dir_.path() + QStringLiteral("/device"); }
    QString runtime() const { return dir_.path() + QStringLiteral("/run"); }

    // The launcher, or the launcher under a wrapper command.
    QProcess& Start(const QStringList& wrapper = {})
    {
        auto run = std::make_unique<QProcess>();
        run->setProcessEnvironment(env_);
        run->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList command = wrapper;
        command << QStringLiteral(VORNDEK_EXECUTABLE);
        run->start(command.takeFirst(), command);
        EXPECT_TRUE(run->waitForStarted(kStartTimeoutMs));
        runs_.push_back(std::move(run));
        return *runs_.back();
    }

    // True while some copy holds the lock and its socket is there.
    bool SomeCopyAnswers() const
    {
        FileLock probe(paths().lockPath());
        return probe.TryLock() == FileLock::Result::Held && QFileInfo::exists(paths().socketPath());
    }

    // The process id the holder wrote into the lock file.
    QByteArray LockNote() const
    {
        QFile file(paths().lockPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    }

    // True once this copy holds the lock and listens for later starts.
    bool Answers(const QProcess& run) const
    {
        return SomeCopyAnswers() && LockNote() == QByteArray::number(run.processId());
    }

    SingleInstance paths() const { return SingleInstance(runtime(), device()); }
    QProcessEnvironment& environment() { return env_; }
    QString scratch() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QProcessEnvironment env_;
    std::vector<std::unique_ptr<QProcess>> runs_;
};

void ExpectEndedAtOnce(QProcess& run, const char* what)
{
    // waitForFinished() is false for a process that has already ended.
    if (run.state() != QProcess::NotRunning)
        ASSERT_TRUE(run.waitForFinished(kHandOverTimeoutMs)) << what << " did not end";
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << what;
    EXPECT_EQ(run.exitCode(), 0) << what;
}

} // namespace

// The sound server's and the window manager's client libraries are opened
// when the volume or the window list is first used; a start that maps them
// pays for libraries its menu never calls.
TEST(LauncherExecutable, RunningMenuHasNotLoadedTheLibrariesOfUnusedFeatures)
{
    LauncherRuns runs;
    QProcess& first = runs.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs.Answers(first); }, kStartTimeoutMs));
    QFile maps(QStringLiteral("/proc/%1/maps").arg(first.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    ASSERT_TRUE(mapped.contains("libQt6Widgets")) << "the menu's own libraries are listed";
    for (const char* library : {"libpulse", "libxcb-ewmh", "libsndfile"})
        EXPECT_FALSE(mapped.contains(library)) << library;
}

TEST(LauncherExecutable, SecondStartEndsAtOnceWhileTheFirstKeepsRunning)
{
    LauncherRuns runs;
    QProcess& first = runs.Start();
    QTRY_VERIFY_WITH_TIMEOUT(runs.Answers(first), kStartTimeoutMs);

    QProcess& second = runs.Start();
    ExpectEndedAtOnce(second, "the second start");
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(runs.Answers(first)) << "the first copy still holds the device";
}

TEST(LauncherExecutable, CopiesStartedTogetherLeaveExactlyOneRunning)
{
    LauncherRuns runs;
    QProcess& a = runs.Start();
    QProcess& b = runs.Start();
    QTRY_VERIFY_WITH_TIMEOUT(a.state() == QProcess::NotRunning || b.state() == QProcess::NotRunning,
                             kStartTimeoutMs);
    QProcess& ended = a.state() == QProcess::NotRunning ? a : b;
    QProcess& survivor = &ended == &a ? b : a;
    ExpectEndedAtOnce(ended, "the copy that lost");
    EXPECT_EQ(survivor.state(), QProcess::Running);
    QTRY_VERIFY_WITH_TIMEOUT(runs.Answers(survivor), kStartTimeoutMs);

    ExpectEndedAtOnce(runs.Start(), "a third start");
    EXPECT_EQ(survivor.state(), QProcess::Running);
}

TEST(LauncherExecutable, CrashedCopyDoesNotKeepTheNextStartOut)
{
    LauncherRuns runs;
    QProcess& crashing = runs.Start();
    QTRY_VERIFY_WITH_TIMEOUT(runs.Answers(crashing), kStartTimeoutMs);
    crashing.kill(); // SIGKILL: lock file and socket file stay behind
    ASSERT_TRUE(crashing.waitForFinished(kStartTimeoutMs));

    QProcess& next = runs.Start();
    QTRY_VERIFY_WITH_TIMEOUT(runs.Answers(next), kStartTimeoutMs);
    ExpectEndedAtOnce(runs.Start(), "a start after the restart");
    EXPECT_EQ(next.state(), QProcess::Running);
}

TEST(LauncherExecutable, KilledCopyInAPidNamespaceDoesNotKeepTheNextOneOut)
{
    if (!PidNamespacesWork())
        GTEST_SKIP() << "no PID namespace can be made here (unshare --pid --fork --mount-proc failed)";
    LauncherRuns runs;
    QProcess& first = runs.Start(kInNewPidNamespace);
    QTRY_VERIFY_WITH_TIMEOUT(runs.SomeCopyAnswers(), kStartTimeoutMs);
    EXPECT_EQ(runs.LockNote(), "1") << "inside its namespace the copy is process 1";
    first.kill(); // unshare dies, and the copy with it, by SIGKILL
    ASSERT_TRUE(first.waitForFinished(kStartTimeoutMs));
    QTRY_VERIFY_WITH_TIMEOUT(!runs.SomeCopyAnswers(), kStartTimeoutMs);

    // The next copy is process 1 too, as the dead one was.
    QProcess& next = runs.Start(kInNewPidNamespace);
    QTRY_VERIFY_WITH_TIMEOUT(runs.SomeCopyAnswers(), kStartTimeoutMs);
    EXPECT_EQ(next.state(), QProcess::Running);
    ExpectEndedAtOnce(runs.Start(kInNewPidNamespace), "a start after it, in a namespace of its own");
    EXPECT_EQ(next.state(), QProcess::Running);
}

TEST(LauncherExecutable, TerminationSignalsEndItCleanlyAndTheNextStartRuns)
{
    LauncherRuns runs;
    for (const int signalNumber : {SIGTERM, SIGINT}) {
        QProcess& running = runs.Start();
        QTRY_VERIFY_WITH_TIMEOUT(runs.Answers(running), kStartTimeoutMs);
        ASSERT_EQ(::kill(pid_t(running.processId()), signalNumber), 0);
        ASSERT_TRUE(running.waitForFinished(kStartTimeoutMs)) << signalNumber;
        EXPECT_EQ(running.exitStatus(), QProcess::NormalExit) << signalNumber;
        EXPECT_EQ(running.exitCode(), 0) << signalNumber;
        EXPECT_FALSE(QFileInfo::exists(runs.paths().socketPath())) << signalNumber << ": no socket left";
        EXPECT_TRUE(QFileInfo::exists(runs.paths().lockPath())) << signalNumber << ": the lock file stays";
        FileLock probe(runs.paths().lockPath());
        EXPECT_EQ(probe.TryLock(), FileLock::Result::Taken) << signalNumber << ": unlocked";
    }
    QProcess& next = runs.Start();
    QTRY_VERIFY_WITH_TIMEOUT(runs.Answers(next), kStartTimeoutMs);
}

// The processor time a process has used, in clock ticks (/proc/PID/stat).
qint64 ProcessorTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // After the program's name in parentheses: state is field 3, user and
    // system time fields 14 and 15.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

TEST(LauncherExecutable, IdleConnectionsUnderALowDescriptorLimitNeitherStopTheHandOverNorCostProcessorTime)
{
    LauncherRuns runs;
    QProcess& first = runs.Start();
    QTRY_VERIFY_WITH_TIMEOUT(runs.Answers(first), kStartTimeoutMs);
    // A few descriptors more than the running copy uses, as a service with
    // a tight limit has.
    const QString pid = QString::number(first.processId());
    const qsizetype used = QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
    if (QProcess::execute(QStringLiteral("prlimit"), {QStringLiteral("--pid"), pid,
                                                      QStringLiteral("--nofile=%1:%1").arg(used + 4)}) != 0)
        GTEST_SKIP() << "prlimit cannot change the descriptor limit here";

    std::vector<int> idle; // another program of the user: connects, sends nothing
    for (int i = 0; i < 300; ++i) {
        const int fd = platform::local::Connect(runs.paths().socketPath());
        if (fd >= 0)
            idle.push_back(fd);
    }
    ASSERT_GT(idle.size(), 4u);
    const qint64 before = ProcessorTicks(first.processId());
    QTest::qWait(500);
    const qint64 spent = ProcessorTicks(first.processId()) - before;
    EXPECT_LE(spent, 10) << "ticks of processor time in half a second of idle connections";

    ExpectEndedAtOnce(runs.Start(), "a second start, handed over");
    EXPECT_EQ(first.state(), QProcess::Running);
    for (const int fd : idle)
        platform::local::Close(fd);
}

TEST(LauncherExecutable, FileSizeLimitOfZeroDoesNotEndIt)
{
    // Under such a limit not even the lock file's note can be written;
    // the launcher runs all the same.
    LauncherRuns runs;
    QProcess& limited = runs.Start({QStringLiteral("prlimit"), QStringLiteral("--fsize=0")});
    QTRY_VERIFY_WITH_TIMEOUT(runs.SomeCopyAnswers() || limited.state() == QProcess::NotRunning, kStartTimeoutMs);
    ASSERT_EQ(limited.state(), QProcess::Running) << "ended by signal " << limited.exitCode();
    ASSERT_EQ(::kill(pid_t(limited.processId()), SIGTERM), 0);
    ASSERT_TRUE(limited.waitForFinished(kStartTimeoutMs));
    EXPECT_EQ(limited.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(limited.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(runs.paths().socketPath()));
}

// strace can hold a system call of the program it runs; false where it is
// missing or may not trace (a container without ptrace).
bool StraceWorks()
{
    QProcess probe;
    probe.start(QStringLiteral("strace"), {QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                           QStringLiteral("true")});
    return probe.waitForFinished(kHandOverTimeoutMs) && probe.exitStatus() == QProcess::NormalExit
           && probe.exitCode() == 0;
}

// The first process a traced program's tracer started.
pid_t TracedChild(const QProcess& tracer)
{
    const QString pid = QString::number(tracer.processId());
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    if (!children.open(QIODevice::ReadOnly))
        return 0;
    return pid_t(children.readAll().trimmed().split(' ').value(0).toInt());
}

TEST(LauncherExecutable, TerminationWhileItStartsListeningLeavesNoSocket)
{
    if (!StraceWorks())
        GTEST_SKIP() << "strace is missing or may not trace here";
    // listen() is held for 0.4 s (less than the forced end after a signal
    // waits): the socket file exists, the copy does not take requests yet.
    // A SIGTERM then must still end it as EXIT does.
    // A sanitizer build's leak check cannot run under a tracer; it is off for this start.
    LauncherRuns runs;
    QProcess& traced = runs.Start({QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-qq"),
                                   QStringLiteral("-E"), QStringLiteral("ASAN_OPTIONS=detect_leaks=0"),
                                   QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-e"),
                                   QStringLiteral("trace=listen"), QStringLiteral("-e"),
                                   QStringLiteral("inject=listen:delay_exit=400000:when=1")});
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(runs.paths().socketPath()), kStartTimeoutMs);
    const pid_t launcher = TracedChild(traced);
    ASSERT_GT(launcher, 0);
    ASSERT_EQ(::kill(launcher, SIGTERM), 0);
    ASSERT_TRUE(traced.waitForFinished(kStartTimeoutMs));
    EXPECT_EQ(traced.exitStatus(), QProcess::NormalExit) << "ended by the signal itself";
    EXPECT_EQ(traced.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(runs.paths().socketPath())) << "no socket left";
}

TEST(LauncherExecutable, WithoutARuntimeFolderItSaysSoAtMostOnce)
{
    LauncherRuns runs;
    // The launcher's own fallback folder and Qt's go below TMPDIR.
    runs.environment().remove(QStringLiteral("XDG_RUNTIME_DIR"));
    runs.environment().insert(QStringLiteral("TMPDIR"), runs.scratch());
    QProcess run;
    run.setProcessEnvironment(runs.environment());
    run.setProcessChannelMode(QProcess::SeparateChannels);
    run.start(QStringLiteral(VORNDEK_EXECUTABLE), {});
    ASSERT_TRUE(run.waitForStarted(kStartTimeoutMs));
    const SingleInstance fallback(runs.scratch() + QStringLiteral("/vorndek-%1").arg(::getuid()), runs.device());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(fallback.socketPath()), kStartTimeoutMs);
    run.terminate();
    ASSERT_TRUE(run.waitForFinished(kStartTimeoutMs));
    EXPECT_EQ(run.exitCode(), 0);
    const QString errors = QString::fromLocal8Bit(run.readAllStandardError());
    EXPECT_LE(errors.count(QStringLiteral("XDG_RUNTIME_DIR")), 1) << errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(fallback.socketPath()));
}
