#pragma once
// The main menu's button. It draws itself from pictures and colours lent by
// its owner: the piece of the screen-sized background under it, then its up
// or down picture with a key colour left out, or (text buttons) a caption
// over the background. An up or down picture may instead be named by its
// file, which the button then prepares through the picture cache whenever
// it needs it, so the whole picture is never held. A click reaches the
// owner as the ordinary clicked() signal.
//
// The setters do not repaint; the owner asks for a repaint (update()) when it
// wants a change shown. Each picture is prepared once for the key colour and
// the button's size (only the part the button shows), when it is first
// drawn, so painting only copies.
//
// A screen that composes itself into one frame (the menu, CMenuFrame) draws
// the button into it with Draw() and gives the button the frame
// (SetComposedInto); the button then paints by copying its part of the
// frame, and LookVersion() tells the frame when the button's state changed.

#include "controls/KeyColour.h"
#include "controls/Picture.h"

#include <QAbstractButton>
#include <QFont>
#include <QImage>
#include <optional>

class IButtonFrame;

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
    // The picture named by its file (PrepareFileForButton); `prepared` is
    // what the file gave for the present key colour and size, if at hand
    // (whether the picture cache holds it or is about to, and under which
    // name). `fallback` serves while the file cannot be opened and the
    // cache does not hold its part.
    void SetUpPicture(const PictureFile& file, std::optional<ButtonPicture> prepared = std::nullopt,
                      bool preparedInCache = false, const QByteArray& cacheKey = QByteArray(),
                      BitmapSlot fallback = nullptr);
    void SetDownPicture(const PictureFile& file, BitmapSlot fallback);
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
    // The focus of the keys: a solid ring along the button's edge, drawn
    // over its look in a device colour (the skin's choice), apart from the
    // edit mode's dotted focus frame.
    void SetKeyFocus(bool on, quint32 colour);
    bool HasKeyFocus() const { return keyFocus; }
    // The ring's width for a button of this size.
    static int KeyFocusWidth(QSize size);

    // Down from a left press on the button until the left button is lifted,
    // wherever the pointer went meanwhile, or until the lift can no longer
    // reach the button (hidden, disabled, its window deactivated).
    bool IsPressedLook() const { return pressed != 0; }

    // Draws the button's look as it paints itself, in its own coordinates
    // (the painter's origin at the button's top-left corner). The caller
    // clips to the button's rectangle. A frame the button is composed into
    // gives the screen's background, which the button then need not hold.
    // `background` may be a piece of the screen's background whose top-left
    // pixel lies at `origin` on the screen.
    void Draw(QPainter& painter, const QImage* background = nullptr, QPoint origin = QPoint()) const;
    bool IsTextMode() const { return textMode; }
    // The frame the button's look is drawn into; nullptr: it paints itself.
    void SetComposedInto(IButtonFrame* frame);
    IButtonFrame* ComposedInto() const { return composedInto; }
    // Lets go of the pictures prepared for drawing; the next Draw() makes
    // them again (from the picture cache for pictures named by file). An
    // owner that keeps what was drawn calls it after drawing, so a picture
    // is not kept twice.
    void ReleasePreparedPictures() const;
    // Changes whenever anything the look depends on changes, apart from the
    // button's text, place and visibility, which the owner sees itself.
    quint64 LookVersion() const { return lookVersion; }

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
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void DrawBackgroundPiece(QPainter& painter, const QImage* background, QPoint origin) const;
    void DrawPressedBackground(QPainter& painter, const QImage* background, QPoint origin) const;
    void DrawPicture(QPainter& painter, bool down) const;
    void DrawCaption(QPainter& painter) const;
    void DrawKeyFocus(QPainter& painter) const;
    ButtonPicture Prepare(const std::optional<PictureFile>& file, const BitmapSlot& slot, bool& cheap,
                          QByteArray& cacheKey) const;
    QRect BackgroundSource() const;
    void PicturesChanged();
    void ForgetPreparedPictures();
    void LookChanged();
    void PlaceChanged();
    void CancelPress();

    int pressed = 0;
    bool textMode = false;
    QFont captionFont;
    bool fontCreated = false;
    bool captionHidden = true;
    bool focusFrame = false;
    bool keyFocus = false;
    quint32 keyFocusColour = 0;
    BitmapSlot backgroundPicture;
    BitmapSlot downPicture;
    BitmapSlot upPicture;
    std::optional<PictureFile> downFile;
    std::optional<PictureFile> upFile;
    // The up and down pictures as the button shows them, made when first
    // drawn after a change of picture, key colour or size.
    mutable ButtonPicture preparedUp;
    mutable ButtonPicture preparedDown;
    mutable QSize preparedSize;
    mutable bool preparedUpValid = false;
    mutable bool preparedDownValid = false;
    // Made again at little cost: from a picture at hand, or read back from
    // the picture cache.
    mutable bool preparedUpCheap = true;
    mutable bool preparedDownCheap = true;
    // The picture cache's names of the parts read back, for when their
    // files can no longer be opened.
    mutable QByteArray upCacheKey;
    mutable QByteArray downCacheKey;
    IButtonFrame* composedInto = nullptr;
    quint64 lookVersion = 0;
    // The look last painted over the whole button: a click whose action
    // painted the screen at once (a new background) needs no paint after it.
    quint64 lookPainted = ~quint64(0);
    quint32 textColour = 0;
    quint32 topBandColour = kTopBandColour;
    quint32 leftBandColour = kLeftBandColour;
    quint32 keyColour = 0x00FFFFFF;
    bool visible = false;
};
