#include "server/orders/ordersaveroutes.h"

#include "server/orders/orderhistory.h"
#include "server/orders/orderstatusmachine.h"
#include "server/orders/orderstatusroutes.h"

#include "server/app/servercontext.h"
#include "server/catalogue/partnercollections.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/maps/roaddistance.h"
#include "server/pickers/pickerdirectory.h"
#include "server/app/servercontext.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/records/savebases.h"
#include "server/settings/companysettings.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <QJsonArray>
#include <QUrlQuery>

#include <cmath>
#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

const QString kGrossPayRight = u"orders_edit_gross_pay"_s;
const QString kFinalDataRight = u"orders_edit_final_rate"_s;

// The body keys of an order's billing.
const QStringList kBillingKeys{u"invoicingCompanyId"_s, u"billCustomerId"_s, u"billingMethod"_s, u"billingType"_s,
                               u"rate"_s};

// Body keys naming records of the caller's tenant: the collection each must be in.
const QList<QPair<QString, QString>> kReferences{
    {u"pickupId"_s, u"locations"_s},          {u"deliveryId"_s, u"locations"_s},
    {u"billingPickupId"_s, u"locations"_s},   {u"billingDeliveryId"_s, u"locations"_s},
    {u"startPointLocationId"_s, u"locations"_s}, {u"billCustomerId"_s, u"customers"_s},
    {u"invoicingCompanyId"_s, u"companies"_s}, {u"orderGroupId"_s, u"order-groups"_s},
};

// The statuses in which anyone who may edit an order may change its billing.
const QStringList kOpenBilling{u"Unassigned"_s, u"Assigned"_s, u"InProgress"_s, u"Quote"_s, u"Delivered"_s,
                               u"TONU"_s};
const QStringList &kStatusNames = OrderStatusMachine::statusNames();

// Money and distance an order body may carry, with the largest size each takes (the
// pages' thirteen digits before the point for money). Anything but such a number,
// null among them, is refused, so the stored value stays; a null for an amount the
// order holds none of changes nothing and was left out before.
constexpr double kMaxMoney = 9999999999999.99;
constexpr double kMaxMiles = 9999999.99;
const QList<QPair<QString, double>> kAmounts{
    {u"rate"_s, kMaxMoney},          {u"payUnit"_s, kMaxMoney},       {u"cargoValue"_s, kMaxMoney},
    {u"fixedLoadedMiles"_s, kMaxMiles}, {u"emptyMiles"_s, kMaxMiles}, {u"loadedMiles"_s, kMaxMiles},
    {u"orderTotalMiles"_s, kMaxMiles},
};

void checkAmounts(const QJsonObject &body)
{
    for (const auto &[key, largest] : kAmounts) {
        if (!body.contains(key))
            continue;
        const QJsonValue value = body.value(key);
        const double number = value.toDouble();
        const bool distance = largest == kMaxMiles;
        if (!value.isDouble() || !std::isfinite(number) || std::fabs(number) > largest || (distance && number < 0))
            throw ApiError(422, distance ? u"\"%1\" must be a distance from 0 to %2 miles."_s.arg(key, QString::number(largest, 'f', 2))
                                         : u"\"%1\" must be an amount from -%2 to %2."_s.arg(key, QString::number(largest, 'f', 2)));
    }
}

// A stored record id: a number, or the digits of a text column; 0 otherwise.
qint64 storedId(const QJsonValue &value)
{
    return value.isDouble() ? qint64(value.toDouble()) : value.toString().toLongLong();
}

const CollectionSchema &schemaOf(RecordStore &store, const QString &path)
{
    return *store.catalogue().find(path);
}

QString statusName(const QJsonValue &status)
{
    if (status.isDouble()) {
        const int number = status.toInt(-1);
        return number >= 0 && number < kStatusNames.size() ? kStatusNames.at(number) : QString();
    }
    return status.toString();
}

// A positive whole number; 0 for null or absent; throws for anything else.
qint64 referenceOf(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    if (value.isUndefined() || value.isNull())
        return 0;
    const double number = value.toDouble(-1);
    if (!value.isDouble() || number < 1 || number != double(qint64(number)))
        throw ApiError(400, u"\"%1\" must be a record id or null."_s.arg(key));
    return qint64(number);
}

void checkReferences(RequestContext &ctx, const QJsonObject &body)
{
    RecordStore &store = RecordAccess::store(ctx);
    RecordScope scope;
    scope.tenant = ctx.session.tenant;
    for (const auto &[key, collection] : kReferences) {
        const qint64 id = referenceOf(body, key);
        if (id > 0 && !store.exists(schemaOf(store, collection), scope, id))
            throw ApiError(422, u"\"%1\" names no record of \"%2\"."_s.arg(key, collection));
    }
}

// The group links the body sets: each {"id"} must name a group of the tenant.
QList<QPair<const CollectionCatalogue::Link *, QList<qint64>>> groupLinks(RequestContext &ctx, QJsonObject &body)
{
    RecordStore &store = RecordAccess::store(ctx);
    RecordScope scope;
    scope.tenant = ctx.session.tenant;
    QList<QPair<const CollectionCatalogue::Link *, QList<qint64>>> links;
    for (const auto &[relation, segment] : {QPair<QString, QString>{u"orderGroups"_s, u"order-groups"_s},
                                            QPair<QString, QString>{u"driverGroups"_s, u"driver-groups"_s}}) {
        if (!body.contains(relation))
            continue;
        const QJsonValue value = body.take(relation);
        const QString refused = u"\"%1\" must be an array of {\"id\"} objects of \"%2\" records."_s.arg(relation, segment);
        const CollectionCatalogue::Link *link = store.catalogue().findLink(u"orders"_s, segment);
        if (!value.isArray() || !link)
            throw ApiError(400, refused);
        QList<qint64> ids;
        for (const QJsonValue &item : value.toArray()) {
            const QJsonValue id = item.toObject().value(u"id"_s);
            const double number = id.toDouble(-1);
            if (!id.isDouble() || number < 1 || number != double(qint64(number))
                || !store.exists(schemaOf(store, link->to), scope, qint64(number)))
                throw ApiError(400, refused);
            if (!ids.contains(qint64(number)))
                ids.append(qint64(number));
        }
        links.append({link, ids});
    }
    return links;
}

std::optional<QJsonObject> location(RequestContext &ctx, qint64 id)
{
    if (id <= 0)
        return std::nullopt;
    RecordStore &store = RecordAccess::store(ctx);
    return store.read(schemaOf(store, u"locations"_s), RecordAccess::scope(ctx), id);
}

// Road miles between two stored locations; 0 when either is missing or has no position.
double milesBetween(RequestContext &ctx, qint64 from, qint64 to)
{
    const std::optional<QJsonObject> a = location(ctx, from);
    const std::optional<QJsonObject> b = location(ctx, to);
    if (!a || !b)
        return 0;
    const QJsonValue values[] = {a->value(u"latitude"_s), a->value(u"longitude"_s), b->value(u"latitude"_s),
                                 b->value(u"longitude"_s)};
    for (const QJsonValue &value : values) {
        if (!value.isDouble())
            return 0;
    }
    return RoadDistance::miles(values[0].toDouble(), values[1].toDouble(), values[2].toDouble(), values[3].toDouble())
        .value_or(0);
}

qint64 storedReference(const QJsonObject &body, const QJsonObject &before, const QString &key,
                       const QString &storedKey)
{
    if (body.contains(key))
        return referenceOf(body, key);
    return storedId(before.value(storedKey));
}

// The stop type of its number, as the client's order stops count them; empty for none.
QString stopTypeName(double number)
{
    static const QHash<int, QString> names{{1, u"Pickup"_s},       {2, u"Delivery"_s},      {3, u"SplitPickup"_s},
                                           {4, u"SplitDrop"_s},    {6, u"LTLPickup"_s},     {7, u"LTLDelivery"_s},
                                           {9, u"Stop"_s},         {10, u"OrderPickup"_s},  {11, u"OrderDelivery"_s},
                                           {12, u"EmptyMove"_s}};
    return number == std::floor(number) ? names.value(int(number)) : QString();
}

// A stop of an order draft (the load-board booking sends its stops with the
// order): it names a location of the tenant or brings the address to create.
struct DraftStop
{
    QJsonObject stop;
    qint64 locationId = 0;
    QJsonObject newLocation;
};

QList<DraftStop> draftStops(RequestContext &ctx, const QJsonValue &value)
{
    if (!value.isArray())
        throw ApiError(400, u"\"stops\" must be an array of stops."_s);
    RecordStore &store = RecordAccess::store(ctx);
    RecordScope scope;
    scope.tenant = ctx.session.tenant;
    QList<DraftStop> stops;
    const QJsonArray items = value.toArray();
    for (int i = 0; i < items.size(); ++i) {
        if (!items.at(i).isObject())
            throw ApiError(400, u"Stop %1 must be an object."_s.arg(i + 1));
        DraftStop draft;
        draft.stop = items.at(i).toObject();
        // A rate confirmation sends the type by its number.
        const QJsonValue type = draft.stop.value(u"type"_s);
        if (type.isDouble()) {
            const QString name = stopTypeName(type.toDouble());
            if (name.isEmpty())
                throw ApiError(422, u"Stop %1 has no stop type of an order."_s.arg(i + 1));
            draft.stop.insert(u"type"_s, name);
        }
        const QJsonValue id = draft.stop.value(u"locationId"_s);
        if (!id.isUndefined() && !id.isNull()) {
            const double number = id.toDouble(-1);
            draft.locationId = id.isDouble() && number >= 1 && number == std::floor(number) ? qint64(number) : 0;
            if (draft.locationId == 0 || !store.exists(schemaOf(store, u"locations"_s), scope, draft.locationId))
                throw ApiError(422, u"Stop %1 names no location of yours."_s.arg(i + 1));
        } else if (draft.stop.value(u"location"_s).isObject()) {
            const QJsonObject received = draft.stop.value(u"location"_s).toObject();
            for (const char *key : {"name", "address", "city", "state", "zip", "country"})
                draft.newLocation.insert(QLatin1String(key), received.value(QLatin1String(key)).toString());
            for (const char *key : {"latitude", "longitude"}) {
                bool ok = false;
                const double number = received.value(QLatin1String(key)).toVariant().toString().toDouble(&ok);
                if (ok && std::isfinite(number))
                    draft.newLocation.insert(QLatin1String(key), number);
            }
            // The zone the sender names (a load board's "CT"), else that of the place.
            if (const int zone = PartnerCollections::timeZoneId(received.value(u"timeZone"_s)); zone > 0)
                draft.newLocation.insert(u"timeZone"_s, zone);
            else if (const QJsonObject own = PartnerCollections::zoneOfNewLocation(draft.newLocation); !own.isEmpty())
                draft.newLocation.insert(u"timeZone"_s, own.value(u"timeZone"_s));
        } else {
            throw ApiError(422, u"Stop %1 names neither a saved location nor an address."_s.arg(i + 1));
        }
        stops.append(draft);
    }
    // Stops that name their place in the order go in that order; the others keep theirs.
    std::stable_sort(stops.begin(), stops.end(), [](const DraftStop &a, const DraftStop &b) {
        return a.stop.value(u"priority"_s).toDouble(0) < b.stop.value(u"priority"_s).toDouble(0);
    });
    return stops;
}

// The order's "City, ST" text of one end ("pickup" or "delivery") as its lists show
// it, from the end's location; empty for none. The names, cities, states, zips and
// countries of its ends follow their places in the store.
void nameEnd(QJsonObject &order, const QString &side, const std::optional<QJsonObject> &place)
{
    const QJsonObject values = place.value_or(QJsonObject());
    const QString city = values.value(u"city"_s).toString(), state = values.value(u"state"_s).toString();
    order.insert(side, city.isEmpty() || state.isEmpty() ? city + state : city + u", "_s + state);
}

// One end of an order and the stop that carries it: the shipper ("OrderPickup")
// or the consignee ("OrderDelivery"), with the order's fields it copies.
struct OrderEnd
{
    QString type;
    // Stops of these types carry the end already (the demo's and the tenders' own).
    QStringList carriers;
    QString location;
    QString window;
    QString number;
    QString zone;
};

const OrderEnd kOrderEnds[] = {
    {u"OrderPickup"_s, {u"OrderPickup"_s, u"Pickup"_s}, u"pickupLocationId"_s, u"shipperDate"_s, u"pickupNumber"_s,
     u"pickupTimeZone"_s},
    {u"OrderDelivery"_s, {u"OrderDelivery"_s, u"Delivery"_s, u"SplitDrop"_s}, u"deliveryLocationId"_s,
     u"consigneeDate"_s, u"deliveryNumber"_s, u"deliveryTimeZone"_s},
};

// Every order has its shipper and consignee stops: a new one's are made from its
// pickup and delivery unless stops it brings carry them, and kept equal to them on
// every save after (place, window, number, time zone). A dispatched stop keeps its
// place: the order's end cannot move from under it (409).
void keepOrderEndStops(RequestContext &ctx, const QJsonObject &order, bool isNew)
{
    RecordStore &store = RecordAccess::store(ctx);
    const qint64 orderId = order.value(u"id"_s).toInteger();
    RecordScope scope = RecordAccess::scope(ctx);
    scope.fixed = {{u"orderId"_s, orderId}};
    const CollectionSchema &orderStops = schemaOf(store, u"order-stops"_s);
    QList<QJsonObject> stops = store.readByKey(orderStops, scope, u"orderId"_s, {orderId});
    std::sort(stops.begin(), stops.end(), [](const QJsonObject &a, const QJsonObject &b) {
        const qint64 pa = a.value(u"priority"_s).toInteger(), pb = b.value(u"priority"_s).toInteger();
        return pa != pb ? pa < pb : a.value(u"id"_s).toInteger() < b.value(u"id"_s).toInteger();
    });
    const ChangeAuthor author = RecordAccess::author(ctx);
    bool added = false;
    for (const OrderEnd &end : kOrderEnds) {
        const qint64 locationId = storedId(order.value(end.location));
        const std::optional<QJsonObject> place = location(ctx, locationId);
        QJsonObject values{{u"scheduledDateFrom"_s, order.value(end.window + u"From"_s)},
                           {u"scheduledDateTo"_s, order.value(end.window + u"To"_s)},
                           {u"stopNumber"_s, order.value(end.number).toString()},
                           {u"timeZone"_s, order.value(end.zone)}};
        if (place) {
            values.insert(u"locationId"_s, locationId);
            values.insert(u"locationName"_s, place->value(u"name"_s));
            values.insert(u"address"_s, place->value(u"address"_s));
        }
        const auto own = std::find_if(stops.begin(), stops.end(), [&end](const QJsonObject &stop) {
            return stop.value(u"type"_s).toString() == end.type;
        });
        if (own != stops.end()) {
            QJsonObject changes;
            for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
                const QJsonValue was = own->value(it.key());
                const bool same = it.key() == QLatin1String("locationId") ? storedId(was) == locationId
                                                                           : was == it.value()
                                  || ((was.isNull() || was.isUndefined()) && it.value().isNull());
                if (!same)
                    changes.insert(it.key(), it.value());
            }
            const QString status = own->value(u"status"_s).toString();
            if (changes.contains(u"locationId"_s) && (status == u"Dispatched"_s || status == u"CheckedIn"_s))
                throw ApiError(409, end.type == QLatin1String("OrderPickup")
                                        ? u"The shipper stop was dispatched: the order's pickup cannot change."_s
                                        : u"The consignee stop was dispatched: the order's delivery cannot change."_s);
            if (!changes.isEmpty())
                *own = store.update(orderStops, scope, own->value(u"id"_s).toInteger(), changes, author);
            continue;
        }
        const bool carried = std::any_of(stops.cbegin(), stops.cend(), [&end](const QJsonObject &stop) {
            return end.carriers.contains(stop.value(u"type"_s).toString());
        });
        if (!isNew || carried || !place)
            continue;
        values.insert(u"orderId"_s, orderId);
        values.insert(u"type"_s, end.type);
        values.insert(u"status"_s, u"Available"_s);
        values.insert(u"priority"_s, 0);
        const QJsonObject created = store.create(orderStops, scope, values, author);
        if (end.type == QLatin1String("OrderPickup"))
            stops.prepend(created);
        else
            stops.append(created);
        added = true;
    }
    if (!added)
        return;
    // The shipper first and the consignee last, the order's other stops between them as they were.
    for (qsizetype i = 0; i < stops.size(); ++i) {
        if (stops.at(i).value(u"priority"_s).toInteger() != i + 1)
            store.update(orderStops, scope, stops.at(i).value(u"id"_s).toInteger(), {{u"priority"_s, i + 1}}, author);
    }
    const CollectionSchema &orders = schemaOf(store, u"orders"_s);
    if (order.value(u"stopsCount"_s).toString() != QString::number(stops.size()))
        store.update(orders, RecordAccess::scope(ctx), orderId, {{u"stopsCount"_s, QString::number(stops.size())}},
                     author);
}

// Creates the draft's new locations, names the order's pickup and delivery after
// its "OrderPickup" and "OrderDelivery" stops (the lists show them) and gives the
// stops their location ids.
void placeDraftStops(RequestContext &ctx, QList<DraftStop> &stops, QJsonObject &order)
{
    RecordStore &store = RecordAccess::store(ctx);
    const RecordScope scope = RecordAccess::scope(ctx);
    const CollectionSchema &locations = schemaOf(store, u"locations"_s);
    for (DraftStop &draft : stops) {
        if (draft.locationId == 0)
            draft.locationId = qint64(store.create(locations, scope, draft.newLocation, RecordAccess::author(ctx))
                                          .value(u"id"_s).toDouble());
        const std::optional<QJsonObject> place = store.read(locations, scope, draft.locationId);
        const QString type = draft.stop.value(u"type"_s).toString();
        const QString side = type == QLatin1String("OrderPickup") ? u"pickup"_s
            : type == QLatin1String("OrderDelivery")               ? u"delivery"_s
                                                                   : QString();
        if (side.isEmpty() || !place)
            continue;
        order.insert(side + u"LocationId"_s, draft.locationId);
        nameEnd(order, side, place);
        const QString dates = side == QLatin1String("pickup") ? u"shipperDate"_s : u"consigneeDate"_s;
        order.insert(dates + u"From"_s, draft.stop.value(u"scheduledDateFrom"_s));
        order.insert(dates + u"To"_s, draft.stop.value(u"scheduledDateTo"_s));
    }
    order.insert(u"stopsCount"_s, QString::number(stops.size()));
    const double loaded = milesBetween(ctx, order.value(u"pickupLocationId"_s).toInteger(),
                                       order.value(u"deliveryLocationId"_s).toInteger());
    order.insert(u"loadedMiles"_s, loaded);
    order.insert(u"orderTotalMiles"_s, loaded + order.value(u"emptyMiles"_s).toDouble());
}

void storeDraftStops(RequestContext &ctx, const QList<DraftStop> &stops, qint64 orderId)
{
    RecordStore &store = RecordAccess::store(ctx);
    const RecordScope scope = RecordAccess::scope(ctx);
    const CollectionSchema &orderStops = schemaOf(store, u"order-stops"_s);
    const CollectionSchema &locations = schemaOf(store, u"locations"_s);
    int priority = 0;
    for (const DraftStop &draft : stops) {
        const std::optional<QJsonObject> place = store.read(locations, scope, draft.locationId);
        QJsonObject row{{u"orderId"_s, orderId},
                        {u"type"_s, draft.stop.value(u"type"_s).toString(u"Stop"_s)},
                        {u"status"_s, draft.stop.value(u"status"_s).toString(u"InProgress"_s)},
                        {u"priority"_s, ++priority},
                        {u"locationId"_s, draft.locationId},
                        {u"locationName"_s, place ? place->value(u"name"_s) : QJsonValue()},
                        {u"address"_s, place ? place->value(u"address"_s) : QJsonValue()},
                        {u"comments"_s, draft.stop.value(u"comments"_s).toString()}};
        for (const QString &key : {u"scheduledDateFrom"_s, u"scheduledDateTo"_s}) {
            if (draft.stop.value(key).isString())
                row.insert(key, draft.stop.value(key));
        }
        store.create(orderStops, scope, row, RecordAccess::author(ctx));
    }
}

// Writes the order and answers {"id", "invoiceNumber", "emptyMiles", "loadedMiles"}.
Response saveOrder(RequestContext &ctx, std::optional<qint64> existing)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &orders = schemaOf(store, u"orders"_s);
    RightsGuard::require(ctx.session, orders, existing ? RightsGuard::Action::Edit : RightsGuard::Action::Add);
    // The fields under their own names, whatever spelling the body uses; their values
    // are read as the store reads them once the order's own rules have seen them as sent.
    QJsonObject body = store.storedForm(orders, RecordAccess::scope(ctx), ctx.jsonObject(), RecordStore::Values::AsSent);
    body.remove(u"id"_s);
    // The totals are the server's: written below from the rate and the stored charges.
    for (const QString &key : {u"accessorialsTotal"_s, u"orderTotal"_s, u"totalRate"_s})
        body.remove(key);
    std::optional<QJsonObject> before;
    if (existing) {
        before = store.read(orders, RecordAccess::scope(ctx), *existing);
        if (!before)
            throw ApiError(404, u"There is no order %1."_s.arg(*existing));
        body = RecordAccess::withoutKeptNulls(orders, *before, body);
        if (body.contains(u"payUnit"_s) && !RightsGuard::holds(ctx.session, kGrossPayRight))
            throw ApiError(403, u"Changing the gross pay of an order needs the right \"%1\"."_s.arg(kGrossPayRight));
        const bool billing = std::any_of(kBillingKeys.cbegin(), kBillingKeys.cend(),
                                         [&body](const QString &key) { return body.contains(key); });
        if (billing && !kOpenBilling.contains(statusName(before->value(u"status"_s)))
            && !RightsGuard::holds(ctx.session, kFinalDataRight))
            throw ApiError(403, u"Changing the billing of a finished order needs the right \"%1\"."_s.arg(kFinalDataRight));
    }
    // The rate-confirmation preview sends the customer's id as its text.
    if (const QJsonValue customer = body.value(u"billCustomerId"_s); customer.isString()) {
        bool ok = false;
        const qlonglong id = customer.toString().trimmed().toLongLong(&ok);
        if (!ok || id < 0)
            throw ApiError(400, u"\"billCustomerId\" must be a customer's number."_s);
        body.insert(u"billCustomerId"_s, id);
    }
    checkAmounts(body);
    // A new order may bring its stops; refused as a whole before anything is stored.
    std::optional<QList<DraftStop>> stops;
    if (!existing && body.contains(u"stops"_s)) {
        stops = draftStops(ctx, body.take(u"stops"_s));
        // A draft names "no customer" as 0, and comes without a status: a booked load waits for its truck.
        if (body.value(u"billCustomerId"_s).isDouble() && body.value(u"billCustomerId"_s).toDouble() == 0)
            body.remove(u"billCustomerId"_s);
        if (!body.contains(u"status"_s))
            body.insert(u"status"_s, u"Unassigned"_s);
    }
    if (body.contains(u"status"_s)) {
        const QJsonValue status = body.value(u"status"_s);
        if (status.isDouble() ? double(status.toInt(-1)) != status.toDouble() || statusName(status).isEmpty()
                              : !kStatusNames.contains(status.toString()))
            throw ApiError(400, u"\"status\" must be an order status or its number."_s);
        // Stored by name, as the orders list and the editor read it.
        body.insert(u"status"_s, statusName(status));
    }
    body = RecordAccess::writtenBody(ctx, orders, RecordAccess::scope(ctx), body, !existing);
    // Only what its user changed since the order was read: a window opened before
    // another user's save does not write his values back.
    if (before)
        body = ctx.server.saveBases->changesOnly(ctx.session.sessionId, orders, *existing, *before, body);
    const QJsonObject changes = body;
    RecordAccess::checkGuardedWrites(ctx, orders, body, before ? &*before : nullptr);
    if (const auto &check = orders.writeCheckHook())
        check(ctx, before.value_or(QJsonObject()), body);
    // An existing order's status moves through its actions; the save takes only
    // the few steps the editor makes itself.
    QString historyAction;
    if (before)
        OrderStatusMachine::checkSave(ctx, *before, body, &historyAction);
    checkReferences(ctx, body);
    auto links = groupLinks(ctx, body);
    // Groups sent as they were read stay as they are now; another user's change of them is not undone.
    if (existing) {
        for (qsizetype i = links.size() - 1; i >= 0; --i) {
            const CollectionCatalogue::Link *link = links.at(i).first;
            const std::optional<QList<qint64>> weighed = ctx.server.saveBases->listChange(
                ctx.session.sessionId, orders, *existing, link->relation, store.linkedTo(ctx.session.tenant, *link, *existing),
                links.at(i).second);
            if (weighed)
                links[i].second = *weighed;
            else
                links.removeAt(i);
        }
    }
    const QJsonObject stored = before.value_or(QJsonObject());
    // The miles follow the places that decide them: worked out for a new order and
    // again when a save moves one; the editor sends them unchanged with every save.
    const qint64 pickup = storedReference(body, stored, u"pickupId"_s, u"pickupLocationId"_s);
    const qint64 delivery = storedReference(body, stored, u"deliveryId"_s, u"deliveryLocationId"_s);
    const qint64 start = storedReference(body, stored, u"startPointLocationId"_s, u"startPointLocationId"_s);
    if (!existing || pickup != storedId(stored.value(u"pickupLocationId"_s))
        || delivery != storedId(stored.value(u"deliveryLocationId"_s))
        || start != storedId(stored.value(u"startPointLocationId"_s))) {
        const double loaded = milesBetween(ctx, pickup, delivery);
        const double empty = milesBetween(ctx, start, pickup);
        body.insert(u"loadedMiles"_s, loaded);
        body.insert(u"emptyMiles"_s, empty);
        body.insert(u"orderTotalMiles"_s, loaded + empty);
    }

    // The editor names the locations as the record reads them back.
    for (const auto &[key, stored] : {QPair<QString, QString>{u"pickupId"_s, u"pickupLocationId"_s},
                                      QPair<QString, QString>{u"deliveryId"_s, u"deliveryLocationId"_s}}) {
        if (body.contains(key))
            body.insert(stored, body.take(key));
    }
    // The lists name the order's ends after their locations, whichever road set
    // them; a new order without a location keeps the names it brings.
    for (const QString &side : {u"pickup"_s, u"delivery"_s}) {
        const QString key = side + u"LocationId"_s;
        if (stops || !body.contains(key) || (existing && storedId(body.value(key)) == storedId(stored.value(key))))
            continue;
        const std::optional<QJsonObject> place = location(ctx, storedId(body.value(key)));
        if (place || existing)
            nameEnd(body, side, place);
    }
    // A new order that names no type of its own is a general one.
    if (!existing && body.value(u"type"_s).toString().isEmpty())
        body.insert(u"type"_s, u"General"_s);
    const RecordScope scope = RecordAccess::scope(ctx);
    QJsonObject after;
    store.transaction([&] {
        if (stops)
            placeDraftStops(ctx, *stops, body);
        // The totals as the rate after this save and the stored charges make them,
        // so that a save changing nothing writes nothing.
        QJsonObject saved = stored;
        if (body.contains(u"rate"_s) || !existing)
            saved.insert(u"rate"_s, body.value(u"rate"_s));
        const QJsonObject totals = OrderStatusRoutes::chargeTotals(ctx, saved);
        for (auto it = totals.begin(); it != totals.end(); ++it)
            body.insert(it.key(), it.value());
        after = existing ? store.update(orders, scope, *existing, body, RecordAccess::author(ctx))
                         : store.create(orders, scope, body, RecordAccess::author(ctx));
        const qint64 id = qint64(after.value(u"id"_s).toDouble());
        // "Assign Invoice # as Order ID": a new order the user gave no invoice number carries its id.
        if (!existing && after.value(u"invoiceNumber"_s).toString().trimmed().isEmpty()
            && ctx.server.settings->companyValue(ctx.session.tenant, u"OrderAutoPopulateInvoice"_s).trimmed().toInt() != 0)
            after = store.update(orders, scope, id, {{u"invoiceNumber"_s, QString::number(id)}}, RecordAccess::author(ctx));
        if (stops)
            storeDraftStops(ctx, *stops, id);
        keepOrderEndStops(ctx, after, !existing);
        // A TONU order back on its way is billed no TONU fee any more.
        if (before && OrderStatusMachine::statusOf(*before) == u"TONU"_s
            && OrderStatusMachine::statusOf(after) != u"TONU"_s) {
            after = OrderStatusRoutes::takeTonuFeeOff(ctx, id);
            // Back to Unassigned, the truck leaves it with its dispatch.
            if (OrderStatusMachine::statusOf(after) == u"Unassigned"_s && OrderStatusMachine::isAssigned(*before))
                OrderStatusRoutes::undoDispatch(ctx, id, u"The order cannot be rolled back"_s);
        }
        for (const auto &[link, ids] : links) {
            for (const qint64 old : store.linkedTo(scope.tenant, *link, id)) {
                if (!ids.contains(old))
                    store.unlink(scope.tenant, *link, id, old);
            }
            for (const qint64 wanted : ids)
                store.link(scope.tenant, *link, id, wanted);
        }
    });
    if (existing) {
        ctx.server.saveBases->noteSaved(ctx.session.sessionId, orders, *existing, changes, after);
        for (const auto &[link, ids] : std::as_const(links))
            ctx.server.saveBases->noteListSaved(ctx.session.sessionId, orders, *existing, link->relation, ids);
    }
    if (!historyAction.isEmpty())
        OrderHistory::actionTaken(ctx, stored, after, historyAction, QString());
    else if (const auto &changed = orders.changedHook())
        changed(ctx, stored, after);
    // The record as saved; the editor reads its id, invoice number and miles.
    after.insert(u"invoiceNumber"_s, after.value(u"invoiceNumber"_s).toString());
    after.insert(u"emptyMiles"_s, after.value(u"emptyMiles"_s).toDouble());
    after.insert(u"loadedMiles"_s, after.value(u"loadedMiles"_s).toDouble());
    return Response::json(after);
}

// PUT "orders/<id>/macropoint" {"macropointOrder": {...}} or {}: the tracking order kept with the order.
Response saveMacropoint(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &orders = schemaOf(store, u"orders"_s);
    RightsGuard::require(ctx.session, orders, RightsGuard::Action::Edit);
    const qint64 orderId = ctx.idParam(u"id"_s);
    RecordAccess::requireRecord(ctx, orders, orderId);
    OrderSaveRoutes::storeMacropoint(ctx, orderId, ctx.jsonObject().value(u"macropointOrder"_s));
    return Response::json(QJsonObject{});
}

// GET "orders/shipper-info/<id>" and "orders/consignee-info/<id>": what the order page shows beside a location.
Response locationInfo(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    RightsGuard::require(ctx.session, schemaOf(store, u"orders"_s), RightsGuard::Action::View);
    const qint64 id = ctx.idParam(u"id"_s);
    const std::optional<QJsonObject> found = location(ctx, id);
    if (!found)
        throw ApiError(404, u"There is no location %1."_s.arg(id));
    const QString street = found->value(u"address"_s).toString();
    const QString place = QStringList{found->value(u"city"_s).toString(),
                                      (found->value(u"state"_s).toString() + u' ' + found->value(u"zip"_s).toString())
                                          .trimmed()}
                              .join(u", "_s);
    return Response::json(QJsonObject{{u"timeZone"_s, found->value(u"timeZone"_s).toInt()},
                                      {u"phone"_s, found->value(u"phoneNumber"_s).toString()},
                                      {u"comments"_s, found->value(u"comments"_s).toString()},
                                      {u"address"_s, street + u", "_s + place}});
}

// POST "locations/create-by-zip" {"zip"}: a location at a known zip code's place.
Response createByZip(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &locations = schemaOf(store, u"locations"_s);
    RightsGuard::require(ctx.session, locations, RightsGuard::Action::Add);
    const QString zip = ctx.jsonObject().value(u"zip"_s).toString().trimmed();
    if (zip.isEmpty())
        throw ApiError(422, u"\"zip\" must name a zip code."_s);
    QJsonObject place;
    for (const QJsonValue &record : PickerDirectory::allZipRecords()) {
        if (record.toObject().value(u"zip"_s).toString().compare(zip, Qt::CaseInsensitive) == 0) {
            place = record.toObject();
            break;
        }
    }
    if (place.isEmpty())
        throw ApiError(404, u"The zip code %1 is not known."_s.arg(zip.left(16)));
    QJsonObject values{{u"name"_s, u"%1, %2 %3"_s.arg(place.value(u"city"_s).toString(),
                                                      place.value(u"state"_s).toString(), place.value(u"zip"_s).toString())},
                       {u"city"_s, place.value(u"city"_s)},
                       {u"state"_s, place.value(u"state"_s)},
                       {u"zip"_s, place.value(u"zip"_s)},
                       {u"country"_s, place.value(u"nation"_s)}};
    // One place per zip code: the one made before is answered again.
    RecordScope scope = RecordAccess::scope(ctx);
    scope.fixed = {{u"zip"_s, values.value(u"zip"_s).toString()}, {u"name"_s, values.value(u"name"_s).toString()}};
    ListRequest first;
    first.sort = {{u"id"_s, false}};
    first.limit = 1;
    const QJsonArray known = store.list(locations, scope, first, false).items;
    if (!known.isEmpty()) {
        const QJsonObject same = known.first().toObject();
        return Response::json(QJsonObject{{u"id"_s, same.value(u"id"_s)}, {u"name"_s, same.value(u"name"_s)}});
    }
    const QJsonArray positions = PickerDirectory::zips(place.value(u"zip"_s).toString(), 1);
    if (!positions.isEmpty()) {
        values.insert(u"latitude"_s, positions.first().toObject().value(u"latitude"_s));
        values.insert(u"longitude"_s, positions.first().toObject().value(u"longitude"_s));
    }
    const QJsonObject zone = PartnerCollections::zoneOfNewLocation(values);
    for (auto it = zone.begin(); it != zone.end(); ++it)
        values.insert(it.key(), it.value());
    const QJsonObject created = store.create(locations, RecordAccess::scope(ctx), values, RecordAccess::author(ctx));
    return Response::json(QJsonObject{{u"id"_s, created.value(u"id"_s)}, {u"name"_s, created.value(u"name"_s)}});
}

// GET "trucks/<id>/start-point"?currentOrderId&date: where the truck stands before
// the order: its last order's delivery before the date (other than the current
// order), else its own last known location.
Response startPoint(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &trucks = schemaOf(store, u"trucks"_s);
    RightsGuard::require(ctx.session, trucks, RightsGuard::Action::View);
    const qint64 truckId = ctx.idParam(u"id"_s);
    const RecordScope scope = RecordAccess::scope(ctx);
    const std::optional<QJsonObject> truck = store.read(trucks, scope, truckId);
    if (!truck)
        throw ApiError(404, u"There is no truck %1."_s.arg(truckId));
    const QUrlQuery query(ctx.request.query());
    const qint64 currentOrder = query.queryItemValue(u"currentOrderId"_s).toLongLong();
    QDateTime date;
    if (query.hasQueryItem(u"date"_s)) {
        // Qt's text form ("Fri Mar 5 14:30:00 2027", with " GMT", " GMT-0600" or " UTC-06:00" when zoned); none is local time.
        date = QDateTime::fromString(query.queryItemValue(u"date"_s, QUrl::FullyDecoded), Qt::TextDate);
        if (!date.isValid())
            throw ApiError(400, u"\"date\" must be a date and time in text form."_s);
    }
    qint64 locationId = storedId(truck->value(u"locationId"_s));
    QJsonValue when = truck->value(u"locationDate"_s);
    RecordScope own = scope;
    own.fixed = {{u"truckId"_s, truckId}};
    ListRequest request;
    request.sort = {{u"consigneeDateTo"_s, true}};
    for (const QJsonValue &item : store.list(schemaOf(store, u"orders"_s), own, request, false).items) {
        const QJsonObject order = item.toObject();
        const QDateTime end = QDateTime::fromString(order.value(u"consigneeDateTo"_s).toString(), Qt::ISODateWithMs);
        if (order.value(u"id"_s).toInteger() == currentOrder || !end.isValid() || (date.isValid() && end > date))
            continue;
        locationId = storedId(order.value(u"deliveryLocationId"_s));
        when = order.value(u"consigneeDateTo"_s);
        break;
    }
    const std::optional<QJsonObject> place = location(ctx, locationId);
    return Response::json(QJsonObject{
        {u"location"_s, QJsonObject{{u"id"_s, place ? QJsonValue(locationId) : QJsonValue()},
                                    {u"name"_s, place ? place->value(u"name"_s) : QJsonValue()}}},
        {u"date"_s, place ? when : QJsonValue()}});
}

// GET "orders/customer-users"?customerId: the customer's sales people [{"id", "name"}].
Response customerUsers(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    RightsGuard::require(ctx.session, schemaOf(store, u"orders"_s), RightsGuard::Action::View);
    bool ok = false;
    const qint64 customerId = QUrlQuery(ctx.request.query()).queryItemValue(u"customerId"_s).toLongLong(&ok);
    if (!ok || customerId <= 0)
        throw ApiError(400, u"\"customerId\" must be a customer id."_s);
    RecordScope scope;
    scope.tenant = ctx.session.tenant;
    if (!store.exists(schemaOf(store, u"customers"_s), scope, customerId))
        throw ApiError(404, u"There is no customer %1."_s.arg(customerId));
    const CollectionCatalogue::Link *link = store.catalogue().findLink(u"customers"_s, u"users"_s);
    QJsonArray rows;
    if (link) {
        const QList<qint64> ids = store.linkedTo(scope.tenant, *link, customerId);
        for (const QJsonObject &user : store.readMany(schemaOf(store, u"users"_s), scope, ids))
            rows.append(QJsonObject{{u"id"_s, user.value(u"id"_s)}, {u"name"_s, user.value(u"name"_s)}});
    }
    return Response::json(rows);
}

} // namespace

double OrderSaveRoutes::roadMiles(RequestContext &ctx, qint64 fromLocation, qint64 toLocation)
{
    return milesBetween(ctx, fromLocation, toLocation);
}

void OrderSaveRoutes::storeMacropoint(RequestContext &ctx, qint64 orderId, const QJsonValue &order)
{
    if (order.isUndefined())
        return;
    if (!order.isObject())
        throw ApiError(400, u"\"macropointOrder\" must be an object."_s);
    const QJsonObject form = order.toObject();
    QJsonArray emailTo;
    for (const QJsonValue &id : form.value(u"emailToIds"_s).toArray()) {
        const qint64 number = id.isDouble() ? qint64(id.toDouble()) : id.toString().toLongLong();
        if (number > 0)
            emailTo.append(number);
    }
    const QJsonObject values{{u"startTracking"_s, form.value(u"startTracking"_s)},
                             {u"trackingDuration"_s, form.value(u"trackingDuration"_s).toInt()},
                             {u"trackingInterval"_s, form.value(u"trackingInterval"_s).toInt()},
                             {u"orderCreated"_s, true},
                             {u"emailTo"_s, emailTo}};
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &macropoint = schemaOf(store, u"order-macropoint"_s);
    RecordScope scope = RecordAccess::scope(ctx);
    scope.fixed = {{u"orderId"_s, orderId}};
    ListRequest request;
    request.limit = 1;
    const QJsonArray rows = store.list(macropoint, scope, request, false).items;
    if (rows.isEmpty())
        store.create(macropoint, scope, values, RecordAccess::author(ctx));
    else
        store.update(macropoint, scope, rows.first().toObject().value(u"id"_s).toInteger(), values,
                     RecordAccess::author(ctx));
}

void OrderSaveRoutes::install(Router &router)
{
    router.post(u"orders"_s, RecordAccess::idempotent([](RequestContext &ctx) { return saveOrder(ctx, std::nullopt); }));
    router.put(u"orders/:id"_s, [](RequestContext &ctx) { return saveOrder(ctx, ctx.idParam(u"id"_s)); });
    router.put(u"orders/:id/macropoint"_s, [](RequestContext &ctx) { return saveMacropoint(ctx); });
    router.get(u"orders/shipper-info/:id"_s, [](RequestContext &ctx) { return locationInfo(ctx); });
    router.get(u"orders/consignee-info/:id"_s, [](RequestContext &ctx) { return locationInfo(ctx); });
    router.get(u"orders/customer-users"_s, [](RequestContext &ctx) { return customerUsers(ctx); });
    router.post(u"locations/create-by-zip"_s,
                RecordAccess::idempotent([](RequestContext &ctx) { return createByZip(ctx); }));
    router.get(u"trucks/:id/start-point"_s, [](RequestContext &ctx) { return startPoint(ctx); });
}

} // namespace standin
