#pragma once
// The main menu's button. It draws itself from pictures and colours lent by
// its owner: the piece of the screen-sized background under it, then its up
// or down picture with a key colour left out, or (text buttons) a caption
// over the background. It never loads pictures itself; a click reaches the
// owner as the ordinary clicked() signal.
//
// The setters do not repaint; the owner asks for a repaint (update()) when it
// wants a change shown. Pictures are prepared for the key colour when they
// are given, so painting only copies.

#include "controls/KeyColour.h"
#include "controls/Picture.h"

#include <QAbstractButton>
#include <QFont>
#include <QImage>

class CSkinButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CSkinButton(QWidget* parent = nullptr);
    ~CSkinButton() override;

    // The screen-sized menu background; the button shows the piece of it
    // that lies under the button's place in its parent.
    void SetBackgroundPicture(BitmapSlot picture);
    void SetUpPicture(BitmapSlot picture);
    void SetDownPicture(BitmapSlot picture);
    void SetTextMode(bool on);
    // A device colour, or AutoKeyColour: each picture's top-left pixel.
    void SetKeyColour(quint32 colour);
    void SetCaptionHidden(bool hidden);
    void SetTextColour(quint32 colour);
    // A bold caption font of the face ("굴림" maps to an installed Korean
    // font) with the given pixel height; width 0 keeps the face's own width.
    bool SetCaptionFont(const QString& face, int height, int width);
    void SetVisibleFlag(bool on) { visible = on; }
    bool GetVisibleFlag() const { return visible; }
    void SetFocusFrame(bool on);
    bool HasFocusFrame() const { return focusFrame; }

    // Down from a left press on the button until the left button is lifted,
    // wherever the pointer went meanwhile, or until the lift can no longer
    // reach the button (hidden, disabled, its window deactivated).
    bool IsPressedLook() const { return pressed != 0; }

    // The colours of the two bands of a pressed text button.
    static constexpr quint32 kTopBandColour = 0x323232;
    static constexpr quint32 kLeftBandColour = 0x464646;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The second tap of a double tap is neither a press nor a click.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void DrawBackgroundPiece(QPainter& painter) const;
    void DrawPressedBackground(QPainter& painter) const;
    void DrawPicture(QPainter& painter, const QImage& prepared) const;
    void DrawCaption(QPainter& painter) const;
    QRect BackgroundSource() const;
    void PrepareUp();
    void PrepareDown();
    void CancelPress();

    int pressed = 0;
    bool textMode = false;
    QFont captionFont;
    bool fontCreated = false;
    bool captionHidden = true;
    bool focusFrame = false;
    BitmapSlot backgroundPicture;
    BitmapSlot downPicture;
    BitmapSlot upPicture;
    // The up and down pictures with their key-colour pixels transparent.
    QImage preparedUp;
    QImage preparedDown;
    quint32 textColour = 0;
    quint32 topBandColour = kTopBandColour;
    quint32 leftBandColour = kLeftBandColour;
    quint32 keyColour = 0x00FFFFFF;
    bool visible = false;
};
