#pragma once

#include <QDate>
#include <QJsonObject>

namespace standin {

class CollectionSchema;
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
    // Whether a plan {"dateFrom", "dateTo", "recurring", "recurringChargeDay"} of the
    // collection `plans` makes a charge on `day`, having made `charged` charges before:
    // within its dates; weekly on its weekday, biweekly on it every second week from
    // the start, monthly on the start's day of the month (the last day of shorter
    // months), quarterly the same every third month, one time on the first day asked
    // until it has made its charge. A frequency stored as a number is read through
    // the collection's own codes (4 is quarterly for a unit, one time for a driver
    // or a staff user).
    static bool isDue(const CollectionSchema &plans, const QJsonObject &plan, const QDate &day, qint64 charged);
};

} // namespace standin
