// A button's part of its picture, decoded only as far as the button reaches:
// the same pixels as the whole picture decoded and cut, for every kind of
// PNG, and the same prepared button picture from a file.

#include "controls/KeyColour.h"
#include "controls/Picture.h"
#include "controls/PictureReader.h"

#include "TempDevice.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <png.h>

#include <vector>

namespace {

// The size limit handed to the readers. The 53 x 41 and 40 x 400 pictures below fit inside it and
// keep their size; the 900 x 500 one does not.
const QSize kScreen(800, 480);

// A PNG as libpng writes it, of every colour type, depth and interlacing,
// with samples that differ from pixel to pixel.
struct PngKind {
    // Goes only into failure messages, so that one loop over many kinds still tells which one
    // failed.
    const char* name;
    int colourType;
    int depth;
    bool interlaced = false;
    bool transparency = false; // a tRNS chunk: a palette's alphas, or one grey or RGB colour
};

// Samples per pixel, from which WritePng works out the length of a row. Grey and palette pictures
// fall to the default: one grey value or one index per pixel.
int Channels(int colourType)
{
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;
    }
}

// libpng calls this repeatedly as it produces the file, so each piece is appended. The pointer it
// reads back is the QByteArray that WritePng gave to png_set_write_fn.
void AppendToBuffer(png_structp png, png_bytep data, size_t length)
{
    static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

QByteArray WritePng(const PngKind& kind, QSize size)
{
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // png_create_write_struct got no error handler, so a libpng error jumps back here. The test is
    // then marked failed and the caller gets an empty array.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << kind.name << ": libpng could not write it";
        return QByteArray();
    }
    png_set_write_fn(png, &bytes, AppendToBuffer, nullptr);
    png_set_IHDR(png, info, png_uint_32(size.width()), png_uint_32(size.height()), kind.depth, kind.colourType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // One palette entry for each value an index of this depth can hold: 2 for 1 bit, 16 for 4
    // bits, 256 for 8. The random indexes written further down therefore always have an entry.
    const int levels = 1 << std::min(kind.depth, 8);
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
        // The casts keep the value modulo 256, so entry 7 gets red 259 - 256 = 3. As 37 is odd,
        // the red values of up to 256 entries all differ, and a wrong index shows as a wrong
        // colour.
        for (int i = 0; i < levels; ++i)
            palette.push_back(png_color{png_byte(i * 37), png_byte(255 - i * 11), png_byte(i * 101)});
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
        if (kind.transparency) {
            // Just over half the entries get an alpha: 129 of 256, rising from 0 to 128 * 255 /
            // 129 = 253. A PNG's palette entries without one are opaque, so both sorts occur in
            // one picture.
            for (int i = 0; i < levels / 2 + 1; ++i)
                alphas.push_back(png_byte(i * 255 / (levels / 2 + 1)));
            png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
        }
    } else if (kind.transparency) {
        // The members are index, red, green, blue and grey, so the same value serves grey and RGB
        // pictures. For 1-bit grey the sample 1 is white, and every white pixel becomes
        // transparent.
        png_color_16 colour{0, 1, 1, 1, 1};
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    // Writes the chunks that stand before the pixels, so the palette and the transparency have to
    // be set by now.
    png_write_info(png, info);
    const int channels = Channels(kind.colourType);
    // Rounded up to whole bytes, as PNG rows are. A 53-pixel row takes (53 + 7) / 8 = 7 bytes at 1
    // bit and (2544 + 7) / 8 = 318 bytes as 16-bit RGB.
    const size_t rowBytes = (size_t(size.width()) * channels * kind.depth + 7) / 8;
    std::vector<std::vector<png_byte>> rows(size_t(size.height()), std::vector<png_byte>(rowBytes));
    // A fixed seed gives the same bytes for the same kind and size on every run, so a failure can
    // be repeated. The top byte is used because the low bits of such a generator repeat after a
    // few steps.
    quint32 noise = 12345;
    for (auto& row : rows) {
        for (png_byte& byte : row) {
            noise = noise * 1664525u + 1013904223u;
            byte = png_byte(noise >> 24);
        }
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    // Takes all rows at once and, for an interlaced picture, makes the seven passes over them
    // itself.
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// UndecodableFilesGiveNoPart picks entry 13, the plain 8-bit RGB, by its position. An entry added
// before it changes what that test reads.
const PngKind kKinds[] = {
    {"grey 1-bit", PNG_COLOR_TYPE_GRAY, 1},
    {"grey 1-bit, one transparent", PNG_COLOR_TYPE_GRAY, 1, false, true},
    {"grey 4-bit", PNG_COLOR_TYPE_GRAY, 4},
    {"grey 8-bit", PNG_COLOR_TYPE_GRAY, 8},
    {"grey 8-bit, one transparent", PNG_COLOR_TYPE_GRAY, 8, false, true},
    {"grey 16-bit", PNG_COLOR_TYPE_GRAY, 16},
    {"grey 16-bit, one transparent", PNG_COLOR_TYPE_GRAY, 16, false, true},
    {"grey and alpha 8-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
    {"grey and alpha 16-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
    {"palette 1-bit", PNG_COLOR_TYPE_PALETTE, 1},
    {"palette 2-bit", PNG_COLOR_TYPE_PALETTE, 2},
    {"palette 8-bit", PNG_COLOR_TYPE_PALETTE, 8},
    {"palette 8-bit with alphas", PNG_COLOR_TYPE_PALETTE, 8, false, true},
    {"RGB 8-bit", PNG_COLOR_TYPE_RGB, 8},
    {"RGB 8-bit, one transparent", PNG_COLOR_TYPE_RGB, 8, false, true},
    {"RGB 16-bit", PNG_COLOR_TYPE_RGB, 16},
    // Not "RGB 16-bit, one transparent": Qt's reader writes three of the
    // four channels of such a picture's rows and leaves the last quarter of
    // each row as the allocation found it, so no two decodes agree.
    {"RGBA 8-bit", PNG_COLOR_TYPE_RGB_ALPHA, 8},
    {"RGBA 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16},
    {"interlaced RGB 8-bit", PNG_COLOR_TYPE_RGB, 8, true},
    {"interlaced palette 4-bit", PNG_COLOR_TYPE_PALETTE, 4, true},
    {"interlaced RGBA 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, true},
};

// Odd sizes, so that the rows end inside the converters' wide steps.
const QSize kPicture(53, 41);
// From a single pixel to parts that reach past the picture: 60 x 12 comes back as 53 x 12 and 70 x
// 50 as the whole 53 x 41. 53 x 40 stops one row short of the end.
const QSize kParts[] = {{1, 1}, {17, 9}, {53, 40}, {60, 12}, {20, 41}, {70, 50}};

// Pixel for pixel; the colour space a file names (kept by Qt's reader on
// the whole picture only) changes no pixel the screen shows.
::testing::AssertionResult SamePixels(const QImage& a, const QImage& b)
{
    // Two null images have equal size and format and so count as the same. Tests that need a
    // picture must check for null themselves.
    if (a.size() != b.size() || a.format() != b.format())
        return ::testing::AssertionFailure() << "sizes or formats differ";
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
        }
    }
    return ::testing::AssertionSuccess();
}

// The reference for the part reader: the whole picture decoded, then cut at its top left. Without
// the intersection, copy() would pad a part larger than the picture to the full size asked for. An
// undecodable file gives a null image.
QImage WholeCut(const QByteArray& bytes, QSize part)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    const QImage whole = ReadPicture(buffer, kScreen);
    return whole.copy(QRect(QPoint(0, 0), part) & whole.rect());
}

// Each call reads from a new buffer at position 0, so no read depends on where an earlier one
// stopped. The copy is there because QBuffer wants an array it may change.
PicturePart PartOf(const QByteArray& bytes, QSize part, QSize maxSize = kScreen)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return ReadPicturePart(buffer, maxSize, part);
}

TEST(ReadPicturePart, EveryKindOfPngGivesTheWholePicturesPixels)
{
    for (const PngKind& kind : kKinds) {
        const QByteArray bytes = WritePng(kind, kPicture);
        // Shows that the reference itself decodes before any part is compared with it.
        ASSERT_FALSE(WholeCut(bytes, kPicture).isNull()) << kind.name;
        for (QSize part : kParts) {
            const PicturePart read = PartOf(bytes, part);
            const QImage expected = WholeCut(bytes, part);
            SCOPED_TRACE(std::string(kind.name) + ", part " + std::to_string(part.width()) + "x"
                         + std::to_string(part.height()));
            EXPECT_EQ(read.pictureSize, kPicture);
            // Holds for the kinds with alpha as well: the part comes back in the opaque format
            // whatever the file holds.
            EXPECT_EQ(read.part.format(), QImage::Format_RGB32);
            EXPECT_EQ(read.part.size(), expected.size());
            EXPECT_TRUE(SamePixels(read.part, expected));
        }
    }
}

TEST(ReadPicturePart, OtherPicturesAndScaledOnesAreCutFromTheWholePicture)
{
    // A PNG larger than the screen is scaled whole; a BMP and a JPEG are
    // decoded whole.
    QImage photo(900, 500, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    for (const char* format : {"PNG", "BMP", "JPEG"}) {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        ASSERT_TRUE(photo.save(&out, format));
        QByteArray copy = bytes;
        QBuffer in(&copy);
        in.open(QIODevice::ReadOnly);
        // The reference is read from the saved bytes, not taken from photo, so JPEG losses and the
        // scaling to the screen are the same on both sides.
        const QImage whole = ReadPicture(in, kScreen);
        const PicturePart read = PartOf(bytes, QSize(100, 60));
        // For the picture scaled down this is the size after scaling, not the 900 x 500 in the
        // file.
        EXPECT_EQ(read.pictureSize, whole.size()) << format;
        EXPECT_TRUE(SamePixels(read.part, whole.copy(0, 0, 100, 60))) << format;
    }
}

TEST(ReadPicturePart, UndecodableFilesGiveNoPart)
{
    const QByteArray png = WritePng(kKinds[13], kPicture);
    // A PNG's signature and header chunk take 8 + 25 = 33 bytes. One cut ends right there, with
    // the size known but no pixels; the other ends 7 bytes into the next chunk, before its length
    // and type are complete.
    for (const QByteArray& bytes : {QByteArray("not a picture"), png.left(40), png.left(33)}) {
        const PicturePart read = PartOf(bytes, QSize(10, 10));
        EXPECT_TRUE(read.part.isNull());
        EXPECT_TRUE(WholeCut(bytes, QSize(10, 10)).isNull());
    }
}

TEST(ReadPicturePart, AFileCutShortBelowThePartStillGivesThePart)
{
    // The rows below the part are not read at all; the whole picture of
    // the same file does not decode.
    const PngKind kind{"RGB 8-bit", PNG_COLOR_TYPE_RGB, 8};
    const QSize tall(40, 400);
    const QByteArray bytes = WritePng(kind, tall);
    // Random samples hardly compress, so half the bytes hold roughly the first 200 of 400 rows,
    // far more than the 20 asked for.
    const QByteArray cut = bytes.left(bytes.size() / 2);
    // Rules out that the part below was cut from a whole decode of the same bytes.
    EXPECT_TRUE(WholeCut(cut, tall).isNull());
    const PicturePart read = PartOf(cut, QSize(40, 20));
    EXPECT_EQ(read.pictureSize, tall);
    EXPECT_TRUE(SamePixels(read.part, WholeCut(bytes, QSize(40, 20))));
}

TEST(ReadPicturePart, ThePictureCorpusGivesTheWholePicturesPixels)
{
    const QString shared = SharedTestData();
    if (shared.isEmpty())
        GTEST_SKIP() << "shared test data not found";
    int compared = 0;
    for (const char* folder : {"valid", "corrupt"}) {
        const QDir dir(shared + QStringLiteral("/pictures/") + QLatin1String(folder));
        for (const QString& name : dir.entryList({"*.png"}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            for (QSize part : {QSize(1, 1), QSize(7, 5), QSize(32, 31)}) {
                const QImage expected = WholeCut(bytes, part);
                // A damaged file may decode as far as the part reaches.
                if (expected.isNull())
                    continue;
                EXPECT_TRUE(SamePixels(PartOf(bytes, part).part, expected)) << folder << "/" << name.toStdString();
                ++compared;
            }
        }
    }
    // Guards against passing with nothing compared, as when the folders are empty or nothing
    // decodes. With three parts per file, more than 20 takes at least seven decodable pictures.
    EXPECT_GT(compared, 20);
}

TEST(PrepareFileForButton, ThePartDecodedAloneIsPreparedAsTheWholePictureWas)
{
    TempDevice device;
    // The sizes set picture against button: larger both ways, wider but 10 rows shorter, and
    // smaller both ways.
    struct Case {
        const char* name;
        QSize picture, button;
        quint32 keyColour;
    } cases[] = {
        {"a larger picture, its own top-left colour left out", {300, 200}, {120, 50}, AutoKeyColour},
        {"a larger picture, a named colour left out", {300, 200}, {120, 50}, 0x000000},
        {"a picture wider than the button, lower", {300, 40}, {120, 50}, AutoKeyColour},
        {"a smaller picture, centred", {40, 30}, {120, 50}, AutoKeyColour},
    };
    // With four colours, the colour of the top-left pixel returns in about a quarter of the
    // others, so leaving it out changes pixels all over the picture.
    const PngKind palette{"palette 2-bit", PNG_COLOR_TYPE_PALETTE, 2};
    int n = 0;
    for (const Case& c : cases) {
        const QByteArray bytes = WritePng(palette, c.picture);
        // A new path for each case, up1 to up4, because three of them share button size and key
        // colour and must not meet each other's results.
        const QString path = QStringLiteral("\\Skin\\up%1.png").arg(++n);
        device.write(path, bytes);
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        const ButtonPicture expected = PrepareForButton(ReadPicture(buffer, kScreen), c.keyColour, c.button);
        const std::optional<ButtonPicture> prepared =
            PrepareFileForButton(PictureFile{path, kScreen}, c.keyColour, c.button);
        ASSERT_TRUE(prepared) << c.name;
        EXPECT_EQ(prepared->offset, expected.offset) << c.name;
        EXPECT_TRUE(SamePixels(prepared->image, expected.image)) << c.name;
    }
}

} // namespace

namespace {

TEST(PrepareFilesForButtons, EachButtonGetsWhatItsFileAlonePreparesForIt)
{
    // Buttons sharing a file with other sizes and key colours, a BMP (decoded
    // whole), a file that is missing and a button of no size, in one batch
    // and one by one in another device with the same files.
    const QByteArray png = WritePng({"palette 8-bit", PNG_COLOR_TYPE_PALETTE, 8}, QSize(200, 120));
    QImage bmpPicture(90, 70, QImage::Format_RGB32);
    // The request for plain.bmp names 0x1EC80A, the same three values from the top byte down as
    // blue, green, red: 0x1E is 30, 0xC8 is 200, 0x0A is 10.
    bmpPicture.fill(qRgb(10, 200, 30));
    QByteArray bmp;
    QBuffer out(&bmp);
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(bmpPicture.save(&out, "BMP"));
    // The checks at the end use positions in this list. Among the buttons sharing the PNG, one
    // reaches furthest right (150) and another furthest down (100), so no single request covers
    // what the others need.
    const std::vector<ButtonPictureRequest> requests = {
        {{QStringLiteral("\\Skin\\shared.png"), kScreen}, AutoKeyColour, {60, 30}},
        {{QStringLiteral("\\Skin\\plain.bmp"), kScreen}, 0x1EC80A, {50, 50}},
        {{QStringLiteral("\\Skin\\shared.png"), kScreen}, 0x000000, {150, 20}},
        {{QStringLiteral("\\Skin\\missing.png"), kScreen}, AutoKeyColour, {50, 50}},
        {{QStringLiteral("\\Skin\\shared.png"), kScreen}, AutoKeyColour, {10, 100}},
        {{QStringLiteral("\\Skin\\shared.png"), kScreen}, AutoKeyColour, {0, 0}},
    };
    std::vector<PreparedButtonPicture> together, alone;
    for (std::vector<PreparedButtonPicture>* results : {&together, &alone}) {
        // Made anew in each round: the picture cache lies inside the device, and entries left by
        // the first round would change inCache in the second.
        TempDevice device;
        device.write(QStringLiteral("\\Skin\\shared.png"), png);
        device.write(QStringLiteral("\\Skin\\plain.bmp"), bmp);
        if (results == &together) {
            *results = PrepareFilesForButtons(requests);
        } else {
            for (const ButtonPictureRequest& r : requests) {
                PreparedButtonPicture one;
                one.picture = PrepareFileForButton(r.file, r.keyColour, r.buttonSize, &one.inCache, &one.cacheKey);
                results->push_back(one);
            }
        }
    }
    ASSERT_EQ(together.size(), requests.size());
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE("button " + std::to_string(i));
        // Has to stop the test on a difference, since the lines below dereference both pictures
        // after checking only one.
        ASSERT_EQ(bool(together[i].picture), bool(alone[i].picture));
        EXPECT_EQ(together[i].inCache, alone[i].inCache);
        // The keys come from two devices, so only whether there is one is compared, not its value.
        EXPECT_EQ(together[i].cacheKey.isEmpty(), alone[i].cacheKey.isEmpty());
        if (together[i].picture) {
            EXPECT_EQ(together[i].picture->offset, alone[i].picture->offset);
            EXPECT_TRUE(SamePixels(together[i].picture->image, alone[i].picture->image));
        }
    }
    // A missing file and a button of no size end differently: the first gives no picture at all,
    // the second a picture whose image is null.
    EXPECT_FALSE(together[3].picture);
    EXPECT_TRUE(together[5].picture && together[5].picture->image.isNull());
    // Fixed sizes, since the comparison above would also pass if both ways were wrong alike. The
    // 200 x 120 picture is larger than either button, so each image fills its button exactly.
    EXPECT_EQ(together[0].picture->image.size(), QSize(60, 30));
    EXPECT_EQ(together[4].picture->image.size(), QSize(10, 100));
}

} // namespace
