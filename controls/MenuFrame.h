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

#include "controls/ButtonFrame.h"
#include "controls/Picture.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <functional>
#include <map>
#include <vector>
#include <optional>

class CSkinButton;
class QPainter;
class QWidget;

// What the frame is drawn over: the screen's background picture, which its
// owner may let go of while the frame holds what was drawn, and make again
// when the frame asks for it.
class IFrameBackground {
public:
    virtual ~IFrameBackground() = default;
    // Changes whenever the screen is to show another background.
    virtual quint64 BackgroundGeneration() const = 0;
    // The background: screen-sized; null shows the screen's window colour.
    virtual BitmapSlot BackgroundPicture() = 0;
    // The frame has drawn what it needed of the background.
    virtual void BackgroundDrawn() {}
};

class CMenuFrame : public IButtonFrame {
public:
    // The buttons draw their pieces of the background from the frame's, so
    // they need not hold it themselves.
    CMenuFrame(QWidget& screen, IFrameBackground& background);
    // The buttons composed into the frame paint themselves again.
    ~CMenuFrame() override;
    CMenuFrame(const CMenuFrame&) = delete;
    CMenuFrame& operator=(const CMenuFrame&) = delete;

    // Told by a button composed into the frame whenever its look, place,
    // visibility or stacking changed. Texts, which a button cannot tell,
    // are compared at each update.
    void ButtonChanged() override
    {
        buttonsChanged = true;
        covered = QRegion();
    }

    // The screen has just copied `region` of the up-to-date frame; its
    // buttons, painted right after it in the same pass, need not copy
    // their parts again.
    void ScreenPainted(const QRegion& region);
    // True once for each button after ScreenPainted when `region` (in the
    // screen's coordinates) lies inside what the screen copied: the button
    // then paints nothing. False when the button paints apart from its
    // screen (grabbed alone) and must copy its part itself.
    bool TakeCover(const CSkinButton& button, const QRegion& region) override;

    // Paints the whole screen: one copy of the up-to-date frame. Before the
    // frame is first made, the menu is drawn straight onto `painter` and
    // the frame is made right after, once the event loop is back, so the
    // first picture on the screen waits neither for the frame's memory nor
    // for a copy out of it.
    void Paint(QPainter& painter);
    // Redraws what changed; returns the part of the frame that changed.
    // When a button paints only itself, only its own text is compared.
    QRegion Update(const CSkinButton* painting = nullptr);
    // The frame, up to date, for the screen or for one button to paint.
    const QImage& Current(const CSkinButton* painting = nullptr) override;

    // A picture laid over the buttons at `at` (the level shown after a
    // press) until it is cleared; drawn into the frame at the next update,
    // so painting stays one copy. Each returns the part of the screen to
    // repaint: the overlay's old and new place.
    QRegion SetOverlay(const QImage& picture, QPoint at);
    QRegion ClearOverlay();
    bool HasOverlay() const { return !overlay.isNull(); }

private:
    // What a button looked like when it was last drawn into the frame.
    struct DrawnLook {
        quint64 version = 0;
        QString text;
        QRect place;
        bool shown = false;
    };

    void Redraw(const QRegion& region);
    bool RedrawFromPieces(const std::vector<const CSkinButton*>& changedInPlace);
    void KeepPieces(const BitmapSlot& picture);
    void Draw(QPainter& painter, const QRegion& region, const BitmapSlot& picture, const QColor& window) const;
    bool TextChanged(const CSkinButton& button) const;
    bool TextsChanged(const CSkinButton* painting) const;

    QWidget& screen;
    IFrameBackground& background;
    QImage frame;
    std::optional<quint64> backgroundShown;
    QColor fill;
    bool allStale = true;
    bool paintedStraight = false;
    bool makeQueued = false;
    bool buttonsChanged = true;
    QRegion covered;
    quint64 coverPass = 0;
    std::map<const CSkinButton*, quint64> coverTaken;
    std::map<const CSkinButton*, DrawnLook> drawn;
    // The background under each text button, kept so that a new text (the
    // clock's, every second) is drawn without the whole background.
    struct BackgroundPiece {
        quint64 generation = 0;
        QRect place;
        QImage pixels;
    };
    std::map<const CSkinButton*, BackgroundPiece> pieces;
    QImage overlay;
    QPoint overlayAt;
    QRegion overlayStale; // where the overlay was or is, not yet redrawn
};
