// Figures of the rule that tells UTF-8 settings files from code page 949
// ones (core/TextReading.h), beside the old rule (valid UTF-8 holding a
// multi-byte character is UTF-8): how many files of each kind each rule
// misreads. Files hold one value line, "[Main]\r\nValue=<text>\r\n".
//   vorndek_text_reading_figures [KOREAN_WORD_LIST]
// The word list is a UTF-8 file of real Korean words, one to a line, such as
// the hunspell dictionary of Debian's hunspell-ko (/usr/share/hunspell/ko.dic,
// the default; the part after "/" is dropped).

#include "core/TextReading.h"
#include "platform/CodePage.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

using platform::codepage::kKorean;
using platform::codepage::kUtf8;

QByteArray File(const QByteArray& text)
{
    return "[Main]\r\nValue=" + text + "\r\n";
}

struct Tally {
    long files = 0, oldWrong = 0, newWrong = 0;
    // truthUtf8: the file was written in UTF-8.
    void Add(const QByteArray& bytes, bool truthUtf8)
    {
        const text_reading::Readings r = text_reading::Weigh(bytes, kKorean);
        const bool oldUtf8 = r.multiByte && r.utf8Valid;
        ++files;
        oldWrong += oldUtf8 != truthUtf8 ? 1 : 0;
        newWrong += text_reading::ReadAsUtf8(r) != truthUtf8 ? 1 : 0;
    }
    void Print(const char* what) const
    {
        std::printf("%-58s %9ld files  old rule %7ld misread  new rule %5ld misread\n", what, files, oldWrong,
                    newWrong);
    }
};

// Whether the bytes are valid UTF-8, without a converter: the pairs test
// weighs only the few that are.
bool ValidUtf8(const char* p, int n)
{
    for (int i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(p[i]);
        int length = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
        if (length == 0 || i + length > n)
            return false;
        for (int k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(p[i + k]) & 0xC0) != 0x80)
                return false;
        }
        const auto second = static_cast<unsigned char>(length > 1 ? p[i + 1] : 0);
        if ((b == 0xE0 && second < 0xA0) || (b == 0xED && second > 0x9F) || (b == 0xF0 && second < 0x90)
            || (b == 0xF4 && second > 0x8F))
            return false;
        i += length;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString wordList = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/usr/share/hunspell/ko.dic");

    QList<QByteArray> ksBytes;
    QStringList ks;
    for (const text_reading::CoreCharacter& c : text_reading::CoreCharacters(kKorean)) {
        ksBytes << c.bytes;
        ks << c.text;
    }
    std::printf("KS X 1001: %lld characters\n", static_cast<long long>(ks.size()));

    Tally alone, hangulAlone, pairsTally, utf8Alone;
    for (qsizetype i = 0; i < ks.size(); ++i) {
        alone.Add(File(ksBytes[i]), false);
        if (ks[i][0].unicode() >= 0xAC00 && ks[i][0].unicode() <= 0xD7A3)
            hangulAlone.Add(File(ksBytes[i]), false);
        utf8Alone.Add(File(ks[i].toUtf8()), true);
    }
    // Every ordered pair of KS X 1001 characters: only the pairs whose four
    // bytes are valid UTF-8 can be misread at all.
    long pairCount = 0;
    for (const QByteArray& first : ksBytes) {
        for (const QByteArray& second : ksBytes) {
            ++pairCount;
            const QByteArray both = first + second;
            if (ValidUtf8(both.constData(), 4))
                pairsTally.Add(File(both), false);
        }
    }
    pairsTally.files = pairCount;
    alone.Print("949 file: each KS X 1001 character alone");
    hangulAlone.Print("949 file: each of its 2,350 Hangul syllables alone");
    pairsTally.Print("949 file: each ordered pair of KS X 1001 characters");
    utf8Alone.Print("UTF-8 file: each KS X 1001 character alone");

    QFile words(wordList);
    if (!words.open(QIODevice::ReadOnly)) {
        std::printf("no word list at %s: real Korean text not measured\n", qPrintable(wordList));
        return 0;
    }
    Tally word, wordPairs, wordAscii;
    QStringList korean;
    for (const QByteArray& line : words.readAll().split('\n')) {
        const QString w = QString::fromUtf8(line.left(line.indexOf('/')).trimmed()).normalized(QString::NormalizationForm_C);
        if (std::any_of(w.begin(), w.end(), [](QChar c) { return c.unicode() >= 0x80; }))
            korean << w;
    }
    for (qsizetype i = 0; i < korean.size(); ++i) {
        word.Add(File(korean[i].toUtf8()), true);
        wordAscii.Add(File(korean[i].toUtf8() + ".mp3"), true);
        wordPairs.Add(File((korean[i] + QLatin1Char(' ') + korean[(i * 7919 + 13) % korean.size()]).toUtf8()), true);
    }
    word.Print("UTF-8 file: each Korean dictionary word");
    wordAscii.Print("UTF-8 file: each word + \".mp3\"");
    wordPairs.Print("UTF-8 file: word pairs");
    return 0;
}
