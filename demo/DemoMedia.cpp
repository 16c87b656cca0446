#include "DemoMedia.h"

#include <QBuffer>
#include <QtEndian>
#include <QtMath>

namespace demo {

namespace {

// Little-endian writers for RIFF files.
void U32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void U16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void FourCc(QByteArray& out, const char* code)
{
    out.append(code, 4);
}

// A chunk: code, size, data, padded to an even length.
QByteArray Chunk(const char* code, const QByteArray& data)
{
    QByteArray out;
    FourCc(out, code);
    U32(out, quint32(data.size()));
    out += data;
    if (data.size() % 2)
        out.append('\0');
    return out;
}

QByteArray List(const char* type, const QByteArray& content)
{
    QByteArray data;
    FourCc(data, type);
    data += content;
    return Chunk("LIST", data);
}

} // namespace

QByteArray MotionJpegAvi(const QList<QImage>& frames, int fps)
{
    if (frames.isEmpty() || fps <= 0)
        return QByteArray();
    const quint32 width = quint32(frames.first().width()), height = quint32(frames.first().height());

    QList<QByteArray> jpegs;
    quint32 largest = 0;
    for (const QImage& frame : frames) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        frame.convertToFormat(QImage::Format_RGB888).save(&buffer, "JPG", 72);
        largest = std::max(largest, quint32(jpeg.size()));
        jpegs << jpeg;
    }
    const quint32 count = quint32(jpegs.size());

    QByteArray avih;
    U32(avih, 1000000u / quint32(fps)); // microseconds per frame
    U32(avih, largest * quint32(fps));  // maximum bytes per second
    U32(avih, 0);                       // padding granularity
    U32(avih, 0x10);                    // flags: has an index
    U32(avih, count);
    U32(avih, 0); // initial frames
    U32(avih, 1); // streams
    U32(avih, largest);
    U32(avih, width);
    U32(avih, height);
    for (int i = 0; i < 4; ++i)
        U32(avih, 0);

    QByteArray strh;
    FourCc(strh, "vids");
    FourCc(strh, "MJPG");
    U32(strh, 0);             // flags
    U16(strh, 0);             // priority
    U16(strh, 0);             // language
    U32(strh, 0);             // initial frames
    U32(strh, 1);             // scale
    U32(strh, quint32(fps));  // rate: frames per second = rate / scale
    U32(strh, 0);             // start
    U32(strh, count);         // length
    U32(strh, largest);       // suggested buffer size
    U32(strh, 0xFFFFFFFFu);   // quality: the default
    U32(strh, 0);             // sample size
    U16(strh, 0);
    U16(strh, 0);
    U16(strh, quint16(width));
    U16(strh, quint16(height));

    QByteArray strf; // the frame format
    U32(strf, 40);
    U32(strf, width);
    U32(strf, height);
    U16(strf, 1);  // planes
    U16(strf, 24); // bits per pixel
    FourCc(strf, "MJPG");
    U32(strf, width * height * 3);
    for (int i = 0; i < 4; ++i)
        U32(strf, 0);

    const QByteArray header = List("hdrl", Chunk("avih", avih) + List("strl", Chunk("strh", strh) + Chunk("strf", strf)));

    QByteArray movi, index;
    for (const QByteArray& jpeg : jpegs) {
        FourCc(index, "00dc");
        U32(index, 0x10);                        // a key frame
        U32(index, quint32(movi.size() + 4));    // from the "movi" code
        U32(index, quint32(jpeg.size()));
        movi += Chunk("00dc", jpeg);
    }

    QByteArray riff;
    FourCc(riff, "AVI ");
    riff += header + List("movi", movi) + Chunk("idx1", index);
    return Chunk("RIFF", riff);
}

QByteArray ToneWav(const QList<Note>& notes, int sampleRate)
{
    QByteArray samples;
    for (const Note& note : notes) {
        const int count = sampleRate * note.ms / 1000;
        const int fade = std::min(count / 4, sampleRate / 50);
        for (int i = 0; i < count; ++i) {
            double envelope = 1;
            if (i < fade)
                envelope = double(i) / fade;
            else if (i > count - fade * 3)
                envelope = double(count - i) / (fade * 3);
            const double t = double(i) / sampleRate;
            // A little overtone makes it sound like a chime, not a test tone.
            const double wave = note.hertz > 0
                                    ? 0.7 * std::sin(2 * M_PI * note.hertz * t) + 0.2 * std::sin(4 * M_PI * note.hertz * t)
                                    : 0;
            U16(samples, quint16(qint16(wave * envelope * 0.6 * 32767)));
        }
    }

    QByteArray format;
    U16(format, 1); // PCM
    U16(format, 1); // mono
    U32(format, quint32(sampleRate));
    U32(format, quint32(sampleRate * 2));
    U16(format, 2);  // bytes per sample frame
    U16(format, 16); // bits per sample

    QByteArray wave;
    FourCc(wave, "WAVE");
    wave += Chunk("fmt ", format) + Chunk("data", samples);
    return Chunk("RIFF", wave);
}

} // namespace demo
