#pragma once
// Where the media selection puts its controls on a screen of a given size:
// ten check slots down the left, Return on the menu's Return rectangle and
// the two play buttons under it at the right edge of that rectangle. Where
// ten rows cannot each take a finger, the slots stand in two columns of
// five over the same room, slots 1-5 on the left.

#include <QRect>
#include <QSize>
#include <array>

struct MediaSelectLayout {
    static constexpr int kSlots = 10;
    QRect returnButton;
    QRect play;
    QRect play2;
    std::array<QRect, kSlots> checkSlots;
};

// width, height: the screen; returnRect: the menu's Return rectangle;
// playSize: the template size of Play, which Play2 takes too; touch: the
// side of a finger's touch area in pixels (0: the rows of the device's
// screens).
MediaSelectLayout LayOutMediaSelect(int width, int height, const QRect& returnRect, QSize playSize, int touch = 0);
