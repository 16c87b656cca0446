// One save of a settings file under the protocol that survives a power cut
// on a FAT card, beside the protocol it replaced (kept here only to be
// measured), in the same run and folder, and their ratio. The folder is a
// temporary one (TMPDIR), so the figures are those of its file system.

#include "platform/DeviceFs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The earlier save: leftovers removed first, the temporary written and
// synced, renamed over the target, the folder synced.
bool SaveTheEarlierWay(const QString& host, const QByteArray& data)
{
    const QFileInfo info(host);
    QDir folder(info.absolutePath());
    const QString prefix = QStringLiteral(".") + info.fileName() + QLatin1Char('~');
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.startsWith(prefix) && name.endsWith(QLatin1String(".tmp")))
            folder.remove(name);
    }
    const QByteArray target = QFile::encodeName(host);
    struct stat old {};
    const bool replacing = ::stat(target.constData(), &old) == 0;
    const QByteArray temporary = QFile::encodeName(folder.filePath(prefix + QStringLiteral("0.tmp")));
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, data.constData(), size_t(data.size())) == data.size();
    if (ok && replacing)
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.constData(), target.constData()) == 0;
    const int dir = ::open(QFile::encodeName(folder.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = ok && dir >= 0 && ::fsync(dir) == 0;
    if (dir >= 0)
        ::close(dir);
    return ok;
}

// A skin file's worth of text.
QByteArray SkinText()
{
    QByteArray text = "[Main]\r\nSkinName=Default\r\n";
    for (int i = 0; i < 22; ++i)
        text += "[Button" + QByteArray::number(i) + "]\r\nPosition=" + QByteArray::number(i * 30)
                + ",80\r\nSize=62,62\r\nUpImageFile=up.png\r\nDownImageFile=down.png\r\nTransColor=255,0,255\r\n";
    return text;
}

template <class Save>
double MillisecondsPerSave(const QString& host, const QByteArray& data, int rounds, Save save)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) {
        if (!save(host, data))
            return -1;
    }
    return double(timer.nsecsElapsed()) / 1e6 / rounds;
}

void SaveThatSurvivesAPowerCut(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString host = folder.filePath(QStringLiteral("skin800x480.ini"));
    const QByteArray data = SkinText();
    constexpr int kRounds = 40;
    double now = 0, earlier = 0;
    for (auto _ : state) {
        // Taken in turns, so that both see the same disk.
        earlier += MillisecondsPerSave(host, data, kRounds, SaveTheEarlierWay);
        now += MillisecondsPerSave(host, data, kRounds, platform::fs::WriteHostFileAtomic);
    }
    state.counters["ms_per_save"] = now / double(state.iterations());
    state.counters["earlier_ms_per_save"] = earlier / double(state.iterations());
    state.counters["ratio"] = now / earlier;
}
BENCHMARK(SaveThatSurvivesAPowerCut)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
