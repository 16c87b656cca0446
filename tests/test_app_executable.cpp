// The real launcher executable started more than once on one device: only
// one copy stays, the others end at once, and a crashed copy does not keep
// later starts out.

#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

using platform::SingleInstance;

namespace {

constexpr int kStartTimeoutMs = 15000;
constexpr int kHandOverTimeoutMs = 5000;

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

    QProcess& Start()
    {
        auto run = std::make_unique<QProcess>();
        run->setProcessEnvironment(env_);
        run->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run->start(QStringLiteral(VORNDEK_EXECUTABLE), {});
        EXPECT_TRUE(run->waitForStarted(kStartTimeoutMs));
        runs_.push_back(std::move(run));
        return *runs_.back();
    }

    // True once this copy holds the lock and listens for later starts.
    bool Answers(const QProcess& run) const
    {
        SingleInstance paths(runtime(), device());
        QLockFile lock(paths.lockPath());
        qint64 pid = 0;
        QString host, app;
        return lock.getLockInfo(&pid, &host, &app) && pid == run.processId()
               && QFileInfo(paths.socketPath()).exists();
    }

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
