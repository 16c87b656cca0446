#include "platform/CompoundText.h"

#include "platform/CodePage.h"

namespace platform {

namespace {

constexpr char kEsc = 0x1b;
constexpr unsigned char kCsi = 0x9b;
constexpr int kUnknown = -1;
const QChar kReplacement(0xFFFD);

// The code page that decodes a set's bytes with their high bit set (the
// EUC form for the double-byte sets, ISO 8859 for the 96-character ones).
int SingleByteSet96(char final)
{
    switch (final) {
    case 'A': return 28591; // Latin-1
    case 'B': return 28592; // Latin-2
    case 'C': return 28593; // Latin-3
    case 'D': return 28594; // Latin-4
    case 'F': return 28597; // Greek
    case 'G': return 28596; // Arabic
    case 'H': return 28598; // Hebrew
    case 'L': return 28595; // Cyrillic
    case 'M': return 28599; // Latin-5
    default: return kUnknown;
    }
}

int DoubleByteSet(char final)
{
    switch (final) {
    case 'A': return 51936; // GB 2312
    case 'B': return 51932; // JIS X 0208
    case 'C': return 51949; // KS C 5601
    default: return kUnknown;
    }
}

// One half of the code table: what its bytes decode as.
struct Half {
    int codePage = 20127; // ASCII
    bool doubleByte = false;
};

class Decoder {
public:
    explicit Decoder(const QByteArray& text) : text_(text)
    {
        right_.codePage = 28591;
    }

    QString Run()
    {
        while (at_ < text_.size()) {
            const auto byte = static_cast<unsigned char>(text_[at_]);
            if (byte == static_cast<unsigned char>(kEsc))
                Escape();
            else if (byte == kCsi)
                SkipDirection();
            else if (byte < 0x20 || byte == 0x7f || (byte >= 0x80 && byte < 0xa0))
                Control(byte);
            else
                Graphic(byte);
        }
        Flush();
        return out_;
    }

private:
    void Control(unsigned char byte)
    {
        Flush();
        if (byte == '\t' || byte == '\n')
            out_ += QChar(byte);
        ++at_;
    }

    void Graphic(unsigned char byte)
    {
        const bool right = byte >= 0xa0;
        const Half& half = right ? right_ : left_;
        // A space in the left half is a space whatever set is there.
        if (!right && byte == 0x20) {
            Flush();
            out_ += QLatin1Char(' ');
            ++at_;
            return;
        }
        if (half.codePage == kUnknown) {
            Flush();
            out_ += kReplacement;
            at_ += half.doubleByte && at_ + 1 < text_.size() ? 2 : 1;
            return;
        }
        if (half.codePage != pendingPage_)
            Flush();
        pendingPage_ = half.codePage;
        if (half.doubleByte) {
            if (at_ + 1 >= text_.size()) {
                Flush();
                out_ += kReplacement;
                ++at_;
                return;
            }
            // Both bytes in the form the EUC code page reads.
            pending_ += static_cast<char>(text_[at_] | 0x80);
            pending_ += static_cast<char>(text_[at_ + 1] | 0x80);
            at_ += 2;
            return;
        }
        // 94 and 96 sets: a right-half set reads bytes with the high bit,
        // ASCII those without.
        pending_ += static_cast<char>(half.codePage == 20127 ? (byte & 0x7f) : (byte | 0x80));
        ++at_;
    }

    // Decodes what was gathered for one set.
    void Flush()
    {
        if (!pending_.isEmpty())
            out_ += codepage::Decode(pending_, pendingPage_);
        pending_.clear();
        pendingPage_ = kUnknown;
    }

    void Escape()
    {
        Flush();
        const QByteArray rest = text_.mid(at_ + 1, 3);
        if (rest.startsWith("%G")) {
            Utf8Segment();
            return;
        }
        if (rest.startsWith("%/") && rest.size() == 3) {
            ExtendedSegment();
            return;
        }
        if (rest.size() >= 2 && (rest[0] == '(' || rest[0] == ')' || rest[0] == '-')) {
            Designate(rest[0], rest[1], false);
            at_ += 3;
            return;
        }
        if (rest.size() == 3 && rest[0] == '$' && (rest[1] == '(' || rest[1] == ')')) {
            Designate(rest[1], rest[2], true);
            at_ += 4;
            return;
        }
        // Not a sequence of compound text: the escape alone is dropped.
        out_ += kReplacement;
        ++at_;
    }

    void Designate(char intermediate, char final, bool doubleByte)
    {
        Half half;
        half.doubleByte = doubleByte;
        if (doubleByte)
            half.codePage = DoubleByteSet(final);
        else if (intermediate == '-')
            half.codePage = SingleByteSet96(final);
        else
            half.codePage = final == 'B' ? 20127 : kUnknown;
        if (intermediate == '(')
            left_ = half;
        else
            right_ = half;
    }

    // ESC % G, UTF-8 up to ESC % @ or the end.
    void Utf8Segment()
    {
        at_ += 3;
        const int end = text_.indexOf("\x1b%@", at_);
        const int stop = end < 0 ? int(text_.size()) : end;
        out_ += QString::fromUtf8(text_.mid(at_, stop - at_));
        at_ = end < 0 ? stop : end + 3;
    }

    // ESC % / F M L name STX bytes: an encoding by name with its length;
    // skipped as a whole.
    void ExtendedSegment()
    {
        if (at_ + 6 > text_.size()) {
            out_ += kReplacement;
            at_ = text_.size();
            return;
        }
        const int length = ((text_[at_ + 4] & 0x7f) * 128) + (text_[at_ + 5] & 0x7f);
        at_ = qMin<qsizetype>(text_.size(), at_ + 6 + length);
        out_ += kReplacement;
    }

    // CSI 1 ], CSI 2 ], CSI ]: the direction of the text, not shown.
    void SkipDirection()
    {
        Flush();
        ++at_;
        while (at_ < text_.size() && text_[at_] != ']')
            ++at_;
        if (at_ < text_.size())
            ++at_;
    }

    const QByteArray& text_;
    qsizetype at_ = 0;
    Half left_;
    Half right_;
    QByteArray pending_;
    int pendingPage_ = kUnknown;
    QString out_;
};

} // namespace

QString DecodeCompoundText(const QByteArray& text)
{
    return Decoder(text).Run();
}

} // namespace platform
