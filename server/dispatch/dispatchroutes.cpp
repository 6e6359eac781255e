#include "server/dispatch/dispatchroutes.h"

#include "server/catalogue/partnercollections.h"
#include "server/filters/storedtime.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/orders/ordermilesroutes.h"
#include "server/orders/orderstatusmachine.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/settlements/settleditems.h"

#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

const QString kDispatchRight = u"order_dispatch"_s;
const QString kDispatched = u"Dispatched"_s;
// The route phase of the loaded part of a trip; the dispatched leg of phase p sorts at kPhasePriority + p.
constexpr qint64 kLoadedPhase = 1;
constexpr qint64 kPhasePriority = 10;

const CollectionSchema &schemaOf(RequestContext &ctx, const QString &path)
{
    return *RecordAccess::store(ctx).catalogue().find(path);
}

std::optional<QJsonObject> readLinked(RequestContext &ctx, const QString &path, const QJsonValue &id)
{
    const qint64 key = id.toInteger();
    if (key <= 0)
        return std::nullopt;
    return RecordAccess::store(ctx).read(schemaOf(ctx, path), RecordAccess::scope(ctx), key);
}

QList<QJsonObject> childrenOf(RequestContext &ctx, const QString &path, qint64 orderId)
{
    QList<QJsonObject> rows = RecordAccess::store(ctx).readByKey(schemaOf(ctx, path), RecordAccess::scope(ctx),
                                                                u"orderId"_s, {orderId});
    std::sort(rows.begin(), rows.end(), [](const QJsonObject &a, const QJsonObject &b) {
        const qint64 pa = a.value(u"priority"_s).toInteger(), pb = b.value(u"priority"_s).toInteger();
        return pa != pb ? pa < pb : a.value(u"id"_s).toInteger() < b.value(u"id"_s).toInteger();
    });
    return rows;
}

// One stop as the dispatch list reads it, with the place of its location.
QJsonObject stopOf(RequestContext &ctx, const QJsonObject &stop)
{
    const std::optional<QJsonObject> location = readLinked(ctx, u"locations"_s, stop.value(u"locationId"_s));
    const QJsonObject place = location.value_or(QJsonObject());
    QJsonObject row{{u"stopId"_s, stop.value(u"id"_s)},
                    {u"name"_s, place.contains(u"name"_s) ? place.value(u"name"_s) : stop.value(u"locationName"_s)},
                    {u"address"_s, place.contains(u"address"_s) ? place.value(u"address"_s) : stop.value(u"address"_s)},
                    {u"type"_s, stop.value(u"type"_s)},
                    {u"status"_s, stop.value(u"status"_s)},
                    {u"dateFrom"_s, stop.value(u"scheduledDateFrom"_s)},
                    {u"dateTo"_s, stop.value(u"scheduledDateTo"_s)},
                    {u"realDateFrom"_s, stop.value(u"actualDateFrom"_s)},
                    {u"realDateTo"_s, stop.value(u"actualDateTo"_s)},
                    {u"locationId"_s, stop.value(u"locationId"_s)},
                    {u"dropAndHook"_s, place.value(u"dropAndHook"_s).toBool()}};
    for (const QString &key : {u"city"_s, u"state"_s, u"zip"_s, u"country"_s, u"latitude"_s, u"longitude"_s}) {
        if (place.contains(key))
            row.insert(key, place.value(key));
    }
    // Kept on the stop as written: its ids, pay, dates and flags.
    for (const QString &key : {u"ltlOrderId"_s, u"tenderStopId"_s, u"lateReason"_s, u"additionalDetails"_s,
                               u"locationPointId"_s, u"locationPointDate"_s, u"dropTrailerId"_s,
                               u"pickupTrailerId"_s, u"grossPay"_s, u"maxGrossPay"_s, u"milesToNextStop"_s,
                               u"enableLocationUpdate"_s, u"ediUpdated"_s, u"locked"_s}) {
        if (stop.contains(key) && !stop.value(key).isNull())
            row.insert(key, stop.value(key));
    }
    return row;
}

// One point of a route as the map saves it, at a stop's or a location's place.
QJsonObject routePointOf(const QJsonObject &place)
{
    QJsonObject point{{u"waypoint"_s, true}};
    for (const QString &key : {u"name"_s, u"address"_s, u"city"_s, u"state"_s, u"zip"_s, u"country"_s,
                               u"latitude"_s, u"longitude"_s}) {
        if (place.contains(key))
            point.insert(key, place.value(key));
    }
    return point;
}

// The route no map has calculated yet: through the stops still to send, in stop
// order, from the truck's start point when the first of them names one (and no
// dispatched leg ends where the route goes on).
QJsonArray plannedRouteOf(RequestContext &ctx, const QJsonArray &stops, bool fromStartPoint)
{
    QJsonArray route;
    for (const QJsonValue &value : stops) {
        const QJsonObject stop = value.toObject();
        const QString status = stop.value(u"status"_s).toString();
        if (status == kDispatched || status == u"CheckedIn"_s)
            continue;
        if (!stop.value(u"latitude"_s).isDouble() || !stop.value(u"longitude"_s).isDouble())
            continue;
        if (route.isEmpty() && fromStartPoint
            && stop.value(u"locationPointId"_s).toInteger() != stop.value(u"locationId"_s).toInteger()) {
            if (const std::optional<QJsonObject> start =
                    readLinked(ctx, u"locations"_s, stop.value(u"locationPointId"_s))) {
                if (start->value(u"latitude"_s).isDouble() && start->value(u"longitude"_s).isDouble()) {
                    QJsonObject point = routePointOf(*start);
                    point.insert(u"locationPointType"_s, u"start"_s);
                    route.append(point);
                }
            }
        }
        QJsonObject point = routePointOf(stop);
        point.insert(u"orderStopId"_s, stop.value(u"stopId"_s));
        route.append(point);
    }
    return route.size() >= 2 ? route : QJsonArray();
}

QJsonObject prepareDispatchOf(RequestContext &ctx, qint64 orderId)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &orders = schemaOf(ctx, u"orders"_s);
    const QJsonObject order = store.read(orders, RecordAccess::scope(ctx), orderId).value_or(QJsonObject());
    QJsonObject reply{{u"orderId"_s, orderId},
                      {u"status"_s, order.value(u"status"_s)},
                      {u"powerOnly"_s, order.value(u"powerOnly"_s).toBool()},
                      {u"generalOrderId"_s, order.value(u"generalOrderId"_s).toInteger()},
                      {u"driverId"_s, order.value(u"driverId"_s).toInteger()},
                      {u"coDriverId"_s, order.value(u"coDriverId"_s).toInteger()},
                      {u"truckId"_s, order.value(u"truckId"_s).toInteger()},
                      {u"carrierId"_s, order.value(u"carrierId"_s).toInteger()}};
    auto name = [](const std::optional<QJsonObject> &record, const QString &key) {
        return record ? record->value(key).toString() : QString();
    };
    const std::optional<QJsonObject> driver = readLinked(ctx, u"drivers"_s, order.value(u"driverId"_s));
    if (driver) {
        reply.insert(u"driver"_s, (driver->value(u"firstName"_s).toString() + u' '
                                   + driver->value(u"lastName"_s).toString()).trimmed());
    }
    const std::optional<QJsonObject> truck = readLinked(ctx, u"trucks"_s, order.value(u"truckId"_s));
    reply.insert(u"truck"_s, name(truck, u"unitNumber"_s));
    if (truck) {
        reply.insert(u"truckTrailer"_s, truck->value(u"trailerId"_s).toInteger());
        if (!truck->value(u"mpG"_s).isNull() && truck->contains(u"mpG"_s))
            reply.insert(u"mpG"_s, truck->value(u"mpG"_s).toDouble());
    }
    const QJsonValue trailerId = order.value(u"trailerId"_s).toInteger() ? order.value(u"trailerId"_s)
                                 : truck                                   ? truck->value(u"trailerId"_s)
                                                                           : QJsonValue();
    reply.insert(u"trailer"_s, name(readLinked(ctx, u"trailers"_s, trailerId), u"unitNumber"_s));
    reply.insert(u"carrier"_s, name(readLinked(ctx, u"carriers"_s, order.value(u"carrierId"_s)), u"name"_s));

    QJsonArray stops;
    QString lastType;
    for (const QJsonObject &stop : childrenOf(ctx, u"order-stops"_s, orderId)) {
        stops.append(stopOf(ctx, stop));
        lastType = stop.value(u"type"_s).toString();
    }
    reply.insert(u"stops"_s, stops);

    // The LTL orders a split drop delivers, with the most each may be paid.
    if (lastType == u"SplitDrop"_s) {
        RecordScope ltlScope = RecordAccess::scope(ctx);
        QList<QJsonObject> ltls = store.readByKey(orders, ltlScope, u"generalOrderId"_s, {orderId});
        std::sort(ltls.begin(), ltls.end(), [](const QJsonObject &a, const QJsonObject &b) {
            return a.value(u"id"_s).toInteger() < b.value(u"id"_s).toInteger();
        });
        QJsonArray payUnits;
        for (const QJsonObject &ltl : ltls)
            payUnits.append(QJsonObject{{u"id"_s, ltl.value(u"id"_s)}, {u"maxPayUnit"_s, ltl.value(u"payUnit"_s).toDouble()}});
        reply.insert(u"ltlPayUnits"_s, payUnits);
    }

    // Dispatched legs keep the route they were sent with; the others the map's last one.
    // A leg dispatched part of the way keeps both: its dispatched part and the rest.
    QJsonArray locked, editable;
    double tolls[2][2] = {{0, 0}, {0, 0}};
    bool hasTolls[2] = {false, false};
    for (const QJsonObject &leg : childrenOf(ctx, u"movements"_s, orderId)) {
        const QJsonArray lockedPoints = leg.value(u"lockedWaypoints"_s).toArray();
        const QJsonArray editablePoints = leg.value(u"editableWaypoints"_s).toArray();
        if (lockedPoints.isEmpty() && editablePoints.isEmpty())
            continue;
        for (const QJsonValue &point : lockedPoints)
            locked.append(point);
        for (const QJsonValue &point : editablePoints)
            editable.append(point);
        // The leg's stored tolls count with its dispatched route once it has one.
        const int k = lockedPoints.isEmpty() ? 1 : 0;
        if (leg.value(u"tollDistance"_s).isDouble() || leg.value(u"tollCost"_s).isDouble()) {
            hasTolls[k] = true;
            tolls[k][0] += leg.value(u"tollDistance"_s).toDouble();
            tolls[k][1] += leg.value(u"tollCost"_s).toDouble();
        }
    }
    if (editable.isEmpty())
        editable = plannedRouteOf(ctx, stops, locked.isEmpty());
    reply.insert(u"lockedWaypoints"_s, locked);
    reply.insert(u"editableWaypoints"_s, editable);
    const QString prefixes[2] = {u"locked"_s, u"editable"_s};
    for (int k = 0; k < 2; ++k) {
        if (!hasTolls[k])
            continue;
        reply.insert(prefixes[k] + u"TollDistance"_s, tolls[k][0]);
        reply.insert(prefixes[k] + u"TollCost"_s, tolls[k][1]);
    }
    return reply;
}

Response prepareDispatch(RequestContext &ctx)
{
    const qint64 orderId = ctx.idParam(u"id"_s);
    RightsGuard::require(ctx.session, schemaOf(ctx, u"orders"_s), RightsGuard::Action::View);
    RecordAccess::requireRecord(ctx, schemaOf(ctx, u"orders"_s), orderId);
    return Response::json(prepareDispatchOf(ctx, orderId));
}

// A stop id as sent: a whole number or a text of digits, from 1 to 2^53.
qint64 stopIdOf(const QJsonValue &value, qsizetype index)
{
    bool ok = false;
    qint64 id = 0;
    if (value.isDouble()) {
        const double number = value.toDouble();
        ok = std::isfinite(number) && std::floor(number) == number && number >= 1 && number <= 9007199254740992.0;
        id = ok ? qint64(number) : 0;
    } else if (value.isString()) {
        const qulonglong number = value.toString().toULongLong(&ok);
        ok = ok && number >= 1 && number <= 9007199254740992ULL;
        id = qint64(number);
    }
    if (!ok)
        throw ApiError(400, u"Stop %1: \"id\" must be a stop id."_s.arg(index + 1));
    return id;
}

// The phases of a dispatch's route by their "routeId" (empty first, loaded, empty
// last), a later route of the same phase in place of an earlier one.
std::map<qint64, QJsonObject> phasesOf(const QJsonArray &routes)
{
    std::map<qint64, QJsonObject> phases;
    for (const QJsonValue &value : routes) {
        const QJsonObject route = value.toObject();
        phases[route.value(u"routeId"_s).toInteger()] = route;
    }
    return phases;
}

// Whether a leg of the order is the dispatched leg of the route phase: it names the
// phase, or, stored before legs named theirs, it holds a dispatched route at the
// phase's place among the legs.
bool isLegOfPhase(const QJsonObject &leg, qint64 phase)
{
    const QJsonValue named = leg.value(u"dispatchPhase"_s);
    if (!named.isUndefined() && !named.isNull())
        return named.toInteger() == phase;
    return leg.value(u"lockedWaypoints"_s).isArray() && leg.value(u"priority"_s).toInteger() == kPhasePriority + phase;
}

// The order's leg of a route phase: the leg of the phase, else, for the loaded
// phase, the order's loaded leg whoever made it (the movement editor, an import),
// which names no phase of its own: a trip has one loaded leg.
QList<QJsonObject>::const_iterator legOfPhase(const QList<QJsonObject> &legs, qint64 phase)
{
    const auto named = std::find_if(legs.cbegin(), legs.cend(),
                                    [phase](const QJsonObject &leg) { return isLegOfPhase(leg, phase); });
    if (named != legs.cend() || phase != kLoadedPhase)
        return named;
    return std::find_if(legs.cbegin(), legs.cend(), [](const QJsonObject &leg) {
        const QJsonValue named = leg.value(u"dispatchPhase"_s);
        return (named.isUndefined() || named.isNull()) && leg.value(u"status"_s).toString() == u"Loaded"_s;
    });
}

// The loaded leg's share of the order's gross pay: the order's "payUnit" less what
// its other loaded legs are paid (a split of the trip made in the movement editor).
double loadedShare(const QJsonObject &order, const QList<QJsonObject> &legs, qint64 legId)
{
    double taken = 0;
    for (const QJsonObject &leg : legs) {
        if (leg.value(u"id"_s).toInteger() != legId && leg.value(u"status"_s).toString() == u"Loaded"_s)
            taken += leg.value(u"payUnit"_s).toDouble();
    }
    const double share = order.value(u"payUnit"_s).toDouble() - taken;
    return std::isfinite(share) && share > 0 ? std::round(share * 100.0) / 100.0 : 0.0;
}

QJsonValue dateOrKeep(const QJsonObject &sent, const QString &key, const QJsonObject &stop, const QString &field)
{
    const QJsonValue value = sent.value(key);
    return value.isString() && !value.toString().isEmpty() ? value : stop.value(field);
}

// The loaded part of the order's stops, as the dispatch list measures it: from the
// first pickup to the last delivery (a split stop of an LTL order counts as neither);
// the whole list for an order carried by a general order.
std::pair<qsizetype, qsizetype> loadedStops(const QJsonObject &order, const QList<QJsonObject> &stops)
{
    if (stops.isEmpty())
        return {-1, -1};
    const qsizetype last = stops.size() - 1;
    if (order.value(u"generalOrderId"_s).toInteger() != 0)
        return {0, last};
    const auto ltl = [](const QJsonObject &stop) { return stop.value(u"ltlOrderId"_s).toInteger() > 0; };
    qsizetype first = -1, end = -1;
    for (qsizetype i = 0; i <= last; ++i) {
        const QString type = stops.at(i).value(u"type"_s).toString();
        if (first < 0 && (type == u"Pickup"_s || type == u"LTLPickup"_s || type == u"OrderPickup"_s
                          || (type == u"SplitPickup"_s && !ltl(stops.at(i)))))
            first = i;
        if (type == u"Delivery"_s || type == u"LTLDelivery"_s || type == u"OrderDelivery"_s
            || (type == u"SplitDrop"_s && !ltl(stops.at(i))))
            end = i;
    }
    return {first < 0 ? 0 : first, end < 0 ? last : end};
}

// One end of a leg: a location and the day the truck is there (text, maybe empty).
struct LegEnd
{
    qint64 locationId = 0;
    QJsonValue dateTime;
};

// Where and when a dispatched leg of a route phase runs, as the movement editor's
// legs keep it: "locationId" and "origin", "locationEndId" and "destination" (the
// locations and their names), "startDate" and "endDate" (days in the company's
// zone). The empty first phase runs from the truck's start point (sent with the
// first stop, else the one it keeps) to the first pickup, the loaded phase to the
// last delivery, the empty last phase from there to the end point sent with the
// last stop (else the one it keeps); a stop is there on its actual arrival, else
// its scheduled one. A leg that is there already keeps the start or end it holds
// when the press names no start or end point.
QJsonObject legPlaces(RequestContext &ctx, const QJsonObject &order, const QList<QJsonObject> &stops,
                      const QHash<qint64, QJsonObject> &sent, qint64 phase, const QJsonObject &stored)
{
    const auto [first, last] = loadedStops(order, stops);
    if (first < 0)
        return {};
    const auto atStop = [&](qsizetype i) {
        const QJsonObject &stop = stops.at(i);
        const QJsonValue arrived = stop.value(u"actualDateFrom"_s);
        return LegEnd{stop.value(u"locationId"_s).toInteger(),
                      arrived.isString() && !arrived.toString().isEmpty() ? arrived : stop.value(u"scheduledDateFrom"_s)};
    };
    // The start or end point of the trip: sent with that stop, else kept by it; none at the stop's own place.
    const auto point = [&](qsizetype i, const QString &sentKey, const QString &sentDate) {
        const QJsonObject &stop = stops.at(i);
        const QJsonObject object = sent.value(stop.value(u"id"_s).toInteger());
        LegEnd end{object.value(sentKey).toInteger(), object.value(sentDate)};
        if (end.locationId <= 0)
            end = {stop.value(u"locationPointId"_s).toInteger(), stop.value(u"locationPointDate"_s)};
        return end.locationId > 0 && end.locationId != stop.value(u"locationId"_s).toInteger() ? end : LegEnd();
    };
    // The end the stored leg holds, if it holds one.
    const auto kept = [&stored](const QString &key, const QString &date) -> std::optional<LegEnd> {
        const qint64 id = stored.value(key).toInteger();
        return id > 0 ? std::optional<LegEnd>(LegEnd{id, stored.value(date)}) : std::nullopt;
    };
    LegEnd from, to;
    if (phase == kLoadedPhase) {
        from = atStop(first);
        to = atStop(last);
    } else if (phase < kLoadedPhase) {
        from = point(0, u"locationStartId"_s, u"startPointDate"_s);
        if (from.locationId <= 0)
            from = kept(u"locationId"_s, u"startDate"_s).value_or(atStop(0));
        to = atStop(first);
    } else {
        from = atStop(last);
        to = point(stops.size() - 1, u"locationEndId"_s, u"emptyMoveToDate"_s);
        if (to.locationId <= 0)
            to = kept(u"locationEndId"_s, u"endDate"_s).value_or(atStop(stops.size() - 1));
    }
    const RecordScope scope = RecordAccess::scope(ctx);
    const auto name = [&](const LegEnd &end) -> QJsonValue {
        const std::optional<QJsonObject> location = readLinked(ctx, u"locations"_s, end.locationId);
        return location ? location->value(u"name"_s) : QJsonValue();
    };
    const auto day = [&](const LegEnd &end, const LegEnd &otherwise) -> QJsonValue {
        for (const LegEnd *candidate : {&end, &otherwise}) {
            if (const auto date = StoredTime::normalizeDate(candidate->dateTime.toString(), scope.zone))
                return *date;
        }
        return QJsonValue();
    };
    const auto idOrNull = [](qint64 id) { return id > 0 ? QJsonValue(id) : QJsonValue(); };
    return {{u"locationId"_s, idOrNull(from.locationId)}, {u"origin"_s, name(from)},
            {u"locationEndId"_s, idOrNull(to.locationId)}, {u"destination"_s, name(to)},
            {u"startDate"_s, day(from, to)}, {u"endDate"_s, day(to, from)}};
}

// A team's co-driver rides every leg of the trip with the driver, and is paid for it.
void addCoDriver(QJsonObject &leg, const QJsonObject &order)
{
    if (order.value(u"coDriverId"_s).toInteger() > 0)
        leg.insert(u"coDriverId"_s, order.value(u"coDriverId"_s));
}

// An order on hold goes nowhere: its stops are not sent (409).
void refuseHeldOrder(RequestContext &ctx, qint64 orderId)
{
    const std::optional<QJsonObject> order =
        RecordAccess::store(ctx).read(schemaOf(ctx, u"orders"_s), RecordAccess::scope(ctx), orderId);
    if (order && order->value(u"hold"_s).toBool())
        throw ApiError(409, u"An order on hold cannot be dispatched."_s);
}

// The order's status follows its stops, as the service moves it: In Progress once
// a stop went out with its actual arrival, Delivered once its delivery stop went
// out with its actual arrival and departure, each with the order's actual dates of
// that end; a stop rolled back takes it back the same way. Other statuses stay.
void followStops(RequestContext &ctx, qint64 orderId)
{
    const CollectionSchema &orders = schemaOf(ctx, u"orders"_s);
    const std::optional<QJsonObject> order = RecordAccess::store(ctx).read(orders, RecordAccess::scope(ctx), orderId);
    static const QStringList kMoving{u"Assigned"_s, u"InProgress"_s, u"Delivered"_s};
    if (!order || !kMoving.contains(OrderStatusMachine::statusOf(*order)))
        return;
    const QList<QJsonObject> stops = childrenOf(ctx, u"order-stops"_s, orderId);
    const auto dated = [](const QJsonObject &stop, const QString &key) {
        return stop.value(key).isString() && !stop.value(key).toString().isEmpty();
    };
    const auto sent = [&dated](const QJsonObject &stop, bool departed) {
        const QString status = stop.value(u"status"_s).toString();
        return (status == kDispatched || status == u"CheckedIn"_s) && dated(stop, u"actualDateFrom"_s)
            && (!departed || dated(stop, u"actualDateTo"_s));
    };
    const auto [first, last] = loadedStops(*order, stops);
    const bool started = std::any_of(stops.cbegin(), stops.cend(), [&sent](const QJsonObject &stop) { return sent(stop, false); });
    const bool delivered = last >= 0 && sent(stops.at(last), true);
    QJsonObject wanted{{u"status"_s, delivered ? u"Delivered"_s : started ? u"InProgress"_s : u"Assigned"_s}};
    for (const auto &[prefix, index, reached] : {std::tuple{u"realShipperDate"_s, first, started && first >= 0
                                                                                         && sent(stops.at(first), false)},
                                                 std::tuple{u"realConsigneeDate"_s, last, delivered}}) {
        for (const QString &edge : {u"From"_s, u"To"_s})
            wanted.insert(prefix + edge, reached ? stops.at(index).value(u"actualDate"_s + edge) : QJsonValue());
    }
    QJsonObject changes;
    for (auto it = wanted.constBegin(); it != wanted.constEnd(); ++it) {
        const QJsonValue was = order->value(it.key());
        const bool none = was.isNull() || was.isUndefined() || was.toString().isEmpty();
        if (it.value().isNull() ? !none : was != it.value())
            changes.insert(it.key(), it.value());
    }
    if (!changes.isEmpty())
        OrderStatusMachine::write(ctx, *order, changes);
}

Response dispatchStops(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, kDispatchRight, u"dispatch an order"_s);
    const qint64 orderId = ctx.idParam(u"id"_s);
    const CollectionSchema &orders = schemaOf(ctx, u"orders"_s);
    RecordAccess::requireRecord(ctx, orders, orderId);
    refuseHeldOrder(ctx, orderId);
    PartnerCollections::requireDispatchable(
        ctx, RecordAccess::store(ctx).read(orders, RecordAccess::scope(ctx), orderId).value_or(QJsonObject()));
    const QJsonObject body = ctx.jsonObject();
    if (!body.value(u"stops"_s).isArray())
        throw ApiError(400, u"\"stops\" must be an array."_s);
    const QJsonValue routesValue = body.value(u"routes"_s);
    if (!routesValue.isUndefined() && !routesValue.isNull() && !routesValue.isArray())
        throw ApiError(400, u"\"routes\" must be an array."_s);
    const QJsonArray routes = routesValue.toArray();
    for (qsizetype i = 0; i < routes.size(); ++i)
        OrderMilesRoutes::checkRouteObject(routes.at(i), i);

    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &stopSchema = schemaOf(ctx, u"order-stops"_s);
    const RecordScope scope = RecordAccess::scope(ctx);
    // Every stop is checked before anything is written.
    const QJsonArray sent = body.value(u"stops"_s).toArray();
    QList<QPair<QJsonObject, QJsonObject>> toDispatch;
    QHash<qint64, QJsonObject> sentById;
    QSet<qint64> seen;
    QStringList refused;
    for (qsizetype i = 0; i < sent.size(); ++i) {
        if (!sent.at(i).isObject())
            throw ApiError(400, u"Stop %1 must be an object."_s.arg(i + 1));
        const QJsonObject object = sent.at(i).toObject();
        const qint64 id = stopIdOf(object.value(u"id"_s), i);
        const std::optional<QJsonObject> stop = store.read(stopSchema, scope, id);
        if (!stop || stop->value(u"orderId"_s).toInteger() != orderId)
            throw ApiError(422, u"Stop %1 is no stop of order %2."_s.arg(id).arg(orderId));
        if (seen.contains(id))
            continue;
        seen.insert(id);
        sentById.insert(id, object);
        if (stop->value(u"status"_s).toString() == kDispatched) {
            refused.append(QString::number(id));
            continue;
        }
        toDispatch.append({object, *stop});
    }

    const QJsonObject order = store.read(orders, scope, orderId).value_or(QJsonObject());
    const ChangeAuthor author = RecordAccess::author(ctx);
    QJsonArray dispatched;
    QStringList notes;
    store.transaction([&] {
        for (const auto &[object, stop] : toDispatch) {
            QJsonObject patch{{u"status"_s, kDispatched},
                              {u"actualDateFrom"_s, dateOrKeep(object, u"dateFrom"_s, stop, u"actualDateFrom"_s)},
                              {u"actualDateTo"_s, dateOrKeep(object, u"dateTo"_s, stop, u"actualDateTo"_s)}};
            if (object.value(u"dropTrailer"_s).toBool())
                patch.insert(u"trailerDropped"_s, true);
            const qint64 newTrailer = object.value(u"newTrailerId"_s).toInteger();
            if (newTrailer > 0)
                patch.insert(u"pickupTrailerId"_s, newTrailer);
            for (const QString &key : {u"lateReason"_s, u"additionalDetails"_s}) {
                if (object.value(key).isString())
                    patch.insert(key, object.value(key));
            }
            // The start and end points the trip runs from and to stay with its first and last
            // stop, where a later press finds them.
            const std::pair<const char *, const char *> points[] = {{"locationStartId", "startPointDate"},
                                                                   {"locationEndId", "emptyMoveToDate"}};
            for (const auto &[key, date] : points) {
                const qint64 point = object.value(QLatin1String(key)).toInteger();
                if (point > 0 && point != stop.value(u"locationId"_s).toInteger()) {
                    patch.insert(u"locationPointId"_s, point);
                    patch.insert(u"locationPointDate"_s, object.value(QLatin1String(date)));
                }
            }
            const qint64 id = stop.value(u"id"_s).toInteger();
            store.update(stopSchema, scope, id, patch, author);
            dispatched.append(QJsonObject{{u"id"_s, id}});
        }
        if (dispatched.isEmpty())
            return;
        // Each phase of the route is one dispatched leg of the order: the dispatch
        // list sends the whole route with every press, so a phase stored by an
        // earlier press has its leg brought up to date, and only a new one is added.
        // A leg a settlement holds keeps what it was settled with, and the reply says so.
        const CollectionSchema &movements = schemaOf(ctx, u"movements"_s);
        const QList<QJsonObject> legs = childrenOf(ctx, u"movements"_s, orderId);
        const QList<QJsonObject> stops = childrenOf(ctx, u"order-stops"_s, orderId);
        for (const auto &entry : phasesOf(routes)) {
            const qint64 phase = entry.first;
            const QJsonObject &route = entry.second;
            QJsonObject values{{u"status"_s, phase == kLoadedPhase ? u"Loaded"_s : u"Empty"_s},
                               {u"truckId"_s, order.value(u"truckId"_s)},
                               {u"driverId"_s, order.value(u"driverId"_s)},
                               {u"distance"_s, route.value(u"distance"_s)},
                               {u"tollDistance"_s, route.value(u"tollDistance"_s)},
                               {u"tollCost"_s, route.value(u"tollCost"_s)},
                               {u"lockedWaypoints"_s, OrderMilesRoutes::routeWaypoints(route)}};
            addCoDriver(values, order);
            const auto stored = legOfPhase(legs, phase);
            const QJsonObject places =
                legPlaces(ctx, order, stops, sentById, phase, stored == legs.cend() ? QJsonObject() : *stored);
            for (auto it = places.begin(); it != places.end(); ++it)
                values.insert(it.key(), it.value());
            // The loaded leg is paid its share of the order's gross pay; a share it holds stays.
            if (phase == kLoadedPhase && (stored == legs.cend() || !(stored->value(u"payUnit"_s).toDouble() > 0)))
                values.insert(u"payUnit"_s, loadedShare(order, legs, stored == legs.cend() ? 0 : stored->value(u"id"_s).toInteger()));
            QJsonObject before, after;
            if (stored == legs.cend()) {
                QJsonObject created = values;
                created.insert(u"orderId"_s, orderId);
                created.insert(u"priority"_s, kPhasePriority + phase);
                created.insert(u"dispatchPhase"_s, phase);
                after = store.create(movements, scope, created, author);
            } else if (SettledItems::isHeld(*stored)) {
                if (!SettledItems::settledChanges(ctx, movements.path(), *stored, values).isEmpty())
                    notes.append(u"The movement %1 is held by settlement %2 and keeps its route and miles."_s
                                     .arg(stored->value(u"id"_s).toInteger())
                                     .arg(SettledItems::holderOf(*stored)));
                continue;
            } else {
                QJsonObject changes;
                for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
                    if (stored->value(it.key()) != it.value())
                        changes.insert(it.key(), it.value());
                }
                if (changes.isEmpty())
                    continue;
                // A leg dispatch takes over sorts at its phase's place among the order's legs.
                const QJsonValue named = stored->value(u"dispatchPhase"_s);
                if (named.isUndefined() || named.isNull())
                    changes.insert(u"priority"_s, kPhasePriority + phase);
                changes.insert(u"dispatchPhase"_s, phase);
                before = *stored;
                after = store.update(movements, scope, stored->value(u"id"_s).toInteger(), changes, author);
            }
            // Like every other write of a leg: the order's history and its open editors learn of it.
            if (const auto &changed = movements.changedHook())
                changed(ctx, before, after);
        }
        store.update(orders, scope, orderId, {{u"dispatched"_s, true}}, author);
        followStops(ctx, orderId);
    });
    QJsonObject reply{{u"stops"_s, dispatched}};
    if (!refused.isEmpty())
        notes.prepend(u"Already dispatched: stop %1."_s.arg(refused.join(u", "_s)));
    if (!notes.isEmpty())
        reply.insert(u"error"_s, QJsonObject{{u"message"_s, notes.join(u' ')}});
    return Response::json(reply);
}

// A stop's progress: 0 not sent ("Available", "InProgress" or none), 1 dispatched, 2 checked in.
int progressOf(const QJsonObject &stop)
{
    const QString status = stop.value(u"status"_s).toString();
    return status == kDispatched ? 1 : status == u"CheckedIn"_s ? 2 : 0;
}

// The order's stops that went out, the latest progress first.
QList<QJsonObject> progressedStops(RequestContext &ctx, qint64 orderId)
{
    QList<QJsonObject> stops;
    for (const QJsonObject &stop : childrenOf(ctx, u"order-stops"_s, orderId)) {
        if (progressOf(stop) > 0)
            stops.prepend(stop);
    }
    return stops;
}

Response prepareRollBack(RequestContext &ctx)
{
    const qint64 orderId = ctx.idParam(u"id"_s);
    RightsGuard::require(ctx.session, schemaOf(ctx, u"orders"_s), RightsGuard::Action::View);
    RecordAccess::requireRecord(ctx, schemaOf(ctx, u"orders"_s), orderId);
    QJsonArray rows;
    for (const QJsonObject &stop : progressedStops(ctx, orderId)) {
        const QJsonObject place = readLinked(ctx, u"locations"_s, stop.value(u"locationId"_s)).value_or(QJsonObject());
        QJsonObject location;
        for (const QString &key : {u"id"_s, u"name"_s, u"address"_s, u"city"_s, u"state"_s, u"zip"_s, u"country"_s}) {
            if (place.contains(key))
                location.insert(key, place.value(key));
        }
        rows.append(QJsonObject{{u"id"_s, stop.value(u"id"_s)},
                                {u"type"_s, stop.value(u"type"_s)},
                                {u"status"_s, stop.value(u"status"_s)},
                                {u"ltlOrderId"_s, stop.value(u"ltlOrderId"_s).toInteger()},
                                {u"realDateFrom"_s, stop.value(u"actualDateFrom"_s)},
                                {u"realDateTo"_s, stop.value(u"actualDateTo"_s)},
                                {u"location"_s, location}});
    }
    return Response::json(rows);
}

} // namespace

QJsonObject DispatchRoutes::rollBackStop(RequestContext &ctx, const QJsonObject &order, const QJsonValue &stopId)
{
    qint64 id = 0;
    try {
        id = stopIdOf(stopId, 0);
    } catch (const ApiError &) {
        throw ApiError(400, u"\"stopId\" must be a stop id."_s);
    }
    const qint64 orderId = order.value(u"id"_s).toInteger();
    const QList<QJsonObject> stops = progressedStops(ctx, orderId);
    if (stops.isEmpty() || stops.first().value(u"id"_s).toInteger() != id)
        throw ApiError(409, u"Only the order's last dispatched or checked-in stop can be rolled back."_s);
    const QJsonObject &stop = stops.first();
    RecordAccess::store(ctx).update(schemaOf(ctx, u"order-stops"_s), RecordAccess::scope(ctx), id,
                                    {{u"status"_s, progressOf(stop) == 2 ? kDispatched : u"Available"_s},
                                     {u"actualDateFrom"_s, QJsonValue()},
                                     {u"actualDateTo"_s, QJsonValue()}},
                                    RecordAccess::author(ctx));
    followStops(ctx, orderId);
    return QJsonObject{{u"id"_s, id}};
}



void DispatchRoutes::install(Router &router)
{
    router.get(u"orders/:id/prepare-dispatch"_s, [](RequestContext &ctx) { return prepareDispatch(ctx); });
    router.post(u"orders/:id/stops/dispatch"_s, [](RequestContext &ctx) { return dispatchStops(ctx); });
    router.get(u"orders/:id/stops/prepare-rollback"_s, [](RequestContext &ctx) { return prepareRollBack(ctx); });
}

} // namespace standin
