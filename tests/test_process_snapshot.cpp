// The device's process snapshot over /proc: only the programs whose file
// lies under the current device's fs/ folder are seen, named by the file
// they were started from, and ending one kills exactly that process.
// Every process here is a child of the test, ended by the test itself.

#include "platform/ProcessSnapshot.h"

#include "core/IniStore.h"
#include "tools/ShellSteps.h"
#include "toolkit/MessageBox.h"

#include "TempDevice.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A stand-in that runs, without children, until its input closes.
const QByteArray kWaiter = "#!/bin/sh\nread line\n";

void MakeProgram(const QString& hostPath, const QByteArray& script)
{
    QDir().mkpath(QFileInfo(hostPath).absolutePath());
    QFile file(hostPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script);
    file.close();
    QFile::setPermissions(hostPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

class Processes : public ::testing::Test {
protected:
    ~Processes() override
    {
        for (auto& process : started) {
            process->kill();
            process->waitForFinished(5000);
        }
    }

    // Starts a host program as a child of the test; null when it cannot start.
    QProcess* Run(const QString& program, const QStringList& arguments = {})
    {
        auto process = std::make_unique<QProcess>();
        process->start(program, arguments);
        if (!process->waitForStarted(5000))
            return nullptr;
        started.push_back(std::move(process));
        return started.back().get();
    }

    QProcess* RunOnDevice(const QString& devicePath)
    {
        MakeProgram(device.host(devicePath), kWaiter);
        return Run(device.host(devicePath));
    }

    std::vector<platform::ProcessEntry> Snapshot()
    {
        platform::ProcfsSnapshot snapshot;
        const auto entries = snapshot.Take();
        EXPECT_TRUE(entries.has_value());
        return entries.value_or(std::vector<platform::ProcessEntry>{});
    }

    static const platform::ProcessEntry* FindId(const std::vector<platform::ProcessEntry>& entries, qint64 id)
    {
        for (const platform::ProcessEntry& entry : entries) {
            if (entry.id == id)
                return &entry;
        }
        return nullptr;
    }

    TempDevice device;
    std::vector<std::unique_ptr<QProcess>> started;
};

} // namespace

TEST_F(Processes, SeesOnlyTheDevicesOwnPrograms)
{
    QProcess* shell = RunOnDevice("\\Windows\\Explorer.EXE");
    QProcess* korean = RunOnDevice("\\Storage Card\\내 프로그램\\지도 보기.exe");
    ASSERT_TRUE(shell && korean);
    // Another device's program, and host programs, one of them with a
    // device program among its arguments.
    QTemporaryDir otherDevice;
    MakeProgram(otherDevice.path() + "/fs/Windows/explorer.exe", kWaiter);
    QProcess* other = Run(otherDevice.path() + "/fs/Windows/explorer.exe");
    QProcess* host = Run("/bin/sh", {"-c", "read line", device.host("\\Windows\\Explorer.EXE")});
    QProcess* hostReading = Run("/bin/sh", {device.host("\\Windows\\Explorer.EXE")});
    ASSERT_TRUE(other && host && hostReading);

    const std::vector<platform::ProcessEntry> entries = Snapshot();
    ASSERT_EQ(entries.size(), 2u);
    ASSERT_TRUE(FindId(entries, shell->processId()));
    EXPECT_EQ(FindId(entries, shell->processId())->exeFile, QStringLiteral("Explorer.EXE"));
    ASSERT_TRUE(FindId(entries, korean->processId()));
    EXPECT_EQ(FindId(entries, korean->processId())->exeFile, QStringLiteral("지도 보기.exe"));
}

TEST_F(Processes, SeesABinaryProgramOfTheDevice)
{
    // A host binary copied into the device is the device's program.
    const QString sleeper = device.host("\\Windows\\sleeper.exe");
    ASSERT_TRUE(QFile::copy("/bin/sleep", sleeper));
    QProcess* process = Run(sleeper, {"30"});
    ASSERT_TRUE(process);
    const std::vector<platform::ProcessEntry> entries = Snapshot();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].exeFile, QStringLiteral("sleeper.exe"));
    EXPECT_EQ(entries[0].id, process->processId());
}

TEST_F(Processes, TerminateKillsTheProcess)
{
    QProcess* intro = RunOnDevice("\\Windows\\gn_intro.exe");
    ASSERT_TRUE(intro);
    const std::vector<platform::ProcessEntry> entries = Snapshot();
    ASSERT_EQ(entries.size(), 1u);
    platform::ProcfsSnapshot snapshot;
    EXPECT_TRUE(snapshot.Terminate(entries[0]));
    ASSERT_TRUE(intro->waitForFinished(5000));
    EXPECT_EQ(intro->exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(Snapshot().empty());
    // Gone now: a second attempt reaches nothing.
    EXPECT_FALSE(snapshot.Terminate(entries[0]));
}

TEST_F(Processes, TerminateRefusesAnEntryThatNoLongerMatches)
{
    QProcess* program = RunOnDevice("\\Windows\\tool.exe");
    ASSERT_TRUE(program);
    std::vector<platform::ProcessEntry> entries = Snapshot();
    ASSERT_EQ(entries.size(), 1u);
    platform::ProcfsSnapshot snapshot;
    // The same id for a process started at another moment: another process.
    platform::ProcessEntry reused = entries[0];
    reused.startTime += 1;
    EXPECT_FALSE(snapshot.Terminate(reused));
    // A host process is never the device's, whatever the entry says.
    QProcess* host = Run("/bin/sh", {"-c", "read line"});
    ASSERT_TRUE(host);
    EXPECT_FALSE(snapshot.Terminate({host->processId(), "sh", 0}));
    EXPECT_EQ(program->state(), QProcess::Running);
    EXPECT_EQ(host->state(), QProcess::Running);
    EXPECT_FALSE(program->waitForFinished(0));
}

TEST_F(Processes, NoSnapshotWithoutAProcFileSystem)
{
    QTemporaryDir empty;
    EXPECT_FALSE(platform::ProcfsSnapshot(empty.path()).Take().has_value());
    EXPECT_FALSE(platform::ProcfsSnapshot(empty.path() + "/missing").Take().has_value());
}

TEST_F(Processes, DesktopShellStepOverTheRealSnapshot)
{
    QProcess* shell = RunOnDevice("\\Windows\\Explorer.EXE");
    QProcess* intro = RunOnDevice("\\Storage Card\\gn_intro.exe");
    ASSERT_TRUE(shell && intro);
    platform::MessageRecorder messages;
    CIniStore config;
    QWidget owner;
    shell::EnsureDesktopShell(&owner);
    // The running shell stops the start (which would show a message here,
    // as \Windows\explorer.exe does not exist); the intro is ended.
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_TRUE(intro->waitForFinished(5000));
    EXPECT_EQ(intro->exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(shell->state(), QProcess::Running);
}
