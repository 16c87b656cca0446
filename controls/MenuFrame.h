#pragma once
// The menu screen composed into one picture in the screen's format: the
// menu background with every shown skin button over it, each in its current
// look, in the order the buttons are stacked. Painting the menu is then one
// copy of this frame.
//
// The frame is brought up to date by Update(), which redraws only where
// something changed since the last update: a button whose look, text,
// place or visibility changed (its old and its new place), a new
// background, or a new frame size. It never decodes or scales a picture.
// The buttons are the CSkinButton children of the screen, found at each
// update; the screen gives each of them the frame (SetComposedInto), and
// the screen and every button then paint their own part of it by one copy.

#include "controls/Picture.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <functional>
#include <map>

class CSkinButton;
class QWidget;

class CMenuFrame {
public:
    // `background` gives the screen's background (screen-sized; null shows
    // the screen's window colour) whenever the frame is brought up to date.
    CMenuFrame(QWidget& screen, std::function<BitmapSlot()> background);

    // Redraws what changed; returns the part of the frame that changed.
    QRegion Update();
    // The frame, up to date.
    const QImage& Current();

private:
    // What a button looked like when it was last drawn into the frame.
    struct DrawnLook {
        quint64 version = 0;
        QString text;
        QRect place;
        bool shown = false;
    };

    void Redraw(const QRegion& region);

    QWidget& screen;
    std::function<BitmapSlot()> backgroundOf;
    QImage frame;
    BitmapSlot background;
    QColor fill;
    bool allStale = true;
    std::map<const CSkinButton*, DrawnLook> drawn;
};
