#include "platform/ProcessSnapshot.h"

#include "platform/Device.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <csignal>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

// The kernel keeps at most this many bytes of a program's name (comm).
constexpr int kCommBytes = 15;
// The script's path is argument 1, or 2 after an option on its "#!" line.
constexpr int kLastScriptArgument = 2;

QByteArray ReadProcFile(const QString& path, qint64 maxBytes = 64 * 1024)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(maxBytes);
}

// True when path lies inside the folder (both canonical).
bool IsInside(const QString& path, const QString& folder)
{
    return !path.isEmpty() && !folder.isEmpty() && path.startsWith(folder + QLatin1Char('/'));
}

bool StartsWithShebang(const QString& hostFile)
{
    QFile file(hostFile);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "#!";
}

// The start time of a process: field 22 of its stat line, counted after the
// name in parentheses (which may itself hold blanks and parentheses).
std::optional<quint64> StartTime(const QByteArray& stat)
{
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // Fields from 3 (state) on; the start time is field 22.
    constexpr int kStartTimeIndex = 22 - 3;
    if (fields.size() <= kStartTimeIndex)
        return std::nullopt;
    bool ok = false;
    const quint64 ticks = fields[kStartTimeIndex].toULongLong(&ok);
    return ok ? std::optional<quint64>(ticks) : std::nullopt;
}

} // namespace

ProcfsSnapshot::ProcfsSnapshot(const QString& procRoot) : procRoot_(procRoot) {}

std::optional<ProcessEntry> ProcfsSnapshot::Read(qint64 id) const
{
    const QString dir = procRoot_ + QLatin1Char('/') + QString::number(id);
    const QString deviceRoot = QFileInfo(Device::Current().fsRoot()).canonicalFilePath();
    const std::optional<quint64> started = StartTime(ReadProcFile(dir + QStringLiteral("/stat")));
    if (!started)
        return std::nullopt;

    // A program file of the device run directly.
    QString program = QFileInfo(dir + QStringLiteral("/exe")).canonicalFilePath();
    if (!IsInside(program, deviceRoot)) {
        // A "#!" script of the device: the kernel runs its interpreter with
        // the script's path among the first arguments and names the process
        // after the script. Both must agree, so a host program that merely
        // has a device file among its arguments is not taken for it.
        program.clear();
        QByteArray comm = ReadProcFile(dir + QStringLiteral("/comm"));
        if (comm.endsWith('\n'))
            comm.chop(1);
        const QList<QByteArray> arguments = ReadProcFile(dir + QStringLiteral("/cmdline")).split('\0');
        const QDir cwd(QFileInfo(dir + QStringLiteral("/cwd")).canonicalFilePath());
        for (int i = 1; i <= kLastScriptArgument && i < arguments.size(); ++i) {
            const QString argument = QFile::decodeName(arguments[i]);
            if (argument.isEmpty())
                continue;
            const QFileInfo candidate(cwd.absoluteFilePath(argument));
            const QString canonical = candidate.canonicalFilePath();
            if (IsInside(canonical, deviceRoot) && QFile::encodeName(candidate.fileName()).left(kCommBytes) == comm
                && StartsWithShebang(canonical)) {
                program = canonical;
                break;
            }
        }
        if (program.isEmpty())
            return std::nullopt;
    }
    return ProcessEntry{id, QFileInfo(program).fileName(), *started};
}

std::optional<std::vector<ProcessEntry>> ProcfsSnapshot::Take()
{
    QDir proc(procRoot_);
    if (!proc.exists())
        return std::nullopt;
    std::vector<qint64> ids;
    for (const QString& name : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 id = name.toLongLong(&ok);
        if (ok && id > 0)
            ids.push_back(id);
    }
    if (ids.empty())
        return std::nullopt; // not a proc file system
    std::sort(ids.begin(), ids.end());
    std::vector<ProcessEntry> entries;
    for (qint64 id : ids) {
        if (std::optional<ProcessEntry> entry = Read(id))
            entries.push_back(*entry);
    }
    return entries;
}

bool ProcfsSnapshot::Terminate(const ProcessEntry& process)
{
    // Hold the process by a pid file descriptor first, then check that the
    // id still names the device's program of the snapshot: the signal can
    // then reach no other process, even one given the same id meanwhile.
    const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(process.id), 0));
    const std::optional<ProcessEntry> now = Read(process.id);
    const bool same = now && now->startTime == process.startTime && now->exeFile == process.exeFile;
    bool sent = false;
    if (same) {
        if (pidFd >= 0)
            sent = syscall(SYS_pidfd_send_signal, pidFd, SIGKILL, nullptr, 0) == 0;
        else
            sent = ::kill(static_cast<pid_t>(process.id), SIGKILL) == 0;
    }
    if (pidFd >= 0)
        ::close(pidFd);
    return sent;
}

namespace {

ProcessSnapshot*& InstalledSnapshot()
{
    static ProcessSnapshot* snapshot = nullptr;
    return snapshot;
}

} // namespace

ProcessSnapshot& CurrentProcessSnapshot()
{
    static ProcfsSnapshot procfs;
    ProcessSnapshot* installed = InstalledSnapshot();
    return installed ? *installed : procfs;
}

void SetProcessSnapshot(ProcessSnapshot* snapshot)
{
    InstalledSnapshot() = snapshot;
}

ProcessSnapshot* InstalledProcessSnapshot()
{
    return InstalledSnapshot();
}

} // namespace platform
