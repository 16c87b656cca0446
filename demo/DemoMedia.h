#pragma once
// Small real media files for the demo's movie and music folders, so that a
// player started on the play list has something to play: Motion-JPEG AVI
// movies from painted frames, and PCM WAV tunes.

#include <QByteArray>
#include <QImage>
#include <QList>

namespace demo {

// An AVI file holding the frames as JPEG pictures, fps frames a second.
QByteArray MotionJpegAvi(const QList<QImage>& frames, int fps);

// A note of a tune: frequency in hertz (0 for a rest) and length in ms.
struct Note {
    double hertz;
    int ms;
};
// A mono 16-bit WAV file of the notes, each with a soft start and end.
QByteArray ToneWav(const QList<Note>& notes, int sampleRate = 22050);

} // namespace demo
