#include "server/dispatch/dispatchdemo.h"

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

QString isoText(const QDateTime &value)
{
    return value.toString(Qt::ISODate);
}

} // namespace

void DispatchDemo::seed(const RecordStore &store, const QString &tenant, const QList<qint64> &orderIds,
                        const QList<qint64> &locationIds)
{
    const CollectionSchema *orders = store.catalogue().find(u"orders"_s);
    const CollectionSchema *stops = store.catalogue().find(u"order-stops"_s);
    const CollectionSchema *locations = store.catalogue().find(u"locations"_s);
    if (!orders || !stops || !locations || orderIds.size() < 20 || locationIds.size() < 6)
        return;
    RecordScope scope;
    scope.tenant = tenant;
    const ChangeAuthor author;

    // The orders after the first five (those have stops or are LTL orders), by their assets.
    QList<qint64> withTruck, withCarrier, withoutAssets;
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
    }

    const QDateTime start(QDate(2026, 3, 9), QTime(7, 0), Qt::UTC);
    int place = 0;
    QList<QJsonObject> rows;
    auto addStops = [&](qint64 order, std::initializer_list<DemoStop> list,
                        const std::function<void(int, QJsonObject &)> &extra = {}) {
        int s = 0;
        for (const DemoStop &stop : list) {
            const qint64 location = locationIds.value((place++) % locationIds.size());
            const std::optional<QJsonObject> where = store.read(*locations, scope, location);
            QJsonObject row{{u"orderId"_s, order}, {u"type"_s, QString::fromLatin1(stop.type)},
                            {u"status"_s, QString::fromLatin1(stop.status)}, {u"priority"_s, s + 1},
                            {u"locationId"_s, location},
                            {u"locationName"_s, where ? where->value(u"name"_s).toString() : QString()},
                            {u"address"_s, where ? where->value(u"address"_s).toString() : QString()},
                            {u"scheduledDateFrom"_s, isoText(start.addSecs(s * 21600))},
                            {u"scheduledDateTo"_s, isoText(start.addSecs(s * 21600 + 7200))}};
            if (extra)
                extra(s, row);
            rows.append(row);
            ++s;
        }
    };

    // A truck start point on the first stop.
    if (const qint64 order = withTruck.value(0)) {
        addStops(order, {{"Pickup", "Available"}, {"Delivery", "Available"}}, [&](int s, QJsonObject &row) {
            if (s == 0) {
                row.insert(u"locationPointId"_s, locationIds.value(5));
                row.insert(u"locationPointDate"_s, isoText(start.addSecs(-3 * 3600)));
                row.insert(u"enableLocationUpdate"_s, true);
            }
        });
    }
    // The pickup already dispatched, the next stop in progress and late.
    if (const qint64 order = withTruck.value(1)) {
        addStops(order, {{"Pickup", "Dispatched"}, {"Stop", "InProgress"}, {"Delivery", "Available"}},
                 [&](int s, QJsonObject &row) {
                     if (s == 0) {
                         row.insert(u"actualDateFrom"_s, isoText(start.addSecs(900)));
                         row.insert(u"actualDateTo"_s, isoText(start.addSecs(4500)));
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
            }
        });
    }
    // A single stop.
    if (const qint64 order = withTruck.value(4))
        addStops(order, {{"Delivery", "Available"}});
    // An order on the road: its pickup checked in and left, both stops dispatched
    // (the first in-progress order after those above that the order actions' demo
    // leaves as it is).
    for (qsizetype i = 5; i < withTruck.size(); ++i) {
        const qint64 order = withTruck.at(i);
        const std::optional<QJsonObject> record = store.read(*orders, scope, order);
        if (order == orderIds.value(18) || !record || record->value(u"status"_s).toString() != u"InProgress"_s)
            continue;
        // Between them an LTL drop the truck has checked in at.
        addStops(order, {{"Pickup", "Dispatched"}, {"LTLDelivery", "CheckedIn"}, {"Delivery", "Dispatched"}},
                 [&](int s, QJsonObject &row) {
                     if (s == 0) {
                         row.insert(u"actualDateFrom"_s, isoText(start.addSecs(600)));
                         row.insert(u"actualDateTo"_s, isoText(start.addSecs(3900)));
                     } else if (s == 1) {
                         row.insert(u"ltlOrderId"_s, orderIds.value(orderIds.size() - 1));
                         row.insert(u"actualDateFrom"_s, isoText(start.addSecs(7200)));
                         row.insert(u"actualDateTo"_s, isoText(start.addSecs(9000)));
                     }
                 });
        break;
    }
    if (const qint64 order = withCarrier.value(0))
        addStops(order, {{"Pickup", "Available"}, {"Delivery", "Available"}});
    if (const qint64 order = withoutAssets.value(0))
        addStops(order, {{"Pickup", "Available"}, {"Delivery", "Available"}});
    store.insertMany(*stops, scope, rows);

    // The trucks of these orders with a fuel economy, where none is recorded yet.
    const CollectionSchema *trucks = store.catalogue().find(u"trucks"_s);
    if (!trucks)
        return;
    const double economies[] = {6.4, 5.9, 7.1, 6.8, 6.2};
    for (qsizetype i = 0; i < std::min<qsizetype>(withTruck.size(), 5); ++i) {
        const std::optional<QJsonObject> order = store.read(*orders, scope, withTruck.at(i));
        const qint64 truckId = order ? order->value(u"truckId"_s).toInteger() : 0;
        const std::optional<QJsonObject> truck = truckId > 0 ? store.read(*trucks, scope, truckId) : std::nullopt;
        if (truck && !truck->value(u"mpG"_s).isDouble())
            store.update(*trucks, scope, truckId, {{u"mpG"_s, economies[i]}}, author);
    }
}

} // namespace standin
