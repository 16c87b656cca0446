#include "toolkit/DialogCalendar.h"

#include "toolkit/FingerRule.h"

#include <QLocale>
#include <QToolButton>

namespace {
// A month shows a title row, a weekday row and six weeks.
constexpr int kRows = 8;
} // namespace

CMonthCalCtrl::CMonthCalCtrl(QWidget* parent) : QCalendarWidget(parent)
{
    setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    setGridVisible(true);
}

QWidget* CMonthCalCtrl::PreviousMonthButton() const
{
    return findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth"));
}

QWidget* CMonthCalCtrl::NextMonthButton() const
{
    return findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
}

QWidget* CMonthCalCtrl::MonthButton() const
{
    return findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
}

QWidget* CMonthCalCtrl::YearButton() const
{
    return findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
}

void CMonthCalCtrl::resizeEvent(QResizeEvent* event)
{
    // One row of the month is the size of a touch: texts take half of it and
    // the month buttons are squares of a whole row. Where a row is smaller
    // than a finger (a low screen), the title row with its buttons still
    // takes one and the weeks share the rest; texts stay readable.
    const platform::FingerRule rule = platform::CurrentFingerRule();
    const int row = qMax(1, height() / kRows);
    const int titleRow = qMax(row, rule.TouchPixels());
    QFont text = font();
    text.setPixelSize(qMax(row / 2, rule.FontPixelsForCaps(text)));
    setFont(text);
    for (QWidget* button : {PreviousMonthButton(), NextMonthButton()}) {
        if (button)
            button->setFixedSize(titleRow, titleRow);
    }
    // The month and year names open a menu and a year field when touched.
    for (QWidget* button : {MonthButton(), YearButton()}) {
        if (button) {
            button->setFixedHeight(titleRow);
            button->setMinimumWidth(titleRow);
        }
    }
    QCalendarWidget::resizeEvent(event);
}
