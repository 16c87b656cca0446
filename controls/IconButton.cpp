/*
 * Paints and runs a push button or check box with up to three icons, a caption, and hover, focus
 * and disabled looks on top of QAbstractButton. The setters store state and ask for a repaint, and
 * paintEvent() turns that state into a picture, layer by layer. The hover state is shared by the
 * event handlers and the drawing: a mouse move turns it on for a flat button, and LeaveHover()
 * ends it. Disabling a focused button takes two steps in a fixed order, focusOutEvent() leaving a
 * flag that changeEvent() acts on and clears.
 */
#include "controls/IconButton.h"

#include "controls/BuiltinPictures.h"
#include "controls/FocusRect.h"
#include "platform/ColorRef.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Caption drawing: centred, wrapped at words.
constexpr int kCaptionFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
// Gap between the left edge and the icon, and between icon and caption.
constexpr int kIconGap = 3;
// The dotted focus rectangle lies this far inside the working rectangle.
constexpr int kFocusInset = 3;

// The top and left lines stop one pixel short and the bottom and right lines run full length, so
// the top-right and bottom-left corners take the second colour. In a 10 x 6 rectangle at 0,0 the
// top line covers x 0 to 8 and the bottom line x 0 to 9.
void FillEdges(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

} // namespace

CIconButton::CIconButton(QWidget* parent, unsigned style)
    : QAbstractButton(parent)
    , isDefault((style & kButtonTypeMask) == kDefaultPushButtonType)
    , isCheckBox((style & kCheckBoxStyleBit) != 0)
{
    // The palette is read once here, so a later palette change leaves these slots alone, while the
    // border and the disabled caption ask for the palette at each paint. Even slots start with the
    // face colour, odd ones with the text colour.
    const quint32 face = platform::FromQColor(SystemColour(QPalette::Button));
    const quint32 text = platform::FromQColor(SystemColour(QPalette::ButtonText));
    for (int slot = 0; slot < kColourSlots; ++slot)
        colours[slot] = slot % 2 == 0 ? face : text;
    setCheckable(isCheckBox);
    setMouseTracking(true); // hovering starts on a move without a button held
}

CIconButton::CIconButton(const platform::ControlTemplate& control, QWidget* parent)
    : CIconButton(parent, StyleOf(control))
{
}

// Runs while the delegating constructor's arguments are evaluated, before any member exists, so it
// may depend on its argument alone. A check box is decided first, and its "default" style is then
// not looked at.
unsigned CIconButton::StyleOf(const platform::ControlTemplate& control)
{
    constexpr unsigned kAutoCheckBox = 3;
    if (control.kind == QLatin1String("checkbox"))
        return kAutoCheckBox;
    return control.HasStyle(QStringLiteral("default")) ? kDefaultPushButtonType : 0;
}

CIconButton::~CIconButton() = default;

QColor CIconButton::SystemColour(QPalette::ColorRole role) const
{
    // The system colours are the same whatever the button's state.
    return palette().color(QPalette::Active, role);
}

void CIconButton::Repaint(bool repaint)
{
    if (repaint)
        update();
}

// Shrinks and does not enlarge: 64 x 32 in a room of 32 x 32 becomes 32 x 16. A very thin icon
// would lose a side to rounding, 100 x 1 giving 32 x 0, so each side is kept at 1 or more. An
// empty icon or room returns the icon's size unchanged.
QSize IconSizeToFit(QSize icon, QSize room)
{
    if (icon.isEmpty() || room.isEmpty() || (icon.width() <= room.width() && icon.height() <= room.height()))
        return icon;
    return icon.scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

void CIconButton::SetIcons(int iconId, int width, int height, int outIconId, int outWidth,
                           int outHeight, int disabledIconId, int disabledWidth, int disabledHeight)
{
    // Emptied first, so that no out or disabled icon of an earlier call outlives it. When the
    // first id yields no picture, all three stay empty and the button is painted without an icon.
    for (Icon& icon : icons)
        icon = Icon();
    const QImage first = BuiltinIcon(iconId);
    if (!first.isNull()) {
        icons[ActiveIcon] = {first, width, height};
        // Id 0 means no picture of its own for this state; ChooseIcon() then falls back to the
        // active one.
        if (outIconId != 0)
            icons[OutIcon] = {BuiltinIcon(outIconId), outWidth, outHeight};
        if (disabledIconId != 0)
            icons[DisabledIcon] = {BuiltinIcon(disabledIconId), disabledWidth, disabledHeight};
    }
    update();
}

int CIconButton::SetColour(quint8 slot, quint32 colour, bool repaint)
{
    // A slot out of range changes nothing and asks for no repaint.
    if (slot >= kColourSlots)
        return kBadSlot;
    colours[slot] = colour;
    Repaint(repaint);
    return 0;
}

quint32 CIconButton::Colour(quint8 slot) const
{
    // The 0 for a slot out of range cannot be told from a stored colour of 0.
    return slot < kColourSlots ? colours[slot] : 0;
}

int CIconButton::SetFlat(bool on, bool repaint)
{
    flat = on;
    Repaint(repaint);
    return 0;
}

// Matters for a flat button alone, as paintEvent() gives a raised one its border in either case.
int CIconButton::SetDrawBorder(bool on, bool repaint)
{
    drawBorder = on;
    Repaint(repaint);
    return 0;
}

// On a button that is no check box the call does nothing and still returns 0.
int CIconButton::SetCheck(bool on, bool repaint)
{
    if (isCheckBox) {
        setChecked(on);
        Repaint(repaint);
    }
    return 0;
}

bool CIconButton::GetCheck() const
{
    return isCheckBox && isChecked();
}

void CIconButton::SetDefault(bool on)
{
    if (isDefault == on)
        return;
    isDefault = on;
    update();
}

void CIconButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second tap of a quick double tap is a press of its own.
    mousePressEvent(event);
}

void CIconButton::mouseMoveEvent(QMouseEvent* event)
{
    QAbstractButton::mouseMoveEvent(event);
    // A finger has no hover: the moves Qt makes of a touch (before the
    // press, while down and after the lift) leave the look to the press.
    if (event->source() == Qt::MouseEventSynthesizedByQt)
        return;
    // A drag that comes in with the left button already held does not start hovering.
    if ((event->buttons() & Qt::LeftButton) && !hovering)
        return;
    // While a button is held Qt also delivers moves from outside the widget, hence the test of the
    // position. Moving outside does not end the hover here; that is left to leaveEvent().
    if (!flat || hovering || !rect().contains(event->position().toPoint()))
        return;
    hovering = true;
    update();
}

void CIconButton::LeaveHover()
{
    if (!flat)
        return;
    if (hovering) {
        hovering = false;
        update();
    }
}

void CIconButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    LeaveHover();
}

void CIconButton::focusInEvent(QFocusEvent* event)
{
    // Focus by a click or by other code does not count as key focus, and a flat button then shows
    // no dotted rectangle.
    keyFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

void CIconButton::focusOutEvent(QFocusEvent* event)
{
    keyFocus = false;
    // Qt moves the focus away from a widget being disabled before it tells
    // the widget; remember it, so the focus can go to the parent when no
    // other control took it.
    if (!isEnabled())
        lostFocusByDisabling = true;
    QAbstractButton::focusOutEvent(event);
    LeaveHover();
}

void CIconButton::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        if (lostFocusByDisabling && !QApplication::focusWidget() && parentWidget())
            parentWidget()->setFocus(Qt::TabFocusReason);
        // Cleared even when another control took the focus, so that a later disabling does not act
        // on an old loss.
        lostFocusByDisabling = false;
        LeaveHover();
    }
}

bool CIconButton::event(QEvent* event)
{
    const bool handled = QAbstractButton::event(event);
    // Qt tells the controls of a window that it was deactivated by this
    // event (a change of activation reaches only the window itself).
    if (event->type() == QEvent::WindowDeactivate)
        LeaveHover();
    return handled;
}

void CIconButton::DrawBackground(QPainter& painter, const QRect& work, bool pressed, bool focused)
{
    // Hover and press win over focus, and focus over the normal colour. A ticked check box arrives
    // here as pressed and so keeps the hover background.
    const quint8 slot = (hovering || pressed) ? HoverBackground
                        : focused              ? FocusBackground
                                               : NormalBackground;
    painter.fillRect(work, platform::ToQColor(colours[slot]));
}

void CIconButton::DrawBorder(QPainter& painter, const QRect& work, bool pressed)
{
    const QColor shadow = SystemColour(QPalette::Dark);
    const QColor highlight = SystemColour(QPalette::Light);
    // Swapping the two colours makes the button look sunken. A flat button that is neither pressed
    // nor hovered gets no edges.
    if (pressed)
        FillEdges(painter, work, shadow, highlight);
    else if (!flat || hovering)
        FillEdges(painter, work, highlight, shadow);
}

// The result is never null and points into the icons member. Hovering does not change a check
// box's icon, since the active picture stands for ticked there.
const CIconButton::Icon* CIconButton::ChooseIcon(bool pressed, bool disabled) const
{
    const Icon& active = icons[ActiveIcon];
    const Icon& out = icons[OutIcon].Held() ? icons[OutIcon] : active;
    if (disabled)
        return icons[DisabledIcon].Held() ? &icons[DisabledIcon] : &active;
    if (isCheckBox)
        return pressed ? &active : &out;
    return (pressed || hovering) ? &active : &out;
}

void CIconButton::DrawCaption(QPainter& painter, QRect captionRect, bool pressed, bool disabled) const
{
    const QString caption = text().left(kMaxCaption);
    if (pressed && !isCheckBox)
        captionRect.translate(1, 1);
    // Centre the wrapped block of text in the caption rectangle.
    const QRect measured = painter.fontMetrics().boundingRect(captionRect, kCaptionFlags, caption);
    // Just the measured size is used. In a caption rectangle of 80 x 24 at 0,0 a block of 50 x 14
    // goes to 15,5; a block taller than the rectangle sticks out above and below. Measuring and
    // drawing share the same flags, so the words wrap alike.
    QRect block(QPoint(0, 0), measured.size());
    block.moveTo(captionRect.left() + (captionRect.width() - block.width()) / 2,
                 captionRect.top() + (captionRect.height() - block.height()) / 2);
    if (disabled) {
        // The light copy, one pixel down and right, must come first: the dark text then covers it
        // except for a rim, which gives the engraved look.
        painter.setPen(SystemColour(QPalette::Light));
        painter.drawText(block.translated(1, 1), kCaptionFlags, caption);
        painter.setPen(SystemColour(QPalette::Dark));
        painter.drawText(block, kCaptionFlags, caption);
        return;
    }
    const quint8 slot = (hovering || pressed) ? HoverText : NormalText;
    painter.setPen(platform::ToQColor(colours[slot]));
    painter.drawText(block, kCaptionFlags, caption);
}

void CIconButton::paintEvent(QPaintEvent*)
{
    // A ticked check box is painted as pressed for as long as it is ticked, which is why the
    // one-pixel shift of icon and caption leaves check boxes out.
    const bool pressed = isDown() || (isCheckBox && isChecked());
    const bool focused = hasFocus();
    const bool disabled = !isEnabled();

    QPainter painter(this);
    painter.setFont(font());
    QRect work = rect();
    if (!flat && (focused || isDefault)) {
        FillEdges(painter, work, Qt::black, Qt::black);
        // The black frame takes one pixel on each side, so background, border and focus rectangle
        // move inwards: 80 x 24 leaves 78 x 22, and the focus rectangle then measures 72 x 16.
        work.adjust(1, 1, -1, -1);
    }
    DrawBackground(painter, work, pressed, focused);
    if (!flat || drawBorder)
        DrawBorder(painter, work, pressed);

    const QString caption = text();
    QRect captionRect = rect();
    if (icons[ActiveIcon].Held()) {
        const Icon* icon = ChooseIcon(pressed, disabled);
        // A picture larger than its button is scaled down to fit, not cut.
        const QSize room = caption.isEmpty() ? size() : QSize(width() - 2 * kIconGap, height());
        // With a caption, a 32 x 32 icon on a 100 x 24 button has a room of 94 x 24 and is drawn
        // 24 x 24 at x = 3; the caption rectangle then starts at x = 27.
        const QSize drawn = IconSizeToFit(QSize(icon->width, icon->height), room);
        QPoint at = rect().topLeft();
        if (caption.isEmpty()) {
            at.rx() += (width() - drawn.width()) / 2;
        } else {
            at.rx() += kIconGap;
            captionRect.setLeft(captionRect.left() + drawn.width() + kIconGap);
        }
        at.ry() += (height() - drawn.height()) / 2;
        if (pressed && !isCheckBox)
            at += QPoint(1, 1);
        // An icon that fits is drawn at its image's own size, while the layout uses the width and
        // height given to SetIcons(), so the two have to agree.
        if (drawn == QSize(icon->width, icon->height))
            painter.drawImage(at, icon->image);
        else
            painter.drawImage(QRect(at, drawn), icon->image.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    if (!caption.isEmpty())
        DrawCaption(painter, captionRect, pressed, disabled);
    // Comes last because it inverts the pixels already painted. A raised button shows it for any
    // focus, a flat one for focus gained with the Tab key.
    if (focused && (!flat || keyFocus))
        DrawFocusRect(painter, work.adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset));
}
