// The menu's speed and memory beside the smallest Qt programs that do the
// same job, every figure in one run, each interleaved with its reference:
//   vorndek_bench_menu [ROUNDS]
//
// - start to the first painted menu (offscreen, and on a virtual X display
//   when Xvfb is installed): the launcher against an empty frameless Qt
//   Widgets window of the screen's size, both built with this benchmark
//   and both carrying the same first-frame probe (FirstFrameProbe.h);
// - one full repaint of the menu, painting only: against a memcpy of one
//   800 x 480 x 4 screen;
// - one background step (NEXTBGND) to a 12-megapixel JPEG, from the touch
//   to the new frame: against `djpeg -scale 1/4` of the same photo;
// - resident memory 1.5 s after the first frame (past the first clock
//   tick): against the empty window;
// - the first frame of a skin whose button pictures are 800 x 480 PNGs:
//   against the first frame of the demo skin;
// - each start and the memory again with no picture cache (the first start
//   after a change of skin or picture): against the cached start;
// - the first frame with 10,000 background pictures in the skin folder:
//   against one with 10;
// - a touch of a menu button to the first frame of the shortcut page, the
//   settings sheet and the task manager: against an empty QDialog;
// - the task manager over 250 windows of another program (Xvfb, openbox):
//   to its first frame (the first opening over a window list made just
//   before, and the later ones), and the CPU of each refresh;
// - the bytes read from storage by a start after the page cache was
//   dropped (as root; VORNDEK_BENCH_NO_DROP=1 skips it), counted per file
//   (ColdStartBytes.h) at a card's read-ahead and at the disk's, and a start
//   modelled on a 20 MB/s card: against the window drawing the menu's texts
//   and the empty window. `vorndek_bench_menu --cold-start [ROUNDS]`
//   measures these rows alone.
//
// The devices live in a temporary folder on the disk (/tmp), so saves pay
// for their syncs as they would on a device. Nothing is asserted.

#include "BenchDevice.h"
#include "ColdStartBytes.h"
#include "MenuScreenFigures.h"

#include "app/AppScreens.h"
#include "controls/SkinButton.h"
#include "core/AppGlobals.h"
#include "core/SkinKeys.h"
#include "mainscreen/MainMenuDlg.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "toolkit/ModalDriver.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <functional>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const QSize kScreen(800, 480);
const QSize kPhoto(4032, 3024);

using bench::BenchApp;
using bench::Median;

// A program started with a pipe on which its probe reports the first frame.
class Probed {
public:
    // `wrapper` (a tracer and its arguments) runs the program when given.
    Probed(const QByteArray& program, const std::vector<QByteArray>& settings, bool exitAtFrame,
           const std::vector<QByteArray>& wrapper = {})
        : exitAtFrame(exitAtFrame)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        readFd = fds[0];
        ::fcntl(readFd, F_SETFD, FD_CLOEXEC);
        std::vector<QByteArray> env;
        for (char** e = environ; *e; ++e) {
            const QByteArray entry(*e);
            const QByteArray name = entry.left(entry.indexOf('=') + 1);
            const bool replaced = std::any_of(settings.begin(), settings.end(),
                                              [&](const QByteArray& s) { return s.startsWith(name); });
            if (!replaced && !name.startsWith("VORNDEK_PROBE_"))
                env.push_back(entry);
        }
        env.insert(env.end(), settings.begin(), settings.end());
        env.push_back("VORNDEK_PROBE_FD=" + QByteArray::number(fds[1]));
        env.push_back(exitAtFrame ? "VORNDEK_PROBE_EXIT=1" : "VORNDEK_PROBE_EXIT=0");
        std::vector<char*> envp;
        for (QByteArray& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<QByteArray> arguments = wrapper;
        arguments.push_back(program);
        std::vector<char*> argv;
        for (QByteArray& a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        clock.start();
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
            pid = 0;
        ::close(fds[1]);
    }
    ~Probed()
    {
        End();
        if (readFd >= 0)
            ::close(readFd);
    }

    // Ends the program (one that ends at its first frame is waited for)
    // and gives the bytes it read from storage, in MiB.
    double End()
    {
        if (pid <= 0)
            return 0;
        // One that reported its frame ends by itself right after.
        if (!exitAtFrame || !reported)
            ::kill(pid, SIGKILL);
        int status = 0;
        rusage usage {};
        ::wait4(pid, &status, 0, &usage);
        pid = 0;
        // Counted in 512-byte blocks, as time(1) gives them.
        return double(usage.ru_inblock) * 512 / (1024.0 * 1024.0);
    }

    // Milliseconds from the start to the first frame; negative when none came.
    double FirstFrameMs()
    {
        pollfd p{readFd, POLLIN, 0};
        char byte = 0;
        if (pid <= 0 || ::poll(&p, 1, 60000) != 1 || ::read(readFd, &byte, 1) != 1)
            return -1;
        reported = true;
        return double(clock.nsecsElapsed()) / 1e6;
    }

    pid_t Pid() const { return pid; }

    double ResidentMiB() const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
        return 0;
    }

private:
    bool exitAtFrame;
    bool reported = false;
    pid_t pid = 0;
    int readFd = -1;
    QElapsedTimer clock;
};

// A virtual X display of the screen's size for the xcb figures, started
// and ended by the benchmark.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        int fds[2];
        if (xvfb.isEmpty() || ::pipe(fds) != 0)
            return;
        const QByteArray program = xvfb.toLocal8Bit(), fd = QByteArray::number(fds[1]);
        const QByteArray screen = QByteArray::number(kScreen.width()) + "x" + QByteArray::number(kScreen.height()) + "x24";
        const char* argv[] = {program.constData(), "-displayfd", fd.constData(), "-screen", "0", screen.constData(),
                              "-nolisten", "tcp", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        char buffer[16] = {};
        pollfd p{fds[0], POLLIN, 0};
        if (pid > 0 && ::poll(&p, 1, 10000) == 1 && ::read(fds[0], buffer, sizeof buffer - 1) > 0)
            display = ":" + QByteArray(buffer).trimmed();
        ::close(fds[0]);
    }
    ~VirtualDisplay()
    {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
    QByteArray display; // empty when none could be started

private:
    pid_t pid = 0;
};

// One start: the time to the first frame, or the resident memory a while
// after it.
struct StartFigures {
    double firstFrameMs = -1;
    double residentMiB = 0;
    double readMiB = 0; // from storage, to the first frame (or to the memory figure)
};

class Starter {
public:
    Starter(QString scratch) : scratch(std::move(scratch)) {}

    StartFigures Run(const QByteArray& program, const QString& device, const QByteArray& platform, bool memory)
    {
        return Run(program, device, platform, memory ? AtFrame::Memory : AtFrame::Exit);
    }

    // What happens at the first frame: the program ends, its memory is
    // read past the first clock tick, or `stopped` is called with the
    // program stopped (SIGSTOP) before it is killed.
    enum class AtFrame { Exit, Memory, Stop };
    StartFigures Run(const QByteArray& program, const QString& device, const QByteArray& platform, AtFrame atFrame,
                     const std::function<void(pid_t)>& stopped = {}, const std::vector<QByteArray>& wrapper = {})
    {
        const bool memory = atFrame == AtFrame::Memory;
        // A new runtime folder each time: no lock or socket of a killed run.
        const QString runtime = scratch + QStringLiteral("/run");
        QDir(runtime).removeRecursively();
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        std::vector<QByteArray> settings = {"QT_QPA_PLATFORM=" + platform, "XDG_RUNTIME_DIR=" + runtime.toLocal8Bit(),
                                            "VORNDEK_DEVICE=" + device.toLocal8Bit()};
        if (!display.isEmpty())
            settings.push_back("DISPLAY=" + display);
        // The X server, too, finishes with the program killed before.
        QThread::msleep(display.isEmpty() ? 50 : 200);
        Probed probed(program, settings, atFrame == AtFrame::Exit, wrapper);
        StartFigures figures;
        figures.firstFrameMs = probed.FirstFrameMs();
        if (atFrame == AtFrame::Stop && figures.firstFrameMs >= 0) {
            ::kill(probed.Pid(), SIGSTOP);
            stopped(probed.Pid());
        }
        if (memory && figures.firstFrameMs >= 0) {
            // The menu's first clock tick comes a second after it opened.
            QThread::msleep(1500);
            figures.residentMiB = probed.ResidentMiB();
        }
        figures.readMiB = probed.End();
        if (qEnvironmentVariableIsSet("VORNDEK_BENCH_VERBOSE"))
            std::fprintf(stderr, "start: %s on %s, device %s: first frame after %.1f ms, %.2f MiB read\n", program.constData(), platform.constData(), qPrintable(QFileInfo(device).fileName()), figures.firstFrameMs, figures.readMiB);
        if (figures.firstFrameMs < 0)
            std::fprintf(stderr, "no first frame from %s on %s\n", program.constData(), platform.constData());
        return figures;
    }

    QByteArray display;

private:
    QString scratch;
};

// Gives every picture a button of the demo skin names an 800 x 480 PNG of
// its own.
int ReplaceButtonPictures(const QString& device)
{
    const QString folder = bench::DemoSkinFolder(device);
    QFile skin(folder + QStringLiteral("/skin800x480.ini"));
    if (!skin.open(QIODevice::ReadOnly))
        return 0;
    int replaced = 0;
    for (const QByteArray& raw : skin.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (!line.startsWith("UpImageFile=") && !line.startsWith("DownImageFile="))
            continue;
        const QString name = QString::fromUtf8(line.mid(line.indexOf('=') + 1));
        if (!name.isEmpty() && bench::PhotoLike(kScreen, quint32(replaced + 1)).save(folder + QLatin1Char('/') + name, "PNG"))
            ++replaced;
    }
    return replaced;
}

// Dates every picture of a device an hour back, as the pictures on a card
// are: the launcher keeps no picture changed in the last seconds.
void AgePictures(const QString& device)
{
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    QDirIterator it(device + QStringLiteral("/fs"), {"*.bmp", "*.jpg", "*.gif", "*.png"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(hourAgo, QFileDevice::FileModificationTime);
    }
}

// The device's picture cache, moved aside for a start without it and put
// back afterwards.
class CacheAside {
public:
    explicit CacheAside(const QString& device)
        : cache(device + QStringLiteral("/cache/pictures")), aside(device + QStringLiteral("/cache/pictures.aside"))
    {
        QDir(aside).removeRecursively();
        QDir().rename(cache, aside);
    }
    ~CacheAside()
    {
        QDir(cache).removeRecursively();
        QDir().rename(aside, cache);
    }

private:
    QString cache, aside;
};

// The figures measured inside this process on the real menu: a repaint
// and a background step, each beside its reference.
struct InProcessFigures {
    double repaintUs = 0, memcpyUs = 0;
    double stepMs = 0, coldStepMs = 0, djpegMs = 0;
    bool djpeg = false;
    bench::ScreenOpenFigures screens;
    bench::TaskManagerFigures taskManager;
};

// The windows of the task manager figure.
constexpr int kTaskWindows = 250;

double RunDjpeg(const QString& photo)
{
    QElapsedTimer clock;
    clock.start();
    const QByteArray path = photo.toLocal8Bit();
    const char* argv[] = {"djpeg", "-scale", "1/4", "-outfile", "/dev/null", path.constData(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "djpeg", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? double(clock.nsecsElapsed()) / 1e6 : -1;
}

// The argument that makes this program measure the touch figures only, on
// the platform its environment names, and print them.
constexpr char kScreensArgument[] = "--screen-opens";

// Runs `steps` on the real menu of `device`, opened as the launcher opens
// it, with timers on a manual clock (no countdown or clock tick meddles).
void OnMenu(const QString& device, const std::function<void(CMainMenuDlg&, platform::ManualClock&)>& steps)
{
    platform::Device::Open(device);
    SetScreenSize(kScreen.width(), kScreen.height());
    platform::ManualClock manualClock;
    CAppScreens screens;
    CMainMenuDlg menu(screens);
    platform::ScopedModalDriver driver([&](CDialog&) {
        QCoreApplication::processEvents();
        steps(menu, manualClock);
        menu.EndDialog(0);
    });
    menu.DoModal();
}

InProcessFigures MeasureInProcess(BenchApp& app, const QString& device, int rounds)
{
    InProcessFigures figures;
    const QString folder = bench::DemoSkinFolder(device);
    const QStringList photos = {QStringLiteral("photo_a.jpg"), QStringLiteral("photo_b.jpg")};
    for (int i = 0; i < photos.size(); ++i)
        bench::PhotoLike(kPhoto, 100 + i).save(folder + QLatin1Char('/') + photos[i], "JPEG", 90);
    AgePictures(device);
    figures.djpeg = !QStandardPaths::findExecutable(QStringLiteral("djpeg")).isEmpty();

    OnMenu(device, [&](CMainMenuDlg& menu, platform::ManualClock& manualClock) {
        std::vector<double> repaint, copy;
        std::vector<unsigned char> from(size_t(kScreen.width()) * kScreen.height() * 4, 1), to(from.size());
        QElapsedTimer clock;
        for (int i = 0; i < rounds * 40; ++i) {
            clock.start();
            menu.repaint();
            repaint.push_back(double(clock.nsecsElapsed()) / 1e3);
            clock.start();
            std::memcpy(to.data(), from.data(), from.size());
            copy.push_back(double(clock.nsecsElapsed()) / 1e3);
            from[size_t(i) % from.size()] = to[size_t(i * 7) % to.size()];
        }
        figures.repaintUs = Median(repaint);
        figures.memcpyUs = Median(copy);

        CSkinButton* next = bench::ButtonWithAction(menu, "NEXTBGND");
        if (!next) {
            std::fprintf(stderr, "the demo skin has no NEXTBGND button\n");
        } else {
            menu.Skin().SetBackgroundList(photos);
            std::vector<double> steps, coldSteps, djpeg;
            auto step = [&] {
                const qint64 start = app.clock.nsecsElapsed();
                app.lastPaintEndNs = 0;
                platform::PressControl(*next);
                QCoreApplication::processEvents();
                return double(app.lastPaintEndNs - start) / 1e6;
            };
            // Each photo shown once, so the later steps find it in the cache.
            step();
            step();
            for (int i = 0; i < rounds; ++i) {
                steps.push_back(step());
                {
                    // A photo never shown before: a copy the cache cannot
                    // know, named next in the list.
                    const QString fresh = QStringLiteral("photo_new_%1.jpg").arg(i);
                    QFile copy(folder + QLatin1Char('/') + fresh);
                    QFile::copy(folder + QLatin1Char('/') + photos[i % 2], copy.fileName());
                    if (copy.open(QIODevice::ReadWrite))
                        copy.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
                    copy.close();
                    menu.Skin().SetBackgroundList({menu.Skin().CurrentBackground(), fresh});
                    coldSteps.push_back(step());
                    menu.Skin().SetBackgroundList(photos);
                }
                if (figures.djpeg)
                    djpeg.push_back(RunDjpeg(folder + QLatin1Char('/') + photos[0]));
            }
            figures.stepMs = Median(steps);
            figures.coldStepMs = Median(coldSteps);
            figures.djpegMs = Median(djpeg);
        }
        figures.taskManager = bench::MeasureTaskManager(app, menu, manualClock, kTaskWindows, std::max(3, rounds / 3));
    });
    return figures;
}

// The touch figures, measured in a copy of this program on the virtual X
// display (where making a window costs what it costs a device), else
// offscreen here.
bench::ScreenOpenFigures MeasureScreenOpensOn(const QByteArray& display, BenchApp& app, const QString& device,
                                             int rounds)
{
    bench::ScreenOpenFigures figures;
    if (display.isEmpty()) {
        OnMenu(device, [&](CMainMenuDlg& menu, platform::ManualClock&) {
            figures = bench::MeasureScreenOpens(app, menu, rounds);
        });
        return figures;
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(display));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(kScreensArgument), device, QString::number(rounds)});
    if (!child.waitForFinished(300000) || child.exitCode() != 0)
        return figures;
    const QList<QByteArray> numbers = child.readAllStandardOutput().trimmed().split(' ');
    if (numbers.size() == 4)
        figures = {numbers[0].toDouble(), numbers[1].toDouble(), numbers[2].toDouble(), numbers[3].toDouble()};
    return figures;
}

// Adds `count` small background pictures to the demo skin's folder (links
// of one file, so only the listing grows).
bool AddBackgrounds(const QString& device, int count)
{
    const QString folder = bench::DemoSkinFolder(device);
    const QString first = folder + QStringLiteral("/bg_extra_00000.jpg");
    if (!bench::PhotoLike(QSize(80, 48), 7).save(first, "JPEG"))
        return false;
    for (int i = 1; i < count; ++i) {
        const QString name = folder + QStringLiteral("/bg_extra_%1.jpg").arg(i, 5, 10, QLatin1Char('0'));
        if (::link(QFile::encodeName(first).constData(), QFile::encodeName(name).constData()) != 0)
            return false;
    }
    return true;
}

// Drops the kernel's page cache, so the next start reads what it needs
// from storage as the first start after a boot does; false where this
// process may not.
bool DropPageCache()
{
    ::sync();
    const int fd = ::open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool dropped = ::write(fd, "3", 1) == 1;
    ::close(fd);
    return dropped;
}


// The read-ahead of the disk that holds `path` (the kernel's setting, read
// only), in KiB; 0 when it cannot be told.
int ReadAheadKiBOf(const char* path)
{
    struct stat st {};
    if (::stat(path, &st) != 0)
        return 0;
    const QString device = QStringLiteral("/sys/dev/block/%1:%2").arg(major(st.st_dev)).arg(minor(st.st_dev));
    for (const QString& queue : {device + QStringLiteral("/queue"), device + QStringLiteral("/../queue")}) {
        QFile setting(queue + QStringLiteral("/read_ahead_kb"));
        if (setting.open(QIODevice::ReadOnly))
            return setting.readAll().trimmed().toInt();
    }
    return 0;
}

// The starts after a boot: nothing in the page cache. Counted per file
// from the page cache and the process's own mappings (ColdStartBytes.h),
// so neither the disk's read-ahead nor another program reading at the same
// moment sways the card figure; the kernel's read counter of each start is
// kept beside it to show how far it is off.
struct ColdStartFigures {
    QString skipped;
    int diskReadAheadKiB = 0;
    bench::ColdStartBytes launcher, noCache, text, empty, other;
    double launcherKernelMiB = 0, textKernelMiB = 0;
};

ColdStartFigures MeasureColdStarts(Starter& starter, const QString& device, int rounds, const QByteArray& otherLauncher = {})
{
    ColdStartFigures figures;
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (qEnvironmentVariableIsSet("VORNDEK_BENCH_NO_DROP"))
        figures.skipped = QStringLiteral("VORNDEK_BENCH_NO_DROP is set");
    else if (!DropPageCache())
        figures.skipped = QStringLiteral("the page cache may not be dropped here (needs root)");
    else if (strace.isEmpty())
        figures.skipped = QStringLiteral("strace is not installed");
    if (!figures.skipped.isEmpty())
        return figures;
    const QByteArray launcher(VORNDEK_PROBE_LAUNCHER), empty(VORNDEK_PROBE_EMPTY), textWindow(VORNDEK_PROBE_TEXT);
    figures.diskReadAheadKiB = ReadAheadKiBOf(launcher.constData());

    // The files each start opens, learnt once from a traced start (files
    // it opens and closes again before its first frame are gone from its
    // descriptors by then).
    const QString log = QDir::tempPath() + QStringLiteral("/vorndek-bench-opened-%1.log").arg(::getpid());
    const auto opened = [&](const QByteArray& program, bool withCache) {
        std::optional<CacheAside> aside;
        if (!withCache)
            aside.emplace(device);
        starter.Run(program, device, "offscreen", Starter::AtFrame::Exit, {},
                    {strace.toLocal8Bit(), "-f", "-qq", "-e", "trace=openat,open", "-o", log.toLocal8Bit()});
        const QStringList files = bench::OpenedFilesOfTrace(log);
        QFile::remove(log);
        return files;
    };
    const QStringList launcherFiles = opened(launcher, true) + opened(launcher, false);
    const QStringList textFiles = opened(textWindow, true), emptyFiles = opened(empty, true);
    const QStringList otherFiles = otherLauncher.isEmpty() ? QStringList() : opened(otherLauncher, true);

    std::vector<bench::ColdStartBytes> launcherStarts, noCacheStarts, textStarts, emptyStarts, otherStarts;
    std::vector<double> launcherKernel, textKernel;
    const auto coldStart = [&](const QByteArray& program, const QStringList& files, std::vector<bench::ColdStartBytes>& into,
                               std::vector<double>* kernel) {
        if (!DropPageCache())
            return;
        // Whole seconds, so a file written in the second the start began
        // counts as written.
        const qint64 since = ::time(nullptr);
        const StartFigures started = starter.Run(program, device, "offscreen", Starter::AtFrame::Stop,
                                                 [&](pid_t pid) { into.push_back(bench::CountColdStart(pid, files, since)); });
        if (kernel)
            kernel->push_back(started.readMiB);
    };
    std::vector<std::function<void()>> programs = {
        [&] { coldStart(launcher, launcherFiles, launcherStarts, &launcherKernel); },
        [&] { coldStart(textWindow, textFiles, textStarts, &textKernel); },
        [&] { coldStart(empty, emptyFiles, emptyStarts, nullptr); },
        [&] {
            CacheAside aside(device);
            coldStart(launcher, launcherFiles, noCacheStarts, nullptr);
        },
    };
    if (!otherLauncher.isEmpty())
        programs.push_back([&] { coldStart(otherLauncher, otherFiles, otherStarts, nullptr); });
    // Interleaved, each round starting with another program.
    for (int i = 0; i < rounds; ++i) {
        for (size_t p = 0; p < programs.size(); ++p)
            programs[(p + size_t(i)) % programs.size()]();
    }
    figures.launcher = bench::MedianOf(launcherStarts);
    figures.noCache = bench::MedianOf(noCacheStarts);
    figures.text = bench::MedianOf(textStarts);
    figures.empty = bench::MedianOf(emptyStarts);
    figures.other = bench::MedianOf(otherStarts);
    figures.launcherKernelMiB = Median(launcherKernel);
    figures.textKernelMiB = Median(textKernel);
    return figures;
}

// A start at a card's speed: the bytes read at a cold start at 20 MB/s,
// added to the start with everything in memory.
double ModelledCardStartMs(double readMiB, double warmMs)
{
    constexpr double kCardBytesPerSecond = 20e6;
    return readMiB * 1024 * 1024 / kCardBytesPerSecond * 1e3 + warmMs;
}

void Skipped(const char* figure, const QString& why)
{
    std::printf("| %-48s | skipped: %s |\n", figure, qPrintable(why));
}

void Row(const char* figure, double measured, double reference, const char* unit, const char* goal, bool difference = false)
{
    char ratio[32];
    if (difference)
        std::snprintf(ratio, sizeof ratio, "%+.1f %s", measured - reference, unit);
    else
        std::snprintf(ratio, sizeof ratio, "%.2fx", reference > 0 ? measured / reference : 0.0);
    std::printf("| %-48s | %10.3g %-3s | %10.3g %-3s | %12s | %9s |\n", figure, measured, unit, reference, unit, ratio, goal);
}


constexpr double kMiB = 1024.0 * 1024.0;

void PrintWhereTheBytesGo(const char* program, const bench::ColdStartBytes& start)
{
    std::fprintf(stderr, "cold start of %s: %.2f MiB at %lld KiB read-ahead, %.2f MiB at the disk's\n", program,
                 start.cardBytes / kMiB, bench::kCardReadAhead / 1024, start.diskBytes / kMiB);
    for (const bench::FileReadCost& file : start.files) {
        if (file.cardBytes > 0 || file.diskBytes > 0)
            std::fprintf(stderr, "  %9.1f KiB %9.1f KiB  %s\n", file.cardBytes / 1024.0, file.diskBytes / 1024.0,
                         qPrintable(file.path));
    }
}

void PrintColdStartRows(const ColdStartFigures& cold, double warmLauncherMs, double warmTextMs)
{
    if (!cold.skipped.isEmpty()) {
        Skipped("bytes read at a cold start", cold.skipped);
        return;
    }
    char figure[64];
    Row("bytes read at a cold start vs the texts window", cold.launcher.cardBytes / kMiB, cold.text.cardBytes / kMiB,
        "MiB", "<= +1 MiB", true);
    Row("  no picture cache, vs the texts window", cold.noCache.cardBytes / kMiB, cold.text.cardBytes / kMiB, "MiB", "", true);
    Row("  the empty window, vs the texts window", cold.empty.cardBytes / kMiB, cold.text.cardBytes / kMiB, "MiB", "", true);
    std::snprintf(figure, sizeof figure, "  at the disk's own read-ahead (%d KiB)", cold.diskReadAheadKiB);
    Row(figure, cold.launcher.diskBytes / kMiB, cold.text.diskBytes / kMiB, "MiB", "", true);
    if (!cold.other.files.empty())
        Row("  the other launcher given, vs the texts window", cold.other.cardBytes / kMiB, cold.text.cardBytes / kMiB, "MiB", "", true);
    Row("  the kernel's read count (time -f %I)", cold.launcherKernelMiB, cold.textKernelMiB, "MiB", "", true);
    Row("  start on a 20 MB/s card (modelled) vs texts", ModelledCardStartMs(cold.launcher.cardBytes / kMiB, warmLauncherMs),
        ModelledCardStartMs(cold.text.cardBytes / kMiB, warmTextMs), "ms", "");
    if (qEnvironmentVariableIsSet("VORNDEK_BENCH_VERBOSE")) {
        PrintWhereTheBytesGo("the launcher", cold.launcher);
        PrintWhereTheBytesGo("the launcher, no picture cache", cold.noCache);
        PrintWhereTheBytesGo("the texts window", cold.text);
        PrintWhereTheBytesGo("the empty window", cold.empty);
        if (!cold.other.files.empty())
            PrintWhereTheBytesGo("the other launcher", cold.other);
    }
}

// The argument that makes this program measure the cold-start rows alone:
//   --cold-start [ROUNDS [LAUNCHER]]
// LAUNCHER, the probe launcher of another build (the tree before a change),
// is measured in the same rounds as this build's.
constexpr char kColdStartArgument[] = "--cold-start";

int ColdStartRowsAlone(int rounds, const QByteArray& otherLauncher)
{
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/vorndek-bench-XXXXXX"));
    const QString demo = scratch.path() + QStringLiteral("/demo");
    if (!bench::MakeDemoDevice(demo, scratch.path())) {
        std::fprintf(stderr, "the demo device could not be made\n");
        return 1;
    }
    AgePictures(demo);
    Starter starter(scratch.path());
    const QByteArray launcher(VORNDEK_PROBE_LAUNCHER), textWindow(VORNDEK_PROBE_TEXT);
    starter.Run(launcher, demo, "offscreen", true);
    std::vector<double> launcherOff, textOff;
    for (int i = 0; i < rounds; ++i) {
        launcherOff.push_back(starter.Run(launcher, demo, "offscreen", false).firstFrameMs);
        textOff.push_back(starter.Run(textWindow, demo, "offscreen", false).firstFrameMs);
    }
    const ColdStartFigures cold = MeasureColdStarts(starter, demo, rounds, otherLauncher);
    std::printf("medians of %d rounds\n\n", rounds);
    PrintColdStartRows(cold, Median(launcherOff), Median(textOff));
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], kScreensArgument) == 0) {
        BenchApp app(argc, argv);
        app.clock.start();
        const bench::ScreenOpenFigures f = MeasureScreenOpensOn(QByteArray(), app, QString::fromLocal8Bit(argv[2]), atoi(argv[3]));
        std::printf("%f %f %f %f\n", f.emptyDialogMs, f.shortcutsMs, f.settingsMs, f.taskManagerMs);
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchApp app(argc, argv);
    app.clock.start();
    if (argc >= 2 && std::strcmp(argv[1], kColdStartArgument) == 0)
        return ColdStartRowsAlone(argc > 2 ? std::max(1, atoi(argv[2])) : 5, argc > 3 ? QByteArray(argv[3]) : QByteArray());
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 9;

    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/vorndek-bench-XXXXXX"));
    const QString demo = scratch.path() + QStringLiteral("/demo");
    const QString pngSkin = scratch.path() + QStringLiteral("/pngskin");
    const QString inProcess = scratch.path() + QStringLiteral("/inprocess");
    if (!bench::MakeDemoDevice(demo, scratch.path()) || !bench::CopyDevice(demo, pngSkin)
        || !bench::CopyDevice(demo, inProcess)) {
        std::fprintf(stderr, "the demo device could not be made\n");
        return 1;
    }
    const QString fewBackgrounds = scratch.path() + QStringLiteral("/fewbg");
    const QString manyBackgrounds = scratch.path() + QStringLiteral("/manybg");
    constexpr int kFewBackgrounds = 10, kManyBackgrounds = 10000;
    if (!bench::CopyDevice(demo, fewBackgrounds) || !bench::CopyDevice(demo, manyBackgrounds)
        || !AddBackgrounds(fewBackgrounds, kFewBackgrounds) || !AddBackgrounds(manyBackgrounds, kManyBackgrounds)) {
        std::fprintf(stderr, "the devices with many backgrounds could not be made\n");
        return 1;
    }
    const int replaced = ReplaceButtonPictures(pngSkin);
    for (const QString& device : {demo, pngSkin, fewBackgrounds, manyBackgrounds})
        AgePictures(device);

    Starter starter(scratch.path());
    VirtualDisplay display;
    const QByteArray launcher(VORNDEK_PROBE_LAUNCHER), empty(VORNDEK_PROBE_EMPTY), textWindow(VORNDEK_PROBE_TEXT);
    // One start of each device that lives long enough to fill its picture
    // cache, as every start after the first finds it.
    starter.Run(launcher, demo, "offscreen", true);
    starter.Run(launcher, pngSkin, "offscreen", true);
    starter.Run(launcher, fewBackgrounds, "offscreen", true);
    starter.Run(launcher, manyBackgrounds, "offscreen", true);

    std::vector<double> launcherOff, coldOff, emptyOff, textOff, launcherX, emptyX, launcherPng, coldPng, fewBgOff,
        manyBgOff, launcherRss, coldRss, emptyRss, textRss;
    auto cold = [&](const QString& device) {
        CacheAside aside(device);
        return starter.Run(launcher, device, "offscreen", false).firstFrameMs;
    };
    // Each pair runs in turns (ABBA), so neither pays more often for what
    // the one before it left behind.
    auto pair = [&](int round, const std::function<void()>& a, const std::function<void()>& b) {
        if (round % 2 == 0) {
            a();
            b();
        } else {
            b();
            a();
        }
    };
    for (int i = 0; i < rounds; ++i) {
        pair(i, [&] { emptyOff.push_back(starter.Run(empty, demo, "offscreen", false).firstFrameMs); },
             [&] { launcherOff.push_back(starter.Run(launcher, demo, "offscreen", false).firstFrameMs); });
        textOff.push_back(starter.Run(textWindow, demo, "offscreen", false).firstFrameMs);
        coldOff.push_back(cold(demo));
        launcherPng.push_back(starter.Run(launcher, pngSkin, "offscreen", false).firstFrameMs);
        coldPng.push_back(cold(pngSkin));
        pair(i, [&] { fewBgOff.push_back(starter.Run(launcher, fewBackgrounds, "offscreen", false).firstFrameMs); },
             [&] { manyBgOff.push_back(starter.Run(launcher, manyBackgrounds, "offscreen", false).firstFrameMs); });
        if (!display.display.isEmpty()) {
            starter.display = display.display;
            pair(i, [&] { emptyX.push_back(starter.Run(empty, demo, "xcb", false).firstFrameMs); },
                 [&] { launcherX.push_back(starter.Run(launcher, demo, "xcb", false).firstFrameMs); });
            starter.display.clear();
        }
    }
    for (int i = 0; i < std::max(3, rounds / 3); ++i) {
        pair(i, [&] { emptyRss.push_back(starter.Run(empty, demo, "offscreen", true).residentMiB); },
             [&] { launcherRss.push_back(starter.Run(launcher, demo, "offscreen", true).residentMiB); });
        textRss.push_back(starter.Run(textWindow, demo, "offscreen", true).residentMiB);
        CacheAside aside(demo);
        coldRss.push_back(starter.Run(launcher, demo, "offscreen", true).residentMiB);
    }
    const ColdStartFigures coldStarts = MeasureColdStarts(starter, demo, std::max(3, rounds / 3));
    InProcessFigures inside = MeasureInProcess(app, inProcess, rounds);
    inside.screens = MeasureScreenOpensOn(display.display, app, inProcess, rounds);

    std::printf("medians of %d rounds; %d button pictures made 800x480 PNGs; \"no cache\": the start finds no\n"
                "picture cache (the first after a change of skin or picture), the step a photo never shown\n\n", rounds, replaced);
    std::printf("| %-48s | %14s | %14s | %12s | %9s |\n", "figure", "launcher", "reference", "ratio", "goal");
    std::printf("|%s|%s|%s|%s|%s|\n", QByteArray(50, '-').constData(), QByteArray(16, '-').constData(),
                QByteArray(16, '-').constData(), QByteArray(14, '-').constData(), QByteArray(11, '-').constData());
    Row("start to first painted menu, offscreen", Median(launcherOff), Median(emptyOff), "ms", "<= +2 ms", true);
    Row("  no picture cache, vs the cached start", Median(coldOff), Median(launcherOff), "ms", "<= 1.5x");
    if (!launcherX.empty())
        Row("start to first painted menu, xcb (Xvfb)", Median(launcherX), Median(emptyX), "ms", "<= 1.3x");
    else
        std::printf("| %-48s | %s |\n", "start on xcb", "skipped: Xvfb is not installed");
    Row("one full menu repaint vs memcpy of a screen", inside.repaintUs, inside.memcpyUs, "us", "<= 2.0x");
    if (inside.djpeg) {
        Row("NEXTBGND to a 12 MP JPEG vs djpeg -scale 1/4", inside.stepMs, inside.djpegMs, "ms", "<= 1.0x");
        Row("  the same, photo not shown before (no cache)", inside.coldStepMs, inside.djpegMs, "ms", "");
    } else {
        std::printf("| %-48s | %s |\n", "background step", "skipped: djpeg missing (libjpeg-turbo-progs)");
    }
    Row("resident memory after the first clock tick", Median(launcherRss), Median(emptyRss), "MiB", "<= +6 MiB", true);
    Row("  no picture cache, vs the cached start", Median(coldRss), Median(launcherRss), "MiB", "<= +0.5", true);
    Row("  the empty window drawing the menu's texts", Median(textRss), Median(emptyRss), "MiB", "", true);
    Row("first frame, 800x480 PNG buttons vs demo skin", Median(launcherPng), Median(launcherOff), "ms", "");
    Row("  the same, both with no picture cache", Median(coldPng), Median(coldOff), "ms", "<= 1.5x");
    Row("first frame, 10,000 backgrounds vs 10", Median(manyBgOff), Median(fewBgOff), "ms", "<= +1 ms", true);
    const bench::ScreenOpenFigures& opens = inside.screens;
    std::printf("| %-48s | %s |\n", "touch to first frame, below:", display.display.isEmpty() ? "offscreen" : "xcb (Xvfb)");
    Row("touch to first frame: shortcut page vs QDialog", opens.shortcutsMs, opens.emptyDialogMs, "ms", "<= 2.0x");
    Row("  settings sheet vs QDialog", opens.settingsMs, opens.emptyDialogMs, "ms", "<= 2.0x");
    Row("  task manager vs QDialog", opens.taskManagerMs, opens.emptyDialogMs, "ms", "<= 2.0x");
    const bench::TaskManagerFigures& tasks = inside.taskManager;
    if (tasks.skipped.isEmpty()) {
        char figure[64];
        std::snprintf(figure, sizeof figure, "task manager, %d windows (Xvfb, openbox): open", tasks.windows);
        Row(figure, tasks.openMs, opens.emptyDialogMs, "ms", "<= 30 ms");
        Row("  first opening of a run (a later one beside)", tasks.firstOpenMs, tasks.openMs, "ms", "<= 30 ms");
        Row("  CPU at each refresh (wall time beside it)", tasks.refreshCpuMs, tasks.refreshMs, "ms", "<= 3 ms");
    } else {
        Skipped("task manager over many windows", tasks.skipped);
    }
    PrintColdStartRows(coldStarts, Median(launcherOff), Median(textOff));
    return 0;
}
