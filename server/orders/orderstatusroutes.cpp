/*
 * Carries out the HTTP actions on an order, from connecting a truck or carrier to marking it TONU
 * and deleting it. Apart from the delete, the handlers start with OrderStatusMachine::begin(),
 * which checks right and status and returns the order; then they check the request and write
 * through OrderStatusMachine::write(). Handlers that touch several records do so in one store
 * transaction. A leg or driver charge is removed only after SettledItems::checkRemovedBy() has
 * been asked about it. The public members of OrderStatusRoutes do no right or status check of
 * their own, so their callers must have made it.
 */
#include "server/orders/orderstatusroutes.h"
#include "server/dispatch/dispatchroutes.h"

#include "server/attachments/attachmentroutes.h"
#include "server/catalogue/partnercollections.h"
#include "server/filters/storedtime.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/orders/orderdocumentroutes.h"
#include "server/orders/orderhistory.h"
#include "server/orders/ordersaveroutes.h"
#include "server/orders/orderstatusmachine.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/settlements/settleditems.h"

#include <QJsonArray>
#include <QUrlQuery>

#include <cmath>
#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

using Action = OrderStatusMachine::Action;

// The largest amount a page takes (thirteen digits before the point).
constexpr double kMaxMoney = 9999999999999.99;

const CollectionSchema &schemaOf(RequestContext &ctx, const QString &path)
{
    // The result of find() is dereferenced untested, so `path` must be a collection the catalogue
    // knows; the callers here pass literals.
    return *RecordAccess::store(ctx).catalogue().find(path);
}

qint64 idOf(const QJsonValue &value)
{
    // Lenient reading for stored records: a number, or digits in a text; null, absent or
    // unreadable gives 0. Ids sent by a client go through referenceIn() instead, which refuses
    // what it cannot read.
    return value.isDouble() ? qint64(value.toDouble()) : value.toString().toLongLong();
}

// A record id of a body: a whole number above 0; absent, null or 0 read as none
// (0); anything else is refused.
qint64 referenceIn(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    if (value.isUndefined() || value.isNull())
        return 0;
    // The default of -1 turns a value that is no number into one the range test refuses. 12
    // passes, while 12.5, -3 and the text "12" get the 400. The upper bound lies below 2^53, up to
    // which a double holds every whole number exactly, so the cast loses nothing.
    const double number = value.toDouble(-1);
    if (!value.isDouble() || number < 0 || number != std::floor(number) || number > 9.0e15)
        throw ApiError(400, u"\"%1\" must be a record id."_s.arg(key));
    return qint64(number);
}

// A record id that must name a record of the caller's tenant in `collection` (422).
std::optional<QJsonObject> referencedRecord(RequestContext &ctx, const QString &key, qint64 id,
                                            const QString &collection)
{
    // No id means no lookup and an empty result, which is how optional references pass. For an id
    // above 0 the result is filled or the call throws, so callers that have tested the id may
    // dereference it at once.
    if (id <= 0)
        return std::nullopt;
    const std::optional<QJsonObject> record =
        RecordAccess::store(ctx).read(schemaOf(ctx, collection), RecordAccess::scope(ctx), id);
    if (!record)
        throw ApiError(422, u"\"%1\" names no record of \"%2\"."_s.arg(key, collection));
    return record;
}

// The records of `collection` that belong to the order.
QJsonArray ownedBy(RequestContext &ctx, const QString &collection, qint64 orderId)
{
    // The order id is pinned on a copy of the caller's scope, so the rows stay within what that
    // scope allows.
    RecordScope scope = RecordAccess::scope(ctx);
    scope.fixed = {{u"orderId"_s, orderId}};
    return RecordAccess::store(ctx).list(schemaOf(ctx, collection), scope, ListRequest(), false).items;
}

QString personName(const QJsonObject &person)
{
    // Trimming removes the space left over when one of the names is empty. An empty object gives
    // an empty text, which connectOrder() relies on for a driver that is not there.
    return (person.value(u"firstName"_s).toString() + u' ' + person.value(u"lastName"_s).toString()).trimmed();
}

// A query flag of clear and void: "true" or "false"; absent reads as false.
bool queryFlag(const QUrlQuery &query, const QString &name)
{
    if (!query.hasQueryItem(name))
        return false;
    // A flag named without a value is not taken as true: "?clearAssets" gives an empty text and
    // ends in the 400 below, "?clearAssets=true" is accepted.
    const QString value = query.queryItemValue(name);
    if (value == u"true"_s)
        return true;
    if (value == u"false"_s)
        return false;
    throw ApiError(400, u"\"%1\" must be true or false."_s.arg(name));
}

// How the actions that take items off an order are refused while a settlement
// holds one of them ("The order cannot be cleared: the movement 12 is held by settlement 5.").
QString refusalOf(Action action)
{
    // The rollback text is the default, so a new action that removes items needs a case of its own
    // or it is refused in the words of a rollback.
    switch (action) {
    case Action::Clear:
        return u"The order cannot be cleared"_s;
    case Action::Void:
        return u"The order cannot be voided"_s;
    default:
        return u"The order cannot be rolled back"_s;
    }
}

// The order's dispatch undone: its stops neither dispatched nor checked in, its
// legs gone (each with the legs' change hook: the editors read the miles again).
// None goes while a settlement holds one of them (409, `refusal`).
void undoDispatch(RequestContext &ctx, qint64 orderId, const QString &refusal)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &stops = schemaOf(ctx, u"order-stops"_s);
    const RecordScope scope = RecordAccess::scope(ctx);
    // The legs are read once, and the same rows are checked and then removed. The check runs over
    // all of them before the first write, so a settled leg stops the action while stops and legs
    // are still untouched.
    const QJsonArray legRows = ownedBy(ctx, u"movements"_s, orderId);
    for (const QJsonValue &row : legRows)
        SettledItems::checkRemovedBy(refusal, u"movements"_s, row.toObject());
    for (const QJsonValue &row : ownedBy(ctx, u"order-stops"_s, orderId)) {
        const QJsonObject stop = row.toObject();
        // A stop with an empty status has nothing to undo and is skipped, which saves an update
        // without effect.
        if (!stop.value(u"status"_s).toString().isEmpty())
            store.update(stops, scope, idOf(stop.value(u"id"_s)),
                         {{u"status"_s, u""_s}, {u"actualDateFrom"_s, QJsonValue()}, {u"actualDateTo"_s, QJsonValue()}},
                         RecordAccess::author(ctx));
    }
    const CollectionSchema &legs = schemaOf(ctx, u"movements"_s);
    for (const QJsonValue &row : legRows) {
        const QJsonObject leg = row.toObject();
        store.remove(legs, scope, idOf(leg.value(u"id"_s)), RecordAccess::author(ctx));
        // The hook runs after the removal, with the leg as it was and an empty object for what is
        // left of it. A collection may have no hook.
        if (const auto &changed = legs.changedHook())
            changed(ctx, leg, {});
    }
}

// Marks the accessorial charge that marking an order TONU booked, so that rolling
// the order back takes that fee off again and leaves the user's own charges.
const QString kTonuFeeKey = u"tonuFee"_s;

double cents(double amount)
{
    // Rounds to whole cents, halves away from zero: 10.126 becomes 1012.6, then 1013, then 10.13.
    // This drops the small binary remainders that adding doubles leaves behind.
    return std::round(amount * 100.0) / 100.0;
}

// A driver charge of the order removed with the action, unless a settlement holds it (409, `refusal`).
void removeDriverCharge(RequestContext &ctx, qint64 id, const QString &refusal)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &charges = schemaOf(ctx, u"driver-charges"_s);
    // An id of 0, or of a charge already gone, is no error: the function returns without doing
    // anything. Callers can therefore pass an optional id unchecked, and the same id twice.
    const std::optional<QJsonObject> charge = id > 0 ? store.read(charges, RecordAccess::scope(ctx), id) : std::nullopt;
    if (!charge)
        return;
    SettledItems::checkRemovedBy(refusal, charges.path(), *charge);
    store.remove(charges, RecordAccess::scope(ctx), id, RecordAccess::author(ctx));
}

// What clear and void take off the order besides its status, as the query flags ask.
struct Clearing
{
    bool assets = false;
    bool accessorials = false;
    bool extraPay = false;

    static Clearing fromQuery(RequestContext &ctx)
    {
        // Each flag is parsed before the caller opens its transaction, so a malformed one is
        // refused with nothing changed.
        const QUrlQuery query(ctx.request.query());
        return {queryFlag(query, u"clearAssets"_s), queryFlag(query, u"clearAccessorials"_s),
                queryFlag(query, u"clearExtraPay"_s)};
    }

    QString text() const
    {
        // Gives the wording for the history comment: assets and extra pay give "assets, extra
        // pay", and no flag gives an empty text.
        QStringList parts;
        if (assets)
            parts << u"assets"_s;
        if (accessorials)
            parts << u"accessorials"_s;
        if (extraPay)
            parts << u"extra pay"_s;
        return parts.isEmpty() ? QString() : parts.join(u", "_s);
    }

    // Refused (409, `refusal`) when it would take off an item a settlement holds.
    void apply(RequestContext &ctx, const QJsonObject &order, QJsonObject &changes, const QString &refusal) const
    {
        // Charges are removed from the store at once, but the order's own fields are only added to
        // `changes`. The caller must write those afterwards, in the same transaction, or the
        // charges would be gone while the order kept its old totals.
        RecordStore &store = RecordAccess::store(ctx);
        const qint64 orderId = idOf(order.value(u"id"_s));
        if (assets)
            OrderStatusMachine::takeAssignmentOff(order, changes);
        if (accessorials) {
            const CollectionSchema &charges = schemaOf(ctx, u"order-charges"_s);
            for (const QJsonValue &row : ownedBy(ctx, u"order-charges"_s, orderId)) {
                const QJsonObject charge = row.toObject();
                // The ids of the driver parts stand only in the charge row, so the parts are
                // removed before the row that names them.
                removeDriverCharge(ctx, idOf(charge.value(u"driverChargeId"_s)), refusal);
                removeDriverCharge(ctx, idOf(charge.value(u"coDriverChargeId"_s)), refusal);
                store.remove(charges, RecordAccess::scope(ctx), idOf(charge.value(u"id"_s)), RecordAccess::author(ctx));
            }
            // Computed after the loop, because chargeTotals() reads the charges from the store:
            // with those rows gone, the accessorials come to 0 and the total falls back to the
            // order's rate.
            const QJsonObject totals = OrderStatusRoutes::chargeTotals(ctx, order);
            for (auto it = totals.begin(); it != totals.end(); ++it)
                changes.insert(it.key(), it.value());
        }
        if (extraPay) {
            // The driver parts of the accessorial charges that stay go with them.
            QList<qint64> parts;
            // Driver charges that belong to a remaining accessorial are not extra pay, so their
            // ids are collected to be spared. If the accessorials were cleared above, no rows are
            // left here and every driver charge found below is removed.
            for (const QJsonValue &row : ownedBy(ctx, u"order-charges"_s, orderId)) {
                parts << idOf(row.toObject().value(u"driverChargeId"_s))
                      << idOf(row.toObject().value(u"coDriverChargeId"_s));
            }
            for (const QJsonValue &row : ownedBy(ctx, u"driver-charges"_s, orderId)) {
                const qint64 id = idOf(row.toObject().value(u"id"_s));
                if (!parts.contains(id))
                    removeDriverCharge(ctx, id, refusal);
            }
        }
    }
};

} // namespace

QJsonObject OrderStatusRoutes::chargeTotals(RequestContext &ctx, const QJsonObject &order)
{
    // A new order (no id yet) has no charges.
    const qint64 orderId = idOf(order.value(u"id"_s));
    // Only charges billed to the customer count. With a rate of 1500, a customer charge of 75.50
    // and another charge of 40 not marked so, accessorialsTotal is 75.50, and orderTotal and
    // totalRate are both 1575.50.
    double accessorials = 0.0;
    for (const QJsonValue &row : orderId > 0 ? ownedBy(ctx, u"order-charges"_s, orderId) : QJsonArray()) {
        if (row.toObject().value(u"customerCharge"_s).toBool())
            accessorials += row.toObject().value(u"total"_s).toDouble();
    }
    accessorials = cents(accessorials);
    // The rate comes from the object passed in and the charges from the store, so a caller can ask
    // for the totals of an order whose new rate is not saved yet.
    const double total = cents(order.value(u"rate"_s).toDouble() + accessorials);
    return {{u"accessorialsTotal"_s, accessorials}, {u"orderTotal"_s, total}, {u"totalRate"_s, total}};
}

QJsonObject OrderStatusRoutes::storeChargeTotals(RequestContext &ctx, qint64 orderId)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &orders = schemaOf(ctx, u"orders"_s);
    // The order is read afresh so that the rate is the stored one. If it is not found, an empty
    // object is returned instead of an error.
    const std::optional<QJsonObject> order = store.read(orders, RecordAccess::scope(ctx), orderId);
    if (!order)
        return {};
    QJsonObject changes;
    const QJsonObject totals = chargeTotals(ctx, *order);
    for (auto it = totals.begin(); it != totals.end(); ++it) {
        // Only totals that differ are written. When all three already match, no update is made and
        // the order is returned as read.
        if (order->value(it.key()) != it.value())
            changes.insert(it.key(), it.value());
    }
    if (changes.isEmpty())
        return *order;
    return store.update(orders, RecordAccess::scope(ctx), orderId, changes, RecordAccess::author(ctx));
}

QJsonObject OrderStatusRoutes::takeTonuFeeOff(RequestContext &ctx, qint64 orderId)
{
    // Undoes the bookings of markTonu() and then brings the totals up to date. It neither changes
    // the order's status nor opens a transaction, so a caller that needs all of it or nothing must
    // wrap it in one.
    RecordStore &store = RecordAccess::store(ctx);
    const QString refusal = refusalOf(Action::RollBack);
    // What the marking booked: the fee, the drivers' pay and the empty leg. None
    // goes while a settlement holds one of them.
    const auto booked = [&](const QString &collection) {
        QJsonArray rows;
        for (const QJsonValue &row : ownedBy(ctx, collection, orderId)) {
            // The mark decides, not the type or description, so a charge the user entered as TONU
            // stays.
            if (row.toObject().value(kTonuFeeKey).toBool())
                rows.append(row);
        }
        return rows;
    };
    const QJsonArray fees = booked(u"order-charges"_s);
    const QJsonArray pay = booked(u"driver-charges"_s);
    const QJsonArray legs = booked(u"movements"_s);
    // Pay and legs are all checked before the first removal. The fees are not in this list; a
    // driver part that a fee names is checked in removeDriverCharge().
    for (const auto &[collection, rows] : {std::pair{u"driver-charges"_s, &pay}, std::pair{u"movements"_s, &legs}}) {
        for (const QJsonValue &row : *rows)
            SettledItems::checkRemovedBy(refusal, collection, row.toObject());
    }
    const CollectionSchema &charges = schemaOf(ctx, u"order-charges"_s);
    for (const QJsonValue &row : fees) {
        const QJsonObject charge = row.toObject();
        removeDriverCharge(ctx, idOf(charge.value(u"driverChargeId"_s)), refusal);
        removeDriverCharge(ctx, idOf(charge.value(u"coDriverChargeId"_s)), refusal);
        store.remove(charges, RecordAccess::scope(ctx), idOf(charge.value(u"id"_s)), RecordAccess::author(ctx));
    }
    // A pay row that was already removed as the driver part of a fee is simply not found here and
    // is passed over.
    for (const QJsonValue &row : pay)
        removeDriverCharge(ctx, idOf(row.toObject().value(u"id"_s)), refusal);
    const CollectionSchema &movements = schemaOf(ctx, u"movements"_s);
    for (const QJsonValue &row : legs) {
        const QJsonObject leg = row.toObject();
        store.remove(movements, RecordAccess::scope(ctx), idOf(leg.value(u"id"_s)), RecordAccess::author(ctx));
        if (const auto &changed = movements.changedHook())
            changed(ctx, leg, {});
    }
    // Must come last: the totals are summed from the charges that remain.
    return storeChargeTotals(ctx, orderId);
}

void OrderStatusRoutes::undoDispatch(RequestContext &ctx, qint64 orderId, const QString &refusal)
{
    // The qualified name reaches the function in the unnamed namespace above. Written without it,
    // the call would find this member again and never end.
    standin::undoDispatch(ctx, orderId, refusal);
}

// A truck with its drivers and trailer, or a carrier, put on the order.
QJsonObject OrderStatusRoutes::connectOrder(RequestContext &ctx, const QJsonObject &order, const QJsonObject &body)
{
    // The status alone does not show this: an Unassigned order may still hold a truck, driver or
    // carrier, and connecting over it would mix the two assignments.
    if (OrderStatusMachine::isAssigned(order))
        throw ApiError(409, u"The order is assigned already; disconnect it first."_s);
    const qint64 truckId = referenceIn(body, u"truckId"_s);
    const qint64 carrierId = referenceIn(body, u"carrierId"_s);
    // The comparison is true when both ids are given and when neither is, so exactly one of them
    // gets through.
    if ((truckId > 0) == (carrierId > 0))
        throw ApiError(400, u"A connect names a truck (\"truckId\") or a carrier (\"carrierId\")."_s);
    const QJsonValue dispatchedValue = body.value(u"dispatched"_s);
    if (!dispatchedValue.isUndefined() && !dispatchedValue.isNull() && !dispatchedValue.isBool())
        throw ApiError(400, u"\"dispatched\" must be true or false."_s);
    // Asked only when the request wants the order dispatched, and before anything is written.
    if (dispatchedValue.toBool())
        PartnerCollections::requireDispatchable(ctx, order);
    // Stricter than "dispatched" above: an explicit null is refused here, and only leaving the key
    // out means that there is no tracking order.
    const QJsonValue macropoint = body.value(u"macropointOrder"_s);
    if (!macropoint.isUndefined() && !macropoint.isObject())
        throw ApiError(400, u"\"macropointOrder\" must be an object."_s);

    RecordStore &store = RecordAccess::store(ctx);
    const qint64 orderId = idOf(order.value(u"id"_s));
    const qint64 pickup = idOf(order.value(u"pickupLocationId"_s));
    // Loaded miles run from pickup to delivery and are worked out anew at each connect; they are 0
    // when either location is missing or has no position.
    const double loaded = OrderSaveRoutes::roadMiles(ctx, pickup, idOf(order.value(u"deliveryLocationId"_s)));
    QJsonObject changes{{u"status"_s, u"Assigned"_s}, {u"loadedMiles"_s, loaded}};
    QString warning;
    QString comment;
    QJsonObject driver;
    QJsonObject coDriver;
    QList<qint64> driverGroups;
    // Either link may be absent from the catalogue, in which case the pointer is null and the
    // steps that deal with groups are skipped.
    const CollectionCatalogue::Link *orderGroups = store.catalogue().findLink(u"orders"_s, u"driver-groups"_s);
    const CollectionCatalogue::Link *ownGroups = store.catalogue().findLink(u"drivers"_s, u"driver-groups"_s);
    if (truckId > 0) {
        // Safe to dereference, since truckId is above 0 here: an unknown truck has already thrown
        // the 422. The start point below is looked up only for that check, and its record is not
        // used.
        const QJsonObject truck = *referencedRecord(ctx, u"truckId"_s, truckId, u"trucks"_s);
        const qint64 startPoint = referenceIn(body, u"startPointLocationId"_s);
        referencedRecord(ctx, u"startPointLocationId"_s, startPoint, u"locations"_s);
        // Stays null when no date is sent, and that null is written, so an earlier start date does
        // not survive a new connect.
        QJsonValue startDate;
        if (const QJsonValue sent = body.value(u"startPointDate"_s); !sent.isUndefined() && !sent.isNull()) {
            const std::optional<QString> stored =
                sent.isString() ? StoredTime::normalizeDateTime(sent.toString(), RecordAccess::companyZone(ctx))
                                : std::nullopt;
            if (!stored)
                throw ApiError(400, u"\"startPointDate\" must be a date and time."_s);
            startDate = *stored;
        }
        const qint64 driverId = idOf(truck.value(u"driverId"_s));
        const qint64 coDriverId = idOf(truck.value(u"coDriverId"_s));
        // A power-only order pulls the customer's trailer, none of the company's.
        const bool powerOnly = order.value(u"powerOnly"_s).toBool();
        // The trailer named on the truck comes first. If the truck names none, the search below
        // takes a trailer that names this truck; a power-only order skips both and stays at 0.
        qint64 trailerId = powerOnly ? 0 : idOf(truck.value(u"trailerId"_s));
        if (trailerId <= 0 && !powerOnly) {
            RecordScope hooked = RecordAccess::scope(ctx);
            hooked.fixed = {{u"truckId"_s, truckId}};
            ListRequest first;
            first.limit = 1;
            const QJsonArray trailers = store.list(schemaOf(ctx, u"trailers"_s), hooked, first, false).items;
            trailerId = trailers.isEmpty() ? 0 : idOf(trailers.first().toObject().value(u"id"_s));
        }
        // A trailer id that no longer reads as a record leaves this empty, and the order is then
        // written without a trailer instead of being refused.
        const std::optional<QJsonObject> trailer =
            trailerId > 0 ? store.read(schemaOf(ctx, u"trailers"_s), RecordAccess::scope(ctx), trailerId) : std::nullopt;
        // Drivers are treated the same way: no id, or an id without a record, gives an empty
        // object, and the tests below take that for "no driver".
        const auto readDriver = [&](qint64 id) {
            return id > 0 ? store.read(schemaOf(ctx, u"drivers"_s), RecordAccess::scope(ctx), id).value_or(QJsonObject())
                          : QJsonObject();
        };
        driver = readDriver(driverId);
        coDriver = readDriver(coDriverId);
        const QString unit = truck.value(u"unitNumber"_s).toString();
        // A truck without drivers can still be connected; the caller gets this text beside the
        // result and not an error.
        if (driver.isEmpty() && coDriver.isEmpty())
            warning = u"Truck %1 has no driver."_s.arg(unit);
        const QJsonValue none;
        changes.insert(u"truckId"_s, truckId);
        changes.insert(u"truckUnitNumber"_s, unit);
        changes.insert(u"orderTrucks"_s, unit);
        // Whether the record was found decides, not the id on the truck, so the order does not
        // point at a driver who could not be read.
        changes.insert(u"driverId"_s, driver.isEmpty() ? none : QJsonValue(driverId));
        changes.insert(u"driverName"_s, personName(driver));
        changes.insert(u"coDriverId"_s, coDriver.isEmpty() ? none : QJsonValue(coDriverId));
        changes.insert(u"coDriverName"_s, personName(coDriver));
        changes.insert(u"trailerId"_s, trailer ? QJsonValue(trailerId) : none);
        changes.insert(u"orderTrailer"_s, trailer ? trailer->value(u"unitNumber"_s).toString() : QString());
        // Dispatch needs someone to drive: a request with "dispatched": true for a truck without
        // driver and co-driver is stored as false.
        changes.insert(u"dispatched"_s, dispatchedValue.toBool() && (!driver.isEmpty() || !coDriver.isEmpty()));
        changes.insert(u"startPointLocationId"_s, startPoint > 0 ? QJsonValue(startPoint) : none);
        changes.insert(u"startPointDate"_s, startDate);
        // The truck's dispatcher takes over the planning of the order. A truck without one leaves
        // the order's planning user as it is.
        if (const qint64 dispatcher = idOf(truck.value(u"dispatcherId"_s)); dispatcher > 0)
            changes.insert(u"planningUserId"_s, dispatcher);
        // Empty miles run from the start point to the pickup: 40 empty and 500 loaded make a total
        // of 540. Without a start point they are 0.
        const double empty = OrderSaveRoutes::roadMiles(ctx, startPoint, pickup);
        changes.insert(u"emptyMiles"_s, empty);
        changes.insert(u"orderTotalMiles"_s, loaded + empty);
        comment = u"Truck %1 connected"_s.arg(unit);
        // Collects the groups of both drivers, a shared group once. Groups 3 and 5 of the driver
        // with 5 and 8 of the co-driver give 3, 5, 8.
        for (const QJsonObject *person : {&driver, &coDriver}) {
            if (person->isEmpty() || !ownGroups)
                continue;
            for (const qint64 group : store.linkedTo(ctx.session.tenant, *ownGroups, idOf(person->value(u"id"_s)))) {
                if (!driverGroups.contains(group))
                    driverGroups.append(group);
            }
        }
    } else {
        // A carrier brings its own equipment, so only its name and phone are copied, and the
        // company's empty miles are 0.
        const QJsonObject carrier = *referencedRecord(ctx, u"carrierId"_s, carrierId, u"carriers"_s);
        changes.insert(u"carrierId"_s, carrierId);
        changes.insert(u"carrierName"_s, carrier.value(u"name"_s).toString());
        changes.insert(u"carrierPhone"_s, carrier.value(u"phoneNumber"_s).toString());
        changes.insert(u"emptyMiles"_s, 0.0);
        changes.insert(u"orderTotalMiles"_s, loaded);
        comment = u"Carrier %1 connected"_s.arg(carrier.value(u"name"_s).toString());
    }

    QJsonObject after;
    // Order, group links and tracking order are stored together. All lookups and checks of the
    // truck or carrier lie before this point.
    store.transaction([&] {
        after = OrderStatusMachine::write(ctx, order, changes, u"PreAssign"_s, comment);
        // The drivers bring their groups to the order.
        if (orderGroups && !driverGroups.isEmpty()) {
            for (const qint64 group : std::as_const(driverGroups))
                store.link(ctx.session.tenant, *orderGroups, orderId, group);
        }
        OrderSaveRoutes::storeMacropoint(ctx, orderId, macropoint);
    });

    QJsonArray groups;
    if (orderGroups) {
        // Read back from the store after the transaction, so the reply lists groups the order
        // already had as well as those the drivers brought.
        for (const qint64 group : store.linkedTo(ctx.session.tenant, *orderGroups, orderId))
            groups.append(QJsonObject{{u"id"_s, group}});
    }
    // A person who is not there is answered as null. With a carrier connected, both driver and
    // co-driver are.
    const auto person = [](const QJsonObject &record) {
        return record.isEmpty() ? QJsonValue()
                                : QJsonValue(QJsonObject{{u"firstName"_s, record.value(u"firstName"_s).toString()},
                                                         {u"lastName"_s, record.value(u"lastName"_s).toString()},
                                                         {u"payToOwnerId"_s, idOf(record.value(u"payToOwnerId"_s))}});
    };
    // Built from the stored order and not from the request. idOf() turns null ids into 0, so the
    // reply has a number wherever nothing is assigned.
    const QJsonObject item{{u"carrierId"_s, idOf(after.value(u"carrierId"_s))},
                           {u"driverId"_s, idOf(after.value(u"driverId"_s))},
                           {u"coDriverId"_s, idOf(after.value(u"coDriverId"_s))},
                           {u"truckId"_s, idOf(after.value(u"truckId"_s))},
                           {u"trailerId"_s, idOf(after.value(u"trailerId"_s))},
                           {u"planningUserId"_s, idOf(after.value(u"planningUserId"_s))},
                           {u"dispatched"_s, after.value(u"dispatched"_s).toBool()},
                           {u"driverGroups"_s, groups},
                           {u"carrierDriver"_s, after.value(u"carrierDriver"_s).toString()},
                           {u"carrierDriverPhone"_s, after.value(u"carrierDriverPhone"_s).toString()},
                           {u"carrierTruck"_s, after.value(u"carrierTruck"_s).toString()},
                           {u"carrierTrailer"_s, after.value(u"carrierTrailer"_s).toString()},
                           {u"emptyMiles"_s, after.value(u"emptyMiles"_s).toDouble()},
                           {u"loadedMiles"_s, after.value(u"loadedMiles"_s).toDouble()},
                           {u"driver"_s, person(driver)},
                           {u"coDriver"_s, person(coDriver)},
                           {u"startPointDate"_s, after.value(u"startPointDate"_s)},
                           {u"startPointLocationId"_s, idOf(after.value(u"startPointLocationId"_s))}};
    return QJsonObject{{u"item"_s, item}, {u"warning"_s, warning}};
}

namespace {

// The carrier leaving the order leaves its approved bid open again: one bid at most stands approved.
void reopenCarrierBid(RequestContext &ctx, const QJsonObject &order)
{
    // The carrier is taken from the order as it stood before the change; once the assignment has
    // been taken off, the approved bid could no longer be found. An order with a truck has no
    // carrier and returns here.
    const qint64 carrierId = idOf(order.value(u"carrierId"_s));
    if (carrierId <= 0)
        return;
    RecordStore &store = RecordAccess::store(ctx);
    RecordScope scope = RecordAccess::scope(ctx);
    scope.fixed = {{u"orderId"_s, idOf(order.value(u"id"_s))}};
    const CollectionSchema &bids = schemaOf(ctx, u"order-bids"_s);
    for (const QJsonValue &row : store.list(bids, scope, ListRequest(), false).items) {
        const QJsonObject bid = row.toObject();
        // Both tests are needed: bids of other carriers, and bids of this one in another status,
        // stay as they are.
        if (bid.value(u"status"_s).toString() == u"Approved"_s && idOf(bid.value(u"carrierId"_s)) == carrierId)
            store.update(bids, scope, idOf(bid.value(u"id"_s)), {{u"status"_s, u"Unapproved"_s}}, RecordAccess::author(ctx));
    }
}

} // namespace

// The truck or carrier taken off the order again.
QJsonObject OrderStatusRoutes::disconnectOrder(RequestContext &ctx, const QJsonObject &order)
{
    // Kept for the reply. Taking the assignment off leaves the loaded miles on the order, as the
    // road between pickup and delivery does not change.
    const double loaded = order.value(u"loadedMiles"_s).toDouble();
    QJsonObject changes{{u"status"_s, u"Unassigned"_s}};
    OrderStatusMachine::takeAssignmentOff(order, changes);
    // One transaction, with the dispatch undone first: a settled leg throws before the bid or the
    // order is touched.
    RecordAccess::store(ctx).transaction([&] {
        undoDispatch(ctx, idOf(order.value(u"id"_s)), u"The order cannot be disconnected"_s);
        reopenCarrierBid(ctx, order);
        OrderStatusMachine::write(ctx, order, changes);
    });
    return QJsonObject{{u"carrierId"_s, 0}, {u"driverId"_s, 0}, {u"coDriverId"_s, 0},
                       {u"truckId"_s, 0}, {u"trailerId"_s, 0}, {u"emptyMiles"_s, 0.0},
                       {u"loadedMiles"_s, loaded}};
}

namespace {

// POST "orders/<id>/connect".
Response connectRoute(RequestContext &ctx)
{
    // begin() runs before the body is read, so right and status are answered ahead of any fault in
    // the request. The other handlers that call begin() keep the same order.
    const QJsonObject order = OrderStatusMachine::begin(ctx, Action::Connect);
    const QJsonObject done = OrderStatusRoutes::connectOrder(ctx, order, ctx.jsonObject());
    return Response::json(QJsonObject{{u"items"_s, QJsonArray{done.value(u"item"_s)}},
                                      {u"warning"_s, done.value(u"warning"_s)}});
}

// POST "orders/<id>/disconnect".
Response disconnectRoute(RequestContext &ctx)
{
    const QJsonObject order = OrderStatusMachine::begin(ctx, Action::Disconnect);
    return Response::json(OrderStatusRoutes::disconnectOrder(ctx, order));
}

Response statusReply(const QJsonObject &after)
{
    // "hold" goes through toBool(), so an order that has never had the flag is answered with false
    // and not with null.
    return Response::json(QJsonObject{{u"id"_s, after.value(u"id"_s)}, {u"status"_s, after.value(u"status"_s)},
                                      {u"hold"_s, after.value(u"hold"_s).toBool()}});
}

// POST "orders/<id>/complete".
Response completeOrder(RequestContext &ctx)
{
    // By its rule only an Invoiced order that is not on hold gets past this line.
    const QJsonObject order = OrderStatusMachine::begin(ctx, Action::Complete);
    return statusReply(OrderStatusMachine::write(ctx, order, {{u"status"_s, u"Completed"_s}}));
}

// POST "orders/<id>/invoice" {"date"}: invoiced with that invoice date.
Response invoiceOrder(RequestContext &ctx)
{
    const QJsonObject order = OrderStatusMachine::begin(ctx, Action::Invoice);
    const QJsonValue sent = ctx.jsonObject().value(u"date"_s);
    // Anything but a text leaves the date empty, so an absent date, a number and an unreadable
    // text all end in the same 400. There is no default of today here.
    const std::optional<QDate> date = sent.isString() ? StoredTime::parseDate(sent.toString()) : std::nullopt;
    if (!date || !date->isValid())
        throw ApiError(400, u"\"date\" must be the invoice date (yyyy-MM-dd)."_s);
    // Asked before the transaction, so an order that lacks a required document keeps its status
    // and dates.
    if (const QString missing = OrderStatusMachine::missingInvoiceDocument(ctx, order); !missing.isEmpty())
        throw ApiError(409, missing);
    const RecordScope scope = RecordAccess::scope(ctx);
    QJsonObject after;
    RecordAccess::store(ctx).transaction([&] {
        // The same day is stored in two forms: as a plain date, and as the moment that day starts
        // in the company's time zone. The time of the status change is the request's own.
        after = OrderStatusMachine::write(
            ctx, order,
            {{u"status"_s, u"Invoiced"_s},
             {u"invoiceDate"_s, StoredTime::dateText(*date)},
             {u"qBInvoiceRefDate"_s, StoredTime::dateTimeText(StoredTime::startOfDay(*date, RecordAccess::companyZone(ctx)))},
             {u"statusChangeDate"_s, StoredTime::dateTimeText(scope.now)}});
        // An order with its invoice number gets its invoice file, made again from what it holds now.
        if (!after.value(u"invoiceNumber"_s).toString().isEmpty())
            OrderDocumentRoutes::fileInvoice(ctx, after, QString());
    });
    return statusReply(after);
}

// POST "orders/<id>/hold" {"reason"} and "orders/<id>/unhold".
Response holdOrder(RequestContext &ctx, bool hold)
{
    // One handler serves both routes. The rule behind each action refuses holding an order twice
    // and releasing one that is not held.
    const QJsonObject order = OrderStatusMachine::begin(ctx, hold ? Action::Hold : Action::Unhold);
    QString reason;
    if (hold) {
        const QJsonValue sent = ctx.jsonObject().value(u"reason"_s);
        if (!sent.isUndefined() && !sent.isNull() && !sent.isString())
            throw ApiError(400, u"\"reason\" must be a text."_s);
        reason = sent.toString();
    }
    // Releasing writes the empty reason too, so the text of the last hold does not stay on an
    // order that is free again.
    return statusReply(OrderStatusMachine::write(ctx, order, {{u"hold"_s, hold}, {u"holdReason"_s, reason}}));
}

// POST "orders/<id>/clear" and "orders/<id>/void" ?clearAssets&clearAccessorials&clearExtraPay.
Response clearOrVoid(RequestContext &ctx, bool voiding)
{
    const Action action = voiding ? Action::Void : Action::Clear;
    const QJsonObject order = OrderStatusMachine::begin(ctx, action);
    const Clearing clearing = Clearing::fromQuery(ctx);
    const qint64 orderId = idOf(order.value(u"id"_s));
    QJsonObject after;
    // All or nothing: an item a settlement holds refuses the whole action.
    RecordAccess::store(ctx).transaction([&] {
        // The dispatch flag goes off for both actions, whatever the query flags say.
        QJsonObject changes{{u"dispatched"_s, false}};
        clearing.apply(ctx, order, changes, refusalOf(action));
        // A void keeps the stops and legs as they are, and takes truck or carrier off only with
        // "clearAssets"; undoing the dispatch is left to a later rollback. The return ends only
        // the lambda, and the reply below is still sent.
        if (voiding) {
            changes.insert(u"status"_s, u"Void"_s);
            after = OrderStatusMachine::write(ctx, order, changes);
            return;
        }
        // Clear always undoes the dispatch, even with no query flag set.
        undoDispatch(ctx, orderId, refusalOf(action));
        // The new status depends on what the order will hold, so the collected changes are laid
        // over a copy first. An order with truck 7 cleared without "clearAssets" becomes Assigned;
        // with it, truckId is null in the copy and the order becomes Unassigned.
        QJsonObject kept = order;
        for (auto it = changes.begin(); it != changes.end(); ++it)
            kept.insert(it.key(), it.value());
        changes.insert(u"status"_s, OrderStatusMachine::isAssigned(kept) ? u"Assigned"_s : u"Unassigned"_s);
        const QString cleared = clearing.text();
        // History gets one row for the clearing, in place of the row for the new status, and the
        // comment names what went with it, as in "Dispatch cleared with the assets, extra pay".
        after = OrderStatusMachine::write(ctx, order, changes, u"OrderClear"_s,
                                          cleared.isEmpty() ? u"Dispatch cleared"_s
                                                            : u"Dispatch cleared with the %1"_s.arg(cleared));
    });
    return statusReply(after);
}

// POST "orders/<id>/rollback": one status back.
Response rollBackOrder(RequestContext &ctx)
{
    const QJsonObject order = OrderStatusMachine::begin(ctx, Action::RollBack);
    // With a "stopId" in the body only that stop is rolled back, and the reply is the one
    // rollBackStop() gives. The order's right and status were checked above in either case.
    if (ctx.jsonObject().contains(u"stopId"_s)) {
        QJsonObject rolled;
        RecordAccess::store(ctx).transaction(
            [&] { rolled = DispatchRoutes::rollBackStop(ctx, order, ctx.jsonObject().value(u"stopId"_s)); });
        return Response::json(rolled);
    }
    // The rule admits five statuses, so the last branch can only be Completed. An Invoiced order
    // goes back to where it was invoiced from, TONU or Delivered, as its "tonu" flag tells.
    const QString status = OrderStatusMachine::statusOf(order);
    QString target;
    if (status == u"InProgress"_s || status == u"Void"_s)
        target = u"Unassigned"_s;
    else if (status == u"Delivered"_s)
        target = u"InProgress"_s;
    else if (status == u"Invoiced"_s)
        target = order.value(u"tonu"_s).toBool() ? u"TONU"_s : u"Delivered"_s;
    else
        target = u"Invoiced"_s;
    QJsonObject after;
    // A step back to InProgress, Delivered, TONU or Invoiced changes the status alone: truck,
    // drivers, stops and legs stay.
    RecordAccess::store(ctx).transaction([&] {
        QJsonObject changes{{u"status"_s, target}};
        // An unassigned order holds no truck, driver or carrier; one that was on
        // its way is no longer dispatched.
        if (target == u"Unassigned"_s)
            OrderStatusMachine::takeAssignmentOff(order, changes);
        // The truck taken off (from a void order, or one on its way) takes its dispatch with it.
        if (target == u"Unassigned"_s && (status == u"InProgress"_s || OrderStatusMachine::isAssigned(order)))
            undoDispatch(ctx, idOf(order.value(u"id"_s)), refusalOf(Action::RollBack));
        after = OrderStatusMachine::write(ctx, order, changes, u"OrderRollBack"_s, QString());
    });
    return statusReply(after);
}

// An amount of the TONU form: absent is 0; a number from 0 up, else 422.
double tonuAmount(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    if (value.isUndefined() || value.isNull())
        return 0;
    // A value that is no number becomes -1 and is refused with the negatives. 150.25 passes; the
    // text "150.25" gets the 422.
    const double number = value.toDouble(-1);
    if (!value.isDouble() || !std::isfinite(number) || number < 0 || number > kMaxMoney)
        throw ApiError(422, u"\"%1\" must be an amount from 0 to %2."_s.arg(key, QString::number(kMaxMoney, 'f', 2)));
    return number;
}

// An account id of the TONU form: a number, its digits, or an empty text for none.
qint64 tonuAccount(RequestContext &ctx, const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    qint64 id = 0;
    // An empty or blank text gives 0, for no account, and " 12 " gives 12; "12a" and "-4" are
    // refused. Anything that is not a text falls to referenceIn(), with its stricter rules for
    // numbers.
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        bool ok = text.isEmpty();
        if (!ok)
            id = text.toLongLong(&ok);
        if (!ok || id < 0)
            throw ApiError(400, u"\"%1\" must be an account id."_s.arg(key));
    } else {
        id = referenceIn(body, key);
    }
    // An id of 0 passes without a lookup; any other must name an account in the caller's scope.
    referencedRecord(ctx, key, id, u"accounts"_s);
    return id;
}

QDate tonuDate(RequestContext &ctx, const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    // The default is today in the company's time zone. At 02:30 UTC on a Tuesday, a company five
    // hours behind UTC still gets Monday.
    if (value.isUndefined() || value.isNull())
        return RecordAccess::scope(ctx).now.toTimeZone(RecordAccess::companyZone(ctx)).date();
    const std::optional<QDate> date = value.isString() ? StoredTime::parseDate(value.toString()) : std::nullopt;
    if (!date || !date->isValid())
        throw ApiError(400, u"\"%1\" must be a date (yyyy-MM-dd)."_s.arg(key));
    return *date;
}

// POST "orders/<id>/mark-tonu": the TONU fee, the drivers' pay for the lost trip
// and the truck's empty movement, as the TONU form sends them.
Response markTonu(RequestContext &ctx)
{
    const QJsonObject order = OrderStatusMachine::begin(ctx, Action::MarkTonu);
    // The flag is tested besides the status, because a second marking would book the fee and the
    // pay twice.
    if (order.value(u"tonu"_s).toBool())
        throw ApiError(409, u"The order is marked TONU already."_s);
    const QJsonObject body = ctx.jsonObject();
    const qint64 orderId = idOf(order.value(u"id"_s));
    const double customerRate = tonuAmount(body, u"customerRate"_s);
    // One driver's pay as checked from the form. It is gathered before the transaction so that a
    // bad amount, account or date is refused with nothing written.
    struct Pay
    {
        qint64 driverId = 0;
        double rate = 0;
        qint64 accountId = 0;
        QDate date;
    };
    QList<Pay> pay;
    // Each prefix builds the form's keys: "coDriver" reads coDriverRate, coDriverAccountId and
    // coDriverChargeDate. The second text is the key of that person on the order.
    for (const auto &[prefix, driverKey] : {QPair<QString, QString>{u"driver"_s, u"driverId"_s},
                                            QPair<QString, QString>{u"coDriver"_s, u"coDriverId"_s}}) {
        const double rate = tonuAmount(body, prefix + u"Rate"_s);
        // No rate means no pay for this person, and the account and date sent with it are not even
        // read.
        if (rate <= 0)
            continue;
        // The person paid is the one on the order; the form cannot name another.
        const qint64 driverId = idOf(order.value(driverKey));
        if (driverId <= 0)
            throw ApiError(422, prefix == u"driver"_s ? u"The order has no driver to pay."_s
                                                      : u"The order has no co-driver to pay."_s);
        pay.append({driverId, rate, tonuAccount(ctx, body, prefix + u"AccountId"_s),
                    tonuDate(ctx, body, prefix + u"ChargeDate"_s)});
    }
    // Left null when the form sends no end date. Together with the destination it decides below
    // whether a movement is made at all.
    QJsonValue endDate;
    if (const QJsonValue sent = body.value(u"movementEndDate"_s); !sent.isUndefined() && !sent.isNull()) {
        const std::optional<QString> stored =
            sent.isString() ? StoredTime::normalizeDateTime(sent.toString(), RecordAccess::companyZone(ctx)) : std::nullopt;
        if (!stored)
            throw ApiError(400, u"\"movementEndDate\" must be a date and time."_s);
        endDate = *stored;
    }
    const qint64 destinationId = referenceIn(body, u"movementDestinationId"_s);
    const std::optional<QJsonObject> destination =
        referencedRecord(ctx, u"movementDestinationId"_s, destinationId, u"locations"_s);

    RecordStore &store = RecordAccess::store(ctx);
    RecordScope owned = RecordAccess::scope(ctx);
    // The rows created below are made under this scope, pinned to the order; their own fields do
    // not name it.
    owned.fixed = {{u"orderId"_s, orderId}};
    const ChangeAuthor author = RecordAccess::author(ctx);
    QJsonObject after;
    store.transaction([&] {
        after = OrderStatusMachine::write(ctx, order, {{u"status"_s, u"TONU"_s}, {u"tonu"_s, true}});
        // A fee of 0 books no charge. Otherwise it is one unit whose total equals its rate, marked
        // as a customer charge so that chargeTotals() counts it.
        if (customerRate > 0)
            store.create(schemaOf(ctx, u"order-charges"_s), owned,
                         {{u"type"_s, u"TONU"_s}, {u"quantity"_s, 1}, {u"rate"_s, customerRate},
                          {u"total"_s, customerRate}, {u"customerCharge"_s, true}, {u"comments"_s, u"TONU"_s},
                          {kTonuFeeKey, true}},
                         author);
        for (const Pay &part : std::as_const(pay)) {
            // The mark on each row is what takeTonuFeeOff() searches for later; a booking made
            // here without it would stay behind when the fee is taken off.
            QJsonObject charge{{u"driverId"_s, part.driverId}, {u"date"_s, StoredTime::dateText(part.date)},
                               {u"type"_s, u"Earnings"_s}, {u"subtype"_s, u"None"_s}, {u"rate"_s, part.rate},
                               {u"description"_s, u"TONU"_s}, {kTonuFeeKey, true}};
            if (part.accountId > 0)
                charge.insert(u"accountId"_s, part.accountId);
            store.create(schemaOf(ctx, u"driver-charges"_s), owned, charge, author);
        }
        // A destination or an end date is enough for the empty movement. With neither, the truck
        // is taken not to have moved and no leg is made.
        if (destination || !endDate.isNull()) {
            const CollectionSchema &legs = schemaOf(ctx, u"movements"_s);
            // Truck, drivers and origin come from the order as it was read. Marking it TONU does
            // not take the assignment off, so they also remain on the order.
            QJsonObject leg{{u"status"_s, u"Empty"_s}, {u"truckId"_s, order.value(u"truckId"_s)},
                            {u"driverId"_s, order.value(u"driverId"_s)}, {u"coDriverId"_s, order.value(u"coDriverId"_s)},
                            {u"origin"_s, order.value(u"pickupName"_s)}, {u"dateTo"_s, endDate}, {kTonuFeeKey, true}};
            if (destination) {
                leg.insert(u"locationEndId"_s, destinationId);
                leg.insert(u"destination"_s, destination->value(u"name"_s));
            }
            const QJsonObject created = store.create(legs, owned, leg, author);
            // The reverse of a removal: the hook gets an empty object for the state before and the
            // created leg for the state after.
            if (const auto &changed = legs.changedHook())
                changed(ctx, {}, created);
        }
        // Has to follow the creation of the fee, which it sums from the store. It returns the
        // order with its new totals, so `after` is replaced for the reply.
        after = OrderStatusRoutes::storeChargeTotals(ctx, orderId);
    });
    return statusReply(after);
}

// DELETE "orders/<id>": the order with what hangs on it, in one transaction: its
// stops, legs, bids, accessorial charges, driver charges (the charges' driver parts,
// its extra pay and TONU pay), history, miles by state, tracking, comments, files
// and photos; its express codes stay, unlinked from it; the LTL orders it carries
// are carried by none, and an LTL order leaves the stops that carried it on its
// general order. Refused whole (409) while a settlement holds one of its legs,
// driver charges or express codes, or a dispatched stop of its general order
// carries it.
Response deleteOrder(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &orders = schemaOf(ctx, u"orders"_s);
    // This route does not go through begin(): it asks the delete right of the collection, and the
    // order's status and hold play no part.
    RightsGuard::require(ctx.session, orders, RightsGuard::Action::Delete);
    const qint64 orderId = ctx.idParam(u"id"_s);
    const RecordScope scope = RecordAccess::scope(ctx);
    const std::optional<QJsonObject> order = store.read(orders, scope, orderId);
    if (!order)
        throw ApiError(404, u"There is no order %1."_s.arg(orderId));
    const QString refusal = u"The order cannot be deleted"_s;
    const ChangeAuthor author = RecordAccess::author(ctx);
    // Removes rows that were read earlier without checking them again, so legs and driver charges
    // must have been through checkRemovedBy() before they are passed in.
    const auto removeAll = [&](const QString &collection, const QJsonArray &rows) {
        const CollectionSchema &schema = schemaOf(ctx, collection);
        for (const QJsonValue &row : rows)
            store.remove(schema, scope, idOf(row.toObject().value(u"id"_s)), author);
    };
    store.transaction([&] {
        const QJsonArray legs = ownedBy(ctx, u"movements"_s, orderId);
        const QJsonArray driverCharges = ownedBy(ctx, u"driver-charges"_s, orderId);
        const QJsonArray codes = ownedBy(ctx, u"express-codes"_s, orderId);
        // All settled items are looked for before the first removal.
        for (const auto &[collection, rows] : {std::pair{u"movements"_s, &legs}, std::pair{u"driver-charges"_s, &driverCharges},
                                               std::pair{u"express-codes"_s, &codes}}) {
            for (const QJsonValue &row : *rows)
                SettledItems::checkRemovedBy(refusal, collection, row.toObject());
        }
        // The driver parts of its accessorials, should one name another order.
        const QJsonArray charges = ownedBy(ctx, u"order-charges"_s, orderId);
        for (const QJsonValue &row : charges) {
            for (const QString &key : {u"driverChargeId"_s, u"coDriverChargeId"_s})
                removeDriverCharge(ctx, idOf(row.toObject().value(key)), refusal);
        }
        // An LTL order leaves the stops of its general order that carry it.
        const qint64 generalOrderId = idOf(order->value(u"generalOrderId"_s));
        QJsonArray carrying;
        // Without a general order there is nothing to search. Otherwise that order's stops are
        // read, and those that name this order as the one carried are gathered.
        for (const QJsonValue &row : generalOrderId > 0 ? ownedBy(ctx, u"order-stops"_s, generalOrderId) : QJsonArray()) {
            const QJsonObject stop = row.toObject();
            if (idOf(stop.value(u"ltlOrderId"_s)) != orderId)
                continue;
            const QString status = stop.value(u"status"_s).toString();
            // Stops in other statuses are still only planned and may go. The stop's own order id
            // is that of the general order, so the removal by this order's id further down would
            // not reach them.
            if (status == u"Dispatched"_s || status == u"CheckedIn"_s)
                throw ApiError(409, u"%1: a dispatched stop of the order %2 carries it."_s.arg(refusal).arg(generalOrderId));
            carrying.append(stop);
        }
        removeAll(u"order-stops"_s, carrying);
        removeAll(u"movements"_s, legs);
        removeAll(u"order-charges"_s, charges);
        // Read from the store again, not taken from the list above: the driver parts removed with
        // the accessorials are still in that list and would be removed a second time.
        removeAll(u"driver-charges"_s, ownedBy(ctx, u"driver-charges"_s, orderId));
        // Plain belongings of the order, found by its id and removed without a settlement check.
        for (const QString &collection : {u"order-stops"_s, u"order-bids"_s, u"order-history"_s, u"order-ifta"_s,
                                          u"order-macropoint"_s, u"order-tracking"_s})
            removeAll(collection, ownedBy(ctx, collection, orderId));
        const CollectionSchema &codeSchema = schemaOf(ctx, u"express-codes"_s);
        // The codes were checked with the legs and driver charges above; here they only lose their
        // order id and otherwise stay as they are.
        for (const QJsonValue &row : codes)
            store.update(codeSchema, scope, idOf(row.toObject().value(u"id"_s)), {{u"orderId"_s, QJsonValue()}}, author);
        RecordScope carried = scope;
        // Here the order is the general one. The orders that name it are found by that field and
        // have it set to null, so none is left pointing at a deleted record.
        carried.fixed = {{u"generalOrderId"_s, orderId}};
        for (const QJsonValue &row : store.list(orders, carried, ListRequest(), false).items)
            store.update(orders, scope, idOf(row.toObject().value(u"id"_s)), {{u"generalOrderId"_s, QJsonValue()}}, author);
        // The attachments go while the order still exists, and the order itself goes last, when
        // nothing removed above refers to it any more.
        AttachmentRoutes::removeAllOf(ctx, orders, orderId);
        store.remove(orders, scope, orderId, author);
    });
    return Response::json(QJsonObject{{u"id"_s, orderId}});
}

} // namespace

void OrderStatusRoutes::install(Router &router)
{
    // The name after the colon has to stay "id": begin() and deleteOrder() read the order's number
    // from the path under that name. Hold with unhold, and clear with void, share a handler and
    // differ only in the flag passed.
    router.post(u"orders/:id/connect"_s, [](RequestContext &ctx) { return connectRoute(ctx); });
    router.post(u"orders/:id/disconnect"_s, [](RequestContext &ctx) { return disconnectRoute(ctx); });
    router.post(u"orders/:id/complete"_s, [](RequestContext &ctx) { return completeOrder(ctx); });
    router.post(u"orders/:id/invoice"_s, [](RequestContext &ctx) { return invoiceOrder(ctx); });
    router.post(u"orders/:id/hold"_s, [](RequestContext &ctx) { return holdOrder(ctx, true); });
    router.post(u"orders/:id/unhold"_s, [](RequestContext &ctx) { return holdOrder(ctx, false); });
    router.post(u"orders/:id/clear"_s, [](RequestContext &ctx) { return clearOrVoid(ctx, false); });
    router.post(u"orders/:id/void"_s, [](RequestContext &ctx) { return clearOrVoid(ctx, true); });
    router.post(u"orders/:id/rollback"_s, [](RequestContext &ctx) { return rollBackOrder(ctx); });
    router.post(u"orders/:id/mark-tonu"_s, [](RequestContext &ctx) { return markTonu(ctx); });
    router.del(u"orders/:id"_s, [](RequestContext &ctx) { return deleteOrder(ctx); });
}

} // namespace standin
