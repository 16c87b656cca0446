/*
 * Turns a dialog template into a live Qt dialog and gives derived screens overridable handlers to
 * react through. Creation builds the widgets from the template, colours them through OnCtlColor
 * and then hands over to OnInitDialog. From then on widget signals arrive at OnCommand as a
 * control id and a notification code, and clock ticks arrive at OnTimer. EndDialog only records
 * the result and hides the dialog; the teardown, with OnDestroy and PostNcDestroy, follows in
 * DoModal or DestroyWindow. The widgets survive that teardown, so the same object can be created
 * again.
 */
#include "platform/Dialog.h"

#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/ModalDriver.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace {

// The cast to QAbstractButton covers push buttons, check boxes and radio buttons alike. A combo
// box that is not editable falls through to the window title, so its selected entry stays as it
// was.
void SetWidgetText(QWidget* w, const QString& text)
{
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(w))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->setPlainText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        group->setTitle(text);
    else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable())
        combo->setEditText(text);
    else
        w->setWindowTitle(text);
}

// For a combo box this gives the current text, whether it was typed or chosen from the list.
QString WidgetText(const QWidget* w)
{
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* line = qobject_cast<const QLineEdit*>(w))
        return line->text();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return plain->toPlainText();
    if (auto* group = qobject_cast<const QGroupBox*>(w))
        return group->title();
    if (auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    return w->windowTitle();
}

// Chooses the type that OnCtlColor is told for a control. Kinds not named here, check boxes, radio
// buttons and group boxes included, count as statics.
int CtlTypeOfKind(const QString& kind)
{
    if (kind == QLatin1String("button"))
        return CTLCOLOR_BTN;
    if (kind == QLatin1String("edit") || kind == QLatin1String("combobox"))
        return CTLCOLOR_EDIT;
    if (kind == QLatin1String("listbox") || kind == QLatin1String("listview"))
        return CTLCOLOR_LISTBOX;
    return CTLCOLOR_STATIC;
}

QLabel* MakeStatic(const platform::ControlTemplate& c)
{
    auto* label = new QLabel;
    // Texts from files and other programs are shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    Qt::Alignment align = Qt::AlignLeft;
    if (c.HasStyle(QStringLiteral("center")))
        align = Qt::AlignHCenter;
    else if (c.HasStyle(QStringLiteral("right")))
        align = Qt::AlignRight;
    // QLabel centres its text vertically by default; AlignTop makes it start at the upper edge of
    // the template's rectangle.
    label->setAlignment(align | Qt::AlignTop);
    return label;
}

// "multiline" is decided first, so "password" has an effect on single-line edits only.
QWidget* MakeEdit(const platform::ControlTemplate& c)
{
    if (c.HasStyle(QStringLiteral("multiline"))) {
        auto* edit = new QPlainTextEdit;
        edit->setReadOnly(c.HasStyle(QStringLiteral("readonly")));
        return edit;
    }
    auto* edit = new QLineEdit;
    edit->setReadOnly(c.HasStyle(QStringLiteral("readonly")));
    if (c.HasStyle(QStringLiteral("password")))
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

} // namespace

// A failed load only logs a warning here, because a constructor returns nothing. The caller learns
// of it later, when CreateWindowOnce finds that the template's id is not the one asked for.
CDialog::CDialog(int id, QWidget* parent) : QDialog(parent), templateId(id)
{
    QString error;
    if (!platform::LoadDialogTemplate(id, dialogTemplate, &error))
        qWarning("dialog %d: %s", id, qPrintable(error));
}

CDialog::CDialog(const platform::DialogTemplate& t, QWidget* parent)
    : QDialog(parent), templateId(t.id), dialogTemplate(t)
{
}

CDialog::~CDialog()
{
    // The derived screen is gone already: only the timers are stopped here.
    for (const auto& [id, timer] : timers) {
        // The addresses are compared before the stored pointer is used, so a clock that has been
        // replaced is not called.
        if (&platform::CurrentClock() == timer.clock)
            timer.clock->StopTimer(timer.handle);
    }
    timers.clear();
}

// Does nothing when the window is already there. After a teardown the old widgets are used again
// with the contents they had, while the colours and OnInitDialog run anew.
bool CDialog::CreateWindowOnce()
{
    if (windowCreated)
        return true;
    if (dialogTemplate.id != templateId)
        return false;
    if (!controlsBuilt) {
        BuildWindow();
        controlsBuilt = true;
    }
    // The state is set before OnInitDialog because that handler may already depend on it: SetTimer
    // refuses to work while windowCreated is false, and an EndDialog call made there must not be
    // overwritten afterwards.
    ended = false;
    endResult = -1;
    windowCreated = true;
    // OnCtlColor is therefore asked before OnInitDialog has run, and an override must cope with
    // members that OnInitDialog has yet to fill.
    UpdateControlColours();
    // True asks for the default focus; a screen that has set the focus itself returns false to
    // keep it.
    if (OnInitDialog())
        FocusFirstTabStop();
    return true;
}

void CDialog::BuildWindow()
{
    const QSize screen = platform::DialogScreenSize();
    // The font height, the dialog size and the control rectangles are converted with these units,
    // so they must be set first.
    units = platform::DialogUnits::ForScreen(screen.width(), screen.height());
    // An "appwindow" is listed on the task bar like a main window.
    Qt::WindowFlags flags = dialogTemplate.HasStyle(QStringLiteral("appwindow")) ? Qt::Window : Qt::Dialog;
    if (!dialogTemplate.HasStyle(QStringLiteral("caption")))
        flags |= Qt::FramelessWindowHint;
    setWindowFlags(flags);
    setWindowTitle(dialogTemplate.title);
    if (dialogTemplate.fontPoints > 0)
        setFont(platform::MakeFont(dialogTemplate.fontFace, units.FontPixelHeight(dialogTemplate.fontPoints)));
    resize(units.ToPixelsX(dialogTemplate.size.width()), units.ToPixelsY(dialogTemplate.size.height()));
    // A 400 x 240 dialog on an 800 x 480 screen goes to (200, 120); without the style it sits in
    // the upper left corner.
    if (dialogTemplate.HasStyle(QStringLiteral("center")))
        move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    else
        move(0, 0);
    BuildControls();
}

void CDialog::FocusFirstTabStop()
{
    for (const platform::ControlTemplate& c : dialogTemplate.controls) {
        QWidget* w = controls[c.id];
        // The dialog is not shown yet, so isVisible() would be false for its controls; isHidden()
        // tells only whether the control itself was hidden.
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
        // A derived screen may supply its own widget; null asks for the standard one. Either way
        // setParent makes the dialog its owner.
        QWidget* w = CreateControl(c);
        if (!w)
            w = StandardControl(c);
        w->setParent(this);
        w->setObjectName(QString::number(c.id));
        w->setGeometry(units.ToPixels(c.rect));
        SetWidgetText(w, c.caption);
        w->setEnabled(!c.disabled);
        w->setFocusPolicy(c.tabStop ? Qt::StrongFocus : Qt::NoFocus);
        w->setVisible(c.visible);

        // Radio buttons exclude each other within a run that starts at a
        // "group" control, as on the device.
        if (c.HasStyle(QStringLiteral("group")))
            radioGroup = nullptr;
        // With radio buttons 1, 2, 3 and 4 and the "group" style on 1 and 3, the groups are {1, 2}
        // and {3, 4}. The style ends the run on a control of any kind. Exclusion comes from the
        // QButtonGroup, not from Qt's rule for radio buttons that share a parent.
        if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            if (!radioGroup)
                radioGroup = new QButtonGroup(this);
            radio->setAutoExclusive(false);
            radioGroup->addButton(radio);
        }
        // The framed controls are siblings of the box, not its children. It must lie behind them
        // and let the mouse through, or it could cover them and take their clicks.
        if (c.kind == QLatin1String("groupbox")) {
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
            w->lower();
        }
        // Connected after the caption is set, so filling an edit from the template does not raise
        // EN_CHANGE.
        ConnectNotifications(w, c.id, c.kind);
        // When an id occurs twice, the later control takes the entry; the earlier one stays on the
        // dialog but can't be found by id.
        controls[c.id] = w;
        ctlTypes[c.id] = CtlTypeOfKind(c.kind);
    }
}

QWidget* CDialog::StandardControl(const platform::ControlTemplate& c)
{
    const QString& kind = c.kind;
    if (kind == QLatin1String("button")) {
        auto* button = new QPushButton;
        // Push buttons in a QDialog are auto-default, so Enter pressed in another control could
        // click one of them.
        button->setAutoDefault(false);
        return button;
    }
    if (kind == QLatin1String("checkbox")) {
        auto* box = new QCheckBox;
        box->setChecked(c.HasStyle(QStringLiteral("checked")));
        return box;
    }
    if (kind == QLatin1String("radio"))
        return new QRadioButton;
    if (kind == QLatin1String("static"))
        return MakeStatic(c);
    if (kind == QLatin1String("edit"))
        return MakeEdit(c);
    if (kind == QLatin1String("listbox") || kind == QLatin1String("listview"))
        return new QListWidget;
    if (kind == QLatin1String("combobox")) {
        auto* combo = new QComboBox;
        combo->setEditable(!c.HasStyle(QStringLiteral("dropdownlist")));
        return combo;
    }
    if (kind == QLatin1String("groupbox"))
        return new QGroupBox;
    if (kind == QLatin1String("tab"))
        return new QTabBar;
    if (kind == QLatin1String("monthcal"))
        return new QCalendarWidget;
    // An unknown kind still gets a widget, so its id can be looked up like the others.
    return new QWidget;
}

void CDialog::ConnectNotifications(QWidget* w, int id, const QString& kind)
{
    // The inner lambda copies id and code, so it stays valid after this method has returned.
    auto notify = [this, id](int code) { return [this, id, code] { OnCommand(id, code); }; };
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        connect(button, &QAbstractButton::clicked, this, notify(BN_CLICKED));
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (kind == QLatin1String("listview")) {
            // This also fires when code changes the selection, whereas itemClicked and the combo
            // box's activated report only what the user does.
            connect(list, &QListWidget::itemSelectionChanged, this, notify(LVN_ITEMCHANGED));
        } else {
            connect(list, &QListWidget::itemClicked, this, notify(LBN_SELCHANGE));
            connect(list, &QListWidget::itemDoubleClicked, this, notify(LBN_DBLCLK));
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        connect(combo, &QComboBox::activated, this, notify(CBN_SELCHANGE));
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        connect(line, &QLineEdit::textChanged, this, notify(EN_CHANGE));
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        connect(plain, &QPlainTextEdit::textChanged, this, notify(EN_CHANGE));
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
        connect(tabs, &QTabBar::currentChanged, this, notify(TCN_SELCHANGE));
    } else if (auto* calendar = qobject_cast<QCalendarWidget*>(w)) {
        connect(calendar, &QCalendarWidget::selectionChanged, this, notify(MCN_SELCHANGE));
    }
}

// Returns the value given to EndDialog, or -1 when the window can't be created.
int CDialog::DoModal()
{
    if (!CreateWindowOnce())
        return -1;
    // OnInitDialog may already have called EndDialog; the dialog is then not shown, and that
    // result is returned.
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
        } else {
            // Tells EndDialog that exec() is running and has to be left through QDialog::done;
            // hiding is enough under a driver.
            inEventLoop = true;
            const int looped = QDialog::exec();
            inEventLoop = false;
            if (!ended)
                endResult = looped;
        }
    }
    // Copied first because an override of PostNcDestroy may delete the dialog; no member may be
    // touched after that call.
    const int result = endResult;
    DestroyWindowInternal();
    PostNcDestroy();
    return result;
}

// Returns at once, with the dialog open. EndDialog would only hide such a dialog; DestroyWindow
// has to be called for OnDestroy to run.
bool CDialog::Create()
{
    if (!CreateWindowOnce())
        return false;
    setWindowModality(Qt::NonModal);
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
    // Runs while the controls and timers still exist. A timer that the handler starts is stopped
    // by the loop below.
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
    endResult = result;
    ended = true;
    if (inEventLoop)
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

// Returns 0 for a widget that is not in the table of controls.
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
    // Keeps one timer per id: SetTimer(1, 100) followed by SetTimer(1, 500) leaves only the 500 ms
    // one.
    KillTimer(id);
    platform::Clock& clock = platform::CurrentClock();
    // The check drops a tick that still arrives after its id was killed.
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

// Unlike the captions set during building, a changed text in an edit raises EN_CHANGE, so an
// OnCommand handler that calls this can be entered again.
void CDialog::SetDlgItemText(int id, const QString& text)
{
    SetWidgetText(&Control(id), text);
}

QString CDialog::GetDlgItemText(int id) const
{
    return WidgetText(&Control(id));
}

void CDialog::EnableControl(int id, bool enabled)
{
    Control(id).setEnabled(enabled);
}

void CDialog::ShowControl(int id, bool shown)
{
    Control(id).setVisible(shown);
}

// The answers of OnCtlColor are stored in the palettes, not asked for at every paint. A screen
// whose answer changes has to call this again.
void CDialog::UpdateControlColours()
{
    // The dialog goes first: controls start from a palette that inherits its colours, then apply
    // their own.
    ApplyColours(this, CTLCOLOR_DLG);
    for (const auto& [id, w] : controls)
        ApplyColours(w, ctlTypes[id]);
}

void CDialog::ApplyColours(QWidget* w, int ctlType)
{
    const ControlColours colours = OnCtlColor(w, ctlType);
    QPalette palette = w->palette();
    // Widgets paint their background from different roles: labels use Window, edits and lists
    // Base, push buttons Button.
    const QPalette::ColorRole backgrounds[] = {QPalette::Window, QPalette::Base, QPalette::Button};
    switch (colours.brush) {
    case ControlColours::Brush::Default:
        break;
    case ControlColours::Brush::Hollow:
        w->setAutoFillBackground(false);
        // The dialog's own palette is left alone here, since its children inherit it.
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

// An override that still wants the usual OK and Cancel behaviour has to pass those clicks on to
// this method.
void CDialog::OnCommand(int id, int notification)
{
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
    // Fixes the size the dialog has when it is shown, so the user can't resize it; a screen may
    // still change it before that.
    setFixedSize(size());
    QDialog::showEvent(event);
}

void CDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    OnPaint(painter);
}

// QDialog's own ways of closing take the same path as a click on the button, so a screen that
// overrides OnCommand, OnOK or OnCancel can keep the dialog open.
void CDialog::accept()
{
    OnCommand(IDOK, BN_CLICKED);
}

// Reached by Esc, for instance, even when the template has no Cancel button.
void CDialog::reject()
{
    OnCommand(IDCANCEL, BN_CLICKED);
}
