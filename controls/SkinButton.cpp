#include "controls/SkinButton.h"

#include "controls/FocusRect.h"
#include "controls/ButtonFrame.h"
#include "platform/ColorRef.h"
#include "toolkit/Fonts.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace {

constexpr int kCaptionWeight = 700;
// The shift of the background of a pressed text button, and the band width.
constexpr int kPressedShift = 2;

} // namespace

CSkinButton::CSkinButton(QWidget* parent)
    : QAbstractButton(parent)
{
}

CSkinButton::~CSkinButton()
{
    PlaceChanged();
}

void CSkinButton::LookChanged()
{
    ++lookVersion;
    PlaceChanged();
}

// Tells the frame the button is drawn into that it must look at it again.
void CSkinButton::PlaceChanged()
{
    if (composedInto)
        composedInto->ButtonChanged();
}

void CSkinButton::SetBackgroundPicture(BitmapSlot picture)
{
    backgroundPicture = std::move(picture);
    LookChanged();
}

void CSkinButton::SetUpPicture(BitmapSlot picture)
{
    upPicture = std::move(picture);
    upFile.reset();
    PicturesChanged();
}

void CSkinButton::SetUpPicture(const PictureFile& file, std::optional<ButtonPicture> prepared, bool preparedInCache,
                               const QByteArray& cacheKey, BitmapSlot fallback)
{
    upPicture = std::move(fallback);
    upFile = file;
    PicturesChanged();
    if (prepared) {
        preparedUp = std::move(*prepared);
        preparedUpValid = true;
        preparedUpCheap = preparedInCache;
        upCacheKey = cacheKey;
        preparedSize = size();
    }
}

void CSkinButton::SetDownPicture(BitmapSlot picture)
{
    downPicture = std::move(picture);
    downFile.reset();
    // The up picture, prepared already, stays as it is.
    preparedDownValid = false;
    preparedDown = ButtonPicture();
    downCacheKey.clear();
    LookChanged();
}

void CSkinButton::SetDownPicture(const PictureFile& file, BitmapSlot fallback)
{
    SetDownPicture(std::move(fallback));
    downFile = file;
}

void CSkinButton::SetTextMode(bool on)
{
    textMode = on;
    LookChanged();
}

void CSkinButton::SetKeyColour(quint32 colour)
{
    if (colour == keyColour)
        return;
    keyColour = colour;
    PicturesChanged();
}

void CSkinButton::SetCaptionHidden(bool hidden)
{
    captionHidden = hidden;
    LookChanged();
}

void CSkinButton::SetTextColour(quint32 colour)
{
    textColour = colour;
    LookChanged();
}

bool CSkinButton::SetCaptionFont(const QString& face, int height, int width)
{
    captionFont = platform::MakeFont(face, height, kCaptionWeight);
    if (width > 0) {
        // The device's width is the average character width; a face's own
        // average is about half its height.
        const int ownWidth = qMax(1, captionFont.pixelSize() / 2);
        captionFont.setStretch(qBound(1, width * 100 / ownWidth, 4000));
    }
    fontCreated = true;
    LookChanged();
    return true;
}

void CSkinButton::SetFocusFrame(bool on)
{
    focusFrame = on;
    LookChanged();
}

void CSkinButton::SetKeyFocus(bool on, quint32 colour)
{
    if (on == keyFocus && (!on || colour == keyFocusColour))
        return;
    keyFocus = on;
    keyFocusColour = colour;
    LookChanged();
    update();
}

int CSkinButton::KeyFocusWidth(QSize size)
{
    // Seen from the driver's seat on a small screen too, never wider than
    // a large button's margin.
    return qBound(2, qMin(size.width(), size.height()) / 12, 5);
}

void CSkinButton::DrawKeyFocus(QPainter& painter) const
{
    const int ring = KeyFocusWidth(size());
    const QColor colour = platform::ToQColor(keyFocusColour);
    painter.fillRect(QRect(0, 0, width(), ring), colour);
    painter.fillRect(QRect(0, height() - ring, width(), ring), colour);
    painter.fillRect(QRect(0, ring, ring, height() - 2 * ring), colour);
    painter.fillRect(QRect(width() - ring, ring, ring, height() - 2 * ring), colour);
}

void CSkinButton::SetComposedInto(IButtonFrame* frame)
{
    composedInto = frame;
    LookChanged();
}

void CSkinButton::ReleasePreparedPictures() const
{
    // Kept are pictures that came out empty, which cost nothing to keep,
    // and those a file gave that the picture cache will not hold: preparing
    // them again would decode the file once more.
    if (!preparedUp.image.isNull() && preparedUpCheap) {
        preparedUpValid = false;
        preparedUp = ButtonPicture();
    }
    if (!preparedDown.image.isNull() && preparedDownCheap) {
        preparedDownValid = false;
        preparedDown = ButtonPicture();
    }
}

void CSkinButton::ForgetPreparedPictures()
{
    upCacheKey.clear();
    downCacheKey.clear();
    preparedUpValid = false;
    preparedDownValid = false;
    preparedUp = ButtonPicture();
    preparedDown = ButtonPicture();
}

ButtonPicture CSkinButton::Prepare(const std::optional<PictureFile>& file, const BitmapSlot& slot, bool& cheap,
                                   QByteArray& cacheKey) const
{
    cheap = true;
    if (file) {
        bool inCache = false;
        QByteArray key;
        if (std::optional<ButtonPicture> prepared = PrepareFileForButton(*file, keyColour, size(), &inCache, &key)) {
            cheap = inCache;
            cacheKey = key;
            return std::move(*prepared);
        }
        // The file is gone (a card taken out): the part read back before
        // still shows.
        if (!cacheKey.isEmpty()) {
            if (std::optional<ButtonPicture> kept = ReadBackButtonPicture(cacheKey))
                return std::move(*kept);
        }
    }
    return slot ? PrepareForButton(*slot, keyColour, size()) : ButtonPicture();
}

void CSkinButton::PicturesChanged()
{
    ForgetPreparedPictures();
    LookChanged();
}

void CSkinButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressed = 1;
        LookChanged();
    }
    QAbstractButton::mousePressEvent(event);
    update();
}

void CSkinButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressed = 0;
        LookChanged();
    }
    QAbstractButton::mouseReleaseEvent(event);
    if (lookPainted != lookVersion)
        update();
}

void CSkinButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A menu button reports a quick double tap once, so a double tap never
    // starts a program twice.
    event->accept();
}

void CSkinButton::CancelPress()
{
    if (pressed == 0)
        return;
    pressed = 0;
    LookChanged();
    setDown(false);
    update();
}

bool CSkinButton::event(QEvent* event)
{
    const bool handled = QAbstractButton::event(event);
    // The lift of a pen that is down will not reach a disabled button or
    // one whose window another window (a modal screen) has taken over.
    if ((event->type() == QEvent::EnabledChange && !isEnabled())
        || event->type() == QEvent::WindowDeactivate)
        CancelPress();
    // Raised or lowered among the other buttons.
    if (event->type() == QEvent::ZOrderChange)
        PlaceChanged();
    return handled;
}

void CSkinButton::changeEvent(QEvent* event)
{
    // The caption falls back to the widget's font when no caption font
    // could be made.
    if (event->type() == QEvent::FontChange)
        LookChanged();
    QAbstractButton::changeEvent(event);
}

void CSkinButton::hideEvent(QHideEvent* event)
{
    QAbstractButton::hideEvent(event);
    CancelPress();
    PlaceChanged();
}

void CSkinButton::showEvent(QShowEvent* event)
{
    QAbstractButton::showEvent(event);
    PlaceChanged();
}

void CSkinButton::moveEvent(QMoveEvent* event)
{
    QAbstractButton::moveEvent(event);
    PlaceChanged();
}

void CSkinButton::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    PlaceChanged();
}

QRect CSkinButton::BackgroundSource() const
{
    const QPoint place = parentWidget() ? mapTo(parentWidget(), QPoint(0, 0)) : QPoint(0, 0);
    return QRect(place, size());
}

void CSkinButton::DrawBackgroundPiece(QPainter& painter, const QImage* background, QPoint origin) const
{
    if (background)
        painter.drawImage(QPoint(0, 0), *background, BackgroundSource().translated(-origin));
}

void CSkinButton::DrawPressedBackground(QPainter& painter, const QImage* background, QPoint origin) const
{
    if (background) {
        QRect source = BackgroundSource().translated(-origin);
        source.setSize(size() - QSize(kPressedShift, kPressedShift));
        if (!source.isEmpty())
            painter.drawImage(QPoint(kPressedShift, kPressedShift), *background, source);
    }
    painter.fillRect(QRect(0, 0, width(), kPressedShift), platform::ToQColor(topBandColour));
    painter.fillRect(QRect(0, 1, kPressedShift, height()), platform::ToQColor(leftBandColour));
}

void CSkinButton::DrawPicture(QPainter& painter, bool down) const
{
    if (preparedSize != size()) {
        preparedSize = size();
        preparedUpValid = false;
        preparedDownValid = false;
        upCacheKey.clear();
        downCacheKey.clear();
    }
    if (!preparedUpValid) {
        preparedUp = Prepare(upFile, upPicture, preparedUpCheap, upCacheKey);
        preparedUpValid = true;
    }
    if (down && !preparedDownValid) {
        // A button without its own down picture shares the up one.
        if (!downFile && downPicture == upPicture) {
            preparedDown = preparedUp;
            preparedDownCheap = preparedUpCheap;
        } else {
            preparedDown = Prepare(downFile, downPicture, preparedDownCheap, downCacheKey);
        }
        preparedDownValid = true;
    }
    const ButtonPicture& shown = down ? preparedDown : preparedUp;
    if (!shown.image.isNull())
        painter.drawImage(shown.offset, shown.image);
}

void CSkinButton::DrawCaption(QPainter& painter) const
{
    painter.setFont(fontCreated ? captionFont : font());
    painter.setPen(platform::ToQColor(textColour));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

void CSkinButton::Draw(QPainter& painter, const QImage* background, QPoint origin) const
{
    if (!background) {
        background = backgroundPicture.get();
        origin = QPoint();
    }
    const bool down = pressed != 0;
    if (textMode) {
        if (down)
            DrawPressedBackground(painter, background, origin);
        else
            DrawBackgroundPiece(painter, background, origin);
    } else {
        DrawBackgroundPiece(painter, background, origin);
        DrawPicture(painter, down);
    }
    if (!captionHidden)
        DrawCaption(painter);
    if (focusFrame)
        DrawFocusRect(painter, rect());
    if (keyFocus)
        DrawKeyFocus(painter);
}

void CSkinButton::paintEvent(QPaintEvent* event)
{
    if ((QRegion(rect()) - event->region()).isEmpty())
        lookPainted = lookVersion;
    // Painted with its screen, the screen's copy of the frame has put the
    // button's look there already; painted alone (grabbed), it copies its
    // part of the frame itself.
    if (composedInto && composedInto->TakeCover(*this, event->region().translated(pos())))
        return;
    QPainter painter(this);
    if (composedInto)
        painter.drawImage(QPoint(0, 0), composedInto->Current(this), geometry());
    else
        Draw(painter);
}
