#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace standin {

class RecordStore;
struct RecordScope;

// What every demo order keeps, whichever part of the demo made it: stops at the
// places its General tab names, in its own windows; for the stops it dispatched,
// the legs a dispatch keeps (their route locked, one leg per phase of the trip);
// and stored totals that are its rate and the charges it bills its customer, and
// the count of its stops.
class DemoOrders
{
public:
    // Completes the tenant's orders so: an order without stops gets its pickup and its
    // delivery (dispatched once it was delivered), an order whose dispatched stops lie
    // on no dispatched leg gets that leg (an undispatched leg of the same part of the
    // trip takes the route instead, keeping its own miles), and every order's totals
    // are written from its rate and charges, its stop count from its stops. What holds
    // already stays; a second run changes nothing.
    static void complete(const RecordStore &store, const QString &tenant);

    // The General tab's fields of an order from pickup `pickupId` to delivery
    // `deliveryId` (from the start point `startId`, 0 for none): the places' names,
    // cities, states, zips and countries and the miles the road-distance rule gives
    // between them, as an order's save computes them.
    static QJsonObject generalPlaces(const RecordStore &store, const RecordScope &scope, qint64 pickupId,
                                     qint64 deliveryId, qint64 startId);

    // The route through the places (location records with "latitude" and
    // "longitude") as a dispatched leg keeps it: one waypoint per place with the
    // road miles and the polyline of the leg that ends there.
    static QJsonArray dispatchedRoute(const QList<QJsonObject> &places);
};

} // namespace standin
