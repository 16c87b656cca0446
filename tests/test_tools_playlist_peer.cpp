// A real Linux player reads the play list that the media selection writes:
// Debian's mpv opens it and must find every ticked file, Korean names,
// blanks, brackets and "=" included. Host file names are UTF-8, so the
// device's ANSI code page is 65001 here (the play list is then UTF-8, as for
// a program under "\Storage Card"). Skipped where mpv is not installed.

#include "TempDevice.h"
#include "test_tools_helpers.h"

#include "core/AppGlobals.h"
#include "core/IniStore.h"
#include "platform/Clock.h"
#include "toolkit/MessageBox.h"
#include "toolkit/ModalDriver.h"
#include "tools/MediaSelectDlg.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A mono 16-bit WAV file of a tenth of a second of silence at 8 kHz.
QByteArray SilentWav()
{
    const quint32 samples = 800;
    QByteArray wav;
    const auto u32 = [&wav](quint32 v) { wav.append(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 4); };
    const auto u16 = [&wav](quint16 v) { wav.append(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 2); };
    wav += "RIFF";
    u32(36 + samples * 2);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);        // PCM
    u16(1);        // channels
    u32(8000);     // sample rate
    u32(16000);    // bytes a second
    u16(2);        // block size
    u16(16);       // bits a sample
    wav += "data";
    u32(samples * 2);
    wav += QByteArray(int(samples * 2), '\0');
    return wav;
}

// The host paths that mpv opened and played, in its order, from its
// "Playing: PATH" lines less those it then failed to open.
QStringList OpenedBy(const QString& output)
{
    QStringList playing;
    QStringList failed;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Playing: ")))
            playing << line.mid(9);
        else if (line.startsWith(QLatin1String("Failed to open ")) && line.endsWith(QLatin1Char('.')))
            failed << line.mid(15).chopped(1);
    }
    for (const QString& path : failed)
        playing.removeAll(path);
    return playing;
}

TEST(PlayListPeer, MpvFindsEveryTickedFile)
{
    const QString mpv = QStandardPaths::findExecutable(QStringLiteral("mpv"));
    if (mpv.isEmpty())
        GTEST_SKIP() << "mpv is not installed (Debian package mpv); the play list was not read by a real player";

    TempDevice device(QStringLiteral("[Device]\nProgram=\\Storage Card\\VornDek\\VornDek.exe\nAnsiCodePage=65001\n"));
    platform::MessageRecorder messages;
    platform::ManualClock clock;
    SetScreenSize(800, 480);
    SetReturnRect(QRect(776, 8, 21, 21));
    const QString movies = QStringLiteral("\\Storage Card\\영화파일\\");
    // In the order the screen lists them.
    const QStringList names = {QStringLiteral("a=b.wav"), QStringLiteral("Night drive.wav"),
                               QStringLiteral("노래.wav"), QStringLiteral("밤길 [1].wav")};
    for (const QString& name : names)
        device.write(movies + name, SilentWav());
    device.write(movies + QStringLiteral("notes.txt"), "not media");
    const QString player = QStringLiteral("\\Storage Card\\StandIns\\Player.exe");
    PutRecorder(device, player);
    CIniStore store;
    store.Set(QStringLiteral("Media"), QStringLiteral("MoviePlayer"), player);

    platform::ScopedModalDriver driver([](CDialog& screen) {
        // The second file is left out.
        ASSERT_TRUE(platform::PressControl(screen, CMediaSelectDlg::kFirstSlot + 1));
        ASSERT_TRUE(platform::PressControl(screen, CMediaSelectDlg::kPlay));
    });
    EXPECT_EQ(CMediaSelectDlg(store).DoModal(), 0);
    ASSERT_TRUE(messages.shown.empty());
    const std::optional<QStringList> arguments = ArgumentsOf(device, player);
    ASSERT_TRUE(arguments && arguments->size() == 1);

    // mpv runs sealed: no configuration, its home inside the device.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"})
        environment.insert(QString::fromLatin1(name), device.root());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(mpv, {QStringLiteral("--no-config"), QStringLiteral("--playlist=") + arguments->first(),
                        QStringLiteral("--frames=0"), QStringLiteral("--vo=null"), QStringLiteral("--ao=null")});
    ASSERT_TRUE(process.waitForFinished(30000)) << "mpv did not finish";
    const QString output = QString::fromUtf8(process.readAll());
    const QString folder = device.host(movies.chopped(1)) + QLatin1Char('/');
    EXPECT_EQ(OpenedBy(output).join(QLatin1Char('|')).toStdString(),
              (QStringList{folder + names[0], folder + names[2], folder + names[3]}).join(QLatin1Char('|')).toStdString())
        << output.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
    SetReturnRect(QRect());
}

} // namespace
