/*
 * Adds an empty leg after a given leg of an order, supplies the values to prefill it, and computes
 * extra facts about a leg. Both routes resolve the order and the movement through pathLeg(), which
 * ties the one to the other. addEmptyMove() checks its input first, then in one transaction shifts
 * the later legs, creates the new one and links its driver groups; the collection's changed hook
 * runs after that. Route order rests on the priority field with the id as tie-break, as legsOf()
 * applies it.
 */
#include "server/orders/movementeditroutes.h"

#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/settings/companysettings.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// The order statuses of an order whose trip is over.
const QStringList kPastStatuses = {u"Delivered"_s, u"Invoiced"_s, u"Completed"_s, u"ReadyToBill"_s,
                                   u"PartiallyPaid"_s, u"Paid"_s};

// The path must name a declared collection, as the result of find() is dereferenced directly.
const CollectionSchema &schemaOf(const RecordStore &store, const QString &path)
{
    return *store.catalogue().find(path);
}

// Accepts 42 and "42" alike. Null, an absent key or text that is no number gives 0, which the
// callers treat as no id.
qint64 idOf(const QJsonValue &value)
{
    return value.isDouble() ? qint64(value.toDouble()) : value.toString().toLongLong();
}

// Holds the tenant and the order but none of the caller's limits; movementExtraData() has no
// request to take them from.
RecordScope orderScope(const QString &tenant, qint64 orderId)
{
    RecordScope scope;
    scope.tenant = tenant;
    scope.fixed = {{u"orderId"_s, orderId}};
    return scope;
}

// The order's legs in route order.
QList<QJsonObject> legsOf(const RecordStore &store, const QString &tenant, qint64 orderId)
{
    QList<QJsonObject> legs = store.readByKey(schemaOf(store, u"movements"_s), orderScope(tenant, orderId),
                                              u"orderId"_s, {orderId});
    std::sort(legs.begin(), legs.end(), [](const QJsonObject &a, const QJsonObject &b) {
        // A missing priority counts as 0; legs 9 and 4 with equal priority come out as 4, 9.
        const int pa = a.value(u"priority"_s).toInt(), pb = b.value(u"priority"_s).toInt();
        return pa != pb ? pa < pb : a.value(u"id"_s).toInteger() < b.value(u"id"_s).toInteger();
    });
    return legs;
}

// The movement of the path, within its order and the caller's reach; 404 otherwise.
struct PathLeg
{
    qint64 orderId = 0;
    qint64 id = 0;
    QJsonObject record;
};

// Reads the order in the caller's scope first, then the movement with orderId fixed, so a movement
// id of another order ends in the 404 even if the caller may see that movement elsewhere.
PathLeg pathLeg(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    PathLeg leg;
    leg.orderId = ctx.idParam(u"id"_s);
    leg.id = ctx.idParam(u"movementId"_s);
    if (!store.exists(schemaOf(store, u"orders"_s), RecordAccess::scope(ctx), leg.orderId))
        throw ApiError(404, u"There is no order %1."_s.arg(leg.orderId));
    RecordScope scope = RecordAccess::scope(ctx);
    scope.fixed = {{u"orderId"_s, leg.orderId}};
    const std::optional<QJsonObject> record = store.read(schemaOf(store, u"movements"_s), scope, leg.id);
    if (!record)
        throw ApiError(404, u"There is no movement %1 of the order %2."_s.arg(leg.id).arg(leg.orderId));
    leg.record = *record;
    return leg;
}

// Gives [{"id": 5}, ...], the shape in which addEmptyMove() reads driverGroups back.
QJsonArray groupIds(const QList<qint64> &ids)
{
    QJsonArray groups;
    for (const qint64 id : ids)
        groups.append(QJsonObject{{u"id"_s, id}});
    return groups;
}

Response newEmptyMoveInfo(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    RightsGuard::require(ctx.session, schemaOf(store, u"movements"_s), RightsGuard::Action::View);
    const PathLeg leg = pathLeg(ctx);
    const qint64 truckId = idOf(leg.record.value(u"truckId"_s));
    QString unitNumber = leg.record.value(u"truckUnitNumber"_s).toString();
    // The number stored on the leg wins; the truck is read only when the leg names one without a
    // number, and a truck not found leaves it empty.
    if (truckId > 0 && unitNumber.isEmpty()) {
        const std::optional<QJsonObject> truck = store.read(schemaOf(store, u"trucks"_s), RecordAccess::scope(ctx),
                                                            truckId, {u"unitNumber"_s});
        if (truck)
            unitNumber = truck->value(u"unitNumber"_s).toString();
    }
    const CollectionCatalogue::Link *groups = store.catalogue().findLink(u"movements"_s, u"driver-groups"_s);
    const qint64 trailerId = idOf(leg.record.value(u"trailerId"_s));
    // The truck id goes out as text and the trailer id as a number; either is null when the leg
    // has none. A catalogue without the driver group link gives an empty array.
    return Response::json(QJsonObject{
        {u"truckId"_s, truckId > 0 ? QJsonValue(QString::number(truckId)) : QJsonValue()},
        {u"unitNumber"_s, unitNumber},
        {u"locationEndId"_s, leg.record.value(u"locationEndId"_s)},
        {u"trailerId"_s, trailerId > 0 ? QJsonValue(trailerId) : QJsonValue()},
        {u"dateTo"_s, leg.record.value(u"dateTo"_s)},
        {u"driverGroups"_s, groups ? groupIds(store.linkedTo(ctx.session.tenant, *groups, leg.id)) : QJsonArray()}});
}

// Anything but a positive finite JSON number becomes 0: -3 and the text "12" give 0, 12.5 stays
// 12.5.
double finiteOrZero(const QJsonValue &value)
{
    const double number = value.toDouble();
    return std::isfinite(number) && number > 0 ? number : 0;
}

Response addEmptyMove(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, u"order_dispatch"_s, u"dispatch empty moves"_s);
    RecordStore &store = RecordAccess::store(ctx);
    const PathLeg leg = pathLeg(ctx);
    const QJsonObject body = ctx.jsonObject();
    const RecordScope scope = RecordAccess::scope(ctx);

    const qint64 destinationId = idOf(body.value(u"locationId"_s));
    // A destination that can't be read in the caller's scope ends in the same 422 as a missing id.
    const std::optional<QJsonObject> destination =
        destinationId > 0 ? store.read(schemaOf(store, u"locations"_s), scope, destinationId) : std::nullopt;
    if (!destination)
        throw ApiError(422, u"An empty move needs its destination."_s);

    qint64 trailerId = idOf(leg.record.value(u"trailerId"_s));
    // One flag has two meanings, chosen by the leg: with a trailer it drops it, without one it
    // picks up newTrailerId. When the flag is off, the leg's own trailer carries on.
    if (body.value(u"dropAndHookTrailer"_s).toBool()) {
        if (trailerId > 0) {
            const bool limited =
                ctx.server.settings->companyValue(ctx.session.tenant, u"TrailerDropLimitation"_s) == u"1"_s;
            if (limited && !destination->value(u"dropAndHook"_s).toBool())
                throw ApiError(422, u"Trailers are dropped only at drop-and-hook locations."_s);
            trailerId = 0;
        } else {
            const qint64 pickup = idOf(body.value(u"newTrailerId"_s));
            if (pickup <= 0 || !store.exists(schemaOf(store, u"trailers"_s), scope, pickup))
                throw ApiError(422, u"Choose the trailer to pick up."_s);
            trailerId = pickup;
        }
    }

    const double distance = finiteOrZero(body.value(u"emptyDistance"_s));
    // The new leg begins where and when the path's leg ends: its origin and start date are that
    // leg's destination and end date. Truck, drivers and their names are copied over, and pay is
    // zero.
    QJsonObject values{{u"orderId"_s, leg.orderId},
                       {u"status"_s, u"Empty"_s},
                       {u"truckId"_s, leg.record.value(u"truckId"_s)},
                       {u"truckUnitNumber"_s, leg.record.value(u"truckUnitNumber"_s)},
                       {u"driverId"_s, leg.record.value(u"driverId"_s)},
                       {u"coDriverId"_s, leg.record.value(u"coDriverId"_s)},
                       {u"driverName"_s, leg.record.value(u"driverName"_s)},
                       {u"coDriverName"_s, leg.record.value(u"coDriverName"_s)},
                       {u"trailerId"_s, trailerId > 0 ? QJsonValue(trailerId) : QJsonValue()},
                       {u"locationId"_s, leg.record.value(u"locationEndId"_s)},
                       {u"origin"_s, leg.record.value(u"destination"_s)},
                       {u"locationEndId"_s, destinationId},
                       {u"destination"_s, destination->value(u"name"_s)},
                       {u"dateFrom"_s, leg.record.value(u"dateTo"_s)},
                       {u"dateTo"_s, body.value(u"endDate"_s).isString() ? body.value(u"endDate"_s) : QJsonValue()},
                       {u"distance"_s, distance},
                       {u"payUnit"_s, 0.0},
                       {u"priority"_s, leg.record.value(u"priority"_s).toInt() + 1}};
    // Without a polyline the point distance and toll values in the body are ignored, so they are
    // stored only with the route they belong to.
    if (!body.value(u"polyline"_s).toString().isEmpty()) {
        for (const QString &key : {u"pointDistance"_s, u"tollDistance"_s, u"tollCost"_s})
            values.insert(key, finiteOrZero(body.value(key)));
        values.insert(u"polyline"_s, body.value(u"polyline"_s).toString());
        values.insert(u"calculatedBy"_s, body.value(u"calculatedBy"_s).toString());
    }

    const CollectionSchema &movements = schemaOf(store, u"movements"_s);
    const CollectionCatalogue::Link *groupLink = store.catalogue().findLink(u"movements"_s, u"driver-groups"_s);
    QList<qint64> groups;
    const CollectionSchema &driverGroups = schemaOf(store, u"driver-groups"_s);
    // Unusable, repeated or unreachable group ids are dropped without an error; ids 3, 3, 0 leave
    // just 3 if it exists in scope.
    for (const QJsonValue &group : body.value(u"driverGroups"_s).toArray()) {
        const qint64 id = idOf(group.toObject().value(u"id"_s));
        if (id > 0 && !groups.contains(id) && store.exists(driverGroups, scope, id))
            groups.append(id);
    }
    RecordScope legScope = scope;
    legScope.fixed = {{u"orderId"_s, leg.orderId}};
    const ChangeAuthor author = RecordAccess::author(ctx);
    QJsonObject created;
    store.transaction([&] {
        // The legs after this one move down to make room.
        const int after = leg.record.value(u"priority"_s).toInt();
        // With priorities 1, 2, 3 and the path's leg at 1, legs 2 and 3 become 3 and 4, and the
        // new leg takes the 2 left free.
        for (const QJsonObject &other : legsOf(store, ctx.session.tenant, leg.orderId)) {
            const int priority = other.value(u"priority"_s).toInt();
            if (priority > after)
                store.update(movements, legScope, other.value(u"id"_s).toInteger(), {{u"priority"_s, priority + 1}},
                             author);
        }
        // Links need the new leg's id, so they follow the create, inside the same transaction.
        created = store.create(movements, legScope, values, author);
        if (groupLink) {
            for (const qint64 group : std::as_const(groups))
                store.link(ctx.session.tenant, *groupLink, created.value(u"id"_s).toInteger(), group);
        }
    });
    // Called once the transaction has returned, with an empty object in the place before the
    // created leg.
    if (const auto &changed = movements.changedHook())
        changed(ctx, {}, created);
    return Response::json(created);
}

} // namespace

QJsonObject MovementEditRoutes::movementExtraData(const RecordStore &store, const QString &tenant,
                                                  const QJsonObject &leg)
{
    const qint64 orderId = idOf(leg.value(u"orderId"_s));
    const qint64 id = leg.value(u"id"_s).toInteger();
    const QList<QJsonObject> legs = legsOf(store, tenant, orderId);
    // The loop overwrites this in route order, so the last loaded leg stays; 0 means none is
    // loaded.
    qint64 lastLoaded = 0;
    for (const QJsonObject &other : legs) {
        if (other.value(u"status"_s).toString() == u"Loaded"_s)
            lastLoaded = other.value(u"id"_s).toInteger();
    }
    RecordScope scope;
    scope.tenant = tenant;
    const std::optional<QJsonObject> order =
        orderId > 0 ? store.read(schemaOf(store, u"orders"_s), scope, orderId, {u"status"_s, u"powerOnly"_s})
                    : std::nullopt;
    // For legs 12 and 15 in route order, leg 12 reports 12 and leg 15 reports 0.
    const bool first = !legs.isEmpty() && legs.constFirst().value(u"id"_s).toInteger() == id;
    return {{u"firstMovementId"_s, first ? id : 0},
            {u"lastLoadedId"_s, lastLoaded},
            {u"newOrder"_s, order && kPastStatuses.contains(order->value(u"status"_s).toString())},
            {u"powerOnly"_s, order && order->value(u"powerOnly"_s).toBool()}};
}

// The loaded field is computed in SQL from the status, and movementExtraData() is registered here
// as the source of the extra data.
void MovementEditRoutes::declare(CollectionCatalogue &catalogue)
{
    // What the movement editor writes and reads besides the list's columns.
    catalogue.declare(u"movements"_s)
        .fields(u"trailerId coordinatorId pointDistance:real polyline calculatedBy milesPerState:json"_s)
        .follows(u"trailerUnitNumber"_s, u"trailerId"_s, u"trailers"_s, u"unitNumber"_s)
        .follows(u"coordinatorName"_s, u"coordinatorId"_s, u"users"_s, u"name"_s)
        .computed(u"loaded:bool"_s, u"(t.\"status\" = 'Loaded')"_s)
        .extraData(&MovementEditRoutes::movementExtraData);
    catalogue.linkSetByBody(u"movements"_s, u"driver-groups"_s, u"driver-groups"_s, u"driverGroups"_s);
    // A power-only order's legs pull no trailer of the company.
    catalogue.declare(u"orders"_s).fields(u"powerOnly:bool"_s);
}

void MovementEditRoutes::install(Router &router)
{
    router.get(u"orders/:id/movements/:movementId/new-empty-move-info"_s, newEmptyMoveInfo);
    // Wrapped as idempotent, because a second run of the same request would add a second leg.
    router.post(u"orders/:id/movements/:movementId/add-empty-move"_s,
                RecordAccess::idempotent([](RequestContext &ctx) { return addEmptyMove(ctx); }));
}

} // namespace standin
