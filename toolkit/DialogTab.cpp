#include "toolkit/DialogTab.h"

#include <QEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QProxyStyle>
#include <QStyle>
#include <QTabBar>

#include <algorithm>

namespace {
// The frame drawn round the display area.
constexpr int kFrame = 1;

// Tabs one line of text high, so that the pages of a template fit below
// them at every screen size, and never smaller than a finger's touch.
// The room the style leaves round a tab's text: two thirds of a line, so
// that seven tabs fit across a small screen at the finger rule's text.
class NarrowTabStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_TabBarTabHSpace && widget)
            return widget->fontMetrics().height() * 2 / 3;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

class CompactTabBar : public QTabBar {
public:
    explicit CompactTabBar(QWidget* parent) : QTabBar(parent)
    {
        auto* narrow = new NarrowTabStyle;
        narrow->setParent(this);
        setStyle(narrow);
    }
    int leastSide = 0;

protected:
    QSize tabSizeHint(int index) const override
    {
        // The style's room round the text, without the rest of its hint.
        const int width = fontMetrics().horizontalAdvance(tabText(index))
                          + style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, this) + 2;
        return QSize(std::max(width, leastSide),
                     std::max(fontMetrics().height() + 6, leastSide));
    }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
};
} // namespace

CTabCtrl::CTabCtrl(QWidget* parent) : QWidget(parent), bar(new CompactTabBar(this))
{
    bar->setDrawBase(false);
    bar->setExpanding(false);
    bar->setUsesScrollButtons(true);
    bar->setElideMode(Qt::ElideNone);
    // A touch on a tab takes no focus; the keys reach the strip through
    // the control.
    bar->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(bar);
    connect(bar, &QTabBar::currentChanged, this, &CTabCtrl::OnBarChanged);
}

int CTabCtrl::InsertItem(int index, const QString& text)
{
    if (index < 0)
        return -1;
    const QSignalBlocker quiet(bar);
    const int inserted = bar->insertTab(index, text);
    // The first tab becomes the selection, as the strip shows it selected.
    if (selection < 0)
        selection = bar->currentIndex();
    else if (inserted <= selection)
        ++selection;
    PlaceBar();
    return inserted;
}

int CTabCtrl::GetItemCount() const
{
    return bar->count();
}

QString CTabCtrl::GetItemText(int index) const
{
    return bar->tabText(index);
}

int CTabCtrl::SetCurSel(int index)
{
    if (index < 0 || index >= bar->count())
        return -1;
    const int previous = selection;
    const QSignalBlocker quiet(bar);
    bar->setCurrentIndex(index);
    selection = index;
    return previous;
}

void CTabCtrl::OnBarChanged(int index)
{
    if (index == selection)
        return;
    emit selChanging();
    selection = index;
    emit selChange();
}

void CTabCtrl::SetLeastTabSide(int pixels)
{
    static_cast<CompactTabBar*>(bar)->leastSide = pixels;
    // Marks the bar's layout for laying out again.
    bar->setIconSize(bar->iconSize());
    PlaceBar();
}

QRect CTabCtrl::DisplayArea() const
{
    const int top = bar->height();
    return QRect(kFrame, top + kFrame, qMax(0, width() - 2 * kFrame), qMax(0, height() - top - 2 * kFrame));
}

void CTabCtrl::PlaceBar()
{
    bar->setGeometry(0, 0, width(), bar->sizeHint().height());
}

void CTabCtrl::resizeEvent(QResizeEvent*)
{
    PlaceBar();
}

void CTabCtrl::changeEvent(QEvent* event)
{
    // A new font changes the height of the tabs, and so the display area.
    if (event->type() == QEvent::FontChange)
        PlaceBar();
    QWidget::changeEvent(event);
}

void CTabCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(DisplayArea().adjusted(-kFrame, -kFrame, kFrame - 1, kFrame - 1));
}
