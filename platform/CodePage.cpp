#include "platform/CodePage.h"

#include "platform/Device.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <iconv.h>

namespace platform::codepage {

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD"; // U+FFFD in UTF-8

// iconv's name for a Windows code page number.
QByteArray IconvName(int codePage)
{
    switch (codePage) {
    case kUtf8: return "UTF-8";
    case 20127: return "ASCII";
    case 51932: return "EUC-JP";
    case 51936: return "EUC-CN";
    case 51949: return "EUC-KR";
    default:
        // The ISO 8859 parts are numbered 28591 (part 1) to 28599 (part 9).
        if (codePage >= 28591 && codePage <= 28599)
            return "ISO-8859-" + QByteArray::number(codePage - 28590);
        return "CP" + QByteArray::number(codePage);
    }
}

// One iconv conversion descriptor, closed when it goes out of scope.
class Converter {
public:
    Converter(const QByteArray& to, const QByteArray& from)
        : cd_(iconv_open(to.constData(), from.constData())) {}
    ~Converter()
    {
        if (valid())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts input; on a sequence that cannot be converted, appends
    // replacement to the output, skips skipLength(position) input bytes and
    // goes on. An incomplete sequence at the end is replaced the same way.
    // replaced, when given, is set to whether any sequence was replaced.
    template <typename Skip>
    QByteArray Convert(const QByteArray& input, const QByteArray& replacement, Skip skipLength, bool* replaced = nullptr)
    {
        if (replaced)
            *replaced = false;
        QByteArray output;
        char buffer[4096];
        char* in = const_cast<char*>(input.constData());
        size_t inLeft = size_t(input.size());
        while (inLeft > 0) {
            char* out = buffer;
            size_t outLeft = sizeof buffer;
            const size_t rc = iconv(cd_, &in, &inLeft, &out, &outLeft);
            output.append(buffer, out - buffer);
            if (rc != size_t(-1))
                continue;
            if (errno == E2BIG)
                continue;
            // EILSEQ (invalid or unrepresentable) or EINVAL (cut short).
            output.append(replacement);
            if (replaced)
                *replaced = true;
            const size_t skip = std::min(inLeft, std::max<size_t>(1, skipLength(in, inLeft)));
            in += skip;
            inLeft -= skip;
        }
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        iconv(cd_, nullptr, nullptr, &out, &outLeft); // return to the initial shift state
        output.append(buffer, out - buffer);
        return output;
    }

private:
    iconv_t cd_;
};

// Length of the UTF-8 sequence that starts at p (1 for a stray byte).
size_t Utf8SequenceLength(const char* p, size_t left)
{
    const auto lead = static_cast<unsigned char>(*p);
    size_t length = 1;
    if (lead >= 0xF0)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC0)
        length = 2;
    return std::min(length, left);
}

// True for a character that belongs to the character before it: a
// combining mark, or a medial or final conjoining Hangul jamo.
bool ContinuesSequence(char32_t c)
{
    if (c >= 0x1160 && c <= 0x11FF)
        return true;
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
           || category == QChar::Mark_Enclosing;
}

// Composes what the composite check composes: a character followed by
// combining marks or conjoining jamo becomes its precomposed form (NFC of
// that sequence). A character on its own stays as it is: NFC would also
// turn the Angstrom sign or the compatibility ideographs into other
// characters, which code page 949 holds under other bytes or not at all.
QString ComposeSequences(const QString& text)
{
    QString composed;
    composed.reserve(text.size());
    std::u32string sequence;
    const auto flush = [&] {
        const QString part = QString::fromUcs4(sequence.data(), qsizetype(sequence.size()));
        composed += sequence.size() > 1 ? part.normalized(QString::NormalizationForm_C) : part;
        sequence.clear();
    };
    for (const char32_t c : text.toUcs4()) {
        if (!sequence.empty() && !ContinuesSequence(c))
            flush();
        sequence += c;
    }
    flush();
    return composed;
}

} // namespace

int Ansi()
{
    return Device::Current().profile().ansiCodePage;
}

QString Decode(const QByteArray& bytes, int codePage, bool* clean)
{
    QList<bool> pieceClean;
    const QString text = DecodePieces({bytes}, codePage, &pieceClean).constFirst();
    if (clean)
        *clean = pieceClean.constFirst();
    return text;
}

bool KeepsAscii(int codePage)
{
    switch (codePage) {
    case kKorean:
    case 936:   // simplified Chinese (GBK)
    case 950:   // traditional Chinese (Big5)
    case 20127: // ASCII
    case 51949: // EUC-KR
    case kUtf8:
        return true;
    default:
        return (codePage >= 1250 && codePage <= 1258) || (codePage >= 28591 && codePage <= 28599);
    }
}

QStringList DecodePieces(const QList<QByteArray>& pieces, int codePage, QList<bool>* clean)
{
    QStringList texts;
    texts.reserve(pieces.size());
    if (clean)
        clean->clear();
    // Opened at the first piece that needs it: text in plain ASCII (most
    // settings files) never loads the code page's converter.
    std::optional<Converter> converter;
    const bool keepsAscii = KeepsAscii(codePage);
    for (const QByteArray& bytes : pieces) {
        bool replaced = false;
        if (keepsAscii && std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; })) {
            texts << QString::fromLatin1(bytes);
            if (clean)
                *clean << true;
            continue;
        }
        if (!converter)
            converter.emplace("UTF-8", IconvName(codePage));
        if (!converter->valid()) {
            // A code page this machine does not know: keep plain ASCII only.
            QString text;
            text.reserve(bytes.size());
            for (const char c : bytes) {
                const bool ascii = static_cast<unsigned char>(c) < 0x80;
                replaced = replaced || !ascii;
                text += ascii ? QChar(c) : QChar(QChar::ReplacementCharacter);
            }
            texts << text;
        } else {
            // An invalid byte is replaced on its own, so the next one may start a
            // valid character again.
            const QByteArray utf8 = converter->Convert(
                bytes, kReplacement, [](const char*, size_t) { return size_t(1); }, &replaced);
            texts << QString::fromUtf8(utf8);
        }
        if (clean)
            *clean << !replaced;
    }
    return texts;
}

QByteArray Encode(const QString& text, int codePage)
{
    return EncodePieces({text}, codePage).constFirst();
}

QList<QByteArray> EncodePieces(const QStringList& pieces, int codePage)
{
    QList<QByteArray> encoded;
    encoded.reserve(pieces.size());
    if (codePage == kUtf8) {
        // UTF-8 holds every character as it stands: nothing to compose.
        for (const QString& text : pieces)
            encoded << text.toUtf8();
        return encoded;
    }
    Converter converter(IconvName(codePage), "UTF-8");
    for (const QString& text : pieces) {
        const QString composed = ComposeSequences(text);
        if (!converter.valid()) {
            QByteArray ascii;
            ascii.reserve(composed.size());
            for (const QChar c : composed) {
                if (c.isLowSurrogate())
                    continue; // the pair's high half already gave its "?"
                ascii += c.unicode() < 0x80 ? char(c.unicode()) : '?';
            }
            encoded << ascii;
            continue;
        }
        // A character the code page cannot hold becomes one "?".
        encoded << converter.Convert(composed.toUtf8(), "?", Utf8SequenceLength);
    }
    return encoded;
}

} // namespace platform::codepage
