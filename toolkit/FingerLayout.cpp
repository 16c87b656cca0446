#include "toolkit/FingerLayout.h"

#include "toolkit/Dialog.h"
#include "toolkit/DialogTemplate.h"
#include "toolkit/FingerRule.h"
#include "toolkit/Fonts.h"

#include "toolkit/DialogSpin.h"
#include "toolkit/FingerRows.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The marks of check boxes and radio buttons nearly as high as their
// controls, or as the rows they will stand in (at least leastHeight).
void SizeMarks(CDialog& dialog, int leastHeight = 0)
{
    for (const platform::ControlTemplate& c : dialog.Template().controls) {
        const bool box = c.kind == QLatin1String("checkbox");
        if (!box && c.kind != QLatin1String("radio"))
            continue;
        QWidget& control = dialog.Control(c.id);
        const int mark = std::max(control.height(), leastHeight) * 2 / 3;
        control.setStyleSheet(QStringLiteral("%1::indicator { width: %2px; height: %2px; }")
                                  .arg(box ? QStringLiteral("QCheckBox") : QStringLiteral("QRadioButton"))
                                  .arg(mark));
        // A second style sheet loses the font the control took from its dialog.
        control.setFont(control.parentWidget()->font());
    }
}

// What a control needs of its row: a label its text, a control a person
// taps a finger's touch and its text.
platform::RowItem ItemOf(int id, const QRect& rect, QWidget& control, double textGrowth)
{
    using Need = platform::RowItem::Need;
    platform::RowItem item{id, rect, Need::Fixed, QSize()};
    const QFontMetrics metrics(control.font());
    const int line = metrics.height();
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        item.need = Need::Text;
        // A text of one line stays one line, however long.
        const bool oneLine = !label->text().contains(QLatin1Char('\n')) && rect.height() < 2 * line;
        if (label->pixmap().isNull() && oneLine && !label->text().isEmpty()) {
            const QMargins m = label->contentsMargins();
            item.content = QSize(metrics.horizontalAdvance(label->text()) + m.left() + m.right() + 2, line);
        }
    } else if (qobject_cast<QCheckBox*>(&control) || qobject_cast<QRadioButton*>(&control)) {
        item.need = Need::Tap;
        item.content = qobject_cast<QAbstractButton*>(&control)->text().isEmpty() ? QSize() : control.sizeHint();
    } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        item.need = Need::Tap;
        if (!button->text().isEmpty())
            item.content = QSize(metrics.horizontalAdvance(button->text()) + line, line + 4);
    } else if (qobject_cast<QComboBox*>(&control) || qobject_cast<QLineEdit*>(&control)) {
        // Sized by the template for its text: it grows with the text, up to
        // a few characters of it.
        item.need = Need::Tap;
        // (its rectangle grows, so a screen too small for it draws it narrower).
        const int fewCharacters = 7 * QFontInfo(control.font()).pixelSize();
        item.rect.setWidth(std::max(rect.width(), std::min(int(rect.width() * textGrowth), fewCharacters)));
        item.content = QSize(0, line + 6);
    } else if (qobject_cast<CSpinButtonCtrl*>(&control)) {
        item.need = Need::Pair;
    }
    return item;
}

} // namespace

int CaptionBarRoom(QSize screen)
{
    return screen.height() / 12;
}

platform::DialogUnits FingerUnits(const platform::DialogTemplate& dialogTemplate, double screenHeightShare)
{
    const QSize screen = platform::DialogScreenSize();
    const int captionRoom = dialogTemplate.HasStyle(QStringLiteral("caption")) ? CaptionBarRoom(screen) : 0;
    const QSize room(screen.width(), static_cast<int>(screen.height() * screenHeightShare) - captionRoom);
    return platform::DialogUnits::ToFit(dialogTemplate.size, room,
                                        platform::DialogUnits::ForScreen(screen.width(), screen.height()));
}

void FitFontForFinger(CDialog& dialog)
{
    const platform::DialogTemplate& t = dialog.Template();
    if (t.fontPoints > 0) {
        const QFont narrowed = platform::MakeFont(t.fontFace, dialog.Units().FontPixelHeight(t.fontPoints) * 4 / 5);
        dialog.setFont(narrowed);
        RaiseTextToCaps(dialog); // never below the rule's cap height
    }
}

void FitForFinger(CDialog& dialog)
{
    if (!dialog.FitsFontOnBuild())
        FitFontForFinger(dialog);
    SizeMarks(dialog);
}

QSize LayOutForFinger(CDialog& dialog, QSize room, const std::map<int, QSize>& least, const std::map<int, int>& follows)
{
    const platform::DialogUnits units = dialog.Units();
    const platform::FingerRule rule = platform::CurrentFingerRule();
    const platform::DialogTemplate& t = dialog.Template();
    // How much larger the texts are than the template's font at these units.
    const double textGrowth = t.fontPoints > 0 ? std::max(1.0, double(QFontInfo(dialog.font()).pixelSize())
                                                                    / std::max(1, units.FontPixelHeight(t.fontPoints)))
                                               : 1.0;
    SizeMarks(dialog, rule.TouchPixels());
    std::vector<platform::RowItem> items;
    for (const platform::ControlTemplate& c : t.controls) {
        // Controls the screen never shows keep their places.
        if (!c.visible)
            continue;
        platform::RowItem item = ItemOf(c.id, units.ToPixels(c.rect), dialog.Control(c.id), textGrowth);
        if (auto found = least.find(c.id); found != least.end())
            item.content = item.content.expandedTo(found->second);
        if (auto found = follows.find(c.id); found != follows.end())
            item.follows = found->second;
        items.push_back(item);
    }
    const QSize size(units.ToPixelsX(t.size.width()), units.ToPixelsY(t.size.height()));
    const platform::RowLayout laid = platform::LayOutInRows(items, size, rule.TouchPixels(), rule.Pixels(0.5), room);
    for (const auto& [id, rect] : laid.rects)
        dialog.Control(id).setGeometry(rect);
    dialog.setFixedSize(laid.size);
    if (!dialog.IsChild() && dialog.Template().HasStyle(QStringLiteral("center"))) {
        // The window's place is that of its frame: the caption bar counts.
        const QSize screen = platform::DialogScreenSize();
        const int caption = dialog.HasCaptionBar() ? CaptionBarRoom(screen) : 0;
        dialog.move(std::max(0, (screen.width() - laid.size.width()) / 2),
                    std::max(0, (screen.height() - caption - laid.size.height()) / 2));
    }
    return laid.size;
}

QSize LayOutForFingerInto(CDialog& dialog, QSize room, const std::map<int, int>& smallScreenRows)
{
    const QSize laid = LayOutForFinger(dialog, room);
    if (smallScreenRows.empty() || (laid.width() <= room.width() && laid.height() <= room.height()))
        return laid;
    return LayOutForFinger(dialog, room, {}, smallScreenRows);
}

void RaiseTextToCaps(QWidget& widget)
{
    const int wanted = platform::CurrentFingerRule().FontPixelsForCaps(widget.font());
    if (QFontInfo(widget.font()).pixelSize() >= wanted)
        return;
    QFont font = widget.font();
    font.setPixelSize(wanted);
    widget.setFont(font);
}

void RaiseTextToCaps(CDialog& dialog, std::initializer_list<int> ids)
{
    for (int id : ids)
        RaiseTextToCaps(dialog.Control(id));
}
