/*
 * Ties the kind names used in dialog templates to the functions that build a widget, read and set
 * its text and report its events, and to a colour request code. FindControlKind looks a name up in
 * the table of ControlKinds, and the caller then works through the entry's functions. They take a
 * plain QWidget and test its class with qobject_cast, so a widget of another class falls back to
 * its window title or reports nothing. Notifications turn Qt signals into a single integer code
 * for the callback; details such as the chosen row must be read from the control.
 */
#include "toolkit/DialogKinds.h"

#include "toolkit/Dialog.h"
#include "toolkit/DialogCalendar.h"
#include "toolkit/DialogListView.h"
#include "toolkit/DialogSpin.h"
#include "toolkit/DialogTab.h"
#include "toolkit/ListSelection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace platform {

namespace {

// Texts: each kind reads and sets the text of its own widget class; a
// control of another class keeps its text as the window title.

QString TitleText(const QWidget* w)
{
    return w->windowTitle();
}

void SetTitleText(QWidget* w, const QString& text)
{
    // Qt does not draw the window title of a child widget, so this stores a text for TitleText to
    // return without showing it.
    w->setWindowTitle(text);
}

QString ButtonText(const QWidget* w)
{
    // QAbstractButton is the common base of push buttons, check boxes and radio buttons, so one
    // pair of functions serves them and also a screen's own button class.
    auto* button = qobject_cast<const QAbstractButton*>(w);
    return button ? button->text() : TitleText(w);
}

void SetButtonText(QWidget* w, const QString& text)
{
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
    else
        SetTitleText(w, text);
}

QString LabelText(const QWidget* w)
{
    auto* label = qobject_cast<const QLabel*>(w);
    return label ? label->text() : TitleText(w);
}

void SetLabelText(QWidget* w, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else
        SetTitleText(w, text);
}

QString EditText(const QWidget* w)
{
    // Both classes are tried because BuildEdit makes a QPlainTextEdit for the multiline style and
    // a QLineEdit otherwise.
    if (auto* line = qobject_cast<const QLineEdit*>(w))
        return line->text();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return plain->toPlainText();
    return TitleText(w);
}

void SetEditText(QWidget* w, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(w))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->setPlainText(text);
    else
        SetTitleText(w, text);
}

// A combo box reads as its selected (or typed) text; only one with an edit
// takes a text, a drop-down list keeps its selection.
QString ComboText(const QWidget* w)
{
    auto* combo = qobject_cast<const QComboBox*>(w);
    return combo ? combo->currentText() : TitleText(w);
}

void SetComboText(QWidget* w, const QString& text)
{
    auto* combo = qobject_cast<QComboBox*>(w);
    // For a drop-down list the text goes to the window title, so ComboText, which reads the
    // current entry, does not return it.
    if (combo && combo->isEditable())
        combo->setEditText(text);
    else
        SetTitleText(w, text);
}

QString GroupText(const QWidget* w)
{
    auto* group = qobject_cast<const QGroupBox*>(w);
    return group ? group->title() : TitleText(w);
}

void SetGroupText(QWidget* w, const QString& text)
{
    if (auto* group = qobject_cast<QGroupBox*>(w))
        group->setTitle(text);
    else
        SetTitleText(w, text);
}

// Builders.

// A check box or radio button takes a touch anywhere in its rectangle, as
// the device's controls do, not only on its mark and its text.
template <class Button>
class WholeRectButton : public Button {
public:
    using Button::Button;

protected:
    // The name rect comes from a base that depends on the template parameter, so it is found only
    // through this->.
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

QWidget* BuildButton(const ControlTemplate&, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    // In a dialog Qt would let Enter press an auto-default button by itself. Here
    // CDialog::PressDefaultButton chooses the button from the template's default style.
    button->setAutoDefault(false);
    return button;
}

QWidget* BuildCheckBox(const ControlTemplate& c, QWidget* parent)
{
    auto* box = new WholeRectButton<QCheckBox>(parent);
    box->setChecked(c.HasStyle(QStringLiteral("checked")));
    return box;
}

QWidget* BuildRadio(const ControlTemplate&, QWidget* parent)
{
    // No button group is set here. By Qt's default, checking one radio button unchecks the others
    // with the same parent.
    return new WholeRectButton<QRadioButton>(parent);
}

QWidget* BuildStatic(const ControlTemplate& c, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Texts from files and other programs are shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // If a template gives both center and right, center wins; with neither the text is at the
    // left.
    Qt::Alignment align = Qt::AlignLeft;
    if (c.HasStyle(QStringLiteral("center")))
        align = Qt::AlignHCenter;
    else if (c.HasStyle(QStringLiteral("right")))
        align = Qt::AlignRight;
    label->setAlignment(align | Qt::AlignTop);
    return label;
}

QWidget* BuildEdit(const ControlTemplate& c, QWidget* parent)
{
    // This is tested first, so the password and number styles have no effect on a multiline edit.
    if (c.HasStyle(QStringLiteral("multiline"))) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setReadOnly(c.HasStyle(QStringLiteral("readonly")));
        return edit;
    }
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(c.HasStyle(QStringLiteral("readonly")));
    if (c.HasStyle(QStringLiteral("password")))
        edit->setEchoMode(QLineEdit::Password);
    // A number edit takes only digits from the keyboard and centres them;
    // a text set by the screen is shown as it is.
    if (c.HasStyle(QStringLiteral("number"))) {
        // The pattern sets no limit on length or value: an empty text and "007" pass, "-5" does
        // not. The edit is the validator's parent and deletes it.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        edit->setAlignment(Qt::AlignCenter);
    }
    return edit;
}

// Lists start with the template's entries and without a selection.
template <class List>
void FillList(List& list, const ControlTemplate& c)
{
    // Sorting is switched on before the first entry is added, so AddString meets a list already
    // marked as sorted.
    if (c.HasStyle(QStringLiteral("sort")))
        SetSorted(list);
    for (const QString& item : c.items)
        AddString(list, item);
}

QWidget* BuildListBox(const ControlTemplate& c, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    FillList(*list, c);
    return list;
}

QWidget* BuildComboBox(const ControlTemplate& c, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    // A combo box is editable unless the template says dropdownlist. ComboText and SetComboText
    // depend on this choice.
    combo->setEditable(!c.HasStyle(QStringLiteral("dropdownlist")));
    // This comes before FillList because Qt by default makes the first entry added to an empty
    // combo box the current one.
    StartWithoutSelection(*combo);
    FillList(*combo, c);
    return combo;
}

QWidget* BuildGroupBox(const ControlTemplate&, QWidget* parent)
{
    return new QGroupBox(parent);
}

QWidget* BuildTab(const ControlTemplate&, QWidget* parent)
{
    return new CTabCtrl(parent);
}

QWidget* BuildMonthCal(const ControlTemplate&, QWidget* parent)
{
    return new CMonthCalCtrl(parent);
}

QWidget* BuildListView(const ControlTemplate& c, QWidget* parent)
{
    auto* list = new CListCtrl(parent);
    if (c.HasStyle(QStringLiteral("icon"))) {
        list->setViewMode(QListView::IconMode);
        // Qt's icon mode lets the user drag icons about; Static keeps them in place, and Adjust
        // lays them out again when the control changes size.
        list->setMovement(QListView::Static);
        list->setResizeMode(QListView::Adjust);
        list->setWordWrap(true);
    }
    // Without the singlesel style several rows can be selected at once, so a screen must be ready
    // for more than one.
    list->setSelectionMode(c.HasStyle(QStringLiteral("singlesel")) ? QAbstractItemView::SingleSelection
                                                                    : QAbstractItemView::ExtendedSelection);
    return list;
}

QWidget* BuildSpin(const ControlTemplate&, QWidget* parent)
{
    return new CSpinButtonCtrl(parent);
}

QWidget* BuildCustom(const ControlTemplate&, QWidget* parent)
{
    // A bare widget has no text of its own and sends no clicks. The table's button functions take
    // effect when the screen supplies a button instead, as CColourDlg does with its colour fields.
    return new QWidget(parent);
}

// Notifications.

void NotifyNothing(QWidget*, QObject*, const ControlNotify&) {}

void NotifyClicks(QWidget* w, QObject* context, const ControlNotify& notify)
{
    // Qt sends clicked for a touch and for click(), which CDialog::Press uses for keys, but not
    // for setChecked, so code can set a mark without a notification. The context object ends the
    // connection when it is destroyed, and the lambda holds its own copy of notify because the
    // reference may not outlive this call.
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        QObject::connect(button, &QAbstractButton::clicked, context, [notify] { notify(BN_CLICKED); });
}

void NotifyEditChanges(QWidget* w, QObject* context, const ControlNotify& notify)
{
    // textChanged also fires when code sets the text, so SetEditText leads to EN_CHANGE too. A
    // handler that changes the text of the same edit is entered again.
    if (auto* line = qobject_cast<QLineEdit*>(w))
        QObject::connect(line, &QLineEdit::textChanged, context, [notify] { notify(EN_CHANGE); });
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        QObject::connect(plain, &QPlainTextEdit::textChanged, context, [notify] { notify(EN_CHANGE); });
}

void NotifyListBox(QWidget* w, QObject* context, const ControlNotify& notify)
{
    auto* list = qobject_cast<QListWidget*>(w);
    if (!list)
        return;
    // itemClicked comes from touches only, even on the row already chosen. Moving the current row
    // from code is silent, which is why CDialog::TakeArrow sends LBN_SELCHANGE itself. A double
    // tap gives LBN_SELCHANGE for its first tap before LBN_DBLCLK.
    QObject::connect(list, &QListWidget::itemClicked, context, [notify] { notify(LBN_SELCHANGE); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, context, [notify] { notify(LBN_DBLCLK); });
}

void NotifyComboBox(QWidget* w, QObject* context, const ControlNotify& notify)
{
    // activated is sent when the user chooses an entry, even the same one again, and not when code
    // changes the current index.
    if (auto* combo = qobject_cast<QComboBox*>(w))
        QObject::connect(combo, &QComboBox::activated, context, [notify] { notify(CBN_SELCHANGE); });
}

void NotifyTab(QWidget* w, QObject* context, const ControlNotify& notify)
{
    auto* tabs = qobject_cast<CTabCtrl*>(w);
    if (!tabs)
        return;
    QObject::connect(tabs, &CTabCtrl::selChanging, context, [notify] { notify(TCN_SELCHANGING); });
    QObject::connect(tabs, &CTabCtrl::selChange, context, [notify] { notify(TCN_SELCHANGE); });
}

void NotifyMonthCal(QWidget* w, QObject* context, const ControlNotify& notify)
{
    // Unlike the combo box's signal, selectionChanged also fires when code selects another date,
    // so a handler that sets the date can be entered again.
    if (auto* calendar = qobject_cast<QCalendarWidget*>(w))
        QObject::connect(calendar, &QCalendarWidget::selectionChanged, context, [notify] { notify(MCN_SELCHANGE); });
}

void NotifyListView(QWidget* w, QObject* context, const ControlNotify& notify)
{
    auto* list = qobject_cast<CListCtrl*>(w);
    if (!list)
        return;
    // This follows the selection itself, so changes made by code are reported as well as touches.
    // The code names no row, and with several rows selected the handler has to read the whole
    // selection.
    QObject::connect(list, &QListWidget::itemSelectionChanged, context, [notify] { notify(LVN_ITEMCHANGED); });
    QObject::connect(list, &CListCtrl::doubleTapped, context, [notify] { notify(NM_DBLCLK); });
}

void NotifySpin(QWidget* w, QObject* context, const ControlNotify& notify)
{
    if (auto* spin = qobject_cast<CSpinButtonCtrl*>(w))
        QObject::connect(spin, &CSpinButtonCtrl::stepRequested, context, [notify] { notify(UDN_DELTAPOS); });
}

} // namespace

const std::vector<ControlKind>& ControlKinds()
{
    // The table is built on the first call and never changed, so pointers from FindControlKind
    // stay valid while the program runs. A new kind needs its row here, with the functions in the
    // order of the heading.
    static const std::vector<ControlKind> kinds = {
        // name        build           text         setText         notifications      colour request
        {"button",     BuildButton,    ButtonText,  SetButtonText,  NotifyClicks,      CTLCOLOR_BTN},
        {"checkbox",   BuildCheckBox,  ButtonText,  SetButtonText,  NotifyClicks,      CTLCOLOR_STATIC},
        {"radio",      BuildRadio,     ButtonText,  SetButtonText,  NotifyClicks,      CTLCOLOR_STATIC},
        {"static",     BuildStatic,    LabelText,   SetLabelText,   NotifyNothing,     CTLCOLOR_STATIC},
        {"edit",       BuildEdit,      EditText,    SetEditText,    NotifyEditChanges, CTLCOLOR_EDIT},
        {"listbox",    BuildListBox,   TitleText,   SetTitleText,   NotifyListBox,     CTLCOLOR_LISTBOX},
        {"combobox",   BuildComboBox,  ComboText,   SetComboText,   NotifyComboBox,    CTLCOLOR_EDIT},
        {"groupbox",   BuildGroupBox,  GroupText,   SetGroupText,   NotifyNothing,     CTLCOLOR_STATIC},
        {"tab",        BuildTab,       TitleText,   SetTitleText,   NotifyTab,         CTLCOLOR_STATIC},
        {"monthcal",   BuildMonthCal,  TitleText,   SetTitleText,   NotifyMonthCal,    CTLCOLOR_STATIC},
        {"listview",   BuildListView,  TitleText,   SetTitleText,   NotifyListView,    CTLCOLOR_LISTBOX},
        {"spin",       BuildSpin,      TitleText,   SetTitleText,   NotifySpin,        CTLCOLOR_STATIC},
        // A control of the screen's own class; a button of it reports clicks.
        {"custom",     BuildCustom,    ButtonText,  SetButtonText,  NotifyClicks,      CTLCOLOR_STATIC},
    };
    return kinds;
}

const ControlKind* FindControlKind(const QString& name)
{
    for (const ControlKind& kind : ControlKinds()) {
        // The comparison is exact and case-sensitive: "edit" is found, "Edit" is not. An unknown
        // name gives nullptr, which the caller must test before using the entry.
        if (name == QLatin1String(kind.name))
            return &kind;
    }
    return nullptr;
}

} // namespace platform
