#pragma once
// The button of the secondary screens: a built-in icon and an optional
// caption, per-state background and text colours, an optional 3-D border,
// a flat style whose border shows only under a hovering pointer, and a
// check-box mode that keeps its own check state. Clicks reach the screen
// as the ordinary clicked() signal; in check-box mode the state has already
// changed when clicked() is emitted.
//
// Hovering follows Qt's own pointer events: a move over a flat button
// starts it, the pointer leaving, a loss of focus, deactivation of the
// window or disabling ends it. A touch never hovers: under a finger the
// button shows only pressed, and nothing once the finger is lifted.
//
// A focused button that is not flat shows the dotted focus rectangle; a
// flat one shows it only while a key (Tab, an arrow, a knob's step) gave it
// the focus, so the driver sees where the keys are without a touch ever
// leaving a frame behind.

#include "toolkit/DialogTemplate.h"

#include <QAbstractButton>
#include <QImage>
#include <QPalette>

// The size an icon is drawn at in a room: its own when it fits, else
// scaled down to fit with its proportions kept.
QSize IconSizeToFit(QSize icon, QSize room);

class CIconButton : public QAbstractButton {
    Q_OBJECT
public:
    // Style bits of the dialog template's control.
    static constexpr unsigned kCheckBoxStyleBit = 0x2;   // automatic check boxes (style 3)
    static constexpr unsigned kButtonTypeMask = 0x1F;
    static constexpr unsigned kDefaultPushButtonType = 1;

    enum ColourSlot : quint8 {
        HoverBackground = 0,  // hovering or pressed
        HoverText = 1,
        NormalBackground = 2,
        NormalText = 3,
        FocusBackground = 4,  // focused, neither hovering nor pressed
        FocusText = 5,        // kept; a focused caption uses NormalText
    };
    static constexpr int kColourSlots = 6;
    static constexpr int kBadSlot = 3;
    static constexpr int kMaxCaption = 255;

    // Attaches to a control of a dialog template: style is the control's
    // style word. With the bit of value 2 set the button works as a check
    // box; a button type (style & 0x1F) of 1 makes it the dialog's default
    // push button. Colours start as the palette's button face (background
    // slots) and button text (text slots); the button starts flat, with
    // border drawing on and no icons.
    explicit CIconButton(QWidget* parent = nullptr, unsigned style = 0);
    // Attaches to a template's control by its kind and style words.
    explicit CIconButton(const platform::ControlTemplate& control, QWidget* parent = nullptr);

    // The style bits a template's control stands for: a "checkbox" is an
    // automatic check box (3); a "button" with the style word "default" is
    // the default push button (1), any other a push button (0).
    static unsigned StyleOf(const platform::ControlTemplate& control);
    ~CIconButton() override;

    // Built-in icons by id (see BuiltinPictures.h), each drawn at its own
    // size and placed by the declared width and height. The out and
    // disabled ids are optional (0: none). When the first id is not a
    // built-in icon the button has no icons at all. Repaints.
    void SetIcons(int iconId, int width, int height, int outIconId = 0, int outWidth = 0,
                  int outHeight = 0, int disabledIconId = 0, int disabledWidth = 0,
                  int disabledHeight = 0);
    // A device colour (red + 256 * green + 65536 * blue) for a ColourSlot.
    // 0, or kBadSlot without any change for a slot of 6 or more.
    int SetColour(quint8 slot, quint32 colour, bool repaint = true);
    quint32 Colour(quint8 slot) const;
    int SetFlat(bool on, bool repaint = true);
    int SetDrawBorder(bool on, bool repaint = true);
    // Check-box mode only; a push button ignores it. Returns 0.
    int SetCheck(bool on, bool repaint = true);
    bool GetCheck() const;

    // The dialog's default push button moved to or away from this button.
    void SetDefault(bool on);
    bool IsDefault() const { return isDefault; }
    bool IsCheckBox() const { return isCheckBox; }
    bool IsFlat() const { return flat; }
    bool IsHovering() const { return hovering; }

protected:
    // Fill the working rectangle, and draw the 1-pixel 3-D frame round it.
    virtual void DrawBorder(QPainter& painter, const QRect& work, bool pressed);
    virtual void DrawBackground(QPainter& painter, const QRect& work, bool pressed, bool focused);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Icon {
        QImage image;
        int width = 0;   // declared sizes, used only to place the icon
        int height = 0;
        bool Held() const { return !image.isNull(); }
    };
    enum IconSlot { ActiveIcon = 0, OutIcon = 1, DisabledIcon = 2 };

    QColor SystemColour(QPalette::ColorRole role) const;
    const Icon* ChooseIcon(bool pressed, bool disabled) const;
    void DrawCaption(QPainter& painter, QRect captionRect, bool pressed, bool disabled) const;
    void LeaveHover();
    void Repaint(bool repaint);

    bool flat = true;
    bool hovering = false;
    bool isDefault = false;
    bool isCheckBox = false;
    bool drawBorder = true;
    quint32 colours[kColourSlots] = {};
    Icon icons[3];
    // Set when the focus went away because the button was being disabled.
    bool lostFocusByDisabling = false;
    // The focus came from a key.
    bool keyFocus = false;
};
