#pragma once

#include <QDate>
#include <QJsonObject>
#include <QList>

namespace standin {

class CollectionSchema;
class Router;

// POST "trucks/<id>/recurring-charges/create-charges", and the same below
// "trailers" and "users": one charge of the unit for every day a recurring charge
// fell due and made none yet, up to today in the company's time zone (see
// dueDays), each dated its own day, so asking twice creates nothing more. Answers
// {"created": n}. Needs the unit's view right and the right to add its charges.
// The drivers' route decides by dueDays too.
class UnitChargeRoutes
{
public:
    static void install(Router &router);
    // The days, oldest first, on which a plan {"id", "dateFrom", "dateTo", "recurring",
    // "recurringChargeDay", "rate", "countLimit", "rateLimit"} of the collection
    // `plans` makes a charge now that it is `today`, `made` holding the charges of
    // its owner (those naming the plan by "recurringChargeId" count): every day it
    // fell due after its last charge (from its start when it has none) up to today,
    // while it has made fewer than "countLimit" charges and no more in all than
    // "rateLimit" less its "rate" (a limit of 0 is none). Due within its dates:
    // weekly on its weekday, biweekly on it every second week from the start,
    // monthly on the start's day of the month (the last day of shorter months),
    // quarterly the same every third month, one time on the first day asked until it
    // has made its charge. A frequency stored as a number is read through the
    // collection's own codes (4 is quarterly for a unit, one time for a driver or a
    // staff user).
    static QList<QDate> dueDays(const CollectionSchema &plans, const QJsonObject &plan, const QList<QJsonObject> &made,
                                const QDate &today);
};

} // namespace standin
