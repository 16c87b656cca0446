#pragma once
// A dialog drawn for a stylus laid out again for a finger, row by row. The
// controls that stand side by side in the template stay in one row and in
// their order; a row grows as high as its tallest need (a finger's touch for
// a control a person taps, a line of its text for a label) and pushes the
// rows below it down; a control grows as wide as its need and pushes what
// stands to its right, in every row, so that controls that stood one under
// the other in the template still do. Where the template leaves more room
// than a control needs, the control stays where it was.
//
// Plain rectangles in, plain rectangles out: the screens' own sizes come
// from toolkit/FingerLayout.h LayOutForFinger.

#include <QRect>
#include <QSize>

#include <map>
#include <vector>

namespace platform {

struct RowItem {
    enum class Need {
        Text,  // read: at least its content
        Tap,   // tapped: at least a finger's touch each way, and its content
        Pair,  // two touch squares side by side (a spin's arrows)
        Fixed, // at least its content, otherwise as it is
    };
    int id = 0;
    QRect rect;     // where the template puts it, in pixels
    Need need = Need::Fixed;
    QSize content;  // the least size its text (or content) needs
    // A screen too small for the template's rows puts some controls into
    // the row of another, right after it: the id of that one (0: its own).
    int follows = 0;
};

struct RowLayout {
    std::map<int, QRect> rects;
    QSize size;
};

// `size` is the dialog's size at the template's rectangles; `touch` the
// finger's touch in pixels and `gap` the least space between two controls.
// A layout larger than `room` (when one is given) is made again from the
// template's places drawn closer together, across or down, until it fits
// or nothing is left to draw closer; the caller sees the size it got.
RowLayout LayOutInRows(const std::vector<RowItem>& items, QSize size, int touch, int gap, QSize room = {});

} // namespace platform
