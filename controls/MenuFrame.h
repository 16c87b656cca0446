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
// update; the screen must set each of them SetDrawnByOwner(true).

#include "controls/Picture.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <map>

class CSkinButton;
class QWidget;

class CMenuFrame {
public:
    explicit CMenuFrame(QWidget& screen);

    // The screen's background, screen-sized; null leaves the fill colour.
    void SetBackground(BitmapSlot background);
    // Where no background lies (an empty background slot).
    void SetFillColour(QColor colour);
    // Redraws what changed; returns the part of the frame that changed.
    QRegion Update();
    const QImage& Image() const { return frame; }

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
    QImage frame;
    BitmapSlot background;
    QColor fill = Qt::white;
    bool allStale = true;
    std::map<const CSkinButton*, DrawnLook> drawn;
};
