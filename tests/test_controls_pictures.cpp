// Picture decoding into slots, fitting, the picture holder, its name string
// and the built-in pictures.

#include "controls/BuiltinPictures.h"
#include "controls/JpegScans.h"
#include "controls/NameString.h"
#include "controls/Picture.h"
#include "controls/PictureReader.h"
#include "controls/SkinImage.h"
#include "platform/DeviceFs.h"
#include "platform/FileResidency.h"
#include "platform/PictureCache.h"

#include "TempDevice.h"
#include "test_controls_helpers.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

// The target most tests here pass to DecodePicture, and therefore the largest size a slot's
// picture may have. Several expected numbers rest on it: fitted sizes such as 800 x 300, the
// decode bound of 40 x 800 x 480 = 15,360,000 pixels, and the 1,536,000 bytes of a screen-sized
// picture at four bytes a pixel. Changing it means working those out again.
const QSize kScreen(800, 480);

// Qt writes no GIF; this writes a two-colour GIF (black and white, each
// pixel by its brightness) with the plainest LZW stream: a clear code before
// every two pixels, so every code stays three bits wide.
QByteArray EncodeGif(const QImage& image)
{
    // The fields go in the fixed order a GIF reader expects: signature, screen size, flags, colour
    // table, then one frame with its own position and size. Numbers are 16 bits wide with the low
    // byte first, so 300 is written as 2C 01, and a side above 65535 would lose its high bits.
    QByteArray gif("GIF89a");
    auto put16 = [&gif](int v) { gif += char(v & 0xFF); gif += char((v >> 8) & 0xFF); };
    put16(image.width());
    put16(image.height());
    gif += char(0x80); // global colour table of two entries
    gif += char(0);
    gif += char(0);
    // The explicit length of 6 is needed because the table starts with a zero byte: built from the
    // literal alone, the array would end there and be empty. Index 0 is black and index 1 white,
    // which the brightness test below relies on.
    gif += QByteArray("\x00\x00\x00\xFF\xFF\xFF", 6);
    gif += ',';
    put16(0);
    put16(0);
    put16(image.width());
    put16(image.height());
    gif += char(0);
    // GIF allows no smaller value than 2, even for two colours. It makes codes 0 to 3 colours, 4
    // the clear code and 5 the end code, and codes start 3 bits wide. After a clear code the first
    // pixel adds no table entry and the second adds entry 6, so clearing after two pixels keeps
    // the table too small for 4-bit codes.
    gif += char(2); // minimum code size

    QByteArray lzw;
    quint32 bits = 0;
    int bitCount = 0;
    // Packs codes from the low bit up and moves out full bytes. Codes 4, 1, 0 give 4 + (1 << 3) =
    // 12 in 9 bits, so byte 0C goes out and one bit stays in the accumulator for the next call.
    auto putCode = [&](int code) {
        bits |= quint32(code) << bitCount;
        bitCount += 3;
        while (bitCount >= 8) {
            lzw += char(bits & 0xFF);
            bits >>= 8;
            bitCount -= 8;
        }
    };
    // The count runs on across row ends, because the code stream knows nothing of rows: with an
    // odd width a pair may begin on one row and finish on the next.
    int inGroup = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (inGroup == 0)
                putCode(4);
            putCode(qGray(image.pixel(x, y)) >= 128 ? 1 : 0);
            inGroup = (inGroup + 1) % 2;
        }
    }
    // The end code may leave up to 7 bits behind. They go out as a last byte filled up with zeros,
    // or the decoder would miss the end of the stream.
    putCode(5);
    if (bitCount > 0)
        lzw += char(bits & 0xFF);
    // The stream is cut into blocks that each begin with a one-byte length, so 255 is the most a
    // block can hold: 600 bytes become blocks of 255, 255 and 90. The zero length written after
    // the loop ends the chain, and the semicolon ends the GIF.
    for (int at = 0; at < lzw.size(); at += 255) {
        const QByteArray block = lzw.mid(at, 255);
        gif += char(block.size());
        gif += block;
    }
    gif += char(0);
    gif += ';';
    return gif;
}

// Encodes in memory, so a test can change the bytes before they reach the device. A quality of -1
// leaves the choice to Qt, and the GIF path ignores it. A failed save is noted with EXPECT, since
// ASSERT cannot be used in a function that returns a value, and the bytes written so far are still
// returned.
QByteArray Encode(const QImage& image, const char* format, int quality = -1)
{
    if (QByteArray(format) == "GIF")
        return EncodeGif(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, quality)) << format;
    return bytes;
}

// Gives an empty string when the shared test data is not there. Callers test for that and skip,
// instead of failing on a machine without the data.
QString CorpusDir(const char* folder)
{
    const QString shared = SharedTestData();
    return shared.isEmpty() ? QString() : shared + QStringLiteral("/pictures/") + QLatin1String(folder);
}

// Sorting by name gives the same order on each run, so a failure shows up at the same place. Files
// with other endings, such as notes beside the pictures, are passed over.
QStringList CorpusFiles(const QString& dir)
{
    return QDir(dir).entryList({"*.bmp", "*.jpg", "*.gif", "*.png"}, QDir::Files, QDir::Name);
}

// --- DecodePicture ---------------------------------------------------------

TEST(DecodePicture, MissingFileLeavesTheSlotAsItWas)
{
    TempDevice device;
    BitmapSlot slot = SlotOf(Solid({4, 4}, Qt::red));
    const BitmapSlot before = slot;
    EXPECT_FALSE(DecodePicture(kScreen, slot, QStringLiteral("\\Skin\\missing.bmp")));
    EXPECT_EQ(slot, before);

    BitmapSlot empty;
    EXPECT_FALSE(DecodePicture(kScreen, empty, QStringLiteral("\\Skin\\missing.bmp")));
    EXPECT_FALSE(empty);
}

// Here the file opens but holds no picture, so the result is true and the slot is emptied. Callers
// need both answers: false means no file, true with an empty slot means a file that did not
// decode. The slot starts out filled, which shows that the old picture is really dropped.
TEST(DecodePicture, UndecodableFileEmptiesTheSlot)
{
    TempDevice device;
    device.write(QStringLiteral("\\Skin\\text.bmp"), "this is not a picture at all");
    device.write(QStringLiteral("\\Skin\\empty.png"), QByteArray());
    for (const char* path : {"\\Skin\\text.bmp", "\\Skin\\empty.png"}) {
        BitmapSlot slot = SlotOf(Solid({4, 4}, Qt::red));
        EXPECT_TRUE(DecodePicture(kScreen, slot, QString::fromLatin1(path))) << path;
        EXPECT_FALSE(slot) << path;
    }
}

// The path is asked for in lower case while folders and file were made in mixed case, so each part
// of the path has to be matched without regard to case, not just the file name.
TEST(DecodePicture, FileNamesMatchWithoutRegardToCase)
{
    TempDevice device;
    device.write(QStringLiteral("\\Storage Card\\VornDek\\Skin\\Navi_Up.PNG"),
                 Encode(Solid({6, 5}, Qt::blue), "PNG"));
    BitmapSlot slot;
    EXPECT_TRUE(DecodePicture(kScreen, slot, QStringLiteral("\\storage card\\vorndek\\skin\\navi_up.png")));
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->size(), QSize(6, 5));
    EXPECT_EQ(slot->pixel(2, 2), qRgb(0, 0, 255));
}

// One row of the scaling table. The name becomes part of the test's name, so it must be unique and
// made of letters, digits and underscores. The format goes to Encode, and the source is the size
// the gradient is drawn at.
struct ScaleCase {
    const char* name;
    const char* format;
    QSize source;
    QSize expected; // inside 800 x 480, proportions kept
};

class DecodePictureScaling : public ::testing::TestWithParam<ScaleCase> {};

// Writes a gradient in the row's format under an ending that names no format, so the decoder has
// to tell it from the content. The result is then compared with ReadPicture's reading of the same
// bytes without a target size, so losses of the encoding itself count on both sides.
TEST_P(DecodePictureScaling, LargerPicturesFitInsideTheScreen)
{
    const ScaleCase& c = GetParam();
    TempDevice device;
    device.write(QStringLiteral("\\p.bin"), Encode(Gradient(c.source), c.format, 95));
    BitmapSlot slot;
    ASSERT_TRUE(DecodePicture(kScreen, slot, QStringLiteral("\\p.bin")));
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->size(), c.expected);
    EXPECT_EQ(slot->format(), QImage::Format_RGB32);
    // The picture is scaled, not cropped: its far corner keeps the colour
    // of the full-size picture's far corner.
    QBuffer data;
    data.setData(device.read(QStringLiteral("\\p.bin")));
    data.open(QIODevice::ReadOnly);
    const QImage full = ReadPicture(data, QSize());
    ASSERT_EQ(full.size(), c.source);
    const QRgb corner = slot->pixel(c.expected.width() - 1, c.expected.height() - 1);
    const QRgb wanted = full.pixel(c.source.width() - 1, c.source.height() - 1);
    // Scaling blends neighbouring pixels, so the corner may differ a little from the full-size
    // one; 24 of 255 steps allows for that. A picture cropped to the screen would show the
    // gradient's colour from further in.
    EXPECT_NEAR(qRed(corner), qRed(wanted), 24);
    EXPECT_NEAR(qGreen(corner), qGreen(wanted), 24);
}

// The smaller of the two ratios decides. For 1600 x 600 they are 0.5 and 0.8, so it becomes 800 x
// 300; for 300 x 960 the height decides with 480 / 960 = 0.5, giving 150 x 480. A picture with one
// side over is scaled too: 1000 x 100 takes 0.8 and becomes 800 x 80. Pictures that already fit
// keep their size and are not enlarged.
INSTANTIATE_TEST_SUITE_P(
    Sizes, DecodePictureScaling,
    ::testing::Values(ScaleCase{"small_png_unchanged", "PNG", {320, 200}, {320, 200}},
                      ScaleCase{"screen_sized_bmp_unchanged", "BMP", {800, 480}, {800, 480}},
                      ScaleCase{"wide_png", "PNG", {1600, 600}, {800, 300}},
                      ScaleCase{"tall_gif", "GIF", {300, 960}, {150, 480}},
                      ScaleCase{"photo_jpeg", "JPEG", {2000, 1000}, {800, 400}},
                      ScaleCase{"narrow_jpeg_one_side_over", "JPEG", {1000, 100}, {800, 80}}),
    [](const auto& info) { return std::string(info.param.name); });

// The transparent pixels hold black with no opacity, so merely dropping the alpha channel would
// turn them black. White at (0, 0) shows that the picture was blended over white, while the opaque
// red pixel comes through unchanged.
TEST(DecodePicture, AlphaPicturesComeOutOpaqueOverWhite)
{
    TempDevice device;
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixel(1, 1, qRgba(255, 0, 0, 255));
    device.write(QStringLiteral("\\a.png"), Encode(picture, "PNG"));
    BitmapSlot slot;
    ASSERT_TRUE(DecodePicture(kScreen, slot, QStringLiteral("\\a.png")));
    ASSERT_TRUE(slot);
    EXPECT_FALSE(slot->hasAlphaChannel());
    EXPECT_EQ(slot->pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(slot->pixel(1, 1), qRgb(255, 0, 0));
}

// A 16-bit BMP of two pixels: full white and full red, 5-5-5 or 5-6-5.
QByteArray SixteenBitBmp(bool fiveSixFive)
{
    // In 5-5-5 the top bit is unused, so white is 7FFF and red is 31 << 10 = 7C00. In 5-6-5 all 16
    // bits count, so white is FFFF and red is 31 << 11 = F800.
    const quint16 white = fiveSixFive ? 0xFFFF : 0x7FFF;
    const quint16 red = fiveSixFive ? 0xF800 : 0x7C00;
    // The bit-field form carries three 4-byte colour masks between the header and the pixels,
    // which moves the pixels from offset 14 + 40 = 54 to 66. The reader finds them by this offset,
    // so it must agree with what is written below.
    const int masks = fiveSixFive ? 12 : 0;
    const int offset = 14 + 40 + masks;
    QByteArray bmp;
    // Writes the lowest byte first, as BMP stores its numbers. The caller gives the width of the
    // field, and higher bits of the value are dropped.
    auto put = [&bmp](quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            bmp += char(v >> (8 * i));
    };
    bmp += "BM";
    put(quint32(offset + 4), 4);
    put(0, 4);
    put(quint32(offset), 4);
    put(40, 4);                    // info header
    put(2, 4);                     // width
    put(1, 4);                     // height
    put(1, 2);                     // planes
    put(16, 2);                    // bits per pixel
    put(fiveSixFive ? 3 : 0, 4);   // BI_BITFIELDS or BI_RGB
    // Bytes of pixel data. BMP rows are filled up to a multiple of four bytes, and two 16-bit
    // pixels are exactly four, so no padding follows them.
    put(4, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    if (fiveSixFive) {
        put(0xF800, 4);
        put(0x07E0, 4);
        put(0x001F, 4);
    }
    put(white, 2);
    put(red, 2);
    return bmp;
}

// A 5-bit channel at its maximum of 31 must become 255. Shifting it up by three bits would give
// only 248, and an exact comparison with a key colour would then fail.
TEST(DecodePicture, SixteenBitBmpChannelsReachFullStrength)
{
    // Key colours such as 255,255,255 must match the white of a 16-bit skin.
    TempDevice device;
    for (const bool fiveSixFive : {false, true}) {
        device.write(QStringLiteral("\\w.bmp"), SixteenBitBmp(fiveSixFive));
        BitmapSlot slot;
        ASSERT_TRUE(DecodePicture(kScreen, slot, QStringLiteral("\\w.bmp")));
        ASSERT_TRUE(slot) << fiveSixFive;
        EXPECT_EQ(slot->pixel(0, 0), qRgb(255, 255, 255)) << fiveSixFive;
        EXPECT_EQ(slot->pixel(1, 0), qRgb(255, 0, 0)) << fiveSixFive;
    }
}

// The content changes from red to green between the two calls with the same path, so a decoder
// that trusted the path alone would still show red. The weak pointer watches the first picture
// without keeping it alive; the slot was its owner, so replacing it must free it.
TEST(DecodePicture, SameFileTwiceDecodesTwice)
{
    TempDevice device;
    device.write(QStringLiteral("\\a.png"), Encode(Solid({3, 3}, Qt::red), "PNG"));
    BitmapSlot slot;
    ASSERT_TRUE(DecodePicture(kScreen, slot, QStringLiteral("\\a.png")));
    const std::weak_ptr<const QImage> first = slot;
    device.write(QStringLiteral("\\a.png"), Encode(Solid({3, 3}, Qt::green), "PNG"));
    ASSERT_TRUE(DecodePicture(kScreen, slot, QStringLiteral("\\a.png")));
    EXPECT_TRUE(first.expired()); // the old picture was given up
    EXPECT_EQ(slot->pixel(0, 0), qRgb(0, 255, 0));
}

// After the assignment both slots point at one picture object. Decoding must therefore put a new
// object into the slot and leave the shared one untouched, or the up picture would turn blue as
// well. The broken file begins with a real PNG signature, so it is taken for a PNG and fails
// later, inside the decoder.
TEST(DecodePicture, ReplacingASharedDownPictureKeepsTheUpPicture)
{
    TempDevice device;
    device.write(QStringLiteral("\\up.png"), Encode(Solid({3, 3}, Qt::red), "PNG"));
    device.write(QStringLiteral("\\down.png"), Encode(Solid({3, 3}, Qt::blue), "PNG"));
    BitmapSlot up;
    ASSERT_TRUE(DecodePicture(kScreen, up, QStringLiteral("\\up.png")));
    BitmapSlot down = up; // a button without its own pressed picture

    ASSERT_TRUE(DecodePicture(kScreen, down, QStringLiteral("\\down.png")));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(down->pixel(1, 1), qRgb(0, 0, 255));

    // An undecodable file empties only the slot it goes to.
    down = up;
    device.write(QStringLiteral("\\broken.png"), "\x89PNG\r\n\x1a\nbroken");
    ASSERT_TRUE(DecodePicture(kScreen, down, QStringLiteral("\\broken.png")));
    EXPECT_FALSE(down);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->pixel(1, 1), qRgb(255, 0, 0));
}

// --- the shared corpus -----------------------------------------------------

TEST(PictureCorpus, EveryValidFileDecodesAtItsOwnSize)
{
    const QString dir = CorpusDir("valid");
    if (dir.isEmpty())
        GTEST_SKIP() << "shared test data not found";
    TempDevice device;
    const QStringList files = CorpusFiles(dir);
    ASSERT_FALSE(files.isEmpty());
    QStringList formats;
    for (const QString& file : files) {
        const QString path = QStringLiteral("\\Pictures\\") + file;
        device.copyIn(dir + QLatin1Char('/') + file, path);
        BitmapSlot slot = SlotOf(Solid({1, 1}, Qt::red));
        ASSERT_TRUE(DecodePicture(kScreen, slot, path)) << file.toStdString();
        ASSERT_TRUE(slot) << file.toStdString();
        EXPECT_EQ(slot->size(), QImage(dir + QLatin1Char('/') + file).size()) << file.toStdString();
        EXPECT_EQ(slot->format(), QImage::Format_RGB32) << file.toStdString();
        const QString suffix = QFileInfo(file).suffix().toLower();
        if (!formats.contains(suffix))
            formats << suffix;
    }
    // The endings were gathered in the order the file names came up, so they are sorted before
    // being compared with a sorted list.
    formats.sort();
    EXPECT_EQ(formats, QStringList({"bmp", "gif", "jpg", "png"}));
}

// Checks colours where the test above checks only sizes: a wrong conversion of deep or shallow
// channels would leave the size right and the picture wrong. The search for white stops at the
// first hit, because the position of a white pixel is not part of the check.
TEST(PictureCorpus, KnownPixelsOfValidFiles)
{
    const QString dir = CorpusDir("valid");
    if (dir.isEmpty())
        GTEST_SKIP() << "shared test data not found";
    TempDevice device;
    // 16-bit 5-5-5 pixels at full strength must reach pure white, and
    // a 16-bit-per-channel PNG must come down to 8 bits, not to black.
    device.copyIn(dir + QStringLiteral("/rgb16.bmp"), QStringLiteral("\\rgb16.bmp"));
    device.copyIn(dir + QStringLiteral("/basn2c16.png"), QStringLiteral("\\basn2c16.png"));
    BitmapSlot bmp, png;
    ASSERT_TRUE(DecodePicture(kScreen, bmp, QStringLiteral("\\rgb16.bmp")));
    ASSERT_TRUE(DecodePicture(kScreen, png, QStringLiteral("\\basn2c16.png")));
    ASSERT_TRUE(bmp && png);
    bool white = false;
    for (int y = 0; y < bmp->height() && !white; ++y)
        for (int x = 0; x < bmp->width() && !white; ++x)
            white = bmp->pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_TRUE(white);
    // basn2c16's top-left pixel is full red and green with no blue.
    EXPECT_EQ(png->pixel(0, 0), qRgb(255, 255, 0));
}

// These files may be refused or may give part of a picture, so the test accepts either and checks
// what must hold in both cases: the old picture is gone and the new one, if there is one, is
// inside the screen.
TEST(PictureCorpus, CorruptAndUnusualFilesNeverCrashOrGrow)
{
    const QString shared = SharedTestData();
    if (shared.isEmpty())
        GTEST_SKIP() << "shared test data not found";
    TempDevice device;
    int emptied = 0;
    for (const char* folder : {"corrupt", "unusual"}) {
        const QString dir = CorpusDir(folder);
        const QStringList files = CorpusFiles(dir);
        ASSERT_FALSE(files.isEmpty()) << folder;
        for (const QString& file : files) {
            const QString path = QStringLiteral("\\Pictures\\") + file;
            device.copyIn(dir + QLatin1Char('/') + file, path);
            // This copy keeps the old picture alive during the decode. A new picture therefore
            // cannot land at the same address, and comparing the pointers afterwards gives a
            // reliable answer.
            const BitmapSlot before = SlotOf(Solid({2, 2}, Qt::red));
            BitmapSlot slot = before;
            ASSERT_TRUE(DecodePicture(kScreen, slot, path)) << file.toStdString();
            // Either refused (empty) or at most a partial picture inside
            // the screen; never the slot's old picture.
            EXPECT_NE(slot, before) << file.toStdString();
            if (!slot) {
                ++emptied;
                continue;
            }
            EXPECT_LE(slot->width(), kScreen.width()) << file.toStdString();
            EXPECT_LE(slot->height(), kScreen.height()) << file.toStdString();

            // The same file also goes through the picture holder, which has a much larger limit
            // than the screen. Whether Load succeeds is left open: a holder that has loaded
            // nothing has width 0 and passes the check as well.
            CSkinImage image;
            image.Load(path);
            EXPECT_LE(image.Width(), CSkinImage::kMaxSide) << file.toStdString();
        }
    }
    // At least six files must have been refused. Without this a decoder that returned some picture
    // for nearly everything would pass the loop.
    EXPECT_GT(emptied, 5);
}

// Stricter than the test above: for these files a partial picture is not good enough, the slot has
// to end up empty. The result is still true, since each file exists and can be opened.
TEST(PictureCorpus, HostileHeadersAreRefused)
{
    const QString dir = CorpusDir("corrupt");
    if (dir.isEmpty())
        GTEST_SKIP() << "shared test data not found";
    TempDevice device;
    for (const char* file : {"reallybig.bmp", "decompression_bomb.gif", "huge_IDAT.png",
                             "badbitcount.bmp", "zero_width.gif"}) {
        const QString path = QStringLiteral("\\") + QLatin1String(file);
        device.copyIn(dir + QLatin1Char('/') + QLatin1String(file), path);
        BitmapSlot slot = SlotOf(Solid({2, 2}, Qt::red));
        ASSERT_TRUE(DecodePicture(kScreen, slot, path)) << file;
        EXPECT_FALSE(slot) << file;
    }
}

// --- the decompression-bomb bound ------------------------------------------

quint32 Crc32(const QByteArray& data)
{
    // The CRC-32 that PNG stores after its chunks, worked out a bit at a time from the low end,
    // starting from all ones and inverted at the finish. The table-free form is slow but is used
    // on 17 bytes only.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        // The byte is made unsigned first. Where char is signed, a byte such as FF would widen to
        // FFFFFFFF and disturb the upper 24 bits of the sum.
        crc ^= quint8(byte);
        // Subtracting the low bit from zero gives all ones when it is set and zero otherwise, so
        // the polynomial is mixed in exactly when a 1 is shifted out.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Overwrites four bytes in place, highest first: 30000 becomes 00 00 75 30. The caller must make
// sure that the array reaches that far, as nothing is appended.
void PutBigEndian32(QByteArray& data, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        data[at + i] = char(value >> (24 - 8 * i));
}

// The two-byte form for JPEG sizes: 30000 becomes 75 30. Bits above the lowest 16 are lost, so a
// side may be at most 65535.
void PutBigEndian16(QByteArray& data, int at, quint32 value)
{
    data[at] = char(value >> 8);
    data[at + 1] = char(value);
}

// Lowest byte first, as BMP and GIF store numbers: 30000 in four bytes becomes 30 75 00 00. A
// negative height arrives already wrapped to unsigned, so -9000 is FFFFDCD8 and is written as D8
// DC FF FF.
void PutLittleEndian(QByteArray& data, int at, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        data[at + i] = char(value >> (8 * i));
}

// A real small file of the format whose header is changed to claim a size.
QByteArray ClaimingSize(const char* format, int width, int height)
{
    // Only the size fields change; the compressed data stays that of a 16 x 16 picture. The result
    // is a small file that makes a huge claim, and the rest of its header is still well formed.
    QByteArray data = Encode(Gradient({16, 16}), format);
    const QByteArray fmt(format);
    if (fmt == "PNG") {
        PutBigEndian32(data, 16, quint32(width)); // IHDR data starts at 16
        PutBigEndian32(data, 20, quint32(height));
        // The checksum covers the chunk's type and data, 4 + 13 = 17 bytes from offset 12, and is
        // stored right behind them at 29. Left as it was, the reader would reject the file for a
        // bad checksum and the claimed size would not be tested at all.
        PutBigEndian32(data, 29, Crc32(data.mid(12, 17)));
    } else if (fmt == "BMP") {
        PutLittleEndian(data, 18, quint32(width), 4);
        PutLittleEndian(data, 22, quint32(height), 4);
    } else if (fmt == "GIF") {
        PutLittleEndian(data, 6, quint32(width), 2); // logical screen
        PutLittleEndian(data, 8, quint32(height), 2);
        // The 13 bytes are the signature and screen fields, the 6 the two-colour table, so the
        // frame begins at 19. Its marker byte and two 2-byte positions come first, which puts the
        // width at 24 and the height at 26.
        const int descriptor = 13 + 2 * 3;           // after the colour table
        PutLittleEndian(data, descriptor + 5, quint32(width), 2);
        PutLittleEndian(data, descriptor + 7, quint32(height), 2);
    } else if (fmt == "JPEG") {
        // After the two marker bytes come a 2-byte length and a 1-byte depth, so the height is at
        // 5 and the width at 7. JPEG states the height first, the other way round from the other
        // formats here.
        const int sof = data.indexOf("\xFF\xC0"); // baseline frame header
        PutBigEndian16(data, sof + 5, quint32(height));
        PutBigEndian16(data, sof + 7, quint32(width));
    }
    return data;
}

// One file that claims a size. The claimed width and height go into the header by way of
// ClaimingSize, and the name becomes part of the test's name.
struct BombCase {
    const char* name;
    const char* format;
    int width;
    int height;
    bool qtReportsSize; // Qt's own BMP reader already rejects such a header
};

class DecompressionBomb : public ::testing::TestWithParam<BombCase> {};

// Sends one file both ways. DecodePicture must answer as for an undecodable file: true, with the
// slot emptied. The picture holder must report failure and keep the good picture it loaded before,
// so the 5 x 5 green picture has to survive the attempt.
TEST_P(DecompressionBomb, IsRefusedLikeAnUndecodableFile)
{
    const BombCase& c = GetParam();
    TempDevice device;
    const QByteArray bomb = ClaimingSize(c.format, c.width, c.height);
    {
        // The reader itself sees the claimed size, so the refusal is ours.
        QBuffer buffer;
        buffer.setData(bomb);
        buffer.open(QIODevice::ReadOnly);
        if (c.qtReportsSize)
            ASSERT_EQ(QImageReader(&buffer).size(), QSize(c.width, c.height));
    }
    device.write(QStringLiteral("\\bomb.img"), bomb);

    BitmapSlot slot = SlotOf(Solid({2, 2}, Qt::red));
    EXPECT_TRUE(DecodePicture(kScreen, slot, QStringLiteral("\\bomb.img")));
    EXPECT_FALSE(slot);

    device.write(QStringLiteral("\\good.png"), Encode(Solid({5, 5}, Qt::green), "PNG"));
    CSkinImage image;
    ASSERT_TRUE(image.Load(QStringLiteral("\\good.png")));
    EXPECT_FALSE(image.Load(QStringLiteral("\\bomb.img")));
    EXPECT_EQ(image.Picture().pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(image.Width(), 5);
}

// 30000 x 30000 is 900 million pixels, and 65535 is the largest side a GIF's 16-bit fields can
// state. The last row finds the edge: 10001 x 10000 is 100,010,000 pixels, just past 100 million.
INSTANTIATE_TEST_SUITE_P(
    Formats, DecompressionBomb,
    ::testing::Values(BombCase{"png_30000_square", "PNG", 30000, 30000, true},
                      BombCase{"jpeg_30000_square", "JPEG", 30000, 30000, true},
                      BombCase{"bmp_30000_square", "BMP", 30000, 30000, false},
                      BombCase{"gif_65535_square", "GIF", 65535, 65535, true},
                      BombCase{"png_just_over_the_bound", "PNG", 10001, 10000, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecompressionBomb, TheBoundIsOnPixelsNotOnOneSide)
{
    // 20000 x 100 pixels is far below the bound: accepted and scaled to fit
    // inside 10000 x 10000 by the picture holder.
    TempDevice device;
    device.write(QStringLiteral("\\strip.png"), Encode(Gradient({20000, 100}), "PNG"));
    CSkinImage image;
    ASSERT_TRUE(image.Load(QStringLiteral("\\strip.png")));
    // The long side decides: 10000 / 20000 = 0.5, which also halves the height from 100 to 50.
    EXPECT_EQ(image.Width(), 10000);
    EXPECT_EQ(image.Height(), 50);
}

// --- what one decode may cost ----------------------------------------------

// The peak resident memory of this process, in KiB, from /proc/self/status.
qint64 PeakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The wanted line reads like "VmHWM:   12345 kB". Cutting the six characters of the label,
    // trimming the space and taking the first word leaves the number. The answer -1 stands for a
    // system that has no such line.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts a new peak at the present resident size; false where the kernel
// does not offer it.
bool ResetPeakResident()
{
    // Writing 5 to this file asks Linux to set the recorded peak back to the present resident
    // size. QFile buffers the write, so it goes out when the file object closes on return, before
    // the caller takes its first reading.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// A small real GIF whose logical screen claims a size its frame does not.
QByteArray GifWithLogicalScreen(int width, int height)
{
    // Bytes 6 to 9 hold the logical screen, and the frame's own size of 16 x 16 stays as encoded.
    // ClaimingSize changes both; here they disagree on purpose, to cover decoders that set aside
    // memory for the whole screen before looking at the frame.
    QByteArray data = Encode(Gradient({16, 16}), "GIF");
    PutLittleEndian(data, 6, quint32(width), 2);
    PutLittleEndian(data, 8, quint32(height), 2);
    return data;
}

// The name is an owned string here, unlike in the other tables, because some names are made from
// file names while the test runs.
struct CostlyCase {
    std::string name;
    QByteArray data;
};

// Measures memory, not just the result: a decoder that expanded the picture and then threw it away
// would leave the slot empty as well, and only the peak tells the difference.
TEST(DecodeCost, SmallFilesClaimingHugePicturesStayWithinTheBound)
{
    if (!ResetPeakResident() || PeakResidentKb() < 0)
        GTEST_SKIP() << "the kernel gives no resettable peak of resident memory";
    // Each is a few bytes to a few kilobytes and below the 100-megapixel
    // ceiling, yet a full decode would take hundreds of megabytes.
    std::vector<CostlyCase> cases = {
        {"gif_frame_16_logical_screen_10000", GifWithLogicalScreen(10000, 10000)},
        {"png_10000_square", ClaimingSize("PNG", 10000, 10000)},
        {"bmp_1048662_by_88", ClaimingSize("BMP", 1048662, 88)},
        {"bmp_top_down_9000_by_9000", ClaimingSize("BMP", 9000, -9000)},
        {"png_just_over_40_screens", ClaimingSize("PNG", 4000, 3900)},
    };
    // The kept fixtures, as found in the wild (the benchmark uses them too).
    const QDir kept(FixtureDir() + QStringLiteral("/hostile"));
    const QStringList files = kept.entryList(QDir::Files, QDir::Name);
    EXPECT_GE(files.size(), 4) << "the kept fixtures are missing";
    for (const QString& file : files) {
        QFile fixture(kept.filePath(file));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly)) << file.toStdString();
        cases.push_back({file.toStdString(), fixture.readAll()});
    }
    TempDevice device;
    // What one screen-sized picture costs, as a yardstick.
    constexpr qint64 kAllowedKb = 32 * 1024;
    for (const CostlyCase& c : cases) {
        device.write(QStringLiteral("\\costly.img"), c.data);
        // The order matters. The file is written first, so the memory that takes is not counted;
        // then the peak is reset and read; then comes the decode. Without a reset for each file,
        // one costly case would hide the growth of those after it, since a peak does not go down
        // by itself.
        ASSERT_TRUE(ResetPeakResident());
        const qint64 before = PeakResidentKb();
        BitmapSlot slot = SlotOf(Solid({2, 2}, Qt::red));
        EXPECT_TRUE(DecodePicture(kScreen, slot, QStringLiteral("\\costly.img"))) << c.name;
        const qint64 grown = PeakResidentKb() - before;
        EXPECT_FALSE(slot) << c.name << " is refused like a file that does not decode";
        EXPECT_LT(grown, kAllowedKb) << c.name << " cost " << grown / 1024 << " MiB";
    }
}

// The counterpart of the refusals above: 4032 x 3024 is 12,192,768 pixels, below the bound of
// 15,360,000, so a large but honest photo must still decode. Its height decides the fit, 480 /
// 3024, which turns the width of 4032 into 640.
TEST(DecodeCost, TwelveMegapixelPhotoStillShowsAsABackground)
{
    // A phone's photo saved as PNG, as JPEG and as a progressive JPEG (as
    // web pages keep them; its decoder holds the whole picture's
    // coefficients): all inside the bound for an 800 x 480 screen.
    TempDevice device;
    const QImage photo = Gradient({4032, 3024});
    QByteArray progressive;
    {
        QBuffer buffer(&progressive);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "JPEG");
        writer.setQuality(80);
        writer.setProgressiveScanWrite(true);
        ASSERT_TRUE(writer.write(photo));
    }
    // FF C2 opens the frame header of a progressive JPEG, where a baseline one has FF C0. If the
    // image plugin ignored the request, the third case would only repeat the second, so the test
    // stops here.
    ASSERT_TRUE(progressive.contains("\xFF\xC2")) << "the writer made no progressive JPEG";
    const struct {
        const char* name;
        QByteArray data;
    } photos[] = {
        {"PNG", Encode(photo, "PNG", 80)},
        {"JPEG", Encode(photo, "JPEG", 80)},
        {"progressive JPEG", progressive},
    };
    for (const auto& p : photos) {
        device.write(QStringLiteral("\\photo.img"), p.data);
        BitmapSlot slot;
        ASSERT_TRUE(DecodePicture(kScreen, slot, QStringLiteral("\\photo.img"))) << p.name;
        ASSERT_TRUE(slot) << p.name;
        EXPECT_EQ(slot->size(), QSize(640, 480)) << p.name;
    }
}

// Like Encode for JPEG, but asks for progressive scans, which QImage::save has no way to request.
// The caller looks for the first scan marker in the result and stops if there is none, which also
// covers an empty result.
QByteArray ProgressiveJpeg(const QImage& image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return data;
}

// Reads a kept file whole, or gives an empty array when it cannot be opened, so the caller must
// assert that it got something before relying on it.
QByteArray KeptFixture(const char* name)
{
    QFile file(FixtureDir() + QStringLiteral("/hostile/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ReadJpegPasses is judged by its three answers: whether the bytes told enough, whether decoding
// must hold the whole picture's coefficients, and how many bytes those take. Other formats count
// as known with nothing to hold, while empty input is unknown.
TEST(DecodeCost, JpegsDecodedInSeveralPassesAreToldFromTheirHeaders)
{
    const QByteArray baseline = Encode(Gradient({64, 48}), "JPEG");
    const QByteArray progressive = ProgressiveJpeg(Gradient({64, 48}));
    const QByteArray perColour = KeptFixture("jpeg-one-scan-per-colour-10000-square.jpg");
    ASSERT_FALSE(perColour.isEmpty());
    // 10000 x 10000 with its colours sampled 4:2:0: 1250 x 1250 blocks of
    // brightness and 625 x 625 of each of two colours, 128 bytes a block.
    constexpr qint64 kTenThousandSquareBytes = (1250LL * 1250 + 2 * 625LL * 625) * 128;
    // FF DA starts a scan. Cutting just before it leaves the frame header in but drops what tells
    // how the colours are spread over scans. The answer must then be unknown, yet the buffer size
    // can already be worked out from the frame.
    const qsizetype firstScan = progressive.indexOf("\xFF\xDA");
    ASSERT_GT(firstScan, 0);
    const struct {
        const char* name;
        QByteArray head;
        bool known, wholePicture;
        qint64 bufferBytes; // -1: any number above 0
    } cases[] = {
        {"one interleaved scan", baseline, true, false, 0},
        {"progressive", progressive, true, true, -1},
        {"one scan per colour", perColour, true, true, kTenThousandSquareBytes},
        {"cut before its first scan", progressive.left(firstScan), false, false, -1},
        {"not a JPEG", Encode(Gradient({8, 8}), "PNG"), true, false, 0},
        {"nothing", QByteArray(), false, false, 0},
    };
    for (const auto& c : cases) {
        const JpegPasses passes = ReadJpegPasses(c.head);
        EXPECT_EQ(passes.known, c.known) << c.name;
        EXPECT_EQ(passes.wholePicture, c.wholePicture) << c.name;
        if (c.bufferBytes < 0)
            EXPECT_GT(passes.bufferBytes, 0) << c.name;
        else
            EXPECT_EQ(passes.bufferBytes, c.bufferBytes) << c.name;
    }
}

// The bound is 40 times the target's pixels, held down to kMaxPicturePixels. 320 x 240 gives
// 3,072,000; the 10000 square would give four billion and is capped. A default QSize is -1 by -1,
// whose product is 1, so it has to be taken as no target before anything is multiplied.
TEST(DecodeCost, TheBoundFollowsTheTarget)
{
    const struct {
        const char* name;
        QSize target;
        qint64 expected;
    } cases[] = {
        {"the 800 x 480 screen", {800, 480}, 40LL * 800 * 480},
        {"a 320 x 240 screen", {320, 240}, 40LL * 320 * 240},
        {"the picture holder's 10000 square", {10000, 10000}, kMaxPicturePixels},
        {"no target", QSize(), kMaxPicturePixels},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeBoundPixels(c.target), c.expected) << c.name;
}

// --- FitBitmapToSize -------------------------------------------------------

TEST(FitBitmapToSize, EmptySlotBecomesWhite)
{
    BitmapSlot slot;
    FitBitmapToSize(slot, 80, 48);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->size(), QSize(80, 48));
    EXPECT_EQ(slot->pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(slot->pixel(79, 47), qRgb(255, 255, 255));
}

// The comparison is between pointers, so it shows that no copy was made, which equal pixels alone
// would not.
TEST(FitBitmapToSize, PictureOfTheSizeIsLeftAlone)
{
    BitmapSlot slot = SlotOf(Gradient({80, 48}));
    const BitmapSlot before = slot;
    FitBitmapToSize(slot, 80, 48);
    EXPECT_EQ(slot, before);
}

// Each of the four source pixels grows to 20 x 10. The pixels read back lie two or three in from
// the corners, far from the borders between the colours, so smoothing there cannot change the
// result.
TEST(FitBitmapToSize, OtherSizesAreStretchedIntoANewPicture)
{
    QImage quarters(2, 2, QImage::Format_RGB32);
    quarters.setPixel(0, 0, qRgb(255, 0, 0));
    quarters.setPixel(1, 0, qRgb(0, 255, 0));
    quarters.setPixel(0, 1, qRgb(0, 0, 255));
    quarters.setPixel(1, 1, qRgb(255, 255, 0));
    BitmapSlot slot = SlotOf(quarters);
    // With a second owner, the fit has to build a new picture and swap it into its own slot;
    // stretching in place would change this one too. Its size is checked again further down.
    const BitmapSlot sharing = slot; // another slot holding the same picture
    const std::weak_ptr<const QImage> old = slot;

    FitBitmapToSize(slot, 40, 20);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->size(), QSize(40, 20));
    EXPECT_EQ(slot->pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(slot->pixel(37, 2), qRgb(0, 255, 0));
    EXPECT_EQ(slot->pixel(2, 17), qRgb(0, 0, 255));
    EXPECT_EQ(slot->pixel(37, 17), qRgb(255, 255, 0));
    EXPECT_EQ(sharing->size(), QSize(2, 2));

    // Once no other slot holds it, the old picture is freed.
    slot = sharing;
    FitBitmapToSize(slot, 40, 20);
    const_cast<BitmapSlot&>(sharing).reset();
    EXPECT_TRUE(old.expired());
}

// Zero and negative sizes are tried one side at a time, so each side must be checked by itself.
// The slot keeps the very same picture object and is neither emptied nor made white.
TEST(FitBitmapToSize, NonPositiveSizeChangesNothing)
{
    BitmapSlot slot = SlotOf(Gradient({8, 8}));
    const BitmapSlot before = slot;
    FitBitmapToSize(slot, 0, 48);
    FitBitmapToSize(slot, 80, -1);
    EXPECT_EQ(slot, before);
}

// --- CSkinImage ------------------------------------------------------------

class SkinImageTest : public ::testing::Test {
protected:
    // The content is PNG whatever ending the path has. Writing to the same path again with another
    // colour changes the file under the holder, which is how the tests tell a fresh read from a
    // remembered one.
    void Put(const char* path, QColor colour, QSize size = {4, 3})
    {
        device.write(QString::fromLatin1(path), Encode(Solid(size, colour), "PNG"));
    }
    // One pixel is enough because Put writes pictures of a single colour. It needs a loaded
    // picture to read from.
    QRgb Colour(const CSkinImage& image) { return image.Picture().pixel(0, 0); }

    TempDevice device;
    CSkinImage image;
};

TEST_F(SkinImageTest, StartsEmpty)
{
    EXPECT_FALSE(image.IsLoaded());
    EXPECT_EQ(image.Width(), 0);
    EXPECT_EQ(image.Height(), 0);
    EXPECT_EQ(image.Name().Length(), 0u);
}

// The colour on disk is the probe: red after the file turned blue means that the file was not read
// again. The holder remembers just the path it loaded last, so after another picture has been
// loaded the first path counts as new and its changed content comes in.
TEST_F(SkinImageTest, SamePathInAnyCaseIsNotDecodedAgain)
{
    Put("\\Pictures\\One.png", Qt::red);
    ASSERT_TRUE(image.Load(QStringLiteral("\\Pictures\\One.png")));
    EXPECT_EQ(Colour(image), qRgb(255, 0, 0));
    EXPECT_EQ(image.Width(), 4);
    EXPECT_EQ(image.Height(), 3);

    // The file changes on disk; the same name in other letters is not read.
    Put("\\Pictures\\One.png", Qt::blue);
    EXPECT_TRUE(image.Load(QStringLiteral("\\PICTURES\\one.PNG")));
    EXPECT_EQ(Colour(image), qRgb(255, 0, 0));

    // Another path is decoded and replaces the picture.
    Put("\\Pictures\\Two.png", Qt::green, {6, 2});
    EXPECT_TRUE(image.Load(QStringLiteral("\\Pictures\\Two.png")));
    EXPECT_EQ(Colour(image), qRgb(0, 255, 0));
    EXPECT_EQ(image.Width(), 6);
    EXPECT_TRUE(image.Name().Equals(QStringLiteral("\\pictures\\two.png")));

    // Going back to the first path decodes it again, now blue.
    EXPECT_TRUE(image.Load(QStringLiteral("\\Pictures\\One.png")));
    EXPECT_EQ(Colour(image), qRgb(0, 0, 255));
}

// Both kinds of failure, a missing file and one that opens but does not decode, give false and
// leave picture and name alone. This differs from DecodePicture, which empties the slot for the
// second kind, so the holder must not let a failed decode reach the picture it shows.
TEST_F(SkinImageTest, FailuresKeepThePreviousPicture)
{
    Put("\\a.png", Qt::red);
    device.write(QStringLiteral("\\broken.jpg"), "\xFF\xD8\xFF\xE0 not really");
    ASSERT_TRUE(image.Load(QStringLiteral("\\a.png")));

    EXPECT_FALSE(image.Load(QStringLiteral("\\missing.png")));
    EXPECT_TRUE(image.IsLoaded());
    EXPECT_EQ(Colour(image), qRgb(255, 0, 0));

    EXPECT_FALSE(image.Load(QStringLiteral("\\broken.jpg")));
    EXPECT_EQ(Colour(image), qRgb(255, 0, 0));
    // The name still says which file the picture came from.
    EXPECT_TRUE(image.Name().Equals(QStringLiteral("\\a.png")));
}

// The file holds a GIF signature and nothing more, so it is recognised and then fails. With no
// earlier picture to fall back on, the holder stays unloaded.
TEST_F(SkinImageTest, UndecodableFirstLoadLeavesItEmpty)
{
    device.write(QStringLiteral("\\broken.gif"), "GIF89a");
    EXPECT_FALSE(image.Load(QStringLiteral("\\broken.gif")));
    EXPECT_FALSE(image.IsLoaded());
}

// Draws the same 2 x 2 picture with -1 for both sides, meaning its own size, and then into 20 x
// 10, where each source pixel covers 10 x 5. The black pixels at (5, 4) and (10, 15) lie just
// outside the two areas and show that nothing is painted beyond them.
TEST_F(SkinImageTest, DrawsAtItsOwnSizeOrStretched)
{
    QImage quarters(2, 2, QImage::Format_RGB32);
    quarters.setPixel(0, 0, qRgb(255, 0, 0));
    quarters.setPixel(1, 0, qRgb(0, 255, 0));
    quarters.setPixel(0, 1, qRgb(0, 0, 255));
    quarters.setPixel(1, 1, qRgb(255, 255, 0));
    device.write(QStringLiteral("\\q.bmp"), Encode(quarters, "BMP"));
    ASSERT_TRUE(image.Load(QStringLiteral("\\q.bmp")));

    QImage target(20, 20, QImage::Format_RGB32);
    target.fill(Qt::black);
    {
        // The painter lives in its own block so that it has finished with the target before pixels
        // are read and the image is filled again.
        QPainter painter(&target);
        EXPECT_TRUE(image.Draw(painter, 3, 4, -1, -1));
    }
    EXPECT_EQ(target.pixel(3, 4), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(4, 5), qRgb(255, 255, 0));
    EXPECT_EQ(target.pixel(5, 4), qRgb(0, 0, 0)); // natural size: 2 x 2 only

    target.fill(Qt::black);
    {
        QPainter painter(&target);
        EXPECT_TRUE(image.Draw(painter, 0, 0, 20, 10));
    }
    EXPECT_EQ(target.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(18, 1), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(1, 8), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(18, 8), qRgb(255, 255, 0));
    EXPECT_EQ(target.pixel(10, 15), qRgb(0, 0, 0));
}

// --- CNameString -----------------------------------------------------------

TEST(NameString, CapacityGrowsByTheLengthPlusSixteenAndNeverShrinks)
{
    struct Step {
        QString text;
        quint32 capacity;
    };
    const Step steps[] = {
        {QStringLiteral("abcde"), 21},                   // 5 + 16
        {QString(20, QLatin1Char('x')), 21},             // fits with its terminator
        {QString(21, QLatin1Char('y')), 37},             // 21 + 16
        {QStringLiteral("ab"), 37},                      // never shrinks
        {QStringLiteral(""), 37},
    };
    CNameString name;
    for (const Step& step : steps) {
        name.Set(step.text);
        EXPECT_EQ(name.Capacity(), step.capacity) << step.text.size();
        EXPECT_EQ(name.Length(), quint32(step.text.size()));
        EXPECT_EQ(name.Text(), step.text);
    }
}

// Tells two kinds of nothing apart. An empty but present text gets a buffer of 0 + 16 = 16, while
// a null QString releases the buffer and sets the capacity back to 0. This is the one way shown
// here for the capacity to go down.
TEST(NameString, EmptyTextGetsABufferAndAMissingOneFreesIt)
{
    CNameString name(QStringLiteral(""));
    EXPECT_TRUE(name.HasBuffer());
    EXPECT_EQ(name.Capacity(), 16u);
    name.Set(QStringLiteral("\\Storage Card\\logo.bmp"));
    name.Set(QString());
    EXPECT_FALSE(name.HasBuffer());
    EXPECT_EQ(name.Capacity(), 0u);
    EXPECT_EQ(name.Length(), 0u);
}

// Reserving follows the same rule as setting a text: 100 + 16 = 116. The text has to be carried
// over into the larger buffer. A request that already fits changes nothing and still counts as
// success.
TEST(NameString, ReserveKeepsTheTextAndReportsSuccess)
{
    CNameString name(QStringLiteral("\\Pic\\a.jpg"));
    EXPECT_TRUE(name.Reserve(100));
    EXPECT_EQ(name.Capacity(), 116u);
    EXPECT_EQ(name.Text(), QStringLiteral("\\Pic\\a.jpg"));
    EXPECT_TRUE(name.Reserve(5)); // room enough already
    EXPECT_EQ(name.Capacity(), 116u);
}

// A string without a buffer equals both a null and an empty text, so a caller need not care which
// of the two it has. The prefix case has one letter more on one side, which catches a comparison
// that stops at the end of the shorter text.
TEST(NameString, EqualsIgnoresLetterCase)
{
    struct Case {
        const char* name;
        QString held;      // null: no buffer
        QString other;
        bool equal;
    };
    const Case cases[] = {
        {"same_text", QStringLiteral("\\Pic\\A.JPG"), QStringLiteral("\\Pic\\A.JPG"), true},
        {"other_case", QStringLiteral("\\Pic\\A.JPG"), QStringLiteral("\\pic\\a.jpg"), true},
        {"korean_path", QStringLiteral("\\그림파일\\A.jpg"), QStringLiteral("\\그림파일\\a.JPG"), true},
        {"different", QStringLiteral("\\Pic\\A.JPG"), QStringLiteral("\\Pic\\B.JPG"), false},
        {"prefix_only", QStringLiteral("\\Pic\\A.JPG"), QStringLiteral("\\Pic\\A.JPGX"), false},
        {"no_buffer_missing_text", QString(), QString(), true},
        {"no_buffer_empty_text", QString(), QStringLiteral(""), true},
        {"no_buffer_some_text", QString(), QStringLiteral("a"), false},
    };
    for (const Case& c : cases) {
        CNameString name(c.held);
        EXPECT_EQ(name.Equals(c.other), c.equal) << c.name;
    }
}

// --- built-in pictures -----------------------------------------------------

struct BuiltinCase {
    // Numbers in the bitmap table and in the icon table are looked up in separate sets, so an id
    // has a meaning only together with the function it is passed to.
    int id;
    QSize size;
};

// The automatic key colour is that of the top-left pixel. Counting the pixels of any other colour
// shows how much would be drawn: a 150 x 40 bitmap has 6000 pixels and must keep more than 2000, a
// 24 x 24 one more than 192. A picture that was all surround would keep none.
TEST(BuiltinPictures, EveryBitmapHasItsSizeAndAKeyColouredSurround)
{
    const BuiltinCase bitmaps[] = {
        {143, {150, 40}}, {219, {70, 30}}, {220, {70, 30}}, {221, {70, 30}}, {222, {70, 30}},
        {224, {70, 30}},  {230, {70, 30}}, {223, {24, 24}}, {225, {24, 24}}, {226, {24, 24}},
        {227, {24, 24}},  {228, {24, 24}}, {229, {24, 24}}, {250, {24, 24}}, {197, {64, 64}},
    };
    for (const BuiltinCase& c : bitmaps) {
        const QImage bitmap = BuiltinBitmap(c.id);
        ASSERT_FALSE(bitmap.isNull()) << c.id;
        EXPECT_EQ(bitmap.size(), c.size) << c.id;
        EXPECT_FALSE(bitmap.hasAlphaChannel()) << c.id;
        // The automatic key colour leaves the surround out and keeps most
        // of the picture.
        const QRgb key = bitmap.pixel(0, 0);
        int kept = 0;
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                kept += bitmap.pixel(x, y) != key;
        EXPECT_GT(kept, bitmap.width() * bitmap.height() / 3) << c.id;
    }
}

TEST(BuiltinPictures, TheAutomaticKeyColourLeavesOutOnlyTheSurround)
{
    // Every pixel of the top-left pixel's colour must reach the edge through
    // pixels of that colour; one enclosed by the shape (white in a caption
    // on a white surround, say) would show the menu background through it.
    for (const int id : {143, 197, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 250}) {
        const QImage bitmap = BuiltinBitmap(id);
        ASSERT_FALSE(bitmap.isNull()) << id;
        const QRgb key = bitmap.pixel(0, 0);
        // One mark for each pixel, row by row, so the pixel (x, y) is at y * width + x. The fill
        // starts from all four edges and spreads through pixels of the key colour.
        std::vector<bool> reachedAt(size_t(bitmap.width() * bitmap.height()), false);
        const auto reached = [&](QPoint p) { return reachedAt[size_t(p.y() * bitmap.width() + p.x())]; };
        std::vector<QPoint> todo;
        for (int x = 0; x < bitmap.width(); ++x)
            todo.insert(todo.end(), {QPoint(x, 0), QPoint(x, bitmap.height() - 1)});
        for (int y = 0; y < bitmap.height(); ++y)
            todo.insert(todo.end(), {QPoint(0, y), QPoint(bitmap.width() - 1, y)});
        // An explicit stack takes the place of recursion, whose depth would grow with the area. It
        // empties in the end because a pixel is marked once at most and only a newly marked one
        // adds its neighbours; corner points entered twice are dropped the second time.
        while (!todo.empty()) {
            const QPoint p = todo.back();
            todo.pop_back();
            // The bounds test has to come first: reached indexes the marks with the point, and a
            // neighbour pushed from an edge pixel may lie outside the picture.
            if (!bitmap.rect().contains(p) || reached(p) || bitmap.pixel(p) != key)
                continue;
            reachedAt[size_t(p.y() * bitmap.width() + p.x())] = true;
            // Only the four straight neighbours are followed. Key-coloured pixels joined to the
            // surround just by a corner therefore count as enclosed.
            todo.insert(todo.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
        }
        int enclosed = 0;
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                enclosed += bitmap.pixel(x, y) == key && !reached(QPoint(x, y));
        // What is left has the key colour but no way out to an edge. Even one such pixel is a hole
        // in the shape when the picture is drawn with its key colour.
        EXPECT_EQ(enclosed, 0) << id;
    }
}

TEST(BuiltinPictures, PicturesDialogsShowAsTheyStandHaveNoKeyMagenta)
{
    // The about page shows the logo and the GPS time window the radar
    // without any key colour: a magenta surround would show there.
    for (const int id : {143, 197}) {
        const QImage bitmap = BuiltinBitmap(id);
        int magenta = 0;
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                magenta += bitmap.pixel(x, y) == qRgb(255, 0, 255);
        EXPECT_EQ(magenta, 0) << id;
    }
    EXPECT_EQ(BuiltinBitmap(143).pixel(0, 0), qRgb(255, 255, 255));
}

// Icons carry their transparency in an alpha channel, where the bitmaps above are opaque and rely
// on a key colour. Comparing the paired icons pixel by pixel catches two ids that lead to the same
// picture by mistake.
TEST(BuiltinPictures, EveryIconHasItsSizeAndTransparency)
{
    const BuiltinCase icons[] = {
        {139, {24, 24}}, {141, {24, 24}}, {142, {24, 24}}, {148, {16, 16}}, {149, {16, 16}},
        {153, {32, 32}}, {182, {32, 32}}, {190, {32, 32}}, {191, {32, 32}}, {193, {32, 32}},
        {194, {32, 32}}, {198, {24, 24}}, {205, {24, 24}}, {206, {24, 24}}, {212, {32, 32}},
    };
    for (const BuiltinCase& c : icons) {
        const QImage icon = BuiltinIcon(c.id);
        ASSERT_FALSE(icon.isNull()) << c.id;
        EXPECT_EQ(icon.size(), c.size) << c.id;
        EXPECT_TRUE(icon.hasAlphaChannel()) << c.id;
    }
    // Enabled and greyed arrows, and the two check marks, differ.
    EXPECT_NE(BuiltinIcon(190), BuiltinIcon(194));
    EXPECT_NE(BuiltinIcon(191), BuiltinIcon(193));
    EXPECT_NE(BuiltinIcon(148), BuiltinIcon(149));
}

// 144 and 200 lie between ids that are in use, so a lookup that rounded to a neighbour or used
// only a range check would be caught. A null picture is the answer for an unknown id. The last two
// checks ask for a bitmap's id as an icon and an icon's id as a bitmap.
TEST(BuiltinPictures, UnknownIdsGiveNullPictures)
{
    for (int id : {0, -1, 65535, 144, 200}) {
        EXPECT_TRUE(BuiltinBitmap(id).isNull()) << id;
        EXPECT_TRUE(BuiltinIcon(id).isNull()) << id;
    }
    // Bitmaps and icons are separate sets.
    EXPECT_TRUE(BuiltinIcon(143).isNull());
    EXPECT_TRUE(BuiltinBitmap(142).isNull());
}

} // namespace

// --- the picture cache -----------------------------------------------------

namespace {

// A device whose pictures last changed an hour ago, as a skin's do.
class PictureCacheTest : public ::testing::Test {
protected:
    // Encodes, writes and then moves the modification time back an hour, because the cache does
    // not keep a picture that has only just changed. The file is opened for reading and writing so
    // that its content stays; opening it for writing alone would cut it to nothing.
    void Write(const QString& path, const QImage& image)
    {
        device.write(path, Encode(image, "PNG"));
        QFile file(device.host(path));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    QString Folder() const { return device.root() + QStringLiteral("/cache/pictures"); }
    // Entries are written once the event loop is back.
    QStringList Entries() const
    {
        // Sending the posted events here stands in for the return to the event loop, so waiting
        // entries reach the disk before the folder is listed. A test that wants to see an entry
        // while it is still waiting must not call this first.
        QCoreApplication::sendPostedEvents();
        return QDir(Folder()).entryList({QStringLiteral("*.pic")}, QDir::Files);
    }
    // Looks in the cache and does not decode, so nothing found means there is no usable entry for
    // this file at this target size. A file that cannot be opened gives the same answer.
    std::optional<QImage> Cached(const QString& path, QSize maxSize = kScreen)
    {
        QCoreApplication::sendPostedEvents();
        const auto file = platform::fs::OpenForReading(path);
        return file ? platform::FindCachedPicture(*file, maxSize) : std::nullopt;
    }
    // The normal way in, which may read from the cache or decode and leave an entry behind. A file
    // that opens but does not decode gives a null picture.
    QImage Decoded(const QString& path, QSize maxSize = kScreen)
    {
        BitmapSlot slot;
        EXPECT_TRUE(DecodePicture(maxSize, slot, path));
        return slot ? *slot : QImage();
    }

    TempDevice device;
    const QString path = QStringLiteral("\\Skin\\a.png");
};

} // namespace

// Follows a picture through its whole round: no entry at first, a decode that leaves one, a direct
// look in the cache, and a second decode that gives equal pixels and adds nothing. The last count
// would be 2 if the picture read back were stored again.
TEST_F(PictureCacheTest, PictureShownBeforeIsReadBackAsItWasDecoded)
{
    const QImage picture = Gradient({90, 60});
    Write(path, picture);
    EXPECT_FALSE(Cached(path));
    const QImage first = Decoded(path);
    EXPECT_EQ(first, picture.convertToFormat(QImage::Format_RGB32));
    ASSERT_EQ(Entries().size(), 1);
    const std::optional<QImage> cached = Cached(path);
    ASSERT_TRUE(cached);
    EXPECT_EQ(*cached, first);
    EXPECT_EQ(Decoded(path), first);
    EXPECT_EQ(Entries().size(), 1) << "read back, not kept twice";
}

// A screen-sized entry is read into memory committed in one step: the
// picture must be an ordinary one that copies, paints and outlives the
// entry it was read from.
TEST_F(PictureCacheTest, ScreenSizedPictureReadBackBehavesAsAnyPicture)
{
    const QImage picture = Gradient(kScreen);
    Write(path, picture);
    const QImage first = Decoded(path);
    ASSERT_EQ(Entries().size(), 1);
    std::optional<QImage> cached = Cached(path);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->format(), QImage::Format_RGB32);
    // Rows must follow each other without gaps, 800 x 4 = 3200 bytes apart.
    EXPECT_EQ(cached->bytesPerLine(), qsizetype(kScreen.width()) * 4);
    EXPECT_EQ(*cached, first);

    // The folder goes before the pixels are used, so the picture may not depend on its entry still
    // being there.
    QDir(Folder()).removeRecursively();
    // QImage copies share their pixels until one of them is changed. Painting on the other must
    // therefore make it take pixels of its own first; if memory supplied from outside were not
    // handled that way, the red square would show up in both.
    const QImage kept = *cached;
    {
        QPainter painter(&*cached);
        painter.fillRect(QRect(0, 0, 10, 10), Qt::red);
    }
    EXPECT_EQ(kept, first) << "painting one copy leaves the other alone";
    EXPECT_EQ(cached->pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(cached->pixelColor(kScreen.width() - 1, kScreen.height() - 1),
              first.pixelColor(kScreen.width() - 1, kScreen.height() - 1));
    cached.reset();
    EXPECT_EQ(kept, first) << "the copy outlives the picture it was taken from";
}

// Written directly and not through Write, so the modification time is now. The picture still
// decodes as usual, and only the storing is left out: a file still being changed could otherwise
// leave an outdated entry behind.
TEST_F(PictureCacheTest, PictureChangedJustNowIsNotKept)
{
    device.write(path, Encode(Solid({8, 8}, Qt::red), "PNG"));
    EXPECT_EQ(Decoded(path).pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_TRUE(Entries().isEmpty());
}

// Setting a file's modification time is possible for a program, but the change time is set by the
// system at each write. It therefore gives away a replaced file even when size and modification
// time look alike.
TEST_F(PictureCacheTest, ChangedPictureIsDecodedAfresh)
{
    Write(path, Solid({8, 8}, Qt::red));
    EXPECT_EQ(Decoded(path).pixel(1, 1), qRgb(255, 0, 0));
    // The same size and the same modification time: only the change time
    // tells the new content apart.
    Write(path, Solid({8, 8}, Qt::blue));
    EXPECT_FALSE(Cached(path));
    EXPECT_EQ(Decoded(path).pixel(1, 1), qRgb(0, 0, 255));
}

// The target size is part of what an entry is kept under. 100 x 80 fits the screen and stays as it
// is, while a target of 50 x 50 halves it to 50 x 40. Sharing one entry would show one of the two
// users a picture of the wrong size.
TEST_F(PictureCacheTest, EachTargetSizeHasItsOwnEntry)
{
    Write(path, Gradient({100, 80}));
    EXPECT_EQ(Decoded(path).size(), QSize(100, 80));
    EXPECT_EQ(Decoded(path, QSize(50, 50)).size(), QSize(50, 40));
    EXPECT_EQ(Entries().size(), 2);
    ASSERT_TRUE(Cached(path, QSize(50, 50)));
    EXPECT_EQ(Cached(path, QSize(50, 50))->size(), QSize(50, 40));
}

// Each damage is done to a fresh, good entry. The cache must then find nothing, and a decode must
// fall back on the picture file and give the right pixels. The offsets follow the entry's layout:
// magic first, width from byte 12, height after it, pixel format at 20 and the key further on, so
// a change of layout means changing them too.
TEST_F(PictureCacheTest, DamagedEntriesAreIgnored)
{
    const QImage picture = Gradient({40, 30});
    const struct {
        const char* name;
        std::function<void(QByteArray&)> damage;
    } damages[] = {
        {"empty", [](QByteArray& b) { b.clear(); }},
        {"cut in the header", [](QByteArray& b) { b.truncate(12); }},
        {"last byte missing", [](QByteArray& b) { b.chop(1); }},
        {"a byte too many", [](QByteArray& b) { b.append('x'); }},
        {"magic changed", [](QByteArray& b) { b[0] = 'X'; }},
        {"key changed", [](QByteArray& b) { b[40] = char(b[40] ^ 1); }},
        {"width changed", [](QByteArray& b) { b[12] = char(b[12] + 1); }},
        {"unknown pixel format", [](QByteArray& b) { b[20] = char(7); }},
        {"opaque picture read as prepared", [](QByteArray& b) { b[20] = char(1); }},
        {"a pixel changed", [](QByteArray& b) { b[b.size() - 7] = char(b[b.size() - 7] ^ 0x10); }},
        {"huge size claimed", [](QByteArray& b) { b[14] = char(0x7f); b[18] = char(0x7f); }},
    };
    Write(path, picture);
    const QImage expected = Decoded(path);
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        // The entry damaged in the round before is removed first, so the decode has to make a new
        // one and the rounds do not affect each other.
        QDir(Folder()).removeRecursively();
        Decoded(path);
        ASSERT_EQ(Entries().size(), 1);
        QFile entry(Folder() + QLatin1Char('/') + Entries().first());
        ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
        QByteArray bytes = entry.readAll();
        entry.close();
        d.damage(bytes);
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly | QIODevice::Truncate));
        entry.write(bytes);
        entry.close();
        EXPECT_FALSE(Cached(path));
        EXPECT_EQ(Decoded(path), expected) << "decoded from the picture itself";
    }
}

// Entries hold pixels as this machine's decoder made them: another kind of
// machine (byte order, word size, processor) or another Qt must look
// elsewhere, even for the very same picture file on a card moved across.
TEST_F(PictureCacheTest, EntriesAreNamedByTheMachineAndDecoderThatMadeThem)
{
    Write(path, Gradient({40, 30}));
    Decoded(path);
    ASSERT_EQ(Entries().size(), 1);
    const auto opened = platform::fs::OpenForReading(path);
    ASSERT_TRUE(opened);
    // Keys are made from an opened file, not from a path. The prepared key also takes the use, so
    // a button's part and the whole picture from one file are kept apart.
    const QByteArray key = platform::PictureCacheKey(*opened, kScreen);
    const QByteArray prepared = platform::PreparedPictureCacheKey(*opened, kScreen, "button");
    for (const QByteArray& part : {QSysInfo::buildAbi().toLatin1(), QByteArray("qt") + qVersion(), QByteArray(" decoder ")}) {
        EXPECT_TRUE(key.contains(part)) << part.constData() << " missing from " << key.constData();
        EXPECT_TRUE(prepared.contains(part)) << part.constData() << " missing from " << prepared.constData();
    }
    QFile entry(Folder() + QLatin1Char('/') + Entries().first());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    // The whole key is stored inside the entry, so a reader can compare it with the one it is
    // looking for and need not rely on the file name alone.
    EXPECT_TRUE(entry.readAll().contains(key)) << "the entry holds the whole name it is kept under";
}

// Three pictures of the same size and content but with different paths give three entries of equal
// length, so limits can be stated as multiples of one entry.
TEST_F(PictureCacheTest, LeastRecentlyUsedEntriesGoFirst)
{
    const QStringList names = {QStringLiteral("\\1.png"), QStringLiteral("\\2.png"), QStringLiteral("\\3.png")};
    QStringList entries; // the entry of each picture
    for (const QString& name : names) {
        Write(name, Gradient({64, 64}));
        const QStringList before = Entries();
        Decoded(name);
        // The entry's file name is not predicted but found: it is the one that was not in the
        // folder before this decode.
        for (const QString& entry : Entries())
            if (!before.contains(entry))
                entries << entry;
    }
    ASSERT_EQ(entries.size(), 3);
    // Ages far apart keep the order clear even where file times are coarse. Going by these times
    // alone, the first entry would be removed first.
    const int agesSeconds[] = {300, 200, 100};
    for (int i = 0; i < 3; ++i) {
        QFile entry(Folder() + QLatin1Char('/') + entries[i]);
        ASSERT_TRUE(entry.open(QIODevice::ReadWrite));
        ASSERT_TRUE(entry.setFileTime(QDateTime::currentDateTime().addSecs(-agesSeconds[i]), QFileDevice::FileModificationTime));
    }
    // Finding the first entry counts as a use and makes it the newest, so the order of removal
    // becomes second, third, first. The trims below follow it: a limit of two entries drops the
    // second, and a limit of one leaves just the first.
    ASSERT_TRUE(Cached(names[0])) << "the oldest, used again";
    const qint64 entryBytes = QFileInfo(Folder() + QLatin1Char('/') + entries[0]).size();
    platform::TrimPictureCache(entryBytes * 3);
    EXPECT_EQ(Entries().size(), 3) << "within the limit nothing goes";
    platform::TrimPictureCache(entryBytes * 2);
    EXPECT_EQ(Entries().size(), 2);
    EXPECT_FALSE(Entries().contains(entries[1])) << "the least recently used";
    platform::TrimPictureCache(entryBytes);
    EXPECT_EQ(Entries(), QStringList{entries[0]});
    platform::TrimPictureCache(0);
    EXPECT_TRUE(Entries().isEmpty());
    EXPECT_EQ(Decoded(names[0]).size(), QSize(64, 64)) << "an empty cache only costs a decode";
}

// Built-in pictures have no file time to go by, so the name alone identifies them, and no resource
// of that name need exist for the test. The last step offers the same pixels in a format with
// alpha, which must be turned down without an error: the count stays at 1.
TEST_F(PictureCacheTest, BuiltInPicturesAreKeptByName)
{
    const QImage picture = Gradient({24, 24});
    EXPECT_FALSE(platform::FindCachedBuiltin(QStringLiteral(":/pictures/a.png")));
    platform::CacheBuiltin(QStringLiteral(":/pictures/a.png"), picture);
    EXPECT_EQ(Entries().size(), 1);
    const std::optional<QImage> cached = platform::FindCachedBuiltin(QStringLiteral(":/pictures/a.png"));
    ASSERT_TRUE(cached);
    EXPECT_EQ(*cached, picture);
    EXPECT_FALSE(platform::FindCachedBuiltin(QStringLiteral(":/pictures/b.png")));
    // Only opaque screen-format pictures are kept.
    platform::CacheBuiltin(QStringLiteral(":/pictures/c.png"), picture.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(Entries().size(), 1);
}

// A button's part of a picture is kept apart from the whole picture, for
// each button size and key colour, and read back as it was prepared.
TEST_F(PictureCacheTest, ButtonPartsAreReadBackAsPrepared)
{
    QImage picture = Gradient({90, 60});
    {
        QPainter painter(&picture);
        // A white block over the top-left corner gives both kinds of key something to leave out:
        // the explicit key FFFFFF, and the automatic one that takes the top-left pixel's colour.
        painter.fillRect(QRect(0, 0, 30, 20), Qt::white);
    }
    Write(path, picture);
    const QImage whole = Decoded(path);
    const struct {
        QSize button;
        quint32 key;
    } uses[] = {
        {{40, 30}, AutoKeyColour}, {{40, 30}, 0xFFFFFF}, {{120, 80}, AutoKeyColour}, {{90, 60}, 0x123456},
    };
    const PictureFile file{path, kScreen};
    // Starts at 1, for the whole picture's entry left by the decode above. Each use below must add
    // exactly one, as it differs from the others in button size or key colour.
    int entries = Entries().size();
    for (const auto& use : uses) {
        SCOPED_TRACE(testing::Message() << use.button.width() << "x" << use.button.height() << " key " << use.key);
        // The expected part is prepared from the decoded picture in memory, without the cache, so
        // it is an independent measure for both the first answer and the ones read back.
        const ButtonPicture expected = PrepareForButton(whole, use.key, use.button);
        const std::optional<ButtonPicture> first = PrepareFileForButton(file, use.key, use.button);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->image, expected.image);
        EXPECT_EQ(first->offset, expected.offset);
        EXPECT_EQ(Entries().size(), ++entries) << "an entry of its own";
        const auto opened = platform::fs::OpenForReading(path);
        ASSERT_TRUE(opened);
        // This has to match, letter for letter, the name PrepareFileForButton stores the part
        // under: sizes in decimal and the key colour in hexadecimal without leading zeros, for
        // example "button 40x30 key ffffff". A different spelling finds no entry.
        const QByteArray name = "button " + QByteArray::number(use.button.width()) + "x"
                                + QByteArray::number(use.button.height()) + " key " + QByteArray::number(use.key, 16);
        const std::optional<platform::PreparedPicture> cached = platform::FindCachedPrepared(*opened, kScreen, name);
        ASSERT_TRUE(cached) << "read back without decoding";
        EXPECT_EQ(cached->image.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(cached->image, expected.image);
        EXPECT_EQ(cached->offset, expected.offset);
        const std::optional<ButtonPicture> again = PrepareFileForButton(file, use.key, use.button);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->image, expected.image);
        EXPECT_EQ(Entries().size(), entries);
    }
    EXPECT_EQ(Cached(path), whole) << "the whole picture's entry is still the whole picture";

    // As with DecodePicture, two failures are told apart. A file that cannot be opened gives no
    // result at all, and one that opens but does not decode gives a result holding a null picture.
    EXPECT_FALSE(PrepareFileForButton(PictureFile{QStringLiteral("\\Skin\\missing.png"), kScreen}, 0, {40, 30}))
        << "a file that cannot be opened";
    device.write(QStringLiteral("\\Skin\\junk.png"), QByteArray("not a picture"));
    const std::optional<ButtonPicture> junk = PrepareFileForButton(PictureFile{QStringLiteral("\\Skin\\junk.png"), kScreen}, 0, {40, 30});
    ASSERT_TRUE(junk) << "opened, so no built-in picture stands in";
    EXPECT_TRUE(junk->image.isNull());
}

// Preparing from a file leaves one entry, the 40 x 30 part, and not the 300 x 200 picture it was
// cut from. The two extra outputs tell the button that it may drop its picture, and the key it can
// use to get it back later.
TEST_F(PictureCacheTest, PictureDecodedForAButtonIsKeptOnlyAsTheButtonsPart)
{
    Write(path, Gradient({300, 200}));
    bool inCache = false;
    QByteArray key;
    const std::optional<ButtonPicture> first = PrepareFileForButton(PictureFile{path, kScreen}, 0, {40, 30}, &inCache, &key);
    ASSERT_TRUE(first);
    EXPECT_TRUE(inCache) << "to be kept, so the button may let go of it";
    EXPECT_EQ(first->image.size(), QSize(40, 30));
    // This has to come before the call to Entries, which sends the posted events and so writes the
    // entry. Up to then the part is waiting in memory and must be found there, or a button that
    // let go of its picture would have nothing to draw.
    const std::optional<ButtonPicture> waiting = ReadBackButtonPicture(key);
    ASSERT_TRUE(waiting) << "read back before its entry is written";
    EXPECT_EQ(waiting->image, first->image);
    EXPECT_EQ(Entries().size(), 1);
    EXPECT_FALSE(Cached(path)) << "the whole picture is not kept";
    inCache = false;
    ASSERT_TRUE(PrepareFileForButton(PictureFile{path, kScreen}, 0, {40, 30}, &inCache));
    EXPECT_TRUE(inCache);
    ASSERT_TRUE(ReadBackButtonPicture(key)) << "read back from its entry";
    EXPECT_EQ(ReadBackButtonPicture(key)->image, first->image);
}

// A picture changed a moment ago is not kept: the button and the menu hold
// what they decoded from it.
TEST_F(PictureCacheTest, PictureChangedAMomentAgoIsNotSaidToBeKept)
{
    const QString fresh = QStringLiteral("\\Skin\\fresh.png");
    device.write(fresh, Encode(Gradient({300, 200}), "PNG"));
    // Both outputs start with the wrong values, so the checks show that the call itself sets them
    // to false and empty. A key left over from an earlier picture would make the button read back
    // the wrong one.
    bool inCache = true;
    QByteArray key = "stale";
    ASSERT_TRUE(PrepareFileForButton(PictureFile{fresh, kScreen}, 0, {40, 30}, &inCache, &key));
    EXPECT_FALSE(inCache);
    EXPECT_TRUE(key.isEmpty());
    BitmapSlot slot;
    key = "stale";
    ASSERT_TRUE(DecodePicture(kScreen, slot, fresh, &key));
    EXPECT_TRUE(key.isEmpty());
    EXPECT_TRUE(Entries().isEmpty());
    Write(path, Gradient({300, 200}));
    ASSERT_TRUE(DecodePicture(kScreen, slot, path, &key));
    EXPECT_FALSE(key.isEmpty()) << "a settled picture is to be kept";
    // Looked up by key before any helper has sent the posted events, so the answer comes from what
    // is still waiting to be written.
    EXPECT_EQ(platform::FindCachedPictureByKey(key, kScreen), std::optional<QImage>(*slot)) << "found before its entry is written";
}

// --- reading an entry back or decoding its picture again --------------------

namespace {

// What of each file is in memory, told apart by kind: the cache's entries
// and the pictures. An empty answer stands for a kernel that cannot tell.
platform::ScopedBytesInMemory::Answer InMemory(std::optional<bool> entries, std::optional<bool> pictures)
{
    // The function is kept and called later, so it holds copies of both answers. It reports a file
    // as being in memory completely or not at all, by giving back the full length or 0.
    return [=](int fd, qint64 length) -> std::optional<qint64> {
        // Only a file descriptor is passed in, so the file's name is found through the link Linux
        // keeps for it under /proc. Cache entries are known by their .pic ending, and any other
        // file counts as a picture.
        const bool entry = QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget().endsWith(QLatin1String(".pic"));
        const std::optional<bool> held = entry ? entries : pictures;
        if (!held)
            return std::nullopt;
        return *held ? length : 0;
    };
}

} // namespace

// A screen's picture: its entry (1.5 MiB of pixels) is read back when it is
// in memory, and decoded again from its much smaller file when it would
// come from storage. The entry here holds other pixels than the file, so
// the picture shown tells which was used.
TEST_F(PictureCacheTest, ScreenPictureIsReadBackOnlyWhereThatCostsLessThanDecoding)
{
    // The file holds a gradient and the entry is plain red on purpose. The two sources can then be
    // told apart by colour, which would not be possible with a correct entry.
    const QImage picture = Gradient(kScreen).convertToFormat(QImage::Format_RGB32);
    const QImage kept = Solid(kScreen, Qt::red).convertToFormat(QImage::Format_RGB32);
    const struct {
        const char* name;
        std::optional<bool> entries, pictures;
        bool readBack;
    } cases[] = {
        {"after a boot: nothing in memory", false, false, false},
        {"the entry in memory", true, false, true},
        {"both in memory", true, true, true},
        {"only the picture file in memory", false, true, false},
        {"the kernel cannot tell", std::nullopt, std::nullopt, true},
    };
    // Each case gets a file of its own, so an entry left by an earlier case cannot answer for it.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = QStringLiteral("\\Skin\\screen%1.png").arg(n++);
        Write(file, picture);
        {
            const auto opened = platform::fs::OpenForReading(file);
            ASSERT_TRUE(opened);
            // The choice depends on the file being cheaper to read than the entry, so this is
            // checked first: 800 x 480 x 4 is 1,536,000 bytes, and the file has to stay below
            // seven eighths of that, 1,344,000.
            ASSERT_LT(opened->size(), qint64(kScreen.width()) * kScreen.height() * 4 * 7 / 8) << "a file smaller than its pixels";
            ASSERT_TRUE(platform::CachePicture(*opened, kScreen, kept));
        }
        const int entries = Entries().size();
        {
            // The made-up answer holds while this object lives, so it covers the one decode. The
            // block ends before the entry is looked at again under different conditions.
            platform::ScopedBytesInMemory memory(InMemory(c.entries, c.pictures));
            EXPECT_EQ(Decoded(file), c.readBack ? kept : picture);
        }
        EXPECT_EQ(Entries().size(), entries);
        // With everything said to be in memory the entry is read back whatever the case was.
        // Finding red shows that the decode from the file did not overwrite it with the gradient.
        platform::ScopedBytesInMemory memory(InMemory(true, true));
        EXPECT_EQ(Cached(file), std::optional<QImage>(kept)) << "the entry is left as it was, not written again";
    }
}

// With nothing in memory the first decode in the block goes to the picture file and leaves the
// existing entry alone. Once the folder is gone, the second finds no entry and has to store one.
// Passing over an entry because it is slow must therefore not be remembered as having one.
TEST_F(PictureCacheTest, EntryLeftOnStorageIsWrittenAgainOnceRemoved)
{
    Write(path, Gradient(kScreen));
    const QImage first = Decoded(path);
    ASSERT_EQ(Entries().size(), 1);
    {
        platform::ScopedBytesInMemory memory(InMemory(false, false));
        EXPECT_EQ(Decoded(path), first);
        QDir(Folder()).removeRecursively();
        EXPECT_EQ(Decoded(path), first);
    }
    ASSERT_EQ(Entries().size(), 1) << "kept again";
    platform::ScopedBytesInMemory memory(InMemory(true, true));
    EXPECT_EQ(Cached(path), std::optional<QImage>(first));
}

// A button's part is a small entry of a large picture: read back even after
// a boot, where decoding would read the whole picture file (noise, so that
// the file is large as a photo's is).
TEST_F(PictureCacheTest, ButtonPartIsReadBackAfterABootToo)
{
    QImage noise(kScreen, QImage::Format_RGB32);
    quint32 seed = 1;
    for (int y = 0; y < noise.height(); ++y) {
        // A simple generator with a fixed start, so the picture is the same on each run. Its
        // unsigned arithmetic wraps round at 32 bits, and the shift drops the 8 lowest bits, which
        // vary least, leaving 24 for the colour.
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, (seed = seed * 1664525u + 1013904223u) >> 8);
    }
    Write(path, noise);
    const QSize button(40, 30);
    // The name PrepareFileForButton uses for this size and key 0. The entry stored under it below
    // is found only if the two agree.
    const QByteArray use = "button 40x30 key 0";
    const QImage kept = Solid(button, Qt::red).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        const auto opened = platform::fs::OpenForReading(path);
        ASSERT_TRUE(opened);
        // A plain red part at offset (3, 4) could not come from the noise, so getting both back
        // proves that the entry was used. It has 40 x 30 x 4 = 4800 bytes of pixels, little to
        // read from storage beside the whole picture file.
        ASSERT_TRUE(platform::CachePrepared(*opened, kScreen, use, platform::PreparedPicture{kept, QPoint(3, 4)}));
    }
    ASSERT_EQ(Entries().size(), 1);
    platform::ScopedBytesInMemory memory(InMemory(false, false));
    const std::optional<ButtonPicture> part = PrepareFileForButton(PictureFile{path, kScreen}, 0, button);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->image, kept);
    EXPECT_EQ(part->offset, QPoint(3, 4));
}

// The kernel's own answer: a file just written is in memory.
TEST(BytesInMemory, FileJustWrittenIsInMemory)
{
    TempDevice device;
    const QByteArray bytes(100000, 'x');
    device.write(QStringLiteral("\\written.bin"), bytes);
    QFile file(device.host(QStringLiteral("\\written.bin")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(platform::BytesInMemory(file.handle(), bytes.size()), std::optional<qint64>(bytes.size()));
    EXPECT_EQ(platform::BytesInMemory(file.handle(), 0), std::optional<qint64>(0));
}
