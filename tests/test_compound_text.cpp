// Window titles in X11 compound text, as older programs (xterm) give them.

#include "platform/CompoundText.h"

#include <gtest/gtest.h>

namespace {

struct CompoundCase {
    const char* name;
    QByteArray text;
    QString expected;
};

class CompoundText : public ::testing::TestWithParam<CompoundCase> {};

// The replacement character, expected once for a run in an unknown set, a cut escape or a skipped
// segment, and once per byte for the two invalid Korean bytes.
const QString kBad(QChar(0xFFFD));

} // namespace

TEST_P(CompoundText, Decodes)
{
    EXPECT_EQ(platform::DecodeCompoundText(GetParam().text), GetParam().expected);
}

// Left-half Korean is the right-half code without the high bit: 8^ is 38 5e, against b8 de. An
// extended segment gives its length in two bytes, 128 * (first - 128) + (second - 128): 80 89 is
// 9, which covers "big5-0", the 02 and "xy", so "z" survives, while ff ff is 16383 and runs past
// the text. Some literals are split because a hex escape would swallow a following 1 or b as
// another digit.
INSTANTIATE_TEST_SUITE_P(
    Titles, CompoundText,
    ::testing::Values(
        CompoundCase{"ascii", "Terminal [1]", QStringLiteral("Terminal [1]")},
        // xterm -T "메모 [1] notes.txt": the Korean set in the left half.
        CompoundCase{"xterm_korean", "\x1b$(C8^8p\x1b(B [1] notes.txt", QStringLiteral("메모 [1] notes.txt")},
        CompoundCase{"korean_right_half", "\x1b$)C\xb8\xde\xb8\xf0 ok", QStringLiteral("메모 ok")},
        CompoundCase{"latin1_without_a_designation", "caf\xe9", QStringLiteral("café")},
        CompoundCase{"latin2", "\x1b-B\xb1", QStringLiteral("ą")},
        CompoundCase{"greek", "\x1b-F\xe1\xe2", QStringLiteral("αβ")},
        CompoundCase{"japanese", "\x1b$(BF|K\\\x1b(B!", QStringLiteral("日本!")},
        CompoundCase{"chinese", "\x1b$)A\xd6\xd0", QStringLiteral("中")},
        CompoundCase{"utf8_segment", "a\x1b%G\xed\x95\x9c\x1b%@b", QStringLiteral("a한b")},
        CompoundCase{"utf8_segment_to_the_end", "\x1b%G\xed\x95\x9c", QStringLiteral("한")},
        CompoundCase{"direction_marks", "\x9b" "1]abc\x9b]", QStringLiteral("abc")},
        CompoundCase{"unknown_set", "\x1b(Jx\x1b(By", kBad + QStringLiteral("y")},
        CompoundCase{"half_a_double_byte_character", "\x1b$(C8", kBad},
        CompoundCase{"escape_at_the_end", "ab\x1b", QStringLiteral("ab") + kBad},
        CompoundCase{"extended_segment_skipped", QByteArray("\x1b%/1\x80\x89" "big5-0\x02xy") + "z",
                     kBad + QStringLiteral("z")},
        CompoundCase{"extended_segment_longer_than_the_text", "\x1b%/1\xff\xff" "big5", kBad},
        CompoundCase{"invalid_korean_bytes", "\x1b$)C\xff\xff", kBad + kBad}),
    [](const auto& info) { return std::string(info.param.name); });
