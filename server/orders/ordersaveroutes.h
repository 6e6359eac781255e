#pragma once

#include <QJsonValue>
#include <QtGlobal>

namespace standin {

class RequestContext;
class Router;

// Writing an order as the order editor sends it (POST "orders", PUT "orders/<id>",
// PUT "orders/<id>/macropoint") with its miles in the reply, and the small
// look-ups the editor makes around it: a location's shipper or consignee
// information, a location made from a zip code, a truck's start point, the users
// of a customer.
class OrderSaveRoutes
{
public:
    static void install(Router &router);

    // Road miles between two locations of the caller's tenant by the road-distance
    // rule of maps/; 0 when either is missing or has no position.
    static double roadMiles(RequestContext &ctx, qint64 fromLocation, qint64 toLocation);
    // Keeps the order's Macropoint tracking order as the editor sends it under
    // "macropointOrder" (absent: nothing kept; anything but an object: 400).
    static void storeMacropoint(RequestContext &ctx, qint64 orderId, const QJsonValue &order);
};

} // namespace standin
