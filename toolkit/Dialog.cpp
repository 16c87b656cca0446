/*
 * Builds a dialog's window from its template, runs it modally, modeless or as a page inside
 * another widget, and takes it down again. The three ways of showing it share CreateWindowOnce,
 * which builds the controls on first use, resets the end state, applies the colours and calls
 * OnInitDialog. Control notifications and QDialog's accept and reject meet in OnCommand, whose
 * default leads to EndDialog; that records the result and leaves whichever loop is running.
 * Destroying hides the widget but keeps its controls, so the same object can be shown again.
 */
#include "toolkit/Dialog.h"

#include "platform/Clock.h"
#include "toolkit/DialogKinds.h"
#include "toolkit/FingerLayout.h"
#include "toolkit/Fonts.h"
#include "toolkit/KeyCommands.h"
#include "toolkit/ModalDriver.h"
#include "toolkit/OneFinger.h"
#include "toolkit/TemplateTexts.h"
#include "toolkit/TouchArea.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QWindow>

#include <algorithm>

namespace {

const platform::ControlKind& KindOf(const platform::ControlTemplate& c)
{
    const platform::ControlKind* kind = platform::FindControlKind(c.kind);
    // Templates are checked when they are read, so only a template built
    // in code can name an unknown kind.
    if (!kind)
        qFatal("control %d: unknown kind \"%s\"", c.id, qPrintable(c.kind));
    return *kind;
}

} // namespace

CDialog::CDialog(int id, QWidget* parent) : QDialog(parent), templateId(id)
{
    platform::TakeOneFingerOnly();
    platform::RouteKeysToScreens();
    QString error;
    if (!platform::LoadDialogTemplate(id, dialogTemplate, &error))
        qWarning("dialog %d: %s", id, qPrintable(error));
}

CDialog::CDialog(const platform::DialogTemplate& t, QWidget* parent)
    : QDialog(parent), templateId(t.id), dialogTemplate(t)
{
    platform::TakeOneFingerOnly();
    platform::RouteKeysToScreens();
}

CDialog::~CDialog()
{
    // The derived screen is gone already: only the timers are stopped here.
    for (const auto& [id, timer] : timers) {
        // The handle means something only to the clock that issued it. The stored pointer is
        // compared with the current clock before it is followed, since a replaced clock may no
        // longer exist.
        if (&platform::CurrentClock() == timer.clock)
            timer.clock->StopTimer(timer.handle);
    }
    timers.clear();
}

bool CDialog::CreateWindowOnce()
{
    if (windowCreated)
        return true;
    // A dialog whose template does not carry the requested id gets no window: DoModal then returns
    // -1, Create and CreateChild return false.
    if (dialogTemplate.id != templateId)
        return false;
    // This flag outlives DestroyWindow, so a second run reuses the widgets as they were left,
    // while OnInitDialog below runs each time.
    if (!controlsBuilt) {
        BuildWindow();
        controlsBuilt = true;
    }
    // Reset before OnInitDialog, because that hook may already call EndDialog, and DoModal looks
    // at the flag afterwards.
    ended = false;
    endResult = -1;
    // Set before the hook as well: SetTimer refuses to start a timer while no window exists, and
    // screens may want one from OnInitDialog.
    windowCreated = true;
    UpdateControlColours();
    // A screen that has placed the focus itself returns false, and its choice is then kept.
    if (OnInitDialog())
        FocusFirstTabStop();
    return true;
}

void CDialog::SetUnits(platform::DialogUnits chosen)
{
    units = chosen;
    unitsChosen = true;
}

void CDialog::BuildWindow()
{
    const QSize screen = platform::DialogScreenSize();
    // Units set through SetUnits win; otherwise a page takes those of the dialog around its host,
    // and everything else takes the ones worked out from the screen size.
    if (!unitsChosen) {
        units = platform::DialogUnits::ForScreen(screen.width(), screen.height());
        if (const auto* host = childHost ? qobject_cast<const CDialog*>(childHost->window()) : nullptr)
            units = host->Units();
    }
    if (childHost) {
        setParent(childHost, Qt::Widget);
    } else {
        // An "appwindow" is listed on the task bar like a main window.
        Qt::WindowFlags flags = dialogTemplate.HasStyle(QStringLiteral("appwindow")) ? Qt::Window : Qt::Dialog;
        if (!dialogTemplate.HasStyle(QStringLiteral("caption")))
            flags |= Qt::FramelessWindowHint;
        else if (dialogTemplate.HasStyle(QStringLiteral("noclose")))
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        setWindowFlags(flags);
    }
    setWindowTitle(platform::ShownTitle(dialogTemplate));
    if (dialogTemplate.fontPoints > 0)
        setFont(platform::MakeFont(dialogTemplate.fontFace, units.FontPixelHeight(dialogTemplate.fontPoints)));
    if (fitFontOnBuild)
        FitFontForFinger(*this);
    // The size has to come before the placement, which centres with width() and height(): a 600 by
    // 300 window on an 800 by 480 screen goes to (100, 90).
    resize(units.ToPixelsX(dialogTemplate.size.width()), units.ToPixelsY(dialogTemplate.size.height()));
    if (childHost)
        move(childTopLeft);
    else if (dialogTemplate.HasStyle(QStringLiteral("center")))
        move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    else
        move(0, 0);
    BuildControls();
}

void CDialog::FocusFirstTabStop()
{
    // Template order decides. isHidden() is asked instead of isVisible(), because the dialog
    // itself is not shown yet and no control inside it would count as visible.
    for (const platform::ControlTemplate& c : dialogTemplate.controls) {
        QWidget* w = controls[c.id];
        if (c.tabStop && !w->isHidden() && w->isEnabled()) {
            w->setFocus();
            return;
        }
    }
}

void CDialog::BuildControls()
{
    QButtonGroup* radioGroup = nullptr;
    for (const platform::ControlTemplate& c : dialogTemplate.controls) {
        const platform::ControlKind& kind = KindOf(c);
        // Made inside the screen: one made outside and moved in would take
        // the screen's font and style again as a change (a combo box then
        // builds its list's popup at once).
        QWidget* w = CreateControl(c);
        if (!w)
            w = kind.build(c, this);
        // Has to precede the visibility set below, since Qt hides a widget whose parent changes.
        if (w->parentWidget() != this)
            w->setParent(this);
        w->setObjectName(QString::number(c.id));
        w->setGeometry(units.ToPixels(c.rect));
        kind.setText(w, platform::ShownCaption(dialogTemplate.id, c));
        w->setEnabled(!c.disabled);
        w->setFocusPolicy(c.tabStop ? Qt::StrongFocus : Qt::NoFocus);
        w->setVisible(c.visible);

        // Radio buttons exclude each other within a run that starts at a
        // "group" control, as on the device.
        if (c.HasStyle(QStringLiteral("group")))
            radioGroup = nullptr;
        if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            // The group is made at the first radio button of a run. With radios 1 (group), 2, 3
            // (group) and 4, choosing 2 clears 1 and leaves 3 and 4 alone.
            if (!radioGroup)
                radioGroup = new QButtonGroup(this);
            radio->setAutoExclusive(false);
            radioGroup->addButton(radio);
        }
        // A frame drawn round other controls: touches go to them, not to it.
        if (c.kind == QLatin1String("groupbox")) {
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
            // Puts the frame at the bottom of the stacking order, so it does not cover controls
            // that the template lists before it.
            w->lower();
        }
        const int id = c.id;
        // Connected after the caption and state are set, so that filling in the control does not
        // reach OnCommand while the window is still being built.
        kind.connectNotifications(w, this, [this, id](int code) { OnCommand(id, code); });
        controls[c.id] = w;
        ctlTypes[c.id] = kind.colourRequest;
    }
}

int CDialog::DoModal()
{
    if (!CreateWindowOnce())
        return -1;
    // Skipped when OnInitDialog has already ended the dialog: its result is returned without the
    // window being shown.
    if (!ended) {
        const platform::ModalDriver driver = platform::CurrentModalDriver();
        if (driver) {
            setWindowModality(Qt::ApplicationModal);
            show();
            driver(*this);
            if (!ended) {
                qWarning("dialog %d: the modal driver returned without ending it", templateId);
                EndDialog(-1);
            }
        } else if (modalToOwnerOnly && parentWidget()) {
            RunModalToOwner(*parentWidget()->window());
        } else {
            // Tells EndDialog to leave through QDialog::done. If the loop stops without EndDialog,
            // `ended` is still false and exec's own value becomes the result.
            inEventLoop = true;
            const int looped = QDialog::exec();
            inEventLoop = false;
            if (!ended)
                endResult = looped;
        }
    }
    // Copied before the destroy hooks run. No member is used after PostNcDestroy, so a screen may
    // delete itself there.
    const int result = endResult;
    DestroyWindowInternal();
    PostNcDestroy();
    return result;
}

namespace {

// Swallows the user's input to one window (and the controls inside it)
// while it lives; other windows keep theirs.
class OwnerInputBlock : public QObject {
public:
    // Installed on the application, the filter sees events before their receivers do, including
    // those for controls added to the owner while the dialog runs.
    explicit OwnerInputBlock(QWidget& owner) : owner(owner) { qApp->installEventFilter(this); }
    ~OwnerInputBlock() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType() || !IsInput(event->type()))
            return false;
        // A control's window() is the top-level window it sits in, so the owner's controls match.
        // The running dialog has the owner as parent but is a window itself, so its input passes.
        return static_cast<QWidget*>(watched)->window() == &owner;
    }

private:
    // Painting, resizing and timer events are not listed, so the blocked window goes on redrawing
    // and working.
    static bool IsInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }

    QWidget& owner;
};

} // namespace

void CDialog::RunModalToOwner(QWidget& owner)
{
    const OwnerInputBlock block(owner);
    // Application modality would block the other windows too; the filter above does the blocking
    // here, and lasts until this function returns.
    setWindowModality(Qt::NonModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    // Lets EndDialog reach this local loop; cleared again before the loop object goes out of
    // scope.
    ownerModalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    ownerModalLoop = nullptr;
}

void CDialog::SetCaptionBar(bool on)
{
    if (childHost || on == HasCaptionBar())
        return;
    // Changing the window flags hides the window, so its visibility and position are read
    // beforehand and restored below.
    const bool shown = isVisible();
    const QPoint place = pos();
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::FramelessWindowHint, !on);
    setWindowFlags(flags);
    move(place);
    if (!shown)
        return;
    show();
    // The window is made anew; its frame goes where the old window was
    // (without this the new frame's caption bar could sit above the screen).
    if (QWindow* window = windowHandle())
        window->setFramePosition(place);
}

bool CDialog::HasCaptionBar() const
{
    return !childHost && !windowFlags().testFlag(Qt::FramelessWindowHint);
}

bool CDialog::Create()
{
    if (!CreateWindowOnce())
        return false;
    // An earlier DoModal on the same object may have left application modality behind. It is
    // changed before show() because Qt ignores a change on a visible window.
    setWindowModality(Qt::NonModal);
    show();
    return true;
}

bool CDialog::CreateChild(QWidget& host, QPoint topLeft)
{
    // The window is built once, as a top-level or as a child: not both.
    if (controlsBuilt && childHost != &host)
        return false;
    // Must be set before CreateWindowOnce, because BuildWindow tells a page from a top-level
    // window by this pointer.
    childHost = &host;
    childTopLeft = topLeft;
    if (!CreateWindowOnce())
        return false;
    show();
    return true;
}

void CDialog::DestroyWindow()
{
    if (!windowCreated)
        return;
    DestroyWindowInternal();
    PostNcDestroy();
}

void CDialog::DestroyWindowInternal()
{
    if (!windowCreated)
        return;
    // Runs while the controls and timers still exist, so a screen can read its fields here. A
    // timer started in this hook is stopped by the loop below.
    OnDestroy();
    for (const auto& [id, timer] : timers) {
        if (&platform::CurrentClock() == timer.clock)
            timer.clock->StopTimer(timer.handle);
    }
    timers.clear();
    hide();
    windowCreated = false;
}

void CDialog::EndDialog(int result)
{
    // Stored before anything is hidden or quit, because DoModal reads both values once its loop or
    // driver returns.
    endResult = result;
    ended = true;
    // The owner loop is hidden and quit by hand, while done() does both for exec. Under a driver,
    // in OnInitDialog or modeless, hiding is enough; a modeless dialog keeps HasWindow() true
    // until DestroyWindow.
    if (ownerModalLoop) {
        hide();
        ownerModalLoop->quit();
    } else if (inEventLoop)
        QDialog::done(result);
    else
        hide();
}

QWidget* CDialog::FindControl(int id) const
{
    const auto it = controls.find(id);
    return it == controls.end() ? nullptr : it->second;
}

QWidget& CDialog::Control(int id) const
{
    QWidget* w = FindControl(id);
    if (!w)
        qFatal("dialog %d has no control %d", templateId, id);
    return *w;
}

void CDialog::FailWrongKind(int id, const char* wanted) const
{
    qFatal("dialog %d: control %d is not a %s", templateId, id, wanted);
}

int CDialog::ControlId(const QWidget* control) const
{
    for (const auto& [id, w] : controls) {
        if (w == control)
            return id;
    }
    return 0;
}

bool CDialog::SetTimer(int id, int ms)
{
    if (!windowCreated)
        return false;
    // The old timer of this id is stopped first, since its handle is lost once the entry is
    // overwritten.
    KillTimer(id);
    platform::Clock& clock = platform::CurrentClock();
    // The callback looks the id up again, so a tick that arrives after KillTimer or DestroyWindow
    // has removed it is dropped.
    const int handle = clock.StartTimer(ms, [this, id] {
        if (timers.count(id))
            OnTimer(id);
    });
    timers[id] = RunningTimer{&clock, handle};
    return true;
}

void CDialog::KillTimer(int id)
{
    const auto it = timers.find(id);
    if (it == timers.end())
        return;
    // A timer of a clock that has since been replaced is simply forgotten.
    if (&platform::CurrentClock() == it->second.clock)
        it->second.clock->StopTimer(it->second.handle);
    timers.erase(it);
}

void CDialog::SetDlgItemText(int id, const QString& text)
{
    // Stops the program on an unknown id. The map holds ids taken from the template, so the Find
    // below has an entry to return.
    QWidget& w = Control(id);
    KindOf(*dialogTemplate.Find(id)).setText(&w, text);
}

QString CDialog::GetDlgItemText(int id) const
{
    const QWidget& w = Control(id);
    return KindOf(*dialogTemplate.Find(id)).text(&w);
}

void CDialog::EnableControl(int id, bool enabled)
{
    Control(id).setEnabled(enabled);
}

void CDialog::ShowControl(int id, bool shown)
{
    Control(id).setVisible(shown);
}

void CDialog::UpdateControlColours()
{
    ApplyColours(this, CTLCOLOR_DLG);
    for (const auto& [id, w] : controls)
        ApplyColours(w, ctlTypes[id]);
}

void CDialog::ApplyColours(QWidget* w, int ctlType)
{
    const ControlColours colours = OnCtlColor(w, ctlType);
    // Starts from the palette the widget has now: a Default brush and an invalid text colour leave
    // in place whatever an earlier call set.
    QPalette palette = w->palette();
    // Widgets paint their background from different roles, a text field from Base and a push
    // button from Button, so all three change together.
    const QPalette::ColorRole backgrounds[] = {QPalette::Window, QPalette::Base, QPalette::Button};
    switch (colours.brush) {
    case ControlColours::Brush::Default:
        break;
    case ControlColours::Brush::Hollow:
        w->setAutoFillBackground(false);
        // The dialog keeps its own palette, because its controls inherit from it and would turn
        // transparent too.
        if (w != this) {
            for (QPalette::ColorRole role : backgrounds)
                palette.setColor(role, Qt::transparent);
        }
        break;
    case ControlColours::Brush::Solid:
        w->setAutoFillBackground(true);
        for (QPalette::ColorRole role : backgrounds)
            palette.setColor(role, colours.brushColour);
        break;
    }
    if (colours.textColour.isValid()) {
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, colours.textColour);
    }
    w->setPalette(palette);
}

QWidget* CDialog::CreateControl(const platform::ControlTemplate&)
{
    return nullptr;
}

bool CDialog::OnInitDialog()
{
    return true;
}

void CDialog::OnCommand(int id, int notification)
{
    // Other codes share the ids' path: a selection change in a list with id 1 must not close the
    // dialog as OK.
    if (notification != BN_CLICKED)
        return;
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnTimer(int) {}

void CDialog::OnPaint(QPainter&) {}

ControlColours CDialog::OnCtlColor(QWidget*, int)
{
    return ControlColours{};
}

void CDialog::OnDestroy() {}

void CDialog::PostNcDestroy() {}

void CDialog::showEvent(QShowEvent* event)
{
    setFixedSize(size());
    QDialog::showEvent(event);
}

QWidget* CDialog::ControlWithTouchAreaAt(QPoint pos) const
{
    // The map runs in id order, so where two grown areas overlap the control with the lower id
    // gets the touch.
    for (const auto& [id, control] : controls) {
        if (control->parentWidget() == this && control->isVisible() && control->isEnabled()
            && platform::TouchAreaOf(*control).contains(pos))
            return control;
    }
    return nullptr;
}

void CDialog::ForwardTouch(QMouseEvent& event)
{
    const QPoint pos = event.position().toPoint();
    // Inside the area the finger is on the control (at its nearest point);
    // slid out of it, it is off the control, as on the control itself.
    QPoint local = touchTarget->mapFrom(this, pos);
    if (platform::TouchAreaOf(*touchTarget).contains(pos)) {
        const QRect r = touchTarget->rect();
        // For a 40 by 20 control, a press 6 pixels to its left maps to (-6, 10) and is moved to
        // (0, 10). QRect's right() is 39 here, so the limits are still inside the control.
        local = QPoint(std::clamp(local.x(), r.left(), r.right()), std::clamp(local.y(), r.top(), r.bottom()));
    }
    QMouseEvent forwarded(event.type(), QPointF(local), QPointF(touchTarget->mapToGlobal(local)), event.button(),
                          event.buttons(), event.modifiers(), event.pointingDevice());
    // What the control leaves comes back to this dialog: it ends here.
    const QPointer<QWidget> target = touchTarget;
    // Cleared before sending, so the touch is over for this dialog while the control's click
    // handler runs; the local pointer still names the receiver.
    if (event.type() == QEvent::MouseButtonRelease)
        touchTarget = nullptr;
    // Without this flag, a press the control ignores would come up to mousePressEvent, find the
    // same control and be sent again without end.
    forwardingTouch = true;
    QCoreApplication::sendEvent(target, &forwarded);
    forwardingTouch = false;
    event.accept();
}

void CDialog::mousePressEvent(QMouseEvent* event)
{
    if (forwardingTouch)
        return event->accept();
    // Chosen anew at each press and for the left button alone. Moves and the release follow this
    // choice, even when the finger slides over another control.
    touchTarget = event->button() == Qt::LeftButton ? ControlWithTouchAreaAt(event->position().toPoint()) : nullptr;
    if (touchTarget)
        ForwardTouch(*event);
    else
        QDialog::mousePressEvent(event);
}

void CDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (forwardingTouch)
        return event->accept();
    if (touchTarget)
        ForwardTouch(*event);
    else
        QDialog::mouseMoveEvent(event);
}

void CDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (forwardingTouch)
        return event->accept();
    if (!touchTarget) {
        QDialog::mouseReleaseEvent(event);
        return;
    }
    ForwardTouch(*event);
}

void CDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    OnPaint(painter);
}

void CDialog::keyPressEvent(QKeyEvent* event)
{
    // A page inside another dialog leaves Enter and Escape to that dialog.
    if (childHost)
        QWidget::keyPressEvent(event);
    else
        QDialog::keyPressEvent(event);
}

void CDialog::accept()
{
    // QDialog::accept is not called, so the screen decides: if its OnOK does not call EndDialog,
    // the dialog stays open.
    OnCommand(IDOK, BN_CLICKED);
}

void CDialog::reject()
{
    // Qt calls reject() for Escape and when the user closes the window, so both arrive as a click
    // on IDCANCEL and a screen can refuse them in OnCancel.
    OnCommand(IDCANCEL, BN_CLICKED);
}
