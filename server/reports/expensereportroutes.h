#pragma once

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

namespace standin {

class RequestContext;
class Router;

// The reports on what drivers and trucks cost or earn, computed from the store:
// "reports/toll" (the tolls of the listed trucks, drivers or coordinators),
// "reports/driver/charge" (the listed drivers' charges), "reports/driver" (the
// listed drivers' movements), "reports/dispatch" (the orders of the listed
// coordinators' trucks) and "reports/truck" (what the listed trucks, or the
// listed coordinators' trucks, earned and cost), with the short lists
// their pick lists fill from: "drivers/short-list" and
// "users/coordinators/short-list".
class ExpenseReportRoutes
{
public:
    static void install(Router &router);
    // The ids under idKey ("truckId", "driverId") of the tolls paid from..to,
    // days of the company's zone.
    static QSet<qint64> tolledIds(RequestContext &ctx, QDate from, QDate to, const QString &idKey);
    // The trucks with movements from..to (company days), a leg's day its end with
    // byDelivery, else its start; a leg without a truck counts for its order's.
    static QSet<qint64> movedTruckIds(RequestContext &ctx, QDate from, QDate to, bool byDelivery);
    // The listed trucks' legs from..to, counted as movedTruckIds() counts them, each
    // with the truck it counts for, in id order.
    static QList<QPair<qint64, QJsonObject>> truckLegs(RequestContext &ctx, const QList<qint64> &truckIds, QDate from,
                                                       QDate to, bool byDelivery);
};

} // namespace standin
