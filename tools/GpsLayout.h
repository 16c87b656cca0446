#pragma once
// The GPS time window's status laid out for its texts. The template gives
// the caption "상태:" a few units beside the status, which a text raised to
// the finger rule's height (or a longer language) runs into, and the status
// two lines that a longer language wraps into more. Here the caption is as
// wide as its text, the status stands right of it and is as high as the
// longest status needs, and the window grows, first wider (up to its share
// of the screen), then higher, where its box cannot hold them. The date and
// time shown after a success take the same column, one line each.
//
// Plain rectangles in, plain rectangles out, in the window's pixels.

#include <QRect>
#include <QSize>

#include <functional>

namespace gpslayout {

struct Places {
    QSize window;
    QRect radar, box, caption, status, date, time, back;
};

struct Needs {
    QSize caption;                                // its text on one line
    // The room the statuses take wrapped at a width: the highest, and the
    // widest line (a word wider than the width does not wrap).
    std::function<QSize(int width)> statusSize;
    QSize field;                                  // the date's or the time's text, the wider
    int gap = 0;                                  // between the caption and the status
    int widest = 0;                               // the widest window the screen gives it
};

// The template's places in pixels in, the places that hold the texts out.
Places LayOut(const Places& atTemplate, const Needs& needs);

} // namespace gpslayout
