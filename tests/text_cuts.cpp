/*
 * Walks the widget tree under a screen, measures the text of its visible controls with the font
 * metrics and collects a Cut wherever the text is larger than the room. CutTexts passes each
 * widget to the first of three measuring functions that fits its class, and these append to one
 * shared list. Sizes are read as they stand, so the layout must be done before the call.
 */
#include "text_cuts.h"

#include "controls/IconButton.h"
#include "controls/SkinButton.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTabBar>

namespace textcuts {

namespace {

void Label(const QLabel& label, std::vector<Cut>& cuts)
{
    if (label.text().isEmpty() || !label.pixmap().isNull())
        return;
    const QRect room = label.contentsRect();
    const QFontMetrics metrics(label.font());
    // A wrapped text is laid out at the label's present width with nearly unlimited height, so
    // surplus lines show up as height: three lines in a label two lines high are a cut. A single
    // word wider than the label still shows up as width.
    const QSize need = label.wordWrap()
                           ? metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, label.text()).size()
                           : metrics.boundingRect(QRect(), 0, label.text()).size();
    if (need.width() > room.width() || need.height() > room.height())
        cuts.push_back({label.objectName(), label.text(), need, room.size()});
}

void Button(const QAbstractButton& button, std::vector<Cut>& cuts)
{
    if (button.text().isEmpty() || qobject_cast<const CIconButton*>(&button) || qobject_cast<const CSkinButton*>(&button))
        return;
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(&button))
        contents = QStyle::SE_RadioButtonContents;
    const QRect room = button.style()->subElementRect(contents, &option, &button);
    // With TextShowMnemonic the shortcut's ampersand is not measured: "&Open" needs the room of
    // "Open".
    const QSize need = QFontMetrics(button.font()).size(Qt::TextShowMnemonic, button.text());
    if (need.width() > room.width() || need.height() > room.height())
        cuts.push_back({button.objectName(), button.text(), need, room.size()});
}

void Tabs(const QTabBar& bar, std::vector<Cut>& cuts)
{
    for (int i = 0; i < bar.count(); ++i) {
        const QRect tab = bar.tabRect(i);
        // The text and the style's space beside it, as QTabBar sizes a tab.
        const QSize need(QFontMetrics(bar.font()).horizontalAdvance(bar.tabText(i))
                             + bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar),
                         tab.height());
        // right() is the last pixel inside the tab: in a bar 200 wide, a tab 50 wide at x 150 ends
        // at 199 and fits, while one at 151 is reported.
        if (tab.width() < need.width() || tab.right() >= bar.width())
            cuts.push_back({QStringLiteral("tab %1").arg(i), bar.tabText(i), need, tab.intersected(bar.rect()).size()});
    }
}

} // namespace

QString Cut::Describe() const
{
    return QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6")
        .arg(control, text).arg(need.width()).arg(need.height()).arg(have.width()).arg(have.height());
}

std::vector<Cut> CutTexts(QWidget& screen)
{
    std::vector<Cut> cuts;
    for (QWidget* widget : screen.findChildren<QWidget*>()) {
        // Asks about visibility relative to the screen, so hidden pages are skipped even when the
        // screen itself is not shown.
        if (!widget->isVisibleTo(&screen))
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget))
            Label(*label, cuts);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            Button(*button, cuts);
        else if (auto* bar = qobject_cast<QTabBar*>(widget))
            Tabs(*bar, cuts);
    }
    return cuts;
}

} // namespace textcuts
