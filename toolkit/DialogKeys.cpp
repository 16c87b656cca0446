// The keys of the screens: the routing of every key and wheel step of the
// program's windows, the key commands, and CDialog's focus order and key
// handling.

#include "toolkit/Dialog.h"
#include "toolkit/DialogListView.h"
#include "toolkit/KeyCommands.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QWheelEvent>

namespace platform {

namespace {

KeyCommandHandler& InstalledKeyCommands()
{
    static KeyCommandHandler handler;
    return handler;
}

// Sees every key and wheel event of the program before its receiver. A key
// goes first to the focus widget of its window (the window itself when
// nothing there has the focus) and then, while nobody takes it, to each
// parent: it is routed once, at the first of them.
class KeyRouter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::KeyPress)
            return RouteKey(*widget, *static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::Wheel)
            return RouteWheel(*widget, *static_cast<QWheelEvent*>(event));
        return false;
    }

private:
    static bool RouteKey(QWidget& widget, QKeyEvent& key)
    {
        QWidget* window = widget.window();
        QWidget* first = window->focusWidget() ? window->focusWidget() : window;
        if (&widget != first)
            return false;
        if (const KeyCommandHandler& commands = InstalledKeyCommands(); commands && commands(key.keyCombination(), window))
            return true;
        const NavKey nav = NavKeyOf(key.key(), key.modifiers());
        if (nav == NavKey::None)
            return false;
        if (auto* screen = qobject_cast<CDialog*>(window))
            return screen->TakeNavigationKey(nav, &widget);
        // Qt's own windows know Enter and Escape only.
        const int standard = key.key() == Qt::Key_Select ? Qt::Key_Return : key.key() == Qt::Key_Back ? Qt::Key_Escape : 0;
        if (standard == 0)
            return false;
        QKeyEvent again(QEvent::KeyPress, standard, key.modifiers());
        QApplication::sendEvent(&widget, &again);
        return true;
    }

    bool RouteWheel(QWidget& widget, QWheelEvent& wheel)
    {
        auto* screen = qobject_cast<CDialog*>(widget.window());
        if (!screen)
            return false;
        // A wheel reaches the widget under the pointer; its steps move the
        // focus of the whole screen.
        const int steps = turns.Add(wheel.angleDelta().y());
        for (int i = 0; i < std::abs(steps); ++i) {
            QWidget* focused = screen->focusWidget() ? screen->focusWidget() : screen;
            screen->TakeNavigationKey(steps > 0 ? NavKey::Next : NavKey::Previous, focused);
        }
        return true;
    }

    WheelSteps turns;
};

} // namespace

ScopedKeyCommands::ScopedKeyCommands(KeyCommandHandler handler) : previous(std::move(InstalledKeyCommands()))
{
    InstalledKeyCommands() = std::move(handler);
}

ScopedKeyCommands::~ScopedKeyCommands()
{
    InstalledKeyCommands() = std::move(previous);
}

void RouteKeysToScreens()
{
    static KeyRouter* router = nullptr;
    if (router || !qApp)
        return;
    router = new KeyRouter;
    router->setParent(qApp);
    qApp->installEventFilter(router);
}

} // namespace platform

// The control of this dialog or of one of its pages that holds the focus.
struct CDialog::FocusedControl {
    CDialog* dialog = nullptr;
    int id = 0;
    QWidget* widget = nullptr;
    QString kind;
};

CDialog::FocusedControl CDialog::ControlHolding(QWidget* focused) const
{
    for (QWidget* w = focused; w && w != this; w = w->parentWidget()) {
        auto* owner = qobject_cast<CDialog*>(w->parentWidget());
        if (!owner)
            continue;
        if (const int id = owner->ControlId(w)) {
            const platform::ControlTemplate* control = owner->dialogTemplate.Find(id);
            return FocusedControl{owner, id, w, control ? control->kind : QString()};
        }
    }
    return FocusedControl{};
}

std::vector<QWidget*> CDialog::FocusChain() const
{
    std::vector<QWidget*> chain;
    AppendFocusChain(chain);
    return chain;
}

void CDialog::AppendFocusChain(std::vector<QWidget*>& chain) const
{
    const QWidget* top = window();
    for (const platform::ControlTemplate& c : dialogTemplate.controls) {
        const auto it = controls.find(c.id);
        if (it == controls.end())
            continue;
        QWidget* w = it->second;
        const bool shown = w->isVisibleTo(top) || w == top;
        // The later radio buttons of a group and the spins beside their
        // edits are no tab stops in a template (arrows move within a group,
        // a spin steps from its buddy there): without a buddy, each is one
        // here.
        const bool stop = c.tabStop || c.kind == QLatin1String("radio") || c.kind == QLatin1String("spin");
        if (stop && shown && w->isEnabled())
            chain.push_back(w);
        if (!shown)
            continue;
        for (CDialog* page : w->findChildren<CDialog*>(Qt::FindDirectChildrenOnly)) {
            if (page->IsChild() && page->isVisibleTo(top))
                page->AppendFocusChain(chain);
        }
    }
}

void CDialog::MoveFocus(const std::vector<QWidget*>& chain, QWidget* from, NavKey key) const
{
    std::vector<QRect> places;
    places.reserve(chain.size());
    int index = -1;
    for (QWidget* w : chain) {
        if (w == from)
            index = int(places.size());
        // A control of no size is still in the order (a place of no size
        // would stand for one the keys cannot reach).
        places.emplace_back(w->mapTo(this, QPoint(0, 0)), w->size().expandedTo(QSize(1, 1)));
    }
    int target = -1;
    if (key == NavKey::Next || key == NavKey::Previous)
        target = NextInOrder(places, index, key == NavKey::Next ? 1 : -1);
    else
        target = index < 0 ? NextInOrder(places, -1, 1) : NearestInDirection(places, index, key);
    if (target >= 0)
        chain[target]->setFocus(key == NavKey::Previous ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

bool CDialog::OnNavigationKey(NavKey key, QWidget* focused)
{
    const FocusedControl target = ControlHolding(focused);
    switch (key) {
    case NavKey::None:
        return false;
    case NavKey::Next:
    case NavKey::Previous:
        MoveFocus(FocusChain(), target.widget, key);
        return true;
    case NavKey::Press:
        return Press(target);
    case NavKey::Back:
        GoBack();
        return true;
    default:
        return TakeArrow(target, key);
    }
}

bool CDialog::TakeArrow(const FocusedControl& target, NavKey key)
{
    ControlKeyState state;
    auto* list = qobject_cast<QListWidget*>(target.widget);
    if (list) {
        state.row = list->currentRow();
        state.rows = list->count();
    }
    if (auto* view = qobject_cast<CListCtrl*>(target.widget))
        state.iconView = view->viewMode() == QListView::IconMode;
    if (auto* combo = qobject_cast<QComboBox*>(target.widget))
        state.editable = combo->isEditable();
    state.multiline = qobject_cast<QPlainTextEdit*>(target.widget) != nullptr;
    auto* slider = qobject_cast<QAbstractSlider*>(target.widget);
    const QString kind = slider && slider->orientation() == Qt::Horizontal ? QStringLiteral("slider") : target.kind;
    // Down from the tabs goes into the page below them, which lies inside
    // the tab control and so is no neighbour of it.
    if (target.kind == QLatin1String("tab") && key == NavKey::Down) {
        MoveFocus(FocusChain(), target.widget, NavKey::Next);
        return true;
    }
    if (!target.widget || !ControlKeepsKey(kind, key, state)) {
        MoveFocus(FocusChain(), target.widget, key);
        return true;
    }
    // A list box reports a row chosen by a key as one chosen by a touch.
    if (list && target.kind == QLatin1String("listbox")) {
        list->setCurrentRow(state.row < 0 ? 0 : state.row + (key == NavKey::Down ? 1 : -1));
        target.dialog->OnCommand(target.id, LBN_SELCHANGE);
        return true;
    }
    return false;
}

bool CDialog::Press(const FocusedControl& target)
{
    if (!target.widget) {
        if (!PressDefaultButton())
            accept();
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(target.widget)) {
        if (button->isEnabled())
            button->click();
        return true;
    }
    if (target.kind == QLatin1String("listbox")) {
        if (qobject_cast<QListWidget*>(target.widget)->currentRow() >= 0)
            target.dialog->OnCommand(target.id, LBN_DBLCLK);
        return true;
    }
    if (target.kind == QLatin1String("listview")) {
        target.dialog->OnCommand(target.id, NM_DBLCLK);
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(target.widget)) {
        combo->showPopup();
        return true;
    }
    if (target.kind == QLatin1String("tab")) {
        // Into the page the tab shows.
        MoveFocus(FocusChain(), target.widget, NavKey::Next);
        return true;
    }
    // Nothing to press here: the default button, or IDOK as the device's
    // dialog manager sends it.
    if (!PressDefaultButton())
        accept();
    return true;
}

bool CDialog::PressDefaultButton()
{
    for (const platform::ControlTemplate& c : dialogTemplate.controls) {
        auto* button = qobject_cast<QAbstractButton*>(FindControl(c.id));
        if (button && c.HasStyle(QStringLiteral("default")) && button->isVisibleTo(this)) {
            if (button->isEnabled())
                button->click();
            return true;
        }
    }
    return false;
}

void CDialog::GoBack()
{
    if (backControl == 0) {
        reject();
        return;
    }
    // A Return button that a touch could not press now (disabled, hidden)
    // is not pressed by a key either.
    auto* back = qobject_cast<QAbstractButton*>(FindControl(backControl));
    if (back && back->isEnabled() && back->isVisibleTo(this))
        back->click();
}
