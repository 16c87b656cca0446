/*
 * Replaces the installed process snapshot for as long as the object lives, answering from an
 * in-memory list that Add fills and Terminate shrinks.
 */
#include "platform/ProcessSnapshotFake.h"

#include <algorithm>

namespace platform {

FakeProcessSnapshot::FakeProcessSnapshot() : previous_(InstalledProcessSnapshot())
{
    SetProcessSnapshot(this);
}

FakeProcessSnapshot::~FakeProcessSnapshot()
{
    // Nested fakes must go in reverse order of creation, or this reinstalls one already destroyed.
    SetProcessSnapshot(previous_);
}

qint64 FakeProcessSnapshot::Add(const QString& exeFile)
{
    const qint64 id = nextId_++;
    running.push_back(ProcessEntry{id, exeFile, static_cast<quint64>(id)});
    return id;
}

std::optional<std::vector<ProcessEntry>> FakeProcessSnapshot::Take()
{
    ++snapshotsTaken;
    if (fails)
        return std::nullopt;
    return running;
}

bool FakeProcessSnapshot::Terminate(const ProcessEntry& process)
{
    const auto it = std::find_if(running.begin(), running.end(), [&](const ProcessEntry& p) {
        // Both must match: an entry with id 5 but start time 6 ends nothing.
        return p.id == process.id && p.startTime == process.startTime;
    });
    if (it == running.end())
        return false;
    terminated.push_back(process.id);
    running.erase(it);
    return true;
}

} // namespace platform
