/*
 * Brings a tenant's demo orders into a consistent state, and supplies the place fields and routes
 * that such orders carry. DemoOrders::complete hands the tenant to OrderCompletion, which lists
 * the orders, sums their billed charges and then takes each order through fixed steps: stops,
 * dispatched legs, pay of loaded legs, totals. The order of the steps matters, since later ones
 * use the stops and legs that earlier ones may have just written. Existing stops, locked routes
 * and leg pay are kept. The two other functions, generalPlaces and dispatchedRoute, write nothing.
 */
#include "server/catalogue/demoorders.h"

#include "server/filters/storedtime.h"
#include "server/maps/roaddistance.h"
#include "server/maps/routegeometry.h"
#include "server/orders/ordermilesroutes.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordscope.h"
#include "server/records/recordstore.h"
#include "server/settlements/settleditems.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// Statuses of an order that was delivered: its stops went out.
const QStringList kDelivered{u"Delivered"_s, u"Invoiced"_s, u"Completed"_s};
// Statuses of a stop that went out.
const QStringList kSent{u"Dispatched"_s, u"CheckedIn"_s};
// The phases of a trip as the dispatch route numbers them, and where their legs sort.
constexpr qint64 kEmptyPhase = 0;
constexpr qint64 kLoadedPhase = 1;
// Added to the phase to get a new leg's priority: 10 for the empty way and 11 for the loaded one,
// so routeOrdered puts the empty way first.
constexpr qint64 kPhasePriority = 10;

// Rounds to two decimals, halves away from zero: 33.3333 becomes 33.33.
double cents(double value)
{
    return std::round(value * 100) / 100;
}

// The path must be in the catalogue, because the result of find is dereferenced unchecked. The
// reference points into the catalogue, so it must not outlive it.
const CollectionSchema &schemaOf(const RecordStore &store, const QString &path)
{
    return *store.catalogue().find(path);
}

// The order's rows of a child collection ("order-stops", "movements") in route order.
QList<QJsonObject> routeOrdered(QList<QJsonObject> rows)
{
    // The id breaks ties between equal priorities. Without it their order could change from call
    // to call, as std::sort isn't stable, and with it the stop taken as the first. A missing
    // priority counts as 0.
    std::sort(rows.begin(), rows.end(), [](const QJsonObject &a, const QJsonObject &b) {
        const qint64 pa = a.value(u"priority"_s).toInteger(), pb = b.value(u"priority"_s).toInteger();
        return pa != pb ? pa < pb : a.value(u"id"_s).toInteger() < b.value(u"id"_s).toInteger();
    });
    return rows;
}

// A stop's time of `edge` ("From", "To"): the actual one, else the scheduled one.
QJsonValue stopTime(const QJsonObject &stop, const QString &edge)
{
    // An empty actual time counts as not recorded, just like a missing or null one.
    const QJsonValue actual = stop.value(u"actualDate"_s + edge);
    return actual.isString() && !actual.toString().isEmpty() ? actual : stop.value(u"scheduledDate"_s + edge);
}

// The company's day of a stored time; the demo's companies work in Chicago.
QJsonValue dayOf(const QJsonValue &dateTime)
{
    static const QTimeZone zone("America/Chicago");
    const std::optional<QString> day = StoredTime::normalizeDate(dateTime.toString(), zone);
    return day ? QJsonValue(*day) : QJsonValue();
}

// Only an array counts as a kept route, and an empty array does too; null or a missing field does
// not.
bool hasRoute(const QJsonObject &leg)
{
    return leg.value(u"lockedWaypoints"_s).isArray();
}

// Completes the orders of one tenant in one run. It keeps a reference to the store and to three
// schemas of its catalogue, so it must not outlive them; the scope it builds, with only the tenant
// set, goes with each read and write.
class OrderCompletion
{
public:
    OrderCompletion(const RecordStore &store, const QString &tenant)
        : m_store(store)
        , m_orders(schemaOf(store, u"orders"_s))
        , m_stops(schemaOf(store, u"order-stops"_s))
        , m_legs(schemaOf(store, u"movements"_s))
    {
        m_scope.tenant = tenant;
    }

    void run()
    {
        ListRequest all;
        all.skipCount = true;
        all.sort = {{u"id"_s, false}};
        QList<QJsonObject> orders;
        QList<qint64> ids;
        for (const QJsonValue &row : m_store.list(m_orders, m_scope, all, false).items) {
            orders.append(row.toObject());
            ids.append(orders.last().value(u"id"_s).toInteger());
        }
        // Sums per order the charges billed to the customer; others are left out. An order without
        // such charges has no entry, and value(id) further down then gives 0.
        QHash<qint64, double> fees;
        for (const QJsonObject &charge : m_store.readByKey(schemaOf(m_store, u"order-charges"_s), m_scope, u"orderId"_s,
                                                           ids, {u"orderId"_s, u"total"_s, u"customerCharge"_s})) {
            if (charge.value(u"customerCharge"_s).toBool())
                fees[charge.value(u"orderId"_s).toInteger()] += charge.value(u"total"_s).toDouble();
        }
        for (const QJsonObject &order : std::as_const(orders)) {
            const qint64 id = order.value(u"id"_s).toInteger();
            const QList<QJsonObject> legs = routeOrdered(m_store.readByKey(m_legs, m_scope, u"orderId"_s, {id}));
            // Comes before the route step, which counts the sent stops in this list, including a
            // pickup and delivery created just now. The legs were read before any change, so
            // payLoadedLegs reads them again to see a leg that lockDispatchedRoute added.
            const QList<QJsonObject> stops = stopsOf(order, legs);
            lockDispatchedRoute(order, stops, legs);
            payLoadedLegs(order);
            writeSums(order, fees.value(id), stops.size());
        }
    }

private:
    // Reads a record through the cache. An id that is missing, null or not positive gives nothing
    // without asking the store, so callers can pass optional fields of an order straight in.
    std::optional<QJsonObject> record(const QString &path, const QJsonValue &id)
    {
        const qint64 key = id.toInteger();
        if (key <= 0)
            return std::nullopt;
        const QString cacheKey = path + u'/' + QString::number(key);
        if (const auto cached = m_records.constFind(cacheKey); cached != m_records.cend())
            return *cached;
        const std::optional<QJsonObject> found = m_store.read(schemaOf(m_store, path), m_scope, key);
        // Only records that were found are cached; a missing one is looked up again next time.
        // Cached records are never refreshed, which holds as long as this class writes only
        // orders, stops and legs and asks here for other collections.
        if (found)
            m_records.insert(cacheKey, *found);
        return found;
    }

    // The order's stops; an order without any gets its pickup and its delivery (a
    // split drop where a leg of the order dropped its trailer), sent once the order
    // was delivered.
    QList<QJsonObject> stopsOf(const QJsonObject &order, const QList<QJsonObject> &legs)
    {
        const qint64 id = order.value(u"id"_s).toInteger();
        QList<QJsonObject> stops = routeOrdered(m_store.readByKey(m_stops, m_scope, u"orderId"_s, {id}));
        const std::optional<QJsonObject> pickup = record(u"locations"_s, order.value(u"pickupLocationId"_s));
        const std::optional<QJsonObject> delivery = record(u"locations"_s, order.value(u"deliveryLocationId"_s));
        // Stops are made only when there are none and both places can be read. Otherwise the list
        // goes back as it is, possibly empty, and the later steps then lock no route and leave the
        // stop count alone.
        if (!stops.isEmpty() || !pickup || !delivery)
            return stops;
        const bool delivered = kDelivered.contains(order.value(u"status"_s).toString());
        const auto stop = [&](const QString &type, int priority, const QJsonObject &place, const QString &window,
                              const QString &actual) {
            QJsonObject row{{u"orderId"_s, id}, {u"type"_s, type}, {u"priority"_s, priority},
                            {u"status"_s, delivered ? u"Dispatched"_s : u"Available"_s},
                            {u"locationId"_s, place.value(u"id"_s)}, {u"locationName"_s, place.value(u"name"_s)},
                            {u"address"_s, place.value(u"address"_s)},
                            {u"scheduledDateFrom"_s, order.value(window + u"From"_s)},
                            {u"scheduledDateTo"_s, order.value(window + u"To"_s)}};
            if (delivered) {
                // Each edge falls back on its own, so a stop can have a real arrival and a
                // departure taken from the scheduled window.
                for (const QString &edge : {u"From"_s, u"To"_s}) {
                    const QJsonValue real = order.value(actual + edge);
                    row.insert(u"actualDate"_s + edge, real.isString() ? real : order.value(window + edge));
                }
            }
            return row;
        };
        // Both conditions must hold on the same leg: it drops its trailer, and it ends at the
        // order's delivery place. A split drop elsewhere leaves the last stop a plain delivery.
        const bool dropped = std::any_of(legs.cbegin(), legs.cend(), [&delivery](const QJsonObject &leg) {
            return leg.value(u"splitDrop"_s).toBool() && leg.value(u"locationEndId"_s) == delivery->value(u"id"_s);
        });
        QJsonObject last = stop(dropped ? u"SplitDrop"_s : u"Delivery"_s, 2, *delivery, u"consigneeDate"_s,
                                u"realConsigneeDate"_s);
        // The drop pays half the order's gross pay; the rest is the next driver's.
        if (dropped)
            last.insert(u"dropPayUnit"_s, std::round(order.value(u"payUnit"_s).toDouble() / 2));
        // The new rows are read back instead of returned as built, so that the caller gets them as
        // the store holds them.
        m_store.insertMany(m_stops, m_scope,
                           {stop(u"Pickup"_s, 1, *pickup, u"shipperDate"_s, u"realShipperDate"_s), last});
        return routeOrdered(m_store.readByKey(m_stops, m_scope, u"orderId"_s, {id}));
    }

    // The legs a dispatch keeps for the stops that went out, unless a leg keeps a
    // dispatched route already: the empty way to the first stop (from the leg that
    // ends there, else from the order's start point), and the loaded way through the
    // stops sent one after the other from the first.
    void lockDispatchedRoute(const QJsonObject &order, const QList<QJsonObject> &stops, const QList<QJsonObject> &legs)
    {
        // Counts the sent stops from the start up to the first that was not sent. With the
        // statuses Dispatched, CheckedIn, Available, Dispatched it gives 2; the last one is cut
        // off by the gap before it.
        qsizetype sent = 0;
        while (sent < stops.size() && kSent.contains(stops.at(sent).value(u"status"_s).toString()))
            ++sent;
        if (sent == 0)
            return;
        // One leg with a route is enough to leave the whole order alone. This also keeps a later
        // run from adding the same legs again.
        if (std::any_of(legs.cbegin(), legs.cend(), hasRoute))
            return;
        const QJsonObject &first = stops.first();
        const std::optional<QJsonObject> firstPlace = record(u"locations"_s, first.value(u"locationId"_s));
        if (!firstPlace)
            return;
        // Finds the first leg in route order with this status. An undefined `endsAt` matches
        // whatever the end; for the empty way it is never undefined, since the first stop's
        // location has been read by then.
        const auto legOf = [&legs](const QString &status, const QJsonValue &endsAt) -> std::optional<QJsonObject> {
            for (const QJsonObject &leg : legs) {
                if (leg.value(u"status"_s).toString() == status && (endsAt.isUndefined() || leg.value(u"locationEndId"_s) == endsAt))
                    return leg;
            }
            return std::nullopt;
        };

        const std::optional<QJsonObject> empty = legOf(u"Empty"_s, first.value(u"locationId"_s));
        // Once an empty leg is found, its own start decides, and the order's start point is not
        // tried even if the leg names none. Without a readable start there is no empty way to
        // lock.
        const QJsonValue origin = empty ? empty->value(u"locationId"_s) : order.value(u"startPointLocationId"_s);
        const std::optional<QJsonObject> start = record(u"locations"_s, origin);
        // A truck that starts at the first stop has no empty way, so a leg from a place to itself
        // is avoided.
        if (start && start->value(u"id"_s) != firstPlace->value(u"id"_s)) {
            const QJsonValue from = order.value(u"startPointDate"_s).isString() ? order.value(u"startPointDate"_s)
                                                                               : first.value(u"scheduledDateFrom"_s);
            lock(order, empty, kEmptyPhase, {*start, *firstPlace}, from, stopTime(first, u"From"_s));
        }

        // A loaded way needs two ends: with only the first stop sent, the empty way is all there
        // is to keep.
        if (sent < 2)
            return;
        QList<QJsonObject> places;
        // Places are taken in stop order, one per sent stop. A single unreadable one gives up the
        // loaded way, because a route without it would skip a stop.
        for (qsizetype i = 0; i < sent; ++i) {
            const std::optional<QJsonObject> place = record(u"locations"_s, stops.at(i).value(u"locationId"_s));
            if (!place)
                return;
            places.append(*place);
        }
        // The undefined end accepts the first loaded leg wherever it ends. The way runs from the
        // first stop's arrival to the departure of the last sent stop, actual times before
        // scheduled ones.
        lock(order, legOf(u"Loaded"_s, QJsonValue(QJsonValue::Undefined)), kLoadedPhase, places,
             stopTime(first, u"From"_s), stopTime(stops.at(sent - 1), u"To"_s));
    }

    // Every loaded leg carries its share of the order's gross pay, as the movement
    // editor and the dispatch give it: the order's pay less what its other loaded legs
    // are paid, alike for each loaded leg that has none. A leg a settlement holds keeps
    // what it was settled with.
    void payLoadedLegs(const QJsonObject &order)
    {
        // Starts from the full pay and takes off what loaded legs already have. With a pay of
        // 1000, one leg paid 400 and two without pay, 600 is left and each of the two gets 300. A
        // held leg without pay is neither counted off nor given a share.
        double rest = order.value(u"payUnit"_s).toDouble();
        QList<qint64> unpaid;
        for (const QJsonObject &leg : m_store.readByKey(m_legs, m_scope, u"orderId"_s, {order.value(u"id"_s).toInteger()})) {
            if (leg.value(u"status"_s).toString() != u"Loaded"_s)
                continue;
            if (leg.value(u"payUnit"_s).isDouble())
                rest -= leg.value(u"payUnit"_s).toDouble();
            else if (!SettledItems::isHeld(leg))
                unpaid.append(leg.value(u"id"_s).toInteger());
        }
        if (unpaid.isEmpty())
            return;
        // What its other loaded legs are paid may take all of it: these are paid nothing.
        const double share = rest > 0 ? cents(rest / double(unpaid.size())) : 0.0;
        // Even a share of 0 is written as a number, so the leg counts as paid from then on and a
        // second run finds nothing to share out.
        for (const qint64 id : std::as_const(unpaid))
            m_store.update(m_legs, m_scope, id, {{u"payUnit"_s, share}}, {});
    }

    // The leg of the phase keeps the route through the places: an undispatched leg of
    // that part of the trip takes it (its miles stay its own), else a new leg of the
    // order's assets (its truck, drivers, trailer or carrier) runs it, as the dispatch
    // route adds one.
    void lock(const QJsonObject &order, const std::optional<QJsonObject> &leg, qint64 phase,
              const QList<QJsonObject> &places, const QJsonValue &from, const QJsonValue &to)
    {
        const QJsonArray route = DemoOrders::dispatchedRoute(places);
        double miles = 0;
        // The leg's length is the sum over the waypoints; one without a "distance" adds 0.
        for (const QJsonValue &point : route)
            miles += point.toObject().value(u"distance"_s).toDouble();
        QJsonObject values{{u"lockedWaypoints"_s, route}, {u"dispatchPhase"_s, phase}};
        // An existing leg with a start location keeps both its ends. Otherwise both are set
        // together from the first and last place, so the two always belong to the same route.
        const bool placed = leg && leg->value(u"locationId"_s).toInteger() > 0;
        if (!placed) {
            values.insert(u"locationId"_s, places.first().value(u"id"_s));
            values.insert(u"locationEndId"_s, places.last().value(u"id"_s));
        }
        // Names are filled in only where blank, so text already on a leg survives.
        if (!leg || leg->value(u"origin"_s).toString().isEmpty())
            values.insert(u"origin"_s, places.first().value(u"name"_s));
        if (!leg || leg->value(u"destination"_s).toString().isEmpty())
            values.insert(u"destination"_s, places.last().value(u"name"_s));
        // An existing leg gets the route, the phase and its blanks filled, nothing more: the
        // return keeps its status, dates, truck and drivers from being replaced by those of the
        // order.
        if (leg) {
            if (!leg->value(u"distance"_s).isDouble())
                values.insert(u"distance"_s, cents(miles));
            m_store.update(m_legs, m_scope, leg->value(u"id"_s).toInteger(), values, {});
            return;
        }
        const qint64 id = order.value(u"id"_s).toInteger();
        values.insert(u"orderId"_s, id);
        values.insert(u"generalOrderID"_s, id);
        values.insert(u"status"_s, phase == kLoadedPhase ? u"Loaded"_s : u"Empty"_s);
        values.insert(u"priority"_s, kPhasePriority + phase);
        values.insert(u"distance"_s, cents(miles));
        values.insert(u"tollDistance"_s, 0.0);
        values.insert(u"tollCost"_s, 0.0);
        values.insert(u"dateFrom"_s, from);
        values.insert(u"dateTo"_s, to);
        values.insert(u"startDate"_s, dayOf(from));
        values.insert(u"endDate"_s, dayOf(to));
        // Ids are copied only when positive, so an unset asset stays absent on the leg instead of
        // becoming 0 or null.
        for (const QString &key : {u"truckId"_s, u"driverId"_s, u"coDriverId"_s, u"carrierId"_s}) {
            if (order.value(key).toInteger() > 0)
                values.insert(key, order.value(key));
        }
        if (const std::optional<QJsonObject> truck = record(u"trucks"_s, order.value(u"truckId"_s)))
            values.insert(u"truckUnitNumber"_s, truck->value(u"unitNumber"_s));
        // A power-only order's trailer is the customer's, no trailer of the fleet.
        const std::optional<QJsonObject> trailer = record(u"trailers"_s, order.value(u"trailerId"_s));
        if (trailer && !order.value(u"powerOnly"_s).toBool()) {
            values.insert(u"trailerId"_s, trailer->value(u"id"_s));
            values.insert(u"trailerUnitNumber"_s, trailer->value(u"unitNumber"_s));
        }
        // Names and unit numbers are stored on the leg beside the ids, and only when the record
        // could be read.
        if (const std::optional<QJsonObject> driver = record(u"drivers"_s, order.value(u"driverId"_s)))
            values.insert(u"driverName"_s, driver->value(u"driverFullName"_s));
        if (const std::optional<QJsonObject> coDriver = record(u"drivers"_s, order.value(u"coDriverId"_s)))
            values.insert(u"coDriverName"_s, coDriver->value(u"driverFullName"_s));
        if (const std::optional<QJsonObject> carrier = record(u"carriers"_s, order.value(u"carrierId"_s)))
            values.insert(u"carrierName"_s, carrier->value(u"name"_s));
        m_store.insertMany(m_legs, m_scope, {values});
    }

    // The totals as an order's save writes them (its rate and the charges it bills),
    // and the count of its stops.
    void writeSums(const QJsonObject &order, double fees, qsizetype stops)
    {
        // The fees are rounded before they are added, so the stored total agrees with the stored
        // accessorials: a rate of 1000 and fees of 150.5 give 1150.5.
        const double accessorials = cents(fees);
        const double total = cents(order.value(u"rate"_s).toDouble() + accessorials);
        QJsonObject changes;
        // A field is written when it is not a number yet or is off by half a cent or more. The
        // tolerance keeps floating-point noise from causing an update on each run.
        for (const auto &[key, value] : {std::pair{u"accessorialsTotal"_s, accessorials}, std::pair{u"orderTotal"_s, total},
                                         std::pair{u"totalRate"_s, total}}) {
            if (!order.value(key).isDouble() || std::fabs(order.value(key).toDouble() - value) >= 0.005)
                changes.insert(key, value);
        }
        // The count is kept as text. A stored number reads as an empty string here, so it differs
        // and is replaced by its text form. With no stops the field is left as it is.
        if (stops > 0 && order.value(u"stopsCount"_s).toString() != QString::number(stops))
            changes.insert(u"stopsCount"_s, QString::number(stops));
        if (!changes.isEmpty())
            m_store.update(m_orders, m_scope, order.value(u"id"_s).toInteger(), changes, {});
    }

    const RecordStore &m_store;
    const CollectionSchema &m_orders;
    const CollectionSchema &m_stops;
    const CollectionSchema &m_legs;
    RecordScope m_scope;
    // Records read by record(), keyed by path and id as in "locations/12", so equal ids of
    // different collections don't collide.
    QHash<QString, QJsonObject> m_records;
};

} // namespace

void DemoOrders::complete(const RecordStore &store, const QString &tenant)
{
    // Checked up front because OrderCompletion uses these collections through schemaOf, which
    // needs them to exist. If one is absent, the tenant's orders stay untouched.
    for (const char *path : {"orders", "order-stops", "movements", "order-charges", "locations"}) {
        if (!store.catalogue().find(QLatin1String(path)))
            return;
    }
    OrderCompletion(store, tenant).run();
}

QJsonObject DemoOrders::generalPlaces(const RecordStore &store, const RecordScope &scope, qint64 pickupId,
                                      qint64 deliveryId, qint64 startId)
{
    const CollectionSchema &locations = schemaOf(store, u"locations"_s);
    const auto place = [&](qint64 id) { return id > 0 ? store.read(locations, scope, id) : std::nullopt; };
    // An id of 0 or less skips the read. Pickup and delivery are both required, and without either
    // the result is an empty object; the start may be missing.
    const std::optional<QJsonObject> pickup = place(pickupId);
    const std::optional<QJsonObject> delivery = place(deliveryId);
    const std::optional<QJsonObject> start = place(startId);
    if (!pickup || !delivery)
        return {};
    // A missing place, or a distance that can't be worked out, counts as 0 miles, so the mileage
    // fields are numbers in each case.
    const auto miles = [](const std::optional<QJsonObject> &a, const std::optional<QJsonObject> &b) {
        if (!a || !b)
            return 0.0;
        return RoadDistance::miles(a->value(u"latitude"_s).toDouble(), a->value(u"longitude"_s).toDouble(),
                                   b->value(u"latitude"_s).toDouble(), b->value(u"longitude"_s).toDouble())
            .value_or(0);
    };
    QJsonObject fields{{u"pickupLocationId"_s, pickupId}, {u"deliveryLocationId"_s, deliveryId}};
    // The pickup's fields are written twice, under "pickup" and "shipper", the delivery's only
    // under "delivery". The lowercased key is the field of the location, so "City" fills
    // "pickupCity" and "shipperCity" from "city".
    for (const auto &[prefixes, side] : {std::pair{QStringList{u"pickup"_s, u"shipper"_s}, &*pickup},
                                         std::pair{QStringList{u"delivery"_s}, &*delivery}}) {
        for (const QString &prefix : prefixes) {
            for (const char *key : {"Name", "City", "State", "Zip", "Country"})
                fields.insert(prefix + QLatin1String(key), side->value(QString::fromLatin1(key).toLower()));
        }
        // The bare prefix holds city and state together, such as "Dallas, TX" under "pickup";
        // "shipper" gets no such field.
        fields.insert(prefixes.first(), u"%1, %2"_s.arg(side->value(u"city"_s).toString(), side->value(u"state"_s).toString()));
    }
    const double loaded = miles(pickup, delivery);
    const double empty = miles(start, pickup);
    fields.insert(u"loadedMiles"_s, loaded);
    fields.insert(u"emptyMiles"_s, empty);
    // Total of both ways: 300 loaded and 40 empty miles give 340. Without a start point it equals
    // the loaded miles.
    fields.insert(u"orderTotalMiles"_s, loaded + empty);
    return fields;
}

QJsonArray DemoOrders::dispatchedRoute(const QList<QJsonObject> &places)
{
    QList<RouteGeometry::Point> points;
    QJsonArray coordinates;
    // Both lists are filled in the same pass, so that entry n of each stands for the same place. A
    // place without coordinates goes in as 0, 0.
    for (const QJsonObject &place : places) {
        points.append({place.value(u"latitude"_s).toDouble(), place.value(u"longitude"_s).toDouble()});
        coordinates.append(QJsonObject{{u"lat"_s, points.last().latitude}, {u"lng"_s, points.last().longitude},
                                       {u"waypoint"_s, true}});
    }
    QJsonArray legs;
    // If no legs can be computed, the list stays empty and the coordinates are passed on alone.
    for (const RouteGeometry::Leg &leg : RouteGeometry::legs(points).value_or(QList<RouteGeometry::Leg>()))
        legs.append(QJsonObject{{u"distance"_s, leg.miles}, {u"polyline"_s, leg.polyline}});
    // Kept as the dispatch route keeps a route the dispatch list sends.
    return OrderMilesRoutes::routeWaypoints({{u"coordinates"_s, coordinates}, {u"legs"_s, legs}});
}

} // namespace standin
