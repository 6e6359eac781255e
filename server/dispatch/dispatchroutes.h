#pragma once

#include <QJsonObject>

namespace standin {

class RequestContext;
class Router;

// What the dispatch list of an order reads and sends:
//   GET  orders/:id/prepare-dispatch   the order's assets (driver, truck with its "mpG"
//        and hooked trailer, trailer, carrier), its stops with their locations, the
//        stored waypoints of its movements ("lockedWaypoints" of dispatched legs,
//        "editableWaypoints" of the others, with their toll totals) and, for an order
//        ending in a split drop, "ltlPayUnits" of the LTL orders it carries;
//   POST orders/:id/stops/dispatch     {"stops": [...], "routes": [...]}: needs
//        "order_dispatch"; every stop must be one of the order (422 otherwise); stops
//        already dispatched are left out and named in "error.message"; the others
//        become "Dispatched" with their actual dates and trailer change; each route
//        phase ("routeId") is one dispatched leg of the order: the leg an earlier
//        dispatch stored for the phase takes the new route, a phase without one gets
//        a new leg. Answers {"stops": [{"id"}]}.
//   GET  orders/:id/stops/prepare-rollback   the dispatched and checked-in stops, the
//        latest progress first: "id", "type", "status", "ltlOrderId", "realDateFrom",
//        "realDateTo" and "location" {"id", "name", "address", "city", "state", "zip", "country"}.
class DispatchRoutes
{
public:
    static void install(Router &router);
    // The stop form of an order's roll-back ({"stopId"}, rights checked by the caller):
    // only the order's latest dispatched or checked-in stop (409 otherwise) goes one
    // step back, checked in to "Dispatched", dispatched to "Available", its actual dates cleared.
    static QJsonObject rollBackStop(RequestContext &ctx, const QJsonObject &order, const QJsonValue &stopId);
};

} // namespace standin
