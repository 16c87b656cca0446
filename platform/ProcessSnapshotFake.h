#pragma once
// A process snapshot held in memory, for tests: the processes are plain
// entries, ended ones leave the list, and a test can make the snapshot
// fail. Installs itself while it lives and then puts back the one it
// replaced.

#include "platform/ProcessSnapshot.h"

namespace platform {

class FakeProcessSnapshot : public ProcessSnapshot {
public:
    FakeProcessSnapshot();
    ~FakeProcessSnapshot() override;
    FakeProcessSnapshot(const FakeProcessSnapshot&) = delete;
    FakeProcessSnapshot& operator=(const FakeProcessSnapshot&) = delete;

    // Adds a running process; returns its id.
    qint64 Add(const QString& exeFile);

    std::optional<std::vector<ProcessEntry>> Take() override;
    bool Terminate(const ProcessEntry& process) override;

    std::vector<ProcessEntry> running;
    std::vector<qint64> terminated;
    bool fails = false;
    int snapshotsTaken = 0;

private:
    ProcessSnapshot* previous_;
    qint64 nextId_ = 100;
};

} // namespace platform
