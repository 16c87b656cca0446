// The launcher's start on the demo device, on the same device with every
// picture replaced by a hostile one (a few bytes that claim a huge picture),
// and on a copy with an odd entry in every place the launcher reads (named
// pipes, sockets, sparse files, links, folders where files belong, spoiled
// picture cache entries; tests/support/OddFiles.h): the time from starting
// the real executable until its menu runs, and its peak resident memory.
// The demo device is the reference; each figure is printed beside it with
// the ratio.
//   vorndek_bench_start [RUNS]
//
// A run starts the launcher on the offscreen platform, waits for its socket,
// sends SIGTERM, which it handles only once its menu's event loop runs, and
// takes the peak memory from the kernel when it has ended.

#include "BenchDevice.h"
#include "OddFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct Figures {
    double startMs = 0;
    double peakMb = 0;
};

// The hostile pictures kept with the tests: each a few bytes to a few
// kilobytes claiming hundreds of megabytes once decoded.
std::vector<QByteArray> HostilePictures()
{
    std::vector<QByteArray> pictures;
    const QDir dir(QStringLiteral(VORNDEK_SOURCE_DIR "/tests/data/hostile"));
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            pictures.push_back(file.readAll());
    }
    return pictures;
}

// Copies the device and replaces every picture of it, in turn, by one of
// the hostile ones. Returns how many were replaced.
int MakeHostileDevice(const QString& from, const QString& to)
{
    if (!bench::CopyDevice(from, to))
        return 0;
    const std::vector<QByteArray> hostile = HostilePictures();
    if (hostile.empty())
        return 0;
    int replaced = 0;
    QDirIterator it(to + QStringLiteral("/fs"), {"*.bmp", "*.jpg", "*.gif", "*.png"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(hostile[size_t(replaced++) % hostile.size()]);
    }
    return replaced;
}

// The odd-files copy of the demo device; the number of places changed.
int MakeOddFilesDevice(const QString& from, const QString& to, const QString& runtime)
{
    if (!bench::CopyDevice(from, to))
        return 0;
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    WarmPictureCache(QStringLiteral(VORNDEK_EXECUTABLE), to, env);
    return int(PlantOddFiles(to).size());
}

// One start of the real launcher on a device.
bool StartOnce(const QString& device, const QString& runtime, Figures& figures)
{
    QDir(runtime).removeRecursively();
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("VORNDEK_DEVICE", device.toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");

    const QByteArray program(VORNDEK_EXECUTABLE);
    char* argv[] = {const_cast<char*>(program.constData()), nullptr};
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.constData(), nullptr, nullptr, argv, environ) != 0)
        return false;
    // The socket appears before the menu is built; the signal is read
    // only once the menu's loop runs, and then ends it.
    bool listening = false;
    while (!(listening = !QDir(runtime).entryList({"*.socket"}, QDir::System).isEmpty()) && clock.elapsed() < 60000)
        QThread::usleep(200);
    ::kill(pid, SIGTERM);
    int status = 0;
    rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    figures.startMs = double(clock.nsecsElapsed()) / 1e6;
    figures.peakMb = double(usage.ru_maxrss) / 1024.0;
    return listening && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The median of each figure over the runs.
Figures Measure(const QString& device, const QString& runtime, int runs)
{
    std::vector<double> times, peaks;
    for (int i = 0; i < runs; ++i) {
        Figures one;
        if (!StartOnce(device, runtime, one))
            std::fprintf(stderr, "a start on %s did not run and end as it should\n", qPrintable(device));
        times.push_back(one.startMs);
        peaks.push_back(one.peakMb);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    return {median(times), median(peaks)};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir scratch;
    const QString demo = scratch.path() + QStringLiteral("/demo");
    const QString hostile = scratch.path() + QStringLiteral("/hostile");
    const QString odd = scratch.path() + QStringLiteral("/odd");
    const QString runtime = scratch.path() + QStringLiteral("/run");
    qputenv("HOME", scratch.path().toLocal8Bit());
    if (!bench::MakeDemoDevice(demo, scratch.path())) {
        std::fprintf(stderr, "make-device.sh failed\n");
        return 1;
    }
    const int replaced = MakeHostileDevice(demo, hostile);
    if (replaced == 0) {
        std::fprintf(stderr, "no hostile device could be made\n");
        return 1;
    }

    const int oddPlaces = MakeOddFilesDevice(demo, odd, runtime);
    if (oddPlaces == 0) {
        std::fprintf(stderr, "no odd-files device could be made\n");
        return 1;
    }

    const Figures reference = Measure(demo, runtime, runs);
    const Figures measured = Measure(hostile, runtime, runs);
    const Figures oddFiles = Measure(odd, runtime, runs);
    std::printf("launcher start, median of %d runs; %d pictures replaced by hostile ones; %d odd entries\n", runs,
                replaced, oddPlaces);
    std::printf("%-22s %12s %12s %8s %12s %8s\n", "figure", "demo device", "hostile", "ratio", "odd files", "ratio");
    std::printf("%-22s %12.1f %12.1f %8.2f %12.1f %8.2f\n", "start (ms)", reference.startMs, measured.startMs,
                measured.startMs / reference.startMs, oddFiles.startMs, oddFiles.startMs / reference.startMs);
    std::printf("%-22s %12.1f %12.1f %8.2f %12.1f %8.2f\n", "peak memory (MiB)", reference.peakMb, measured.peakMb,
                measured.peakMb / reference.peakMb, oddFiles.peakMb, oddFiles.peakMb / reference.peakMb);
    return 0;
}
