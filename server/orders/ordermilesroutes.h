#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace standin {

class Router;

// The miles a web map calculated for an order, posted as {"routes": [...]}, one
// route object per map route ("routeId", "distance", "tollDistance", "tollCost",
// "coordinates", "pointsDistance", "legs", optionally "startWaypointId" and
// "calculatedBy"):
//   POST orders/:id/movements/save-miles   each route replaces the editable
//        waypoints, distance and tolls of the order's movement whose id is "routeId";
//   POST orders/:id/preplanning-miles      the routes become the order's planned
//        routes, replacing those with the same "routeId".
// Both need "orders_edit" and an order of the caller's tenant, and check every
// route before anything is written.
class OrderMilesRoutes
{
public:
    static void install(Router &router);

    // Throws 400 naming the first thing wrong with the route object at index.
    static void checkRouteObject(const QJsonValue &value, qsizetype index);
    // The route as a leg's stored waypoints: one object per coordinate with the leg
    // that ends there.
    static QJsonArray routeWaypoints(const QJsonObject &route);
};

} // namespace standin
