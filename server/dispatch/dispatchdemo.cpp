#include "server/dispatch/dispatchdemo.h"

#include "server/filters/storedtime.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordstore.h"

#include <QDateTime>
#include <QJsonObject>

#include <algorithm>
#include <functional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

struct DemoStop
{
    const char *type;
    const char *status;
};

QString stamp(const QDateTime &value)
{
    return StoredTime::dateTimeText(value);
}

QDateTime timeOf(const QJsonValue &text)
{
    return QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
}

} // namespace

void DispatchDemo::seed(const RecordStore &store, const QString &tenant, const QList<qint64> &orderIds,
                        const QList<qint64> &locationIds, const QDateTime &now)
{
    const CollectionSchema *orders = store.catalogue().find(u"orders"_s);
    const CollectionSchema *stops = store.catalogue().find(u"order-stops"_s);
    const CollectionSchema *locations = store.catalogue().find(u"locations"_s);
    if (!orders || !stops || !locations || orderIds.size() < 20 || locationIds.size() < 6)
        return;
    RecordScope scope;
    scope.tenant = tenant;
    const ChangeAuthor author;
    QList<QJsonObject> places;
    for (const QJsonObject &place : store.readMany(*locations, scope, locationIds))
        places.append(place);

    // The orders after the first five (those have stops or are LTL orders), by their
    // assets; and those of them still waiting for their dispatch (Assigned).
    QList<qint64> withTruck, withCarrier, withoutAssets, waiting;
    for (qsizetype i = 5; i < orderIds.size() - 2; ++i) {
        const std::optional<QJsonObject> order = store.read(*orders, scope, orderIds.at(i));
        if (!order || order->value(u"generalOrderId"_s).toInteger() != 0)
            continue;
        const bool truck = order->value(u"truckId"_s).toInteger() != 0;
        const bool carrier = order->value(u"carrierId"_s).toInteger() != 0;
        if (truck && !carrier)
            withTruck.append(orderIds.at(i));
        else if (carrier && !truck)
            withCarrier.append(orderIds.at(i));
        else if (!truck && !carrier)
            withoutAssets.append(orderIds.at(i));
        if (order->value(u"status"_s).toString() == u"Assigned"_s)
            waiting.append(orderIds.at(i));
    }
    // The first waiting order among `candidates`, past those the demo below shapes already.
    const auto firstWaiting = [&waiting](const QList<qint64> &candidates, qsizetype from) -> qint64 {
        for (qsizetype i = from; i < candidates.size(); ++i) {
            if (waiting.contains(candidates.at(i)))
                return candidates.at(i);
        }
        return 0;
    };

    // The location nearest the point, other than the excluded ones.
    const auto nearest = [&places](double latitude, double longitude, const QList<qint64> &excluded) {
        const QJsonObject *found = nullptr;
        double best = 0;
        for (const QJsonObject &place : places) {
            if (excluded.contains(place.value(u"id"_s).toInteger()))
                continue;
            const double dy = place.value(u"latitude"_s).toDouble() - latitude;
            const double dx = place.value(u"longitude"_s).toDouble() - longitude;
            if (!found || dx * dx + dy * dy < best) {
                found = &place;
                best = dx * dx + dy * dy;
            }
        }
        return found ? *found : QJsonObject();
    };
    const auto placeOf = [&places](const QJsonValue &id) {
        for (const QJsonObject &place : places) {
            if (place.value(u"id"_s) == id)
                return place;
        }
        return QJsonObject();
    };

    // An order's stops stand where its General tab says, in its own windows: the first
    // at its pickup, the last at its delivery (a single one at its delivery), those
    // between at the places nearest its lane, spread over its way.
    QList<QJsonObject> rows;
    auto addStops = [&](qint64 order, std::initializer_list<DemoStop> list,
                        const std::function<void(int, QJsonObject &)> &extra = {}) {
        const std::optional<QJsonObject> record = store.read(*orders, scope, order);
        if (!record)
            return;
        const QJsonObject pickup = placeOf(record->value(u"pickupLocationId"_s));
        const QJsonObject delivery = placeOf(record->value(u"deliveryLocationId"_s));
        const QDateTime from = timeOf(record->value(u"shipperDateFrom"_s));
        const QDateTime to = timeOf(record->value(u"consigneeDateFrom"_s));
        QList<qint64> used{pickup.value(u"id"_s).toInteger(), delivery.value(u"id"_s).toInteger()};
        const int count = int(list.size());
        int s = 0;
        for (const DemoStop &stop : list) {
            const bool last = s == count - 1;
            const bool first = s == 0 && !last;
            QJsonObject place = last ? delivery : first ? pickup : QJsonObject();
            QString windowFrom, windowTo;
            if (first || last) {
                const QString prefix = first ? u"shipperDate"_s : u"consigneeDate"_s;
                windowFrom = record->value(prefix + u"From"_s).toString();
                windowTo = record->value(prefix + u"To"_s).toString();
            } else {
                const double share = double(s) / (count - 1);
                const auto along = [&](const char *key) {
                    return pickup.value(QLatin1String(key)).toDouble() * (1 - share)
                           + delivery.value(QLatin1String(key)).toDouble() * share;
                };
                place = nearest(along("latitude"), along("longitude"), used);
                used.append(place.value(u"id"_s).toInteger());
                const QDateTime at = from.addSecs(qint64(from.secsTo(to) * share));
                windowFrom = stamp(at);
                windowTo = stamp(at.addSecs(7200));
            }
            QJsonObject row{{u"orderId"_s, order}, {u"type"_s, QString::fromLatin1(stop.type)},
                            {u"status"_s, QString::fromLatin1(stop.status)}, {u"priority"_s, s + 1},
                            {u"locationId"_s, place.value(u"id"_s)}, {u"locationName"_s, place.value(u"name"_s)},
                            {u"address"_s, place.value(u"address"_s)}, {u"scheduledDateFrom"_s, windowFrom},
                            {u"scheduledDateTo"_s, windowTo}};
            if (extra)
                extra(s, row);
            rows.append(row);
            ++s;
        }
    };
    // A sent stop's actual times: the given minutes after its window opens.
    const auto actual = [](QJsonObject &row, int arrived, int left) {
        const QDateTime opens = timeOf(row.value(u"scheduledDateFrom"_s));
        row.insert(u"actualDateFrom"_s, stamp(opens.addSecs(60 * arrived)));
        row.insert(u"actualDateTo"_s, stamp(opens.addSecs(60 * left)));
    };

    // A truck start point on the first stop of an order waiting for its dispatch: a yard near the pickup.
    const qint64 startPointOrder = firstWaiting(withTruck, 5);
    if (const qint64 order = startPointOrder) {
        addStops(order, {{"Pickup", "Available"}, {"Delivery", "Available"}}, [&](int s, QJsonObject &row) {
            if (s == 0) {
                const QJsonObject pickup = placeOf(row.value(u"locationId"_s));
                const QJsonObject yard = nearest(pickup.value(u"latitude"_s).toDouble(), pickup.value(u"longitude"_s).toDouble(),
                                                 {pickup.value(u"id"_s).toInteger()});
                row.insert(u"locationPointId"_s, yard.value(u"id"_s));
                row.insert(u"locationPointDate"_s, stamp(timeOf(row.value(u"scheduledDateFrom"_s)).addSecs(-3 * 3600)));
                row.insert(u"enableLocationUpdate"_s, true);
            }
        });
    }
    // The pickup already dispatched, the next stop in progress and late.
    if (const qint64 order = withTruck.value(1)) {
        addStops(order, {{"Pickup", "Dispatched"}, {"Stop", "InProgress"}, {"Delivery", "Available"}},
                 [&](int s, QJsonObject &row) {
                     if (s == 0) {
                         actual(row, 15, 75);
                     } else if (s == 1) {
                         row.insert(u"lateReason"_s, u"BE"_s);
                         row.insert(u"additionalDetails"_s, u"Closed lane on I-55"_s);
                     }
                 });
    }
    // Power only: the customer's trailer, whatever the truck has hooked.
    if (const qint64 order = withTruck.value(2)) {
        store.update(*orders, scope, order, {{u"powerOnly"_s, true}}, author);
        addStops(order, {{"Pickup", "Available"}, {"Delivery", "Available"}});
    }
    // An LTL split drop carrying the last two orders of the tenant.
    if (const qint64 order = withTruck.value(3)) {
        for (const qint64 ltl : {orderIds.value(orderIds.size() - 2), orderIds.value(orderIds.size() - 1)})
            store.update(*orders, scope, ltl, {{u"generalOrderId"_s, order}, {u"ltl"_s, true}}, author);
        addStops(order, {{"Pickup", "Available"}, {"SplitDrop", "Available"}}, [](int s, QJsonObject &row) {
            if (s == 1) {
                row.insert(u"grossPay"_s, 300.0);
                row.insert(u"maxGrossPay"_s, 450.0);
                row.insert(u"dropPayUnit"_s, 300.0);
            }
        });
    }
    // A single stop.
    if (const qint64 order = withTruck.value(4))
        addStops(order, {{"Delivery", "Available"}});
    // An order on the road: its pickup checked in and left, both stops dispatched
    // (the first in-progress order after those above, delivered by now, that the
    // order actions' demo leaves as it is).
    for (qsizetype i = 5; i < withTruck.size(); ++i) {
        const qint64 order = withTruck.at(i);
        const std::optional<QJsonObject> record = store.read(*orders, scope, order);
        if (order == orderIds.value(18) || !record || record->value(u"status"_s).toString() != u"InProgress"_s
            || timeOf(record->value(u"consigneeDateTo"_s)) > now)
            continue;
        // Between them an LTL drop the truck has checked in at.
        addStops(order, {{"Pickup", "Dispatched"}, {"LTLDelivery", "CheckedIn"}, {"Delivery", "Dispatched"}},
                 [&](int s, QJsonObject &row) {
                     actual(row, 10, 65);
                     if (s == 1)
                         row.insert(u"ltlOrderId"_s, orderIds.value(orderIds.size() - 1));
                 });
        break;
    }
    // A carrier's order waiting for its dispatch.
    if (const qint64 order = firstWaiting(withCarrier, 0))
        addStops(order, {{"Pickup", "Available"}, {"Delivery", "Available"}});
    if (const qint64 order = withoutAssets.value(0))
        addStops(order, {{"Pickup", "Available"}, {"Delivery", "Available"}});
    store.insertMany(*stops, scope, rows);

    // The trucks of these orders with a fuel economy, where none is recorded yet.
    const CollectionSchema *trucks = store.catalogue().find(u"trucks"_s);
    if (!trucks)
        return;
    const double economies[] = {6.4, 5.9, 7.1, 6.8, 6.2};
    QList<qint64> shaped{startPointOrder};
    shaped.append(withTruck.mid(1, 4));
    for (qsizetype i = 0; i < shaped.size(); ++i) {
        const std::optional<QJsonObject> order = shaped.at(i) > 0 ? store.read(*orders, scope, shaped.at(i)) : std::nullopt;
        const qint64 truckId = order ? order->value(u"truckId"_s).toInteger() : 0;
        const std::optional<QJsonObject> truck = truckId > 0 ? store.read(*trucks, scope, truckId) : std::nullopt;
        if (truck && !truck->value(u"mpG"_s).isDouble())
            store.update(*trucks, scope, truckId, {{u"mpG"_s, economies[i]}}, author);
    }
}

} // namespace standin
