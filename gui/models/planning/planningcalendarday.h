#pragma once

#include <QDate>
#include <QString>

// One day column of the planning calendar strip.
struct PlanningCalendarDay
{
    QString text;              // "Tue 12/15/26"
    QDate date;
    bool isCurrentDate = false; // the date is today in the company's time zone
};
