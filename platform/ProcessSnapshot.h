#pragma once
// A snapshot of the device's running programs and the ending of one of
// them. On Linux the snapshot is read from /proc and holds only processes
// whose program file lies under the current device's fs/ folder: host
// programs and other devices' programs are never seen, and so never ended.
// A process's file name is the name of the file it was started from (the
// script's own name for a "#!" script).

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace platform {

struct ProcessEntry {
    qint64 id = 0;
    QString exeFile;       // the program file's name, without its folder
    quint64 startTime = 0; // tells a process from a later one given the same id
};

class ProcessSnapshot {
public:
    virtual ~ProcessSnapshot() = default;
    // The device's running programs; nullopt when no snapshot can be taken.
    virtual std::optional<std::vector<ProcessEntry>> Take() = 0;
    // Ends the process at once (SIGKILL on Linux). False when it has gone,
    // or its id now names another process.
    virtual bool Terminate(const ProcessEntry& process) = 0;
};

// The snapshot over a proc file system (the host's /proc unless told).
class ProcfsSnapshot : public ProcessSnapshot {
public:
    explicit ProcfsSnapshot(const QString& procRoot = QStringLiteral("/proc"));
    std::optional<std::vector<ProcessEntry>> Take() override;
    bool Terminate(const ProcessEntry& process) override;

    // The entry of one process when it is one of the device's programs.
    std::optional<ProcessEntry> Read(qint64 id) const;

private:
    QString procRoot_;
};

// The installed snapshot (the /proc one unless a test installs another).
ProcessSnapshot& CurrentProcessSnapshot();
// Installs a snapshot; nullptr restores the default. Not owned.
void SetProcessSnapshot(ProcessSnapshot* snapshot);
ProcessSnapshot* InstalledProcessSnapshot();

} // namespace platform
