/*
 * Answers the requests on what hangs on an order: stops, accessorial charges, movements, bids and
 * carried LTL orders. The handlers follow one path: check the caller's right, read the order and
 * the sub-record in the caller's scope, validate the body, then write through the RecordStore,
 * throwing ApiError to refuse. Writes that touch several records run in one store transaction, and
 * a charge write ends by having OrderStatusRoutes bring the order's totals in line. The public
 * statics after the handlers take a stored record and either answer computed fields, refuse a
 * write or delete by throwing, or finish a new stop by giving it a place in the route. install()
 * ties paths to handlers.
 */
#include "server/orders/ordersubrecordroutes.h"

#include "server/orders/orderstatusroutes.h"
#include "server/app/servercontext.h"

#include "server/filters/storedtime.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordroutes.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/records/savebases.h"
#include "server/settlements/settleditems.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// Keys that RightsGuard::requireKey is asked for. They add up: changing the charges of an Invoiced
// order takes both of the first two, and a movement's distance and gross pay each have a key of
// their own beside the one for changing movements.
const QString kOrderEdit = u"orders_edit"_s;
const QString kOrderEditFinalData = u"orders_edit_final_rate"_s;
const QString kDriverEdit = u"drivers_edit"_s;
const QString kEditDistance = u"order_edit_distance"_s;
const QString kEditGrossPay = u"orders_edit_gross_pay"_s;

// The accessorial types a charge may carry, as their key texts.
const QStringList kAccessorialTypes = {
    u"Other"_s, u"Detention"_s, u"Lumper"_s, u"ReDelivery"_s, u"TONU"_s, u"AdditionalStops"_s,
    u"AdvanceNotice"_s, u"AfterHoursDelivery"_s, u"BlindShipment"_s, u"Reconsignment"_s, u"DriverLoadUnload"_s,
    u"FuelSurcharge"_s, u"Layover"_s, u"Liftgate"_s, u"PalletJack"_s, u"Tarps"_s, u"Hazmat"_s,
    u"LimitedAccess"_s, u"BOLCorrection"_s, u"ReclassReweigh"_s, u"Tolls"_s, u"SortSegregate"_s,
    u"OversizeOverweight"_s, u"Overlength"_s, u"SpecialEquipment"_s, u"Storage"_s, u"InsideDelivery"_s,
    u"Residential"_s, u"MetroPickupDelivery"_s, u"DiversionMiles"_s, u"Deadhead"_s,
};

// The order statuses whose charges anyone who edits orders may change; an
// Invoiced order's charges need the final-data right as well.
const QStringList kChargeableStatuses = {u"Unassigned"_s, u"Assigned"_s, u"InProgress"_s,
                                         u"Delivered"_s,  u"Quote"_s,    u"TONU"_s};

// The path must name a collection the catalogue holds, because the result of the lookup is
// dereferenced as it is. The callers pass fixed texts, not text from a request.
const CollectionSchema &schemaOf(const RecordStore &store, const QString &path)
{
    return *store.catalogue().find(path);
}

// Reads an id sent either as a number or as text, so 12 and "12" are the same id. Null, a missing
// field or text that is no number gives 0, which the callers take as "no record"; hence their
// tests for ids above 0. A fraction is cut off, 7.5 giving 7, so a caller that minds must check
// before.
qint64 idOf(const QJsonValue &value)
{
    return value.isDouble() ? qint64(value.toDouble()) : value.toString().toLongLong();
}

// For the statics that are handed a tenant and a store but no RequestContext. Only the tenant is
// set, and the rest of the scope keeps its defaults.
RecordScope tenantScope(const QString &tenant)
{
    RecordScope scope;
    scope.tenant = tenant;
    return scope;
}

// An id of 0 or below, as idOf gives for an absent field, answers nothing without asking the
// store.
std::optional<QJsonObject> readOrder(const RecordStore &store, const QString &tenant, qint64 id)
{
    return id > 0 ? store.read(schemaOf(store, u"orders"_s), tenantScope(tenant), id) : std::nullopt;
}

// The read that most handlers start from: it turns a missing order into a 404, so that the code
// after it can work with the order's fields without testing for it again.
QJsonObject requireOrder(RequestContext &ctx, qint64 id)
{
    RecordStore &store = RecordAccess::store(ctx);
    const std::optional<QJsonObject> order = store.read(schemaOf(store, u"orders"_s), RecordAccess::scope(ctx), id);
    if (!order)
        throw ApiError(404, u"There is no order %1."_s.arg(id));
    return *order;
}

// Prefers the stored total and falls back to the sum of its parts when that total is absent or not
// above 0. With no total, 480 loaded and 35 empty miles, the answer is 515.
double totalMilesOf(const QJsonObject &order)
{
    const double total = order.value(u"orderTotalMiles"_s).toDouble();
    return total > 0 ? total : order.value(u"loadedMiles"_s).toDouble() + order.value(u"emptyMiles"_s).toDouble();
}

// The split pay the order's stops may still take: its pay unit less what its
// other stops take, never below 0.
double maxPayUnit(const RecordStore &store, const QString &tenant, qint64 orderId, qint64 exceptStopId)
{
    // A missing order answers 0, so no split pay is offered for it.
    const std::optional<QJsonObject> order = readOrder(store, tenant, orderId);
    if (!order)
        return 0;
    // Pinning orderId in the scope limits the list to this order's stops. The stop named by
    // exceptStopId is left out of the sum, since its own pay is what is about to be replaced. With
    // a pay unit of 1000 and stops taking 300 and 250, the second stop may take 700, while a new
    // stop (exceptStopId 0) may take 450.
    RecordScope scope = tenantScope(tenant);
    scope.fixed = {{u"orderId"_s, orderId}};
    ListRequest request;
    request.fields = {u"id"_s, u"dropPayUnit"_s};
    double taken = 0;
    for (const QJsonValue &row : store.list(schemaOf(store, u"order-stops"_s), scope, request, false).items) {
        const QJsonObject stop = row.toObject();
        if (idOf(stop.value(u"id"_s)) != exceptStopId)
            taken += stop.value(u"dropPayUnit"_s).toDouble();
    }
    // The stops can together take more than the pay unit, for instance after the order's pay was
    // lowered; the answer is then 0 and not a negative sum.
    return std::max(0.0, order->value(u"payUnit"_s).toDouble() - taken);
}

// LTL stops ("LTLPickup", "LTLDelivery") are not counted here, so stopExtraData treats them
// differently from the order's own pickup and delivery.
bool isShipperOrConsignee(const QString &type)
{
    return type == u"OrderPickup"_s || type == u"OrderDelivery"_s;
}

// A number in a body: absent reads as 0; anything but a finite number is refused.
double numberIn(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    if (value.isUndefined() || value.isNull())
        return 0;
    // A number sent as text, such as "12", is refused too, because it is not a JSON number. Ids
    // are read more leniently, by idOf.
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        throw ApiError(422, u"\"%1\" must be a number."_s.arg(key));
    return value.toDouble();
}

// Reads a date and time of the body in the given zone. Absent, null and empty text all count as
// "not given": a 422 when the field is required, otherwise no value. A value that is no text, such
// as a number, reads as empty text and so falls in the same case. Text that is given but cannot be
// parsed is a 422 either way.
std::optional<QDateTime> dateTimeIn(const QJsonObject &body, const QString &key, const QTimeZone &zone,
                                    bool required)
{
    const QJsonValue value = body.value(key);
    if (value.isUndefined() || value.isNull() || value.toString().isEmpty()) {
        if (required)
            throw ApiError(422, u"\"%1\" is required."_s.arg(key));
        return std::nullopt;
    }
    const std::optional<QDateTime> read = StoredTime::parseDateTime(value.toString(), zone);
    if (!read || !read->isValid())
        throw ApiError(422, u"\"%1\" is not a date and time."_s.arg(key));
    return read;
}

// The counterpart of dateTimeIn for values already stored: they are read as UTC and not in the
// company's zone, and text that cannot be read counts as no date instead of refusing the request.
std::optional<QDateTime> storedDateTime(const QJsonObject &record, const QString &key)
{
    const QString text = record.value(key).toString();
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<QDateTime> read = StoredTime::parseDateTime(text, QTimeZone::utc());
    return read && read->isValid() ? read : std::nullopt;
}

// GET "orders/<id>/stops/max-pay-unit": the split pay a new stop may take.
Response stopMaxPayUnit(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    RightsGuard::require(ctx.session, schemaOf(store, u"orders"_s), RightsGuard::Action::View);
    const qint64 orderId = ctx.idParam(u"id"_s);
    // Called for its 404 alone. Without it an unknown order would be answered with a pay unit of
    // 0, as if its pay were used up.
    requireOrder(ctx, orderId);
    return Response::json(QJsonObject{{u"maxPayUnit"_s, maxPayUnit(store, ctx.session.tenant, orderId, 0)}});
}

// PUT "edi-tender-stops/<stop id>/appointment": a new window of a stop that came
// from an EDI tender; a window that ends later than before is answered with a warning.
Response updateAppointment(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, kOrderEdit, u"change the appointment of a stop"_s);
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &stops = schemaOf(store, u"order-stops"_s);
    const qint64 id = ctx.idParam(u"id"_s);
    const std::optional<QJsonObject> stop = store.read(stops, RecordAccess::scope(ctx), id);
    if (!stop)
        throw ApiError(404, u"There is no stop %1."_s.arg(id));
    // An id above 0 in "tenderStopId" is what marks a stop as coming from a tender; the other
    // stops are refused here even though the caller may edit orders.
    if (idOf(stop->value(u"tenderStopId"_s)) <= 0)
        throw ApiError(409, u"The stop did not come from an EDI tender."_s);

    const QJsonObject body = ctx.jsonObject();
    const QTimeZone zone = RecordAccess::companyZone(ctx);
    // With `required` set, dateTimeIn throws instead of answering nothing, so there is a value to
    // dereference. The end may be left out, which makes the appointment a single point in time. An
    // end equal to the start is accepted.
    const QDateTime from = *dateTimeIn(body, u"dateFrom"_s, zone, true);
    const std::optional<QDateTime> to = dateTimeIn(body, u"dateTo"_s, zone, false);
    if (to && *to < from)
        throw ApiError(422, u"The appointment cannot end before it starts."_s);

    // Both windows are compared by their end, or by their start when they have no end. If 08:00 to
    // 10:00 was stored, a new 09:00 without an end gives no warning, while 09:00 to 11:00 does.
    // With neither date stored there is nothing to compare and no warning. The old dates have to
    // be read before the update below replaces them.
    const std::optional<QDateTime> oldTo = storedDateTime(*stop, u"scheduledDateTo"_s);
    const std::optional<QDateTime> oldEnd = oldTo ? oldTo : storedDateTime(*stop, u"scheduledDateFrom"_s);
    const QDateTime newEnd = to ? *to : from;
    QJsonArray warnings;
    if (oldEnd && newEnd > *oldEnd)
        warnings.append(u"The new appointment ends later than the previous one."_s);

    // A missing end is written as an explicit null, so that the end of the previous window does
    // not stay behind next to the new start.
    QJsonObject changes{{u"scheduledDateFrom"_s, StoredTime::dateTimeText(from)},
                        {u"scheduledDateTo"_s, to ? QJsonValue(StoredTime::dateTimeText(*to)) : QJsonValue()}};
    // An empty or absent reason is left out of the changes, so a reason stored earlier is not
    // blanked by a request that gives none.
    const QString lateReason = body.value(u"lateReason"_s).toString();
    if (!lateReason.isEmpty())
        changes.insert(u"lateReason"_s, lateReason);
    store.update(stops, RecordAccess::scope(ctx), id, changes, RecordAccess::author(ctx));
    return Response::json(QJsonObject{{u"id"_s, id}, {u"warnings"_s, warnings}});
}

// GET "orders/<id>/charges/load-new": what a new charge of the order starts from.
Response chargeLoadNew(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    RightsGuard::require(ctx.session, schemaOf(store, u"orders"_s), RightsGuard::Action::View);
    const QJsonObject order = requireOrder(ctx, ctx.idParam(u"id"_s));
    // Figures and ids that the order lacks are answered as 0, so the fields are present whatever
    // the order holds.
    return Response::json(QJsonObject{{u"payUnit"_s, order.value(u"payUnit"_s).toDouble()},
                                      {u"totalMiles"_s, totalMilesOf(order)},
                                      {u"driverId"_s, idOf(order.value(u"driverId"_s))},
                                      {u"coDriverId"_s, idOf(order.value(u"coDriverId"_s))},
                                      {u"invoicingCompanyId"_s, idOf(order.value(u"invoicingCompanyId"_s))}});
}

// One driver's part of a charge: earnings or a deduction, paid as a driver charge.
struct DriverPart
{
    QString type;   // "Earnings" or "Deduction" (the driver charge's type); empty: no part
    // The amount carries no sign: whether it is paid or taken is told by `type` alone.
    double amount = 0;
    qint64 accountId = 0;
    qint64 chargesCodeId = 0;
};

// Reads one driver's part from the keys that start with `prefix`: for "driver" these are
// "driverEarnings", "driverDeduction" and the object "driverCharge" with the two ids. Earnings of
// 50 and no deduction give an "Earnings" part of 50. When both are 0 or absent the type stays
// empty, which tells writeDriverPart to remove the driver charge there may be.
DriverPart driverPart(const QJsonObject &body, const QString &prefix)
{
    const double earnings = numberIn(body, prefix + u"Earnings"_s);
    const double deduction = numberIn(body, prefix + u"Deduction"_s);
    if (earnings < 0 || deduction < 0)
        throw ApiError(422, u"\"%1Earnings\" and \"%1Deduction\" cannot be negative."_s.arg(prefix));
    // A part becomes one driver charge with one type and one amount, so it cannot hold both
    // figures.
    if (earnings > 0 && deduction > 0)
        throw ApiError(422, u"A charge pays \"%1Earnings\" or takes \"%1Deduction\", not both."_s.arg(prefix));
    DriverPart part;
    if (earnings > 0 || deduction > 0) {
        part.type = earnings > 0 ? u"Earnings"_s : u"Deduction"_s;
        part.amount = earnings > 0 ? earnings : deduction;
    }
    // Without that object both ids read as 0, since an absent value turns into an empty object.
    const QJsonObject ids = body.value(prefix + u"Charge"_s).toObject();
    part.accountId = idOf(ids.value(u"accountId"_s));
    part.chargesCodeId = idOf(ids.value(u"chargesCodeId"_s));
    return part;
}

// Creates, changes or removes the driver charge of one part; the id it has afterwards
// (0: none). A new charge is dated today, a changed one keeps its date; one a
// settlement holds keeps its values (409).
qint64 writeDriverPart(RequestContext &ctx, const DriverPart &part, qint64 existingId, qint64 driverId,
                       qint64 orderId, const QString &description)
{
    // Call it inside the transaction that stores the order charge: that charge keeps the id
    // returned here, and the two must not come apart.
    RecordStore &store = RecordAccess::store(ctx);
    const QString path = u"driver-charges"_s;
    const CollectionSchema &charges = schemaOf(store, path);
    const RecordScope scope = RecordAccess::scope(ctx);
    // An id whose driver charge no longer exists is treated like no id at all: an empty part has
    // nothing to remove, and a part with an amount creates a new charge whose id replaces the old
    // one.
    const std::optional<QJsonObject> existing =
        existingId > 0 ? store.read(charges, scope, existingId) : std::nullopt;
    if (part.type.isEmpty()) {
        if (existing) {
            // The settlement check comes before the removal and throws when a settlement holds the
            // charge, which also ends the whole save of the order charge.
            SettledItems::checkDelete(path, *existing);
            store.remove(charges, scope, existingId, RecordAccess::author(ctx));
        }
        return 0;
    }
    // The date is left out here on purpose of the two paths below: the update must not touch it,
    // and the create adds it afterwards.
    QJsonObject values{{u"driverId"_s, driverId},
                       {u"orderId"_s, orderId},
                       {u"type"_s, part.type},
                       {u"rate"_s, part.amount},
                       {u"accountId"_s, part.accountId},
                       {u"chargesCodeId"_s, part.chargesCodeId},
                       {u"description"_s, description}};
    if (existing) {
        // The check gets the stored charge and the new values, so it can tell what would change.
        // It has to run before the update.
        SettledItems::checkWrite(ctx, path, *existing, values);
        return idOf(store.update(charges, scope, existingId, values, RecordAccess::author(ctx)).value(u"id"_s));
    }
    values.insert(u"date"_s, StoredTime::dateText(scope.now.date()));
    return idOf(store.create(charges, scope, values, RecordAccess::author(ctx)).value(u"id"_s));
}

// The order whose charges the caller changes: "orders_edit", an order in a status
// whose charges change (an Invoiced one also with "orders_edit_final_rate").
QJsonObject requireChargeableOrder(RequestContext &ctx, qint64 orderId)
{
    // The right is checked before the order is read, so a caller without it gets the same refusal
    // whether or not the order exists.
    RightsGuard::requireKey(ctx.session, kOrderEdit, u"change the charges of an order"_s);
    const QJsonObject order = requireOrder(ctx, orderId);
    const QString status = order.value(u"status"_s).toString();
    // "Invoiced" is not in kChargeableStatuses, so it has to be handled first; otherwise the list
    // test would refuse it even for a caller who holds the additional right.
    if (status == u"Invoiced"_s)
        RightsGuard::requireKey(ctx.session, kOrderEditFinalData, u"change the charges of an invoiced order"_s);
    else if (!kChargeableStatuses.contains(status))
        throw ApiError(409, u"The charges of an order in the status \"%1\" cannot be changed."_s.arg(status));
    return order;
}

// POST "orders/<id>/charges" and PUT "orders/<id>/charges/<charge id>".
Response saveCharge(RequestContext &ctx, bool created)
{
    // Serves both the create and the update. The steps are: check the order and the charge, fill
    // an edit up with values stored since, validate everything, then write the driver parts, the
    // charge and the order's totals together. Nothing is written until all of the input has
    // passed.
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &charges = schemaOf(store, u"order-charges"_s);
    const qint64 orderId = ctx.idParam(u"id"_s);
    const QJsonObject order = requireChargeableOrder(ctx, orderId);

    RecordScope scope = RecordAccess::scope(ctx);
    // With the order pinned in the scope, a charge id that belongs to another order is not found,
    // and the path cannot be used to reach it.
    scope.fixed = {{u"orderId"_s, orderId}};
    const qint64 chargeId = created ? 0 : ctx.idParam(u"chargeId"_s);
    // Stays empty for a new charge. The driver charge ids read from it further down are then 0,
    // which makes writeDriverPart create instead of update.
    QJsonObject before;
    if (!created) {
        const std::optional<QJsonObject> stored = store.read(charges, scope, chargeId);
        if (!stored)
            throw ApiError(404, u"There is no charge %1 of the order %2."_s.arg(chargeId).arg(orderId));
        before = *stored;
    }

    QJsonObject body = ctx.jsonObject();
    QJsonObject changed;
    if (!created) {
        // Only what its user changed since the charge was read: what he left as it was
        // is taken as stored now, so that the total and the drivers' parts follow
        // another user's change of the rest.
        static const QStringList kWeighed{u"type"_s, u"quantity"_s, u"rate"_s, u"customerCharge"_s, u"comments"_s,
                                          u"driverEarnings"_s, u"driverDeduction"_s, u"coDriverEarnings"_s,
                                          u"coDriverDeduction"_s};
        // Only keys the request carries are compared; storedForm brings them into the form in
        // which the record holds them, so that a mere difference in notation does not count as a
        // change.
        QJsonObject sent;
        for (const QString &key : kWeighed) {
            if (body.contains(key))
                sent.insert(key, body.value(key));
        }
        changed = ctx.server.saveBases->changesOnly(ctx.session.sessionId, charges, chargeId, before,
                                                    store.storedForm(charges, scope, sent));
        // Puts the stored value in place of each field the user sent but did not change. Say he
        // read quantity 2 and rate 100, someone else then stored quantity 3, and he sends quantity
        // 2 and rate 120: only the rate is his change, the quantity becomes 3 and the total 360.
        // This has to happen before the values are read from the body below.
        for (const QString &key : kWeighed) {
            if (body.contains(key) && !changed.contains(key))
                body.insert(key, before.value(key));
        }
    }
    const QString type = body.value(u"type"_s).toString();
    // The refused text comes from the request, so the message repeats at most 64 characters of it.
    if (!kAccessorialTypes.contains(type))
        throw ApiError(422, u"\"%1\" is no accessorial type."_s.arg(type.left(64)));
    const double rate = numberIn(body, u"rate"_s);
    // An absent quantity means 1, whereas numberIn alone would make it 0 and the total with it. A
    // quantity of 0 that is really sent is accepted.
    const double quantity = body.contains(u"quantity"_s) ? numberIn(body, u"quantity"_s) : 1;
    if (quantity < 0 || quantity != std::floor(quantity))
        throw ApiError(422, u"\"quantity\" must be a whole number, 0 or more."_s);
    const DriverPart driver = driverPart(body, u"driver"_s);
    const DriverPart coDriver = driverPart(body, u"coDriver"_s);
    // The drivers are taken from the order and not from the body. A part with an amount needs its
    // driver, as the driver charge is booked on him; an empty part passes without one.
    const qint64 driverId = idOf(order.value(u"driverId"_s));
    const qint64 coDriverId = idOf(order.value(u"coDriverId"_s));
    if (!driver.type.isEmpty() && driverId <= 0)
        throw ApiError(422, u"The order has no driver to pay or charge."_s);
    if (!coDriver.type.isEmpty() && coDriverId <= 0)
        throw ApiError(422, u"The order has no co-driver to pay or charge."_s);

    const QString comments = body.value(u"comments"_s).toString();
    QJsonObject saved;
    // Driver charges, order charge and order totals stand or fall together. A settlement check
    // that throws while the co-driver's part is written must not leave the driver's part changed
    // on its own.
    store.transaction([&] {
        // The driver charges are written first, because the order charge stores their ids. Both
        // carry the charge's comments as their description.
        const qint64 driverChargeId = writeDriverPart(ctx, driver, idOf(before.value(u"driverChargeId"_s)), driverId,
                                                      orderId, comments);
        const qint64 coDriverChargeId = writeDriverPart(ctx, coDriver, idOf(before.value(u"coDriverChargeId"_s)),
                                                        coDriverId, orderId, comments);
        // The total is worked out here and not taken from the request: a rate of 45.5 and a
        // quantity of 2 store 91. "customerCharge" counts as true when it is absent or no boolean.
        // Of each driver's earnings and deduction at most one is above 0, the other being written
        // as 0 so that switching from one to the other leaves no old figure.
        const QJsonObject values{
            {u"orderId"_s, orderId},
            {u"type"_s, type},
            {u"quantity"_s, quantity},
            {u"rate"_s, rate},
            {u"total"_s, rate * quantity},
            {u"customerCharge"_s, body.value(u"customerCharge"_s).toBool(true)},
            {u"driverEarnings"_s, driver.type == u"Earnings"_s ? driver.amount : 0.0},
            {u"driverDeduction"_s, driver.type == u"Deduction"_s ? driver.amount : 0.0},
            {u"coDriverEarnings"_s, coDriver.type == u"Earnings"_s ? coDriver.amount : 0.0},
            {u"coDriverDeduction"_s, coDriver.type == u"Deduction"_s ? coDriver.amount : 0.0},
            {u"comments"_s, comments},
            {u"driverChargeId"_s, driverChargeId},
            {u"coDriverChargeId"_s, coDriverChargeId},
        };
        saved = created ? store.create(charges, scope, values, RecordAccess::author(ctx))
                        : store.update(charges, scope, chargeId, values, RecordAccess::author(ctx));
        // Has to follow the write of the charge, since the totals are computed from the charges as
        // stored.
        OrderStatusRoutes::storeChargeTotals(ctx, orderId);
    });
    // Reached only once the transaction has gone through, so a refused save does not change what
    // the session is taken to have seen. A later save of the same session is then weighed against
    // these values.
    if (!created)
        ctx.server.saveBases->noteSaved(ctx.session.sessionId, charges, chargeId, changed, saved);
    return Response::json(saved);
}

// The movement of the path ("orders/<id>/movements/<movementId>") with the scope
// of its order; 404 for an order or a movement of it that is not there.
struct PathMovement
{
    RecordScope scope;
    qint64 id = 0;
    QJsonObject record;
};

// The order is looked up before the movement, so that a wrong order id is reported as such. The
// pinned orderId makes a movement of another order a 404. Callers reuse the scope for their
// update, which keeps the write within the same order.
PathMovement pathMovement(RequestContext &ctx)
{
    const qint64 orderId = ctx.idParam(u"id"_s);
    requireOrder(ctx, orderId);
    PathMovement movement;
    movement.scope = RecordAccess::scope(ctx);
    movement.scope.fixed = {{u"orderId"_s, orderId}};
    movement.id = ctx.idParam(u"movementId"_s);
    RecordStore &store = RecordAccess::store(ctx);
    const std::optional<QJsonObject> record = store.read(schemaOf(store, u"movements"_s), movement.scope, movement.id);
    if (!record)
        throw ApiError(404, u"There is no movement %1 of the order %2."_s.arg(movement.id).arg(orderId));
    movement.record = *record;
    return movement;
}

// POST "orders/<id>/movements/<movement id>/update-driver-pay-method": how the
// movement's driver or co-driver ("driverId" names which) is paid for it.
Response updateDriverPayMethod(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, kDriverEdit, u"change how a driver is paid"_s);
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &movements = schemaOf(store, u"movements"_s);
    const PathMovement movement = pathMovement(ctx);

    const QJsonObject body = ctx.jsonObject();
    const double method = numberIn(body, u"payMethod"_s);
    // Fractions are refused as well, because the method is stored as a whole number and 2.5 would
    // otherwise be cut to 2.
    if (method < 0 || method > 6 || method != std::floor(method))
        throw ApiError(422, u"\"payMethod\" must be a pay method from 0 to 6."_s);
    const double value = numberIn(body, u"payValue"_s);
    const double value2 = numberIn(body, u"payValue2"_s);
    if (value < 0 || value2 < 0)
        throw ApiError(422, u"\"payValue\" and \"payValue2\" cannot be negative."_s);
    // The id picks which set of fields is written, so it must match one of the movement's two
    // drivers. The co-driver is named by "coDriverId" but his pay fields start with "driver2": for
    // him a method goes to "driver2PayMethod". An id of 0 is refused first, as it would equal the
    // 0 read from a movement without a driver.
    const qint64 driverId = idOf(body.value(u"driverId"_s));
    QString prefix;
    if (driverId > 0 && driverId == idOf(movement.record.value(u"driverId"_s)))
        prefix = u"driver"_s;
    else if (driverId > 0 && driverId == idOf(movement.record.value(u"coDriverId"_s)))
        prefix = u"driver2"_s;
    else
        throw ApiError(422, u"The driver %1 does not drive the movement %2."_s.arg(driverId).arg(movement.id));

    // The three fields are written as a set. A value the request leaves out is stored as 0, so no
    // figure of the previous method remains beside the new one.
    const QJsonObject changes{{prefix + u"PayMethod"_s, qint64(method)},
                              {prefix + u"PayValue"_s, value},
                              {prefix + u"PayValue2"_s, value2}};
    // As the movements' writes allow (a settled leg keeps how it was paid).
    if (const auto &check = movements.writeCheckHook())
        check(ctx, movement.record, changes);
    return Response::json(store.update(movements, movement.scope, movement.id, changes, RecordAccess::author(ctx)));
}

// One field of a movement written under its own right ("distance", "payUnit"):
// a finite number not below 0 (else 422); answers the movement.
Response setMovementFigure(RequestContext &ctx, const QString &field, const QString &right, const QString &action)
{
    // Shared by the distance edit and the gross pay edit, which differ in the field and the right.
    // `action` only completes the refusal for a missing right.
    RightsGuard::requireKey(ctx.session, right, action);
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &movements = schemaOf(store, u"movements"_s);
    const PathMovement before = pathMovement(ctx);
    // An absent value is refused here and not read as 0 as numberIn does, because a request
    // without the field would otherwise wipe the stored figure.
    const QJsonValue value = ctx.jsonObject().value(field);
    if (!value.isDouble() || !std::isfinite(value.toDouble()) || value.toDouble() < 0)
        throw ApiError(422, u"\"%1\" must be a number not below 0."_s.arg(field));
    const QJsonObject changes{{field, value.toDouble()}};
    // As the movements' writes allow (a settled leg keeps its miles and pay).
    if (const auto &check = movements.writeCheckHook())
        check(ctx, before.record, changes);
    // The record as stored is kept, since the change hook is given both states and the response
    // answers the new one.
    const QJsonObject after = store.update(movements, before.scope, before.id, changes, RecordAccess::author(ctx));
    if (const auto &changed = movements.changedHook())
        changed(ctx, before.record, after);
    return Response::json(after);
}

// PUT "orders/<id>/movements/<mid>": a body of "distance" alone is the distance
// edit of the settlement page (right "order_edit_distance"); any other body is the
// movement's own change (right "orders_edit_movements"), which changes its
// distance only with "order_edit_distance" and its gross pay only with
// "orders_edit_gross_pay" as well.
Response updateMovement(RequestContext &ctx)
{
    const QJsonObject body = ctx.jsonObject();
    // The number of keys decides which right applies: {"distance": 120} needs the distance right
    // alone, while the same key beside any other takes the path below with its own right.
    if (body.size() == 1 && body.contains(u"distance"_s))
        return setMovementFigure(ctx, u"distance"_s, kEditDistance, u"change the distance of a movement"_s);
    RightsGuard::requireKey(ctx.session, u"orders_edit_movements"_s, u"change the movements of an order"_s);
    const PathMovement before = pathMovement(ctx);
    // Compares with the stored figure, so that an editor who sends the whole movement back needs
    // the extra rights only for what differs. With 120 stored, a body with "distance" 120 asks for
    // no distance right and one with 130 does.
    const auto changes = [&](const QString &field) {
        return body.contains(field) && body.value(field).toDouble() != before.record.value(field).toDouble();
    };
    if (changes(u"distance"_s))
        RightsGuard::requireKey(ctx.session, kEditDistance, u"change the distance of a movement"_s);
    if (changes(u"payUnit"_s))
        RightsGuard::requireKey(ctx.session, kEditGrossPay, u"change the gross pay of a movement"_s);
    // The generic route's names for the parts of the path.
    ctx.params.insert(u"c"_s, u"orders"_s);
    ctx.params.insert(u"seg"_s, u"movements"_s);
    // The write itself is left to the generic update. The two path parts must be set before
    // nestedTarget is called, as it gets nothing but ctx to work out the collection and its parent
    // from.
    return RecordRoutes::update(ctx, RecordRoutes::nestedTarget(ctx), ctx.idParam(u"movementId"_s));
}

// POST "orders/<id>/movements/<mid>/update-pay-unit" {"payUnit"}: the movement's gross pay.
Response updatePayUnit(RequestContext &ctx)
{
    return setMovementFigure(ctx, u"payUnit"_s, kEditGrossPay, u"change the gross pay of a movement"_s);
}

// POST "orders/<id>/bids": a carrier's bid; a price above 0 and a carrier are required.
Response addBid(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, kOrderEdit, u"add bids to an order"_s);
    RecordStore &store = RecordAccess::store(ctx);
    const qint64 orderId = ctx.idParam(u"id"_s);
    requireOrder(ctx, orderId);
    const QJsonObject body = ctx.jsonObject();
    // Tested directly and not through numberIn, so an absent price, a price sent as text and a
    // price of 0 all get the same refusal.
    const QJsonValue price = body.value(u"price"_s);
    if (!price.isDouble() || !std::isfinite(price.toDouble()) || price.toDouble() <= 0)
        throw ApiError(422, u"The price of a bid must be above 0."_s);
    const qint64 carrierId = idOf(body.value(u"carrierId"_s));
    // The carrier must exist in the caller's scope, not just be named. An id of 0 and an unknown
    // id end in the same 422.
    const std::optional<QJsonObject> carrier =
        carrierId > 0 ? store.read(schemaOf(store, u"carriers"_s), RecordAccess::scope(ctx), carrierId) : std::nullopt;
    if (!carrier)
        throw ApiError(422, u"A bid needs the carrier that offers it."_s);

    RecordScope scope = RecordAccess::scope(ctx);
    scope.fixed = {{u"orderId"_s, orderId}};
    const ChangeAuthor author = RecordAccess::author(ctx);
    // Time, user, status and carrier name are set here whatever the body says: a bid starts as
    // "Unapproved", and its carrier's name is copied from the carrier record as it is at this
    // moment.
    const QJsonObject values{{u"date"_s, StoredTime::dateTimeText(scope.now)},
                             {u"userName"_s, author.name},
                             {u"price"_s, price.toDouble()},
                             {u"status"_s, u"Unapproved"_s},
                             {u"carrierId"_s, carrierId},
                             {u"carrierName"_s, carrier->value(u"name"_s)},
                             {u"comments"_s, body.value(u"comments"_s).toString()}};
    return Response::json(store.create(schemaOf(store, u"order-bids"_s), scope, values, author));
}

// DELETE "orders/<id>/charges/<charge id>": the charge with the driver charges its
// driver parts made, in one transaction, under the rules of its writes.
Response removeCharge(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const qint64 orderId = ctx.idParam(u"id"_s);
    // The same gate as for saving a charge, so a charge that may not be changed may not be removed
    // either. The returned order is not needed.
    requireChargeableOrder(ctx, orderId);
    RecordScope scope = RecordAccess::scope(ctx);
    scope.fixed = {{u"orderId"_s, orderId}};
    const qint64 chargeId = ctx.idParam(u"chargeId"_s);
    const CollectionSchema &charges = schemaOf(store, u"order-charges"_s);
    const std::optional<QJsonObject> charge = store.read(charges, scope, chargeId);
    if (!charge)
        throw ApiError(404, u"There is no charge %1 of the order %2."_s.arg(chargeId).arg(orderId));
    const CollectionSchema &driverCharges = schemaOf(store, u"driver-charges"_s);
    // A scope without the pinned order, for reading and removing the driver charges by the ids the
    // order charge holds.
    const RecordScope tenant = RecordAccess::scope(ctx);
    // If a settlement holds one of the driver charges, checkDelete throws and the order charge
    // stays with both of its parts. A driver charge that is already gone is passed over, so it
    // does not block the removal.
    store.transaction([&] {
        for (const char *key : {"driverChargeId", "coDriverChargeId"}) {
            const qint64 id = idOf(charge->value(QLatin1String(key)));
            if (const std::optional<QJsonObject> part = id > 0 ? store.read(driverCharges, tenant, id) : std::nullopt) {
                SettledItems::checkDelete(driverCharges.path(), *part);
                store.remove(driverCharges, tenant, id, RecordAccess::author(ctx));
            }
        }
        store.remove(charges, scope, chargeId, RecordAccess::author(ctx));
        // Comes after the removal, so that the removed charge no longer counts in the totals.
        OrderStatusRoutes::storeChargeTotals(ctx, orderId);
    });
    return Response::json(QJsonObject{});
}

// The statuses in which an order's stops and LTL orders are rearranged.
const QStringList kOpenStatuses = {u"Unassigned"_s, u"Assigned"_s, u"InProgress"_s, u"Quote"_s};

// The right, the order's existence and its status are checked in this order. `what` is the phrase
// for the action and ends up in the refusals for both the right and the status.
QJsonObject requireOpenOrder(RequestContext &ctx, const QString &what)
{
    RightsGuard::requireKey(ctx.session, kOrderEdit, what);
    const QJsonObject order = requireOrder(ctx, ctx.idParam(u"id"_s));
    const QString status = order.value(u"status"_s).toString();
    if (!kOpenStatuses.contains(status))
        throw ApiError(409, u"An order in the status \"%1\" cannot %2."_s.arg(status, what));
    return order;
}

// Both statuses mean that the truck has been sent to the stop. Moving a stop, deleting it and
// taking an LTL order off depend on this test.
bool isDispatchedStop(const QJsonObject &stop)
{
    const QString status = stop.value(u"status"_s).toString();
    return status == u"Dispatched"_s || status == u"CheckedIn"_s;
}

// The order's stops in route order.
QList<QJsonObject> stopsOf(RequestContext &ctx, qint64 orderId)
{
    RecordScope scope = RecordAccess::scope(ctx);
    scope.fixed = {{u"orderId"_s, orderId}};
    ListRequest request;
    // The id settles the order of stops with equal priority, so repeated reads give the same
    // sequence. moveStop relies on it to find the neighbour.
    request.sort = {{u"priority"_s, false}, {u"id"_s, false}};
    QList<QJsonObject> stops;
    for (const QJsonValue &row : RecordAccess::store(ctx).list(schemaOf(RecordAccess::store(ctx), u"order-stops"_s),
                                                               scope, request, false).items)
        stops.append(row.toObject());
    return stops;
}

// POST "orders/<id>/stops/<stop id>/move-up" and ".../move-down": the stop trades
// places with its neighbour; a dispatched or checked-in stop keeps its place.
Response moveStop(RequestContext &ctx, int step)
{
    // `step` is -1 for up and 1 for down. The neighbour is the one next to the stop in the sorted
    // list, whatever the gaps between the stored priorities.
    const QJsonObject order = requireOpenOrder(ctx, u"move the stops of an order"_s);
    const qint64 orderId = idOf(order.value(u"id"_s));
    const qint64 stopId = ctx.idParam(u"stopId"_s);
    QList<QJsonObject> stops = stopsOf(ctx, orderId);
    qsizetype index = -1;
    for (qsizetype i = 0; i < stops.size(); ++i) {
        if (idOf(stops.at(i).value(u"id"_s)) == stopId)
            index = i;
    }
    if (index < 0)
        throw ApiError(404, u"There is no stop %1 of the order %2."_s.arg(stopId).arg(orderId));
    const qsizetype other = index + step;
    if (other < 0 || other >= stops.size())
        throw ApiError(409, step < 0 ? u"The first stop cannot move up."_s : u"The last stop cannot move down."_s);
    // Both stops are tested, because the swap moves the neighbour as much as the stop that was
    // named.
    if (isDispatchedStop(stops.at(index)) || isDispatchedStop(stops.at(other)))
        throw ApiError(409, u"A dispatched or checked-in stop keeps its place."_s);
    // Changes the list in memory; the loop below turns the new order into stored priorities.
    stops.swapItemsAt(index, other);
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &schema = schemaOf(store, u"order-stops"_s);
    RecordScope scope = RecordAccess::scope(ctx);
    scope.fixed = {{u"orderId"_s, orderId}};
    store.transaction([&] {
        // Numbers the whole route from 1 and writes only the stops whose number differs, which
        // also closes gaps and parts equal priorities. With A, B, C at 1, 2, 5, moving C up gives
        // A, C, B: A keeps 1, C gets 2 and B gets 3. A dispatched stop elsewhere may get another
        // number here, but its place in the sequence stays.
        for (qsizetype i = 0; i < stops.size(); ++i) {
            if (stops.at(i).value(u"priority"_s).toInteger() != i + 1)
                store.update(schema, scope, idOf(stops.at(i).value(u"id"_s)), {{u"priority"_s, i + 1}},
                             RecordAccess::author(ctx));
        }
    });
    // The list counts from 0 and priorities from 1: C at index 2 moved by -1 is answered with
    // priority 2.
    return Response::json(QJsonObject{{u"id"_s, stopId}, {u"priority"_s, index + step + 1}});
}

// The LTL order a body names ({"ltlOrderId"}); 400 for no id, 404 for none of the tenant.
QJsonObject requireLtlOrder(RequestContext &ctx)
{
    const QJsonValue value = ctx.jsonObject().value(u"ltlOrderId"_s);
    // Stricter than idOf, which would cut 7.5 to 7 and so name another order. Text is refused too,
    // as only a JSON number passes.
    const qint64 id = value.isDouble() && value.toDouble() == std::floor(value.toDouble()) ? idOf(value) : 0;
    if (id <= 0)
        throw ApiError(400, u"\"ltlOrderId\" must name an LTL order."_s);
    return requireOrder(ctx, id);
}

// POST "orders/<id>/add-ltl" {"ltlOrderId"}: the general order carries the LTL
// order: its pickup and delivery become LTL stops at the end of the route.
Response addLtl(RequestContext &ctx)
{
    const QJsonObject order = requireOpenOrder(ctx, u"carry LTL orders"_s);
    const qint64 orderId = idOf(order.value(u"id"_s));
    const QJsonObject ltl = requireLtlOrder(ctx);
    const qint64 ltlId = idOf(ltl.value(u"id"_s));
    const QString status = ltl.value(u"status"_s).toString();
    // The first test keeps an order from carrying itself, the second from carrying one that is not
    // marked as LTL.
    if (ltlId == orderId || !ltl.value(u"ltl"_s).toBool())
        throw ApiError(409, u"The order %1 is no LTL order to carry."_s.arg(ltlId));
    // Either id above 0 means that the order already travels with someone: on another general
    // order or with a carrier.
    if (idOf(ltl.value(u"generalOrderId"_s)) > 0 || idOf(ltl.value(u"carrierId"_s)) > 0)
        throw ApiError(409, u"The LTL order %1 is carried already."_s.arg(ltlId));
    if (status != u"Unassigned"_s && status != u"Assigned"_s)
        throw ApiError(409, u"An LTL order in the status \"%1\" cannot be carried."_s.arg(status));
    RecordStore &store = RecordAccess::store(ctx);
    RecordScope scope = RecordAccess::scope(ctx);
    scope.fixed = {{u"orderId"_s, orderId}};
    const QList<QJsonObject> stops = stopsOf(ctx, orderId);
    // Starts from the highest priority in use and not from the number of stops, as the numbers may
    // have gaps. If the highest is 4 the new stops get 5 and 6; a route without stops gets 1 and
    // 2.
    qint64 priority = 0;
    for (const QJsonObject &stop : stops)
        priority = std::max(priority, stop.value(u"priority"_s).toInteger());
    // One LTL stop at the LTL order's pickup ("pickup", "shipper...") or delivery ("delivery", "consignee...").
    const auto addStop = [&](const QString &type, qint64 at, const QString &side, const QString &party) {
        // The two prefixes pick the fields of the LTL order: `side` the location and its name
        // ("pickupLocationId", "pickupName"), `party` the time window ("shipperDateFrom",
        // "shipperDateTo"). Each stop keeps the LTL order's id, by which deleteLtl finds it again.
        store.create(schemaOf(store, u"order-stops"_s), scope,
                     {{u"type"_s, type}, {u"status"_s, u""_s}, {u"ltlOrderId"_s, ltlId}, {u"priority"_s, at},
                      {u"locationId"_s, ltl.value(side + u"LocationId"_s)}, {u"locationName"_s, ltl.value(side + u"Name"_s)},
                      {u"scheduledDateFrom"_s, ltl.value(party + u"DateFrom"_s)},
                      {u"scheduledDateTo"_s, ltl.value(party + u"DateTo"_s)}},
                     RecordAccess::author(ctx));
    };
    // The stops and the link on the LTL order belong together: stops without the link could not be
    // taken off by deleteLtl, which asks for the link first. The pickup is placed ahead of the
    // delivery.
    store.transaction([&] {
        addStop(u"LTLPickup"_s, priority + 1, u"pickup"_s, u"shipper"_s);
        addStop(u"LTLDelivery"_s, priority + 2, u"delivery"_s, u"consignee"_s);
        // Uses a fresh scope, because the one above pins "orderId" for the stops, while this
        // record is an order itself.
        store.update(schemaOf(store, u"orders"_s), RecordAccess::scope(ctx), ltlId, {{u"generalOrderId"_s, orderId}},
                     RecordAccess::author(ctx));
    });
    return Response::json(QJsonObject{{u"id"_s, orderId}, {u"ltlOrderId"_s, ltlId}});
}

// POST "orders/<id>/delete-ltl" {"ltlOrderId"}: the LTL order leaves the general
// order with its LTL stops, unless one of them has been dispatched.
Response deleteLtl(RequestContext &ctx)
{
    const QJsonObject order = requireOpenOrder(ctx, u"carry LTL orders"_s);
    const qint64 orderId = idOf(order.value(u"id"_s));
    const QJsonObject ltl = requireLtlOrder(ctx);
    const qint64 ltlId = idOf(ltl.value(u"id"_s));
    // Also refuses an LTL order that is carried by nobody, since its id then reads as 0.
    if (idOf(ltl.value(u"generalOrderId"_s)) != orderId)
        throw ApiError(409, u"The order %1 is not carried by the order %2."_s.arg(ltlId).arg(orderId));
    // The stops are checked and gathered before anything is removed, so a dispatched one refuses
    // the request with the route untouched. Stops of other LTL orders and the order's own are
    // passed over.
    QList<qint64> carried;
    for (const QJsonObject &stop : stopsOf(ctx, orderId)) {
        if (idOf(stop.value(u"ltlOrderId"_s)) != ltlId)
            continue;
        if (isDispatchedStop(stop))
            throw ApiError(409, u"A dispatched stop of the LTL order %1 keeps it on this order."_s.arg(ltlId));
        carried.append(idOf(stop.value(u"id"_s)));
    }
    RecordStore &store = RecordAccess::store(ctx);
    RecordScope scope = RecordAccess::scope(ctx);
    scope.fixed = {{u"orderId"_s, orderId}};
    // The remaining stops keep their priorities, gaps included; addLtl and moveStop both cope with
    // gaps.
    store.transaction([&] {
        for (const qint64 stop : std::as_const(carried))
            store.remove(schemaOf(store, u"order-stops"_s), scope, stop, RecordAccess::author(ctx));
        // A null link reads as 0 through idOf, so addLtl no longer sees the order as carried by a
        // general order.
        store.update(schemaOf(store, u"orders"_s), RecordAccess::scope(ctx), ltlId, {{u"generalOrderId"_s, QJsonValue()}},
                     RecordAccess::author(ctx));
    });
    return Response::json(QJsonObject{{u"id"_s, orderId}, {u"ltlOrderId"_s, ltlId}});
}

// POST "orders/<id>/movements/<movement id>/delete-empty-move": an empty leg of
// the order removed, with the legs' change hook (event 1150 to the open editors);
// one a settlement holds stays (409).
Response deleteEmptyMove(RequestContext &ctx)
{
    RightsGuard::requireKey(ctx.session, u"orders_edit_movements"_s, u"change the movements of an order"_s);
    RecordStore &store = RecordAccess::store(ctx);
    const qint64 orderId = ctx.idParam(u"id"_s);
    requireOrder(ctx, orderId);
    RecordScope scope = RecordAccess::scope(ctx);
    scope.fixed = {{u"orderId"_s, orderId}};
    const CollectionSchema &legs = schemaOf(store, u"movements"_s);
    const qint64 movementId = ctx.idParam(u"movementId"_s);
    const std::optional<QJsonObject> leg = store.read(legs, scope, movementId);
    if (!leg)
        throw ApiError(404, u"There is no movement %1 of the order %2."_s.arg(movementId).arg(orderId));
    // Only the status "Loaded" is turned away; a leg in another status, or in none, counts as an
    // empty move.
    if (leg->value(u"status"_s).toString() == u"Loaded"_s)
        throw ApiError(409, u"A loaded movement is no empty move."_s);
    // Checked before the removal; it throws when a settlement holds the leg, so neither the
    // removal nor the hook runs.
    SettledItems::checkDelete(legs.path(), *leg);
    store.remove(legs, scope, movementId, RecordAccess::author(ctx));
    // The empty second record stands for "no longer there". The hook runs after the removal, and
    // the leg read earlier supplies what it held.
    if (const auto &changed = legs.changedHook())
        changed(ctx, *leg, {});
    return Response::json(QJsonObject{});
}

} // namespace

// Computes what an editor needs beside the stored stop. The stop's own pay is left out of the sum,
// so the answer is the most it may be raised to: with a pay unit of 1000, 250 on this stop and 300
// on another, that is 700. A stop cannot be edited on a Void order, nor when it is a dispatched
// pickup or delivery of the order. If the order cannot be found, the pay is 0 and only the stop's
// own status counts.
QJsonObject OrderSubrecordRoutes::stopExtraData(const RecordStore &store, const QString &tenant, const QJsonObject &stop)
{
    const qint64 orderId = idOf(stop.value(u"orderId"_s));
    const std::optional<QJsonObject> order = readOrder(store, tenant, orderId);
    const bool voidOrder = order && order->value(u"status"_s).toString() == u"Void"_s;
    const bool dispatchedEnd = stop.value(u"status"_s).toString() == u"Dispatched"_s
                               && isShipperOrConsignee(stop.value(u"type"_s).toString());
    return {{u"maxPayUnit"_s, maxPayUnit(store, tenant, orderId, idOf(stop.value(u"id"_s)))},
            {u"isStopEditable"_s, !voidOrder && !dispatchedEnd}};
}

// Looks only at keys the body carries, so a partial write is judged by what it sends. Sending back
// the stored type or location of a dispatched stop is accepted, which lets an editor return the
// whole record.
void OrderSubrecordRoutes::checkStopWrite(RequestContext &, const QJsonObject &before, const QJsonObject &body)
{
    if (body.contains(u"priority"_s) && body.value(u"priority"_s).toDouble() < 0)
        throw ApiError(422, u"\"priority\" cannot be negative."_s);
    // An empty `before` has no status either, so the rules below do not apply to it.
    if (before.value(u"status"_s).toString() != u"Dispatched"_s)
        return;
    if (body.contains(u"type"_s) && body.value(u"type"_s).toString() != before.value(u"type"_s).toString())
        throw ApiError(409, u"The type of a dispatched stop cannot change."_s);
    // Compared through idOf, so 12 and "12" are the same location and do not count as a change.
    if (body.contains(u"locationId"_s) && idOf(body.value(u"locationId"_s)) != idOf(before.value(u"locationId"_s)))
        throw ApiError(409, u"The location of a dispatched stop cannot change."_s);
}

void OrderSubrecordRoutes::checkStopDelete(RequestContext &, const QJsonObject &stop)
{
    // Refuses a checked-in stop as well, as the helper covers both statuses.
    if (isDispatchedStop(stop))
        throw ApiError(409, u"A dispatched stop cannot be deleted; roll it back first."_s);
}

// Puts a new stop that came without a place at the end of the route. With stops at 1, 2 and 3 and
// a new one at 0, the new one gets 4. An empty `before` marks the stop as new, and a removal is
// passed over because its empty `after` has no id.
void OrderSubrecordRoutes::stopChanged(RequestContext &ctx, const QJsonObject &before, const QJsonObject &after)
{
    const qint64 stopId = idOf(after.value(u"id"_s));
    if (!before.isEmpty() || stopId <= 0 || after.value(u"priority"_s).toInteger() > 0)
        return;
    const qint64 orderId = idOf(after.value(u"orderId"_s));
    // The new stop is in this list too, but its priority is not above 0 and so cannot raise the
    // maximum. If it is the only stop, it gets 1.
    qint64 last = 0;
    for (const QJsonObject &stop : stopsOf(ctx, orderId))
        last = std::max(last, stop.value(u"priority"_s).toInteger());
    RecordScope scope = RecordAccess::scope(ctx);
    scope.fixed = {{u"orderId"_s, orderId}};
    RecordAccess::store(ctx).update(schemaOf(RecordAccess::store(ctx), u"order-stops"_s), scope, stopId,
                                    {{u"priority"_s, last + 1}}, RecordAccess::author(ctx));
}

// Adds the order's miles, worked out as for a new charge in chargeLoadNew, so both show the same
// figure. A charge whose order cannot be found gets 0.
QJsonObject OrderSubrecordRoutes::chargeExtraData(const RecordStore &store, const QString &tenant,
                                                  const QJsonObject &charge)
{
    const std::optional<QJsonObject> order = readOrder(store, tenant, idOf(charge.value(u"orderId"_s)));
    return {{u"totalMiles"_s, order ? totalMilesOf(*order) : 0.0}};
}

void OrderSubrecordRoutes::checkGroupWrite(RequestContext &, const QJsonObject &, const QJsonObject &body)
{
    // Static, so that the pattern is built once and reused. "#1a2b3c" passes, "1a2b3c" and "#12"
    // do not. An absent or empty colour skips the test.
    static const QRegularExpression colour(u"^#[0-9A-Fa-f]{3,8}$"_s);
    const QString text = body.value(u"color"_s).toString();
    if (!text.isEmpty() && !colour.match(text).hasMatch())
        throw ApiError(422, u"\"color\" must be empty or \"#\" and 3 to 8 hexadecimal digits."_s);
}

// A colon marks a part of the path that the handlers read back by the same name through idParam,
// so a name changed here must change there too.
void OrderSubrecordRoutes::install(Router &router)
{
    router.get(u"orders/:id/stops/max-pay-unit"_s, [](RequestContext &ctx) { return stopMaxPayUnit(ctx); });
    router.put(u"edi-tender-stops/:id/appointment"_s, [](RequestContext &ctx) { return updateAppointment(ctx); });
    router.get(u"orders/:id/charges/load-new"_s, [](RequestContext &ctx) { return chargeLoadNew(ctx); });
    // Wrapped like the bids below, because each run of the handler creates a record, so a request
    // sent twice would otherwise add a second charge. `true` selects the create path, the PUT
    // passes false.
    router.post(u"orders/:id/charges"_s,
                RecordAccess::idempotent([](RequestContext &ctx) { return saveCharge(ctx, true); }));
    router.put(u"orders/:id/charges/:chargeId"_s, [](RequestContext &ctx) { return saveCharge(ctx, false); });
    router.post(u"orders/:id/movements/:movementId/update-driver-pay-method"_s,
                [](RequestContext &ctx) { return updateDriverPayMethod(ctx); });
    router.put(u"orders/:id/movements/:movementId"_s, [](RequestContext &ctx) { return updateMovement(ctx); });
    router.post(u"orders/:id/movements/:movementId/update-pay-unit"_s,
                [](RequestContext &ctx) { return updatePayUnit(ctx); });
    router.post(u"orders/:id/bids"_s, RecordAccess::idempotent([](RequestContext &ctx) { return addBid(ctx); }));
    router.del(u"orders/:id/charges/:chargeId"_s, [](RequestContext &ctx) { return removeCharge(ctx); });
    // Both moves share one handler; the sign of the step is the direction, -1 towards the start of
    // the route.
    router.post(u"orders/:id/stops/:stopId/move-up"_s, [](RequestContext &ctx) { return moveStop(ctx, -1); });
    router.post(u"orders/:id/stops/:stopId/move-down"_s, [](RequestContext &ctx) { return moveStop(ctx, 1); });
    router.post(u"orders/:id/add-ltl"_s, [](RequestContext &ctx) { return addLtl(ctx); });
    router.post(u"orders/:id/delete-ltl"_s, [](RequestContext &ctx) { return deleteLtl(ctx); });
    router.post(u"orders/:id/movements/:movementId/delete-empty-move"_s,
                [](RequestContext &ctx) { return deleteEmptyMove(ctx); });
}

} // namespace standin
