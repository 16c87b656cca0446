#include "toolkit/DialogCalendar.h"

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

void CMonthCalCtrl::resizeEvent(QResizeEvent* event)
{
    // One row of the month is the size of a touch: texts take half of it and
    // the month buttons are squares of a whole row.
    const int row = qMax(1, height() / kRows);
    QFont text = font();
    text.setPixelSize(qMax(6, row / 2));
    setFont(text);
    for (QWidget* button : {PreviousMonthButton(), NextMonthButton()}) {
        if (button)
            button->setFixedSize(row, row);
    }
    QCalendarWidget::resizeEvent(event);
}
