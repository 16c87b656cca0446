#pragma once
// The main menu's button. It draws itself from pictures and colours lent by
// its owner: the piece of the screen-sized background under it, then its up
// or down picture with a key colour left out, or (text buttons) a caption
// over the background. It never loads pictures itself; a click reaches the
// owner as the ordinary clicked() signal.

#include "controls/Picture.h"

#include <QAbstractButton>
#include <QFont>

// Stands for "the colour of the picture's top-left pixel".
constexpr quint32 AutoKeyColour = 0xFF000000u;

class CSkinButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CSkinButton(QWidget* parent = nullptr);
    ~CSkinButton() override;

    void SetBackgroundPicture(BitmapSlot picture);
    void SetUpPicture(BitmapSlot picture);
    void SetDownPicture(BitmapSlot picture);
    void SetTextMode(bool on);
    void SetKeyColour(quint32 colour);
    void SetCaptionHidden(bool hidden);
    void SetTextColour(quint32 colour);
    bool SetCaptionFont(const QString& face, int height, int width);
    void SetVisibleFlag(bool on) { visible = on; }
    bool GetVisibleFlag() const { return visible; }
    void SetFocusFrame(bool on);

    bool IsPressedLook() const { return pressed != 0; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Implementation fields are the control's own business (see the .cpp).
    int pressed = 0;
    bool textMode = false;
    QFont captionFont;
    bool fontCreated = false;
    bool captionHidden = true;
    bool focusFrame = false;
    BitmapSlot backgroundPicture;
    BitmapSlot downPicture;
    BitmapSlot upPicture;
    quint32 textColour = 0;
    quint32 topBandColour = 0x323232;
    quint32 leftBandColour = 0x464646;
    quint32 keyColour = 0x00FFFFFF;
    bool visible = false;
};
