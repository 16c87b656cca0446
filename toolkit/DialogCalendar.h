#pragma once
// The month calendar of the templates' "monthcal" kind: Qt's calendar,
// sized for a finger. Its texts scale with the control's height, so the day
// cells and the month buttons grow with it; the weekday and month names
// come from the device's locale (Korean), not from the host's.

#include <QCalendarWidget>

class CMonthCalCtrl : public QCalendarWidget {
    Q_OBJECT
public:
    explicit CMonthCalCtrl(QWidget* parent = nullptr);

    // The buttons that step a month back and forward.
    QWidget* PreviousMonthButton() const;
    QWidget* NextMonthButton() const;
    // The month's and the year's names, which choose another month or year.
    QWidget* MonthButton() const;
    QWidget* YearButton() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
