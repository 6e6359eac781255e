/*
 * Serves the requests by which a driver's settlement is put together: it lists his open items by
 * kind, sets the marks that take an item in or leave it out, and renders a preview PDF. The
 * listing and preview handlers turn the request body into a PreparedDriver, which yields the items
 * and the sums for the driver and for the owner; the row builders then shape each item for the
 * client. The mark handlers share one routine that checks the whole batch before it writes. No
 * state is kept between requests, so a new mark shows up when the client asks for the list again.
 */
#include "server/settlements/settlementpreparationroutes.h"

#include "server/catalogue/settlementdocumentroutes.h"
#include "server/http/apierror.h"
#include "server/http/jsonwriter.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/settlements/payeepreparationroutes.h"
#include "server/settlements/prepareddriver.h"
#include "server/settlements/settlementrequest.h"

#include <QJsonArray>
#include <QUrlQuery>

#include <cmath>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

using namespace SettlementRequest;
using Calculator = SettlementCalculator;
using Item = SettlementCalculator::DriverItem;
using ItemKind = SettlementCalculator::ItemKind;

// The collection of a mark's "type", and the field of its items that names their payee.
struct MarkType
{
    const char *type;
    const char *collection;
    // Movements do not use this field. Their owner is checked against the requested driver, or
    // through the order's carrier when no driver is named.
    const char *payee;
};

// Movement has to stay the first entry, because mark() recognises movements by comparing the found
// entry with the address of element 0. The order of the others is free.
const MarkType kMarkTypes[] = {
    {"Movement", "movements", "driverId"},        {"DriverCharge", "driver-charges", "driverId"},
    {"FuelCard", "fuel-card-transactions", "driverId"}, {"MoneyCode", "express-codes", "driverId"},
    {"Toll", "tolls", "driverId"},                {"CarrierCharge", "carrier-charges", "carrierId"},
    {"UserCharge", "user-charges", "userId"},
};

// JSON cannot express NaN or infinity, so such a result goes out as 0.
QJsonValue number(double value)
{
    return std::isfinite(value) ? QJsonValue(value) : QJsonValue(0);
}

// Only numbers pass through number(); a string or null is handed on as stored. A missing key stays
// undefined, which leaves the member out of the finished row.
QJsonValue amount(const QJsonObject &record, const QString &key)
{
    const QJsonValue value = record.value(key);
    return value.isDouble() ? number(value.toDouble()) : value;
}

// Who a row's item is paid to, as its "Pay to" column shows it.
QString payToText(const Item &item)
{
    return item.owner ? u"Owner"_s : u"Driver"_s;
}

// The row builders for charges, fuel cards, codes and tolls start from this object, so their rows
// carry the two marks under the same names as the movement rows.
QJsonObject markFields(const Item &item)
{
    return {{u"settlementInclude"_s, item.included}, {u"settlementSkipped"_s, item.skipped}};
}

// The record's values under these keys, into the row.
void copyKeys(QJsonObject &row, const QJsonObject &record, std::initializer_list<const char *> keys)
{
    // A key the record lacks yields an undefined value, and inserting that into a QJsonObject adds
    // nothing. The row then has no such member instead of a null one.
    for (const char *key : keys)
        row.insert(QLatin1String(key), record.value(QLatin1String(key)));
}

// The members of a movement row. A route answers hundreds of rows, so they are
// written as JSON text straight away instead of being built as objects first.
enum MovementMember {
    // The order here must match kMovementMemberNames entry by entry, since both are used with the
    // same index. kMovementMembers stays last: it is the number of members and sizes the arrays.
    kSettlementInclude, kSettlementSkipped, kMovementId, kOrderId, kLoadNumber, kLoaded, kInvoicingCompanyName,
    kTruckUnitNumber, kType, kStatus, kOrigin, kDestination, kStartDate, kEndDate, kRate, kDistance, kGrossPay,
    kPayUnit, kDriverPayMethod, kPaycheck, kOrderFiles, kDispatchNotes, kCoDriverId, kIsOrderSubmitted, kOrderHold,
    kOrderHoldReason, kMovementMembers
};

const char *const kMovementMemberNames[kMovementMembers] = {
    "settlementInclude", "settlementSkipped", "movementId", "orderId", "loadNumber", "loaded", "invoicingCompanyName",
    "truckUnitNumber", "type", "status", "origin", "destination", "startDate", "endDate", "rate", "distance", "grossPay",
    "payUnit", "driverPayMethod", "paycheck", "orderFiles", "dispatchNotes", "coDriverId", "isOrderSubmitted",
    "orderHold", "orderHoldReason"};

// The members in the order a QJsonObject keeps (and so writes) its keys, each
// with its quoted key and colon.
const QList<std::pair<int, QByteArray>> &movementMemberOrder()
{
    // Built on the first call and shared by later ones. Initialising a local static is thread-safe
    // in C++, and the list is never changed afterwards.
    static const QList<std::pair<int, QByteArray>> order = [] {
        // The key order is taken from a real QJsonObject instead of being sorted here, so it
        // agrees with Qt's own. The value stored under each key is the member's enum index, which
        // leads back to its slot in the row.
        QJsonObject keys;
        for (int i = 0; i < kMovementMembers; ++i)
            keys.insert(QLatin1String(kMovementMemberNames[i]), i);
        QList<std::pair<int, QByteArray>> members;
        for (auto it = keys.constBegin(); it != keys.constEnd(); ++it) {
            QByteArray key;
            JsonWriter::appendString(key, it.key());
            // The key is already quoted and escaped by now, so for each row only the values remain
            // to be written.
            members.append({it.value().toInt(), key + ':'});
        }
        return members;
    }();
    return order;
}

// A movement row as JSON text, byte for byte what writing it as a QJsonObject
// gives: an undefined value leaves its member out, as inserting it would.
void appendMovementRow(QByteArray &out, const PreparedDriver &prep, const Item &item)
{
    const QJsonObject &leg = item.record;
    // A leg whose order is not among the prepared ones gets an empty object. Its order-based
    // members then fall back to undefined, an empty string or false, depending on how each is read
    // below.
    const QJsonObject order = prep.items.orders.value(leg.value(u"orderId"_s).toInteger());
    // The leg's own text wins when it is a non-empty string; otherwise the order's value is taken,
    // whatever its type. With "L-7" on the leg and "L-9" on the order the row shows "L-7"; with ""
    // on the leg it shows "L-9".
    const auto either = [&](const QString &own, const QString &orderKey) {
        const QJsonValue value = leg.value(own);
        return value.isString() && !value.toString().isEmpty() ? value : order.value(orderKey);
    };
    // Going through QVariant also accepts an id stored as a string. An order with id 12 and
    // generalOrderId 7 is a suborder; with generalOrderId 12 or none it counts as general, because
    // an order that points at itself is no suborder.
    const qint64 generalOrder = order.value(u"generalOrderId"_s).toVariant().toLongLong();
    const bool suborder = generalOrder > 0 && generalOrder != order.value(u"id"_s).toInteger();
    const QJsonValue payUnit = amount(leg, u"payUnit"_s);
    QJsonValue row[kMovementMembers];
    row[kSettlementInclude] = item.included;
    row[kSettlementSkipped] = item.skipped;
    row[kMovementId] = leg.value(u"id"_s);
    row[kOrderId] = leg.value(u"orderId"_s);
    row[kLoadNumber] = either(u"loadNumber"_s, u"loadNumber"_s);
    // Any status other than "Empty" counts as loaded, a missing one included.
    row[kLoaded] = leg.value(u"status"_s).toString() == QLatin1String("Empty") ? u"No"_s : u"Yes"_s;
    row[kInvoicingCompanyName] = order.value(u"invoicingCompanyName"_s).toString().isEmpty()
                                     ? QJsonValue(prep.companyName)
                                     : order.value(u"invoicingCompanyName"_s);
    row[kTruckUnitNumber] = either(u"truckUnitNumber"_s, u"truckUnitNumber"_s);
    row[kType] = suborder ? u"Suborder"_s : u"General"_s;
    row[kStatus] = order.value(u"status"_s);
    row[kOrigin] = leg.value(u"origin"_s);
    row[kDestination] = leg.value(u"destination"_s);
    row[kStartDate] = leg.value(u"startDate"_s);
    row[kEndDate] = leg.value(u"endDate"_s);
    // The leg's rate is used only when it is a number, and then even when it is 0. A null, missing
    // or textual rate gives way to the order's.
    row[kRate] = leg.value(u"rate"_s).isDouble() ? amount(leg, u"rate"_s) : amount(order, u"rate"_s);
    row[kDistance] = amount(leg, u"distance"_s);
    row[kGrossPay] = payUnit;
    row[kPayUnit] = payUnit;
    row[kDriverPayMethod] = prep.driver.value(u"payMethod"_s);
    row[kPaycheck] = money(item.amount);
    row[kOrderFiles] = order.value(u"filesTypes"_s).toString();
    row[kDispatchNotes] = order.value(u"dispatchNotes"_s);
    row[kCoDriverId] = leg.value(u"coDriverId"_s);
    row[kIsOrderSubmitted] = order.value(u"isOrderSubmitted"_s).toBool();
    row[kOrderHold] = order.value(u"hold"_s).toBool();
    row[kOrderHoldReason] = order.value(u"holdReason"_s).toString();
    out += '{';
    bool first = true;
    // The comma depends on whether a member was written, not on the position in the list, so
    // skipping undefined members at the start leaves no stray comma.
    for (const auto &[member, key] : movementMemberOrder()) {
        if (row[member].isUndefined())
            continue;
        if (!first)
            out += ',';
        first = false;
        out += key;
        JsonWriter::append(out, row[member]);
    }
    out += '}';
}

QJsonObject chargeRow(const Item &item)
{
    const QJsonObject &charge = item.record;
    QJsonObject row = markFields(item);
    copyKeys(row, charge, {"id", "date", "type", "mileage", "engineHours", "rate", "recurringChargeId", "orderId",
                           "description"});
    // From here on the members carry names that differ from the record's fields, so a change to
    // either name has to be made in this mapping.
    row.insert(u"accountName"_s, charge.value(u"expenseAccount"_s));
    row.insert(u"ownerCharge"_s, payToText(item));
    row.insert(u"isOwnerCharge"_s, item.owner);
    return row;
}

// A plan is not an item of the settlement, so its row carries no include or skipped marks and no
// payee, unlike the rows of the items.
QJsonObject recurringRow(const QJsonObject &plan)
{
    QJsonObject row;
    copyKeys(row, plan, {"id", "dateFrom", "dateTo", "type", "subtype", "rate", "recurring", "deductionDay",
                         "description"});
    row.insert(u"truckUnitNumber"_s, plan.value(u"truckName"_s));
    row.insert(u"trailerUnitNumber"_s, plan.value(u"trailerName"_s));
    row.insert(u"accountName"_s, plan.value(u"expenseAccount"_s));
    return row;
}

QJsonObject fuelCardRow(const Item &item)
{
    const QJsonObject &card = item.record;
    QJsonObject row = markFields(item);
    copyKeys(row, card, {"id", "transactionDate", "cardNumber", "invoice", "unit", "city", "state", "item",
                         "retailUnitPrice", "discount", "fees", "amount", "total"});
    row.insert(u"unitPrice"_s, card.value(u"yourUnitPrice"_s));
    row.insert(u"payTo"_s, payToText(item));
    row.insert(u"payToOwner"_s, item.owner);
    return row;
}

// "amount" is the code's original amount, while "amountUsed" is copied as it stands; the two may
// differ. The payee is given only as the flag, without the text that fuel cards and tolls also
// have.
QJsonObject moneyCodeRow(const Item &item)
{
    const QJsonObject &code = item.record;
    QJsonObject row = markFields(item);
    copyKeys(row, code, {"id", "issuedDate", "refNumber", "fee", "amountUsed", "total", "comments"});
    row.insert(u"accountName"_s, code.value(u"expenseAccount"_s));
    row.insert(u"amount"_s, code.value(u"originalAmount"_s));
    row.insert(u"payToOwner"_s, item.owner);
    return row;
}

QJsonObject tollRow(const Item &item)
{
    const QJsonObject &toll = item.record;
    QJsonObject row = markFields(item);
    copyKeys(row, toll, {"id", "truckUnitNumber", "transactionDate", "postDate", "plaza", "location", "amount"});
    row.insert(u"payTo"_s, payToText(item));
    row.insert(u"payToOwner"_s, item.owner);
    return row;
}

// {"driver": figures(driver's sums), "owner": figures(owner's sums)}
QJsonObject total(const PreparedDriver &prep, const std::function<QJsonObject(const Calculator::PayeeSums &)> &figures)
{
    // The sums are taken once per payee from the same prepared items, and `figures` decides which
    // of them the answer shows.
    return {{u"driver"_s, figures(prep.sums(false))}, {u"owner"_s, figures(prep.sums(true))}};
}

Response prepareMovements(RequestContext &ctx)
{
    const QJsonObject body = ctx.jsonObject();
    const PreparedDriver prep = PreparedDriver::read(ctx, ctx.idParam(u"id"_s), body, Calculator::kindBit(ItemKind::Movement));
    QByteArray rows;
    // 640 bytes a row is only a size to reserve, plus 2 for the brackets. Longer rows still fit,
    // at the price of a reallocation.
    rows.reserve(prep.items.movements.size() * 640 + 2);
    rows += '[';
    for (const Item &item : prep.items.movements) {
        // The text already holds the opening bracket, so a size above 1 means that a row has been
        // written and a comma is due.
        if (rows.size() > 1)
            rows += ',';
        appendMovementRow(rows, prep, item);
    }
    rows += ']';
    // The rows are handed over as finished JSON text in the second argument, under the same key
    // that holds only null in the object.
    return Response::json(QJsonObject{
        {u"movements"_s, QJsonValue::Null},
        {u"total"_s, total(prep, [](const Calculator::PayeeSums &sums) {
             return QJsonObject{{u"emptyDistance"_s, sums.emptyDistance}, {u"loadedDistance"_s, sums.loadedDistance},
                                {u"distance"_s, sums.distance}, {u"grossPay"_s, money(sums.grossPay)},
                                {u"movements"_s, money(sums.paycheck)}};
         })}},
        {{u"movements"_s, rows}});
}

Response prepareCharges(RequestContext &ctx)
{
    const QJsonObject body = ctx.jsonObject();
    const PreparedDriver prep = PreparedDriver::read(ctx, ctx.idParam(u"id"_s), body, Calculator::kindBit(ItemKind::Charge));
    QJsonArray rows;
    for (const Item &item : prep.items.charges)
        rows.append(chargeRow(item));
    QJsonArray recurring;
    for (const QJsonObject &plan : prep.recurringCharges(ctx))
        recurring.append(recurringRow(plan));
    return Response::json(QJsonObject{
        {u"charges"_s, rows},
        {u"recurring"_s, recurring},
        {u"total"_s, total(prep, [](const Calculator::PayeeSums &sums) {
             return QJsonObject{{u"deductions"_s, money(sums.deductions)},
                                {u"reimbursements"_s, money(sums.reimbursements)},
                                {u"earnings"_s, money(sums.earnings)}};
         })}});
}

// The fuel cards, express codes or tolls: "items" and the one figure of their kind.
Response prepareItems(RequestContext &ctx, ItemKind kind, QList<Item> Calculator::DriverPreparation::*list,
                      qint64 Calculator::PayeeSums::*figure, QJsonObject (*row)(const Item &))
{
    // The arguments have to describe the same kind: `kind` limits what is read, `list` and
    // `figure` point to that kind's items and sum, and `row` knows its fields. A mixed set would
    // compile all the same, as the pointer types do not differ between kinds.
    const QJsonObject body = ctx.jsonObject();
    const PreparedDriver prep = PreparedDriver::read(ctx, ctx.idParam(u"id"_s), body, Calculator::kindBit(kind));
    QJsonArray rows;
    for (const Item &item : prep.items.*list)
        rows.append(row(item));
    return Response::json(QJsonObject{
        {u"items"_s, rows},
        {u"total"_s, total(prep, [figure](const Calculator::PayeeSums &sums) {
             return QJsonObject{{u"items"_s, money(sums.*figure)}};
         })}});
}

// Sets the marks of the items of a kind; `changes` gives the new values of one seat's fields.
Response mark(RequestContext &ctx, const std::function<QJsonObject(const Calculator::Seat &)> &changes)
{
    requireRight(ctx);
    const QJsonObject body = ctx.jsonObject();
    const QString type = body.value(u"type"_s).toString();
    const MarkType *kind = nullptr;
    for (const MarkType &candidate : kMarkTypes) {
        if (type == QLatin1String(candidate.type))
            kind = &candidate;
    }
    if (!kind)
        throw ApiError(400, u"\"type\" must be Movement, DriverCharge, FuelCard, MoneyCode, Toll, CarrierCharge or "
                            "UserCharge."_s);
    const QList<qint64> ids = bodyIds(body);
    const bool movements = kind == &kMarkTypes[0];
    // A mark of movements names its driver; without one it marks legs of a carrier's loads.
    qint64 driverId = 0;
    // The driver's id may come as a number or as a string, so "12" and 12 are equal. Text that is
    // no number becomes 0 and is refused, while an absent or null id also leaves 0 but selects the
    // carrier branch below.
    if (movements) {
        const QJsonValue driver = body.value(u"driverId"_s);
        driverId = driver.isString() ? driver.toString().toLongLong() : driver.toInteger();
        if (!driver.isUndefined() && !driver.isNull() && driverId <= 0)
            throw ApiError(400, u"A mark of movements names its \"driverId\"."_s);
    }
    RecordStore &store = RecordAccess::store(ctx);
    // Each collection named in kMarkTypes, and "orders" too, has to be declared in the catalogue,
    // because the result of find is dereferenced at once.
    const CollectionSchema &schema = *store.catalogue().find(QLatin1String(kind->collection));
    const RecordScope scope = fullScope(ctx);
    const CollectionSchema &orders = *store.catalogue().find(u"orders"_s);
    // Every item first, so that a refused one changes nothing.
    QList<QPair<qint64, const Calculator::Seat *>> marked;
    for (const QJsonObject &record : store.readMany(schema, scope, ids)) {
        const qint64 id = record.value(u"id"_s).toInteger();
        // The seat tells which fields of the record hold the marks and the settlement. Items other
        // than movements use the driver's seat whoever their payee is; only movements can switch
        // to another one.
        const Calculator::Seat *seat = &Calculator::driverSeat();
        if (movements && driverId > 0) {
            // The driver's seat takes precedence over the co-driver's. On a leg with driver 5 and
            // co-driver 9, a request for 9 marks the co-driver's seat, one for 5 the driver's, and
            // one for 7 is refused.
            if (record.value(u"coDriverId"_s).toInteger() == driverId && record.value(u"driverId"_s).toInteger() != driverId)
                seat = &Calculator::coDriverSeat();
            else if (record.value(u"driverId"_s).toInteger() != driverId)
                throw ApiError(400, u"Driver %1 does not drive the movement %2."_s.arg(driverId).arg(id));
        } else if (movements) {
            const std::optional<QJsonObject> order = store.read(orders, scope, record.value(u"orderId"_s).toInteger());
            if (!order || order->value(u"carrierId"_s).toInteger() <= 0)
                throw ApiError(400, u"The movement %1 is no leg of a carrier's load."_s.arg(id));
            seat = &Calculator::carrierLegSeat();
        } else if (record.value(QLatin1String(kind->payee)).toInteger() <= 0) {
            throw ApiError(400, u"The %1 %2 belongs to no payee."_s.arg(type).arg(id));
        }
        // Once a settlement holds the item in this seat, its marks are fixed. Only the chosen seat
        // is looked at, so a team's leg settled for the driver can still be marked for the
        // co-driver.
        if (record.value(seat->settlement).toVariant().toLongLong() > 0)
            throw ApiError(409, u"The %1 %2 is held by a settlement already."_s.arg(type).arg(id));
        marked.append({id, seat});
    }
    // An id that was not found simply has no record in the loop, so the counts reveal it: three
    // ids and two records refuse the whole request before anything is written.
    if (marked.size() != ids.size())
        throw ApiError(400, u"Some of the ids name no %1 of this tenant."_s.arg(type));
    // The seats point to objects that outlive the loop above, so they can be used here. One author
    // is taken for the whole batch.
    store.transaction([&] {
        const ChangeAuthor author = RecordAccess::author(ctx);
        for (const auto &[id, seat] : std::as_const(marked))
            store.update(schema, scope, id, changes(*seat), author);
    });
    return Response::json(QJsonObject{{u"count"_s, marked.size()}});
}

Response markInclude(RequestContext &ctx)
{
    const QJsonValue include = ctx.jsonObject().value(u"include"_s);
    if (!include.isBool())
        throw ApiError(400, u"\"include\" must be true or false."_s);
    // Taking an item in again drops its paid mark.
    return mark(ctx, [on = include.toBool()](const Calculator::Seat &seat) {
        // Leaving an item out touches only the include field and so keeps a paid mark that is set.
        // Only taking it in clears that mark, so an item is not both included and marked as paid.
        QJsonObject changes{{seat.include, on}};
        if (on)
            changes.insert(seat.skipped, 0);
        return changes;
    });
}

Response markPaid(RequestContext &ctx)
{
    const QJsonValue paid = ctx.jsonObject().value(u"paid"_s);
    if (!paid.isBool())
        throw ApiError(400, u"\"paid\" must be true or false."_s);
    // An item paid outside the settlement is left out of it; unmarked, it is in again.
    return mark(ctx, [on = paid.toBool()](const Calculator::Seat &seat) {
        // Both fields are always written together: paid gives skipped 1 and include false, unpaid
        // gives skipped 0 and include true. An item that had been left out before it was marked as
        // paid is therefore included once the mark is removed.
        return QJsonObject{{seat.skipped, on ? 1 : 0}, {seat.include, !on}};
    });
}

Response preview(RequestContext &ctx)
{
    requireRight(ctx);
    const QUrlQuery query = ctx.request.query();
    const QString type = query.queryItemValue(u"type"_s);
    // The kind of payee comes from the query string, not the body. Carriers and staff are handed
    // on at once, so the code below deals with drivers and owners only.
    if (type == QLatin1String("2") || type == QLatin1String("3"))
        return PayeePreparationRoutes::preview(ctx, type.toInt());
    if (type != QLatin1String("0"))
        throw ApiError(400, u"\"type\" must be 0 (driver), 2 (carrier) or 3 (staff)."_s);
    QJsonObject body = ctx.jsonObject();
    const QJsonValue driver = body.value(u"driverId"_s);
    const qint64 driverId = driver.isString() ? driver.toString().toLongLong() : driver.toInteger();
    if (driverId <= 0)
        throw ApiError(400, u"\"driverId\" must name a driver."_s);
    // The preview's body names the company differently from the prepare requests. A
    // "settlementCompanyId" sent along is overwritten, or removed when "invoicingCompanyId" is
    // missing, as inserting an undefined value drops the key.
    body.insert(u"settlementCompanyId"_s, body.value(u"invoicingCompanyId"_s));
    const PreparedDriver prep = PreparedDriver::read(ctx, driverId, body);
    const bool owner = body.value(u"isOwner"_s).toBool();
    if (owner && !prep.hasOwner())
        throw ApiError(400, u"Driver %1 is paid to no owner."_s.arg(driverId));
    const QString date = body.value(u"settlementDate"_s).toString();
    // An empty or missing date is passed on as a null QDate; only a given one is parsed.
    const QJsonObject figures = prep.settlement(prep.sums(owner), owner, date.isEmpty() ? QDate() : dateOf(date, u"settlementDate"_s));
    Response response = Response::raw(SettlementDocumentRoutes::pdf(figures, figures.value(u"payToName"_s).toString(), {},
                                                                     SettlementDocumentRoutes::shownOn(ctx, figures)),
                                      "application/pdf");
    response.setHeader("Content-Disposition", Response::contentDisposition(u"Settlement_preview.pdf"_s));
    // With no-cache a browser must check back before it reuses a stored copy, so a preview asked
    // for after a change of marks is not shown from an old one.
    response.setHeader("Cache-Control", "no-cache");
    return response;
}

} // namespace

// In the prepare routes ":id" is the driver's id, not a settlement's, since no settlement exists
// yet. Only the two mark routes, which update records, are wrapped in RecordAccess::idempotent.
void SettlementPreparationRoutes::install(Router &router)
{
    using DP = Calculator::DriverPreparation;
    using PS = Calculator::PayeeSums;
    router.post(u"settlements/:id/driver-prepare-movements"_s, prepareMovements);
    router.post(u"settlements/:id/driver-prepare-charges"_s, prepareCharges);
    router.post(u"settlements/:id/driver-prepare-fuel-cards"_s,
                [](RequestContext &ctx) { return prepareItems(ctx, ItemKind::FuelCard, &DP::fuelCards, &PS::fuelCards, fuelCardRow); });
    router.post(u"settlements/:id/driver-prepare-express-codes"_s,
                [](RequestContext &ctx) { return prepareItems(ctx, ItemKind::MoneyCode, &DP::moneyCodes, &PS::moneyCodes, moneyCodeRow); });
    router.post(u"settlements/:id/driver-prepare-tolls"_s,
                [](RequestContext &ctx) { return prepareItems(ctx, ItemKind::Toll, &DP::tolls, &PS::tolls, tollRow); });
    router.post(u"settlements/mark-include"_s, RecordAccess::idempotent(markInclude));
    router.post(u"settlements/mark-paid"_s, RecordAccess::idempotent(markPaid));
    router.post(u"settlements/preview"_s, preview);
}

} // namespace standin
