// The menu's keys: the ring the driver moves over the buttons, and the keys
// bound to actions.

#include "mainscreen/MainMenuDlg.h"

#include "controls/SkinButton.h"
#include "core/SkinKeys.h"
#include "mainscreen/SkinOrder.h"
#include "platform/ColorRef.h"
#include "toolkit/KeyCommands.h"

#include <QKeySequence>
#include <QMouseEvent>

namespace {

// Amber: seen on dark and on light backgrounds alike.
constexpr quint32 kDefaultFocusColour = platform::Rgb(255, 176, 0);
// The ring starts on the first large button, the navigation's.
constexpr int kFirstFocusIndex = kFirstLargeIndex;

} // namespace

void CMainMenuDlg::StartKeys()
{
    for (const SkinButtonInfo& info : SkinButtons()) {
        QWidget& button = Control(info.controlId);
        // The ring is the menu's focus: the buttons take no key themselves
        // (Space would press the button Qt had focused, not the ringed one).
        button.setFocusPolicy(Qt::NoFocus);
        button.installEventFilter(this);
    }
    setFocusPolicy(Qt::StrongFocus);
    keyCommands = std::make_unique<platform::ScopedKeyCommands>(
        [this](QKeyCombination key, QWidget* window) { return RunKeyCommand(key, window); });
}

std::vector<QRect> CMainMenuDlg::KeyFocusPlaces() const
{
    std::vector<QRect> places;
    for (const SkinButtonInfo& info : SkinButtons()) {
        const QWidget& button = Control(info.controlId);
        places.push_back(button.isVisibleTo(this) && button.isEnabled() ? button.geometry() : QRect());
    }
    return places;
}

void CMainMenuDlg::ShowKeyFocus(int index)
{
    if (index < 0)
        return;
    if (keyFocus >= 0 && keyFocus != index)
        ControlAs<CSkinButton>(SkinButtons()[keyFocus].controlId).SetKeyFocus(false, 0);
    keyFocus = index;
    // Read when shown, so a skin changed since shows its own colour.
    const quint32 colour = CIniStore::ParseColour(
        skin.SkinStore().Get(skinfile::kMain, skinfile::kFocusColor, QString()), kDefaultFocusColour);
    ControlAs<CSkinButton>(SkinButtons()[index].controlId).SetKeyFocus(true, colour);
}

void CMainMenuDlg::HideKeyFocus()
{
    if (keyFocus < 0)
        return;
    ControlAs<CSkinButton>(SkinButtons()[keyFocus].controlId).SetKeyFocus(false, 0);
    keyFocus = -1;
}

bool CMainMenuDlg::OnNavigationKey(NavKey key, QWidget*)
{
    if (key == NavKey::None)
        return false;
    // The driver has begun to choose: nothing starts by itself any more.
    StopCountdown();
    if (key == NavKey::Back) {
        HideKeyFocus();
        return true;
    }
    std::vector<QRect> places = KeyFocusPlaces();
    if (keyFocus < 0) {
        // The first key only shows where the ring is.
        ShowKeyFocus(places[kFirstFocusIndex].isEmpty() ? NextInOrder(places, -1, 1) : kFirstFocusIndex);
        return true;
    }
    const bool reachable = !places[keyFocus].isEmpty();
    // A ringed button that went away (hidden, disabled by the guard) still
    // is where the ring moves from.
    places[keyFocus] = Control(SkinButtons()[keyFocus].controlId).geometry();
    switch (key) {
    case NavKey::Press:
        // As a touch: a disabled or hidden button does nothing.
        if (reachable)
            OnCommand(SkinButtons()[keyFocus].controlId, BN_CLICKED);
        break;
    case NavKey::Next:
    case NavKey::Previous:
        ShowKeyFocus(NextInOrder(places, keyFocus, key == NavKey::Next ? 1 : -1));
        break;
    default:
        ShowKeyFocus(NearestInDirection(places, keyFocus, key));
        break;
    }
    return true;
}

bool CMainMenuDlg::RunKeyCommand(QKeyCombination key, QWidget* window)
{
    const QString action = keyActions.ActionOf(key);
    if (action.isEmpty())
        return false;
    const std::optional<MenuAction> named = NamedAction(action);
    if (!named) {
        if (!reportedKeyActions.contains(action.toUpper())) {
            reportedKeyActions.insert(action.toUpper());
            qWarning("key %s: no action \"%s\"", qPrintable(QKeySequence(key).toString()), qPrintable(action));
        }
        return true;
    }
    // Over another screen, or while the skin is edited, only what leaves
    // that screen as it is.
    const bool menuInFront = window == this && screenDepth == 0 && !skin.InEditMode();
    if (!menuInFront && !CKeyActions::RunsOverScreens(action))
        return false;
    AroundScreens([this, named] { RunAction(*named); });
    return true;
}

bool CMainMenuDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        HideKeyFocus();
    return CDialog::eventFilter(watched, event);
}

void CMainMenuDlg::mousePressEvent(QMouseEvent* event)
{
    HideKeyFocus();
    CDialog::mousePressEvent(event);
}
