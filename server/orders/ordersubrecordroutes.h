#pragma once

#include <QJsonObject>
#include <QString>

namespace standin {

class RecordStore;
class RequestContext;
class Router;

// What an order's own editors write besides the order: its stops (with the EDI
// appointment of a tender stop), its accessorial charges with the driver and
// co-driver charges made from them, the pay method of a movement's driver, its
// carriers' bids, and the hooks the order collections declare for them.
class OrderSubrecordRoutes
{
public:
    static void install(Router &router);

    // "extraData" of a stop: {"maxPayUnit", "isStopEditable"}.
    static QJsonObject stopExtraData(const RecordStore &store, const QString &tenant, const QJsonObject &stop);
    // Refuses a negative priority (422) and a new type or location of a dispatched stop (409).
    static void checkStopWrite(RequestContext &ctx, const QJsonObject &before, const QJsonObject &body);
    // Refuses (409) to delete a stop that was dispatched or checked in: roll it back first.
    static void checkStopDelete(RequestContext &ctx, const QJsonObject &stop);
    // A stop made without a place in the route ("priority") goes after the order's other stops.
    static void stopChanged(RequestContext &ctx, const QJsonObject &before, const QJsonObject &after);
    // "extraData" of a charge: {"totalMiles"} of its order.
    static QJsonObject chargeExtraData(const RecordStore &store, const QString &tenant, const QJsonObject &charge);
    // Refuses a colour that is neither empty nor "#" and 3 to 8 hexadecimal digits (422).
    static void checkGroupWrite(RequestContext &ctx, const QJsonObject &before, const QJsonObject &body);
};

} // namespace standin
