// Loading and saving settings files that users and other tools leave: each
// hostile file's cost per byte beside that of an ordinary skin file,
// measured in the same run, and their ratio. No input should cost more
// than a few times what an ordinary file costs per byte.

#include "core/IniStore.h"
#include "platform/CodePage.h"
#include "platform/Device.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kFile = QStringLiteral("\\Storage Card\\VornDek\\Skin\\Default\\skin800x480.ini");

// A device of its own with the skin folder made.
class IniDevice {
public:
    IniDevice()
    {
        platform::Device::Open(dir_.path());
        QDir(dir_.path()).mkpath(QStringLiteral("fs/Storage Card/VornDek/Skin/Default"));
    }
    void Write(const QByteArray& bytes) const
    {
        QFile file(dir_.path() + QStringLiteral("/fs/Storage Card/VornDek/Skin/Default/skin800x480.ini"));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

private:
    QTemporaryDir dir_;
};

// A skin file as the skin editor writes it: 22 button sections.
QByteArray OrdinarySkin()
{
    QString text = QStringLiteral("[Main]\r\nLoadPosition=Y\r\nDefTransColor=Auto\r\nSkinName=기본 스킨\r\n"
                                  "[Background]\r\nImageFile=bg_dusk.jpg\r\n");
    for (int i = 0; i < 22; ++i) {
        text += QStringLiteral("[Button%1]\r\nPosition=%2,80\r\nSize=62,62\r\nUpImageFile=b%1_up.png\r\n"
                               "DownImageFile=b%1_down.png\r\nTransColor=255,0,255\r\n")
                    .arg(i)
                    .arg(i * 30);
    }
    return platform::codepage::Encode(text, platform::codepage::kKorean);
}

QByteArray Repeat(const QByteArray& head, const QByteArray& line, int count)
{
    QByteArray file = head;
    for (int i = 0; i < count; ++i)
        file += QByteArray(line).replace("#", QByteArray::number(i));
    return file;
}

// Hostile files of about a megabyte each.
QByteArray HostileFile(int kind)
{
    switch (kind) {
    case 0: return Repeat("[Main]\n", "Key#=\xEC\x9A\xB4\xEC\xA0\x84 value\n", 50000);    // LF-only UTF-8
    case 1: return Repeat("[Main]\r\n", "Key#=\x81 bad \xC7\r\n", 60000);                   // bytes that do not decode
    case 2: return Repeat("", "[Section#]\r\nK=#\r\n", 60000);                              // beyond 100 sections
    case 3: return "[Main]\r\nLong=" + QByteArray(1 << 20, 'v') + "\r\n";                   // one long line
    default: return Repeat("[Main]\r\n", "\n\n\n\n\n\n\n\n=\r\n", 100000);                   // lone LFs
    }
}

const char* const kKindNames[] = {"LfOnlyUtf8", "Undecodable", "ManySections", "OneLongLine", "LoneLineFeeds"};

double NanosecondsPerByte(const IniDevice& device, const QByteArray& bytes, int rounds)
{
    device.Write(bytes);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) {
        CIniStore store;
        store.Load(nullptr, kFile);
        store.Set(QStringLiteral("Background"), QStringLiteral("ImageFile"), QStringLiteral("bg%1.jpg").arg(i));
        store.Save(nullptr, kFile);
    }
    return double(timer.nsecsElapsed()) / rounds / bytes.size();
}

void LoadAndSaveHostileFile(benchmark::State& state)
{
    IniDevice device;
    const QByteArray ordinary = OrdinarySkin();
    const QByteArray hostile = HostileFile(int(state.range(0)));
    // The reference: as many ordinary bytes as the hostile file holds.
    const double reference = NanosecondsPerByte(device, ordinary, int(hostile.size() / ordinary.size()) + 1);
    double measured = 0;
    for (auto _ : state)
        measured = NanosecondsPerByte(device, hostile, 1);
    state.SetLabel(kKindNames[state.range(0)]);
    state.counters["ns_per_byte"] = measured;
    state.counters["ordinary_ns_per_byte"] = reference;
    state.counters["ratio"] = measured / reference;
}
BENCHMARK(LoadAndSaveHostileFile)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
