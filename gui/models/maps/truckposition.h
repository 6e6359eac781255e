#pragma once

#include <QString>

#include <limits>

// The values of one truck of the truck map's reply that its list row and its
// marker show: texts as the reply's document gives them (whole numbers as
// their digits, other values none), the reported time as written, and the
// coordinates, NaN where missing or no number.
struct TruckPosition
{
    QString id;
    QString unit;
    QString address;
    QString driver;
    QString coDriver;
    QString trailer;
    QString trailerType;
    QString provider;
    QString date;
    double latitude = std::numeric_limits<double>::quiet_NaN();
    double longitude = std::numeric_limits<double>::quiet_NaN();
};
