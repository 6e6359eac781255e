#pragma once

#include <QDate>
#include <QJsonObject>

namespace standin {

class Router;

// POST "trucks/<id>/recurring-charges/create-charges" and
// "trailers/<id>/recurring-charges/create-charges": one charge of the unit for
// every recurring charge that is due today (in the company's time zone) and has
// not made today's charge yet, so asking twice creates nothing more. Answers
// {"created": n}. Needs the unit's view right and the right to add its charges.
class UnitChargeRoutes
{
public:
    static void install(Router &router);
    // Whether a plan {"dateFrom", "dateTo", "recurring", "recurringChargeDay"} makes a
    // charge on `day`: within its dates; weekly on its weekday, biweekly on it every
    // second week from the start, monthly on the start's day of the month (the last
    // day of shorter months), quarterly the same every third month.
    static bool isDue(const QJsonObject &plan, const QDate &day);
};

} // namespace standin
