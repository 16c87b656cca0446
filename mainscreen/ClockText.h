#pragma once
// The texts of the menu's date and time buttons: "2007.03.04" and
// "PM 3:07:09" (a 12-hour clock in which midnight is 0 and noon 12).

#include <QDate>
#include <QString>
#include <QTime>

QString MenuDateText(const QDate& date);
QString MenuTimeText(const QTime& time);
