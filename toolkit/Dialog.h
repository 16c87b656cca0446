#pragma once
// The platform's dialog class. A screen derives from CDialog, names its
// template id, and gets its controls built from that template: found by id,
// clicks and selection changes delivered to OnCommand, window timers by id
// delivered to OnTimer (on the clock service, so tests move time by hand),
// painting to OnPaint and colour requests to OnCtlColor. DoModal runs the
// screen until EndDialog; Create shows it modeless. The screens take one
// finger of a touch screen, as a pen (toolkit/OneFinger.h).
//
// While a modal driver is installed (toolkit/ModalDriver.h) DoModal hands
// the initialised, shown dialog to the driver instead of running an event
// loop, so tests drive screens without waiting.
//
// Keys (toolkit/KeyNavigation.h): Tab, Shift+Tab and a knob's steps move the
// focus through FocusChain(), the arrows to the nearest control in their
// direction unless the focused control uses the arrow itself, Enter or
// Select presses the focused control (a list's row as a double tap does),
// and Escape or Back presses the back control, or cancels without one.

#include "toolkit/DialogTemplate.h"
#include "toolkit/DialogUnits.h"
#include "toolkit/KeyNavigation.h"

#include <QColor>
#include <QDialog>
#include <QPointer>
#include <map>
#include <vector>

class QEventLoop;
class QPainter;

namespace platform {
class Clock;
}

// Notification codes passed to OnCommand (the kinds that send them are
// listed in toolkit/DialogKinds.cpp).
constexpr int BN_CLICKED = 0;
constexpr int LBN_SELCHANGE = 1;
constexpr int LBN_DBLCLK = 2;
constexpr int CBN_SELCHANGE = 1;
constexpr int EN_CHANGE = 0x0300;
constexpr int NM_DBLCLK = -3;          // list view: a double tap
constexpr int TCN_SELCHANGE = -551;    // tab control: the new tab is selected
constexpr int TCN_SELCHANGING = -552;  // tab control: the old tab is still selected
constexpr int MCN_SELCHANGE = -749;
constexpr int LVN_ITEMCHANGED = -101;
constexpr int UDN_DELTAPOS = -722;     // spin: a step is about to happen

// Command ids of the Enter and Escape keys (and of buttons with these ids).
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// What a colour request is about (the ctlType of OnCtlColor).
constexpr int CTLCOLOR_EDIT = 1;
constexpr int CTLCOLOR_LISTBOX = 2;
constexpr int CTLCOLOR_BTN = 3;
constexpr int CTLCOLOR_DLG = 4;
constexpr int CTLCOLOR_STATIC = 6;

// The answer to a colour request: which brush paints the background and,
// when valid, the text colours.
struct ControlColours {
    enum class Brush { Default, Hollow, Solid };
    Brush brush = Brush::Default;
    QColor brushColour;
    QColor textColour;
};

class CDialog : public QDialog {
    Q_OBJECT
public:
    explicit CDialog(int templateId, QWidget* parent = nullptr);
    // A dialog from a template given as data (for tools and tests).
    explicit CDialog(const platform::DialogTemplate& dialogTemplate, QWidget* parent = nullptr);
    ~CDialog() override;

    int TemplateId() const { return templateId; }
    const platform::DialogTemplate& Template() const { return dialogTemplate; }
    platform::DialogUnits Units() const { return units; }
    // Lays the window out in these base units instead of the screen's own
    // (a small dialog made large enough for a finger); before the window is
    // built. A page created inside another dialog takes that dialog's units.
    void SetUnits(platform::DialogUnits chosen);
    // The text fitted for a finger (FitForFinger) as the window is built,
    // before its controls: made in the final font, they take it once, where
    // a font changed afterwards reaches every control again (a combo box
    // then builds its list's popup at once). Before the window is built.
    void FitFontOnBuild() { fitFontOnBuild = true; }
    bool FitsFontOnBuild() const { return fitFontOnBuild; }

    // Runs the dialog modally; returns the value given to EndDialog, or -1
    // when the window could not be created.
    int DoModal();
    // Creates and shows the dialog modeless; false when it cannot be built.
    bool Create();
    // Creates the dialog as a child inside another window or control (a
    // page inside a tab control's display area), without a frame, with its
    // top-left corner at topLeft of the host and its own size, and shows
    // it. Enter and Escape go on to the dialog around it.
    bool CreateChild(QWidget& host, QPoint topLeft);
    bool IsChild() const { return childHost != nullptr; }
    // Ends a modeless dialog: OnDestroy, then PostNcDestroy.
    void DestroyWindow();
    void EndDialog(int result);
    // True between the creation of the window and its destruction.
    bool HasWindow() const { return windowCreated; }

    // Adds or removes the caption bar of a top-level dialog; a shown dialog
    // stays shown, at the same place.
    void SetCaptionBar(bool on);
    bool HasCaptionBar() const;

    // The control of an id; Control() stops the program on an id that the
    // template does not hold (a screen and its template disagree).
    QWidget* FindControl(int id) const;
    QWidget& Control(int id) const;
    template <class T>
    T& ControlAs(int id) const
    {
        T* typed = qobject_cast<T*>(&Control(id));
        if (!typed)
            FailWrongKind(id, T::staticMetaObject.className());
        return *typed;
    }
    // The id of one of this dialog's controls, 0 for another widget.
    int ControlId(const QWidget* control) const;

    // Window timers: a second SetTimer of an id replaces the first.
    bool SetTimer(int id, int ms);
    void KillTimer(int id);
    bool HasTimer(int id) const { return timers.count(id) != 0; }

    void SetDlgItemText(int id, const QString& text);
    QString GetDlgItemText(int id) const;
    void EnableControl(int id, bool enabled);
    void ShowControl(int id, bool shown);
    // Asks every control (and the dialog) for its colours again.
    void UpdateControlColours();

    // Escape and Back press this control (the screen's Return button) as a
    // touch on it does; without one they cancel the dialog (IDCANCEL).
    void SetBackControl(int id) { backControl = id; }
    // The controls the keys reach now, in the order Tab takes them: the
    // template's tab stops, radio buttons and spins that are shown and
    // enabled, each followed by the chain of the pages shown inside it.
    std::vector<QWidget*> FocusChain() const;
    // A key of this window, pressed while `focused` had the focus (the
    // window itself when nothing had); true when the screen took it.
    bool TakeNavigationKey(NavKey key, QWidget* focused) { return OnNavigationKey(key, focused); }

protected:
    // Hook: a screen may build its own control class for an id (a skin
    // button for an owner-drawn one). nullptr takes the standard control of
    // the template's kind. The framework sets parent, geometry, caption,
    // visibility and enabled state afterwards.
    virtual QWidget* CreateControl(const platform::ControlTemplate& control);

    virtual bool OnInitDialog();
    virtual void OnCommand(int id, int notification);
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnTimer(int id);
    virtual void OnPaint(QPainter& painter);
    virtual ControlColours OnCtlColor(QWidget* control, int ctlType);
    virtual void OnDestroy();
    virtual void PostNcDestroy();
    // The keys as every screen takes them (see above); a screen with a
    // focus of its own (the menu) takes them itself.
    virtual bool OnNavigationKey(NavKey key, QWidget* focused);

    void paintEvent(QPaintEvent* event) override;
    // A shown screen keeps the size it was laid out for: a kiosk compositor
    // maximises every window, and a window that followed it would be
    // stretched beyond its skin (and, under cage, shown without updates).
    // A screen that changes its own size later sets it with setFixedSize.
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A press on the dialog itself (or on a text, which passes it on) inside
    // a control's grown touch area (toolkit/TouchArea.h) goes to that
    // control, and so do its moves and its lift.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void accept() override;
    void reject() override;
    // DoModal then blocks input to the owner window only, as the device's
    // dialog manager does, instead of to every window of the program: a
    // modeless window beside the owner (a tool window it opened) stays
    // usable while this dialog runs. Set before DoModal.
    void SetModalToOwnerOnly(bool on) { modalToOwnerOnly = on; }

private:
    bool CreateWindowOnce();
    void BuildWindow();
    void FocusFirstTabStop();
    void BuildControls();
    void ApplyColours(QWidget* widget, int ctlType);
    void DestroyWindowInternal();
    void RunModalToOwner(QWidget& owner);
    [[noreturn]] void FailWrongKind(int id, const char* wanted) const;
    QWidget* ControlWithTouchAreaAt(QPoint pos) const;
    void ForwardTouch(QMouseEvent& event);
    // Keys (DialogKeys.cpp).
    struct FocusedControl;
    FocusedControl ControlHolding(QWidget* focused) const;
    void AppendFocusChain(std::vector<QWidget*>& chain) const;
    void MoveFocus(const std::vector<QWidget*>& chain, QWidget* from, NavKey key) const;
    bool TakeArrow(const FocusedControl& target, NavKey key);
    bool Press(const FocusedControl& target);
    bool PressDefaultButton();
    void GoBack();

    struct RunningTimer {
        platform::Clock* clock;
        int handle;
    };

    int templateId;
    platform::DialogTemplate dialogTemplate;
    platform::DialogUnits units;
    bool unitsChosen = false;
    bool fitFontOnBuild = false;
    bool controlsBuilt = false;
    bool windowCreated = false;
    bool ended = false;
    bool inEventLoop = false;
    bool modalToOwnerOnly = false;
    QEventLoop* ownerModalLoop = nullptr;
    QPointer<QWidget> touchTarget; // the control a press in its touch area went to
    bool forwardingTouch = false;
    QWidget* childHost = nullptr;
    QPoint childTopLeft;
    int endResult = -1;
    int backControl = 0;
    std::map<int, QWidget*> controls;
    std::map<int, int> ctlTypes;
    std::map<int, RunningTimer> timers;
};
