/*
 * Saves calculated miles for an order and reads back the routes and stops of its movements. Both
 * saving handlers first pass requireOrder, then routesOf, which checks the whole body before
 * anything is written. From there saveMovementMiles writes to the movements whose ids equal the
 * route ids, while savePreplanningMiles merges the routes into the order's own "plannedRoutes".
 * The two reading handlers go through requireMovement, which checks the view right and that the
 * movement belongs to the order in the path. The check and the waypoint conversion are also
 * offered to other code through the class.
 */
#include "server/orders/ordermilesroutes.h"

#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"

#include <QJsonArray>

#include <cmath>
#include <map>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

const QString kEditRight = u"orders_edit"_s;

// Takes the zero-based index but counts from one in the message: index 0 reads "Route 1". As it
// never returns, the code after a failed check can rely on what was checked.
[[noreturn]] void refuse(qsizetype index, const QString &problem)
{
    throw ApiError(400, u"Route %1: %2."_s.arg(index + 1).arg(problem));
}

// No conversion takes place: the text "12" is not a number here.
bool isNumber(const QJsonValue &value)
{
    return value.isDouble() && std::isfinite(value.toDouble());
}

// `where` goes right after the key in the message, as in "lat" of coordinate 2, and starts with
// its own space.
void requireNumber(const QJsonObject &object, const QString &key, qsizetype index, const QString &where = {})
{
    if (!isNumber(object.value(key)))
        refuse(index, u"\"%1\"%2 must be a number"_s.arg(key, where));
}

// The route id of a route object: a whole number from 0 to 2^32 - 1.
qint64 routeIdOf(const QJsonObject &route, qsizetype index)
{
    const QJsonValue value = route.value(u"routeId"_s);
    const double id = value.toDouble(-1);
    // The range is tested before the conversion to an integer. 12.5 fails the floor test, and a
    // value that is no number fails by its type.
    if (!value.isDouble() || id < 0 || id > 4294967295.0 || std::floor(id) != id)
        refuse(index, u"\"routeId\" must be a whole number from 0 to 4294967295"_s);
    return qint64(id);
}

// Throws 400 with a message naming the first thing wrong with the route.
void checkRoute(const QJsonValue &value, qsizetype index)
{
    if (!value.isObject())
        refuse(index, u"a route must be an object"_s);
    const QJsonObject route = value.toObject();
    routeIdOf(route, index);
    for (const QString &key : {u"distance"_s, u"tollDistance"_s, u"tollCost"_s})
        requireNumber(route, key, index);
    if (!route.value(u"coordinates"_s).isArray())
        refuse(index, u"\"coordinates\" must be an array"_s);
    const QJsonArray coordinates = route.value(u"coordinates"_s).toArray();
    for (qsizetype i = 0; i < coordinates.size(); ++i) {
        const QJsonObject point = coordinates.at(i).toObject();
        const QString where = u" of coordinate %1"_s.arg(i + 1);
        // Tested before the fields, so that the message names the coordinate and not a missing
        // "lat". Taking the object above does no harm, since a value that is no object gives an
        // empty one.
        if (!coordinates.at(i).isObject())
            refuse(index, u"coordinate %1 must be an object"_s.arg(i + 1));
        requireNumber(point, u"lat"_s, index, where);
        requireNumber(point, u"lng"_s, index, where);
        if (!point.value(u"waypoint"_s).isBool())
            refuse(index, u"\"waypoint\"%1 must be true or false"_s.arg(where));
    }
    if (!route.value(u"pointsDistance"_s).isArray())
        refuse(index, u"\"pointsDistance\" must be an array"_s);
    for (const QJsonValue &miles : route.value(u"pointsDistance"_s).toArray()) {
        if (!isNumber(miles))
            refuse(index, u"\"pointsDistance\" must hold numbers"_s);
    }
    if (!route.value(u"legs"_s).isArray())
        refuse(index, u"\"legs\" must be an array"_s);
    const QJsonArray legs = route.value(u"legs"_s).toArray();
    // Four coordinates need three legs, as a leg joins two neighbours. An empty list passes with
    // any number of coordinates, and the waypoints then carry no leg data.
    if (!legs.isEmpty() && legs.size() != coordinates.size() - 1)
        refuse(index, u"there must be one leg fewer than coordinates"_s);
    for (qsizetype i = 0; i < legs.size(); ++i) {
        if (!legs.at(i).isObject())
            refuse(index, u"leg %1 must be an object"_s.arg(i + 1));
        const QJsonObject leg = legs.at(i).toObject();
        // Distance and polyline are the leg fields checked here. Toll values that are missing or
        // no numbers are read as 0 in waypointsOf.
        requireNumber(leg, u"distance"_s, index, u" of leg %1"_s.arg(i + 1));
        if (!leg.value(u"polyline"_s).isString())
            refuse(index, u"\"polyline\" of leg %1 must be a text"_s.arg(i + 1));
    }
    // The id may be missing or null; when present it is passed on unchanged to the first waypoint.
    const QJsonValue start = route.value(u"startWaypointId"_s);
    if (!start.isUndefined() && !start.isNull() && !start.isDouble() && !start.isString())
        refuse(index, u"\"startWaypointId\" must be a number"_s);
    // Unlike the start waypoint's id, this one may be left out but not be null.
    const QJsonValue calculatedBy = route.value(u"calculatedBy"_s);
    if (!calculatedBy.isUndefined() && !calculatedBy.isString())
        refuse(index, u"\"calculatedBy\" must be a text"_s);
}

// The checked routes of the body, by route id (a later route of the same id wins).
std::map<qint64, QJsonObject> routesOf(RequestContext &ctx)
{
    const QJsonObject body = ctx.jsonObject();
    // A missing list is refused, but an empty one passes.
    if (!body.value(u"routes"_s).isArray())
        throw ApiError(400, u"\"routes\" must be an array."_s);
    const QJsonArray routes = body.value(u"routes"_s).toArray();
    // The map runs in ascending order of id, whatever the order in the body. saveMovementMiles
    // walks it twice and relies on getting the same sequence both times.
    std::map<qint64, QJsonObject> byId;
    for (qsizetype i = 0; i < routes.size(); ++i) {
        // Checked before the id is read, and for each entry, so a faulty route is refused even if
        // a later one with the same id would replace it.
        checkRoute(routes.at(i), i);
        byId[routeIdOf(routes.at(i).toObject(), i)] = routes.at(i).toObject();
    }
    return byId;
}

// `path` must name a collection in the catalogue, as the pointer found is dereferenced directly.
const CollectionSchema &schemaOf(RequestContext &ctx, const QString &path)
{
    return *RecordAccess::store(ctx).catalogue().find(path);
}

// The order of the path, after the right and the tenant were checked.
qint64 requireOrder(RequestContext &ctx)
{
    // The right comes first, so a user without it is refused before the order is looked up.
    RightsGuard::requireKey(ctx.session, kEditRight, u"save an order's miles"_s);
    const qint64 orderId = ctx.idParam(u"id"_s);
    RecordAccess::requireRecord(ctx, schemaOf(ctx, u"orders"_s), orderId);
    return orderId;
}

// The route as the movement's waypoints: one object per coordinate with the leg
// that ends there; the first carries the start waypoint's id and no leg.
QJsonArray waypointsOf(const QJsonObject &route)
{
    const QJsonArray coordinates = route.value(u"coordinates"_s).toArray();
    const QJsonArray legs = route.value(u"legs"_s).toArray();
    QJsonArray waypoints;
    for (qsizetype i = 0; i < coordinates.size(); ++i) {
        const QJsonObject point = coordinates.at(i).toObject();
        // Coordinate i takes leg i - 1. With points A, B, C and legs AB, BC, waypoint A gets an
        // empty polyline and zeros, B gets AB and C gets BC. The bounds test also covers a route
        // without legs, where every waypoint gets zeros.
        const QJsonObject leg = i > 0 && i - 1 < legs.size() ? legs.at(i - 1).toObject() : QJsonObject();
        QJsonObject waypoint{{u"latitude"_s, point.value(u"lat"_s)},
                             {u"longitude"_s, point.value(u"lng"_s)},
                             {u"waypoint"_s, point.value(u"waypoint"_s)},
                             {u"polyline"_s, leg.value(u"polyline"_s).toString()},
                             {u"distance"_s, leg.value(u"distance"_s).toDouble()},
                             {u"tollDistance"_s, leg.value(u"tollDistance"_s).toDouble()},
                             {u"tollCost"_s, leg.value(u"tollCost"_s).toDouble()}};
        // The key is copied only when the leg has it, so a leg without a breakdown by state stays
        // distinguishable from one with an empty breakdown.
        if (leg.contains(u"milesPerState"_s))
            waypoint.insert(u"milesPerState"_s, leg.value(u"milesPerState"_s));
        if (i == 0 && route.contains(u"startWaypointId"_s))
            waypoint.insert(u"id"_s, route.value(u"startWaypointId"_s));
        waypoints.append(waypoint);
    }
    return waypoints;
}

Response saveMovementMiles(RequestContext &ctx)
{
    // The work goes in three passes: read and check all the movements, update them in one
    // transaction, then tell the hook. A refusal in the first pass therefore comes before any
    // movement is written.
    const qint64 orderId = requireOrder(ctx);
    const std::map<qint64, QJsonObject> routes = routesOf(ctx);
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &movements = schemaOf(ctx, u"movements"_s);
    const RecordScope scope = RecordAccess::scope(ctx);
    QList<QJsonObject> before;
    QList<QJsonObject> changes;
    for (const auto &[routeId, route] : routes) {
        const std::optional<QJsonObject> movement = store.read(movements, scope, routeId);
        // The route id is used as a movement id. One that belongs to another order is answered
        // like one that does not exist, and the whole request fails.
        if (!movement || movement->value(u"orderId"_s).toInteger() != orderId)
            throw ApiError(400, u"Route %1 is no movement of order %2."_s.arg(routeId).arg(orderId));
        // These four fields are all that reaches the movement; "pointsDistance", "calculatedBy"
        // and the rest of the route are checked but not stored here.
        const QJsonObject miles{{u"distance"_s, route.value(u"distance"_s)},
                                {u"tollDistance"_s, route.value(u"tollDistance"_s)},
                                {u"tollCost"_s, route.value(u"tollCost"_s)},
                                {u"editableWaypoints"_s, waypointsOf(route)}};
        // As the movements' writes allow (a settled leg keeps its miles).
        if (const auto &check = movements.writeCheckHook())
            check(ctx, *movement, miles);
        // Both lists grow in the map's order, so one index pairs the old state, the change and
        // later the updated record.
        before.append(*movement);
        changes.append(miles);
    }
    const ChangeAuthor author = RecordAccess::author(ctx);
    QList<QJsonObject> after;
    // `i` runs beside the map's entries to pick the change built for each; skipping an entry here
    // would shift the miles onto the wrong legs.
    store.transaction([&] {
        qsizetype i = 0;
        for (const auto &entry : routes)
            after.append(store.update(movements, scope, entry.first, changes.at(i++), author));
    });
    // Like every write of a leg: open editors of the order read its miles again.
    if (const auto &changed = movements.changedHook()) {
        // Called after the transaction has returned, with the old and the new state of each leg.
        for (qsizetype i = 0; i < after.size(); ++i)
            changed(ctx, before.at(i), after.at(i));
    }
    // Routes sharing an id count once, since the map holds one entry per id.
    return Response::json(QJsonObject{{u"saved"_s, qint64(routes.size())}});
}

// Unlike the movement save, the route ids are not looked up as movements here: the routes are kept
// on the order as sent.
Response savePreplanningMiles(RequestContext &ctx)
{
    const qint64 orderId = requireOrder(ctx);
    std::map<qint64, QJsonObject> routes = routesOf(ctx);
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &orders = schemaOf(ctx, u"orders"_s);
    const RecordScope scope = RecordAccess::scope(ctx);
    const ChangeAuthor author = RecordAccess::author(ctx);
    // The stored list is read inside the same transaction that writes it back, because the merge
    // depends on what it holds.
    store.transaction([&] {
        const QJsonObject order = store.read(orders, scope, orderId).value_or(QJsonObject());
        for (const QJsonValue &kept : order.value(u"plannedRoutes"_s).toArray()) {
            const qint64 id = kept.toObject().value(u"routeId"_s).toInteger();
            // try_emplace leaves an existing entry alone, so a route from the body wins over the
            // stored one. With 1 and 2 stored and 2 and 3 sent, the result is the stored 1 and the
            // sent 2 and 3. Routes are thus added or replaced, but not removed.
            routes.try_emplace(id, kept.toObject());
        }
        QJsonArray planned;
        for (const auto &entry : routes)
            planned.append(entry.second);
        // The field is replaced as a whole, which is why the kept routes had to be merged in
        // first; the new list is sorted by route id.
        store.update(orders, scope, orderId, {{u"plannedRoutes"_s, planned}}, author);
    });
    // The count is taken after the merge and includes the kept routes: the example above answers
    // 3.
    return Response::json(QJsonObject{{u"saved"_s, qint64(routes.size())}});
}

// The movement of the path ("orders/:id/movements/:movement") for a reader of orders.
QJsonObject requireMovement(RequestContext &ctx)
{
    const CollectionSchema &movements = schemaOf(ctx, u"movements"_s);
    RightsGuard::require(ctx.session, movements, RightsGuard::Action::View);
    const qint64 orderId = ctx.idParam(u"id"_s);
    const std::optional<QJsonObject> movement =
        RecordAccess::store(ctx).read(movements, RecordAccess::scope(ctx), ctx.idParam(u"movement"_s));
    // A movement of another order gets the same 404 as one that does not exist.
    if (!movement || movement->value(u"orderId"_s).toInteger() != orderId)
        throw ApiError(404, u"Not found!"_s);
    return *movement;
}

// The stored route of a movement: {"lockedWaypoints", "editableWaypoints"} when
// both parts are stored, else the one stored list as it is (a flat list whose
// points may carry "locked"), else [].
Response movementWaypoints(RequestContext &ctx)
{
    const QJsonObject movement = requireMovement(ctx);
    const QJsonValue locked = movement.value(u"lockedWaypoints"_s);
    const QJsonValue editable = movement.value(u"editableWaypoints"_s);
    if (locked.isArray() && editable.isArray())
        return Response::json(QJsonObject{{u"lockedWaypoints"_s, locked}, {u"editableWaypoints"_s, editable}});
    // With only one part stored the answer is a bare array instead of an object, so readers must
    // handle both shapes.
    if (locked.isArray())
        return Response::json(locked.toArray());
    return Response::json(editable.isArray() ? editable.toArray() : QJsonArray());
}

// The movement's stops in driving order with their places: the stored
// "stopLocationIds", else its start and end location; ids that name no
// location of the tenant are left out.
Response movementAddressList(RequestContext &ctx)
{
    const QJsonObject movement = requireMovement(ctx);
    QList<qint64> ids;
    const QJsonArray stored = movement.value(u"stopLocationIds"_s).toArray();
    for (const QJsonValue &id : stored)
        ids.append(id.toInteger());
    // The fallback applies only when no stops are stored, not when the stored ids lead to no
    // location. A missing start or end becomes 0 and is skipped below.
    if (stored.isEmpty())
        ids = {movement.value(u"locationId"_s).toVariant().toLongLong(),
               movement.value(u"locationEndId"_s).toVariant().toLongLong()};
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &locations = schemaOf(ctx, u"locations"_s);
    const RecordScope scope = RecordAccess::scope(ctx);
    QJsonArray rows;
    // Order and repeats are kept: a place visited twice gives two rows. Ids 5, 0, 9 give rows for
    // 5 and 9, if both exist.
    for (const qint64 id : std::as_const(ids)) {
        const std::optional<QJsonObject> location = id > 0 ? store.read(locations, scope, id) : std::nullopt;
        if (!location)
            continue;
        QJsonObject row{{u"locationId"_s, id}};
        // A field the location does not have is left out of the row, because inserting an
        // undefined value into a QJsonObject adds no key.
        for (const QString &key : {u"name"_s, u"address"_s, u"city"_s, u"state"_s, u"zip"_s, u"country"_s,
                                   u"latitude"_s, u"longitude"_s})
            row.insert(key, location->value(key));
        rows.append(row);
    }
    return Response::json(rows);
}

} // namespace

// Throws ApiError 400 on the first problem; `index` is zero-based and serves only to number the
// route in the message.
void OrderMilesRoutes::checkRouteObject(const QJsonValue &value, qsizetype index)
{
    checkRoute(value, index);
}

// Expects a route that has passed checkRouteObject. It does not check again: missing leg values
// turn into zeros and empty text, and a route without coordinates gives an empty list.
QJsonArray OrderMilesRoutes::routeWaypoints(const QJsonObject &route)
{
    return waypointsOf(route);
}

void OrderMilesRoutes::install(Router &router)
{
    router.post(u"orders/:id/movements/save-miles"_s, [](RequestContext &ctx) { return saveMovementMiles(ctx); });
    router.get(u"orders/:id/movements/:movement/waypoints"_s, [](RequestContext &ctx) { return movementWaypoints(ctx); });
    router.get(u"orders/:id/movements/:movement/address-list"_s,
               [](RequestContext &ctx) { return movementAddressList(ctx); });
    router.post(u"orders/:id/preplanning-miles"_s, [](RequestContext &ctx) { return savePreplanningMiles(ctx); });
}

} // namespace standin
