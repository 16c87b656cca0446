/*
 * Decodes the top rows of a PNG through libpng and stops there, giving the pixel formats and
 * colours Qt's own PNG reader would give. PeekPngHeader lets a caller judge the file without
 * consuming it; ReadPngTopRows then reads the header again through libpng, has the transformations
 * and a short image set up, and reads rows straight into that image. A libpng error at any point
 * after the jump is set ends in an empty result, with the device left where reading stopped.
 */
#include "controls/PngTopRows.h"

#include <QIODevice>
#include <QSysInfo>

#include <png.h>

#include <algorithm>
#include <csetjmp>

namespace {

// Each byte goes through quint8, since a signed char above 0x7F would spread its sign over the
// upper bits. The bytes 00 00 03 20 give 800. The caller makes sure that four bytes exist from
// `at` on.
quint32 BigEndian32(const QByteArray& data, int at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | quint8(data[at + i]);
    return value;
}

// libpng expects the full length from each call, while a device may hand over less at a time,
// hence the loop. The end of the data counts as an error too: png_error does not return, so zero
// bytes cannot keep the loop spinning.
void ReadFromDevice(png_structp png, png_bytep data, size_t length)
{
    auto* device = static_cast<QIODevice*>(png_get_io_ptr(png));
    while (length > 0) {
        const qint64 got = device->read(reinterpret_cast<char*>(data), qint64(length));
        if (got <= 0)
            png_error(png, "read error");
        data += got;
        length -= size_t(got);
    }
}

// A failure ends the decoding quietly: the caller decodes the whole picture
// instead, which reports it as a picture that does not decode.
[[noreturn]] void StopDecoding(png_structp png, png_const_charp)
{
    // The 1 is what setjmp in ReadPngTopRows returns the second time, which takes its failure
    // branch.
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

struct ReadStruct {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // libpng accepts null pointers here, so this suits each early return, whichever of the two
    // structs exists by then.
    ~ReadStruct() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

bool Allocate(QImage& image, int width, int height, QImage::Format format)
{
    image = QImage(width, height, format);
    return !image.isNull();
}

constexpr bool kLittleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;

// The transformations and the image format Qt's PNG reader chooses for each
// kind of PNG, in the order it sets them (some after png_read_update_info,
// as it does), with an image of `height` rows. libpng errors leave through
// StopDecoding; nothing here holds an object that needs destroying then.
bool SetUpAsQtDoes(QImage& image, png_structp png, png_infop info, int height)
{
    png_uint_32 width = 0, fullHeight = 0;
    int depth = 0, colourType = 0;
    png_get_IHDR(png, info, &width, &fullHeight, &depth, &colourType, nullptr, nullptr, nullptr);
    png_set_interlace_handling(png);
    png_bytep transAlpha = nullptr;
    png_color_16p transColour = nullptr;
    int transCount = 0;
    png_colorp palette = nullptr;
    int paletteCount = 0;
    const bool hasTrans = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const int w = int(width);

    if (colourType == PNG_COLOR_TYPE_GRAY) {
        if (depth == 1 && png_get_channels(png, info) == 1) {
            // In the file a set bit is white; after the inversion 1 is black and 0 white, as the
            // colour table below has it. The transparent grey is still given in the file's own
            // values, so grey 0 clears entry 1 and grey 1 clears entry 0.
            png_set_invert_mono(png);
            png_read_update_info(png, info);
            if (!Allocate(image, w, height, QImage::Format_Mono))
                return false;
            image.setColorCount(2);
            image.setColor(1, qRgb(0, 0, 0));
            image.setColor(0, qRgb(255, 255, 255));
            if (png_get_tRNS(png, info, &transAlpha, &transCount, &transColour) && transColour) {
                if (transColour->gray == 0)
                    image.setColor(1, qRgba(0, 0, 0, 0));
                else if (transColour->gray == 1)
                    image.setColor(0, qRgba(255, 255, 255, 0));
            }
        } else if (depth == 16 && png_get_channels(png, info) == 1 && !hasTrans) {
            if (!Allocate(image, w, height, QImage::Format_Grayscale16))
                return false;
            png_read_update_info(png, info);
            // PNG stores 16-bit samples high byte first, while QImage wants them in the machine's
            // order.
            if (kLittleEndian)
                png_set_swap(png);
        } else if (depth == 16) {
            // Both ways lead to four 16-bit samples per pixel once grey becomes RGB: the filler
            // adds an opaque one, and expanding turns the transparent grey into alpha.
            if (!hasTrans)
                png_set_filler(png, 0xffff, PNG_FILLER_AFTER);
            else
                png_set_expand(png);
            png_set_gray_to_rgb(png);
            if (!Allocate(image, w, height, hasTrans ? QImage::Format_RGBA64 : QImage::Format_RGBX64))
                return false;
            png_read_update_info(png, info);
            if (kLittleEndian)
                png_set_swap(png);
        } else if (depth == 8 && !hasTrans) {
            png_set_expand(png);
            if (!Allocate(image, w, height, QImage::Format_Grayscale8))
                return false;
            png_read_update_info(png, info);
        } else {
            // Packing gives each sample a byte of its own but leaves its value alone, so the
            // colour table has to supply the actual grey.
            if (depth < 8)
                png_set_packing(png);
            const int colours = depth < 8 ? 1 << depth : 256;
            png_read_update_info(png, info);
            if (!Allocate(image, w, height, QImage::Format_Indexed8))
                return false;
            image.setColorCount(colours);
            for (int i = 0; i < colours; ++i) {
                // Spreads the greys evenly from 0 to 255: 2 bits make 4 colours, and i = 1 gives 1
                // * 255 / 3 = 85.
                const int c = i * 255 / (colours - 1);
                image.setColor(i, qRgba(c, c, c, 0xff));
            }
            if (png_get_tRNS(png, info, &transAlpha, &transCount, &transColour) && transColour
                && transColour->gray < colours)
                image.setColor(transColour->gray, 0);
        }
    } else if (colourType == PNG_COLOR_TYPE_PALETTE && png_get_PLTE(png, info, &palette, &paletteCount)
               && paletteCount <= 256) {
        // Indexes of 2 or 4 bits get a byte each, as Format_Indexed8 needs; single bits stay
        // packed for Format_Mono.
        if (depth != 1)
            png_set_packing(png);
        png_read_update_info(png, info);
        png_get_IHDR(png, info, &width, &fullHeight, &depth, &colourType, nullptr, nullptr, nullptr);
        const QImage::Format format = depth == 1 ? QImage::Format_Mono : QImage::Format_Indexed8;
        if (!Allocate(image, int(width), height, format))
            return false;
        png_get_PLTE(png, info, &palette, &paletteCount);
        image.setColorCount(format == QImage::Format_Mono ? 2 : paletteCount);
        int i = 0;
        // The file may list fewer alphas than colours. With 3 alphas for 16 colours this loop sets
        // entries 0 to 2, and the next one carries on from 3 with opaque entries.
        if (png_get_tRNS(png, info, &transAlpha, &transCount, &transColour) && transAlpha) {
            for (; i < transCount; ++i)
                image.setColor(i, qRgba(palette[i].red, palette[i].green, palette[i].blue, transAlpha[i]));
        }
        for (; i < paletteCount; ++i)
            image.setColor(i, qRgba(palette[i].red, palette[i].green, palette[i].blue, 0xff));
        if (kLittleEndian)
            png_set_bgr(png);
    } else if (depth == 16 && !(colourType & PNG_COLOR_MASK_PALETTE)) {
        QImage::Format format = QImage::Format_RGBA64;
        if (!(colourType & PNG_COLOR_MASK_ALPHA) && !hasTrans) {
            png_set_filler(png, 0xffff, PNG_FILLER_AFTER);
            format = QImage::Format_RGBX64;
        }
        if (!(colourType & PNG_COLOR_MASK_COLOR))
            png_set_gray_to_rgb(png);
        if (!Allocate(image, w, height, format))
            return false;
        png_read_update_info(png, info);
        if (kLittleEndian)
            png_set_swap(png);
    } else {
        if (depth == 16)
            png_set_strip_16(png);
        png_set_expand(png);
        if (colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
            png_set_gray_to_rgb(png);
        QImage::Format format = QImage::Format_ARGB32;
        if (!(colourType & PNG_COLOR_MASK_ALPHA) && !hasTrans) {
            // A 32-bit QImage pixel is the number 0xAARRGGBB, so its bytes run B, G, R, A on a
            // little-endian machine and A, R, G, B on a big-endian one. The side of the filler,
            // the alpha swap and the BGR order below all follow from that.
            png_set_filler(png, 0xff, kLittleEndian ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
            format = QImage::Format_RGB32;
        }
        if (!Allocate(image, w, height, format))
            return false;
        if (!kLittleEndian)
            png_set_swap_alpha(png);
        if (kLittleEndian)
            png_set_bgr(png);
        png_read_update_info(png, info);
    }
    return true;
}

// A palette index past the colour table reads as index 0, as Qt makes it.
void ClampPaletteIndexes(QImage& image, int width)
{
    const int colours = image.colorCount();
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            // With 200 colours, index 199 stays and 230 becomes 0.
            if (line[x] >= colours)
                line[x] = 0;
        }
    }
}

} // namespace

PngHeader PeekPngHeader(QIODevice& device)
{
    constexpr int kWidthAt = 16, kHeightAt = 20, kInterlaceAt = 28;
    const QByteArray head = device.peek(kInterlaceAt + 1);
    PngHeader header;
    // Eight signature bytes and a four-byte chunk length put the type at 12 and the width at 16.
    // The interlace byte at 28 is the last one needed, so 29 bytes must be there.
    if (head.size() <= kInterlaceAt || !head.startsWith("\x89PNG\r\n\x1A\n") || head.mid(12, 4) != "IHDR")
        return header;
    const quint32 width = BigEndian32(head, kWidthAt), height = BigEndian32(head, kHeightAt);
    // PNG allows sides up to 2^31 - 1, which also keeps the casts to int below from overflowing.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        return header;
    header.valid = true;
    header.size = QSize(int(width), int(height));
    header.interlaced = head[kInterlaceAt] != 0;
    return header;
}

std::optional<PngTopRows> ReadPngTopRows(QIODevice& device, int rows)
{
    // Everything that lives across the jump back from a libpng error is
    // made before it is set.
    ReadStruct read;
    QImage image;
    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
    if (rows <= 0)
        return std::nullopt;
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, StopDecoding, IgnoreWarning);
    if (!read.png)
        return std::nullopt;
    read.info = png_create_info_struct(read.png);
    if (!read.info)
        return std::nullopt;
    // Errors raised in the libpng calls below come back here, and returning runs the destructors
    // of read and image. An object with a destructor made further down would be jumped over.
    if (setjmp(png_jmpbuf(read.png)))
        return std::nullopt;
#if defined(PNG_SET_OPTION_SUPPORTED) && defined(PNG_MAXIMUM_INFLATE_WINDOW)
    // As Qt's reader: the pictures it accepts with a stream that reaches
    // too far back are accepted here too.
    png_set_option(read.png, PNG_MAXIMUM_INFLATE_WINDOW, PNG_OPTION_ON);
#endif
    png_set_read_fn(read.png, &device, ReadFromDevice);
    png_read_info(read.png, read.info);
    png_get_IHDR(read.png, read.info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    // An interlaced picture spreads each region over several passes, so its top rows are not
    // complete until nearly all the data is read.
    if (interlace != PNG_INTERLACE_NONE)
        return std::nullopt;
    // The smaller value is taken while both are unsigned; it is at most rows, so it fits an int.
    // Asking for 480 rows of a picture 300 high keeps 300.
    const int kept = int(std::min<png_uint_32>(png_uint_32(rows), height));
    if (!SetUpAsQtDoes(image, read.png, read.info, kept))
        return std::nullopt;
    // The row size counts the transformations set above. libpng writes that many bytes into each
    // scan line, so a longer row would run past the line.
    if (png_get_rowbytes(read.png, read.info) > size_t(image.bytesPerLine()))
        return std::nullopt;
    // Reading ends with the last kept row, without png_read_end, so damage further down the file
    // goes unnoticed.
    for (int y = 0; y < kept; ++y)
        png_read_row(read.png, image.scanLine(y), nullptr);
    if (colourType == PNG_COLOR_TYPE_PALETTE && image.format() == QImage::Format_Indexed8)
        ClampPaletteIndexes(image, int(width));
    // The size is the whole picture's, while the image holds just the kept rows.
    return PngTopRows{std::move(image), QSize(int(width), int(height))};
}
