/*
 * Measures a laid-out screen and lists each place where it falls short of the finger rule.
 * MeasureScreen first compares a top-level CDialog with the dialog screen size, then hands the
 * screen to a Walker, which finds controls by template id in a CDialog and by widget type in other
 * windows. Visible child dialogs follow through the same Walker. Control chooses the checks by the
 * kind of widget, and Touch, Caps and Fits append to the one Measurement the Walker refers to. A
 * check that passes leaves no entry.
 */
#include "finger_measure.h"

#include "controls/SkinButton.h"
#include "toolkit/Dialog.h"
#include "toolkit/DialogUnits.h"
#include "toolkit/FingerRule.h"
#include "toolkit/TouchArea.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>

#include <algorithm>
#include <cmath>

namespace finger {

QString Shortfall::Describe() const
{
    return QStringLiteral("%1: %2 %3 px, needs %4 px").arg(control, what).arg(have).arg(need);
}

// Compares shares, not pixels: 30 of 40 px (0.25) is worse than 85 of 100 px (0.15), though it
// lacks fewer pixels. The result points into shortfalls, so it holds only until that vector
// changes; it is null when there are none.
const Shortfall* Measurement::Worst() const
{
    const auto worst = std::max_element(shortfalls.begin(), shortfalls.end(),
                                        [](const Shortfall& a, const Shortfall& b) { return a.Deficit() < b.Deficit(); });
    return worst == shortfalls.end() ? nullptr : &*worst;
}

namespace {

// Keeps references, so the screen and the Measurement must outlive it. The rule and the visible
// area are taken once, at construction; a resize during the walk would not be noticed.
class Walker {
public:
    Walker(QWidget& screen, Measurement& out)
        : screen(screen), out(out), rule(platform::CurrentFingerRule()),
          visibleArea(QRect(QPoint(0, 0), screen.size()))
    {
    }

    // A window that is not a dialog of templates (a message box): its
    // buttons and labels by their texts.
    void Widgets()
    {
        for (QWidget* w : screen.findChildren<QWidget*>()) {
            // isVisibleTo asks whether the widget would show if the screen did, so controls on
            // hidden pages drop out even when the screen itself is not shown.
            if (!w->isVisibleTo(&screen) || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w)))
                continue;
            ++out.controlsMeasured;
            const QString text = qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text() : qobject_cast<QAbstractButton*>(w)->text();
            Control(*w, w->metaObject()->className() + QStringLiteral(" ") + text.left(16));
        }
    }

    void Dialog(CDialog& dialog)
    {
        for (const platform::ControlTemplate& c : dialog.Template().controls) {
            QWidget* control = dialog.FindControl(c.id);
            if (!control || !control->isVisibleTo(&screen) || qobject_cast<CSkinButton*>(control))
                continue;
            const QString name = QString::number(c.id) + QLatin1Char(' ') + c.caption.left(16);
            ++out.controlsMeasured;
            Control(*control, name);
        }
    }

private:
    QRect OnScreen(const QWidget& widget, const QRect& local) const
    {
        // Only the part inside the screen counts: a 50 px wide button starting at x = 780 on an
        // 800 px screen has 20 px left. One wholly outside becomes an empty rectangle and so fails
        // the touch check.
        return QRect(widget.mapTo(&screen, local.topLeft()), local.size()).intersected(visibleArea);
    }

    void Touch(const QString& name, const QRect& area)
    {
        // The shorter side decides, so an area of 120 by 30 counts as 30.
        const int side = std::min(area.width(), area.height());
        if (side < rule.TouchPixels())
            out.shortfalls.push_back({name, QStringLiteral("touch"), side, rule.TouchPixels()});
    }

    void Caps(const QString& name, const QFont& font)
    {
        const int caps = int(std::ceil(QFontMetricsF(font).capHeight()));
        if (caps < rule.CapPixels())
            out.shortfalls.push_back({name, QStringLiteral("caps"), caps, rule.CapPixels()});
    }

    // A one-line text wider than the room its control gives it.
    void Fits(const QString& name, const QFont& font, const QString& text, int room)
    {
        // The width below is that of a single line, which would mean nothing for a text with line
        // breaks.
        if (text.isEmpty() || text.contains(QLatin1Char('\n')))
            return;
        const int width = int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
        // Here have is the room and need the text's width: 100 px of text in 80 px gives a deficit
        // of 0.2.
        if (width > room)
            out.shortfalls.push_back({name, QStringLiteral("cut"), room, width});
    }

    // The first kind that matches ends the checks, so the order matters: the button search at the
    // end must not see calendars or tabbed controls, whose buttons it would report as arrows.
    void Control(QWidget& control, const QString& name)
    {
        const QRect own = OnScreen(control, control.rect());
        if (auto* tabs = control.findChild<QTabBar*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                const QString tab = name + QStringLiteral(" tab ") + tabs->tabText(i);
                Touch(tab, OnScreen(*tabs, tabs->tabRect(i)));
                Caps(tab, tabs->font());
            }
            return;
        }
        if (auto* list = qobject_cast<QListWidget*>(&control)) {
            if (list->count() > 0) {
                // The first row stands for all of them, and an empty list is not judged. The
                // rectangle is in the list's own coordinates, which is enough because Touch looks
                // only at its size.
                const QRect row = list->visualItemRect(list->item(0));
                Touch(name + QStringLiteral(" row"), QRect(row.topLeft(), QSize(std::min(row.width(), own.width()), row.height())));
                Caps(name + QStringLiteral(" row"), list->font());
            }
            return;
        }
        if (auto* calendar = qobject_cast<QCalendarWidget*>(&control)) {
            // The buttons share the calendar's name, so the object name tells them apart in the
            // report.
            for (QAbstractButton* b : calendar->findChildren<QAbstractButton*>())
                if (b->isVisibleTo(&screen))
                    Touch(name + QLatin1Char(' ') + b->objectName(), OnScreen(*b, b->rect()));
            Caps(name, calendar->font());
            return;
        }
        if (auto* label = qobject_cast<QLabel*>(&control)) {
            // Labels get no touch check, and those showing a picture or nothing have no text to
            // measure.
            if (!label->text().isEmpty() && label->pixmap().isNull()) {
                Caps(name, label->font());
                // A wrapping label breaks its text into lines, so the width of the whole text says
                // nothing about whether it fits.
                if (!label->wordWrap())
                    Fits(name, label->font(), label->text(), label->contentsRect().width());
            }
            return;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
            // The touch area is taken in the parent's coordinates, hence the mapping through the
            // parent and not the button.
            Touch(name, OnScreen(*control.parentWidget(), platform::TouchAreaOf(control)));
            if (!button->text().isEmpty())
                Caps(name, button->font());
            return;
        }
        if (qobject_cast<QComboBox*>(&control) || qobject_cast<QLineEdit*>(&control)
            || qobject_cast<QAbstractSpinBox*>(&control)) {
            Touch(name, own);
            Caps(name, control.font());
            return;
        }
        // Other controls made of buttons (a spin's arrows).
        const auto parts = control.findChildren<QAbstractButton*>();
        for (QAbstractButton* part : parts)
            if (part->isVisibleTo(&screen))
                Touch(name + QStringLiteral(" arrow"), OnScreen(*part, part->rect()));
    }

    QWidget& screen;
    Measurement& out;
    platform::FingerRule rule;
    QRect visibleArea;
};

} // namespace

Measurement MeasureScreen(QWidget& screen)
{
    Measurement out;
    // A screen of templates larger than the dialog screen is cut by it
    // (where it goes, with its frame, is the window system's; Qt's own
    // message box sizes itself by the system's screen, not the one the
    // tests set).
    const QSize room = platform::DialogScreenSize();
    const bool laidOut = screen.isWindow() && qobject_cast<CDialog*>(&screen);
    if (laidOut && screen.width() > room.width())
        out.shortfalls.push_back({QStringLiteral("window"), QStringLiteral("cut"), room.width(), screen.width()});
    if (laidOut && screen.height() > room.height())
        out.shortfalls.push_back({QStringLiteral("window"), QStringLiteral("cut"), room.height(), screen.height()});
    Walker walker(screen, out);
    if (auto* dialog = qobject_cast<CDialog*>(&screen))
        walker.Dialog(*dialog);
    else
        walker.Widgets();
    // findChildren goes down all levels, so dialogs nested in inner dialogs are reached here
    // without recursion.
    for (CDialog* inner : screen.findChildren<CDialog*>())
        if (inner->isVisibleTo(&screen) && inner->IsChild())
            walker.Dialog(*inner);
    return out;
}

} // namespace finger
