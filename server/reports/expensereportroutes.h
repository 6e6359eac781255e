#pragma once

#include <QDate>
#include <QSet>
#include <QString>

namespace standin {

class RequestContext;
class Router;

// The reports on what drivers and trucks cost or earn, computed from the store:
// "reports/toll" (the tolls of the listed trucks, drivers or coordinators) and
// "reports/driver/charge" (the listed drivers' charges), with the short lists
// their pick lists fill from: "drivers/short-list" and
// "users/coordinators/short-list".
class ExpenseReportRoutes
{
public:
    static void install(Router &router);
    // The ids under idKey ("truckId", "driverId") of the tolls paid from..to,
    // days of the company's zone.
    static QSet<qint64> tolledIds(RequestContext &ctx, QDate from, QDate to, const QString &idKey);
};

} // namespace standin
