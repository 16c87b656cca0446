// Fuzzes the settings store's round trip: random sections, keys and values
// (Korean of KS X 1001 and beyond it, code-page bytes that are valid UTF-8,
// accented Latin, emoji, decomposed Hangul, plain ASCII) are set, saved in
// the device's code page or in UTF-8 (with or without its mark), and
// loaded again; every entry must read back as the store held it, less what
// the code page cannot hold. Runs for a bounded time:
//   vorndek_fuzz_ini_round_trip SECONDS [SEED] [FAILURES_FOLDER] [--without-notes]
// Each failing input is written to FAILURES_FOLDER as a UTF-8 file with its
// byte-order mark, named after the form it was saved in
// (fuzz-codepage-N.ini, fuzz-utf8-N.ini, fuzz-utf8mark-N.ini), which the
// tests replay from tests/data/core/roundtrip. --without-notes drops the
// notes of files written before each load, leaving the reading rule alone.

#include "core/IniStore.h"
#include "core/TextReading.h"
#include "platform/CodePage.h"
#include "platform/Device.h"
#include "toolkit/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using platform::codepage::kKorean;
using platform::codepage::kUtf8;

const QString kIni = QStringLiteral("\\Storage Card\\VornDek\\VornDek.ini");

enum class Form { CodePage, Utf8, Utf8Mark };
const char* FormName(Form form)
{
    return form == Form::CodePage ? "codepage" : form == Form::Utf8 ? "utf8" : "utf8mark";
}

// The pieces names and values are made of.
struct Alphabet {
    QStringList ksX1001;    // every character of KS X 1001
    QStringList lookalikes; // those whose code-page bytes are valid UTF-8
    QStringList extension;  // Hangul syllables beyond KS X 1001
    QStringList others{QStringLiteral("é"), QStringLiteral("ü"), QStringLiteral("ñ"), QStringLiteral("ß"),
                       QStringLiteral("°"), QStringLiteral("±"), QStringLiteral("α"), QStringLiteral("д"),
                       QStringLiteral("🎵"), QStringLiteral("€"), QString::fromUtf16(u"\u1100\u1161"),
                       QString::fromUtf16(u"\u1112\u1161\u11AB"), QStringLiteral("e\u0301")};
    QString ascii = QStringLiteral("abcXYZ019 _-.,:;!()");

    Alphabet()
    {
        for (const text_reading::CoreCharacter& c : text_reading::CoreCharacters(kKorean)) {
            ksX1001 << c.text;
            bool valid = false;
            platform::codepage::Decode(c.bytes, kUtf8, &valid);
            if (valid)
                lookalikes << c.text;
        }
        for (char16_t c = 0xAC00; c <= 0xD7A3; ++c) {
            if (!ksX1001.contains(QChar(c)))
                extension << QString(QChar(c));
        }
    }
};

class Generator {
public:
    Generator(const Alphabet& alphabet, quint32 seed) : a_(alphabet), random_(seed) {}

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    QString Text(int maxLength)
    {
        QString text;
        const int length = Below(maxLength) + 1;
        for (int i = 0; i < length; ++i) {
            switch (Below(6)) {
            case 0: text += a_.ascii[Below(int(a_.ascii.size()))]; break;
            case 1: text += a_.ksX1001[Below(int(a_.ksX1001.size()))]; break;
            case 2:
            case 3: text += a_.lookalikes[Below(int(a_.lookalikes.size()))]; break;
            case 4: text += a_.extension[Below(int(a_.extension.size()))]; break;
            default: text += a_.others[Below(int(a_.others.size()))]; break;
            }
        }
        return text;
    }
    // Lookalikes only: the files the old rule misread.
    QString Lookalikes(int maxLength)
    {
        QString text;
        const int length = Below(maxLength) + 1;
        for (int i = 0; i < length; ++i)
            text += Below(3) == 0 ? QString(a_.ascii[Below(int(a_.ascii.size()))])
                                  : a_.lookalikes[Below(int(a_.lookalikes.size()))];
        return text;
    }

private:
    const Alphabet& a_;
    std::mt19937 random_;
};

struct Entry {
    QString section, key, value;
};

// What the store holds after the text went through the file: white space
// trimmed, and in a code page what the code page holds of it.
QString ThroughFile(const QString& text, Form form, int codePage)
{
    if (form != Form::CodePage)
        return text.trimmed();
    return platform::codepage::Decode(platform::codepage::Encode(text, codePage), codePage).trimmed();
}

// One round: true when every entry read back.
bool RoundTrip(const std::vector<Entry>& entries, Form form, bool withoutNotes, const QString& deviceRoot)
{
    const QString host = deviceRoot + QStringLiteral("/fs/Storage Card/VornDek/VornDek.ini");
    QFile::remove(host);
    CIniStore store;
    if (form != Form::CodePage) {
        // A file an editor wrote in UTF-8.
        QFile file(host);
        file.open(QIODevice::WriteOnly);
        file.write((form == Form::Utf8Mark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + "[Zero]\r\nZ=\xED\x95\x9C\r\n");
        file.close();
        store.Load(nullptr, kIni);
    }
    for (const Entry& e : entries)
        store.Set(e.section, e.key, e.value);
    if (!store.Save(nullptr, kIni))
        return false;
    if (withoutNotes)
        QDir(deviceRoot + QStringLiteral("/cache")).removeRecursively();

    CIniStore again;
    again.Load(nullptr, kIni);
    const int codePage = kKorean;
    std::vector<std::pair<QString, QString>> seen;
    std::vector<Entry> all = entries;
    if (form != Form::CodePage)
        all.insert(all.begin(), Entry{QStringLiteral("Zero"), QStringLiteral("Z"), QStringLiteral("한")});
    for (const Entry& e : all) {
        const QString section = ThroughFile(e.section, form, codePage);
        const QString key = ThroughFile(e.key, form, codePage);
        bool earlier = false;
        for (const auto& [s, k] : seen)
            earlier = earlier || (s.compare(section, Qt::CaseInsensitive) == 0 && k.compare(key, Qt::CaseInsensitive) == 0);
        if (earlier)
            continue;
        seen.emplace_back(section, key);
        const QString expected = ThroughFile(store.Get(e.section, e.key, QString()), form, codePage);
        if (again.Get(section, key, QStringLiteral("<missing>")) != expected)
            return false;
    }
    return true;
}

// The input as a UTF-8 file with its mark, which reads back exactly.
QByteArray FixtureText(const std::vector<Entry>& entries)
{
    QByteArray text("\xEF\xBB\xBF");
    QString section;
    for (const Entry& e : entries) {
        if (e.section != section) {
            section = e.section;
            text += "[" + section.toUtf8() + "]\r\n";
        }
        text += e.key.toUtf8() + "=" + e.value.toUtf8() + "\r\n";
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QStringList positional;
    bool withoutNotes = false;
    for (const QString& arg : args.mid(1)) {
        if (arg == QLatin1String("--without-notes"))
            withoutNotes = true;
        else
            positional << arg;
    }
    if (positional.isEmpty()) {
        std::fprintf(stderr, "usage: %s SECONDS [SEED] [FAILURES_FOLDER] [--without-notes]\n", argv[0]);
        return 2;
    }
    const int seconds = positional[0].toInt();
    const quint32 seed = positional.size() > 1 ? positional[1].toUInt() : 1;
    const QString failures = positional.size() > 2 ? positional[2] : QString();
    if (!failures.isEmpty())
        QDir().mkpath(failures);

    QTemporaryDir device;
    QFile profile(device.path() + QStringLiteral("/profile.ini"));
    profile.open(QIODevice::WriteOnly);
    profile.write("[Device]\nProgram=\\Storage Card\\VornDek\\VornDek.exe\nAnsiCodePage=949\n");
    profile.close();
    platform::Device::Open(device.path());
    QDir(device.path()).mkpath(QStringLiteral("fs/Storage Card/VornDek"));
    platform::MessageRecorder messages;

    const Alphabet alphabet;
    Generator generate(alphabet, seed);
    QElapsedTimer clock;
    clock.start();
    int rounds = 0;
    int failed = 0;
    int kept = 0;
    while (clock.elapsed() < qint64(seconds) * 1000) {
        std::vector<Entry> entries;
        const bool lookalikesOnly = generate.Below(2) == 0;
        const int sections = generate.Below(3) + 1;
        for (int s = 0; s < sections; ++s) {
            const QString section = generate.Below(2) ? QStringLiteral("Sec%1").arg(s) : generate.Text(4);
            if (section.trimmed().isEmpty() || section.trimmed().startsWith(QLatin1Char('[')))
                continue;
            const int keys = generate.Below(4) + 1;
            for (int k = 0; k < keys; ++k) {
                const QString key = generate.Below(2) ? QStringLiteral("Key%1").arg(k) : generate.Text(4);
                if (key.trimmed().startsWith(QLatin1Char('[')))
                    continue;
                entries.push_back({section, key, lookalikesOnly ? generate.Lookalikes(6) : generate.Text(8)});
            }
        }
        const Form form = static_cast<Form>(generate.Below(3));
        ++rounds;
        if (RoundTrip(entries, form, withoutNotes, device.path()))
            continue;
        ++failed;
        if (!failures.isEmpty() && kept < 50) {
            QFile out(QStringLiteral("%1/fuzz-%2-%3.ini").arg(failures, QString::fromLatin1(FormName(form))).arg(++kept));
            out.open(QIODevice::WriteOnly);
            out.write(FixtureText(entries));
        }
    }
    std::printf("%d rounds in %d s, %d failed, %zu messages%s\n", rounds, seconds, failed, messages.shown.size(),
                withoutNotes ? " (without notes)" : "");
    return failed == 0 ? 0 : 1;
}
